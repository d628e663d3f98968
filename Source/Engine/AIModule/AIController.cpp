/*
 * Turns move requests into paths for the path-following component, runs behaviour trees and keeps
 * the control rotation on a focus. MoveToActor and MoveToLocation only fill in a request; MoveTo
 * checks it, gets a path from FindPathForMoveRequest and hands both over, and the end of the move
 * comes back later through OnRequestFinished. PostInitializeComponents must have run for that
 * event to be bound. RunBehaviorTree readies the blackboard before the tree starts. The focus
 * setters write FocusPriorities, which Tick reads through UpdateControlRotation to turn the pawn.
 */
#include "AIController.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "GameFramework/Pawn.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "NavigationData.h"
#include "NavigationSystem.h"
#include "Perception/AIPerceptionComponent.h"

AAIController::AAIController()
{
	CreatePathFollowingComponent();
}

AAIController::AAIController(const FObjectInitializer& ObjectInitializer)
	: AController(ObjectInitializer)
{
	CreatePathFollowingComponent();
}

// Shared by both constructors, and to be called from nowhere else: CreateDefaultSubobject works
// only while the object is being constructed. The finish event is not bound here but in
// PostInitializeComponents. The two flags are bit-fields without a default in the class, so they
// get their first values here.
void AAIController::CreatePathFollowingComponent()
{
	// Without ticking, UpdateControlRotation would not run by itself and a focus would turn
	// nothing.
	PrimaryActorTick.bCanEverTick = true;
	bSetControlRotationFromPawnOrientation = true;
	bAllowStrafe = false;
	PathFollowingComponent = CreateDefaultSubobject<UPathFollowingComponent>(TEXT("PathFollowingComponent"));
}

// Moves the finish binding from the old component to the new one. Passing the component already
// held is fine, as PostInitializeComponents does: its binding is removed and added again, so each
// finish is still heard once. Null leaves the controller without path following, and MoveTo then
// fails.
void AAIController::SetPathFollowingComponent(UPathFollowingComponent* NewPFComponent)
{
	if (PathFollowingComponent != nullptr)
	{
		PathFollowingComponent->OnRequestFinished.RemoveAll(this);
	}
	PathFollowingComponent = NewPFComponent;
	if (PathFollowingComponent != nullptr)
	{
		PathFollowingComponent->OnRequestFinished.AddUObject(this, &AAIController::OnRequestFinished);
	}
}

void AAIController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	SetPathFollowingComponent(PathFollowingComponent);
}

void AAIController::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
	UpdateControlRotation(DeltaTime);
}

void AAIController::OnPossess(APawn* InPawn)
{
	// The base call takes the pawn, so the path-following component initialises with the pawn
	// already in place.
	Super::OnPossess(InPawn);
	if (PathFollowingComponent != nullptr)
	{
		PathFollowingComponent->Initialize();
	}
}

void AAIController::OnUnPossess()
{
	// The brain is cleaned up first, then the move is aborted, and the base call that lets go of
	// the pawn comes last, so both components still have a pawn while they shut down.
	if (BrainComponent != nullptr)
	{
		BrainComponent->Cleanup();
	}
	if (PathFollowingComponent != nullptr)
	{
		PathFollowingComponent->AbortMove(*this, FPathFollowingResultFlags::OwnerFinished);
		PathFollowingComponent->Cleanup();
	}
	Super::OnUnPossess();
}

void AAIController::StopMovement()
{
	if (PathFollowingComponent != nullptr)
	{
		PathFollowingComponent->AbortMove(*this, FPathFollowingResultFlags::MovementStop | FPathFollowingResultFlags::ForcedScript);
	}
}

EPathFollowingRequestResult::Type AAIController::MoveToActor(AActor* Goal, float AcceptanceRadius, bool bStopOnOverlap, bool bUsePathfinding, bool bCanStrafe,
	TSubclassOf<UNavigationQueryFilter> FilterClass, bool bAllowPartialPath)
{
	FAIMoveRequest Request(Goal);
	Request.SetUsePathfinding(bUsePathfinding);
	Request.SetAllowPartialPath(bAllowPartialPath);
	// A request without a filter class falls back to the controller's default, which may itself be
	// null.
	Request.SetNavigationFilter(FilterClass.Get() != nullptr ? FilterClass : DefaultNavigationFilterClass);
	Request.SetAcceptanceRadius(AcceptanceRadius);
	Request.SetReachTestIncludesAgentRadius(bStopOnOverlap);
	Request.SetReachTestIncludesGoalRadius(bStopOnOverlap);
	Request.SetCanStrafe(bCanStrafe);
	return MoveTo(Request).Code;
}

