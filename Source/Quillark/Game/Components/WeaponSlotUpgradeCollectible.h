#pragma once

#include "CoreMinimal.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Weapons/GunUpgrades.h"
#include "Game/Weapons/WeaponTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "WeaponSlotUpgradeCollectible.generated.h"

class AMeleeWeaponBase;
class APlayerGun;
class APlayerWeapon;
class UGunSlotUpgrade;
struct FSpawnArg;

/*
 * An augment: one slot upgrade for the local player's current weapon of its category, chosen
 * from the weapon class's list, the first that fits or a random one. Every machine follows its
 * own local player, so each co-op player sees the augment for their own weapon; the choice is
 * made again whenever that player's weapon changes or is upgraded, and a random choice keeps its
 * list index as long as the entry still fits. When nothing fits, the pickup may turn into
 * AltCollectible instead.
 */
UCLASS(Blueprintable)
class QUILLARK_API AWeaponSlotUpgradeCollectible : public ACollectibleBase
{
	GENERATED_BODY()

public:
	AWeaponSlotUpgradeCollectible();
	explicit AWeaponSlotUpgradeCollectible(const FObjectInitializer& ObjectInitializer);

	// The spawn-argument names of the exported configuration.
	static const FName RandomUpgrade_FieldName;
	static const FName RandomUpgradeIndex_FieldName;

	virtual void BeginPlay() override;
	virtual bool CanBeCollected_Implementation(APlayerCharacter* Collector) override;
	virtual void OnCollected_Implementation(APlayerCharacter* Collector, bool bManually) override;
	virtual void HandleGetInteractArgs(AController* InteractingController) override;

	// Takes "bRandomUpgrade" (set unless 0 or not a number) and "RandomUpgradeIndex" (truncated
	// towards zero) from the arguments; others are ignored.
	void Configure(const TArray<FSpawnArg>& SpawnArgs);
	// Exactly those two, as a boolean and an integer argument, so a pickup made elsewhere from
	// them makes the same random choice for the same weapon class while it still fits.
	void ExportConfig(TArray<FSpawnArg>& OutSpawnArgs) const;
	// Chooses the upgrade for the weapon and sets the texts and prompt from it.
	void UpdateWeapon(APlayerWeapon* Weapon);
	// Whether the stored random index still names an upgrade that fits the weapon (taken then);
	// without a random choice, whether an upgrade is set.
	bool ValidateCurrentRandomUpgrade(APlayerWeapon* Weapon);

	UGunSlotUpgrade* GetUpgrade() const { return Upgrade; }
	EWeaponCategory GetUpgradeCategory() const { return UpgradeCategory; }
	int32 GetRandomUpgradeIndex() const { return RandomUpgradeIndex; }

	// ---- Reflected state, in declaration order

	// While the weapon has no used slot, a random choice only considers the first three entries.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collectible")
	bool bFirstRandomUpgradeHack = false;

	// Per weapon class, the slot upgrades on offer, in order.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Collectible")
	TMap<TSoftClassPtr<APlayerWeapon>, FGunSlotUpgrades> Upgrades;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Collectible")
	EWeaponCategory UpgradeCategory = EWeaponCategory::MainWeapon;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collectible", meta = (ExposeOnSpawn))
	bool bRandomUpgrade = false;

	// What the pickup turns into when no upgrade fits.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Collectible")
	TSubclassOf<ACollectibleBase> AltCollectible;

	// Not empty only while the conversion into AltCollectible is offered.
	UPROPERTY()
	FText TextSubPrompt;

	// The class default of the chosen slot upgrade; null when none fits.
	UPROPERTY()
	UGunSlotUpgrade* Upgrade = nullptr;

	UPROPERTY()
	APlayerCharacter* CachedLocalPlayer = nullptr;

protected:
	void FindUpgrade(APlayerWeapon* Weapon);

	UFUNCTION()
	void OnLocalPlayerPossessed(APawn* Pawn);
	UFUNCTION()
	void OnLocalPlayerUnpossessed(APawn* Pawn);
	UFUNCTION()
	void OnLocalPlayerMainWeaponChanged(APlayerGun* NewMainWeapon, APlayerGun* OldMainWeapon);
	UFUNCTION()
	void OnLocalPlayerMeleeWeaponChanged(AMeleeWeaponBase* NewMeleeWeapon, AMeleeWeaponBase* OldMeleeWeapon);
	UFUNCTION()
	void OnLocalPlayerWeaponUpgraded(APlayerWeapon* Weapon);

private:
	// The weapon class's list, or null.
	const FGunSlotUpgrades* FindList(const APlayerWeapon* Weapon) const;
	// The class default of a slot upgrade class that fits the weapon, or null.
	static UGunSlotUpgrade* GetFitting(const APlayerWeapon* Weapon, TSubclassOf<UGunSlotUpgrade> UpgradeClass);
	// The texts when no weapon, or no weapon with a usable pickup class, is at hand.
	void SetUnknownWeaponTexts();

	// The list index of the last successful random choice.
	int32 RandomUpgradeIndex = -1;
};
