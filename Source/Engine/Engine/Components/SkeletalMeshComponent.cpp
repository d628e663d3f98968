/*
 * Advances a skinned mesh's animation and answers queries about its bones, sockets, bounds and
 * bodies. A tick runs TickPose, which updates the anim instance and then has RefreshBoneTransforms
 * evaluate the graph into the shared Evaluation buffer, inline or on a task.
 * HandleExistingParallelEvaluationTask later swaps a task's result into ComponentSpaceTransforms.
 * Code that replaces the mesh or the anim instance, or advances the latter, must settle that task
 * first, since the task works through a raw pointer to the instance's proxy. Bone, socket and
 * closest-point queries read the mesh's reference pose, while GetComponentSpaceTransforms and its
 * callers read the evaluated one.
 */
#include "Components/SkeletalMeshComponent.h"

#include <cstring>

#include "Animation/AnimInstance.h"
#include "Engine/SkeletalMesh.h"
#include "HAL/IConsoleManager.h"
#include "PhysicsEngine/PhysicsAsset.h"
#include "Private/Animation/SkeletalMeshEvaluation.h"

namespace
{
	// Off by default: the host has nothing to overlap the evaluation with, and a run evaluates
	// alike either way (the pose never feeds back into play).
	TAutoConsoleVariable<int32> CVarParallelAnimEvaluation(TEXT("a.ParallelAnimEvaluation"), 0,
		TEXT("1: a skeletal mesh's animation graph is updated and evaluated on a pool thread"));
}

USkeletalMeshComponent::USkeletalMeshComponent()
{
	InitSkeletalMeshDefaults();
}

USkeletalMeshComponent::USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer)
	: UMeshComponent(ObjectInitializer)
{
	InitSkeletalMeshDefaults();
}

void USkeletalMeshComponent::InitSkeletalMeshDefaults()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose)
{
	// A running task would otherwise finish later and swap a pose made for the old mesh over the
	// new one.
	HandleExistingParallelEvaluationTask(true, false);
	SkeletalMesh = NewMesh;
	// Emptying the array makes GetComponentSpaceTransforms refill it from the new mesh. Without
	// this, a new mesh with the same bone count would keep showing the old mesh's pose.
	ComponentSpaceTransforms.Reset();
	if (AnimScriptInstance != nullptr)
	{
		AnimScriptInstance->GetProxyOnGameThread().RecalcRequiredBones();
	}
	MarkRenderStateDirty();
	// Bodies exist only while registered; an unregistered component gets them later from
	// OnRegister.
	if (IsRegistered())
	{
		InitArticulated();
	}
}

int32 USkeletalMeshComponent::GetMaterialIndex(FName MaterialSlotName) const
{
	if (SkeletalMesh != nullptr)
	{
		const TArray<FSkeletalMaterial>& Materials = SkeletalMesh->GetMaterials();
		for (int32 Slot = 0; Slot < Materials.Num(); ++Slot)
		{
			// Should two slots share a name, the lower index wins.
			if (Materials[Slot].MaterialSlotName == MaterialSlotName)
			{
				return Slot;
			}
		}
	}
	return INDEX_NONE;
}

void USkeletalMeshComponent::SetAnimInstanceClass(UClass* NewClass)
{
	// The task may still be using the proxy of the instance dropped below.
	HandleExistingParallelEvaluationTask(true, false);
	AnimClass = NewClass;
	// InitAnim makes an instance only when this pointer is null, so it has to be cleared first. A
	// null or abstract class then leaves the component without one.
	AnimScriptInstance = nullptr;
	InitAnim();
}

UClass* USkeletalMeshComponent::GetAnimClass() const
{
	return AnimClass.Get();
}

void USkeletalMeshComponent::InitAnim()
{
	UClass* Class = AnimClass.Get();
	// An existing instance is kept, so registering again does not restart its animation.
	if (AnimScriptInstance == nullptr && Class != nullptr && !Class->HasAnyClassFlags(CLASS_Abstract))
	{
		AnimScriptInstance = NewObject<UAnimInstance>(this, Class);
		AnimScriptInstance->InitializeAnimation();
	}
}

