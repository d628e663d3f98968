#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "ZRNActorComponent.h"
#include "ZRNInventoryComponent.h"
#include "ZRNInventoryItemComponent.generated.h"

class UZRNInventoryComponent;

// Marks an actor as an item an inventory can carry, and remembers the class of the pickup it
// was spawned from, so a carried item can be saved and made again from that pickup. A carried
// item is owned by the actor whose inventory carries it, on every machine (the owner replicates).
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAMEEX_API UZRNInventoryItemComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void SetSpawnerClass(TSubclassOf<AActor> InSpawnerClass) { SpawnerClass = InSpawnerClass; }
	UFUNCTION(BlueprintPure, Category = "Inventory")
	TSubclassOf<AActor> GetSpawnerClass() const { return SpawnerClass; }

	// The actor whose inventory carries the item: the item actor's owner; null when it has none.
	UFUNCTION(BlueprintPure, Category = "Inventory")
	AActor* GetInventoryOwner() const;
	// The inventory of the owner that lists the item; null when none does.
	UFUNCTION(BlueprintPure, Category = "Inventory")
	UZRNInventoryComponent* GetInventory() const;
	// On the authority: the inventory that carries the item lets go of it.
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void RemoveFromInventory();

	// Raised on the authority when an inventory took the item in through AddItemByActor.
	UPROPERTY(BlueprintAssignable, Category = "Inventory")
	FZRNInventoryItemAddedSignature OnAddedToInventory;

private:
	UPROPERTY(VisibleAnywhere, Category = "Inventory")
	TSubclassOf<AActor> SpawnerClass;
};
