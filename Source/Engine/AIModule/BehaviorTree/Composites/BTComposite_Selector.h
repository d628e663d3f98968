#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTCompositeNode.h"
#include "BTComposite_Selector.generated.h"

// Runs its children in order until one succeeds; fails when every one failed.
UCLASS()
class AIMODULE_API UBTComposite_Selector : public UBTCompositeNode
{
	GENERATED_BODY()

public:
	UBTComposite_Selector();

	virtual int32 GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const override;
};
