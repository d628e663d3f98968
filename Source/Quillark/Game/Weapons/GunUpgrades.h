#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletDamage.h"
#include "Game/Bullets/BulletPatternTypes.h"
#include "Game/Bullets/BulletTypes.h"
#include "Game/Weapons/WeaponTypes.h"
#include "Templates/SubclassOf.h"
#include "GunUpgrades.generated.h"

class AEffectContainer;
class UBulletPatternType;
class UBulletType;
class UGunBarrel;
class UGunSlotUpgrade;

// What upgrades add to the spread of a gun's simple spread modifier.
USTRUCT(BlueprintType)
struct QUILLARK_API FGunFiringRotModifierUpgrades
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float SimpleSpreadPitch = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float SimpleSpreadYaw = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float SimpleSpreadAccurateSpreadMultiplier = 0.f;
};

// What upgrades add to a gun's clip.
USTRUCT(BlueprintType)
struct QUILLARK_API FGunClipUpgrades
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float MaxBullets = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float OverheatingReloadTimeActive = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float OverheatingReloadTimePassive = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float ReloadingReloadTime = 0.f;
};

/*
 * A weapon's stat record. Permanent, slot and timed upgrades are all records of this kind and
 * combine with +=: modifiers multiply, deltas and counts add, lists append, a class override of
 * the right kind and a tracking mode other than Disabled replace. The default record changes
 * nothing.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FGunUpgrades
{
	GENERATED_BODY()

	FGunUpgrades();

	FGunUpgrades& operator+=(const FGunUpgrades& Other);

	// The bounds every record a weapon takes must keep, whoever grants it: a multiplier from 0 to
	// MaxMultiplier, a damage delta or damage entry up to MaxDamage, a fire-rate delta up to
	// MaxFireRateDelta shots a second, pierces, bounces and pattern counts up to MaxCount either
	// way, at most MaxListEntries entries in each list, and every other number finite and up to
	// MaxMagnitude. Far above any upgrade of the game, far below a record that breaks the gun.
	static constexpr float MaxMultiplier = 10.f;
	static constexpr float MaxDamage = 1000.f;
	static constexpr float MaxFireRateDelta = 50.f;
	static constexpr int32 MaxCount = 16;
	static constexpr int32 MaxListEntries = 8;
	static constexpr float MaxMagnitude = 100000.f;

	// The name of the first field outside those bounds (NaN and infinities included), or null.
	const TCHAR* FindFieldOutOfBounds() const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float FireRateModifier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float FireRateDelta = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float DamageModifier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float DamageDelta = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	TArray<FBulletDamage> DamageList;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	TArray<FBulletSizeDamageModifier> SizeDamageModifier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float BulletSpeedModifier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float BulletSpeedDelta = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float BulletMaxSpeedModifier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float BulletMaxSpeedDelta = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float Acceleration = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float BulletSizeModifier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float BulletSizeDelta = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	int32 Piercing = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	int32 Bounce = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float DamageRadius = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	EBulletTargetTrackingMode TargetTrackingMode = EBulletTargetTrackingMode::Disabled;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float TargetTrackingTurnSpeed = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	FVector Gravity = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	TSubclassOf<UGunBarrel> BarrelType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	TSubclassOf<UBulletType> BulletType;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	FGunFiringRotModifierUpgrades FiringRotModifierUpgrades;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	FGunClipUpgrades ClipUpgrades;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	TSubclassOf<UBulletPatternType> BulletPattern;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	FBulletPatternModifier BulletPatternModifier;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	bool OverwriteBulletColor = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	FColor BulletColor = FColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	TSubclassOf<AEffectContainer> CollisionEffectOverride;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	TSubclassOf<AEffectContainer> MuzzleEffectOverride;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	TSubclassOf<AEffectContainer> FizzleEffectOverride;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	TSubclassOf<UBulletType> ProficiencyBullet;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	TSubclassOf<UBulletPatternType> ProficiencyBulletPattern;
};

// A timed upgrade: its record and the seconds it has left.
USTRUCT(BlueprintType)
struct QUILLARK_API FTimedGunUpgrades
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	FGunUpgrades Upgrades;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	float Duration = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	FText DisplayName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	EGunUpgradeType Type = EGunUpgradeType::None;
};

// One group of upgrade slots: one element a slot; null (or no slot-upgrade class) is a free slot.
USTRUCT(BlueprintType)
struct QUILLARK_API FGunSlotUpgrades
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Upgrades")
	TArray<TSubclassOf<UGunSlotUpgrade>> Slots;
};
