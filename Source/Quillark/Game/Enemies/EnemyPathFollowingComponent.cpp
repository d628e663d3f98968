/*
 * Walks an enemy along its engine path one update at a time. UpdateMovement lets the engine
 * advance the segment, asks the active behaviour for a direction, then computes a speed and hands
 * both to that behaviour. SetMoveSegment starts the behaviour of a new segment and sets
 * bIsTraversingNavLink, which AbortMove and OnPathFinished read to keep a crossing going.
 * MovementState ties path and speed together: a path update sets Accelerating, a finished move
 * turns that into Decelerating, and UpdateSpeed brings it to Stopped. The queries near the end
 * report on the path and the ground ahead.
 */
#include "Game/Enemies/EnemyPathFollowingComponent.h"

#include "Components/CapsuleComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "Game/AI/CorvainNavLinkProxy.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Enemies/Behaviors/BaseEnemyMovementBehaviour.h"
#include "Game/Enemies/CorvainCustomNavLinkComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NavLinkCustomInterface.h"
#include "NavMesh/NavMeshPath.h"
#include "NavigationData.h"
#include "NavigationSystem.h"
#include "PathFindingQuery.h"

namespace
{
// Accepts null and answers false for it. Objects that are not actors need only pass IsValid; an
// actor must also not be in the middle of its destruction.
bool IsLiveForPathFollowing(const UObject* Object)
{
	const AActor* Actor = Cast<AActor>(Object);
	return IsValid(Object) && (Actor == nullptr || !Actor->IsActorBeingDestroyed());
}

// The proxy behind a link, when it is an enemy link placed by one.
ACorvainNavLinkProxy* EnemyLinkProxyOf(const INavLinkCustomInterface* Link)
{
	const UCorvainCustomNavLinkComponent* EnemyLink = Link != nullptr ? Cast<UCorvainCustomNavLinkComponent>(Link->GetLinkOwner()) : nullptr;
	ACorvainNavLinkProxy* Proxy = IsValid(EnemyLink) ? EnemyLink->GetOwnerProxy() : nullptr;
	return IsLiveForPathFollowing(Proxy) ? Proxy : nullptr;
}

// Below this a decelerating enemy counts as stopped.
constexpr float StoppedSpeed = 1e-8f;
// What may end a navigation-link crossing: a movement stop or a forced script.
const FPathFollowingResultFlags::Type CrossingEndFlags = FPathFollowingResultFlags::MovementStop | FPathFollowingResultFlags::ForcedScript;
// Probe distances and directions smaller than this count as zero, which also keeps the sample
// division away from a zero step.
constexpr float GroundProbeEpsilon = 1e-4f;
// The probe's box starts this far below the capsule's top and counts ground this far below its bottom.
constexpr float GroundProbeTopInset = 10.f;
constexpr float GroundProbeStepDown = 50.f;
// Extra sweep length beyond twice the half height. Ground found deeper than GroundProbeStepDown is
// still rejected, so the surplus does not widen what counts as ground.
constexpr float GroundProbeExtraDepth = 1000.f;
}

INavLinkCustomInterface* FCorvainPathNode::GetCustomLink() const
{
	return Cast<INavLinkCustomInterface>(CustomLink.Get());
}

// The three phases meet without a jump. With Multiplier 2, EntryTime 2, Duration 3 and ExitTime 4,
// the value climbs from 1 to 2 until second 2, stays 2 up to second 5, falls back towards 1 and
// has run out at second 9.
bool FMovementParameterModifierInstance::Evaluate(float& OutValue) const
{
	const float M = Modifier.Multiplier;
	const float In = Modifier.EntryTime;
	const float Hold = In + Modifier.Duration;
	const float Out = Modifier.ExitTime;
	// Written as a negation so that a NaN time is refused along with a negative one.
	if (!(Time >= 0.f))
	{
		return false;
	}
	if (In > 0.f && Time < In)
	{
		// In the example above, Time 0.5 gives 1.5 / 2 * (1 - 2) + 2 = 1.25.
		OutValue = (In - Time) / In * (1.f - M) + M;
		return true;
	}
	// The end of the hold is included, so a modifier with all three times at 0 still gives its
	// Multiplier once, at Time 0.
	if (Time <= Hold)
	{
		OutValue = M;
		return true;
	}
	if (Out <= 0.f || Time >= Hold + Out)
	{
		return false;
	}
	// In the same example, Time 6 gives 3 / 4 * (2 - 1) + 1 = 1.75.
	OutValue = (Hold + Out - Time) / Out * (M - 1.f) + 1.f;
	return true;
}

