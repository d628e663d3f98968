/*
 * Moves a pawn along a navigation path, one segment at a time. RequestMove stores the path and
 * enters Moving; each tick then checks progress, which may advance the segment, repath to a moving
 * goal or end the request, and afterwards steers if the request is still alive. Requests that were
 * started end through OnPathFinished, which releases any custom link, resets the state and only
 * then broadcasts the result. Status, Path and the two segment indices are shared by nearly all
 * methods, and the indices are valid only for the current Path.
 */
#include "Navigation/PathFollowingComponent.h"

#include "CollisionShape.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/NavMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "NavLinkCustomInterface.h"
#include "NavigationData.h"
#include "NavigationSystem.h"

uint32 UPathFollowingComponent::NextRequestId = 1;

// Derives the code from the flags by fixed priority, so Success wins when several are set. Success
// combined with AlreadyAtGoal, for instance, gives the code Success, and no flags at all give
// Invalid.
FPathFollowingResult::FPathFollowingResult(FPathFollowingResultFlags::Type InFlags)
	: Flags(InFlags)
{
	if (HasFlag(FPathFollowingResultFlags::Success))
	{
		Code = EPathFollowingResult::Success;
	}
	else if (HasFlag(FPathFollowingResultFlags::Blocked))
	{
		Code = EPathFollowingResult::Blocked;
	}
	else if (HasFlag(FPathFollowingResultFlags::OffPath))
	{
		Code = EPathFollowingResult::OffPath;
	}
	else if ((Flags & FPathFollowingResultFlags::UserAbortFlagMask) != 0)
	{
		Code = EPathFollowingResult::Aborted;
	}
	else
	{
		Code = EPathFollowingResult::Invalid;
	}
}

UPathFollowingComponent::UPathFollowingComponent()
	: bStopMovementOnFinish(true)
{
	// Following is driven by TickComponent, which the engine calls only if ticking is allowed.
	PrimaryComponentTick.bCanEverTick = true;
}

UPathFollowingComponent::UPathFollowingComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
	, bStopMovementOnFinish(true)
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UPathFollowingComponent::Initialize()
{
	UpdateMovementComponent(true);
}

void UPathFollowingComponent::Cleanup()
{
	MovementComp = nullptr;
}

// Returns whether a movement component is known. The cached one is kept unless bForce is set, so a
// change of pawn needs a forced call, as Initialize makes, or a Cleanup first.
bool UPathFollowingComponent::UpdateMovementComponent(bool bForce)
{
	if (MovementComp != nullptr && !bForce)
	{
		return true;
	}
	// On a pawn the pawn's own movement; on a controller the possessed pawn's.
	AActor* Owner = GetOwner();
	APawn* Pawn = Cast<APawn>(Owner);
	if (Pawn == nullptr)
	{
		if (const AController* Controller = Cast<AController>(Owner))
		{
			Pawn = Controller->GetPawn();
		}
	}
	MovementComp = Pawn != nullptr ? Pawn->FindComponentByClass<UNavMovementComponent>() : nullptr;
	return MovementComp != nullptr;
}

// Clears the request without telling anyone. It leaves the custom link alone, so OnPathFinished
// releases that beforehand, and it keeps settings such as AcceptanceRadius, which the next
// RequestMove overwrites.
void UPathFollowingComponent::Reset()
{
	Status = EPathFollowingStatus::Idle;
	Path.Reset();
	DestinationActor.Reset();
	CurrentRequestId = FAIRequestID::InvalidRequest;
	bMoveToActor = false;
	MoveSegmentStartIndex = 0;
	MoveSegmentEndIndex = 0;
}

