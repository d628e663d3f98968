/*
 * Picks children in a cycle whose position outlives an activation. GetNextChildHandler keeps that
 * position in node memory, next to a count of failures that starts over with each activation.
 */
#include "Game/AI/BehaviorTree/BTComposite_FlipFlopSelector.h"

UBTComposite_FlipFlopSelector::UBTComposite_FlipFlopSelector()
{
	NodeName = TEXT("FlipFlop Selector");
}

uint16 UBTComposite_FlipFlopSelector::GetInstanceMemorySize() const
{
	return MemorySizeWithRecord<FBTComposite_FlipFlopSelectorMemory>();
}

void UBTComposite_FlipFlopSelector::InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const
{
	Super::InitializeMemory(OwnerComp, NodeMemory, InitType);
	// Other kinds of initialization keep the record, so the alternation carries on where it was.
	if (InitType == EBTMemoryInit::Initialize)
	{
		FBTComposite_FlipFlopSelectorMemory* Memory = GetFlipFlopSelectorNodeMemory(NodeMemory);
		// INDEX_NONE is -1, so the first step to (-1 + 1) % NumChildren gives child 0.
		Memory->LastChildIndex = INDEX_NONE;
		Memory->FailedThisActivation = 0;
	}
}

UBTComposite_FlipFlopSelector::FBTComposite_FlipFlopSelectorMemory* UBTComposite_FlipFlopSelector::GetFlipFlopSelectorNodeMemory(FBTNodeSearchData& SearchData) const
{
	return GetFlipFlopSelectorNodeMemory(GetNodeMemoryRaw(SearchData));
}

UBTComposite_FlipFlopSelector::FBTComposite_FlipFlopSelectorMemory* UBTComposite_FlipFlopSelector::GetFlipFlopSelectorNodeMemory(uint8* NodeMemory) const
{
	return GetRecord<FBTComposite_FlipFlopSelectorMemory>(NodeMemory);
}

int32 UBTComposite_FlipFlopSelector::GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const
{
	const int32 NumChildren = GetChildrenNum();
	FBTComposite_FlipFlopSelectorMemory* Memory = GetFlipFlopSelectorNodeMemory(SearchData);
	if (PrevChild == BTSpecialChild::NotInitialized)
	{
		// Also keeps the modulo below from dividing by zero.
		if (NumChildren == 0)
		{
			return BTSpecialChild::ReturnToParent;
		}
		Memory->FailedThisActivation = 0;
		// LastChildIndex is the last child tried, not the one that opened the activation: if 0
		// fails and 1 succeeds, the next activation opens with 2.
		Memory->LastChildIndex = (Memory->LastChildIndex + 1) % NumChildren;
		return Memory->LastChildIndex;
	}
	// The count rises only on a failure, as the first test short-circuits. With three children the
	// third failure reaches 3 and ends the activation.
	if (LastResult != EBTNodeResult::Failed || ++Memory->FailedThisActivation >= NumChildren)
	{
		return BTSpecialChild::ReturnToParent;
	}
	Memory->LastChildIndex = (Memory->LastChildIndex + 1) % NumChildren;
	return Memory->LastChildIndex;
}
