#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTCompositeNode.h"
#include "BTComposite_Sequence.generated.h"

// Runs its children in order until one fails; succeeds when every one succeeded.
UCLASS()
class AIMODULE_API UBTComposite_Sequence : public UBTCompositeNode
{
	GENERATED_BODY()

public:
	UBTComposite_Sequence();

	virtual int32 GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const override;
};