FAIRequestID UPathFollowingComponent::RequestMove(const FAIMoveRequest& RequestData, FNavPathSharedPtr InPath)
{
	if (Status != EPathFollowingStatus::Idle)
	{
		// The NewRequest flag also keeps OnPathFinished from stopping the pawn, so it carries its
		// speed into the new move.
		AbortMove(*this, FPathFollowingResultFlags::NewRequest, FAIRequestID::CurrentRequest, EPathFollowingVelocityMode::Keep);
	}
	// Checked after the abort: a request with an unusable path still ends the move that was
	// running.
	if (!InPath.IsValid() || InPath->GetPathPoints().Num() == 0)
	{
		return FAIRequestID::InvalidRequest;
	}
	Path = InPath;
	// The counter is static, so components draw their ids from one sequence.
	CurrentRequestId = FAIRequestID(NextRequestId++);
	// A negative radius selects the default; zero is a real value and is kept.
	AcceptanceRadius = RequestData.GetAcceptanceRadius() < 0.f ? MyDefaultAcceptanceRadius : RequestData.GetAcceptanceRadius();
	bReachTestIncludesAgentRadius = RequestData.IsReachTestIncludingAgentRadius();
	bReachTestIncludesGoalRadius = RequestData.IsReachTestIncludingGoalRadius();
	bMoveToActor = RequestData.IsMoveToActorRequest();
	DestinationActor = RequestData.GetGoalActor();
	FilterClass = RequestData.GetNavigationFilter();
	bAllowPartialPath = RequestData.IsUsingPartialPaths();
	// A goal actor's path is found again once the actor is the tether distance from where it was.
	GoalActorPathEnd = DestinationActor.IsValid() ? DestinationActor->GetActorLocation() : Path->GetEndLocation();
	UpdateMovementComponent();
	// Set before SetMoveSegment, which may start a custom link: AbortMove called from the link's
	// handler would be ignored while Idle.
	Status = EPathFollowingStatus::Moving;
	OnPathUpdated();
	SetMoveSegment(0);
	return CurrentRequestId;
}

// Reports a result without any movement. Listeners hear it before this call returns, so they
// cannot yet know the id from the return value.
FAIRequestID UPathFollowingComponent::RequestMoveWithImmediateFinish(EPathFollowingResult::Type Result, EPathFollowingVelocityMode VelocityMode)
{
	if (Status != EPathFollowingStatus::Idle)
	{
		AbortMove(*this, FPathFollowingResultFlags::NewRequest, FAIRequestID::CurrentRequest, VelocityMode);
	}
	CurrentRequestId = FAIRequestID(NextRequestId++);
	// Copied because OnPathFinished resets CurrentRequestId.
	const FAIRequestID FinishedId = CurrentRequestId;
	const FPathFollowingResultFlags::Type Flags = Result == EPathFollowingResult::Success
		? FPathFollowingResultFlags::Type(FPathFollowingResultFlags::Success | FPathFollowingResultFlags::AlreadyAtGoal)
		: FPathFollowingResultFlags::None;
	OnPathFinished(FPathFollowingResult(Result, Flags));
	return FinishedId;
}

void UPathFollowingComponent::AbortMove(const UObject& Instigator, FPathFollowingResultFlags::Type AbortFlags, FAIRequestID RequestID, EPathFollowingVelocityMode VelocityMode)
{
	// An id belonging to an older request is ignored, so a late abort cannot end the move that
	// replaced it.
	if (Status == EPathFollowingStatus::Idle || !RequestID.IsEquivalent(CurrentRequestId))
	{
		return;
	}
	if (VelocityMode == EPathFollowingVelocityMode::Reset && MovementComp != nullptr && !(AbortFlags & FPathFollowingResultFlags::NewRequest))
	{
		MovementComp->StopActiveMovement();
	}
	OnPathFinished(FPathFollowingResult(EPathFollowingResult::Aborted, AbortFlags));
}

void UPathFollowingComponent::OnPathFinished(const FPathFollowingResult& Result)
{
	// Saved first, since Reset invalidates the id that the broadcast needs.
	const FAIRequestID FinishedId = CurrentRequestId;
	// The link hears of its end while Status and Path still describe the request.
	FinishCurrentCustomLink();
	Reset();
	if (bStopMovementOnFinish && MovementComp != nullptr && !Result.HasFlag(FPathFollowingResultFlags::NewRequest))
	{
		MovementComp->StopActiveMovement();
	}
	// Idle before anyone hears: a handler's own move request starts afresh.
	OnRequestFinished_Broadcast(FinishedId, Result);
}