void USkeletalMeshComponent::TickPose(float DeltaTime, bool bNeedsValidRootMotion)
{
	// UpdateAnimation must not run while a task is still working on the same instance.
	HandleExistingParallelEvaluationTask(true, false);
	if (AnimScriptInstance != nullptr)
	{
		// The flag is still set if nobody called ConsumeRootMotion since the last pose tick. With
		// ticks A and B and no taker between them, B discards A's motion, and the next taker gets
		// B's alone.
		if (bPoseTickedSinceRootMotionTaken)
		{
			AnimScriptInstance->ConsumeExtractedRootMotion(1.f);
		}
		bPoseTickedSinceRootMotionTaken = true;
		// A tick of 0.02 s at a rate of 1.5 advances the instance by 0.03 s.
		AnimScriptInstance->UpdateAnimation(DeltaTime * GlobalAnimRateScale);
		RefreshBoneTransforms();
	}
}

void USkeletalMeshComponent::RefreshBoneTransforms()
{
	// Without a graph the stored pose is left alone, so readers keep getting the reference pose.
	if (AnimScriptInstance == nullptr || SkeletalMesh == nullptr || !AnimScriptInstance->GetProxyOnGameThread().HasGraph())
	{
		return;
	}
	HandleExistingParallelEvaluationTask(true, false);
	if (!Evaluation.IsValid())
	{
		Evaluation = MakeShared<FSkeletalMeshEvaluation, ESPMode::ThreadSafe>();
	}
	// Has to be written before the run is dispatched: from then until the wait, the buffer belongs
	// to the task.
	Evaluation->ComponentSpaceTransforms = SkeletalMesh->GetRefPosesComponentSpace();
	FAnimInstanceProxy* Proxy = &AnimScriptInstance->GetProxyOnGameThread();
	if (CVarParallelAnimEvaluation.GetValueOnGameThread() == 0)
	{
		Evaluation->Run(*Proxy);
		// Swapping trades the two arrays' storage instead of copying. The old pose lands in the
		// buffer, where the next refresh overwrites it.
		Swap(ComponentSpaceTransforms, Evaluation->ComponentSpaceTransforms);
		return;
	}
	// The captured shared pointer keeps the buffer alive for the task, but the proxy is a raw
	// pointer into the anim instance. That is why unregistering, destruction and a change of class
	// wait for the task first.
	Evaluation->Task = FFunctionGraphTask::CreateAndDispatchWhenReady([Shared = Evaluation, Proxy]() { Shared->Run(*Proxy); });
}

bool USkeletalMeshComponent::IsRunningParallelEvaluation() const
{
	return Evaluation.IsValid() && Evaluation->IsRunning();
}

// Const, working on mutable pose arrays, so that const readers such as GetComponentSpaceTransforms
// can settle the task themselves.
bool USkeletalMeshComponent::HandleExistingParallelEvaluationTask(bool bBlockOnTask, bool bPerformPostAnimEvaluation) const
{
	if (!Evaluation.IsValid() || !Evaluation->Task.IsValid())
	{
		return false;
	}
	if (!Evaluation->Task->IsComplete())
	{
		// A caller that does not block leaves the task and its buffer untouched for a later call
		// to collect.
		if (!bBlockOnTask)
		{
			return false;
		}
		Evaluation->Task->Wait(ENamedThreads::GameThread);
	}
	// Clearing the task marks its result as taken. Otherwise a second call would swap again and
	// bring the previous pose back.
	Evaluation->Task.Reset();
	Swap(ComponentSpaceTransforms, Evaluation->ComponentSpaceTransforms);
	return true;
}

const TArray<FTransform>& USkeletalMeshComponent::GetComponentSpaceTransforms() const
{
	HandleExistingParallelEvaluationTask(true, false);
	// The counts differ when no graph has filled the array since the mesh was set, for example 0
	// transforms against 60 bones.
	if (SkeletalMesh != nullptr && ComponentSpaceTransforms.Num() != SkeletalMesh->Bones.Num())
	{
		ComponentSpaceTransforms = SkeletalMesh->GetRefPosesComponentSpace();
	}
	return ComponentSpaceTransforms;
}

