/*
 * Keeps a node's place in its tree and finds what belongs to it in a given run. InitializeNode
 * stores the place, GetNodeMemoryRaw asks the component for the memory in the searched instance,
 * and GetNodeInstance chooses between the shared node and its per-run copy.
 */
#include "BehaviorTree/BTNode.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardData.h"

DEFINE_LOG_CATEGORY(LogBehaviorTree);

UBTNode::UBTNode()
{
	bCreateNodeInstance = false;
	bIsInstanced = false;
}

void UBTNode::InitializeFromAsset(UBehaviorTree& Asset)
{
	TreeAsset = &Asset;
}

void UBTNode::InitializeNode(UBehaviorTree* InTreeAsset, UBTCompositeNode* InParentNode, uint16 InExecutionIndex, uint16 InMemoryOffset, uint8 InTreeDepth)
{
	TreeAsset = InTreeAsset;
	ParentNode = InParentNode;
	ExecutionIndex = InExecutionIndex;
	MemoryOffset = InMemoryOffset;
	TreeDepth = InTreeDepth;
}

FString UBTNode::GetNodeName() const
{
	return NodeName.Len() > 0 ? NodeName : GetClass()->GetName();
}

FString UBTNode::GetStaticDescription() const
{
	return GetNodeName();
}

UBlackboardData* UBTNode::GetBlackboardAsset() const
{
	return TreeAsset != nullptr ? TreeAsset->BlackboardAsset : nullptr;
}

uint8* UBTNode::GetNodeMemoryRaw(FBTNodeSearchData& SearchData) const
{
	return SearchData.OwnerComp.GetNodeMemory(this, SearchData.InstanceIdx);
}

UBTNode* UBTNode::GetNodeInstance(const UBehaviorTreeComponent& OwnerComp) const
{
	// A per-run copy already is the object to call, and a node without the flag has none, so both
	// answer themselves.
	if (!bCreateNodeInstance || bIsInstanced)
	{
		return const_cast<UBTNode*>(this);
	}
	UBTNode* Instance = OwnerComp.GetNodeInstance(this, OwnerComp.FindInstanceContainingNode(this));
	// Falls back to the shared node when the component has no copy, so the result is not null.
	return Instance != nullptr ? Instance : const_cast<UBTNode*>(this);
}