EPathFollowingRequestResult::Type AAIController::MoveToLocation(const FVector& Dest, float AcceptanceRadius, bool bStopOnOverlap, bool bUsePathfinding,
	bool bProjectDestinationToNavigation, bool bCanStrafe, TSubclassOf<UNavigationQueryFilter> FilterClass, bool bAllowPartialPath)
{
	FAIMoveRequest Request(Dest);
	Request.SetUsePathfinding(bUsePathfinding);
	Request.SetAllowPartialPath(bAllowPartialPath);
	Request.SetProjectGoalLocation(bProjectDestinationToNavigation);
	Request.SetNavigationFilter(FilterClass.Get() != nullptr ? FilterClass : DefaultNavigationFilterClass);
	Request.SetAcceptanceRadius(AcceptanceRadius);
	Request.SetReachTestIncludesAgentRadius(bStopOnOverlap);
	Request.SetReachTestIncludesGoalRadius(bStopOnOverlap);
	Request.SetCanStrafe(bCanStrafe);
	return MoveTo(Request).Code;
}

// Cheap checks come first, then goal projection, the test for having arrived, and the path search.
// Each early return hands back the untouched Result, so its code stays at the default and no
// request is started.
FPathFollowingRequestResult AAIController::MoveTo(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr* OutPath)
{
	FPathFollowingRequestResult Result;
	if (!MoveRequest.IsValid() || PathFollowingComponent == nullptr || !FAISystem::IsValidLocation(GetNavAgentLocation()))
	{
		return Result;
	}
	if (MoveRequest.IsMoveToActorRequest())
	{
		if (!IsValid(MoveRequest.GetGoalActor()))
		{
			return Result;
		}
	}
	else
	{
		if (MoveRequest.GetGoalLocation().ContainsNaN())
		{
			return Result;
		}
		if (MoveRequest.IsProjectingGoal())
		{
			UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
			FNavLocation Projected;
			if (NavSys == nullptr || !NavSys->ProjectPointToNavigation(MoveRequest.GetGoalLocation(), Projected))
			{
				return Result;
			}
			// The request is const to the caller, yet its goal changes here: the arrival test and
			// the path search below both use the projected point, and a caller that reuses the
			// request sees it too.
			MoveRequest.UpdateGoalLocation(Projected.Location);
		}
	}
	PathFollowingComponent->UpdateMovementComponent();
	// Tested before any path is sought, so an agent already at its goal succeeds even where no
	// path could be found. The request still gets an id and a finish, but OutPath is not written.
	if (PathFollowingComponent->HasReached(MoveRequest))
	{
		Result.MoveId = PathFollowingComponent->RequestMoveWithImmediateFinish(EPathFollowingResult::Success);
		Result.Code = EPathFollowingRequestResult::AlreadyAtGoal;
		return Result;
	}
	FNavPathSharedPtr Path;
	if (!FindPathForMoveRequest(MoveRequest, Path))
	{
		return Result;
	}
	Result.MoveId = PathFollowingComponent->RequestMove(MoveRequest, Path);
	if (Result.MoveId.IsValid())
	{
		Result.Code = EPathFollowingRequestResult::RequestSuccessful;
		if (OutPath != nullptr)
		{
			*OutPath = Path;
		}
	}
	return Result;
}

bool AAIController::FindPathForMoveRequest(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr& OutPath) const
{
	const FVector AgentLocation = GetNavAgentLocation();
	if (!FAISystem::IsValidLocation(AgentLocation))
	{
		return false;
	}
	if (!MoveRequest.IsUsingPathfinding())
	{
		// A straight line of two points that needs no navigation data: an agent at (0,0,0) bound
		// for (300,0,0) gets just those two, whatever stands between.
		OutPath = MakeShared<FNavigationPath, ESPMode::ThreadSafe>(TArray<FVector>{AgentLocation, MoveRequest.GetDestination()});
		return true;
	}
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
	const ANavigationData* NavData = NavSys != nullptr ? NavSys->GetMainNavData() : nullptr;
	if (NavData == nullptr)
	{
		return false;
	}
	FPathFindingQuery Query(this, *NavData, AgentLocation, MoveRequest.GetDestination(),
		UNavigationQueryFilter::GetQueryFilter(*NavData, this, MoveRequest.GetNavigationFilter()));
	Query.SetAllowPartialPaths(MoveRequest.IsUsingPartialPaths());
	const FPathFindingResult Found = NavSys->FindPathSync(Query);
	if (!Found.IsSuccessful())
	{
		return false;
	}
	OutPath = Found.Path;
	return true;
}

