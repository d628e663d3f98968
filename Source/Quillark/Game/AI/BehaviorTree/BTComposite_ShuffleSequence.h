#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTCompositeNode.h"
#include "Game/AI/BehaviorTree/BTCompositeChildOrder.h"
#include "BTComposite_ShuffleSequence.generated.h"

/**
 * A sequence that runs its children in a new random order every activation, while they succeed;
 * any other result ends it. Serves at most 255 children; further ones are never run.
 */
UCLASS()
class QUILLARK_API UBTComposite_ShuffleSequence : public UBTCompositeNode
{
	GENERATED_BODY()

public:
	struct FBTComposite_ShuffleSequenceMemory
	{
		FBTCompositeChildOrder IterationOrder;
	};

	UBTComposite_ShuffleSequence();

	virtual uint16 GetInstanceMemorySize() const override;
	virtual void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const override;
	virtual int32 GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const override;

	// Shuffles every child into a new order and stores it in the node memory.
	void GenerateIterationOrder(FBTNodeSearchData& SearchData, FBTCompositeChildOrder& OutOrder) const;
	// A new order with bGenerate, else a copy of the stored one.
	void GetIterationOrder(bool bGenerate, FBTNodeSearchData& SearchData, FBTCompositeChildOrder& OutOrder) const;

	FBTComposite_ShuffleSequenceMemory* GetShuffleSequenceNodeMemory(FBTNodeSearchData& SearchData) const;
	FBTComposite_ShuffleSequenceMemory* GetShuffleSequenceNodeMemory(uint8* NodeMemory) const;
};
