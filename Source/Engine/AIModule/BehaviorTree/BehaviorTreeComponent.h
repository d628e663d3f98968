#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTNodeTypes.h"
#include "BrainComponent.h"
#include "BehaviorTreeComponent.generated.h"

class UBehaviorTree;
class UBTAuxiliaryNode;
class UBTCompositeNode;
class UBTDecorator;
class UBTNode;
class UBTTaskNode;

// A decorator or service taking part in the running path, with its tick timer.
struct FBTActiveAuxNode
{
	const UBTAuxiliaryNode* Node = nullptr;
	float NextTickRemaining = 0.f;
	float AccumulatedDelta = 0.f;
};

// One run of a tree asset: the running task, the nodes' memory and per-run node copies.
struct AIMODULE_API FBehaviorTreeInstance
{
	UBehaviorTree* TreeAsset = nullptr;
	const UBTTaskNode* ActiveNode = nullptr;
	EBTTaskStatus::Type ActiveNodeStatus = EBTTaskStatus::Inactive;
	TArray<uint8> InstanceMemory;
	// Per-run copies of instanced nodes, by execution index (null for shared nodes).
	TArray<UBTNode*> NodeInstances;
	TArray<FBTActiveAuxNode> ActiveAuxNodes;
};

/**
 * Runs a tree asset for its owner. Searches for the next task happen in the component's tick,
 * after its services, decorators and running task ticked, for what was asked since the last one:
 * a task that finished (also at once from ExecuteTask: its successor runs on the next tick), or a
 * decorator's flow abort. A switch to a higher-priority branch is tried first and only happens
 * when that branch has a task to run; otherwise the running task keeps running. The running task
 * is aborted once before its successor starts, and when its abort ends later, the successor
 * waits for FinishLatentAbort. A search never takes more than twice the tree's node count of
 * steps: one that would is dropped with one error naming the composite it stopped in. A tree
 * whose root returns starts over on the next tick.
 */
UCLASS()
class AIMODULE_API UBehaviorTreeComponent : public UBrainComponent
{
	GENERATED_BODY()

public:
	UBehaviorTreeComponent();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void RestartLogic() override;
	virtual void StopLogic(const FString& Reason) override;
	virtual void Cleanup() override;
	virtual bool IsRunning() const override;

	// Starts the asset from its root on the next tick. An asset this component ran before gets
	// its kept memory back (nodes see RestoringSubtree); a new one starts fresh (Initialize).
	bool StartTree(UBehaviorTree& Asset);
	// Aborts the running task and stops; the tree's memory is kept for a later StartTree.
	void StopTree();
	// Runs the current tree from its root again on the next tick.
	void RestartTree();

	// A decorator's condition changed: a new search by its flow-abort mode.
	void RequestExecution(const UBTDecorator* RequestedBy);
	// The running branch under the decorator starts over (its value changed and still passes).
	void RequestBranchRestart(const UBTDecorator* RequestedBy);
	// The task (or its per-run copy) finished; nothing when it is not the running task.
	void OnTaskFinished(const UBTTaskNode* TaskNode, EBTNodeResult::Type TaskResult);
	void OnTaskAbortFinished(const UBTTaskNode* TaskNode);

	// The instance running the node's tree; INDEX_NONE when none does.
	int32 FindInstanceContainingNode(const UBTNode* Node) const;
	uint8* GetNodeMemory(const UBTNode* Node, int32 InstanceIdx) const;
	UBTNode* GetNodeInstance(const UBTNode* Node, int32 InstanceIdx) const;
	// Whether the running task lies in the node's branch (a slot of the node's parent when
	// ChildIndex is given, else the node's own subtree).
	bool IsExecutingBranch(const UBTNode* Node, int32 ChildIndex = INDEX_NONE) const;
	bool IsAuxNodeActive(const UBTAuxiliaryNode* AuxNode) const;
	// The running task's node in the asset (not its per-run copy), or null.
	const UBTTaskNode* GetActiveNode() const;
	EBTTaskStatus::Type GetTaskStatus(const UBTTaskNode* TaskNode) const;
	UBehaviorTree* GetCurrentTree() const;
	int32 GetActiveInstanceIdx() const { return InstanceStack.Num() - 1; }
	int32 GetLastSearchId() const { return LastSearchId; }

private:
	enum class ERequestKind : uint8
	{
		None,
		// Search the root from its first step.
		Restart,
		// Continue a composite after one of its children ended (a task finished, or a branch
		// stopped by its own decorator).
		Continue,
		// Try a higher-priority branch (or restart the running one).
		Switch,
	};

	struct FExecutionRequest
	{
		ERequestKind Kind = ERequestKind::None;
		const UBTCompositeNode* ExecuteNode = nullptr;
		int32 ChildIdx = BTSpecialChild::NotInitialized;
		EBTNodeResult::Type Result = EBTNodeResult::Succeeded;
		const UBTDecorator* Decorator = nullptr;
		// Stop the running branch under ExecuteNode's ChildIdx before continuing.
		bool bAbortBranch = false;
	};

	// What a search found: the next task (null when the tree returned from its root).
	struct FSearchOutcome
	{
		const UBTTaskNode* Task = nullptr;
		// For a switch: the composite whose slot held the old running branch, deactivated on commit.
		const UBTCompositeNode* DeactivateUpTo = nullptr;
		bool bDeactivateOnCommit = false;
	};

	void QueueRequest(const FExecutionRequest& Request);
	void ProcessRequests();
	bool Search(const FExecutionRequest& Request, FSearchOutcome& OutOutcome);
	void Commit(const FSearchOutcome& Outcome);
	void ApplyOutcome(const FSearchOutcome& Outcome);
	void ExecuteTask(const UBTTaskNode* Task);
	void DeactivateActiveBranch(FBTNodeSearchData& SearchData, const UBTCompositeNode* UpTo, EBTNodeResult::Type Result);
	void UpdateAuxNodes(const UBTTaskNode* Task);
	void TickAuxNodes(float DeltaTime);
	void CreateInstance(UBehaviorTree& Asset);
	void StoreInstance();
	void ForgetKnownInstances();
	const UBTCompositeNode* FindCommonParent(const UBTNode* A, const UBTNode* B) const;

	TArray<FBehaviorTreeInstance> InstanceStack;
	// Instances of trees this component stopped, kept to be restored.
	TArray<FBehaviorTreeInstance> KnownInstances;

	FExecutionRequest PendingContinue;
	FExecutionRequest PendingSwitch;
	// A committed search waiting for the running task's abort to end.
	FSearchOutcome PendingAfterAbort;
	bool bWaitingForAbort = false;
	bool bAbortFinished = false;

	TArray<uint8> SearchRollbackMemory;
	TArray<FBTActiveAuxNode> NewAuxNodes;
	TArray<const UBTNode*> AuxPath;
	int32 LastSearchId = 0;

	// Keeps the assets and per-run copies alive.
	UPROPERTY(Transient)
	TArray<UObject*> ReferencedObjects;
};
