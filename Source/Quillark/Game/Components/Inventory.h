#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Inventory.generated.h"

// The player's items, money and keys, and the questions about the meta-modifiers it holds.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UInventory : public UActorComponent
{
	GENERATED_BODY()

public:
	// The owner's meta-modifier owner draws a random curse for it.
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void ApplyCurse();
};
