#include "Game/Weapons/GunUpgrades.h"

#include "EffectContainer.h"
#include "Game/Bullets/BulletPatternType.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Weapons/GunBarrel.h"

namespace
{
	// A class override replaces the held one only when it is of the kind the field names.
	template <typename T>
	void ReplaceWhenOfKind(TSubclassOf<T>& Target, const TSubclassOf<T>& Source)
	{
		const UClass* Class = Source.Get();
		if (Class != nullptr && Class->IsChildOf(T::StaticClass()))
		{
			Target = Source;
		}
	}

	bool AnyNonFinite(std::initializer_list<float> Values)
	{
		for (const float Value : Values)
		{
			if (!FMath::IsFinite(Value))
			{
				return true;
			}
		}
		return false;
	}
}

FGunUpgrades::FGunUpgrades() = default;

FGunUpgrades& FGunUpgrades::operator+=(const FGunUpgrades& Other)
{
	FireRateModifier *= Other.FireRateModifier;
	FireRateDelta += Other.FireRateDelta;
	DamageModifier *= Other.DamageModifier;
	DamageDelta += Other.DamageDelta;
	DamageList.Append(Other.DamageList);
	SizeDamageModifier.Append(Other.SizeDamageModifier);
	BulletSpeedModifier *= Other.BulletSpeedModifier;
	BulletSpeedDelta += Other.BulletSpeedDelta;
	BulletMaxSpeedModifier *= Other.BulletMaxSpeedModifier;
	BulletMaxSpeedDelta += Other.BulletMaxSpeedDelta;
	Acceleration += Other.Acceleration;
	BulletSizeModifier *= Other.BulletSizeModifier;
	BulletSizeDelta += Other.BulletSizeDelta;
	Piercing += Other.Piercing;
	Bounce += Other.Bounce;
	DamageRadius += Other.DamageRadius;
	if (Other.TargetTrackingMode != EBulletTargetTrackingMode::Disabled)
	{
		TargetTrackingMode = Other.TargetTrackingMode;
	}
	TargetTrackingTurnSpeed += Other.TargetTrackingTurnSpeed;
	Gravity += Other.Gravity;
	ReplaceWhenOfKind(BarrelType, Other.BarrelType);
	ReplaceWhenOfKind(BulletType, Other.BulletType);
	FiringRotModifierUpgrades.SimpleSpreadPitch += Other.FiringRotModifierUpgrades.SimpleSpreadPitch;
	FiringRotModifierUpgrades.SimpleSpreadYaw += Other.FiringRotModifierUpgrades.SimpleSpreadYaw;
	FiringRotModifierUpgrades.SimpleSpreadAccurateSpreadMultiplier += Other.FiringRotModifierUpgrades.SimpleSpreadAccurateSpreadMultiplier;
	ClipUpgrades.MaxBullets += Other.ClipUpgrades.MaxBullets;
	ClipUpgrades.OverheatingReloadTimeActive += Other.ClipUpgrades.OverheatingReloadTimeActive;
	ClipUpgrades.OverheatingReloadTimePassive += Other.ClipUpgrades.OverheatingReloadTimePassive;
	ClipUpgrades.ReloadingReloadTime += Other.ClipUpgrades.ReloadingReloadTime;
	ReplaceWhenOfKind(BulletPattern, Other.BulletPattern);
	BulletPatternModifier.BulletCount += Other.BulletPatternModifier.BulletCount;
	BulletPatternModifier.BulletDelay += Other.BulletPatternModifier.BulletDelay;
	BulletPatternModifier.BulletSpawnerRepeatCount += Other.BulletPatternModifier.BulletSpawnerRepeatCount;
	BulletPatternModifier.BulletSpawnerRepeatDelay += Other.BulletPatternModifier.BulletSpawnerRepeatDelay;
	BulletPatternModifier.OnKillEvents.Append(Other.BulletPatternModifier.OnKillEvents);
	OverwriteBulletColor = OverwriteBulletColor || Other.OverwriteBulletColor;
	if (Other.OverwriteBulletColor)
	{
		BulletColor = Other.BulletColor;
	}
	ReplaceWhenOfKind(CollisionEffectOverride, Other.CollisionEffectOverride);
	ReplaceWhenOfKind(MuzzleEffectOverride, Other.MuzzleEffectOverride);
	ReplaceWhenOfKind(FizzleEffectOverride, Other.FizzleEffectOverride);
	ReplaceWhenOfKind(ProficiencyBullet, Other.ProficiencyBullet);
	ReplaceWhenOfKind(ProficiencyBulletPattern, Other.ProficiencyBulletPattern);
	return *this;
}

bool FGunUpgrades::HasNonFiniteNumbers() const
{
	if (AnyNonFinite({FireRateModifier, FireRateDelta, DamageModifier, DamageDelta, BulletSpeedModifier, BulletSpeedDelta,
			BulletMaxSpeedModifier, BulletMaxSpeedDelta, Acceleration, BulletSizeModifier, BulletSizeDelta, DamageRadius,
			TargetTrackingTurnSpeed, Gravity.X, Gravity.Y, Gravity.Z, FiringRotModifierUpgrades.SimpleSpreadPitch,
			FiringRotModifierUpgrades.SimpleSpreadYaw, FiringRotModifierUpgrades.SimpleSpreadAccurateSpreadMultiplier,
			ClipUpgrades.MaxBullets, ClipUpgrades.OverheatingReloadTimeActive, ClipUpgrades.OverheatingReloadTimePassive,
			ClipUpgrades.ReloadingReloadTime, BulletPatternModifier.BulletDelay, BulletPatternModifier.BulletSpawnerRepeatDelay}))
	{
		return true;
	}
	for (const FBulletDamage& Entry : DamageList)
	{
		if (AnyNonFinite({Entry.DamageMultiplier, Entry.Damage, Entry.DamageDuration, Entry.DamageDelay, Entry.Impulse}))
		{
			return true;
		}
	}
	for (const FBulletSizeDamageModifier& Entry : SizeDamageModifier)
	{
		if (AnyNonFinite({Entry.InitialSizeMul, Entry.FinalSizeMul, Entry.InitialDamageMul, Entry.FinalDamageMul, Entry.StartInterpolationAt,
				Entry.InterpolationLength, Entry.Speed, Entry.DamageScaler}))
		{
			return true;
		}
	}
	return false;
}