void UPathFollowingComponent::SetMoveSegment(int32 SegmentStartIndex)
{
	if (!Path.IsValid())
	{
		return;
	}
	const TArray<FNavPathPoint>& Points = Path->GetPathPoints();
	// Clamping makes any index usable. With 4 points, start 1 gives the segment 1 to 2, while
	// start 3 gives 3 to 3, a segment without length at the path's end.
	MoveSegmentStartIndex = FMath::Clamp(SegmentStartIndex, 0, FMath::Max(0, Points.Num() - 1));
	MoveSegmentEndIndex = FMath::Min(MoveSegmentStartIndex + 1, Points.Num() - 1);
	CurrentDestination = Points.IsValidIndex(MoveSegmentEndIndex) ? Points[MoveSegmentEndIndex].Location : FVector::ZeroVector;
	// A new segment leaves the link the last one crossed.
	FinishCurrentCustomLink();
	// The link id sits on the point where the crossing begins, so a following point is needed to
	// cross to.
	if (Points.IsValidIndex(MoveSegmentStartIndex) && Points[MoveSegmentStartIndex].CustomLinkId != 0 && MoveSegmentEndIndex > MoveSegmentStartIndex)
	{
		const UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
		StartUsingCustomLink(NavSys != nullptr ? NavSys->GetCustomLink(Points[MoveSegmentStartIndex].CustomLinkId) : nullptr, CurrentDestination);
	}
}

// Makes a link current and lets it decide who moves the agent. Null links and links with an
// invalid owner are ignored, leaving normal steering in place.
void UPathFollowingComponent::StartUsingCustomLink(INavLinkCustomInterface* CustomNavLink, const FVector& DestPoint)
{
	UObject* LinkOb = CustomNavLink != nullptr ? CustomNavLink->GetLinkOwner() : nullptr;
	if (!IsValid(LinkOb))
	{
		return;
	}
	FinishCurrentCustomLink();
	// The owner is held weakly and cast back to the interface later, so a destroyed link reads as
	// null instead of dangling.
	CurrentCustomLinkOb = LinkOb;
	// When the link returns true, FollowPathSegment stops steering until the link is finished.
	bCustomLinkMovesAgent = CustomNavLink->OnLinkMoveStarted(this, DestPoint);
}

void UPathFollowingComponent::FinishUsingCustomLink(INavLinkCustomInterface* CustomNavLink)
{
	// Only the link in use can be finished; a late call from another one changes nothing.
	if (CustomNavLink == nullptr || CustomNavLink != GetCurrentCustomLinkOb())
	{
		return;
	}
	// Cleared first: a link that starts another move from its handler starts afresh.
	CurrentCustomLinkOb.Reset();
	bCustomLinkMovesAgent = false;
	CustomNavLink->OnLinkMoveFinished(this);
}

INavLinkCustomInterface* UPathFollowingComponent::GetCurrentCustomLinkOb() const
{
	return Cast<INavLinkCustomInterface>(CurrentCustomLinkOb.Get());
}

void UPathFollowingComponent::FinishCurrentCustomLink()
{
	if (INavLinkCustomInterface* Link = GetCurrentCustomLinkOb())
	{
		FinishUsingCustomLink(Link);
	}
	// A link that went away mid-crossing is simply forgotten.
	CurrentCustomLinkOb.Reset();
	bCustomLinkMovesAgent = false;
}

// Steers towards CurrentDestination, either with a direction or with a velocity, depending on the
// movement component.
void UPathFollowingComponent::FollowPathSegment(float DeltaTime)
{
	// The time check also protects the division by DeltaTime below.
	if (MovementComp == nullptr || !Path.IsValid() || DeltaTime <= 0.f || bCustomLinkMovesAgent)
	{
		return;
	}
	const FVector CurrentLocation = MovementComp->GetActorFeetLocation();
	const FVector ToTarget = CurrentDestination - CurrentLocation;
	if (MovementComp->UseAccelerationForPathFollowing())
	{
		FVector MoveInput = ToTarget.GetSafeNormal();
		// The bound delegate may alter the vector before it is used.
		PostProcessMove.ExecuteIfBound(this, MoveInput);
		MovementComp->RequestPathMove(MoveInput);
		return;
	}
	const bool bLastSegment = MoveSegmentEndIndex >= Path->GetPathPoints().Num() - 1;
	// The velocity that would cover the whole remaining distance in this tick: 50 units in 0.1
	// seconds gives 500 units per second.
	FVector MoveVelocity = ToTarget / DeltaTime;
	PostProcessMove.ExecuteIfBound(this, MoveVelocity);
	MovementComp->RequestDirectMove(MoveVelocity, !bLastSegment);
}

