/*
 * Follows the local player's pawn and, each tick, turns the physics bodies of registered skeletal
 * meshes into world-space capsules for the fluid manager. RegisterFluidAffectMesh fills MeshData
 * with reference-pose capsules; Tick sweeps that map into per-frame lists, builds a view cone from
 * the followed pawn and sends the meshes inside it through AddMeshShapes. A mesh whose asset has
 * changed is registered again at the end of the tick, so the map keeps still while the frame's
 * meshes are read.
 */
#include "PlayerFluidManager.h"

#include "Collision/CollisionUtil.h"
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainGameState.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "FluidManager.h"
#include "Game/Biomes/PlayerFluidComponent.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "PhysicsEngine/PhysicsAsset.h"
#include "ZRNFluid.h"
#include "ZRNGameBlueprintLibrary.h"

namespace PlayerFluidManagerImpl
{
	// The float variables may be read off the game thread (the render thread keeps its own copy).
	float ReadVariable(const TAutoConsoleVariable<float>& Variable)
	{
		return IsInGameThread() ? Variable.GetValueOnGameThread() : Variable.GetValueOnAnyThread();
	}

	// Row-vector forms of the matrix steps, kept inline: they run for every capsule of every
	// mesh each tick.
	FVector TransformPosition(const FMatrix& M, const FVector& V)
	{
		return FVector(V.X * M.M[0][0] + V.Y * M.M[1][0] + V.Z * M.M[2][0] + M.M[3][0], V.X * M.M[0][1] + V.Y * M.M[1][1] + V.Z * M.M[2][1] + M.M[3][1],
			V.X * M.M[0][2] + V.Y * M.M[1][2] + V.Z * M.M[2][2] + M.M[3][2]);
	}

	FVector TransformVector(const FMatrix& M, const FVector& V)
	{
		return FVector(V.X * M.M[0][0] + V.Y * M.M[1][0] + V.Z * M.M[2][0], V.X * M.M[0][1] + V.Y * M.M[1][1] + V.Z * M.M[2][1],
			V.X * M.M[0][2] + V.Y * M.M[1][2] + V.Z * M.M[2][2]);
	}

	float MaximumAxisScale(const FMatrix& M)
	{
		// The rows are the transformed axes, so their lengths are the scale per axis: a scale of
		// (1, 2, 0.5) gives the squares 1, 4 and 0.25 and the result 2. Below a squared length of
		// 1e-16 the scale counts as zero.
		const auto AxisSquared = [&M](int32 Row) { return M.M[Row][0] * M.M[Row][0] + M.M[Row][1] * M.M[Row][1] + M.M[Row][2] * M.M[Row][2]; };
		const float Largest = FMath::Max3(AxisSquared(0), AxisSquared(1), AxisSquared(2));
		return Largest < 1e-8f * 1e-8f ? 0.f : FMath::Sqrt(Largest);
	}

	FCapsuleShape Transform(const FFluidMeshCapsule& Capsule, const FMatrix& M)
	{
		const float Scale = MaximumAxisScale(M);
		FCapsuleShape Shape;
		Shape.Center = TransformPosition(M, Capsule.Center);
		// A capsule has one radius, so an uneven scale is covered by its largest axis: radius 10
		// under (1, 2, 0.5) becomes 20.
		Shape.Radius = Scale * Capsule.Radius;
		const FVector Direction = TransformVector(M, Capsule.Axis);
		const float SizeSquared = Direction.SizeSquared();
		// An axis squashed to almost nothing gives a zero direction instead of a division by
		// almost zero.
		Shape.Direction = SizeSquared <= 1e-8f ? FVector::ZeroVector : Direction * FMath::InvSqrt(SizeSquared);
		Shape.Length = Scale * Capsule.Length;
		return Shape;
	}
}

APlayerFluidManager::APlayerFluidManager()
{
	MyFirstRoot = CreateDefaultSubobject<USceneComponent>(TEXT("SceneRoot"));
	RootComponent = MyFirstRoot;
	FluidComponent = CreateDefaultSubobject<UPlayerFluidComponent>(TEXT("FluidComponent"));
	FluidComponent->SetupAttachment(MyFirstRoot);
	PrimaryActorTick.bCanEverTick = true;
	Tags.Add(TEXT("Persistent"));
}

