#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTNodeTypes.h"
#include "UObject/Object.h"
#include "BTNode.generated.h"

class AActor;
class UBehaviorTree;
class UBehaviorTreeComponent;
class UBlackboardData;
class UBTCompositeNode;

/**
 * A node of a tree asset. The asset's nodes are shared by every component that runs it: what a
 * node keeps per run lives in the instance memory the component reserves for it
 * (GetInstanceMemorySize bytes, set up by InitializeMemory). A node that needs its own object per
 * run sets bCreateNodeInstance; the component then calls a copy made from the asset's node.
 */
UCLASS(Abstract)
class AIMODULE_API UBTNode : public UObject
{
	GENERATED_BODY()

public:
	UBTNode();

	virtual uint16 GetInstanceMemorySize() const { return 0; }
	virtual void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const {}
	virtual void CleanupMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryClear::Type CleanupType) const {}
	// Once per asset, after the tree's nodes have their places.
	virtual void InitializeFromAsset(UBehaviorTree& Asset);
	// On a per-run copy of an instanced node, once it is made.
	virtual void OnInstanceCreated(UBehaviorTreeComponent& OwnerComp) {}
	// Tells a per-run copy the actor its tree runs for (the component's owner).
	virtual void SetOwner(AActor* ActorOwner) {}
	virtual FString GetStaticDescription() const;
	virtual void DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, TArray<FString>& Values) const {}

	// This node's memory in the searched instance, or in the component's instance holding it.
	uint8* GetNodeMemoryRaw(FBTNodeSearchData& SearchData) const;
	template <typename T>
	T* GetNodeMemory(FBTNodeSearchData& SearchData) const
	{
		return reinterpret_cast<T*>(GetNodeMemoryRaw(SearchData));
	}
	// The object to call for this node in the component's run: its per-run copy, or itself.
	UBTNode* GetNodeInstance(const UBehaviorTreeComponent& OwnerComp) const;

	// Sets the node's place in its tree; done by the tree asset when it is first run.
	void InitializeNode(UBehaviorTree* InTreeAsset, UBTCompositeNode* InParentNode, uint16 InExecutionIndex, uint16 InMemoryOffset, uint8 InTreeDepth);

	UBehaviorTree* GetTreeAsset() const { return TreeAsset; }
	UBTCompositeNode* GetParentNode() const { return ParentNode; }
	uint16 GetExecutionIndex() const { return ExecutionIndex; }
	uint16 GetMemoryOffset() const { return MemoryOffset; }
	uint8 GetTreeDepth() const { return TreeDepth; }
	bool HasInstance() const { return bCreateNodeInstance; }
	bool IsInstanced() const { return bIsInstanced; }
	UBlackboardData* GetBlackboardAsset() const;
	FString GetNodeName() const;

	UPROPERTY(EditAnywhere, Category = "Description")
	FString NodeName;

protected:
	uint8 bCreateNodeInstance : 1;

private:
	friend class UBehaviorTreeComponent;

	// Set on the per-run copies.
	uint8 bIsInstanced : 1;
	UBehaviorTree* TreeAsset = nullptr;
	UBTCompositeNode* ParentNode = nullptr;
	uint16 ExecutionIndex = 0;
	uint16 MemoryOffset = 0;
	uint8 TreeDepth = 0;
};
