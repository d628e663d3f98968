/*
 * Picks the sequence's next child from the previous child's index and result.
 */
#include "BehaviorTree/Composites/BTComposite_Sequence.h"

UBTComposite_Sequence::UBTComposite_Sequence()
{
	NodeName = TEXT("Sequence");
}

int32 UBTComposite_Sequence::GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const
{
	if (PrevChild == BTSpecialChild::NotInitialized)
	{
		return GetChildrenNum() > 0 ? 0 : BTSpecialChild::ReturnToParent;
	}
	// Only a success moves on: with 2 children, child 0 succeeding leads to child 1, child 1
	// succeeding to the parent.
	if (LastResult == EBTNodeResult::Succeeded && PrevChild + 1 < GetChildrenNum())
	{
		return PrevChild + 1;
	}
	return BTSpecialChild::ReturnToParent;
}
