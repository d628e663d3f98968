/*
 * Draws a random permutation of the child indices when the node is activated, keeps it in the node
 * memory and walks it one step per child that succeeds. GetNextChildHandler drives this: its first
 * call in an activation generates and stores the order, and later calls read the stored one, so
 * generation has to come first. No cursor is kept; the place in the order is found again from the
 * child that just ended.
 */
#include "Game/AI/BehaviorTree/BTComposite_ShuffleSequence.h"

UBTComposite_ShuffleSequence::UBTComposite_ShuffleSequence()
{
	NodeName = TEXT("Shuffle Sequence");
}

uint16 UBTComposite_ShuffleSequence::GetInstanceMemorySize() const
{
	// Names the same record type that GetShuffleSequenceNodeMemory reads; the two must change
	// together.
	return MemorySizeWithRecord<FBTComposite_ShuffleSequenceMemory>();
}

void UBTComposite_ShuffleSequence::InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const
{
	// The order is made at every activation; nothing of it needs setting up.
	Super::InitializeMemory(OwnerComp, NodeMemory, InitType);
}

UBTComposite_ShuffleSequence::FBTComposite_ShuffleSequenceMemory* UBTComposite_ShuffleSequence::GetShuffleSequenceNodeMemory(FBTNodeSearchData& SearchData) const
{
	return GetShuffleSequenceNodeMemory(GetNodeMemoryRaw(SearchData));
}

UBTComposite_ShuffleSequence::FBTComposite_ShuffleSequenceMemory* UBTComposite_ShuffleSequence::GetShuffleSequenceNodeMemory(uint8* NodeMemory) const
{
	return GetRecord<FBTComposite_ShuffleSequenceMemory>(NodeMemory);
}

void UBTComposite_ShuffleSequence::GenerateIterationOrder(FBTNodeSearchData& SearchData, FBTCompositeChildOrder& OutOrder) const
{
	uint8 Remaining[FBTCompositeChildOrder::Capacity];
	// Indices are kept in one byte each and the array is fixed, so the count is cut to the
	// capacity.
	int32 NumRemaining = FMath::Min(GetChildrenNum(), FBTCompositeChildOrder::Capacity);
	for (int32 Child = 0; Child < NumRemaining; ++Child)
	{
		Remaining[Child] = uint8(Child);
	}
	OutOrder.Reset();
	while (NumRemaining > 1)
	{
		// The 15-bit generator reaches 1 itself, so the position is held inside the list.
		const int32 Position = FMath::Min(int32(FMath::Rand() / 32767.f * NumRemaining), NumRemaining - 1);
		OutOrder.Add(Remaining[Position]);
		// The last entry fills the gap, so no index is drawn twice. With 0, 1, 2 and position 1
		// drawn, 1 goes out and 0, 2 remain; drawing position 1 again gives 2, and the leftover 0
		// ends the order 1, 2, 0.
		Remaining[Position] = Remaining[--NumRemaining];
	}
	if (NumRemaining == 1)
	{
		OutOrder.Add(Remaining[0]);
	}
	GetShuffleSequenceNodeMemory(SearchData)->IterationOrder = OutOrder;
}

void UBTComposite_ShuffleSequence::GetIterationOrder(bool bGenerate, FBTNodeSearchData& SearchData, FBTCompositeChildOrder& OutOrder) const
{
	if (bGenerate)
	{
		GenerateIterationOrder(SearchData, OutOrder);
	}
	else
	{
		OutOrder = GetShuffleSequenceNodeMemory(SearchData)->IterationOrder;
	}
}

int32 UBTComposite_ShuffleSequence::GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const
{
	if (PrevChild == BTSpecialChild::NotInitialized)
	{
		FBTCompositeChildOrder Order;
		GenerateIterationOrder(SearchData, Order);
		// Without children the order is empty and has no first entry to read.
		return Order.IsEmpty() ? BTSpecialChild::ReturnToParent : Order[0];
	}
	if (LastResult != EBTNodeResult::Succeeded)
	{
		return BTSpecialChild::ReturnToParent;
	}
	const FBTCompositeChildOrder& Order = GetShuffleSequenceNodeMemory(SearchData)->IterationOrder;
	// An index occurs once in the order, so the match is unambiguous. In 1, 2, 0, child 2 leads to
	// 0, and child 0 ends the sequence.
	const int32 Position = Order.Find(PrevChild);
	return Position >= 0 && Position + 1 < Order.Num() ? Order[Position + 1] : BTSpecialChild::ReturnToParent;
}
