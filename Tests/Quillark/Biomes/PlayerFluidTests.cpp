/*
 * Runs the player's fluid volume against a fluid manager and a particle manager in a test world.
 * The player fluid manager attaches its volume to the local pawn; the physics bodies of meshes
 * registered with it become capsules, which its tick hands to the fluid manager, and the volume's
 * velocity texture is lent to the particles. Obstacle tests go through TickFrame, which advances
 * the global frame counter by hand, because pushed shapes are told apart by frame. Grid settings
 * arrive as text through a console variable and take effect on a later step.
 */
#include "BiomeWorldTest.h"
#include "Components/SkeletalMeshComponent.h"
#include "CoreGlobals.h"
#include "Engine/SkeletalMesh.h"
#include "FluidManager.h"
#include "Game/Biomes/PlayerFluidComponent.h"
#include "Game/Biomes/PlayerFluidManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "KZWManagerComponent.h"
#include "KZWParticleEventStream.h"
#include "KZWResourceManager.h"
#include "PhysicsEngine/PhysicsAsset.h"

#include <gtest/gtest.h>

namespace
{
	FPhysicsAssetBody Body(const TCHAR* Bone, EPhysicsAssetShape Shape, const FVector& Center, float Radius, float Length = 0.f, const FRotator& Rotation = FRotator::ZeroRotator)
	{
		FPhysicsAssetBody Made;
		Made.BoneName = Bone;
		Made.Shape = Shape;
		Made.Center = Center;
		Made.Radius = Radius;
		Made.Length = Length;
		Made.Rotation = Rotation;
		Made.BoxExtent = FVector(10.f);
		return Made;
	}

	// A world with the fluid plug-in's manager, the particle manager and the player fluid.
	class FPlayerFluidTest : public FBiomeWorldTest
	{
	protected:
		void SetUp() override
		{
			FBiomeWorldTest::SetUp();
			AActor* ParticleHost = World->SpawnActor<AActor>();
			Particles = NewObject<UKZWManagerComponent>(ParticleHost);
			Particles->RegisterComponent();
			Fluid = World->SpawnActor<AFluidManager>();
			// Spawned last, with the fluid and particle managers in place: tests find the
			// simulation counted and the texture lent before they take a step.
			Manager = World->SpawnActor<APlayerFluidManager>();
		}

		void TearDown() override
		{
			// The variable outlives the test, so a grid text left in it could meet the next test's
			// component.
			IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.Fluid.Player.Modify"))->Set(TEXT("none"));
			FBiomeWorldTest::TearDown();
		}

		APlayerCharacter* Player() const { return Cast<APlayerCharacter>(Host->GetPawn()); }

		// Bones "root" at the origin and "spine" 100 above; a sphere on the root, a capsule lying
		// along X on the spine, a box (no obstacle), a body of a bone the mesh lacks and one of a
		// bone the first level of detail does not skin.
		USkeletalMesh* MakeMesh(float CapsuleRadius = 20.f)
		{
			USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage());
			Mesh->Bones = {{TEXT("root"), INDEX_NONE, FTransform::Identity}, {TEXT("spine"), 0, FTransform(FVector(0.f, 0.f, 100.f))}, {TEXT("tail"), 0, FTransform::Identity}};
			Mesh->LODZeroRequiredBones = {0, 1};
			UPhysicsAsset* Physics = NewObject<UPhysicsAsset>(Mesh);
			Physics->Bodies = {Body(TEXT("root"), EPhysicsAssetShape::Sphere, FVector(0.f, 0.f, 10.f), 15.f),
				Body(TEXT("spine"), EPhysicsAssetShape::Capsule, FVector(5.f, 0.f, 0.f), CapsuleRadius, 40.f, FRotator(90.f, 0.f, 0.f)),
				Body(TEXT("spine"), EPhysicsAssetShape::Box, FVector::ZeroVector, 0.f), Body(TEXT("wing"), EPhysicsAssetShape::Sphere, FVector::ZeroVector, 5.f),
				Body(TEXT("tail"), EPhysicsAssetShape::Sphere, FVector::ZeroVector, 5.f)};
			Mesh->PhysicsAsset = Physics;
			Mesh->AddToRoot();
			Rooted.Add(Mesh);
			return Mesh;
		}