void AAIController::OnRequestFinished(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
	OnMoveCompleted(RequestID, Result);
}

// Only the result code is broadcast; the flags in Result reach overrides of this method alone. An
// override that leaves out the base call keeps ReceiveMoveCompleted silent.
void AAIController::OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
	ReceiveMoveCompleted.Broadcast(RequestID, Result.Code);
}

EPathFollowingStatus::Type AAIController::GetMoveStatus() const
{
	return PathFollowingComponent != nullptr ? PathFollowingComponent->GetStatus() : EPathFollowingStatus::Idle;
}

FAIRequestID AAIController::GetCurrentMoveRequestID() const
{
	return PathFollowingComponent != nullptr ? PathFollowingComponent->GetCurrentRequestId() : FAIRequestID::InvalidRequest;
}

bool AAIController::RunBehaviorTree(UBehaviorTree* BTAsset)
{
	if (BTAsset == nullptr)
	{
		return false;
	}
	// A local copy to satisfy the reference parameter; UseBlackboard sets the Blackboard member
	// itself. A tree that names no blackboard asset runs with whatever the controller already has,
	// possibly null.
	UBlackboardComponent* BlackboardComponent = Blackboard;
	if (BTAsset->BlackboardAsset != nullptr && !UseBlackboard(BTAsset->BlackboardAsset, BlackboardComponent))
	{
		return false;
	}
	// The cast gives null both without a brain and with one of another kind; a tree component from
	// an earlier run is used again.
	UBehaviorTreeComponent* TreeComponent = Cast<UBehaviorTreeComponent>(BrainComponent);
	if (TreeComponent == nullptr)
	{
		TreeComponent = NewObject<UBehaviorTreeComponent>(this, TEXT("BTComponent"));
		TreeComponent->RegisterComponent();
		BrainComponent = TreeComponent;
	}
	TreeComponent->CacheBlackboardComponent(Blackboard);
	return TreeComponent->StartTree(*BTAsset);
}

bool AAIController::UseBlackboard(UBlackboardData* BlackboardAsset, UBlackboardComponent*& BlackboardComponent)
{
	if (BlackboardAsset == nullptr)
	{
		BlackboardComponent = Blackboard;
		return false;
	}
	if (Blackboard == nullptr)
	{
		Blackboard = NewObject<UBlackboardComponent>(this, TEXT("BlackboardComponent"));
		Blackboard->RegisterComponent();
	}
	BlackboardComponent = Blackboard;
	// Returning here skips InitializeBlackboard, so running a tree with the same asset again does
	// not set the blackboard up anew.
	if (Blackboard->GetBlackboardAsset() == BlackboardAsset)
	{
		return true;
	}
	return Blackboard->InitializeBlackboard(*BlackboardAsset);
}

void AAIController::SetPerceptionComponent(UAIPerceptionComponent& InPerceptionComponent)
{
	PerceptionComponent = &InPerceptionComponent;
}

void AAIController::SetFocus(AActor* NewFocus, EAIFocusPriority::Type InPriority)
{
	if (FocusPriorities.Num() <= InPriority)
	{
		// The array grows only as far as needed: priority 2 on an empty array makes three entries,
		// and 0 and 1 hold no actor and an invalid position, which reads as no focus. A null
		// NewFocus leaves its entry in that same state.
		FocusPriorities.SetNum(InPriority + 1);
	}
	FocusPriorities[InPriority].Actor = NewFocus;
	FocusPriorities[InPriority].Position = FAISystem::InvalidLocation;
}

