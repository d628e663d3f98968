/*
 * Picks the selector's next child from the previous child's index and result.
 */
#include "BehaviorTree/Composites/BTComposite_Selector.h"

UBTComposite_Selector::UBTComposite_Selector()
{
	NodeName = TEXT("Selector");
}

int32 UBTComposite_Selector::GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const
{
	if (PrevChild == BTSpecialChild::NotInitialized)
	{
		return GetChildrenNum() > 0 ? 0 : BTSpecialChild::ReturnToParent;
	}
	// Only a failure moves on: with 3 children, a failed child 1 leads to child 2, a failed child
	// 2 to the parent.
	if (LastResult == EBTNodeResult::Failed && PrevChild + 1 < GetChildrenNum())
	{
		return PrevChild + 1;
	}
	return BTSpecialChild::ReturnToParent;
}