UEnemyPathFollowingComponent::UEnemyPathFollowingComponent()
{
	// The controller's full update walks the path (UpdateMovement); the component's own tick would
	// walk it a second time.
	PrimaryComponentTick.bCanEverTick = false;
}

UEnemyPathFollowingComponent::UEnemyPathFollowingComponent(const FObjectInitializer& ObjectInitializer)
	: UPathFollowingComponent(ObjectInitializer)
{
	// The engine's constructor enables ticking, so it has to be turned off here, after the base
	// has run.
	PrimaryComponentTick.bCanEverTick = false;
}

// The controller and the enemy must both be stored before CacheMovementBehaviours, which passes
// them on to every behaviour it finds.
void UEnemyPathFollowingComponent::RegisterEnemyController(AEnemyControllerBase* Controller, AEnemyBase* Enemy)
{
	EnemyController = Controller;
	if (IsLiveForPathFollowing(Controller))
	{
		// Registering the same controller again does not bind the handler twice. The direct call
		// that follows picks up flags that were set before the binding existed.
		Controller->OnControlFlagsChanged.AddUniqueDynamic(this, &UEnemyPathFollowingComponent::HandleOwnerControlFlagsChanged);
		HandleOwnerControlFlagsChanged();
	}
	EnemyCharacter = Enemy;
	if (IsLiveForPathFollowing(Enemy))
	{
		CharacterMovementComp = Enemy->GetCharacterMovement();
	}
	CacheMovementBehaviours();
}

void UEnemyPathFollowingComponent::CacheMovementBehaviours()
{
	if (!IsLiveForPathFollowing(EnemyController))
	{
		return;
	}
	TArray<UBaseEnemyMovementBehaviour*> Found;
	EnemyController->GetComponents<UBaseEnemyMovementBehaviour>(Found);
	for (UBaseEnemyMovementBehaviour* Behaviour : Found)
	{
		if (IsValid(Behaviour))
		{
			// Unique: a second possession must not list a behaviour twice.
			AllMovementBehaviours.AddUnique(Behaviour);
			Behaviour->CacheOwningActors(this, EnemyCharacter, EnemyController);
		}
	}
}

// Changes only the permission; the running behaviour is not exited here. UpdateSpeed then holds
// the speed at zero, and SetMoveSegment enters no new behaviour while the lock lasts.
void UEnemyPathFollowingComponent::HandleOwnerControlFlagsChanged()
{
	if (IsLiveForPathFollowing(EnemyController))
	{
		bAllowMovement = !EnemyController->HasControlFlags(ECharacterControlFlags::DisableMovement);
	}
}

bool UEnemyPathFollowingComponent::IsUsedBehaviourRunning() const
{
	return IsValid(UsedMovementBehaviour) && UsedMovementBehaviour->IsRunning();
}

// ---- The per-update walk

void UEnemyPathFollowingComponent::UpdateMovement(float DeltaTime)
{
	const bool bBehaviourRunning = IsUsedBehaviourRunning();
	// While a behaviour is still crossing a link the segment is left alone, so the path cannot
	// advance in the middle of a jump.
	if (Status == EPathFollowingStatus::Moving && (!bIsTraversingNavLink || !bBehaviourRunning))
	{
		UpdatePathSegment();
	}
	// Status is read again because UpdatePathSegment may have ended the move.
	if (Status == EPathFollowingStatus::Moving)
	{
		FollowPathSegment(DeltaTime);
	}
	if (Status != EPathFollowingStatus::Moving || (bIsTraversingNavLink && !bBehaviourRunning))
	{
		HandleMoveFinished();
	}
	// The speed keeps running down after the move ended (the path is gone then): a deceleration
	// cut off there would leave the enemy moving for ever to whoever asks IsMoving.
	if (MovementState != EEnemyMovementState::Stopped || Path.IsValid() || bBehaviourRunning || bIsTraversingNavLink)
	{
		UpdateSpeed(DeltaTime);
		UpdateVelocity(DeltaTime);
	}
	if (EnemyTweakables::ShowPaths.Get())
	{
		DebugDrawPath();
	}
}