// Returns a member array that the next call overwrites, so a caller that needs the values for
// longer must copy them.
const TArray<FTransform>& USkeletalMeshComponent::GetBoneSpaceTransforms() const
{
	const TArray<FTransform>& ComponentSpace = GetComponentSpaceTransforms();
	const int32 Num = SkeletalMesh != nullptr ? FMath::Min(SkeletalMesh->Bones.Num(), ComponentSpace.Num()) : 0;
	BoneSpaceTransforms.SetNum(Num, false);
	for (int32 Index = 0; Index < Num; ++Index)
	{
		const int32 Parent = SkeletalMesh->Bones[Index].ParentIndex;
		// A root's parent index is not valid, so its component-space transform is used as it
		// stands; a bone listed before its parent is treated the same way. For unrotated, unscaled
		// bones, a parent at (10,0,0) and a child at (10,0,5) give the child (0,0,5).
		BoneSpaceTransforms[Index] = ComponentSpace.IsValidIndex(Parent) && Parent < Index ? ComponentSpace[Index].GetRelativeTransform(ComponentSpace[Parent]) : ComponentSpace[Index];
	}
	return BoneSpaceTransforms;
}

void USkeletalMeshComponent::GetBoneNames(TArray<FName>& OutBoneNames) const
{
	OutBoneNames.Reset();
	if (SkeletalMesh == nullptr)
	{
		return;
	}
	for (const FMeshBoneInfo& Bone : SkeletalMesh->Bones)
	{
		OutBoneNames.Add(Bone.Name);
	}
}

bool USkeletalMeshComponent::IsPlayingRootMotion() const
{
	return AnimScriptInstance != nullptr && AnimScriptInstance->IsPlayingRootMotion();
}

FRootMotionMovementParams USkeletalMeshComponent::ConsumeRootMotion()
{
	// Cleared so that the next TickPose does not discard motion as stale.
	bPoseTickedSinceRootMotionTaken = false;
	return AnimScriptInstance != nullptr ? AnimScriptInstance->ConsumeExtractedRootMotion(1.f) : FRootMotionMovementParams();
}

void USkeletalMeshComponent::ConditionallyDispatchQueuedAnimEvents()
{
	if (AnimScriptInstance != nullptr)
	{
		AnimScriptInstance->DispatchQueuedAnimEvents();
	}
}

// The anim instance outlives OnUnregister, which frees only the bodies, so a second registration
// picks up the same instance.
void USkeletalMeshComponent::OnRegister()
{
	UMeshComponent::OnRegister();
	InitAnim();
	InitArticulated();
}

void USkeletalMeshComponent::OnUnregister()
{
	HandleExistingParallelEvaluationTask(true, false);
	TermArticulated();
	UMeshComponent::OnUnregister();
}

// Repeats the teardown of OnUnregister. Running it twice is harmless, because the first pass
// leaves no task and an empty Bodies array.
void USkeletalMeshComponent::BeginDestroy()
{
	HandleExistingParallelEvaluationTask(true, false);
	TermArticulated();
	UMeshComponent::BeginDestroy();
}

void USkeletalMeshComponent::InitArticulated()
{
	// Dropping the old bodies first lets this be called again on a mesh change without leaking
	// them. Without a physics asset, Bodies simply stays empty.
	TermArticulated();
	const UPhysicsAsset* Asset = GetPhysicsAsset();
	if (Asset == nullptr)
	{
		return;
	}
	Bodies.Reserve(Asset->Bodies.Num());
	for (int32 Index = 0; Index < Asset->Bodies.Num(); ++Index)
	{
		// Each body starts as a copy of the component's own body settings. The simulate flag is
		// then switched off, as the copy would otherwise inherit it from a component that has it
		// on.
		FBodyInstance* Body = new FBodyInstance(BodyInstance);
		Body->InstanceBodyIndex = Index;
		Body->bSimulatePhysics = false;
		Body->PhysicsBlendWeight = 0.f;
		Bodies.Add(Body);
	}
}

