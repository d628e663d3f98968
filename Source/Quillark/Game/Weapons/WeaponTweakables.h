/*
 * Gives other code access to the weapons' console variables and tweakables, whose single
 * definitions, with defaults and limits, are in WeaponTweakables.cpp. A new value needs both a
 * declaration here and a definition there with the same type. The objects are built during static
 * initialization, whose order across source files is not fixed, so another file's static
 * initializer must not read them.
 */
#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "ZRNTweakable.h"

// The weapons' tuning values, registered when the module loads and removed when it
// unloads. Readers take the current value at the moment of use, never a copy. All tweakables may
// be overridden by the tweakables file except the three marked "not from file".
namespace WeaponConsoleVariables
{
	// The two console variables are read through TAutoConsoleVariable's getters, such as
	// GetValueOnGameThread, and have no entry among the tweakables.
	extern QUILLARK_API TAutoConsoleVariable<float> CVarFluidStrength;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarPylonLauncherUseAsyncTraces;
}

namespace WeaponTweakables
{
	// The player's melee weapon.
	extern QUILLARK_API TZRNTweakable<bool> MeleeAllowDashing;
	extern QUILLARK_API TZRNTweakable<bool> MeleeAllowFastComboAfterHit;
	extern QUILLARK_API TZRNTweakable<bool> MeleeAllowJumping;
	// Defaults to 0.1 within 0 to 1.
	extern QUILLARK_API TZRNTweakable<float> MeleeComboAfterHitTime;
	extern QUILLARK_API TZRNTweakable<bool> MeleeCommitmentActive;
	// A value of its own beside the MeleeCommitmentActive switch: 0.25 by default, even while that
	// switch is false.
	extern QUILLARK_API TZRNTweakable<float> MeleeCommitmentDuration;
	extern QUILLARK_API TZRNTweakable<bool> MeleeDisableCombos;
	extern QUILLARK_API TZRNTweakable<bool> MeleeFallingLateralFrictionFromAirDash;
	extern QUILLARK_API TZRNTweakable<bool> MeleeLimitComboQueueToOne;
	extern QUILLARK_API TZRNTweakable<bool> MeleeUseAdrenalineMovingShort;
	extern QUILLARK_API TZRNTweakable<bool> MeleeUseComboQueueTimer;
	extern QUILLARK_API TZRNTweakable<bool> MeleeUseInputTreshold;

	// The physical recoil.
	extern QUILLARK_API TZRNTweakable<bool> RecoilPhysicalActive;
	extern QUILLARK_API TZRNTweakable<bool> RecoilPhysicalAdditiveRecoil;
	extern QUILLARK_API TZRNTweakable<bool> RecoilPhysicalSeparateResistanceWhenNoShoot;
	// Off by default; it shares its key prefix with the physical override values below.
	extern QUILLARK_API TZRNTweakable<bool> RecoilPhysicalOverrideEnabled;
	extern QUILLARK_API TZRNTweakable<float> RecoilPhysicalOverrideFixedVerticalRecoil;
	extern QUILLARK_API TZRNTweakable<FVector2D> RecoilPhysicalOverrideFixedHorizontalRecoilRange;
	extern QUILLARK_API TZRNTweakable<FVector2D> RecoilPhysicalOverrideResistanceStrengthAcceleration;
	// Kept apart from the pair above so that the two can be tuned separately, though both start at
	// (1, 500).
	extern QUILLARK_API TZRNTweakable<FVector2D> RecoilPhysicalOverrideResistanceStrengthAccelerationNoShoot;
	extern QUILLARK_API TZRNTweakable<FVector2D> RecoilPhysicalOverrideFocusAimMultiplier;
	extern QUILLARK_API TZRNTweakable<float> RecoilPhysicalOverrideMaxRecoveryDistance;
	extern QUILLARK_API TZRNTweakable<bool> RecoilPhysicalDebugEnabled;
	extern QUILLARK_API TZRNTweakable<float> RecoilPhysicalDebugDrawScale;
	extern QUILLARK_API TZRNTweakable<FVector2D> RecoilPhysicalDebugScreenLocation;