// Runs on every update in which no move is active, so repeating it must do no harm: after the
// first call there is no behaviour left to exit, and an enemy already Decelerating or Stopped
// keeps its state.
void UEnemyPathFollowingComponent::HandleMoveFinished()
{
	if (IsUsedBehaviourRunning())
	{
		UsedMovementBehaviour->Exit();
	}
	UsedMovementBehaviour = nullptr;
	bIsTraversingNavLink = false;
	if (MovementState == EEnemyMovementState::Accelerating)
	{
		MovementState = EEnemyMovementState::Decelerating;
	}
}

void UEnemyPathFollowingComponent::FollowPathSegment(float DeltaTime)
{
	if (bUseUnrealPathFollowingComponent)
	{
		Super::FollowPathSegment(DeltaTime);
		return;
	}
	// Without a running behaviour the direction becomes zero, so the one from an earlier update is
	// not reused.
	FVector Direction = FVector::ZeroVector;
	if (IsUsedBehaviourRunning())
	{
		UsedMovementBehaviour->UpdateMovement(DeltaTime, Direction);
	}
	DesiredMoveDirection = Direction;
}

bool UEnemyPathFollowingComponent::HasReachedCurrentTarget(const FVector& CurrentLocation) const
{
	// On a custom link, or when the behaviour asks for it, the target counts as not reached until
	// the behaviour stops running. Standing close to the link's end is not enough to move on to
	// the next segment.
	if (IsUsedBehaviourRunning() && (CurrentNodeData.GetCustomLink() != nullptr || UsedMovementBehaviour->BlockUpdatingPathSegment()))
	{
		return false;
	}
	return Super::HasReachedCurrentTarget(CurrentLocation);
}

// ---- Segments and links

FCorvainPathNode UEnemyPathFollowingComponent::MakeNode(const FNavPathPoint& Point, bool bWithCustomLink) const
{
	FCorvainPathNode Node;
	Node.bIsValid = true;
	Node.Location = Point.Location;
	Node.NodeRef = Point.NodeRef;
	// Flags of 0x00020004 give AreaFlags 2 (RequireJump) and, through bit 2, bIsNavLink true.
	Node.AreaFlags = static_cast<int32>(Point.Flags >> FCorvainPathNode::AreaFlagsShift);
	Node.bIsNavLink = (Point.Flags & FCorvainPathNode::NavLinkFlag) != 0;
	if (bWithCustomLink && Point.CustomLinkId != 0)
	{
		const UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
		const INavLinkCustomInterface* Link = NavSys != nullptr ? NavSys->GetCustomLink(Point.CustomLinkId) : nullptr;
		UObject* LinkObject = Link != nullptr ? Link->GetLinkOwner() : nullptr;
		// A link id that no longer resolves leaves CustomLink empty, while bIsNavLink still
		// reports what the path point says.
		if (IsValid(LinkObject))
		{
			Node.CustomLink = LinkObject;
		}
	}
	return Node;
}

// Order matters: the base sets the segment indices that the node data is built from, and the link
// being left is finished while CurrentNodeData still describes the old segment.
void UEnemyPathFollowingComponent::SetMoveSegment(int32 SegmentStartIndex)
{
	Super::SetMoveSegment(SegmentStartIndex);
	if (INavLinkCustomInterface* PreviousLink = CurrentNodeData.GetCustomLink())
	{
		FinishUsingCustomLink(PreviousLink);
	}
	// The base call can end the move, for instance when StartUsingCustomLink finds the link gone,
	// so path and indices are checked only now.
	if (!Path.IsValid() || !IsLiveForPathFollowing(EnemyController) || !Path->GetPathPoints().IsValidIndex(MoveSegmentEndIndex))
	{
		return;
	}
	const TArray<FNavPathPoint>& Points = Path->GetPathPoints();
	CurrentNodeData = MakeNode(Points[MoveSegmentStartIndex], true);
	NextNodeData = MakeNode(Points[MoveSegmentEndIndex], true);
	UBaseEnemyMovementBehaviour* Selected = EnemyController->SelectMovementBehaviour(CurrentNodeData, NextNodeData);
	// The old behaviour is exited even when the same one was selected again, so each segment
	// walked by a behaviour begins with a fresh Enter.
	if (IsValid(UsedMovementBehaviour))
	{
		UsedMovementBehaviour->Exit();
	}
	if (!bAllowMovement)
	{
		// Locked: the exited behaviour stays referenced and nothing walks the segment.
		return;
	}
	UsedMovementBehaviour = Selected;
	if (IsValid(Selected))
	{
		Selected->Enter(CurrentNodeData, NextNodeData);
	}
	bIsTraversingNavLink = CurrentNodeData.bIsNavLink;
}