void USkeletalMeshComponent::TermArticulated()
{
	// Bodies holds owning raw pointers, so this is where they are freed. The reset afterwards
	// keeps dangling pointers out of the array.
	for (FBodyInstance* Body : Bodies)
	{
		delete Body;
	}
	Bodies.Reset();
}

void USkeletalMeshComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (bOnlyAllowAutonomousTickPose)
	{
		return;
	}
	// The movement has already advanced the pose for this tick, and ticking again would play the
	// animation twice as far. The flag covers one tick only, and the events queued by the
	// movement's tick are still sent from here.
	if (bPoseTickedByMovement)
	{
		bPoseTickedByMovement = false;
		ConditionallyDispatchQueuedAnimEvents();
		return;
	}
	TickPose(DeltaTime, false);
	ConditionallyDispatchQueuedAnimEvents();
}

int32 USkeletalMeshComponent::GetBoneIndex(FName BoneName) const
{
	return SkeletalMesh != nullptr ? SkeletalMesh->FindBoneIndex(BoneName) : INDEX_NONE;
}

FName USkeletalMeshComponent::GetBoneName(int32 BoneIndex) const
{
	return SkeletalMesh != nullptr && SkeletalMesh->Bones.IsValidIndex(BoneIndex) ? SkeletalMesh->Bones[BoneIndex].Name : NAME_None;
}

int32 USkeletalMeshComponent::GetNumBones() const
{
	return SkeletalMesh != nullptr ? SkeletalMesh->Bones.Num() : 0;
}

FName USkeletalMeshComponent::FindClosestBone(const FVector& TestLocation, FVector* OutBoneLocation, float IgnoreScale, bool bRequirePhysicsAsset) const
{
	if (SkeletalMesh == nullptr)
	{
		return NAME_None;
	}
	const TArray<FVector>& Locations = GetRefPoseWorldLocations(SkeletalMesh->GetRefPosesComponentSpace());
	int32 Best = INDEX_NONE;
	float BestDistSq = 0.f;
	for (int32 Index = 0; Index < Locations.Num(); ++Index)
	{
		const float DistSq = FVector::DistSquared(Locations[Index], TestLocation);
		// The first bone is taken whatever its distance, and the strict comparison gives ties to
		// the lower index: squared distances 9, 4, 4 pick bone 1.
		if (Best == INDEX_NONE || DistSq < BestDistSq)
		{
			Best = Index;
			BestDistSq = DistSq;
		}
	}
	if (Best == INDEX_NONE)
	{
		return NAME_None;
	}
	if (OutBoneLocation != nullptr)
	{
		*OutBoneLocation = GetBoneTransform(Best).GetLocation();
	}
	return SkeletalMesh->Bones[Best].Name;
}

namespace
{
// Bit for bit, so that a cached result is only ever reused for the very inputs it came from.
bool IsSameTransform(const FTransform& A, const FTransform& B)
{
	// Bitwise comparison treats 0.0 and -0.0 as different, which costs no more than a
	// recomputation.
	return std::memcmp(&A.GetRotation(), &B.GetRotation(), sizeof(FQuat)) == 0 && std::memcmp(&A.GetTranslation(), &B.GetTranslation(), sizeof(FVector)) == 0
		&& std::memcmp(&A.GetScale3D(), &B.GetScale3D(), sizeof(FVector)) == 0;
}
}