void UPathFollowingComponent::OnActorBump(AActor* SelfActor, AActor* OtherActor, FVector NormalImpulse, const FHitResult& Hit)
{
	// Touching the goal actor counts as arrival whatever the acceptance radius; bumping into
	// others has no effect here.
	if (Status == EPathFollowingStatus::Moving && bMoveToActor && OtherActor != nullptr && OtherActor == DestinationActor.Get())
	{
		OnPathFinished(FPathFollowingResult(FPathFollowingResultFlags::Success));
	}
}

// Advances or ends the move. At most one segment is passed per call.
void UPathFollowingComponent::UpdatePathSegment()
{
	if (MovementComp == nullptr || !Path.IsValid())
	{
		OnPathFinished(FPathFollowingResult(FPathFollowingResultFlags::InvalidPath));
		return;
	}
	// Runs before the indices are read, because it may replace Path and restart at segment 0, or
	// end the request altogether.
	if (bMoveToActor && !UpdateGoalActor())
	{
		return;
	}
	const FVector CurrentLocation = MovementComp->GetActorFeetLocation();
	const int32 LastIndex = Path->GetPathPoints().Num() - 1;
	// A path of a single point has LastIndex 0 and goes straight to the destination test.
	if (MoveSegmentEndIndex >= LastIndex || LastIndex <= 0)
	{
		if (HasReachedDestination(CurrentLocation))
		{
			OnPathFinished(FPathFollowingResult(FPathFollowingResultFlags::Success));
		}
		return;
	}
	if (HasReachedCurrentTarget(CurrentLocation))
	{
		// The old end becomes the new start.
		SetMoveSegment(MoveSegmentEndIndex);
	}
}

bool UPathFollowingComponent::HasReachedCurrentTarget(const FVector& CurrentLocation) const
{
	if (!Path.IsValid() || MoveSegmentEndIndex >= Path->GetPathPoints().Num() - 1)
	{
		return HasReachedDestination(CurrentLocation);
	}
	// Walked past the corner along its segment: moving at full speed it is never hit exactly.
	const TArray<FNavPathPoint>& Points = Path->GetPathPoints();
	const FVector SegmentDirection = (Points[MoveSegmentEndIndex].Location - Points[MoveSegmentStartIndex].Location).GetSafeNormal2D();
	const FVector ToTarget = CurrentDestination - CurrentLocation;
	// A negative dot product means the corner lies behind. For a segment from (0,0) to (100,0) and
	// an agent at (105,0), ToTarget is (-5,0) and the product is -5, so the corner counts as
	// passed.
	if (!SegmentDirection.IsNearlyZero() && (ToTarget.X * SegmentDirection.X + ToTarget.Y * SegmentDirection.Y) < 0.f)
	{
		return true;
	}
	// Corners ignore AcceptanceRadius, which would otherwise let the agent cut them; only a share
	// of its own radius counts.
	return HasReachedInternal(CurrentDestination, 0.f, 0.f, CurrentLocation, 0.f, MinAgentRadiusPct);
}

bool UPathFollowingComponent::HasReachedDestination(const FVector& CurrentLocation) const
{
	FVector Goal = Path.IsValid() ? Path->GetEndLocation() : CurrentLocation;
	float GoalRadius = 0.f;
	float GoalHalfHeight = 0.f;
	if (const AActor* GoalActor = DestinationActor.Get())
	{
		if (bReachTestIncludesGoalRadius)
		{
			GetActorSize(GoalActor, GoalRadius, GoalHalfHeight);
		}
		// The actor's present location replaces the path's end, which may lag behind by up to the
		// tether distance.
		Goal = GoalActor->GetActorLocation();
	}
	return HasReachedInternal(Goal, GoalRadius, GoalHalfHeight, CurrentLocation, AcceptanceRadius, bReachTestIncludesAgentRadius ? 1.f : 0.f);
}