void UEnemyPathFollowingComponent::StartUsingCustomLink(INavLinkCustomInterface* CustomNavLink, const FVector& DestPoint)
{
	Super::StartUsingCustomLink(CustomNavLink, DestPoint);
	if (CustomNavLink == nullptr)
	{
		// The link went away since the path was found: the crossing cannot happen.
		bIsTraversingNavLink = false;
		if (IsLiveForPathFollowing(EnemyController))
		{
			EnemyController->StopMovement();
		}
		return;
	}
	// Only links placed by a live proxy report the crossing; any other custom link gets the
	// engine's handling alone.
	if (ACorvainNavLinkProxy* Proxy = EnemyLinkProxyOf(CustomNavLink))
	{
		Proxy->HandleEnemyStartCustomLinkMovement(EnemyCharacter);
	}
}

void UEnemyPathFollowingComponent::FinishUsingCustomLink(INavLinkCustomInterface* CustomNavLink)
{
	// The proxy hears of the end of a crossing it heard start, once.
	const bool bInUse = CustomNavLink != nullptr && CustomNavLink == GetCurrentCustomLinkOb();
	// The base clears the current link, so whether it was in use had to be read before this call.
	Super::FinishUsingCustomLink(CustomNavLink);
	if (ACorvainNavLinkProxy* Proxy = bInUse ? EnemyLinkProxyOf(CustomNavLink) : nullptr)
	{
		Proxy->HandleEnemyStopCustomLinkMovement(EnemyCharacter);
	}
}

void UEnemyPathFollowingComponent::OnPathFinished(const FPathFollowingResult& Result)
{
	// A crossing ends only by a forced script or by the movement stop an abort lets through: a
	// stop that AbortMove honoured and this then swallowed would leave the move running.
	if (bIsTraversingNavLink && !Result.HasFlag(CrossingEndFlags))
	{
		return;
	}
	// Comes before the base call, which reports the result to listeners: one that starts a new
	// move there must not find the old behaviour still active.
	HandleMoveFinished();
	// When a new request replaces this one the locomotion velocity is kept, so the enemy does not
	// halt between two moves.
	if (!Result.HasFlag(FPathFollowingResultFlags::NewRequest) && IsLiveForPathFollowing(EnemyCharacter))
	{
		EnemyCharacter->SetTargetLocomotionVelocity(FVector::ZeroVector);
	}
	Super::OnPathFinished(Result);
}

void UEnemyPathFollowingComponent::OnPathUpdated()
{
	Super::OnPathUpdated();
	if (Path.IsValid())
	{
		if (FNavMeshPath* MeshPath = Path->AsNavMeshPath())
		{
			// Applies to navigation-mesh paths only and is repeated on every path update, since an
			// updated path carries new points.
			MeshPath->OffsetFromCorners(PathCornerOffset);
		}
	}
	// Also takes back the Decelerating that the end of a replaced move left behind. MovementSpeed
	// is untouched, so the enemy speeds up from its present speed.
	MovementState = EEnemyMovementState::Accelerating;
}

void UEnemyPathFollowingComponent::AbortMove(const UObject& Instigator, FPathFollowingResultFlags::Type AbortFlags, FAIRequestID RequestID,
	EPathFollowingVelocityMode VelocityMode)
{
	// One of the two flags is enough to let the abort through, whatever other flags come with it.
	if (bIsTraversingNavLink && (AbortFlags & CrossingEndFlags) == 0)
	{
		return;
	}
	Super::AbortMove(Instigator, AbortFlags, RequestID, VelocityMode);
}

