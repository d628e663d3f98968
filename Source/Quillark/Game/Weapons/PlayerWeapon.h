#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CorvainPersistentDataInterface.h"
#include "Game/Damage/SoftCappedDamageSource.h"
#include "Game/Weapons/GunBase.h"
#include "Game/Weapons/GunUpgrades.h"
#include "Game/Weapons/SerializedWeaponData.h"
#include "Game/Weapons/SpawnArg.h"
#include "Game/Weapons/WeaponMetaModifierSpawnInfo.h"
#include "Game/Weapons/WeaponTypes.h"
#include "Logging/LogRateLimiter.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "PlayerWeapon.generated.h"

class APlayerCharacter;
class FJsonObject;
class APlayerWeapon;
class AWeaponCollectible;
class UActorControllerComponent;
class UCurveFloat;
class UGunSlotUpgrade;
class UMetaModifierComponent;
class USkeletalMeshComponent;
class UTimeDilationComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerWeaponPlayerSignature, APlayerCharacter*, Player);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerWeaponClipStatusSignature, APlayerWeapon*, Weapon, float, BulletsInClip, float, ClipPercent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerWeaponUpgradedSignature, APlayerWeapon*, Gun);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerWeaponUpgradeRemovedSignature, APlayerWeapon*, Gun, TSubclassOf<UGunSlotUpgrade>, GunSlotUpgradeClass);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerWeaponTimedUpgradeSignature, const FTimedGunUpgrades&, Upgrade);

