#pragma once

#include "CoreMinimal.h"
#include "AITypes.h"
#include "GameFramework/Controller.h"
#include "GenericTeamAgentInterface.h"
#include "Navigation/PathFollowingComponent.h"
#include "Templates/SubclassOf.h"
#include "AIController.generated.h"

class UAIPerceptionComponent;
class UBehaviorTree;
class UBlackboardComponent;
class UBlackboardData;
class UBrainComponent;
class UNavigationQueryFilter;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FAIMoveCompletedSignature, FAIRequestID, RequestID, EPathFollowingResult::Type, Result);

/**
 * A controller driven by code: it moves its pawn to a place or after an actor along the
 * navigation mesh through its path-following component, and hears how each move ended.
 *  - MoveTo answers Failed (no path, or a goal that does not project; no finish event follows),
 *    AlreadyAtGoal (the move finished at once, Success with AlreadyAtGoal) or
 *    RequestSuccessful (a new request id, moving).
 *  - Every finished request reaches OnMoveCompleted once, then ReceiveMoveCompleted.
 * Every tick it turns its control rotation (and, through FaceRotation, its pawn) towards its
 * focus: the highest focus priority that holds an actor or a point wins. Without a focus the
 * control rotation follows the pawn's orientation. The pitch stays 0 unless the focus is a pawn.
 */
UCLASS(Blueprintable)
class AIMODULE_API AAIController : public AController, public IGenericTeamAgentInterface
{
	GENERATED_BODY()

public:
	AAIController();
	explicit AAIController(const FObjectInitializer& ObjectInitializer);

	virtual void PostInitializeComponents() override;
	virtual void Tick(float DeltaTime) override;
	virtual void OnPossess(APawn* InPawn) override;
	virtual void OnUnPossess() override;
	// Aborts the running move (MovementStop | ForcedScript).
	virtual void StopMovement() override;

	// -1 as the acceptance radius: the path-following component's default. Stopping on overlap
	// counts the agent's radius and the goal actor's in.
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation", meta = (AdvancedDisplay = "bStopOnOverlap,bCanStrafe,bAllowPartialPath"))
	EPathFollowingRequestResult::Type MoveToActor(AActor* Goal, float AcceptanceRadius = -1, bool bStopOnOverlap = true, bool bUsePathfinding = true,
		bool bCanStrafe = true, TSubclassOf<UNavigationQueryFilter> FilterClass = nullptr, bool bAllowPartialPath = true);
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation", meta = (AdvancedDisplay = "bStopOnOverlap,bCanStrafe,bAllowPartialPath"))
	EPathFollowingRequestResult::Type MoveToLocation(const FVector& Dest, float AcceptanceRadius = -1, bool bStopOnOverlap = true, bool bUsePathfinding = true,
		bool bProjectDestinationToNavigation = false, bool bCanStrafe = true, TSubclassOf<UNavigationQueryFilter> FilterClass = nullptr, bool bAllowPartialPath = true);
	virtual FPathFollowingRequestResult MoveTo(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr* OutPath = nullptr);

	virtual void OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result);

	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	EPathFollowingStatus::Type GetMoveStatus() const;
	FAIRequestID GetCurrentMoveRequestID() const;
	UPathFollowingComponent* GetPathFollowingComponent() const { return PathFollowingComponent; }
	void SetPathFollowingComponent(UPathFollowingComponent* NewPFComponent);

	UPROPERTY(BlueprintAssignable)
	FAIMoveCompletedSignature ReceiveMoveCompleted;

	// Runs the tree on the controller's behaviour-tree component, made on first use; false without
	// a tree or a root to run.
	UFUNCTION(BlueprintCallable, Category = "AI")
	virtual bool RunBehaviorTree(UBehaviorTree* BTAsset);
	UBrainComponent* GetBrainComponent() const { return BrainComponent; }

	// Gives the controller a blackboard of the asset (made on first use, kept when it already
	// has that asset); false for a missing asset or one the blackboard cannot take.
	UFUNCTION(BlueprintCallable, Category = "AI")
	bool UseBlackboard(UBlackboardData* BlackboardAsset, UBlackboardComponent*& BlackboardComponent);

	UFUNCTION(BlueprintPure, Category = "AI")
	UBlackboardComponent* GetBlackboardComponent() const { return Blackboard; }

	UPROPERTY(BlueprintReadWrite, Category = "AI")
	UBrainComponent* BrainComponent = nullptr;