		USkeletalMeshComponent* SpawnMesh(const FVector& Location, float Scale = 1.f)
		{
			AActor* Owner = World->SpawnActor<AActor>();
			USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Owner);
			Mesh->SetSkeletalMesh(MakeMesh());
			// The mesh has to be the root before the actor is moved and scaled below, because an
			// actor's transform is that of its root component.
			Owner->SetRootComponent(Mesh);
			Mesh->RegisterComponent();
			Owner->SetActorLocation(Location);
			Owner->SetActorScale3D(FVector(Scale));
			return Mesh;
		}

		// The manager's tick of a new frame; the shapes the fluid took in it.
		const TArray<FCapsuleShape>& TickFrame()
		{
			// The fluid can still hold shapes from an earlier frame, so its frame number is
			// compared with this one; otherwise a tick that pushed nothing would seem to have
			// pushed the old shapes. Read the result before the next call, which may change it.
			++GFrameCounter;
			Manager->Tick(DeltaSeconds);
			static const TArray<FCapsuleShape> None;
			return Fluid->GetCollisionFrame() == GFrameCounter ? Fluid->GetFrameCollisionShapes() : None;
		}

		// A place the player's camera sees, Distance ahead of it.
		FVector Ahead(float Distance) const
		{
			FVector Location;
			FRotator Rotation;
			Player()->GetCameraTransform(Location, Rotation);
			// The rotation's vector has length one, so Distance is in world units; a negative one
			// gives a place behind the camera.
			return Location + Rotation.Vector() * Distance;
		}

		UKZWManagerComponent* Particles = nullptr;
		AFluidManager* Fluid = nullptr;
		APlayerFluidManager* Manager = nullptr;
	};

	struct FParseCase
	{
		const TCHAR* Text;
		bool bAccepted;
	};
}