	// The spring recoil.
	extern QUILLARK_API TZRNTweakable<bool> RecoilSpringActive;
	extern QUILLARK_API TZRNTweakable<float> RecoilSpringMinSpringForce;
	// Separate from the physical model's switch. Values named alike in both groups are distinct
	// objects too: the fixed vertical recoil starts at 30 here and at 20 there.
	extern QUILLARK_API TZRNTweakable<bool> RecoilSpringOverridesEnabled;
	extern QUILLARK_API TZRNTweakable<FVector2D> RecoilSpringOverridesFixedHorizontalRecoilRange;
	extern QUILLARK_API TZRNTweakable<float> RecoilSpringOverridesFixedVerticalRecoil;
	extern QUILLARK_API TZRNTweakable<FVector2D> RecoilSpringOverridesFocusAimMultiplier;
	extern QUILLARK_API TZRNTweakable<float> RecoilSpringOverridesRecoilDuration;
	extern QUILLARK_API TZRNTweakable<float> RecoilSpringOverridesSpringConstantRecovery;
	extern QUILLARK_API TZRNTweakable<float> RecoilSpringOverridesSpringConstantShooting;
	// Default 0.05; the lower limit of 0.01 keeps zero out of the range.
	extern QUILLARK_API TZRNTweakable<float> RecoilSpringRestThreshold;
	extern QUILLARK_API TZRNTweakable<bool> RecoilSpringDebugEnabled;
	extern QUILLARK_API TZRNTweakable<float> RecoilSpringDebugScale;
	extern QUILLARK_API TZRNTweakable<FVector2D> RecoilSpringDebugScreenLocation;

	// The reload minigame, read by the clips.
	extern QUILLARK_API TZRNTweakable<float> ReloadMinigameSuccessBegin;
	// Upper end of the window that starts at ReloadMinigameSuccessBegin. Change the two together
	// so that the end stays above the beginning; the defaults are 0.3 and 0.5.
	extern QUILLARK_API TZRNTweakable<float> ReloadMinigameSuccessEnd;
	extern QUILLARK_API TZRNTweakable<bool> ReloadMinigameSuccessOverride; // not from file
	extern QUILLARK_API TZRNTweakable<float> ReloadMinigameOvercharge;
	extern QUILLARK_API TZRNTweakable<bool> ReloadMinigameOverchargeOverride; // not from file
	extern QUILLARK_API TZRNTweakable<float> ReloadMinigameDelayFireAfterSuccess;

	// Throwables.
	extern QUILLARK_API TZRNTweakable<float> GrenadeMinImpactSoundInterval;
	extern QUILLARK_API TZRNTweakable<float> GrenadePreferredRange;
	// Independent of GrenadeMinImpactSoundInterval, although both default to 0.15.
	extern QUILLARK_API TZRNTweakable<float> MineMinImpactSoundInterval;

	// Registered for Blueprints and the debug tools; the game code does not read them.
	extern QUILLARK_API TZRNTweakable<bool> StatBlocksOverrideStatBlocks;
	// The three values are whole numbers from 0 to 15 and start at 15.
	extern QUILLARK_API TZRNTweakable<int32> StatBlocksStatBlockValue1;
	extern QUILLARK_API TZRNTweakable<int32> StatBlocksStatBlockValue2;
	extern QUILLARK_API TZRNTweakable<int32> StatBlocksStatBlockValue3;
	extern QUILLARK_API TZRNTweakable<bool> TraitsDisableLockedTraits; // not from file
	// Ranges from -1, the default, to 3, so readers must allow for a negative value.
	extern QUILLARK_API TZRNTweakable<int32> TraitsForceTraitLevel;
	extern QUILLARK_API TZRNTweakable<bool> TraitsOneKillLevelUp;
}
