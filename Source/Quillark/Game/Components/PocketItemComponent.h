#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "ZRNActorComponent.h"
#include "PocketItemComponent.generated.h"

class UZRNInventoryComponent;

// On each consumable item actor: the kind of item (equal kinds stack in one pocket) and the
// pocket it sits in, which the host decides and every machine learns.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPocketItemComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UPocketItemComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	// On the server: hears the item's additions to an inventory, bound once however often it begins.
	virtual void BeginPlay() override;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Pockets")
	FGameplayTag ItemTag;
	// Read by nothing any more.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Pockets")
	FGameplayTag PocketTag;
	// The pocket of the item; -1 in none.
	UPROPERTY(ReplicatedUsing = OnRep_PocketIndex, BlueprintReadOnly, Category = "Pockets")
	int32 PocketIndex = -1;

private:
	UFUNCTION()
	void OnRep_PocketIndex();
	// Content's hook on an addition; nothing happens in the game itself.
	UFUNCTION()
	void HandleAddToInventory(UZRNInventoryComponent* Inventory, AActor* Item) {}
};
