/*
 * Runs children in a weighted random order, in one of two modes. Normally an activation draws an
 * order, tries it until a child does not fail, and logs each child started in a ring that limits
 * streaks. With bChooseAllChildren a cursor hands out the whole order whatever the results. Both
 * modes share the order kept in node memory, which must survive between calls.
 */
#include "Game/AI/BehaviorTree/BTComposite_RandomSelector.h"

namespace
{
// Rolls that may pass over every candidate (only when PrevLast is kept from the front and stands
// last) before the first candidate other than PrevLast is taken: a roll that can never pick, when
// every other candidate weighs 0, must not hang the search.
constexpr int32 MaxRolls = 64;
} // namespace

UBTComposite_RandomSelector::UBTComposite_RandomSelector()
{
	NodeName = TEXT("Random Selector");
}

uint16 UBTComposite_RandomSelector::GetInstanceMemorySize() const
{
	return MemorySizeWithRecord<FBTComposite_RandomSelectorMemory>();
}

void UBTComposite_RandomSelector::InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const
{
	Super::InitializeMemory(OwnerComp, NodeMemory, InitType);
	if (InitType == EBTMemoryInit::Initialize)
	{
		FBTComposite_RandomSelectorMemory* Memory = GetRandomSelectorNodeMemory(NodeMemory);
		for (int8& Entry : Memory->PickHistory)
		{
			Entry = -1;
		}
		// PushPick advances before it writes, so the first pick lands in slot 0.
		Memory->PickHistoryHead = HistorySize - 1;
		Memory->ChooseAllCursor = -1;
	}
}

UBTComposite_RandomSelector::FBTComposite_RandomSelectorMemory* UBTComposite_RandomSelector::GetRandomSelectorNodeMemory(FBTNodeSearchData& SearchData) const
{
	return GetRandomSelectorNodeMemory(GetNodeMemoryRaw(SearchData));
}

UBTComposite_RandomSelector::FBTComposite_RandomSelectorMemory* UBTComposite_RandomSelector::GetRandomSelectorNodeMemory(uint8* NodeMemory) const
{
	return GetRecord<FBTComposite_RandomSelectorMemory>(NodeMemory);
}

float UBTComposite_RandomSelector::GetChildWeight(int32 ChildIndex) const
{
	// No weights means equal chances. Once any are given, a child beyond the list weighs 0, though
	// it still gets a place in the order.
	if (ChildWeights.Num() == 0)
	{
		return 1.f;
	}
	return ChildWeights.IsValidIndex(ChildIndex) ? ChildWeights[ChildIndex] : 0.f;
}

float UBTComposite_RandomSelector::SumWeights(TArrayView<const FWeightedChild> Candidates)
{
	float Total = 0.f;
	for (const FWeightedChild& Candidate : Candidates)
	{
		Total += Candidate.Value;
	}
	return Total;
}

int32 UBTComposite_RandomSelector::GetChildToSkip(FBTNodeSearchData& SearchData) const
{
	if (MaxAllowedStreakForFirstPick <= 0)
	{
		return INDEX_NONE;
	}
	const FBTComposite_RandomSelectorMemory* Memory = GetRandomSelectorNodeMemory(SearchData);
	// Before any pick this is -1, which equals INDEX_NONE and so skips nothing.
	const int32 Last = Memory->PickHistory[Memory->PickHistoryHead];
	// The limit is read as a signed byte, as the history's indices are.
	const int32 Streak = int8(MaxAllowedStreakForFirstPick & 0xFF);
	if (Streak <= 1)
	{
		return Last;
	}
	// With a streak of 3, latest picks 2, 2, 2 skip child 2, while 2, 2, 0 skip none. Adding
	// HistorySize keeps the index from going negative, and a longer streak is judged by the whole
	// ring.
	for (int32 Back = 1; Back < FMath::Min(Streak, HistorySize); ++Back)
	{
		if (Memory->PickHistory[(Memory->PickHistoryHead - Back + HistorySize) % HistorySize] != Last)
		{
			return INDEX_NONE;
		}
	}
	return Last;
}

