#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "MetaModifierLootData.generated.h"

class UMetaModifierComponent;

// A meta-modifier's loot override: a drop of GroupIn becomes GroupOut, with its own odds and count.
USTRUCT(BlueprintType)
struct QUILLARK_API FMetaModifierLootData
{
	GENERATED_BODY()

	// Whether the override switches a drop of Group for the holder of Modifier: only GroupIn, then
	// a fresh draw with SwitchProbability plus the value for a player holder.
	bool ShouldSwitch(const UMetaModifierComponent& Modifier, ECollectibleDropGroup Group) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	ECollectibleDropGroup GroupIn = ECollectibleDropGroup::UNKNOWN;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	ECollectibleDropGroup GroupOut = ECollectibleDropGroup::UNKNOWN;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float Probability = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	int32 SpawnCount = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	float SwitchProbability = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Loot")
	FMetaModifierValueData SwitchProbabilityValue;
};