// ---- Speed

void UEnemyPathFollowingComponent::AddSpeedModifier(const FMovementParameterModifier& Modifier)
{
	FMovementParameterModifierInstance& Instance = SpeedModifiers.AddDefaulted_GetRef();
	Instance.Modifier = Modifier;
	Instance.Time = 0.f;
}

// Multiplies all running modifiers and ages them. Their time passes only in updates that get this
// far, so it stands still while UpdateSpeed returns early or is not called.
float UEnemyPathFollowingComponent::EvaluateSpeedModifiers(float DeltaTime)
{
	float Product = 1.f;
	for (int32 Index = 0; Index < SpeedModifiers.Num();)
	{
		float Value = 1.f;
		if (!SpeedModifiers[Index].Evaluate(Value))
		{
			// The last modifier moves into this slot, so the index stays and that one is evaluated
			// next. The changed order does not matter to a product.
			SpeedModifiers.RemoveAtSwap(Index);
			continue;
		}
		Product *= Value;
		// Aged after its evaluation, so a new modifier is first read at Time 0.
		SpeedModifiers[Index].Time += DeltaTime;
		++Index;
	}
	// The lower bound wins when the bounds cross.
	return FMath::Max(MinMovementSpeedModifier, FMath::Min(Product, MaxMovementSpeedModifier));
}

// Moves the speed towards its target by at most one update's acceleration or braking. Modifiers
// are evaluated in every state, so they keep running out while the enemy slows down.
void UEnemyPathFollowingComponent::UpdateSpeed(float DeltaTime)
{
	const URootMotionMovementComponent* RootMotion = IsLiveForPathFollowing(EnemyCharacter) ? EnemyCharacter->GetRootMotionMovementComponent() : nullptr;
	const bool bDeltaCorrecting = IsValid(RootMotion) && RootMotion->IsDeltaCorrecting();
	// MovementState is kept here, so an enemy that was Accelerating builds its speed up again from
	// zero once movement is allowed and the correction is over.
	if (!bAllowMovement || bDeltaCorrecting || !IsValid(CharacterMovementComp))
	{
		DesiredMoveDirection = FVector::ZeroVector;
		MovementSpeed = 0.f;
		return;
	}
	const float Acceleration = CharacterMovementComp->GetMaxAcceleration();
	const float Braking = CharacterMovementComp->GetMaxBrakingDeceleration();
	const float TargetSpeed = CharacterMovementComp->GetMaxSpeed() * EvaluateSpeedModifiers(DeltaTime);
	switch (MovementState)
	{
	case EEnemyMovementState::Accelerating:
		// A target below the present speed is approached by braking, not by a jump. From 600 to a
		// target of 300 with a braking of 2000 and 0.1 s updates, the speed goes 400, then 300;
		// from 0 with an acceleration of 2000 it first reaches 200.
		MovementSpeed = TargetSpeed <= MovementSpeed ? FMath::Max(MovementSpeed - Braking * DeltaTime, TargetSpeed)
													 : FMath::Min(MovementSpeed + Acceleration * DeltaTime, TargetSpeed);
		break;
	case EEnemyMovementState::Decelerating:
		MovementSpeed = FMath::Max(MovementSpeed - Braking * DeltaTime, 0.f);
		if (MovementSpeed < StoppedSpeed)
		{
			MovementState = EEnemyMovementState::Stopped;
			MovementSpeed = 0.f;
		}
		break;
	case EEnemyMovementState::Stopped:
		DesiredMoveDirection = FVector::ZeroVector;
		MovementSpeed = 0.f;
		break;
	}
	// Each update starts from the last speed, so a NaN is cut off here before it can carry on or
	// reach ApplyVelocity.
	if (FMath::IsNaN(MovementSpeed))
	{
		MovementSpeed = 0.f;
	}
}

void UEnemyPathFollowingComponent::UpdateVelocity(float DeltaTime)
{
	// The character is moved by the behaviour alone; with none running, the speed is still tracked
	// but not applied here.
	if (IsUsedBehaviourRunning())
	{
		UsedMovementBehaviour->ApplyVelocity(DeltaTime, DesiredMoveDirection, MovementSpeed);
	}
}

