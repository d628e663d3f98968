#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "PocketsComponent.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FPocketsEventSignature);

// The player's consumable pockets: choosing and using a consumable.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPocketsComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The item in the selected pocket, or null.
	UFUNCTION(BlueprintPure, Category = "Pockets")
	AActor* GetSelectedPocketItem() const { return SelectedPocketItem; }
	void SetSelectedPocketItem(AActor* Item) { SelectedPocketItem = Item; }

	UPROPERTY(BlueprintAssignable, Category = "Pockets")
	FPocketsEventSignature OnSelectAndConsumePressed;

	UPROPERTY(BlueprintAssignable, Category = "Pockets")
	FPocketsEventSignature OnSelectAndConsumeReleased;

	// A collected consumable is offered for a pocket instead of being stored at once.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Pockets")
	bool bConsumableCollectionNominationActive = false;

	// The consumable choice stays where it is.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Pockets")
	bool bNoConsumableSwitchingActive = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Pockets")
	AActor* SelectedPocketItem = nullptr;
};