APlayerFluidManager* APlayerFluidManager::Get(const UObject* WorldContextObject)
{
	UClass* Class = APlayerFluidManager::StaticClass();
	if (const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject))
	{
		UClass* Configured = GameState->GetPlayerFluidManagerClass().Get();
		// A configured class counts only when it derives from this one; an actor of another class
		// would come out of the cast below as null.
		Class = Configured != nullptr && Configured->IsChildOf(APlayerFluidManager::StaticClass()) ? Configured : Class;
	}
	return Cast<APlayerFluidManager>(UZRNGameBlueprintLibrary::GetReachableActorByClass(WorldContextObject, Class, true, FString()));
}

void APlayerFluidManager::BeginPlay()
{
	Super::BeginPlay();
	TryToRegisterToController();
}

void APlayerFluidManager::Reset()
{
	Super::Reset();
	TryToRegisterToController();
}

void APlayerFluidManager::TryToRegisterToController()
{
	for (FConstPlayerControllerIterator It = GetWorld()->GetPlayerControllerIterator(); It; ++It)
	{
		ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(It->Get());
		if (Controller == nullptr || !Controller->IsLocalController())
		{
			continue;
		}
		// A pawn possessed before this call may send no further event, so it is taken up here;
		// later ones arrive through the delegate.
		if (IsValid(Controller->GetPawn()))
		{
			AttachToPlayer(Controller->GetPawn());
		}
		// Reset runs this method again, and a second binding would call AttachToPlayer twice per
		// possession.
		if (!Controller->OnPossessDelegate.IsBoundToObject(this))
		{
			Controller->OnPossessDelegate.AddUObject(this, &APlayerFluidManager::AttachToPlayer);
		}
	}
}

void APlayerFluidManager::AttachToPlayer(APawn* Target)
{
	// Both rules below keep the relative transform, so a zero location puts the manager on the
	// pawn's root. With a null Target it stays detached at the world origin.
	MyFirstRoot->SetRelativeLocation(FVector::ZeroVector);
	DetachFromActor(FDetachmentTransformRules::KeepRelativeTransform);
	if (Target != nullptr)
	{
		AttachToActor(Target, FAttachmentTransformRules::KeepRelativeTransform);
	}
	LastAttachedTo = Target;
}

void APlayerFluidManager::RegisterFluidAffectMesh(USkeletalMeshComponent* Mesh)
{
	if (!IsValid(Mesh))
	{
		return;
	}
	FFluidMeshData& Data = MeshData.FindOrAdd(Mesh);
	Data.Capsules.Reset();
	USkeletalMesh* Asset = Mesh->GetSkeletalMeshAsset();
	// Stored before the early return: a mesh without a physics asset then has an empty record that
	// matches its asset, and SweepMeshes does not queue it again every tick.
	Data.SkeletalMesh = Asset;
	const UPhysicsAsset* Physics = Mesh->GetPhysicsAsset();
	if (Asset == nullptr || Physics == nullptr)
	{
		return;
	}
	for (const FPhysicsAssetBody& Body : Physics->Bodies)
	{
		const int32 BoneIndex = Mesh->GetBoneIndex(Body.BoneName);
		// AddMeshShapes reads the matrices of LOD 0, so bodies on bones that LOD does not need are
		// left out. Boxes are skipped too; spheres keep the default axis and length 0.
		if (BoneIndex == INDEX_NONE || !Asset->IsBoneRequiredAtLODZero(BoneIndex) || Body.Shape == EPhysicsAssetShape::Box)
		{
			continue;
		}
		const FTransform Bone = Asset->GetRefPoseComponentSpace(BoneIndex);
		FFluidMeshCapsule& Capsule = Data.Capsules.AddDefaulted_GetRef();
		Capsule.BoneIndex = BoneIndex;
		Capsule.Center = Bone.TransformPosition(Body.Center);
		Capsule.Radius = Body.Radius;
		if (Body.Shape == EPhysicsAssetShape::Capsule)
		{
			Capsule.Axis = Bone.TransformVector(Body.Rotation.Quaternion().GetAxisZ());
			Capsule.Length = Body.Length;
		}
	}
}

void APlayerFluidManager::UnregisterFluidAffectMesh(USkeletalMeshComponent* Mesh)
{
	MeshData.Remove(Mesh);
}