void UEnemyPathFollowingComponent::SetMovementState(EEnemyMovementState NewState)
{
	if (NewState == MovementState || (NewState == EEnemyMovementState::Decelerating && MovementState == EEnemyMovementState::Stopped))
	{
		return;
	}
	MovementState = NewState;
	if (NewState == EEnemyMovementState::Stopped)
	{
		MovementSpeed = 0.f;
	}
}

// ---- Queries

bool UEnemyPathFollowingComponent::IsMoving() const
{
	// Depends on the state and not on the speed, so it is already true in the update where an
	// enemy starts from 0 and stays true until its deceleration ends.
	return MovementState != EEnemyMovementState::Stopped && IsValid(MovementComp) && MovementComp->GetMaxSpeed() > 0.f;
}

bool UEnemyPathFollowingComponent::IsFollowingPath() const
{
	// Unlike IsMoving this needs a path, so it turns false when the path is dropped although the
	// enemy may still be slowing down.
	return MovementState != EEnemyMovementState::Stopped && Path.IsValid();
}

FCorvainPathNode UEnemyPathFollowingComponent::GetFutureNodeData(int32 Offset) const
{
	// Offset 0 is the current segment's start. On a path of 5 points with the segment starting at
	// 2, Offset 2 gives the last point and Offset 3 an invalid node.
	const int32 Index = MoveSegmentStartIndex + Offset;
	if (!Path.IsValid() || !Path->GetPathPoints().IsValidIndex(Index))
	{
		return FCorvainPathNode();
	}
	return MakeNode(Path->GetPathPoints()[Index], false);
}

FVector UEnemyPathFollowingComponent::GetDestinationLocation() const
{
	if (MovementState != EEnemyMovementState::Stopped && Path.IsValid())
	{
		// The outer test asks whether there is a path object, this one whether that path is still
		// usable.
		return Path->IsValid() ? Path->GetEndLocation() : FVector::ZeroVector;
	}
	return IsLiveForPathFollowing(EnemyCharacter) ? EnemyCharacter->GetActorLocation() : FVector::ZeroVector;
}

// Runs a path search to completion inside the call, so its cost falls on the caller. It does not
// touch the path being followed.
FVector UEnemyPathFollowingComponent::GetPartialPathDestination(const FVector& PathTarget) const
{
	const FVector EnemyLocation = IsLiveForPathFollowing(EnemyCharacter) ? EnemyCharacter->GetActorLocation() : FVector::ZeroVector;
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
	const ANavigationData* NavData = IsLiveForPathFollowing(EnemyController) ? EnemyController->GetRelevantNavigationData() : nullptr;
	const APawn* Pawn = NavData != nullptr ? EnemyController->GetPawn() : nullptr;
	// Pawn is also null when there is no navigation data, so this check covers the dereference of
	// NavData below.
	if (NavSys == nullptr || !IsLiveForPathFollowing(Pawn))
	{
		return EnemyLocation;
	}
	FPathFindingQuery Query(EnemyController, *NavData, Pawn->GetNavAgentLocation(), PathTarget, nullptr, nullptr, FLT_MAX);
	// With partial paths allowed, an unreachable target still succeeds, and the result is the end
	// of the part that was found.
	Query.SetAllowPartialPaths(true);
	const FPathFindingResult Found = NavSys->FindPathSync(Query);
	if (!Found.IsSuccessful())
	{
		return EnemyLocation;
	}
	return Found.Path.IsValid() && Found.Path->IsValid() ? Found.Path->GetEndLocation() : FVector::ZeroVector;
}

