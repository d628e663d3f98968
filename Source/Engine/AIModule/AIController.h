#pragma once

#include "CoreMinimal.h"
#include "AITypes.h"
#include "GameFramework/Controller.h"
#include "Navigation/PathFollowingComponent.h"
#include "Templates/SubclassOf.h"
#include "AIController.generated.h"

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
 */
UCLASS(Blueprintable)
class AIMODULE_API AAIController : public AController
{
	GENERATED_BODY()

public:
	AAIController();
	explicit AAIController(const FObjectInitializer& ObjectInitializer);

	virtual void PostInitializeComponents() override;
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
	// The filter of moves that name none, and of the controller's own navigation queries.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "AI")
	TSubclassOf<UNavigationQueryFilter> DefaultNavigationFilterClass;

	UPROPERTY(EditDefaultsOnly, Category = "AI")
	uint8 bAllowStrafe : 1;

protected:
	// The path for a request: found on the pawn's navigation data; false when there is none.
	virtual bool FindPathForMoveRequest(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr& OutPath) const;

private:
	void CreatePathFollowingComponent();
	void OnRequestFinished(FAIRequestID RequestID, const FPathFollowingResult& Result);

	UPROPERTY(VisibleDefaultsOnly, Category = "AI")
	UPathFollowingComponent* PathFollowingComponent = nullptr;
};