protected:
	UPROPERTY(BlueprintReadOnly, Category = "AI")
	UBlackboardComponent* Blackboard = nullptr;

public:
	// Focus: what the controller looks at, per priority (a higher one wins). Setting an actor
	// clears that priority's point and the other way round.
	virtual void SetFocus(AActor* NewFocus, EAIFocusPriority::Type InPriority = EAIFocusPriority::Gameplay);
	virtual void SetFocalPoint(FVector NewFocus, EAIFocusPriority::Type InPriority = EAIFocusPriority::Gameplay);
	virtual void ClearFocus(EAIFocusPriority::Type InPriority);
	// The winning priority's actor; null when it holds a point instead, or nothing is focused.
	UFUNCTION(BlueprintCallable, Category = "AI")
	AActor* GetFocusActor() const;
	AActor* GetFocusActorForPriority(EAIFocusPriority::Type InPriority) const;
	// The winning priority's actor location or point; FAISystem::InvalidLocation without a focus.
	UFUNCTION(BlueprintCallable, Category = "AI")
	FVector GetFocalPoint() const;
	FVector GetFocalPointForPriority(EAIFocusPriority::Type InPriority) const;
	// Where on a focused actor to look.
	virtual FVector GetFocalPointOnActor(const AActor* Actor) const;

	UFUNCTION(BlueprintCallable, Category = "AI", meta = (DisplayName = "SetFocus"))
	void K2_SetFocus(AActor* NewFocus) { SetFocus(NewFocus, EAIFocusPriority::Gameplay); }
	UFUNCTION(BlueprintCallable, Category = "AI", meta = (DisplayName = "SetFocalPoint"))
	void K2_SetFocalPoint(FVector FP) { SetFocalPoint(FP, EAIFocusPriority::Gameplay); }
	UFUNCTION(BlueprintCallable, Category = "AI", meta = (DisplayName = "ClearFocus"))
	void K2_ClearFocus() { ClearFocus(EAIFocusPriority::Gameplay); }

	// Turns the control rotation to the focus; with bUpdatePawn the pawn faces it as well.
	virtual void UpdateControlRotation(float DeltaTime, bool bUpdatePawn = true);

	UFUNCTION(BlueprintCallable, Category = "AI|Perception")
	UAIPerceptionComponent* GetAIPerceptionComponent() const { return PerceptionComponent; }
	UAIPerceptionComponent* GetPerceptionComponent() const { return PerceptionComponent; }
	void SetPerceptionComponent(UAIPerceptionComponent& InPerceptionComponent);

	virtual void SetGenericTeamId(const FGenericTeamId& NewTeamID) override { TeamID = NewTeamID; }
	virtual FGenericTeamId GetGenericTeamId() const override { return TeamID; }

	// Without a focus, the control rotation takes the pawn's rotation.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AI")
	uint32 bSetControlRotationFromPawnOrientation : 1;

	// The filter of moves that name none, and of the controller's own navigation queries.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "AI")
	TSubclassOf<UNavigationQueryFilter> DefaultNavigationFilterClass;

	UPROPERTY(EditDefaultsOnly, Category = "AI")
	uint8 bAllowStrafe : 1;

protected:
	// The path for a request: found on the pawn's navigation data; false when there is none.
	virtual bool FindPathForMoveRequest(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr& OutPath) const;

	UPROPERTY(VisibleDefaultsOnly, Category = "AI")
	UAIPerceptionComponent* PerceptionComponent = nullptr;

private:
	struct FFocusItem
	{
		TWeakObjectPtr<AActor> Actor;
		FVector Position = FAISystem::InvalidLocation;
	};

	void CreatePathFollowingComponent();
	void OnRequestFinished(FAIRequestID RequestID, const FPathFollowingResult& Result);

	UPROPERTY(VisibleDefaultsOnly, Category = "AI")
	UPathFollowingComponent* PathFollowingComponent = nullptr;

	// By priority.
	TArray<FFocusItem, TInlineAllocator<EAIFocusPriority::LastFocusPriority + 1>> FocusPriorities;
	FGenericTeamId TeamID;
};
