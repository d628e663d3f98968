#pragma once

#include "CoreMinimal.h"
#include "Game/Components/ThingDestructionTypes.h"
#include "Logging/LogRateLimiter.h"
#include "ZRNActorComponent.h"
#include "ThingDestructionComponent.generated.h"

class AEffectContainer;
class APlayerCharacter;
class UInventory;
class UMetaModifierComponent;

/*
 * Destroys one thing its owner holds, chosen at random among the allowed kinds it has (an
 * artefact, a door key, a fragment, a positive mod or a slot upgrade of the current gun, a
 * maximum-health upgrade point, money), or else a slice of maximum health: when the inventory
 * is full of curses, or when an effect asks. The host chooses and removes; every machine shows
 * the effect; the owning client's HUD hears what went. Each category can be switched off; all
 * are allowed on a new component.
 */
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UThingDestructionComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UThingDestructionComponent();

	virtual void BeginPlay() override;

	// Destroys one thing of the allowed kinds (every kind for an empty set), through the host.
	UFUNCTION(BlueprintCallable, Category = "Destruction")
	void DestroyThing(const TSet<EInventoryThingDestructionType>& AllowedTypes);

	// The host takes a client's call for its own things only, with kinds that exist, at most
	// once a second: an inventory fills up with curses and effects fire no faster. The allowed
	// kinds travel as a list (the network carries no sets); an empty one allows every kind.
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_DestroyThing(const TArray<EInventoryThingDestructionType>& AllowedTypes);
	void Server_DestroyThing_Implementation(const TArray<EInventoryThingDestructionType>& AllowedTypes);
	bool Server_DestroyThing_Validate(const TArray<EInventoryThingDestructionType>& AllowedTypes) { return true; }

	UFUNCTION(NetMulticast, Unreliable)
	void Multicast_ShowDestructionVisuals(EInventoryThingDestructionType DestructionType);

	UFUNCTION(Client, Reliable)
	void Client_BroadcastThingDestroyed(const FInventoryThingDestruction& ThingDestruction);

	// A modifier tagged so in its definition is never taken.
	static const FName DestructionDisabledTag;
	static constexpr double ClientCallInterval = 1.0;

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
	TSubclassOf<AEffectContainer> DestructionEffect;

	UPROPERTY(BlueprintAssignable, Category = "Destruction")
	FThingDestroyedSignature OnThingDestroyed;

private:
	UFUNCTION()
	void HandleCursesFull(UInventory* Inventory);

	bool AcceptClientCall(const TArray<EInventoryThingDestructionType>& AllowedTypes);
	void CollectCandidates(const UInventory& Inventory, const TSet<EInventoryThingDestructionType>& AllowedTypes, TArray<EInventoryThingDestructionType>& Out) const;
	FInventoryThingDestruction Destroy(UInventory& Inventory, EInventoryThingDestructionType Type) const;
	void CollectArtefacts(const APlayerCharacter& Player, TArray<UMetaModifierComponent*>& Out) const;
	void LogRefusedCall(const TCHAR* Why);

	double LastClientCallTime = -1.0e9;
	FLogRateLimiter RefusedCallWarning;
};
