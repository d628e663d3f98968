#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CorvainPersistentDataInterface.h"
#include "Game/Pickups/ChallengeModifierSpawnInfo.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Pickups/SkillTreeNode.h"
#include "InventorySaveData.h"
#include "LargeInteger.h"
#include "Logging/LogRateLimiter.h"
#include "Templates/SubclassOf.h"
#include "ZRNInventoryComponent.h"
#include "Inventory.generated.h"

class AController;
class ACollectibleBase;
class APlayerCharacter;
class UConsumableComponent;
class UGameplayAbility;
class UMetaModifierBaseComponent;
class UMetaModifierComponent;
class UInventory;
class UMetaModifierOwnerComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FInventoryCurseFullSignature, UInventory*, Inventory);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FInventoryMoneyAmountChanged, int32, Money, int32, Delta);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FInventoryKeyAmountChanged, EInventoryKeyType, KeyType, int32, Amount, int32, Delta);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FInventoryKeyUsed, EInventoryKeyType, KeyType, int32, Amount);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FInventoryNoConsumeKeySignature, UInventory*, Inventory, EInventoryKeyType, Key);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FInventoryNoConsumeConsumableSignature, UInventory*, Inventory, UConsumableComponent*, Consumable);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FInventoryItemConsumeSignature, UInventory*, Inventory, UObject*, InventoryItem);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHookShotEnabled, bool, IsEnabledDuringGameplay);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FUnlockItemCollected, FName, ItemClassName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FUnlockItemApplied, TSubclassOf<ACollectibleBase>, ItemClass);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FUnlockItemsRemoved);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FCurseLifted, FName, CodeName, bool, bStillCursed);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FArtefactRemoved, FName, CodeName);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FXrayCollected, TSubclassOf<ACollectibleBase>, ItemClass);