// Needs a mesh, which FindClosestBone checks before calling. The result refers to the cache and
// holds until a later call recomputes it.
const TArray<FVector>& USkeletalMeshComponent::GetRefPoseWorldLocations(const TArray<FTransform>& Poses) const
{
	const FTransform& Component = GetComponentTransform();
	const uint64 Serial = SkeletalMesh->GetRefPosesSerial();
	// The serial stands in for comparing every pose, so a hit costs a few comparisons however many
	// bones there are.
	if (Serial == CachedBoneWorldSerial && CachedBoneWorldLocations.Num() == Poses.Num() && IsSameTransform(Component, CachedBoneWorldFrom))
	{
		return CachedBoneWorldLocations;
	}
	// The transform taken once, so the writes below are not read back through it; the same
	// expression per bone as ever, so the locations are the same to the bit.
	const FTransform From = Component;
	const int32 NumBones = Poses.Num();
	CachedBoneWorldLocations.SetNumUninitialized(NumBones);
	const FTransform* Pose = Poses.GetData();
	FVector* Location = CachedBoneWorldLocations.GetData();
	for (int32 Index = 0; Index < NumBones; ++Index)
	{
		Location[Index] = From.TransformPosition(Pose[Index].GetLocation());
	}
	// The key is stored along with the locations it describes; updating one without the other
	// would let a later call return locations for the wrong transform.
	CachedBoneWorldFrom = From;
	CachedBoneWorldSerial = Serial;
	return CachedBoneWorldLocations;
}

FTransform USkeletalMeshComponent::GetBoneTransform(int32 BoneIndex) const
{
	if (SkeletalMesh == nullptr || !SkeletalMesh->Bones.IsValidIndex(BoneIndex))
	{
		return GetComponentTransform();
	}
	// The left transform applies first: bone to component, then component to world. A bone at
	// (0,0,50) under an unrotated, unscaled component at (100,0,0) ends up at (100,0,50).
	return SkeletalMesh->GetRefPoseComponentSpace(BoneIndex) * GetComponentTransform();
}

FVector USkeletalMeshComponent::GetBoneLocation(FName BoneName, TEnumAsByte<EBoneSpaces::Type> Space) const
{
	const int32 BoneIndex = GetBoneIndex(BoneName);
	if (BoneIndex == INDEX_NONE)
	{
		// Both results are the same point, the component's origin, expressed in the requested
		// space.
		return Space == EBoneSpaces::ComponentSpace ? FVector::ZeroVector : GetComponentLocation();
	}
	if (Space == EBoneSpaces::ComponentSpace)
	{
		return SkeletalMesh->GetRefPoseComponentSpace(BoneIndex).GetLocation();
	}
	return GetBoneTransform(BoneIndex).GetLocation();
}

FTransform USkeletalMeshComponent::GetSocketTransform(FName InSocketName) const
{
	if (SkeletalMesh != nullptr)
	{
		if (const FMeshSocketInfo* Socket = SkeletalMesh->FindSocket(InSocketName))
		{
			// Goes from socket to bone to world. If the socket's bone is not in the mesh,
			// GetBoneTransform falls back to the component's transform and the socket's offset is
			// applied to that.
			return Socket->RelativeTransform * GetBoneTransform(SkeletalMesh->FindBoneIndex(Socket->BoneName));
		}
		const int32 BoneIndex = SkeletalMesh->FindBoneIndex(InSocketName);
		if (BoneIndex != INDEX_NONE)
		{
			return GetBoneTransform(BoneIndex);
		}
	}
	return GetComponentTransform();
}

bool USkeletalMeshComponent::DoesSocketExist(FName InSocketName) const
{
	// Uses the same two lookups as GetSocketTransform, so true means that call finds a socket or
	// bone instead of falling back.
	return SkeletalMesh != nullptr && (SkeletalMesh->FindSocket(InSocketName) != nullptr || SkeletalMesh->FindBoneIndex(InSocketName) != INDEX_NONE);
}

UPhysicsAsset* USkeletalMeshComponent::GetPhysicsAsset() const
{
	if (PhysicsAssetOverride != nullptr)
	{
		return PhysicsAssetOverride;
	}
	return SkeletalMesh != nullptr ? SkeletalMesh->PhysicsAsset : nullptr;
}