void UBTComposite_RandomSelector::GenerateIterationOrder(FBTNodeSearchData& SearchData, FBTCompositeChildOrder& OutOrder) const
{
	FBTComposite_RandomSelectorMemory* Memory = GetRandomSelectorNodeMemory(SearchData);
	const int32 Skip = bChooseAllChildren ? INDEX_NONE : GetChildToSkip(SearchData);
	FWeightedChild Candidates[MaxChildren];
	int32 NumCandidates = 0;
	for (int32 Child = 0; Child < FMath::Min(GetChildrenNum(), MaxChildren); ++Child)
	{
		if (Child != Skip)
		{
			Candidates[NumCandidates++] = FWeightedChild(Child, GetChildWeight(Child));
		}
	}
	// Read before the order is overwritten at the end. In choose-all mode with a limit of 1, it
	// keeps the child that closed one round from opening the next.
	const int32 PrevLast = Memory->IterationOrder.Last();
	const bool bAvoidPrevLast = bChooseAllChildren && MaxAllowedStreakForFirstPick == 1;
	OutOrder.Reset();
	int32 Rolls = 0;
	// Draws without replacement: each pick leaves the pool and the remaining weights are summed
	// again.
	while (NumCandidates > 1)
	{
		float Roll = FMath::Rand() / 32767.f * SumWeights(TArrayView<const FWeightedChild>(Candidates, NumCandidates));
		int32 Picked = INDEX_NONE;
		for (int32 Index = 0; Index < NumCandidates && Picked == INDEX_NONE; ++Index)
		{
			const FWeightedChild& Candidate = Candidates[Index];
			const bool bKeptFromFront = bAvoidPrevLast && Candidate.Key == PrevLast && OutOrder.IsEmpty();
			// With weights 1, 2, 1 and a roll of 2.5, the first is passed, leaving 1.5, which
			// falls within the second's 2. The last candidate takes any roll that gets that far,
			// so nothing is picked only when that one is being kept from the front.
			if ((Roll >= Candidate.Value && Index < NumCandidates - 1) || bKeptFromFront)
			{
				Roll -= Candidate.Value;
				continue;
			}
			Picked = Index;
		}
		if (Picked == INDEX_NONE && ++Rolls >= MaxRolls)
		{
			// At least two candidates with different indices remain here, so if the first is
			// PrevLast the second is not.
			Picked = Candidates[0].Key != PrevLast ? 0 : 1;
		}
		if (Picked != INDEX_NONE)
		{
			OutOrder.Add(Candidates[Picked].Key);
			// The last candidate fills the gap; the pool's own order does not affect the odds.
			Candidates[Picked] = Candidates[--NumCandidates];
		}
	}
	if (NumCandidates == 1)
	{
		OutOrder.Add(Candidates[0].Key);
	}
	// With a single child that is skipped the pool was empty, and this makes it the whole order.
	if (Skip != INDEX_NONE)
	{
		// Still tried, but last.
		OutOrder.Add(Skip);
	}
	// Later calls of the activation walk this copy, and its last entry becomes PrevLast for the
	// next draw.
	Memory->IterationOrder = OutOrder;
}

void UBTComposite_RandomSelector::GetIterationOrder(bool bGenerate, FBTNodeSearchData& SearchData, FBTCompositeChildOrder& OutOrder) const
{
	// Generating is not a plain read: it rolls anew and replaces the stored order.
	if (bGenerate)
	{
		GenerateIterationOrder(SearchData, OutOrder);
	}
	else
	{
		OutOrder = GetRandomSelectorNodeMemory(SearchData)->IterationOrder;
	}
}

void UBTComposite_RandomSelector::PushPick(FBTComposite_RandomSelectorMemory& Memory, int32 ChildIndex) const
{
	// The head always marks the newest pick, and once the ring is full the oldest is overwritten.
	Memory.PickHistoryHead = int8((Memory.PickHistoryHead + 1) % HistorySize);
	Memory.PickHistory[Memory.PickHistoryHead] = int8(ChildIndex);
}

int32 UBTComposite_RandomSelector::GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const
{
	FBTComposite_RandomSelectorMemory* Memory = GetRandomSelectorNodeMemory(SearchData);
	FBTCompositeChildOrder Order;
	// This mode looks at neither PrevChild nor LastResult; the cursor alone says what comes next,
	// and no pick enters the history.
	if (bChooseAllChildren)
	{
		const int32 NumChildren = FMath::Min(GetChildrenNum(), MaxChildren);
		const int32 Cursor = Memory->ChooseAllCursor;
		// Must come before the cursor tests, as an empty order has no first entry to return.
		if (NumChildren == 0)
		{
			return BTSpecialChild::ReturnToParent;
		}
		if (Cursor >= NumChildren)
		{
			Memory->ChooseAllCursor = -1;
			return BTSpecialChild::ReturnToParent;
		}
		if (Cursor < 0)
		{
			GenerateIterationOrder(SearchData, Order);
			// The cursor is the next position to hand out. Three children take it from -1 to 1, 2
			// and 3, and the fourth call resets it and returns to the parent.
			Memory->ChooseAllCursor = 1;
			return Order[0];
		}
		Memory->ChooseAllCursor = int8(Cursor + 1);
		return Memory->IterationOrder[Cursor];
	}
	if (PrevChild == BTSpecialChild::NotInitialized)
	{
		GenerateIterationOrder(SearchData, Order);
		if (Order.IsEmpty())
		{
			return BTSpecialChild::ReturnToParent;
		}
		PushPick(*Memory, Order[0]);
		return Order[0];
	}
	if (LastResult != EBTNodeResult::Failed)
	{
		return BTSpecialChild::ReturnToParent;
	}
	// A child missing from the order gives -1, so the walk starts at the front, or ends at once
	// when the order is empty.
	const int32 Position = Memory->IterationOrder.Find(PrevChild);
	if (Position == Memory->IterationOrder.Num() - 1)
	{
		return BTSpecialChild::ReturnToParent;
	}
	const int32 Next = Memory->IterationOrder[Position + 1];
	// Fallback tries are logged as well, so a streak counts every child started, not just the
	// first of each activation.
	PushPick(*Memory, Next);
	return Next;
}
