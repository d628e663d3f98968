#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTNode.h"
#include "BTCompositeNode.generated.h"

class UBTDecorator;
class UBTService;
class UBTTaskNode;

// One child slot of a composite: a composite or a task, and the decorators that guard it.
USTRUCT()
struct AIMODULE_API FBTCompositeChild
{
	GENERATED_BODY()

	UPROPERTY()
	UBTCompositeNode* ChildComposite = nullptr;

	UPROPERTY()
	UBTTaskNode* ChildTask = nullptr;

	UPROPERTY()
	TArray<UBTDecorator*> Decorators;
};

// The memory every composite starts with; a composite's own record follows it.
struct FBTCompositeMemory
{
	// The child running or last started, BTSpecialChild::NotInitialized when none.
	int8 CurrentChild;
	// The child the next step must run (set through SetChildOverride), NotInitialized when none.
	int8 OverrideChild;
};

/**
 * A node that runs its children in an order of its own: GetNextChildHandler answers which child
 * comes next (PrevChild NotInitialized when the composite was just entered, LastResult the
 * previous child's result), or ReturnToParent. A child whose decorators refuse it counts as
 * failed, and the composite is asked again. Services of a composite run while any of its
 * children does.
 */
UCLASS(Abstract)
class AIMODULE_API UBTCompositeNode : public UBTNode
{
	GENERATED_BODY()

public:
	virtual uint16 GetInstanceMemorySize() const override { return sizeof(FBTCompositeMemory); }
	virtual void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const override;

	// The composite's own order; the default returns to the parent.
	virtual int32 GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const;

	// The child to run next with its decorators passed, activated; ReturnToParent when none
	// (also for a handler's index outside the children).
	int32 FindChildToExecute(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type& LastResult) const;
	// Whether every decorator of the child slot lets it run in the instance.
	bool DoDecoratorsAllowExecution(UBehaviorTreeComponent& OwnerComp, int32 InstanceIdx, int32 ChildIdx) const;
	// Makes the next step of this composite run the child, whatever its own order says.
	void SetChildOverride(FBTNodeSearchData& SearchData, int8 Index) const;

	// Tells the slot's decorators, then makes it the current child (they still see the one before).
	void OnChildActivation(FBTNodeSearchData& SearchData, int32 ChildIndex) const;
	void OnChildDeactivation(FBTNodeSearchData& SearchData, int32 ChildIndex, EBTNodeResult::Type NodeResult) const;

	int32 GetChildrenNum() const { return Children.Num(); }
	// The slot's composite, else its task; null for an index outside the children.
	UBTNode* GetChildNode(int32 Index) const;
	// The slot holding the node (a child or one of a slot's decorators); INDEX_NONE when none.
	int32 GetChildIndex(const UBTNode& ChildNode) const;
	// The execution index of the slot's first node (its first decorator, else its node);
	// for an index past the last slot, one past this composite's last node.
	uint16 GetChildExecutionIndex(int32 Index) const;
	// The last execution index inside the slot's branch.
	uint16 GetChildBranchLastIndex(int32 Index) const;
	uint16 GetLastExecutionIndex() const { return LastExecutionIndex; }
	// True the first time a search is stopped by the step cap in this composite, to report it once.
	bool NoteSearchCapReached() const;
	int32 GetCurrentChild(const UBehaviorTreeComponent& OwnerComp, int32 InstanceIdx) const;

	UPROPERTY()
	TArray<FBTCompositeChild> Children;

protected:
	// A composite's own record T follows the composite memory, aligned for T; the memory is
	// copied as bytes (search rollback), so T must be a plain type.
	template <typename T>
	static constexpr uint16 RecordOffset()
	{
		return uint16((sizeof(FBTCompositeMemory) + alignof(T) - 1) & ~(alignof(T) - 1));
	}
	template <typename T>
	static constexpr uint16 MemorySizeWithRecord()
	{
		return uint16(RecordOffset<T>() + sizeof(T));
	}
	template <typename T>
	static T* GetRecord(uint8* NodeMemory)
	{
		return NodeMemory != nullptr ? reinterpret_cast<T*>(NodeMemory + RecordOffset<T>()) : nullptr;
	}

public:

	UPROPERTY()
	TArray<UBTService*> Services;

private:
	friend class UBehaviorTree;

	int32 GetNextChild(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const;
	int32 GetChildContaining(uint16 ExecutionIndex) const;

	uint16 LastExecutionIndex = 0;
	mutable bool bWarnedBadChildIndex = false;
	mutable bool bReportedSearchCap = false;
};