FBoxSphereBounds USkeletalMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	const UPhysicsAsset* Asset = GetPhysicsAsset();
	if (Asset == nullptr || SkeletalMesh == nullptr)
	{
		return Super::CalcBounds(LocalToWorld);
	}
	// Starts as an invalid box, so the first body added sets it and the origin is not drawn in.
	FBox Local(ForceInit);
	const TArray<FTransform>& Poses = SkeletalMesh->GetRefPosesComponentSpace();
	for (const FPhysicsAssetBody& Body : Asset->Bodies)
	{
		const int32 BoneIndex = SkeletalMesh->FindBoneIndex(Body.BoneName);
		if (!Poses.IsValidIndex(BoneIndex))
		{
			continue;
		}
		// Reach is measured equally in every direction from the body's centre, so its orientation
		// can be ignored. A capsule of radius 10 and length 60 reaches 10 + 30 = 40, a sphere of
		// radius 10 reaches 10, and a box extent of (3,4,12) reaches 13.
		const float Reach = Body.Shape == EPhysicsAssetShape::Box ? Body.BoxExtent.Size() : Body.Radius + (Body.Shape == EPhysicsAssetShape::Capsule ? Body.Length * 0.5f : 0.f);
		const FVector Centre = Poses[BoneIndex].TransformPosition(Body.Center);
		Local += FBox(Centre - FVector(Reach), Centre + FVector(Reach));
	}
	// Still invalid when no body matched a bone of the mesh.
	if (!Local.IsValid)
	{
		return Super::CalcBounds(LocalToWorld);
	}
	return FBoxSphereBounds(Local.TransformBy(LocalToWorld));
}

void USkeletalMeshComponent::GetCurrentRefToLocalMatrices(TArray<FMatrix>& OutRefToLocals, int32 InLodIdx) const
{
	if (SkeletalMesh == nullptr)
	{
		OutRefToLocals.Reset();
		return;
	}
	const TArray<FMatrix>& RefBasesInv = SkeletalMesh->GetRefBasesInvMatrix();
	// May wait for a running evaluation, so the matrices come from the latest pose.
	const TArray<FTransform>& Current = GetComponentSpaceTransforms();
	const int32 Num = FMath::Min(RefBasesInv.Num(), Current.Num());
	OutRefToLocals.SetNumUninitialized(Num, false);
	for (int32 Index = 0; Index < Num; ++Index)
	{
		// The inverse reference matrix comes first, taking a vertex into the bone's own space, and
		// the current pose then carries it back out. For an unrotated bone moved from height 50 to
		// 60, a vertex at 50 goes to 0 and then to 60.
		OutRefToLocals[Index] = RefBasesInv[Index] * Current[Index].ToMatrixWithScale();
	}
}

bool USkeletalMeshComponent::GetClosestPointOnPhysicsAsset(const FVector& WorldPosition, FClosestPointOnPhysicsAsset& OutClosestPoint, bool bApproximate) const
{
	OutClosestPoint = FClosestPointOnPhysicsAsset();
	const UPhysicsAsset* Asset = GetPhysicsAsset();
	if (Asset == nullptr)
	{
		return false;
	}
	for (const FPhysicsAssetBody& Body : Asset->Bodies)
	{
		const int32 BoneIndex = GetBoneIndex(Body.BoneName);
		if (BoneIndex == INDEX_NONE)
		{
			continue;
		}
		FTransform Bone = GetBoneTransform(BoneIndex);
		// Bodies are measured at their own unscaled size, while the bone's position still includes
		// the component's scale.
		Bone.SetScale3D(FVector::OneVector);
		FVector LocalPoint;
		const float Distance = Body.ClosestPoint(Bone.InverseTransformPositionNoScale(WorldPosition), LocalPoint);
		// A negative distance means no body has been accepted yet. Of two equally near bodies, the
		// earlier one in the asset is kept.
		if (OutClosestPoint.Distance < 0.f || Distance < OutClosestPoint.Distance)
		{
			OutClosestPoint.ClosestWorldPosition = Bone.TransformPositionNoScale(LocalPoint);
			OutClosestPoint.Distance = Distance;
			OutClosestPoint.BoneName = Body.BoneName;
			// Points from the body towards WorldPosition, and is zero when the two points
			// coincide.
			OutClosestPoint.Normal = (WorldPosition - OutClosestPoint.ClosestWorldPosition).GetSafeNormal();
		}
	}
	return OutClosestPoint.Distance >= 0.f;
}

