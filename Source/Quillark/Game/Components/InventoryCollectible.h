#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CollectibleBase.h"
#include "UObject/SoftObjectPtr.h"
#include "InventoryCollectible.generated.h"

/*
 * An item for the player's inventory. Its item actor is made on the first focus (or handed
 * over by the pockets when they drop an item) so the pockets can offer it, and goes to the
 * collector's inventory with the collection. A limit caps how many items of the class a player
 * may carry; the tower mode has a limit of its own.
 */
UCLASS(Blueprintable)
class QUILLARK_API AInventoryCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	AInventoryCollectible();
	explicit AInventoryCollectible(const FObjectInitializer& ObjectInitializer);

	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	virtual bool CanBeCollected_Implementation(APlayerCharacter* Collector) override;
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override;
	virtual void OnCollectibleGainFocus_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual void OnCollectibleLoseFocus_Implementation(ACorvainPlayerController* InteractingController) override;

	// Takes an existing item actor (and its class) and attaches it to the pickup.
	UFUNCTION(BlueprintCallable, Category = "Collectible")
	void SetItemActor(AActor* InItemActor);
	// Whether the collector carries as many items of ItemClass as the current limit allows.
	bool IsCollectLimitReached(const APlayerCharacter* Collector) const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	TSoftClassPtr<AActor> ItemClass;

	// At most this many items of the class per player; 0 or less is no limit.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	int32 MaxCollectCount = 0;

	// The limit in the tower mode instead.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Collectible")
	int32 TimelessTowerMaxCollectCount = 0;

	UPROPERTY(Replicated, Transient, BlueprintReadOnly, Category = "Collectible")
	AActor* ItemActor = nullptr;

protected:
	virtual void UpdateBlockedPrompt(APlayerCharacter* Collector, FText& Prompt) override;
	// Hands the item to the collector's inventory once its class is loaded.
	void HandOverItem(APlayerCharacter* Collector, UClass* LoadedClass, AActor* Item);
};
