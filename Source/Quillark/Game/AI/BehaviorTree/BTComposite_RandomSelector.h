#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTCompositeNode.h"
#include "Containers/ArrayView.h"
#include "Game/AI/BehaviorTree/BTCompositeChildOrder.h"
#include "BTComposite_RandomSelector.generated.h"

/**
 * A selector that tries its children in a weighted random order made anew each activation
 * (ChildWeights; without weights every child weighs 1, past their end 0). A child started
 * MaxAllowedStreakForFirstPick times in a row is put last in the next order. With
 * bChooseAllChildren every child runs once per activation, whatever each returns. Serves at most
 * 127 children (its pick history holds signed 8-bit indices); further ones are never picked.
 */
UCLASS()
class QUILLARK_API UBTComposite_RandomSelector : public UBTCompositeNode
{
	GENERATED_BODY()

public:
	static constexpr int32 MaxChildren = 127;
	static constexpr int32 HistorySize = 16;

	struct FBTComposite_RandomSelectorMemory
	{
		FBTCompositeChildOrder IterationOrder;
		// The children the selector started, newest at PickHistoryHead; -1 for an empty entry.
		int8 PickHistory[HistorySize];
		int8 PickHistoryHead;
		// Position in IterationOrder in the choose-all mode; -1 before an activation's first child.
		int8 ChooseAllCursor;
	};

	using FWeightedChild = TPair<int32, float>;

	UBTComposite_RandomSelector();

	virtual uint16 GetInstanceMemorySize() const override;
	virtual void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const override;
	virtual int32 GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const override;

	// Makes this activation's order and stores it in the node memory.
	void GenerateIterationOrder(FBTNodeSearchData& SearchData, FBTCompositeChildOrder& OutOrder) const;
	// A new order with bGenerate, else a copy of the stored one.
	void GetIterationOrder(bool bGenerate, FBTNodeSearchData& SearchData, FBTCompositeChildOrder& OutOrder) const;
	// The child whose streak of starts reached the limit (it goes last), or -1.
	int32 GetChildToSkip(FBTNodeSearchData& SearchData) const;
	float GetChildWeight(int32 ChildIndex) const;
	static float SumWeights(TArrayView<const FWeightedChild> Candidates);

	FBTComposite_RandomSelectorMemory* GetRandomSelectorNodeMemory(FBTNodeSearchData& SearchData) const;
	FBTComposite_RandomSelectorMemory* GetRandomSelectorNodeMemory(uint8* NodeMemory) const;

	UPROPERTY(EditAnywhere, Category = "Random")
	TArray<float> ChildWeights;

	UPROPERTY(EditAnywhere, Category = "Random")
	int32 MaxAllowedStreakForFirstPick = 3;

	UPROPERTY(EditAnywhere, Category = "Random")
	bool bChooseAllChildren = false;

private:
	void PushPick(FBTComposite_RandomSelectorMemory& Memory, int32 ChildIndex) const;
};