// Sweeps a box downwards at each step and fails at the first gap. Without a live enemy the answer
// is false, but with nothing to probe it is true. Ground has to block the visibility channel to be
// seen.
bool UEnemyPathFollowingComponent::HasGroundInDirection(const FVector& SampleDir, float MaxDist, float SampleSegmentSize) const
{
	if (!IsLiveForPathFollowing(EnemyCharacter))
	{
		return false;
	}
	if (FMath::Abs(MaxDist) <= GroundProbeEpsilon || FMath::Abs(SampleSegmentSize) <= GroundProbeEpsilon || SampleDir.GetAbsMax() <= GroundProbeEpsilon)
	{
		return true;
	}
	// Only whole steps are probed: MaxDist 250 with steps of 100 gives 2 samples and leaves the
	// last 50 unchecked. A MaxDist shorter than one step gives none, which counts as ground.
	const int32 Samples = FMath::FloorToInt(FMath::Abs(MaxDist) / SampleSegmentSize);
	const UCapsuleComponent* Capsule = EnemyCharacter->GetCapsuleComponent();
	if (Samples <= 0 || Capsule == nullptr)
	{
		return true;
	}
	const FVector Step = SampleDir.GetSafeNormal() * SampleSegmentSize;
	const FVector Scale = Capsule->GetComponentScale();
	const FVector Centre = Capsule->GetComponentLocation();
	const float HalfHeight = Capsule->GetUnscaledCapsuleHalfHeight() * Scale.Z;
	const float Radius = Capsule->GetUnscaledCapsuleRadius() * FMath::Min(Scale.X, Scale.Y);
	const FCollisionShape Box = FCollisionShape::MakeBox(FVector(SampleSegmentSize * 0.5f, Radius * 0.1f, GroundProbeTopInset));
	const USceneComponent* Root = EnemyCharacter->GetRootComponent();
	const FQuat Rotation = Root != nullptr ? Root->GetComponentQuat() : FQuat::Identity;
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(EnemyCharacter);
	// With the capsule's centre at height 100 and a half height of 90, this is -40: ground at -30
	// is a step down, ground at -50 a gap.
	const float LowestGround = Centre.Z - HalfHeight - GroundProbeStepDown;
	for (int32 Index = 0; Index < Samples; ++Index)
	{
		// Each box sits in the middle of its step, so steps of 100 are probed at 50, 150 and so
		// on. Its half height equals the inset, which puts its top level with the capsule's top.
		const FVector Start = Centre + FVector::UpVector * (HalfHeight - GroundProbeTopInset) + Step * 0.5f + Step * Index;
		const FVector End = Start - FVector::UpVector * (2.f * HalfHeight + GroundProbeExtraDepth);
		FHitResult Hit;
		const bool bHit = GetWorld()->SweepSingleByChannel(Hit, Start, End, Rotation, ECC_Visibility, Box, Params);
		// A box that starts inside something ends the whole probe with true; the steps behind it
		// are not looked at.
		if (bHit && Hit.bStartPenetrating)
		{
			return true;
		}
		if (!bHit || Hit.ImpactPoint.Z < LowestGround)
		{
			return false;
		}
	}
	return true;
}

void UEnemyPathFollowingComponent::DebugDrawPath() const
{
	const UWorld* World = GetWorld();
	if (World == nullptr || !Path.IsValid())
	{
		return;
	}
	// Static, so the colour strings are parsed once and not on every drawn frame.
	static const FColor SegmentEnd = FColor::FromHex(TEXT("#0ff"));
	static const FColor Other = FColor::FromHex(TEXT("#f0f"));
	static const FColor First = FColor::FromHex(TEXT("#fff"));
	static const FColor MovingColour = FColor::FromHex(TEXT("#ff0"));
	static const FColor IdleColour = FColor::FromHex(TEXT("#f00"));
	const TArray<FNavPathPoint>& Points = Path->GetPathPoints();
	for (int32 Index = 0; Index < Points.Num(); ++Index)
	{
		// An outer marker tells the segment's end apart, an inner one the path's start.
		DrawDebugSphere(World, Points[Index].Location, 15.f, 8, Index == MoveSegmentEndIndex ? SegmentEnd : Other);
		DrawDebugSphere(World, Points[Index].Location, 5.f, 4, Index == 0 ? First : Other);
		if (Index > 0)
		{
			DrawDebugLine(World, Points[Index - 1].Location, Points[Index].Location, Other);
		}
	}
	if (IsLiveForPathFollowing(EnemyCharacter))
	{
		const FVector Location = EnemyCharacter->GetActorLocation();
		// A vertical line from the enemy shows the engine's move status: yellow while Moving, red
		// otherwise, even if the enemy is still slowing down.
		DrawDebugLine(World, Location, Location + FVector(0.f, 0.f, 100.f), Status == EPathFollowingStatus::Moving ? MovingColour : IdleColour);
	}
}