// The player's items, money and keys, and the questions about the meta-modifiers it holds.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UInventory : public UZRNInventoryComponent, public ICorvainPersistentDataInterface
{
	GENERATED_BODY()

public:
	virtual void OnRegister() override;
	virtual void OnUnregister() override;

	UInventory();
	virtual void BeginPlay() override;
	// Ends the run's state: the owner's meta-modifiers, the carried items (destroyed), the skill
	// tree, the pending unlocks, the X-rays and every counter. The saved record (unlocks,
	// abilities, the persistent counters and the bank) stays.
	virtual void Reset() override;

	// ---- Level-change carry-over (InventoryPersistence.cpp)

	// The most counters, skill nodes and bytes of one meta-modifier a carried-over buffer may hold.
	static constexpr int32 MaxPersistentKeys = 0x400000;
	static constexpr int32 MaxPersistentSkillNodes = 0x100000;
	static constexpr int32 MaxPersistentBlobBytes = 0x1000000;

	// Saving writes the run: counters, the number of meta-modifiers, X-rays and carried items,
	// the skill layout, each meta-modifier's properties, the X-ray and item class paths. Loading
	// reads all of it first and applies it only when the whole buffer is sound; otherwise the
	// archive's error flag is set and the inventory stays as it was.
	virtual void SerializePersistentData(FArchive& Ar) override;

	// ---- Suspend and resume (InventoryPersistence.cpp)

	// The run's counters, pending unlocks and the carried items that are not used up.
	void SaveSerializedInventoryData(FSerializedInventoryData& OutData) const;
	// Takes a suspended run's record back, which comes from a file: eight counters within their
	// ranges, at most MaxCarriedItems entries of pending unlocks and of items, and only entries
	// whose item is an inventory item and whose pickup is a collectible.
	void LoadSerializedInventoryData(const FSerializedInventoryData& Data);
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// ---- Counters: the run's keys and currencies, each below its type's maximum, changed on
	// the host only (InventoryKeys.cpp).

	static constexpr int32 KeyTypeCount = static_cast<int32>(EInventoryKeyType::_COUNT_);
	// The most a counter of the type holds; 0 for no limit.
	static int32 GetKeyTypeMaximum(EInventoryKeyType KeyType);
	// The types whose counter also lives in SaveData.Keys and outlasts the run.
	static bool IsSavedKeyType(EInventoryKeyType KeyType);

	UFUNCTION(BlueprintPure, Category = "Inventory")
	int32 GetKeyAmount(EInventoryKeyType KeyType) const;
	UFUNCTION(BlueprintPure, Category = "Inventory")
	bool HasEnoughKeys(EInventoryKeyType KeyType, int32 Amount) const;
	// The one way a counter changes: on the host, saturated into [0, maximum]; a client asks
	// the host, which lets it only spend what it carries.
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void ModifyKeys(EInventoryKeyType KeyType, int32 Amount);
	// Uses Amount keys when the player carries them; false, and nothing used, otherwise.
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	bool ConsumeKeys(EInventoryKeyType KeyType, int32 Amount);
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void BroadcastNoConsumeKey(EInventoryKeyType Key) { OnNoConsumeKey.Broadcast(this, Key); }

	UFUNCTION(BlueprintPure, Category = "Inventory")
	int32 GetMoney() const { return GetKeyAmount(EInventoryKeyType::Currency); }
	UFUNCTION(BlueprintPure, Category = "Inventory")
	bool HasEnoughMoney(int32 Amount) const { return GetMoney() >= Amount; }
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void AddMoney(int32 Amount) { ModifyKeys(EInventoryKeyType::Currency, Amount); }
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	void RemoveMoney(int32 Amount);
	// Spends Amount when the player has it; a non-positive amount costs nothing and succeeds.
	UFUNCTION(BlueprintCallable, Category = "Inventory")
	bool TryRemoveMoney(int32 Amount);

	// ---- Bank: counters kept in SaveData.KeysBank across runs (InventoryBank.cpp).

	UFUNCTION(BlueprintPure, Category = "Inventory|Bank")
	int32 GetBankKeyAmount(EInventoryKeyType KeyType) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|Bank")
	bool BankHasEnoughKeys(EInventoryKeyType KeyType, int32 Amount) const { return GetBankKeyAmount(KeyType) >= Amount; }
	UFUNCTION(BlueprintPure, Category = "Inventory|Bank")
	FLargeInteger BankGetMoneyAmount() const { return FLargeInteger(GetBankKeyAmount(EInventoryKeyType::Currency)); }
	// On the host only: the bank counter changes by Amount, saturated into [0, 2147483647].
	UFUNCTION(BlueprintCallable, Category = "Inventory|Bank")
	void BankModifyKeys(EInventoryKeyType KeyType, int32 Amount);
	UFUNCTION(BlueprintCallable, Category = "Inventory|Bank")
	void BankRemoveKeys(EInventoryKeyType KeyType, int32 Amount);
	// Moves up to Amount from the carried counter into the bank.
	UFUNCTION(BlueprintCallable, Category = "Inventory|Bank")
	void BankDepositKeys(EInventoryKeyType KeyType, int32 Amount);
	// Moves up to Amount from the bank into the carried counter, no more than it has room for.
	UFUNCTION(BlueprintCallable, Category = "Inventory|Bank")
	void BankWithdrawKeys(EInventoryKeyType KeyType, int32 Amount);
	UFUNCTION(BlueprintCallable, Category = "Inventory|Bank")
	void BankDepositMoney(int32 Amount) { BankDepositKeys(EInventoryKeyType::Currency, Amount); }
	UFUNCTION(BlueprintCallable, Category = "Inventory|Bank")
	void BankWithdrawMoney(int32 Amount) { BankWithdrawKeys(EInventoryKeyType::Currency, Amount); }

	// A client's spend of carried keys or money; gains are the host's to decide.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerModifyKeys(EInventoryKeyType KeyType, int32 Amount);
	void ServerModifyKeys_Implementation(EInventoryKeyType KeyType, int32 Amount);
	bool ServerModifyKeys_Validate(EInventoryKeyType KeyType, int32 Amount) { return KeyType < EInventoryKeyType::_COUNT_; }
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerConsumeKeys(EInventoryKeyType KeyType, int32 Amount);
	void ServerConsumeKeys_Implementation(EInventoryKeyType KeyType, int32 Amount);
	bool ServerConsumeKeys_Validate(EInventoryKeyType KeyType, int32 Amount) { return KeyType < EInventoryKeyType::_COUNT_ && Amount >= 0; }
	// A client's spend from its bank; it never adds to the bank this way.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerBankModifyKeys(EInventoryKeyType KeyType, int32 Amount);
	void ServerBankModifyKeys_Implementation(EInventoryKeyType KeyType, int32 Amount);
	bool ServerBankModifyKeys_Validate(EInventoryKeyType KeyType, int32 Amount) { return KeyType < EInventoryKeyType::_COUNT_; }
	// A client's move between its carried counter and its bank (positive deposits, negative
	// withdraws): the host moves both halves at once, so a deposit can't add to the bank
	// without taking from the carried counter, nor a withdrawal the other way round.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerBankTransferKeys(EInventoryKeyType KeyType, int32 Amount);
	void ServerBankTransferKeys_Implementation(EInventoryKeyType KeyType, int32 Amount);
	bool ServerBankTransferKeys_Validate(EInventoryKeyType KeyType, int32 Amount) { return KeyType < EInventoryKeyType::_COUNT_; }

	// The owning machine hands its saved record to the host, once (again when forced); any
	// other machine, or a second call, only stores the record it has (InventorySaveSync.cpp).
	void SyncFromSaveGame(AController* Controller, bool bForce);
	// Takes the owning machine's record: the counters start from it unless carried over from
	// the last level, and the class's default unlocked modifiers join it.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerInitFromSaveData(const FInventorySaveData& NewSaveData);
	void ServerInitFromSaveData_Implementation(const FInventorySaveData& NewSaveData);
	bool ServerInitFromSaveData_Validate(const FInventorySaveData& NewSaveData) { return true; }

	// Reports each counter that changed since the last report; run on the host after every
	// change and on clients when Keys arrives.
	UFUNCTION()
	void OnRep_SetKeys();
	// Stores the record in the save game of the machine whose player this is, once the host's
	// copy of that machine's latest record has come, and never one that lost a saved unlock.
	UFUNCTION()
	void OnRep_SetSaveData();
	UFUNCTION(BlueprintPure, Category = "Inventory")
	bool IsInventoryLoaded() const { return bLoaded; }

	UPROPERTY(Transient, BlueprintAssignable, Category = "Inventory")
	FInventoryMoneyAmountChanged OnMoneyAmountChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "Inventory")
	FInventoryKeyAmountChanged OnKeyAmountChanged;
	UPROPERTY(Transient, BlueprintAssignable, Category = "Inventory")
	FInventoryKeyUsed OnKeyUsed;
	UPROPERTY(BlueprintAssignable, Category = "Inventory")
	FInventoryNoConsumeKeySignature OnNoConsumeKey;

	// The run's counters, one per key type.
	UPROPERTY(ReplicatedUsing = OnRep_SetKeys, VisibleAnywhere, BlueprintReadOnly, Category = "Inventory")
	TArray<int32> Keys;

	// ---- Items: unlocks, pending unlocks, new marks, X-rays, abilities and carried item actors
	// (InventoryItems.cpp). Item classes are collectible classes, kept by class name.

	// The unlocked items that name registered collectible classes.
	UFUNCTION(BlueprintPure, Category = "Inventory|Items")
	void GetUnlockedItems(TArray<TSubclassOf<ACollectibleBase>>& OutUnlockedItems) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|Items")
	bool HasUnlockedItem(TSubclassOf<ACollectibleBase> ItemClass) const;
	UFUNCTION(BlueprintCallable, Category = "Inventory|Items")
	void UnlockItem(TSubclassOf<ACollectibleBase> UnlockItemClass);
	UFUNCTION(BlueprintPure, Category = "Inventory|Items")
	bool IsNewItem(TSubclassOf<ACollectibleBase> ItemClass) const;
	UFUNCTION(BlueprintCallable, Category = "Inventory|Items")
	void SetNewItem(TSubclassOf<ACollectibleBase> ItemClass, bool bNew);
	UFUNCTION(BlueprintPure, Category = "Inventory|Items")
	bool HasPendingUnlockItem(TSubclassOf<ACollectibleBase> UnlockItemClass) const;
	// At least one pending name is a registered collectible class.
	UFUNCTION(BlueprintPure, Category = "Inventory|Items")
	bool HasPendingUnlockItems() const;
	UFUNCTION(BlueprintPure, Category = "Inventory|Items")
	void GetPendingUnlockItems(TArray<TSubclassOf<ACollectibleBase>>& OutPendingUnlockItems) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|Items")
	void GetPendingUnlockItemsOfClass(TSubclassOf<ACollectibleBase> CollectibleClass, TArray<TSubclassOf<ACollectibleBase>>& OutCollectibleClasses) const;
	// The first pending class that is none of the ignored classes or their children; null if none.
	UFUNCTION(BlueprintPure, Category = "Inventory|Items")
	TSubclassOf<ACollectibleBase> GetNextPendingUnlockItem(const TSet<TSubclassOf<ACollectibleBase>>& IgnoreClasses) const;
	// Unlocks a pending item; a client forgets it at once and asks the host.
	UFUNCTION(BlueprintCallable, Category = "Inventory|Items")
	void ApplyPendingUnlockItem(TSubclassOf<ACollectibleBase> UnlockItemClass);
	UFUNCTION(BlueprintCallable, Category = "Inventory|Items")
	void ClearPendingUnlockItems() { Server_ClearPendingUnlockItems(); }
	UFUNCTION(BlueprintPure, Category = "Inventory|Items")
	bool HasXRays() const { return !XRays.IsEmpty(); }
	// Carries an item: the actor given, or a new one of ItemClass, remembering CollectibleClass.
	void CollectItem(TSubclassOf<ACollectibleBase> CollectibleClass, TSubclassOf<AActor> ItemClass, AActor* ItemActor);

	// Records a learned ability with its level, always through the server.
	UFUNCTION(BlueprintCallable, Category = "Inventory|Items")
	void SaveAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel);
	// Whether the record holds the ability, or a child of it, at that level or above.
	UFUNCTION(BlueprintPure, Category = "Inventory|Items")
	bool HasAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|Items")
	bool HasHookShotAbility(int32 AbilityLevel) const;
	UFUNCTION(BlueprintCallable, Category = "Inventory|Items")
	void BroadcastNoConsumeConsumable(UConsumableComponent* Consumable) { OnNoConsumeConsumable.Broadcast(this, Consumable); }
	// On the host, in co-op: each carried consumable with multiplayer replacements is swapped for
	// the least carried one, in the pocket that holds that kind or its own, on the next tick;
	// once the replacement is carried the replaced item goes, unless it went already
	// (InventoryReplacements.cpp).
	void ApplyMultiplayerReplacements();
	// The same swap outside co-op, asked for by a tester (host only).
	UFUNCTION(BlueprintCallable, Category = "Inventory|Items")
	void ReplaceConsumables() { ApplyMultiplayerReplacements(); }

	// Keeps the class name with its level in SaveData: an entry per class, its level updated;
	// classes that are no gameplay abilities are ignored.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSaveAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel);
	void ServerSaveAbility_Implementation(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel);
	bool ServerSaveAbility_Validate(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel) { return true; }
	// Whether the owner's player was granted the ability at that level (always for the host's own).
	bool IsGrantedToOwner(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel) const;

	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Inventory|Items")
	void ServerAddPendingUnlockItem(TSubclassOf<ACollectibleBase> ItemCollectibleClass);
	void ServerAddPendingUnlockItem_Implementation(TSubclassOf<ACollectibleBase> ItemCollectibleClass);
	bool ServerAddPendingUnlockItem_Validate(TSubclassOf<ACollectibleBase> ItemCollectibleClass) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_ApplyPendingUnlockItem(TSubclassOf<ACollectibleBase> UnlockItemClass);
	void Server_ApplyPendingUnlockItem_Implementation(TSubclassOf<ACollectibleBase> UnlockItemClass);
	bool Server_ApplyPendingUnlockItem_Validate(TSubclassOf<ACollectibleBase> UnlockItemClass) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_ClearPendingUnlockItems();
	void Server_ClearPendingUnlockItems_Implementation();
	bool Server_ClearPendingUnlockItems_Validate() { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SetNewItem(TSubclassOf<ACollectibleBase> ItemClass, bool bNew);
	void Server_SetNewItem_Implementation(TSubclassOf<ACollectibleBase> ItemClass, bool bNew);
	bool Server_SetNewItem_Validate(TSubclassOf<ACollectibleBase> ItemClass, bool bNew) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_UnlockItem(TSubclassOf<ACollectibleBase> UnlockItemClass);
	void Server_UnlockItem_Implementation(TSubclassOf<ACollectibleBase> UnlockItemClass);
	bool Server_UnlockItem_Validate(TSubclassOf<ACollectibleBase> UnlockItemClass) { return true; }
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Inventory|Items")
	void ServerAddXRay(ACollectibleBase* XRayCollectible);
	void ServerAddXRay_Implementation(ACollectibleBase* XRayCollectible);
	bool ServerAddXRay_Validate(ACollectibleBase* XRayCollectible) { return true; }
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Inventory|Items")
	void ServerRemoveXRay(ACollectibleBase* XRayCollectible);
	void ServerRemoveXRay_Implementation(ACollectibleBase* XRayCollectible);
	bool ServerRemoveXRay_Validate(ACollectibleBase* XRayCollectible) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_CollectItem(TSubclassOf<ACollectibleBase> CollectibleClass, TSubclassOf<AActor> ItemClass, AActor* ItemActor);
	void Server_CollectItem_Implementation(TSubclassOf<ACollectibleBase> CollectibleClass, TSubclassOf<AActor> ItemClass, AActor* ItemActor);
	bool Server_CollectItem_Validate(TSubclassOf<ACollectibleBase> CollectibleClass, TSubclassOf<AActor> ItemClass, AActor* ItemActor) { return true; }

	UFUNCTION(Client, Reliable)
	void ClientNotifyUnlockItemCollected(FName ItemClassName);
	void ClientNotifyUnlockItemCollected_Implementation(FName ItemClassName) { OnUnlockItemCollected.Broadcast(ItemClassName); }
	UFUNCTION(Client, Reliable)
	void ClientNotifyUnlockItemApplied(TSubclassOf<ACollectibleBase> ItemClass);
	void ClientNotifyUnlockItemApplied_Implementation(TSubclassOf<ACollectibleBase> ItemClass) { OnUnlockItemApplied.Broadcast(ItemClass); }
	UFUNCTION(Client, Reliable)
	void ClientNotifyXrayCollected(TSubclassOf<ACollectibleBase> ItemClass);
	void ClientNotifyXrayCollected_Implementation(TSubclassOf<ACollectibleBase> ItemClass) { OnXrayCollected.Broadcast(ItemClass); }

	UFUNCTION()
	void OnRep_PendingUnlockItems();

	UPROPERTY(BlueprintAssignable, Category = "Inventory")
	FInventoryItemConsumeSignature OnInventoryItemConsume;
	UPROPERTY(BlueprintAssignable, Category = "Inventory")
	FInventoryNoConsumeConsumableSignature OnNoConsumeConsumable;
	UPROPERTY(Transient, BlueprintAssignable, Category = "Inventory")
	FHookShotEnabled OnHookShotEnabled;
	UPROPERTY(Transient, BlueprintAssignable, Category = "Inventory")
	FUnlockItemCollected OnUnlockItemCollected;
	UPROPERTY(Transient, BlueprintAssignable, Category = "Inventory")
	FUnlockItemApplied OnUnlockItemApplied;
	UPROPERTY(Transient, BlueprintAssignable, Category = "Inventory")
	FUnlockItemsRemoved OnUnlockItemsRemoved;
	UPROPERTY(Transient, BlueprintAssignable, Category = "Inventory")
	FXrayCollected OnXrayCollected;

	// The X-rays collected this run, each class once.
	UPROPERTY(Replicated, VisibleAnywhere, BlueprintReadOnly, Category = "Inventory")
	TArray<TSubclassOf<ACollectibleBase>> XRays;
	// Class names of items collected this run whose unlock is still to be applied.
	UPROPERTY(ReplicatedUsing = OnRep_PendingUnlockItems, Transient, BlueprintReadOnly, Category = "Inventory")
	TArray<FName> PendingUnlockItems;

	// ---- Meta-modifiers, curses and the skill tree (InventoryMetaModifiers.cpp): questions
	// about the modifiers the owner's meta-modifier owner holds, the curse limit, the unlocked,
	// new and used marks in SaveData, and the skill tree built from the item definitions.

	UFUNCTION(BlueprintPure, Category = "Inventory|MetaModifiers")
	UMetaModifierBaseComponent* GetMetaModifier(FName CodeName) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|MetaModifiers")
	void GetMetaModifiers(TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|MetaModifiers")
	bool HasMetaModifier(FName CodeName) const { return GetMetaModifier(CodeName) != nullptr; }
	UFUNCTION(BlueprintPure, Category = "Inventory|MetaModifiers")
	bool HasArtefact(FName ArtefactName) const { return HasMetaModifier(ArtefactName); }
	UFUNCTION(BlueprintPure, Category = "Inventory|MetaModifiers")
	void GetCurses(TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|MetaModifiers")
	void GetCollectedCurses(TArray<UMetaModifierComponent*>& OutMetaModifiers) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|MetaModifiers")
	int32 GetCollectedCurseCount() const;
	// The owner holds a curse.
	UFUNCTION(BlueprintPure, Category = "Inventory|MetaModifiers")
	bool IsCursed() const { return GetCollectedCurseCount() > 0; }
	// Every meta-modifier component the owner holds, of any type.
	UFUNCTION(BlueprintCallable, Category = "Inventory|MetaModifiers")
	const TArray<UMetaModifierComponent*>& GetCollectedArtefacts();
	// The owner's meta-modifier owner draws a random curse for it.
	UFUNCTION(BlueprintCallable, Category = "Inventory|MetaModifiers")
	void ApplyCurse();
	// Whether the owner can take one more curse. A modifier that removes curses absorbs it (one
	// activation used, the answer false); otherwise the player takes curses up to
	// CurseCountMax, challenge modifiers not counted, and a full player announces it.
	bool CanAcceptCurse();

	UFUNCTION(BlueprintPure, Category = "Inventory|MetaModifiers")
	bool IsMetaModifierUnlocked(FName MetaModifierName) const { return SaveData.UnlockedMetaModifiers.Contains(MetaModifierName); }
	UFUNCTION(BlueprintCallable, Category = "Inventory|MetaModifiers")
	void UnlockMetaModifier(FName MetaModifierName);
	UFUNCTION(BlueprintPure, Category = "Inventory|MetaModifiers")
	bool IsNewMetaModifier(FName MetaModifierName) const { return SaveData.NewMetaModifiers.Contains(MetaModifierName); }
	UFUNCTION(BlueprintCallable, Category = "Inventory|MetaModifiers")
	void SetNewMetaModifier(FName MetaModifierName, bool bNew);
	UFUNCTION(BlueprintPure, Category = "Inventory|MetaModifiers")
	bool IsUsedMetaModifier(FName MetaModifierName) const { return SaveData.UsedMetaModifiers.Contains(MetaModifierName); }
	UFUNCTION(BlueprintCallable, Category = "Inventory|MetaModifiers")
	void SetUsedMetaModifier(FName MetaModifierName, bool bUsed);

	// A copy of the skill tree's node; false when there is none.
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	bool GetSkillNode(FName SkillId, FSkillTreeNode& OutSkillNode) const { return GetSkillNodeByName(SkillId, OutSkillNode); }
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	static bool GetSkillNodeByName(FName Name, FSkillTreeNode& OutSkillNode);
	// The nodes, in tree order, that pass the filters: locked or unlocked (an unlocked one then
	// equipped or not), random or not.
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	void GetSkillNodes(TArray<FSkillTreeNode>& OutSkillNodes, bool bLocked, bool bUnlocked, bool bEquipped, bool bUnequipped, bool bRandom, bool bNonRandom) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	int32 GetSkillNodeCount(bool bLocked, bool bUnlocked, bool bEquipped, bool bUnequipped) const;
	// The owner holds a skill-tree modifier of that code name.
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	bool HasSkillNode(FName SkillId) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	bool IsSkillNodeEquipped(FName SkillId, bool bIncludeSuperCharged) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	bool IsSkillNodeSuperCharged(FName SkillId) const;
	// False only for a node whose definition sets "Random" to 0.
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	static bool IsSkillNodeRandom(FName SkillId);
	// A curse the owner holds disables the node (or, included, its super-charged variant).
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	bool IsSkillNodeDisabled(FName SkillId, bool bIncludeSuperCharged) const;
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	bool IsSkillNodeUnlocked(FName SkillId) const { return IsMetaModifierUnlocked(SkillId); }
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	bool IsNewSkillNode(FName SkillId) const { return IsNewMetaModifier(SkillId); }
	UFUNCTION(BlueprintCallable, Category = "Inventory|SkillTree")
	void SetNewSkillNode(FName SkillId, bool bNew) { SetNewMetaModifier(SkillId, bNew); }
	// Equips, super-charges or takes off the node's modifier on the host.
	UFUNCTION(BlueprintCallable, Category = "Inventory|SkillTree")
	void ModifySkillNode(FSkillNodeInfo Node);
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	const TArray<FSkillNodeInfo>& GetSavedSkillTree() const { return SkillData.Nodes; }
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	FSkillNodeInfo GetSavedSkillTreeNode(FName NodeName) const;
	// The first unlocked skill-node pickup class that stands for the node; null if none.
	UFUNCTION(BlueprintPure, Category = "Inventory|SkillTree")
	TSubclassOf<ACollectibleBase> GetSkillNodeCollectibleClass(FName SkillId) const;

	// The code names of the artefact file's modifiers of the type, in file order.
	UFUNCTION(BlueprintPure, Category = "Inventory|Definitions")
	static TArray<FName> GetModifierCodeNames(EMetaModifierType Type);
	// The code names of the weapon variations of those types, in file order.
	UFUNCTION(BlueprintPure, Category = "Inventory|Definitions")
	static TArray<FName> GetWeaponModifierCodeNames(const TArray<EMetaModifierType>& Types);
	// The same over every definition.
	static void GetSpawnableModifierCodeNames(EMetaModifierType Type, TArray<FName>& OutNames);
	UFUNCTION(BlueprintPure, Category = "Inventory|Definitions")
	static TMap<FName, FChallengeModifierSpawnInfo> GetChallengeModifierSpawnInfo();
	// Whether the modifier acts on a target player: true without a definition.
	UFUNCTION(BlueprintPure, Category = "Inventory|Definitions")
	static bool GetInventoryModifierTargetPlayer(FName ArtefactName);

	// The owner's meta-modifier owner spawns the named modifier; a client may name only defined ones.
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Inventory|MetaModifiers")
	void ServerCollectArtefact(FName ArtefactName);
	void ServerCollectArtefact_Implementation(FName ArtefactName);
	bool ServerCollectArtefact_Validate(FName ArtefactName) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerModifySkillNode(FSkillNodeInfo Node);
	void ServerModifySkillNode_Implementation(FSkillNodeInfo Node);
	bool ServerModifySkillNode_Validate(FSkillNodeInfo Node) { return Node.Mode <= ESkillNodeMode::SuperCharged; }
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_UnlockMetaModifier(FName MetaModifierName);
	void Server_UnlockMetaModifier_Implementation(FName MetaModifierName);
	bool Server_UnlockMetaModifier_Validate(FName MetaModifierName) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SetNewMetaModifier(FName MetaModifierName, bool bNew);
	void Server_SetNewMetaModifier_Implementation(FName MetaModifierName, bool bNew);
	bool Server_SetNewMetaModifier_Validate(FName MetaModifierName, bool bNew) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void Server_SetUsedMetaModifier(FName MetaModifierName, bool bUsed);
	void Server_SetUsedMetaModifier_Implementation(FName MetaModifierName, bool bUsed);
	bool Server_SetUsedMetaModifier_Validate(FName MetaModifierName, bool bUsed) { return true; }

	UFUNCTION()
	void OnRep_SkillData() {}

	// A curse was refused because the player holds as many as it can.
	UPROPERTY(BlueprintAssignable, Category = "Inventory")
	FInventoryCurseFullSignature OnInventoryCursesFull;
	UPROPERTY(Transient, BlueprintAssignable, Category = "Inventory")
	FCurseLifted OnCurseLifted;
	UPROPERTY(Transient, BlueprintAssignable, Category = "Inventory")
	FArtefactRemoved OnArtefactRemoved;

	// The skill-tree layout carried between levels.
	UPROPERTY(ReplicatedUsing = OnRep_SkillData, BlueprintReadOnly, Category = "Inventory")
	FInventorySkillData SkillData;

	// The persistent inventory record of this player.
	UPROPERTY(ReplicatedUsing = OnRep_SetSaveData, BlueprintReadOnly, Category = "Inventory")
	FInventorySaveData SaveData;

	// The owning machine has handed its saved record to the host.
	UPROPERTY(BlueprintReadOnly, Category = "Inventory")
	bool bLoaded = false;

	// How many records the host has taken from the owning machine, replicated with SaveData: the
	// owner writes a record back only once the host's copy of its latest hand-over has come, never
	// the empty record the player starts with, nor one from before a forced hand-over.
	UPROPERTY(Replicated)
	int32 SaveDataHandOvers = 0;
	// The owning machine's own count of the records it has handed over.
	int32 SaveDataHandOversSent = 0;
	// Host: the owning client's record was taken, at its join; later ones are refused.
	bool bClientRecordTaken = false;

protected:
	// The most curses a player holds at once.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Inventory")
	int32 CurseCountMax = 4;
	// Meta-modifiers every save record counts as unlocked.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Inventory")
	TArray<FName> DefaultUnlockedMetaModifiers;

private:
	void WritePersistentData(FArchive& Ar);
	void ReadPersistentData(FArchive& Ar);
	// The owner's meta-modifiers replaced by those made from the blobs.
	void RestoreMetaModifiers(const TArray<TArray<uint8>>& Blobs);
	// The carried items replaced by new actors of the classes.
	void RestoreCarriedItems(const TArray<UClass*>& ItemClasses);

	UFUNCTION()
	void HandleCanSpawnMetaModifier(UMetaModifierOwnerComponent* OwnerComp, FName MetaModifierName);
	UFUNCTION()
	void HandleMetaModifierRemoved(UMetaModifierOwnerComponent* OwnerComp, FName MetaModifierName);
	UFUNCTION()
	void HandleMetaModifierAdded(UMetaModifierOwnerComponent* OwnerComp, FName MetaModifierName);
	UFUNCTION()
	void HandleMultiplayerStatusChanged();

	// Scratch list returned by GetCollectedArtefacts.
	UPROPERTY(Instanced)
	TArray<UMetaModifierComponent*> WorkMetaModifiers;

	UPROPERTY(Transient)
	APlayerCharacter* CachedOwnerPlayer = nullptr;

	UPROPERTY(Transient)
	UMetaModifierOwnerComponent* MetaModifierOwnerComponent = nullptr;

	// Exactly one entry per key type, each within [0, Maximum] (no limit: [0, 2147483647]).
	static void SanitiseCounters(TArray<int32>& Counters, TFunctionRef<int32(EInventoryKeyType)> Maximum);
	// The most a client's saved record may hold in a saved or banked counter of KeyType: what
	// the game can pay into it.
	static int32 GetClientRecordMaximum(EInventoryKeyType KeyType);
	// Keeps of a client's saved record only the unlocks and marks the game defines and the
	// ability classes that exist, each once.
	void KeepDefinedRecordEntries(FInventorySaveData& Record) const;
	// Old + Amount in 64 bits, into [0, Maximum] (Maximum 0: into [0, 2147483647]).
	static int32 SaturatedCounter(int32 Old, int64 Amount, int32 Maximum);
	bool IsOwnerAlive() const;
	// Whether the record lacks an unlock the saved one has (only a reset takes unlocks back).
	bool LosesSavedUnlocks(const FInventorySaveData& Saved) const;
	// A call that came from a client, not from the host's own code.
	bool IsFromClient(const TCHAR* Call) const;
	void LogRefusedRequest(const TCHAR* Call, EInventoryKeyType KeyType, int32 Amount, const TCHAR* Reason);
	// The host's change of a counter to the saturated sum; the gain is counted where it shows.
	void ApplyKeyChange(EInventoryKeyType KeyType, int32 Amount);
	void ReportGain(EInventoryKeyType KeyType, int32 Amount);
	// The host's transfers: what moves between carried and bank, none of it lost; the amount moved.
	int32 TransferToBank(EInventoryKeyType KeyType, int32 Amount);
	int32 TransferFromBank(EInventoryKeyType KeyType, int32 Amount);
	// On the host, or asks it; a client's call runs on the host as the host's own would.
	void Transfer(EInventoryKeyType KeyType, int32 Amount);

	// The most items a client's requests may make its inventory carry.
	static constexpr int32 MaxCarriedItems = 64;
	// Enough of a refused name to recognise it; a peer's name can be of any length.
	static constexpr int32 MaxLoggedNameLength = 128;
	void LogRefusedItemRequest(const TCHAR* Call, const FString& Subject, const TCHAR* Reason);
	// A collectible class the collectible manager registered.
	bool IsRegisteredItemClass(const UClass* Class) const;
	// An actor class whose objects an inventory can carry: it has an inventory-item component.
	static bool IsItemActorClass(const UClass* Class);
	// True (logging a client's request) when the call may not act on the class.
	bool RefuseUnregisteredItem(const TCHAR* Call, const UClass* Class);
	TArray<TSubclassOf<ACollectibleBase>> ResolveItemClasses(const TArray<FName>& Names) const;
	// The host's unlock of the item for this inventory's own record.
	void UnlockForOwner(TSubclassOf<ACollectibleBase> UnlockItemClass);
	void CollectItemOnHost(TSubclassOf<ACollectibleBase> CollectibleClass, TSubclassOf<AActor> ItemClass, AActor* ItemActor);
	void CheckHookShotEnabled();
	// The owner's modifiers that are not on their way out.
	TArray<UMetaModifierBaseComponent*> GetLiveMetaModifiers() const;
	bool HoldsSkillModifier(FName CodeName) const;
	// On the host: SaveData's list gains the name once or loses every occurrence, then is saved.
	void SetMetaModifierMark(TArray<FName> FInventorySaveData::*List, FName MetaModifierName, bool bSet);
	// True (logging a client's request) when a client names no defined meta-modifier.
	bool RefuseUndefinedModifier(const TCHAR* Call, FName MetaModifierName);

	// The counters as last reported.
	TArray<int32> PreviousKeys;
	FLogRateLimiter RefusedAbilityWarning;
	FLogRateLimiter RefusedKeysWarning;
	FLogRateLimiter RefusedItemsWarning;
};
