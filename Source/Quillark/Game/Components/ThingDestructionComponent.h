#pragma once

#include "CoreMinimal.h"
#include "Game/Components/ThingDestructionTypes.h"
#include "ZRNActorComponent.h"
#include "ThingDestructionComponent.generated.h"

class UGameplayEffect;
class UInventory;

/*
 * Destroys things in its owner's inventory (a curse that finds the inventory full of curses, a
 * hazard that takes an artefact) and tells the owning client's HUD what went. Each category
 * can be switched off; all are allowed on a new component.
 */
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UThingDestructionComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UThingDestructionComponent();

	virtual void BeginPlay() override;

	UFUNCTION(Client, Reliable)
	void Client_BroadcastThingDestroyed(const FInventoryThingDestruction& ThingDestruction);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	bool bDestroyArtefactEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	bool bDestroyWeaponModEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	bool bDestroyDoorKeyEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	bool bDestroyFragmentEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	bool bDestroyWeaponUpgradeEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	bool bDestroyMaxHealthUpgradeEnabled = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	int32 DestructionMaxMoneyDecrease = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	float DestructionMaxHealthDecrease = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	TSubclassOf<UGameplayEffect> DestructionEffect;

	UPROPERTY(BlueprintAssignable, Category = "Destruction")
	FThingDestroyedSignature OnThingDestroyed;

private:
	// What a full set of curses destroys comes with the destruction's own steps.
	UFUNCTION()
	void HandleCursesFull(UInventory* Inventory) {}
};