void APlayerFluidManager::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	SweepMeshes();
	AFluidManager* Fluid = IZRNFluid::TryGetManager(this);
	// Without a simulation the obstacles are skipped, but stale meshes are still rebuilt below.
	if (Fluid != nullptr && Fluid->GetFluidSimulationCount() > 0)
	{
		const FViewCone Cone = MakeViewCone();
		for (USkeletalMeshComponent* Mesh : FrameMeshes)
		{
			AddMeshShapes(*Mesh, MeshData.FindChecked(Mesh), Cone, *Fluid);
		}
	}
	// Built again after this frame's obstacles, which still used the records of the old asset.
	for (USkeletalMeshComponent* Mesh : StaleMeshes)
	{
		RegisterFluidAffectMesh(Mesh);
	}
}

void APlayerFluidManager::SweepMeshes()
{
	FrameMeshes.Reset();
	StaleMeshes.Reset();
	GoneMeshes.Reset();
	for (const TPair<USkeletalMeshComponent*, FFluidMeshData>& Entry : MeshData)
	{
		USkeletalMeshComponent* Mesh = Entry.Key;
		if (!IsValid(Mesh))
		{
			// Removed after the loop, since the map must not change while it is iterated.
			GoneMeshes.Add(Mesh);
			continue;
		}
		if (!Mesh->IsRegistered() || Mesh->GetSkeletalMeshAsset() == nullptr)
		{
			// The record stays, so the mesh takes part again once it is registered and has an
			// asset.
			continue;
		}
		FrameMeshes.Add(Mesh);
		if (Entry.Value.SkeletalMesh.Get() != Mesh->GetSkeletalMeshAsset())
		{
			StaleMeshes.Add(Mesh);
		}
	}
	for (USkeletalMeshComponent* Mesh : GoneMeshes)
	{
		MeshData.Remove(Mesh);
	}
}

APlayerFluidManager::FViewCone APlayerFluidManager::MakeViewCone() const
{
	FViewCone Cone;
	const APlayerCharacter* Player = Cast<APlayerCharacter>(LastAttachedTo);
	if (!IsValid(Player))
	{
		return Cone;
	}
	FRotator Rotation;
	Player->GetCameraTransform(Cone.Apex, Rotation);
	Cone.bCulls = true;
	Cone.Axis = Rotation.Vector();
	Cone.Length = PlayerFluidManagerImpl::ReadVariable(LevelRuntimeConsoleVariables::CVarPlayerFluidConeDistance);
	// Half the view angle in radians: 90 degrees with a multiplier of 1 gives 90 * PI / 360, about
	// 0.785 or 45 degrees.
	Cone.HalfAngle = Player->GetCameraFOV() * PlayerFluidManagerImpl::ReadVariable(LevelRuntimeConsoleVariables::CVarPlayerFluidFovMultiplier) * PI / 360.f;
	return Cone;
}

void APlayerFluidManager::AddMeshShapes(USkeletalMeshComponent& Mesh, const FFluidMeshData& Data, const FViewCone& Cone, AFluidManager& Fluid)
{
	const FBoxSphereBounds Bounds = Mesh.CalcBounds(Mesh.GetComponentTransform());
	if (Cone.bCulls && !FCollisionUtil::SphereConeIntersection(Mesh.GetComponentLocation(), Bounds.SphereRadius, Cone.Apex, Cone.Axis, Cone.Length, Cone.HalfAngle))
	{
		return;
	}
	// These matrices carry a reference-pose point to its place in the current pose, still in
	// component space, which is why the capsules are stored in the reference pose. With row
	// vectors, ComponentToWorld on the right is applied second.
	Mesh.GetCurrentRefToLocalMatrices(RefToLocals, 0);
	const FMatrix ComponentToWorld = Mesh.GetComponentTransform().ToMatrixWithScale();
	Shapes.Reset();
	for (const FFluidMeshCapsule& Capsule : Data.Capsules)
	{
		if (RefToLocals.IsValidIndex(Capsule.BoneIndex))
		{
			Shapes.Add(PlayerFluidManagerImpl::Transform(Capsule, RefToLocals[Capsule.BoneIndex] * ComponentToWorld));
		}
	}
	if (Shapes.Num() > 0)
	{
		Fluid.AddCollisionShapes(Shapes, Bounds.GetBox(), -1);
	}
}
