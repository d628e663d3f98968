#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "ArenaMedkitItem.generated.h"

class UConsumableComponent;
class UPocketItemComponent;
class UZRNInventoryItemComponent;

// The arena's health consumable, as a player carries it in a pocket: at its consume moment (on
// the host) it heals the player carrying it by HealAmount.
UCLASS()
class QUILLARK_API AArenaMedkitItem : public AActor
{
	GENERATED_BODY()

public:
	AArenaMedkitItem();

	virtual void BeginPlay() override;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Medkit")
	float HealAmount = 50.f;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Medkit")
	UZRNInventoryItemComponent* Item = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Medkit")
	UPocketItemComponent* PocketItem = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Medkit")
	UConsumableComponent* Consumable = nullptr;

private:
	UFUNCTION()
	void HandleConsume(UConsumableComponent* UsedConsumable);
};
