#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EliteModifierSlotFiller.h"
#include "EliteModifier.generated.h"

class AEnemyBase;

// One thing that makes an elite harder; content writes its effect.
UCLASS(Blueprintable, EditInlineNew, DefaultToInstanced)
class QUILLARK_API UEliteModifier : public UEliteModifierSlotFiller
{
	GENERATED_BODY()

public:
	virtual UEliteModifier* GetRandomModifier() override { return this; }

	UFUNCTION(BlueprintImplementableEvent, Category = "Elite")
	void ApplyToEnemy(AEnemyBase* Enemy);

	// Searched by the elite asset's tag lookups.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	FString Tag;
	// A probability for some selections, a relative weight for others.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	float Weight = 0.f;
};
