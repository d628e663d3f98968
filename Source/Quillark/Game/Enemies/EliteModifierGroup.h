#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EliteModifier.h"
#include "EliteModifierGroup.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FEliteModifierGroupEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Elite")
	UEliteModifier* Modifier = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	float Weight = 0.f;
};

// A slot filled by one of several modifiers, picked by weight.
UCLASS(Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API UEliteModifierGroup : public UEliteModifierSlotFiller
{
	GENERATED_BODY()

public:
	// None for no entries or weights summing to exactly 0.
	virtual UEliteModifier* GetRandomModifier() override;
	float SumWeights() const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	TArray<FEliteModifierGroupEntry> Modifiers;
};