void AAIController::SetFocalPoint(FVector NewFocus, EAIFocusPriority::Type InPriority)
{
	if (FocusPriorities.Num() <= InPriority)
	{
		FocusPriorities.SetNum(InPriority + 1);
	}
	FocusPriorities[InPriority].Actor = nullptr;
	FocusPriorities[InPriority].Position = NewFocus;
}

void AAIController::ClearFocus(EAIFocusPriority::Type InPriority)
{
	if (FocusPriorities.IsValidIndex(InPriority))
	{
		// The entry is reset, not removed, so the index of each entry stays equal to its priority.
		FocusPriorities[InPriority] = FFocusItem();
	}
}

AActor* AAIController::GetFocusActorForPriority(EAIFocusPriority::Type InPriority) const
{
	return FocusPriorities.IsValidIndex(InPriority) ? FocusPriorities[InPriority].Actor.Get() : nullptr;
}

FVector AAIController::GetFocalPointForPriority(EAIFocusPriority::Type InPriority) const
{
	if (!FocusPriorities.IsValidIndex(InPriority))
	{
		return FAISystem::InvalidLocation;
	}
	const FFocusItem& Item = FocusPriorities[InPriority];
	// The weak pointer gives null once the actor is destroyed. SetFocus left the position invalid,
	// so such an entry then reads as empty and lower priorities get their turn.
	if (const AActor* FocusActor = Item.Actor.Get())
	{
		return GetFocalPointOnActor(FocusActor);
	}
	return Item.Position;
}

AActor* AAIController::GetFocusActor() const
{
	for (int32 Priority = FocusPriorities.Num() - 1; Priority >= 0; --Priority)
	{
		const FFocusItem& Item = FocusPriorities[Priority];
		if (AActor* FocusActor = Item.Actor.Get())
		{
			return FocusActor;
		}
		if (FAISystem::IsValidLocation(Item.Position))
		{
			// A point of a higher priority hides the actors below it.
			return nullptr;
		}
	}
	return nullptr;
}

FVector AAIController::GetFocalPoint() const
{
	// A focused actor that was destroyed counts as no focus at its priority.
	for (int32 Priority = FocusPriorities.Num() - 1; Priority >= 0; --Priority)
	{
		const FVector Point = GetFocalPointForPriority((EAIFocusPriority::Type)Priority);
		if (FAISystem::IsValidLocation(Point))
		{
			return Point;
		}
	}
	return FAISystem::InvalidLocation;
}

FVector AAIController::GetFocalPointOnActor(const AActor* Actor) const
{
	return Actor != nullptr ? Actor->GetActorLocation() : FAISystem::InvalidLocation;
}

// Starts from the present control rotation, which therefore stays, pitch aside, when the focus
// gives no direction, or when there is no focus and the pawn's orientation is not followed.
// Without a pawn nothing changes.
void AAIController::UpdateControlRotation(float DeltaTime, bool bUpdatePawn)
{
	APawn* const MyPawn = GetPawn();
	if (MyPawn == nullptr)
	{
		return;
	}
	FRotator NewControlRotation = GetControlRotation();
	const FVector FocalPoint = GetFocalPoint();
	if (FAISystem::IsValidLocation(FocalPoint))
	{
		// Measured from the pawn's view point, not its actor location, so the pitch is right when
		// the focus is another pawn. A direction of (100,100,0) gives yaw 45; (100,0,100) gives
		// pitch 45, which is set to 0 below unless a pawn is focused.
		const FVector Direction = FocalPoint - MyPawn->GetPawnViewLocation();
		// Looking at a point it stands on says nothing of a direction.
		if (!Direction.IsNearlyZero())
		{
			NewControlRotation = Direction.Rotation();
		}
	}
	else if (bSetControlRotationFromPawnOrientation)
	{
		NewControlRotation = MyPawn->GetActorRotation();
	}
	// Only another pawn is worth looking up or down at.
	if (NewControlRotation.Pitch != 0.f && Cast<APawn>(GetFocusActor()) == nullptr)
	{
		NewControlRotation.Pitch = 0.f;
	}
	SetControlRotation(NewControlRotation);
	// Differences within a thousandth of a degree do not call FaceRotation, so a pawn that already
	// faces its focus is left alone.
	if (bUpdatePawn && !MyPawn->GetActorRotation().Equals(NewControlRotation, 1e-3f))
	{
		MyPawn->FaceRotation(NewControlRotation, DeltaTime);
	}
}
