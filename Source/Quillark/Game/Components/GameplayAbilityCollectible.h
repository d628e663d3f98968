#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Components/CollectibleBase.h"
#include "GameplayAbilityCollectible.generated.h"

UENUM(BlueprintType)
enum class EAbilityCollectibleTypes : uint8
{
	GiveAbility = 0,
	SetLevel = 1,
};

// Gives a gameplay ability, or sets the level of one given already, to the collector and, in
// co-op, to the other player too; both inventories remember it when asked to.
UCLASS(Blueprintable)
class QUILLARK_API AGameplayAbilityCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	AGameplayAbilityCollectible();
	explicit AGameplayAbilityCollectible(const FObjectInitializer& ObjectInitializer);

	virtual bool CanBeCollected_Implementation(APlayerCharacter* Collector) override;
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	EAbilityCollectibleTypes AbilityCollectibleType = EAbilityCollectibleTypes::GiveAbility;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	FCorvainGameplayAbilityBindInfo AbilityInfo;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	bool bSaveAbilityIntoSaveGame = true;
};