// Judges a request by its own settings, without reading the current path or goal. The pawn may
// come from the controller when no movement component is cached, but the agent's size then counts
// as zero.
bool UPathFollowingComponent::HasReached(const FAIMoveRequest& MoveRequest) const
{
	const APawn* Pawn = MovementComp != nullptr ? Cast<APawn>(MovementComp->GetOwner()) : nullptr;
	if (Pawn == nullptr)
	{
		if (const AController* Controller = Cast<AController>(GetOwner()))
		{
			Pawn = Controller->GetPawn();
		}
	}
	if (Pawn == nullptr)
	{
		return false;
	}
	const float Radius = MoveRequest.GetAcceptanceRadius() < 0.f ? MyDefaultAcceptanceRadius : MoveRequest.GetAcceptanceRadius();
	float GoalRadius = 0.f;
	float GoalHalfHeight = 0.f;
	FVector Goal = MoveRequest.GetGoalLocation();
	if (const AActor* GoalActor = MoveRequest.GetGoalActor())
	{
		Goal = GoalActor->GetActorLocation();
		if (MoveRequest.IsReachTestIncludingGoalRadius())
		{
			GetActorSize(GoalActor, GoalRadius, GoalHalfHeight);
		}
	}
	return HasReachedInternal(Goal, GoalRadius, GoalHalfHeight, Pawn->GetNavAgentLocation(), Radius, MoveRequest.IsReachTestIncludingAgentRadius() ? 1.f : 0.f);
}

bool UPathFollowingComponent::HasReachedInternal(const FVector& GoalLocation, float GoalRadius, float GoalHalfHeight, const FVector& AgentLocation,
	float RadiusThreshold, float AgentRadiusMultiplier) const
{
	float AgentRadius = 0.f;
	float AgentHalfHeight = 0.f;
	GetAgentSize(AgentRadius, AgentHalfHeight);
	const FVector ToGoal = GoalLocation - AgentLocation;
	// The radii add up: a threshold of 50, an agent radius of 34 at multiplier 1 and a goal radius
	// of 40 reach 124 units. This is compared in 2D, so height is judged separately.
	const float Reach = RadiusThreshold + AgentRadius * AgentRadiusMultiplier + GoalRadius;
	if (ToGoal.SizeSquared2D() > FMath::Square(Reach))
	{
		return false;
	}
	// Feet against a goal's centre: the goal is reached when it lies within the agent's height.
	const float HeightReach = FMath::Max(AgentHalfHeight * 2.f, 1.f) + GoalHalfHeight;
	return FMath::Abs(ToGoal.Z) <= HeightReach;
}

void UPathFollowingComponent::GetAgentSize(float& OutRadius, float& OutHalfHeight) const
{
	GetActorSize(MovementComp != nullptr ? MovementComp->GetOwner() : nullptr, OutRadius, OutHalfHeight);
}

// Reads the size from the root component's collision shape. A null actor, a root that is no
// primitive or another kind of shape gives zero for both values.
void UPathFollowingComponent::GetActorSize(const AActor* Actor, float& OutRadius, float& OutHalfHeight)
{
	OutRadius = 0.f;
	OutHalfHeight = 0.f;
	const UPrimitiveComponent* Root = Actor != nullptr ? Cast<UPrimitiveComponent>(Actor->GetRootComponent()) : nullptr;
	if (Root == nullptr)
	{
		return;
	}
	const FCollisionShape Shape = Root->GetCollisionShape();
	if (Shape.IsCapsule())
	{
		OutRadius = Shape.GetCapsuleRadius();
		OutHalfHeight = Shape.GetCapsuleHalfHeight();
	}
	else if (Shape.IsSphere())
	{
		OutRadius = OutHalfHeight = Shape.GetSphereRadius();
	}
	else if (Shape.IsBox())
	{
		// The box is given in half extents, so (50, 30, 80) yields radius 50 and half height 80.
		OutRadius = FMath::Max(Shape.GetBox().X, Shape.GetBox().Y);
		OutHalfHeight = Shape.GetBox().Z;
	}
}

