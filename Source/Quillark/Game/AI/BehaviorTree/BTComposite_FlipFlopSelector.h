#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTCompositeNode.h"
#include "BTComposite_FlipFlopSelector.generated.h"

/**
 * A selector that starts each activation with the child after the one that started the last
 * (the first activation with child 0) and, while children fail, tries the next in cyclic order.
 * A success ends it; so does a failure of every child within one activation, so a search never
 * cycles through it for ever.
 */
UCLASS()
class QUILLARK_API UBTComposite_FlipFlopSelector : public UBTCompositeNode
{
	GENERATED_BODY()

public:
	struct FBTComposite_FlipFlopSelectorMemory
	{
		// The child the selector last started; -1 until the first.
		int32 LastChildIndex;
		// Children that failed (or were refused) in the running activation.
		int32 FailedThisActivation;
	};

	UBTComposite_FlipFlopSelector();

	virtual uint16 GetInstanceMemorySize() const override;
	virtual void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const override;
	virtual int32 GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const override;

	FBTComposite_FlipFlopSelectorMemory* GetFlipFlopSelectorNodeMemory(FBTNodeSearchData& SearchData) const;
	FBTComposite_FlipFlopSelectorMemory* GetFlipFlopSelectorNodeMemory(uint8* NodeMemory) const;
};
