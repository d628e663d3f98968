/*
 * Merges upgrade records and checks a single record against the bounds set in the header. Both
 * methods go through the fields one by one, so a new field must be added to each by hand or it is
 * neither merged nor checked. The merge does not check its result: two records that each keep the
 * bounds can add up to one beyond them, as multipliers of 10 and 10 give 100.
 */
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
		// Null means the other record has no wish for this field, so the held class stays.
		const UClass* Class = Source.Get();
		// IsChildOf is also true for T itself, so the base class counts as a valid override.
		if (Class != nullptr && Class->IsChildOf(T::StaticClass()))
		{
			Target = Source;
		}
	}

	// Checks fields in order and keeps the name of the first one outside its range.
	struct FBoundsCheck
	{
		// Points at the text the caller passed in. All names used below are string literals, so
		// the pointer stays valid after the checker is gone.
		const TCHAR* Failed = nullptr;

		// Both ends are allowed: a multiplier of exactly 10 passes. Every comparison with NaN is
		// false, so the negated test catches it, while asking for Value < Min or Value > Max would
		// let it through. Infinities fail because the limits are finite.
		void Range(const TCHAR* Name, float Value, float Min, float Max)
		{
			// Written so that NaN fails too.
			if (Failed == nullptr && !(Value >= Min && Value <= Max))
			{
				Failed = Name;
			}
		}
		// Zero passes, a negative factor does not.
		void Multiplier(const TCHAR* Name, float Value) { Range(Name, Value, 0.f, FGunUpgrades::MaxMultiplier); }
		void Magnitude(const TCHAR* Name, float Value) { Range(Name, Value, -FGunUpgrades::MaxMagnitude, FGunUpgrades::MaxMagnitude); }
		// Large integers may be rounded by the cast to float, but only far beyond 16, so the
		// result of the check stays right.
		void Count(const TCHAR* Name, int32 Value) { Range(Name, static_cast<float>(Value), -FGunUpgrades::MaxCount, FGunUpgrades::MaxCount); }
		// Checks the length of a list only: 8 entries pass, 9 fail.
		void Entries(const TCHAR* Name, int32 Num) { Range(Name, static_cast<float>(Num), 0.f, FGunUpgrades::MaxListEntries); }
	};
}

// The starting values come from the initialisers in the header. A new field needs a neutral one
// there, 1 for a factor and 0 for a sum, or adding a default record would change the gun.
FGunUpgrades::FGunUpgrades() = default;

// Runs all the checks and returns the first name kept, so a record with FireRateModifier 12 and
// Piercing 20 reports only FireRateModifier. Classes, the tracking mode and the bullet colour have
// no range and are not looked at.
const TCHAR* FGunUpgrades::FindFieldOutOfBounds() const
{
	FBoundsCheck Check;
	Check.Multiplier(TEXT("FireRateModifier"), FireRateModifier);
	Check.Range(TEXT("FireRateDelta"), FireRateDelta, -MaxFireRateDelta, MaxFireRateDelta);
	Check.Multiplier(TEXT("DamageModifier"), DamageModifier);
	Check.Range(TEXT("DamageDelta"), DamageDelta, -MaxDamage, MaxDamage);
	// The length is checked before the entries, so a list that is too long is reported as
	// DamageList even when an entry in it is out of range too.
	Check.Entries(TEXT("DamageList"), DamageList.Num());
	for (const FBulletDamage& Entry : DamageList)
	{
		// The name carries no index: a failure in the third entry reads the same as one in the
		// first.
		Check.Multiplier(TEXT("DamageList.DamageMultiplier"), Entry.DamageMultiplier);
		Check.Range(TEXT("DamageList.Damage"), Entry.Damage, -MaxDamage, MaxDamage);
		Check.Magnitude(TEXT("DamageList.DamageDuration"), Entry.DamageDuration);
		Check.Count(TEXT("DamageList.MaxDoTStacks"), Entry.MaxDoTStacks);
		Check.Magnitude(TEXT("DamageList.DamageDelay"), Entry.DamageDelay);
		Check.Magnitude(TEXT("DamageList.Impulse"), Entry.Impulse);
	}
	Check.Entries(TEXT("SizeDamageModifier"), SizeDamageModifier.Num());
	for (const FBulletSizeDamageModifier& Entry : SizeDamageModifier)
	{
		Check.Multiplier(TEXT("SizeDamageModifier.InitialSizeMul"), Entry.InitialSizeMul);
		Check.Multiplier(TEXT("SizeDamageModifier.FinalSizeMul"), Entry.FinalSizeMul);
		Check.Multiplier(TEXT("SizeDamageModifier.InitialDamageMul"), Entry.InitialDamageMul);
		Check.Multiplier(TEXT("SizeDamageModifier.FinalDamageMul"), Entry.FinalDamageMul);
		Check.Magnitude(TEXT("SizeDamageModifier.StartInterpolationAt"), Entry.StartInterpolationAt);
		Check.Magnitude(TEXT("SizeDamageModifier.InterpolationLength"), Entry.InterpolationLength);
		Check.Magnitude(TEXT("SizeDamageModifier.Speed"), Entry.Speed);
		Check.Multiplier(TEXT("SizeDamageModifier.DamageScaler"), Entry.DamageScaler);
	}
	Check.Multiplier(TEXT("BulletSpeedModifier"), BulletSpeedModifier);
	Check.Magnitude(TEXT("BulletSpeedDelta"), BulletSpeedDelta);
	Check.Multiplier(TEXT("BulletMaxSpeedModifier"), BulletMaxSpeedModifier);
	Check.Magnitude(TEXT("BulletMaxSpeedDelta"), BulletMaxSpeedDelta);
	Check.Magnitude(TEXT("Acceleration"), Acceleration);
	Check.Multiplier(TEXT("BulletSizeModifier"), BulletSizeModifier);
	Check.Magnitude(TEXT("BulletSizeDelta"), BulletSizeDelta);
	Check.Count(TEXT("Piercing"), Piercing);
	Check.Count(TEXT("Bounce"), Bounce);
	Check.Magnitude(TEXT("DamageRadius"), DamageRadius);
	Check.Magnitude(TEXT("TargetTrackingTurnSpeed"), TargetTrackingTurnSpeed);
	// Each axis is checked by itself, so the length of the vector may exceed MaxMagnitude.
	Check.Magnitude(TEXT("Gravity.X"), Gravity.X);
	Check.Magnitude(TEXT("Gravity.Y"), Gravity.Y);
	Check.Magnitude(TEXT("Gravity.Z"), Gravity.Z);
	Check.Magnitude(TEXT("FiringRotModifierUpgrades.SimpleSpreadPitch"), FiringRotModifierUpgrades.SimpleSpreadPitch);
	Check.Magnitude(TEXT("FiringRotModifierUpgrades.SimpleSpreadYaw"), FiringRotModifierUpgrades.SimpleSpreadYaw);
	// Checked as a magnitude in spite of its name, because += adds it and its neutral value is 0;
	// it may be negative.
	Check.Magnitude(TEXT("FiringRotModifierUpgrades.SimpleSpreadAccurateSpreadMultiplier"), FiringRotModifierUpgrades.SimpleSpreadAccurateSpreadMultiplier);
	// Held as a float and bounded by MaxMagnitude, not by the limit of 16 that pierces and bounces
	// have.
	Check.Magnitude(TEXT("ClipUpgrades.MaxBullets"), ClipUpgrades.MaxBullets);
	Check.Magnitude(TEXT("ClipUpgrades.OverheatingReloadTimeActive"), ClipUpgrades.OverheatingReloadTimeActive);
	Check.Magnitude(TEXT("ClipUpgrades.OverheatingReloadTimePassive"), ClipUpgrades.OverheatingReloadTimePassive);
	Check.Magnitude(TEXT("ClipUpgrades.ReloadingReloadTime"), ClipUpgrades.ReloadingReloadTime);
	Check.Count(TEXT("BulletPatternModifier.BulletCount"), BulletPatternModifier.BulletCount);
	Check.Magnitude(TEXT("BulletPatternModifier.BulletDelay"), BulletPatternModifier.BulletDelay);
	Check.Count(TEXT("BulletPatternModifier.BulletSpawnerRepeatCount"), BulletPatternModifier.BulletSpawnerRepeatCount);
	Check.Magnitude(TEXT("BulletPatternModifier.BulletSpawnerRepeatDelay"), BulletPatternModifier.BulletSpawnerRepeatDelay);
	// Only the number of events is bounded; their content is not examined.
	Check.Entries(TEXT("BulletPatternModifier.OnKillEvents"), BulletPatternModifier.OnKillEvents.Num());
	return Check.Failed;
}

