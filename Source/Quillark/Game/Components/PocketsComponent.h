#pragma once

#include "CoreMinimal.h"
#include "Game/Player/PlayerInputInterface.h"
#include "GameplayTagContainer.h"
#include "Logging/LogRateLimiter.h"
#include "ZRNActorComponent.h"
#include "PocketsComponent.generated.h"

class AActor;
class AInventoryCollectible;
class UCorvainSaveGame;
class UMetaModifierConnectionComponent;
class UPocketItemComponent;
class UPocketsComponent;
class UZRNInventoryComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPocketsSignature, UPocketsComponent*, Pockets);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPocketsModificationSignature, UPocketsComponent*, Pockets, int32, Modification);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPocketSelectAndConsumeSignature, UPocketsComponent*, Pockets);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FPocketsNominationIndexSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPocketSelectAndConsumeVisualsSignature, int32, Pocket);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPocketItemReplicated, UPocketsComponent*, Pockets, int32, PocketIndex);

/*
 * The player's pockets for consumables, numbered 0 to PocketCount - 1. The items stay in the
 * inventory; each carries its pocket in its UPocketItemComponent, and equal item tags stack in
 * one pocket. The host places new items, keeps the selection and the count (1, plus modifiers
 * and unlock flags, at least the lobby's minimum, at most MaxPocketCount); a full set of pockets
 * drops the replaced item in front of the player. Nomination (keyboard and mouse) picks the
 * pocket the next item replaces; the owning client tells the host its nomination and input device.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPocketsComponent : public UZRNActorComponent, public IPlayerInputInterface
{
	GENERATED_BODY()

public:
	UPocketsComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

	// ---- Queries

	UFUNCTION(BlueprintPure, Category = "Pockets")
	int32 GetPocketCount() const { return PocketCount; }
	UFUNCTION(BlueprintPure, Category = "Pockets")
	int32 GetSelectedPocket() const { return PocketIndex; }
	UFUNCTION(BlueprintPure, Category = "Pockets")
	int32 GetNominationIndex() const { return NominationIndex; }
	// The first item, in inventory order, in the pocket; null if none.
	UFUNCTION(BlueprintPure, Category = "Pockets")
	AActor* GetPocketItem(int32 Index) const;
	UFUNCTION(BlueprintPure, Category = "Pockets")
	TArray<AActor*> GetPocketItemStack(int32 Index) const;
	UFUNCTION(BlueprintPure, Category = "Pockets")
	int32 GetPocketItemStackCount(int32 Index) const { return GetPocketItemStack(Index).Num(); }
	UFUNCTION(BlueprintPure, Category = "Pockets")
	AActor* GetSelectedPocketItem() const { return GetPocketItem(PocketIndex); }
	UFUNCTION(BlueprintPure, Category = "Pockets")
	bool AreAllPocketsEmpty() const;
	UFUNCTION(BlueprintPure, Category = "Pockets")
	bool IsAnyPocketEmpty() const;
	// The first pocket without an item; PocketCount when all are full.
	UFUNCTION(BlueprintPure, Category = "Pockets")
	int32 GetCurrentAvailablePocket() const;
	// One more than that; PocketCount when all are full.
	UFUNCTION(BlueprintPure, Category = "Pockets")
	int32 GetNextAvailablePocket() const;
	UFUNCTION(BlueprintPure, Category = "Pockets")
	int32 GetIndexWithTagInAnyPocket(FGameplayTag ItemTag) const;
	UFUNCTION(BlueprintPure, Category = "Pockets")
	AActor* GetItemWithTagInAnyPocket(FGameplayTag ItemTag) const;
	UFUNCTION(BlueprintPure, Category = "Pockets")
	bool HasItemTagInAnyPocket(FGameplayTag ItemTag) const { return GetIndexWithTagInAnyPocket(ItemTag) >= 0; }
	// Whether the collectible's item would go into a free or matching pocket (kept in
	// PocketIndexWithDuplicate).
	UFUNCTION(BlueprintCallable, Category = "Pockets")
	bool IsItemInAnyPocket(AInventoryCollectible* InventoryCollectible);
	// The first pocket whose first item is of the class or a child of it; -1 if none.
	int32 FindPocketWithItemClass(UClass* ActorClass) const;

	// ---- Commands

	UFUNCTION(BlueprintCallable, Category = "Pockets")
	void ModifySelectedPocket(int32 Modification) { Server_ModifySelectedPocket(Modification); }
	// Moves the selection by Modification to the next pocket holding an item, wrapping. A client's
	// own inputs move it by one at most; the host refuses more from a client (logged once a second).
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_ModifySelectedPocket(int32 Modification);
	virtual void Server_ModifySelectedPocket_Implementation(int32 Modification);
	bool Server_ModifySelectedPocket_Validate(int32 Modification) { return true; }
	UFUNCTION(BlueprintCallable, Category = "Pockets")
	void OptimizePockets();
	// Moves each stack one pocket towards the front where that pocket is empty.
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_OptimizePockets();
	virtual void Server_OptimizePockets_Implementation();
	bool Server_OptimizePockets_Validate() { return true; }
	// The owning client's nomination and input device, which the host places its items by; a
	// nomination outside the pockets is refused (logged once a second).
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SetNomination(int32 InNominationIndex, bool bInControllerUsed);
	void Server_SetNomination_Implementation(int32 InNominationIndex, bool bInControllerUsed);
	bool Server_SetNomination_Validate(int32 InNominationIndex, bool bInControllerUsed) { return true; }

	// A direct consume button of a pocket.
	void ConsumeItem(int32 Pocket, bool bPressed);
	void MoveNominationIndex();
	UFUNCTION(BlueprintCallable, Category = "Pockets")
	void UpdateCanNominate(bool IsInRange, AInventoryCollectible* InventoryCollectible);
	UFUNCTION(BlueprintCallable, Category = "Pockets")
	void SetDropLocationOverride(FVector NewLocation);
	UFUNCTION(BlueprintCallable, Category = "Pockets")
	void ClearDropLocationOverride();
	// On the authority: the lower bound of the count (the lobby's consumable slots).
	void SetMinimumPocketCount(int32 Count);
	// The pocket the next added item is put in, whatever else holds; -1 for none.
	void SetPreferredPocketIndex(int32 Index) { PreferredPocketIndex = Index; }
	void UpdatePocketCount();

	// ---- Settings and state

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Pockets")
	int32 MaxPocketCount = 1;
	// Read by content only.
	UPROPERTY(BlueprintReadOnly, Category = "Pockets")
	bool bConsumableCollectionNominationActive = false;
	// A pocket whose item cannot be used: releasing its consume button does nothing more.
	UPROPERTY(BlueprintReadWrite, Category = "Pockets")
	int32 PocketWithUnusable = 0;
	UPROPERTY(BlueprintReadOnly, Category = "Pockets")
	bool bCanNominate = false;
	UPROPERTY(BlueprintReadOnly, Category = "Pockets")
	int32 PocketIndexWithDuplicate = -1;
	UPROPERTY(BlueprintReadWrite, Category = "Pockets")
	bool bIsItemInAnyPocket = false;
	UPROPERTY(ReplicatedUsing = OnRep_PocketCount, BlueprintReadOnly, Category = "Pockets")
	int32 PocketCount = 1;
	UPROPERTY(ReplicatedUsing = OnRep_PocketIndex, BlueprintReadOnly, Category = "Pockets")
	int32 PocketIndex = 0;
	UPROPERTY(Transient)
	UZRNInventoryComponent* InventoryComp = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Pockets")
	int32 NominationIndex = 0;
	// The player's own copy; enables the direct consume buttons.
	bool bNoConsumableSwitching = false;
	bool bSelectAndConsumeHeld = false;

	UPROPERTY(BlueprintAssignable, Category = "Pockets")
	FPocketsSignature OnPocketCountChanged;
	UPROPERTY(BlueprintAssignable, Category = "Pockets")
	FPocketsModificationSignature OnSelectedPocketChanged;
	UPROPERTY(BlueprintAssignable, Category = "Pockets")
	FPocketSelectAndConsumeSignature OnSelectAndConsumePressed;
	UPROPERTY(BlueprintAssignable, Category = "Pockets")
	FPocketSelectAndConsumeSignature OnSelectAndConsumeReleased;
	UPROPERTY(BlueprintAssignable, Category = "Pockets")
	FPocketsNominationIndexSignature OnNominationIndexChanged;
	UPROPERTY(BlueprintAssignable, Category = "Pockets")
	FPocketSelectAndConsumeVisualsSignature OnPocketSelectAndConsumeVisuals;
	UPROPERTY(BlueprintAssignable, Category = "Pockets")
	FPocketItemReplicated OnPocketItemReplicated;

private:
	UFUNCTION()
	void HandleAddItem(UZRNInventoryComponent* Inventory, AActor* Item);
	UFUNCTION()
	void HandleMetaModifiersChanged(UMetaModifierConnectionComponent* Comp) { UpdatePocketCount(); }
	UFUNCTION()
	void HandleFlagChanged(UCorvainSaveGame* SaveGame, FName Flag) { UpdatePocketCount(); }
	UFUNCTION()
	void OnRep_PocketCount() { OnPocketCountChanged.Broadcast(this); }
	UFUNCTION()
	void OnRep_PocketIndex(int32 OldPocketIndex) { OnSelectedPocketChanged.Broadcast(this, PocketIndex - OldPocketIndex); }

	void HandleModifyAction(int32 Direction, bool bPressed) { Server_ModifySelectedPocket(Direction); }
	// The inventory's valid items with a pocket item component, in inventory order.
	TArray<UPocketItemComponent*> GetPocketItems() const;
	// The pocket a new item with the tag goes into when the selected pocket is taken: the first
	// empty pocket other than the selected one, or one whose first item has the tag; -1 if none.
	int32 FindFreeOrMatchingPocket(const FGameplayTag& ItemTag) const;
	// Where the host places this player's items when no pocket is free.
	bool IsControllerUsedForPlacement() const;
	int32 GetNominationForPlacement() const;
	// The local save game's input device flag; true without a save game.
	bool IsLocalControllerUsed() const;
	// The owning client tells the host its nomination and input device when they changed.
	void SendNominationToHost();
	void DropDisplacedItem(UPocketItemComponent& Displaced);
	void SelectPocket(int32 NewIndex);
	void LogRefusedCall(const TCHAR* Call, int32 Value, const TCHAR* Reason);

	bool bHasDropLocationOverride = false;
	FVector DropLocationOverride = FVector::ZeroVector;
	int32 MinimumPocketCount = 0;
	int32 PreferredPocketIndex = -1;
	// The host's copy of a remote owner's nomination and input device.
	int32 OwnerNominationIndex = 0;
	bool bOwnerControllerUsed = true;
	// What the owning client last told the host.
	int32 SentNominationIndex = 0;
	bool bSentControllerUsed = true;
	FLogRateLimiter RefusedCallWarning;
};