// Finds a new path to the goal actor under the same request id. Path is replaced only on success,
// so a failed search leaves the old one untouched.
bool UPathFollowingComponent::UpdateGoalActorPath()
{
	const AActor* Goal = DestinationActor.Get();
	const APawn* Pawn = MovementComp != nullptr ? Cast<APawn>(MovementComp->GetOwner()) : nullptr;
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
	const ANavigationData* NavData = NavSys != nullptr ? NavSys->GetMainNavData() : nullptr;
	if (Goal == nullptr || Pawn == nullptr || NavData == nullptr)
	{
		return false;
	}
	FPathFindingQuery Query(GetOwner(), *NavData, Pawn->GetNavAgentLocation(), Goal->GetActorLocation(),
		UNavigationQueryFilter::GetQueryFilter(*NavData, GetOwner(), FilterClass));
	Query.SetAllowPartialPaths(bAllowPartialPath);
	const FPathFindingResult Result = NavSys->FindPathSync(Query);
	if (!Result.IsSuccessful())
	{
		return false;
	}
	Path = Result.Path;
	// Restarts the tether from the goal's present location; otherwise the next tick would search
	// again.
	GoalActorPathEnd = Goal->GetActorLocation();
	OnPathUpdated();
	// The new path begins at the agent, so following restarts at its first segment.
	SetMoveSegment(0);
	return true;
}

// Returns false once the request has ended, telling UpdatePathSegment to touch nothing further.
bool UPathFollowingComponent::UpdateGoalActor()
{
	const AActor* Goal = DestinationActor.Get();
	if (Goal == nullptr || Goal->IsActorBeingDestroyed())
	{
		// The goal is gone: the request ends here instead of following a dead actor.
		OnPathFinished(FPathFollowingResult(EPathFollowingResult::Aborted, FPathFollowingResultFlags::InvalidPath));
		return false;
	}
	// With a tether of 100, a goal that moved by (60, 80, 0) is exactly 100 away and triggers a
	// new search.
	if (FVector::DistSquared(Goal->GetActorLocation(), GoalActorPathEnd) >= FMath::Square(GoalActorTetherDistance) && !UpdateGoalActorPath())
	{
		OnPathFinished(FPathFollowingResult(EPathFollowingResult::Aborted, FPathFollowingResultFlags::InvalidPath));
		return false;
	}
	// Repathing can start or finish a custom link, whose handler may have ended the request
	// meanwhile.
	return Status == EPathFollowingStatus::Moving;
}

void UPathFollowingComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (Status != EPathFollowingStatus::Moving)
	{
		return;
	}
	UpdatePathSegment();
	// Asked again because UpdatePathSegment may have finished the move.
	if (Status == EPathFollowingStatus::Moving)
	{
		FollowPathSegment(DeltaTime);
	}
}

// Estimates the cost left from the length left, at the path's average cost per unit. A path of
// length 1000 and cost 2000 costs 2 per unit, so 300 units remaining give 600. Returns 0 when
// nothing is being followed.
float UPathFollowingComponent::GetRemainingPathCost() const
{
	if (Status != EPathFollowingStatus::Moving || !HasValidPath() || MovementComp == nullptr)
	{
		return 0.f;
	}
	const float Length = Path->GetLength();
	const float Remaining = Path->GetLengthFromPosition(MovementComp->GetActorFeetLocation(), MoveSegmentEndIndex);
	// The search weighs the whole path; what is left is weighed alike. A path found without a
	// search carries no cost, and there a unit of length costs one.
	const float CostPerUnit = Path->GetCost() > 0.f && Length > KINDA_SMALL_NUMBER ? Path->GetCost() / Length : 1.f;
	return Remaining * CostPerUnit;
}