/*
 * Every weapon a player can hold. A weapon lying in the world belongs to its pickup, hidden and
 * not ticking; a player who collects it owns it, and dropping it hides it again.
 *
 * One fire request reaches every peer with one shared seed: the firing machine draws the seed
 * and starts at once, the host sends a remote-only multicast (a client asks the host to), and the
 * machine that already started skips it. Upgrades come in three layers (permanent, slot and
 * timed) that combine into ActiveUpgrades, which every bullet, shot interval and cooldown of the
 * weapon goes through.
 *
 * Split by topic: PlayerWeapon.cpp (construction, player binding, collect and drop),
 * PlayerWeaponFiring.cpp (fire and reload protocol), PlayerWeaponUpgrades.cpp (upgrades, slots,
 * mod lists), PlayerWeaponModifiers.cpp (modifier queries, bullet description, aim),
 * PlayerWeaponPersistence.cpp (the state carried across a level change),
 * PlayerWeaponVariations.cpp (the process-wide tables of the weapon variations file).
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API APlayerWeapon : public AGunBase, public ISoftCappedDamageSource, public ICorvainPersistentDataInterface
{
	GENERATED_BODY()

public:
	APlayerWeapon();
	explicit APlayerWeapon(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;

	// ---- Remote calls of firing and reloading (PlayerWeaponFiring.cpp). Server calls run only
	// for the connection that owns the weapon; their validation accepts every call. The host
	// takes a client's fire and reload requests only for the weapon its pawn holds, only with the
	// values the client's own requests make (a seed of the 15-bit rand(), a reload to a full
	// clip that is not immediate) and only in the firing state the request leaves (a start while
	// idle, a stop while firing); it refuses the rest and logs each kind once a second.

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerStartFiring(int32 InRndSeed);
	virtual bool ServerStartFiring_Validate(int32 InRndSeed) { return true; }
	virtual void ServerStartFiring_Implementation(int32 InRndSeed);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerStopFiring();
	virtual bool ServerStopFiring_Validate() { return true; }
	virtual void ServerStopFiring_Implementation();

	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Weapon")
	void ServerStartReloading(bool bImmediate, float Percentage);
	virtual bool ServerStartReloading_Validate(bool bImmediate, float Percentage) { return true; }
	virtual void ServerStartReloading_Implementation(bool bImmediate, float Percentage);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastStartFiring(int32 InRndSeed, bool bRemoteOnly);
	virtual void MulticastStartFiring_Implementation(int32 InRndSeed, bool bRemoteOnly);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastStopFiring(bool bRemoteOnly);
	virtual void MulticastStopFiring_Implementation(bool bRemoteOnly);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastStartReloading(bool bImmediate, float Percentage);
	virtual void MulticastStartReloading_Implementation(bool bImmediate, float Percentage);

	// ---- Remote calls of upgrades (PlayerWeaponUpgrades.cpp)

	// The upgrade calls act for the host's own code (pickups, the clip's reload minigame, thing
	// destruction); no client-side code makes them, so a client's are refused. Whoever calls, a
	// record outside FGunUpgrades' bounds, a non-finite Duration, a timed upgrade beyond
	// MaxTimedUpgrades running and pending, or a permanent one that would take the permanent
	// layer's lists past MaxPermanentListEntries is dropped.
	static constexpr int32 MaxTimedUpgrades = 32;
	static constexpr int32 MaxPermanentListEntries = 32;

	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Weapon|Upgrades")
	void ServerAddGunUpgrade(const FGunUpgrades& NewUpgrades, float Duration, const FText& DisplayName, EGunUpgradeType Type);
	virtual bool ServerAddGunUpgrade_Validate(const FGunUpgrades& NewUpgrades, float Duration, const FText& DisplayName, EGunUpgradeType Type) { return true; }
	virtual void ServerAddGunUpgrade_Implementation(const FGunUpgrades& NewUpgrades, float Duration, const FText& DisplayName, EGunUpgradeType Type);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastAddGunUpgrade(const FGunUpgrades& NewUpgrades, float Duration, const FText& DisplayName, EGunUpgradeType Type);
	virtual void MulticastAddGunUpgrade_Implementation(const FGunUpgrades& NewUpgrades, float Duration, const FText& DisplayName, EGunUpgradeType Type);

	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Weapon|Upgrades")
	void ServerAddGunSlotUpgrade(TSubclassOf<UGunSlotUpgrade> NewSlotUpgrade);
	virtual bool ServerAddGunSlotUpgrade_Validate(TSubclassOf<UGunSlotUpgrade> NewSlotUpgrade) { return true; }
	virtual void ServerAddGunSlotUpgrade_Implementation(TSubclassOf<UGunSlotUpgrade> NewSlotUpgrade);

	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Weapon|Upgrades")
	void ServerRemoveGunSlotUpgrade(TSubclassOf<UGunSlotUpgrade> SlotUpgrade);
	virtual bool ServerRemoveGunSlotUpgrade_Validate(TSubclassOf<UGunSlotUpgrade> SlotUpgrade) { return true; }
	virtual void ServerRemoveGunSlotUpgrade_Implementation(TSubclassOf<UGunSlotUpgrade> SlotUpgrade);

	// ---- Binding to a player, collect and drop (PlayerWeapon.cpp)

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Weapon")
	void SetupWeaponForPlayer(const APlayerCharacter* Player);
	virtual void SetupWeaponForPlayer_Implementation(const APlayerCharacter* Player);

	UFUNCTION(NetMulticast, Reliable, BlueprintCallable, Category = "Weapon")
	void MulticastSetupWeaponForPlayer(APlayerCharacter* Player);
	virtual void MulticastSetupWeaponForPlayer_Implementation(APlayerCharacter* Player);

	// The player takes the weapon: owner, ticking, shown, "Persistent", the player's time
	// dilation. Nothing for a null or dying player.
	virtual void OnCollected(APlayerCharacter* Player);

	// Back to the hidden, not ticking state of a weapon nobody holds, on every machine.
	UFUNCTION(NetMulticast, Reliable, BlueprintCallable, Category = "Weapon")
	virtual void OnDropped();
	virtual void OnDropped_Implementation();

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Weapon")
	void FailedFire();
	virtual void FailedFire_Implementation() {}

	UFUNCTION(BlueprintImplementableEvent, Category = "Weapon")
	void OnPreFire(bool DelayedByAiming);

	// ---- Modifier queries (PlayerWeaponModifiers.cpp)

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Weapon")
	float GetFireRateModifier() const;
	virtual float GetFireRateModifier_Implementation() const;

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Weapon")
	float ApplyDamageModifiers(float Damage) const;
	virtual float ApplyDamageModifiers_Implementation(float Damage) const;

	UFUNCTION(BlueprintPure, Category = "Weapon")
	float ModifyCooldown(float Cooldown) const;
	UFUNCTION(BlueprintPure, Category = "Weapon")
	int32 GetProficiencyLevel() const;
	UFUNCTION(BlueprintPure, Category = "Weapon")
	float GetProficiencyWeaponModifier(float ProficiencyLevel) const;

	UFUNCTION(BlueprintImplementableEvent, Category = "Weapon")
	void SetupBulletSpawnData_Override(FBulletSpawnData& SpawnData) const;

	// ---- Clip display (PlayerWeaponFiring.cpp)

	UFUNCTION(BlueprintCallable, Category = "Weapon")
	virtual void NotifyClipStatusChanged();

	// ---- Upgrades (PlayerWeaponUpgrades.cpp)

	// Runs down the timed upgrades and rebuilds ActiveUpgrades when needed.
	virtual void UpdateUpgrades(float DeltaSeconds);

	// The weapon's damage output for a player with these spawn arguments and pickup mods.
	virtual float CalculateWeaponPower(const APlayerCharacter* Player, const TArray<FSpawnArg>& InSpawnArgs,
		const TArray<UMetaModifierComponent*>* PickupMetaModifiers = nullptr) const
	{
		return 0.f;
	}

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Weapon")
	float GetWeaponPower(const APlayerCharacter* Player) const;
	virtual float GetWeaponPower_Implementation(const APlayerCharacter* Player) const;

	// ---- Persistent data (PlayerWeaponPersistence.cpp)

	// Mods, slot groups, permanent and timed upgrades, in that order. Reading checks the archive
	// after every field and trusts no count beyond the caps below; a stream that fails anywhere
	// changes nothing of the weapon. Restored mods replace the weapon's own (a mod of the same
	// code name is refilled, the others go), so a level change never doubles them.
	static constexpr int32 MaxPersistentMods = 64;
	static constexpr int32 MaxPersistentSlotGroups = 8;
	static constexpr int32 MaxPersistentSlots = 32;
	static constexpr int32 MaxPersistentTimedUpgrades = 64;
	static constexpr int64 MaxPersistentBlobSize = 0x1000000;
	virtual void SerializePersistentData(FArchive& Ar) override;

	// Content fills and reads the save game's weapon record; the native part has nothing to add.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Weapon")
	bool SerializeWeaponData(FSerializedWeaponData& WeaponData, bool bSave);
	virtual bool SerializeWeaponData_Implementation(FSerializedWeaponData& WeaponData, bool bSave) { return true; }

	// ---- Weapon variations (PlayerWeaponVariations.cpp)

	// The spawn arguments of each weapon class up to a stage of run progress.
	struct FProgressTemplateSpawnArgs
	{
		float Progress = 0.f;
		TMap<FName, TArray<FSpawnArg>> SpawnArgsByClass;
	};

	// Filled once at start-up from "WeaponVariations.json", then read only.
	static TArray<FProgressTemplateSpawnArgs> TemplateSpawnArgs;
	static TMap<FName, FWeaponMetaModifierSpawnInfo> MetaModSpawnInfos;

	// The file is content a player can edit: a part of the wrong shape is skipped (a progress
	// stage ends the stages), a file that does not parse or holds more than these caps leaves
	// both tables empty, and either gives one warning naming the file.
	static constexpr int32 MaxProgressStages = 64;
	static constexpr int32 MaxMetaModSpawnInfos = 4096;
	static constexpr int32 MaxDisabledModEntries = 4096;
	static void InitializeTemplateSpawnArgs();
	// The same from a parsed root object (null is a file that did not parse).
	static void InitializeTemplateSpawnArgsFromObject(const FJsonObject* Root, const FString& FileName);
	// The first stage (in file order) with the least Progress at or above Progress, and there
	// the class's own entry; null for none, or for a class that is no player weapon.
	static const TArray<FSpawnArg>* GetTemplateSpawnArgs(TSubclassOf<APlayerWeapon> WeaponClass, float Progress);

protected:
	// False when a field was skipped.
	static bool LoadMetaModSpawnArgs(const TSharedPtr<FJsonObject>& MetaMods);

public:
	// ---- Overrides of the gun base

	virtual void RequestStartFiring() override;
	virtual void RequestStopFiring() override;
	virtual void RequestStartReloading(bool bImmediate, float Percentage) override;
	virtual void SetupBulletSpawnData(FBulletSpawnData& SpawnData) const override;
	virtual bool CheckIfReadyToFire_Implementation() override;
	virtual bool IsCurrentlyFiring_Implementation() const override { return bFiringRequested; }
	virtual FRotator GetAimDir_Implementation() const override;
	virtual bool ShouldApplySoftDamageCap_Implementation() const override { return bApplyDamageCap; }

protected:
	virtual void NotifyBulletFired() override;

public:
	// ---- Plain and reflected queries

	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetVisibility(bool bNewVisibility);
	UFUNCTION(BlueprintPure, Category = "Weapon")
	int32 GetRandomSeed() const { return RndSeed; }
	// Steps the shared seed the way every peer does: seed x 196314165 + 907633515, 32 bits.
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	int32 MutateRandomSeed();
	UFUNCTION(BlueprintPure, Category = "Weapon")
	APlayerCharacter* GetOwningPlayer() const;
	UFUNCTION(BlueprintPure, Category = "Weapon")
	EWeaponCategory GetWeaponCategory() const { return WeaponCategory; }
	UFUNCTION(BlueprintPure, Category = "Weapon")
	static EWeaponCategory GetClassWeaponCategory(TSubclassOf<AActor> ClassToCheck);

	bool DidFiredThisFrame() const { return bDidFireShot; }
	USkeletalMeshComponent* GetGunMesh() const { return GunMesh; }
	// Refreshes the label of the pickup that owns the weapon.
	void UpdateCollectibleLabel();

	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	const FGunUpgrades& GetPersistentUpgrades() const { return Upgrades; }
	const FGunUpgrades& GetActiveUpgrades() const { return ActiveUpgrades; }
	// Moves the upgrades waiting for a shot into the running ones; the gun calls it every shot.
	void ActivatePendingTimedUpgrade();

	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	int32 GetUpgradeSlots(EGunUpgradeSlotType SlotType) const;
	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	int32 GetFreeUpgradeSlots(EGunUpgradeSlotType SlotType) const;
	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	int32 GetUsedUpgradeSlots(EGunUpgradeSlotType SlotType) const;
	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	TArray<UGunSlotUpgrade*> GetUpgradeSlotData(EGunUpgradeSlotType SlotType) const;
	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	bool HasSlotUpgrade(TSubclassOf<UGunSlotUpgrade> UpgradeType) const;
	UFUNCTION(BlueprintCallable, Category = "Weapon|Upgrades")
	void GetAllSlotUpgrades(TArray<TSubclassOf<UGunSlotUpgrade>>& Out) const;
	UFUNCTION(BlueprintCallable, Category = "Weapon|Upgrades")
	void GetModComponentsOfTypes(TArray<UMetaModifierComponent*>& Out, const TSet<EMetaModifierType>& Types) const;

protected:
	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	void GetModsOfTypes(TArray<FWeaponMetaModifierData>& OutDatas, const TSet<EMetaModifierType>& Types, APlayerCharacter* PlayerCharacter) const;
	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	void GetModifierNames(TArray<FText>& ModifierNames) const;
	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	void GetPositiveModifierNames(TArray<FText>& ModifierNames) const;
	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	void GetNegativeModifierNames(TArray<FText>& ModifierNames) const;
	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	void GetModifierNamesOfType(TArray<FText>& ModifierNames, EMetaModifierType Type) const;
	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	void GetModifierNamesOfTypes(TArray<FText>& ModifierNames, const TSet<EMetaModifierType>& Types) const;
	UFUNCTION(BlueprintPure, Category = "Weapon|Upgrades")
	bool HasAnyModifiers() const;

	UFUNCTION()
	void OnRep_FiringRequested();
	UFUNCTION()
	void OnRep_GunUpgrades() { bUpgradesDirty = true; }
	UFUNCTION()
	void OnRep_HasBeenSetupForPlayer();
	UFUNCTION()
	void OnRep_HasBeenRerolled();

private:
	void WritePersistentData(FArchive& Ar);
	void ReadPersistentData(FArchive& Ar);

	// Upgrades = the permanent layer plus every held slot upgrade, in group and slot order.
	void BuildPermamentUpgrades();
	// The valid slot group a slot-upgrade class goes to, or null.
	FGunSlotUpgrades* FindSlotGroupFor(TSubclassOf<UGunSlotUpgrade> SlotUpgrade);
	// What the host refuses of the owning client's calls (and of its own bad upgrades).
	enum class ERefusedCall : uint8
	{
		NotHeld,
		Seed,
		AlreadyFiring,
		NotFiring,
		Reload,
		ClientUpgrade,
		ClientSlotUpgrade,
		ClientSlotRemoval,
		UpgradeBounds,
		UpgradeListFull,
		Count,
	};
	// Host: whether the running call FunctionName of this weapon came from the owning client
	// rather than from the host's own code.
	bool IsCallFromClient(const TCHAR* FunctionName) const;
	// Whether the weapon is held by the pawn that owns it: a client's requests act on no other.
	bool IsHeldByOwningPawn() const;
	// Logs the refusal, each kind at most once a second.
	void LogRefusedCall(ERefusedCall Kind, const TCHAR* Dropped, const FString& Why);
	// Whether an upgrade fits the record bounds and the lists' caps; logs the refusal when not.
	bool AcceptsUpgrade(const FGunUpgrades& NewUpgrades, float Duration);
	FLogRateLimiter RefusedCallWarnings[static_cast<int32>(ERefusedCall::Count)];

public:
	// ---- Reflected state, in declaration order

	UPROPERTY(BlueprintAssignable, Category = "Weapon")
	FPlayerWeaponPlayerSignature OnCollectedDelegate;

	UPROPERTY(BlueprintAssignable, Category = "Weapon")
	FPlayerWeaponPlayerSignature OnDroppedDelegate;

	UPROPERTY(EditDefaultsOnly, Category = "Weapon")
	TSubclassOf<AWeaponCollectible> CollectibleClass;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Weapon")
	TSoftObjectPtr<UObject> HUDIcon;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Weapon")
	USkeletalMeshComponent* GunMesh = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Weapon")
	bool bOnlyFireOnButtonReleased = false;

	// Set from a bullet's firing until the end of the weapon's tick in that frame.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Weapon")
	bool bDidFireShot = false;

	// The bullet colour an enemy carrying the weapon gives it (its particle colour override).
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Weapon")
	bool bOverrideBulletColor = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Weapon")
	FColor BulletColorOverride = FColor::White;

	// The firing wish; the owning connection writes its own.
	UPROPERTY(ReplicatedUsing = OnRep_FiringRequested, Transient, BlueprintReadOnly, Category = "Weapon")
	bool bFiringRequested = false;

	// The shared seed of the current burst; it travels only with the start multicast.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Weapon")
	int32 RndSeed = 0;

	UPROPERTY(BlueprintAssignable, Category = "Weapon")
	FPlayerWeaponClipStatusSignature OnClipStatusChanged;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Weapon")
	UCurveFloat* ProficiencyWeaponModifier = nullptr;

	// One group of slots per EGunUpgradeSlotType below _COUNT_.
	UPROPERTY(Replicated, EditAnywhere, BlueprintReadOnly, Category = "Weapon|Upgrades")
	TArray<FGunSlotUpgrades> UpgradeSlots;

	// The permanent layer plus every slot upgrade.
	UPROPERTY(ReplicatedUsing = OnRep_GunUpgrades, BlueprintReadOnly, Category = "Weapon|Upgrades")
	FGunUpgrades Upgrades;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Weapon|Upgrades")
	FGunUpgrades NonremovableUpgrades;

	// Upgrades plus the running timed upgrades, computed on each machine.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Weapon|Upgrades")
	FGunUpgrades ActiveUpgrades;

	UPROPERTY(ReplicatedUsing = OnRep_GunUpgrades, BlueprintReadOnly, Category = "Weapon|Upgrades")
	TArray<FTimedGunUpgrades> TimedUpgrades;

	UPROPERTY(ReplicatedUsing = OnRep_GunUpgrades, BlueprintReadOnly, Category = "Weapon|Upgrades")
	TArray<FTimedGunUpgrades> PendingTimedUpgrades;

	UPROPERTY(BlueprintAssignable, Category = "Weapon|Upgrades")
	FPlayerWeaponUpgradedSignature OnGunUpgraded;

	UPROPERTY(BlueprintAssignable, Category = "Weapon|Upgrades")
	FPlayerWeaponUpgradeRemovedSignature OnGunUpgradeRemoved;

	UPROPERTY(BlueprintAssignable, Category = "Weapon|Upgrades")
	FPlayerWeaponTimedUpgradeSignature OnTimedUpgradeActivated;

	UPROPERTY(BlueprintAssignable, Category = "Weapon|Upgrades")
	FPlayerWeaponTimedUpgradeSignature OnTimedUpgradePending;

	// ActiveUpgrades must be rebuilt.
	bool bUpgradesDirty = false;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Weapon|Shop")
	TArray<int32> ShopPriceForMod;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Weapon|Shop")
	TArray<int32> ShopPriceForSlotPerMod;

	// What the pickup handed over; input of the weapon power, not part of the persistent data.
	TArray<FSpawnArg> SpawnArgs;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Weapon")
	EGunType GunType = EGunType::UNKNOWN;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Weapon")
	EWeaponCategory WeaponCategory = EWeaponCategory::MainWeapon;

	// Stun a hit adds per point of damage.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Replicated, Category = "Weapon")
	float AmountOfStunPerDamage = 1.f;

	UPROPERTY(ReplicatedUsing = OnRep_HasBeenSetupForPlayer, BlueprintReadOnly, Category = "Weapon")
	APlayerCharacter* HasBeenSetupForPlayer = nullptr;

	UPROPERTY(ReplicatedUsing = OnRep_HasBeenRerolled, BlueprintReadOnly, Category = "Weapon")
	bool bHasBeenRerolled = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Weapon")
	UTimeDilationComponent* TimeDilationComponent = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Weapon")
	UActorControllerComponent* ActorControllerComponent = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Weapon")
	bool bApplyDamageCap = false;
};
