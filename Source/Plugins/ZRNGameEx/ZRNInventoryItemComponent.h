#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "ZRNActorComponent.h"
#include "ZRNInventoryItemComponent.generated.h"

// Marks an actor as an item an inventory can carry, and remembers the class of the pickup it
// was spawned from, so a carried item can be saved and made again from that pickup.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNGAMEEX_API UZRNInventoryItemComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void SetSpawnerClass(TSubclassOf<AActor> InSpawnerClass) { SpawnerClass = InSpawnerClass; }
	UFUNCTION(BlueprintPure, Category = "Inventory")
	TSubclassOf<AActor> GetSpawnerClass() const { return SpawnerClass; }

private:
	UPROPERTY(VisibleAnywhere, Category = "Inventory")
	TSubclassOf<AActor> SpawnerClass;
};
