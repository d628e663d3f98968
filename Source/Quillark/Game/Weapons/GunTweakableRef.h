/*
 * Gives weapons code typed access to tuning values through small global objects. Each object joins
 * a name to a cached registry record and a fallback; the first Get fills the cache and later calls
 * only follow the pointer. The values a caller needs must be registered before that first Get,
 * since the result of the search, even a failed one, is kept for good.
 */
#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"
#include "ZRNTweakableRegistry.h"

// A weapons tuning value read by its registered name: the record is found on first use and read
// straight through it afterwards, so a file override or a test's change is seen at once. Without a
// record of that name and type the fallback (the registered default) answers.
template <typename T>
class TGunTweakableRef
{
public:
	// Keeps the pointer to the name, not a copy of its text, so the text must outlive the object;
	// a string literal does. The fallback is copied.
	TGunTweakableRef(const TCHAR* InName, const T& InFallback) : Name(InName), Fallback(InFallback) {}

	// Returns a reference, either into the record or to Fallback. Copy the value if it must stay
	// the same while the record may change.
	const T& Get() const
	{
		// The flag is needed beside the pointer because a null Found is also a valid result.
		// Testing the pointer alone would repeat the search on every call for a name without a
		// record.
		if (!bLookedUp)
		{
			FZRNTweakable* Record = FZRNTweakableRegistry::FindTweakable(Name);
			// The type test guards the cast below, which checks nothing itself. For example, a
			// float reference that names a bool record gets null here and answers with its
			// fallback.
			Found = (Record != nullptr && Record->Type == TZRNTweakableTypeOf<T>::Value) ? Record : nullptr;
			bLookedUp = true;
		}
		// Follows the record on each call instead of keeping its value, which is how later changes
		// show.
		return Found != nullptr ? *static_cast<const T*>(Found->Value) : Fallback;
	}

private:
	const TCHAR* Name;
	T Fallback;
	// Mutable so that the const Get can fill it. Null means either not searched yet or no match;
	// bLookedUp tells the two apart.
	mutable FZRNTweakable* Found = nullptr;
	mutable bool bLookedUp = false;
};

// The weapons' tuning values this folder reads, with their registered defaults.
namespace GunTweakables
{
	// A new value needs its declaration here and a definition in the .cpp with the same type.
	QUILLARK_API extern const TGunTweakableRef<bool> ApplyOwnerVelToBulletLoc;
	QUILLARK_API extern const TGunTweakableRef<float> ApplyOwnerVelToBulletLocMult;
	QUILLARK_API extern const TGunTweakableRef<bool> IgnoreFiringRotMods;
	QUILLARK_API extern const TGunTweakableRef<bool> InfiniteAmmo;
	QUILLARK_API extern const TGunTweakableRef<float> ReloadMinigameSuccessBegin;
	QUILLARK_API extern const TGunTweakableRef<float> ReloadMinigameSuccessEnd;
	QUILLARK_API extern const TGunTweakableRef<bool> ReloadMinigameSuccessOverride;
	QUILLARK_API extern const TGunTweakableRef<float> ReloadMinigameDelayFireAfterSuccess;
	QUILLARK_API extern const TGunTweakableRef<float> ReloadMinigameOvercharge;
	QUILLARK_API extern const TGunTweakableRef<bool> ReloadMinigameOverchargeOverride;
	QUILLARK_API extern const TGunTweakableRef<bool> RecoilPhysicalActive;
	QUILLARK_API extern const TGunTweakableRef<bool> RecoilPhysicalAdditive;
	QUILLARK_API extern const TGunTweakableRef<bool> RecoilPhysicalSeparateResistanceWhenNoShoot;
	QUILLARK_API extern const TGunTweakableRef<bool> RecoilPhysicalOverrideEnabled;
	QUILLARK_API extern const TGunTweakableRef<float> RecoilPhysicalOverrideFixedVerticalRecoil;
	QUILLARK_API extern const TGunTweakableRef<FVector2D> RecoilPhysicalOverrideFixedHorizontalRecoilRange;
	QUILLARK_API extern const TGunTweakableRef<FVector2D> RecoilPhysicalOverrideResistanceStrengthAcceleration;
	QUILLARK_API extern const TGunTweakableRef<FVector2D> RecoilPhysicalOverrideResistanceStrengthAccelerationNoShoot;
	QUILLARK_API extern const TGunTweakableRef<FVector2D> RecoilPhysicalOverrideFocusAimMultiplier;
	QUILLARK_API extern const TGunTweakableRef<float> RecoilPhysicalOverrideMaxRecoveryDistance;
	QUILLARK_API extern const TGunTweakableRef<bool> RecoilSpringActive;
	QUILLARK_API extern const TGunTweakableRef<float> RecoilSpringMinSpringForce;
	QUILLARK_API extern const TGunTweakableRef<bool> RecoilSpringOverridesEnabled;
	QUILLARK_API extern const TGunTweakableRef<FVector2D> RecoilSpringOverrideFixedHorizontalRecoilRange;
	QUILLARK_API extern const TGunTweakableRef<float> RecoilSpringOverrideFixedVerticalRecoil;
	QUILLARK_API extern const TGunTweakableRef<FVector2D> RecoilSpringOverrideFocusAimMultiplier;
	QUILLARK_API extern const TGunTweakableRef<float> RecoilSpringOverrideRecoilDuration;
	QUILLARK_API extern const TGunTweakableRef<float> RecoilSpringOverrideSpringConstantRecovery;
	QUILLARK_API extern const TGunTweakableRef<float> RecoilSpringOverrideSpringConstantShooting;
}