TEST_F(FPlayerFluidTest, FollowsTheLocalPawnAndMovesToANewlyPossessedOne)
{
	EXPECT_EQ(Manager->GetLastAttachedTo(), Player());
	EXPECT_EQ(Manager->GetAttachParentActor(), Player());
	EXPECT_EQ(Manager->GetFluidComponent()->GetDimensionX(), 128);
	EXPECT_EQ(Manager->GetFluidComponent()->GetDimensionZ(), 80);
	EXPECT_FLOAT_EQ(Manager->GetFluidComponent()->GetVoxelSize(), 35.f);
	EXPECT_EQ(Fluid->GetFluidSimulationCount(), 1);

	APlayerCharacter* Second = World->SpawnActor<APlayerCharacter>(FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	Host->Possess(Second);
	EXPECT_EQ(Manager->GetLastAttachedTo(), Second);
	EXPECT_EQ(Manager->GetAttachParentActor(), Second);
}

// Capsules built in the reference pose follow the mesh's place and scale in the world.
TEST_F(FPlayerFluidTest, AMeshsBodiesBecomeCapsuleObstaclesInTheWorld)
{
	USkeletalMeshComponent* Mesh = SpawnMesh(Ahead(500.f), 2.f);
	Manager->RegisterFluidAffectMesh(Mesh);
	ASSERT_EQ(Manager->FindMeshData(Mesh)->Capsules.Num(), 2);

	const TArray<FCapsuleShape>& Shapes = TickFrame();
	ASSERT_EQ(Shapes.Num(), 2);
	const FVector Origin = Mesh->GetComponentLocation();
	// Scale 2 applies to offsets and sizes alike. The sphere, 10 above the root with radius 15,
	// ends 20 above it with radius 30; the capsule at (5,0,100) with radius 20 and length 40 ends
	// at (10,0,200) with 40 and 80.
	EXPECT_TRUE(Shapes[0].Center.Equals(Origin + FVector(0.f, 0.f, 20.f), 0.01f));
	EXPECT_FLOAT_EQ(Shapes[0].Radius, 30.f);
	EXPECT_FLOAT_EQ(Shapes[0].Length, 0.f);
	EXPECT_TRUE(Shapes[1].Center.Equals(Origin + FVector(10.f, 0.f, 200.f), 0.01f));
	EXPECT_FLOAT_EQ(Shapes[1].Radius, 40.f);
	EXPECT_FLOAT_EQ(Shapes[1].Length, 80.f);
	// A pitch of 90 degrees lays the capsule's Z axis along X. Its two ends are alike, so the sign
	// is left open.
	EXPECT_NEAR(FMath::Abs(Shapes[1].Direction.X), 1.f, 1e-4f);
	EXPECT_NEAR(Shapes[1].Direction.Size(), 1.f, 1e-4f);
	ASSERT_EQ(Fluid->GetFrameCollisionCalls().Num(), 1);
	EXPECT_EQ(Fluid->GetFrameCollisionCalls()[0].Index, -1);
	EXPECT_TRUE(Fluid->GetFrameCollisionCalls()[0].Bounds.IsInside(Shapes[1].Center));
}

TEST_F(FPlayerFluidTest, MeshesOutsideTheViewConeOrWithoutASimulationPushNothing)
{
	USkeletalMeshComponent* Behind = SpawnMesh(Ahead(-3000.f));
	USkeletalMeshComponent* TooFar = SpawnMesh(Ahead(20000.f));
	Manager->RegisterFluidAffectMesh(Behind);
	Manager->RegisterFluidAffectMesh(TooFar);
	EXPECT_TRUE(TickFrame().IsEmpty());

	USkeletalMeshComponent* Seen = SpawnMesh(Ahead(800.f));
	Manager->RegisterFluidAffectMesh(Seen);
	EXPECT_EQ(TickFrame().Num(), 2);
	// The seen mesh is still in view, so the empty result below is due to the missing simulation.
	Manager->GetFluidComponent()->Deactivate();
	EXPECT_EQ(Fluid->GetFluidSimulationCount(), 0);
	EXPECT_TRUE(TickFrame().IsEmpty());
}

// The frame that sees the new asset still uses the old capsules; the next uses the new ones.
TEST_F(FPlayerFluidTest, ANewMeshAssetIsBuiltAgainAfterItsFirstFrameAndAGoneMeshIsForgotten)
{
	USkeletalMeshComponent* Mesh = SpawnMesh(Ahead(500.f));
	Manager->RegisterFluidAffectMesh(Mesh);
	Mesh->SetSkeletalMesh(MakeMesh(33.f));
	// Two calls are two frames. Index 1 is the spine capsule, whose radius, 20 or 33, tells the
	// two assets apart.
	EXPECT_FLOAT_EQ(TickFrame()[1].Radius, 20.f);
	EXPECT_FLOAT_EQ(TickFrame()[1].Radius, 33.f);

	// Losing its asset silences a mesh but keeps its entry; the entry goes on the tick after the
	// component is destroyed.
	Mesh->SetSkeletalMesh(nullptr);
	EXPECT_TRUE(TickFrame().IsEmpty());
	EXPECT_NE(Manager->FindMeshData(Mesh), nullptr);
	Mesh->DestroyComponent();
	TickFrame();
	EXPECT_EQ(Manager->FindMeshData(Mesh), nullptr);
}

TEST_F(FPlayerFluidTest, ParameterTextIsReadWithinItsBounds)
{
	// Dimensions are tried at 8 and 256 and just outside, with x or a comma between them. 258
	// would turn into 2 if it were cut to a byte before the check, 99999999999 does not fit 32
	// bits, and nan passes a test that merely asks whether a value is too small or too large,
	// since both comparisons are false.
	const FParseCase Cases[] = {
		{TEXT("dim=8x8x8"), true},
		{TEXT("dim=256,256,256 voxelsize=200 vorticity=50 obstaclescale=4"), true},
		{TEXT("dim=300x8x8"), false},
		{TEXT("dim=8x8x7"), false},
		{TEXT("dim=8x8"), false},
		{TEXT("dim=8xx8x8"), false},
		{TEXT("dim=99999999999x8x8"), false},
		{TEXT("obstaclescale=3"), false},
		{TEXT("obstaclescale=258"), false},
		{TEXT("obstaclescale=-2"), false},
		{TEXT("voxelsize=4.9"), false},
		{TEXT("voxelsize=nan"), false},
		{TEXT("voxelsize=abc"), false},
		{TEXT("vorticity=-1"), false},
		{TEXT("vorticity=0"), true},
		{TEXT("none"), true},
		{TEXT(""), true},
	};
	for (const FParseCase& Case : Cases)
	{
		UPlayerFluidComponent::FPlayerFluidParameters Parameters;
		EXPECT_EQ(UPlayerFluidComponent::ParseParameterText(Case.Text, Parameters), Case.bAccepted) << Case.Text;
	}
	// Keys missing from the text must keep their values, so this starts from settings unlike the
	// component's usual grid.
	UPlayerFluidComponent::FPlayerFluidParameters Kept{64, 32, 16, 20.f, 3.f, EFluidObstacleUpScaleFactor::X2};
	ASSERT_TRUE(UPlayerFluidComponent::ParseParameterText(TEXT("voxelsize=40"), Kept));
	EXPECT_EQ(Kept.DimensionY, 32);
	EXPECT_FLOAT_EQ(Kept.VoxelSize, 40.f);
	EXPECT_EQ(Kept.ObstacleUpScaleFactor, EFluidObstacleUpScaleFactor::X2);
}

TEST_F(FPlayerFluidTest, TheModifyVariableRegridsOnTheNextTickAndABadValueChangesNothing)
{
	UPlayerFluidComponent* Component = Manager->GetFluidComponent();
	IConsoleVariable* Modify = IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.Fluid.Player.Modify"));
	Component->SetVorticity(5.f);
	Component->SetVorticityEnabled(true);
	// Keys are read without regard to case. Vorticity was switched on above so that 0 can be seen
	// to switch it off.
	Modify->Set(TEXT("DIM=8x16x32 ObstacleScale=2 vorticity=0"));
	EXPECT_TRUE(Component->AreParametersChanged());
	Step();
	EXPECT_FALSE(Component->AreParametersChanged());
	EXPECT_EQ(Component->GetDimensionY(), 16);
	EXPECT_EQ(Component->GetObstacleUpScaleFactor(), EFluidObstacleUpScaleFactor::X2);
	EXPECT_FALSE(Component->IsVorticityEnabled());

	// One value out of range rejects the whole text: voxelsize=50 lies within its bounds, yet the
	// size stays 35 and the dimensions stay those of the previous text.
	Modify->Set(TEXT("dim=300x300x300 voxelsize=50"));
	Step();
	EXPECT_EQ(Component->GetDimensionX(), 8);
	EXPECT_FLOAT_EQ(Component->GetVoxelSize(), 35.f);

	// An inactive component does not take up new text, so no change is left pending.
	Component->Deactivate();
	Modify->Set(TEXT("dim=64x64x64"));
	EXPECT_FALSE(Component->AreParametersChanged());
}

TEST_F(FPlayerFluidTest, TheVelocityTextureIsLentToTheParticlesWithTheSimulatedBox)
{
	UPlayerFluidComponent* Component = Manager->GetFluidComponent();
	UKZWResourceManager* Resources = Particles->GetResourceManager();
	EXPECT_EQ(Resources->FindTextureResource(TEXT("G_PlayerFluid3DVelocityTexture")), Component->GetTexture());
	Step();
	const FKZWParticleArgValue* Max = Particles->GetManager()->FindExternalVar(TEXT("Player_Fluid_Max"));
	const FKZWParticleArgValue* Min = Particles->GetManager()->FindExternalVar(TEXT("Player_Fluid_Min"));
	ASSERT_NE(Max, nullptr);
	ASSERT_NE(Min, nullptr);
	// The volume follows the player, so the difference of the corners is checked, not their
	// places: 128 * 35 = 4480 in X and Y, 80 * 35 = 2800 in Z.
	EXPECT_TRUE((Max->GetVector() - Min->GetVector()).Equals(FVector(128.f, 128.f, 80.f) * 35.f, 0.1f));
	// Destroying the manager has to end the loan, or particles would go on finding a texture whose
	// owner is gone.
	Manager->Destroy();
	EXPECT_EQ(Resources->FindTextureResource(TEXT("G_PlayerFluid3DVelocityTexture")), nullptr);
}