bool USkeletalMeshComponent::GetClosestPointOnPhysicsAsset(const FVector& WorldPosition, FVector& OutClosestPoint) const
{
	FClosestPointOnPhysicsAsset Closest;
	const bool bFound = GetClosestPointOnPhysicsAsset(WorldPosition, Closest, false);
	// Written even when nothing was found, so the return value has to be checked before using the
	// point.
	OutClosestPoint = Closest.ClosestWorldPosition;
	return bFound;
}

void USkeletalMeshComponent::RecordPhysics(ESkeletalMeshPhysicsCallKind Kind, FName BoneName, const FVector& Vector, bool bFlag, const FVector& Location)
{
	FSkeletalMeshPhysicsCall& Call = PhysicsCalls.Add_GetRef();
	Call.Kind = Kind;
	Call.BoneName = BoneName;
	Call.Vector = Vector;
	Call.Location = Location;
	Call.bFlag = bFlag;
}

void USkeletalMeshComponent::SetSimulatePhysics(bool bSimulate)
{
	RecordPhysics(ESkeletalMeshPhysicsCallKind::SimulatePhysics, NAME_None, FVector::ZeroVector, bSimulate);
	// Only the flag: the bodies are not handed to the world's simple simulation.
	BodyInstance.bSimulatePhysics = bSimulate;
	// Switching off clears both velocities, so that switching on again does not resume with old
	// ones.
	if (!bSimulate)
	{
		BodyInstance.LinearVelocity = FVector::ZeroVector;
		AngularVelocityInDegrees = FVector::ZeroVector;
	}
}

void USkeletalMeshComponent::SetAllBodiesBelowSimulatePhysics(const FName& InBoneName, bool bNewSimulate, bool bIncludeSelf)
{
	RecordPhysics(ESkeletalMeshPhysicsCallKind::SimulateBodiesBelow, InBoneName, FVector::ZeroVector, bNewSimulate);
	// Bone 0 counts as the root. Any other bone, including an unknown name that yields INDEX_NONE,
	// is only recorded and leaves the component's flag alone.
	const bool bWholeMesh = InBoneName.IsNone() || GetBoneIndex(InBoneName) == 0;
	if (bWholeMesh && bIncludeSelf)
	{
		BodyInstance.bSimulatePhysics = bNewSimulate;
	}
}

void USkeletalMeshComponent::SetAllPhysicsLinearVelocity(FVector NewVel, bool bAddToCurrent)
{
	// Rejected before recording, so neither the call list nor the velocity takes it. Once added
	// in, a NaN would survive every later addition.
	if (NewVel.ContainsNaN())
	{
		return;
	}
	RecordPhysics(ESkeletalMeshPhysicsCallKind::LinearVelocity, NAME_None, NewVel, bAddToCurrent);
	BodyInstance.LinearVelocity = bAddToCurrent ? BodyInstance.LinearVelocity + NewVel : NewVel;
}

void USkeletalMeshComponent::SetAllPhysicsAngularVelocityInDegrees(const FVector& NewAngVel, bool bAddToCurrent)
{
	if (NewAngVel.ContainsNaN())
	{
		return;
	}
	RecordPhysics(ESkeletalMeshPhysicsCallKind::AngularVelocity, NAME_None, NewAngVel, bAddToCurrent);
	AngularVelocityInDegrees = bAddToCurrent ? AngularVelocityInDegrees + NewAngVel : NewAngVel;
}

// An impulse is recorded but does not alter the stored velocity, even with bVelChange.
void USkeletalMeshComponent::AddImpulse(FVector Impulse, FName BoneName, bool bVelChange)
{
	if (!Impulse.ContainsNaN())
	{
		RecordPhysics(ESkeletalMeshPhysicsCallKind::Impulse, BoneName, Impulse, bVelChange);
	}
}

void USkeletalMeshComponent::AddImpulseAtLocation(FVector Impulse, FVector Location, FName BoneName)
{
	if (!Impulse.ContainsNaN() && !Location.ContainsNaN())
	{
		RecordPhysics(ESkeletalMeshPhysicsCallKind::ImpulseAtLocation, BoneName, Impulse, false, Location);
	}
}