// Order matters where fields replace each other: the record added last wins. Factors and sums come
// out the same in either order, apart from float rounding.
FGunUpgrades& FGunUpgrades::operator+=(const FGunUpgrades& Other)
{
	// Factors of 1.2 and 1.5 give 1.8, while fire-rate deltas of 2 and -0.5 give 1.5.
	FireRateModifier *= Other.FireRateModifier;
	FireRateDelta += Other.FireRateDelta;
	DamageModifier *= Other.DamageModifier;
	DamageDelta += Other.DamageDelta;
	// Entries are kept side by side and duplicates are not merged: lists of 5 and 4 give 9.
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
	// Disabled is the default and so means no wish. A record can switch the mode but cannot turn
	// tracking off again.
	if (Other.TargetTrackingMode != EBulletTargetTrackingMode::Disabled)
	{
		TargetTrackingMode = Other.TargetTrackingMode;
	}
	// Added even when the other record leaves the mode alone, so an upgrade can raise the turn
	// speed by itself.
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
	// Summed apart from the pattern class, so counts and delays gathered earlier survive a change
	// of pattern.
	BulletPatternModifier.BulletCount += Other.BulletPatternModifier.BulletCount;
	BulletPatternModifier.BulletDelay += Other.BulletPatternModifier.BulletDelay;
	BulletPatternModifier.BulletSpawnerRepeatCount += Other.BulletPatternModifier.BulletSpawnerRepeatCount;
	BulletPatternModifier.BulletSpawnerRepeatDelay += Other.BulletPatternModifier.BulletSpawnerRepeatDelay;
	BulletPatternModifier.OnKillEvents.Append(Other.BulletPatternModifier.OnKillEvents);
	OverwriteBulletColor = OverwriteBulletColor || Other.OverwriteBulletColor;
	// Tests the other record's flag, not the merged one. Otherwise a record without a colour would
	// paint its default white over a red set earlier.
	if (Other.OverwriteBulletColor)
	{
		BulletColor = Other.BulletColor;
	}
	ReplaceWhenOfKind(CollisionEffectOverride, Other.CollisionEffectOverride);
	ReplaceWhenOfKind(MuzzleEffectOverride, Other.MuzzleEffectOverride);
	ReplaceWhenOfKind(FizzleEffectOverride, Other.FizzleEffectOverride);
	// Kept apart from BulletType and BulletPattern, so replacing one pair leaves the other as it
	// was.
	ReplaceWhenOfKind(ProficiencyBullet, Other.ProficiencyBullet);
	ReplaceWhenOfKind(ProficiencyBulletPattern, Other.ProficiencyBulletPattern);
	return *this;
}

