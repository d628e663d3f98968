/*
 * Gives the rest of the program access to one shared set of player tuning values, whose objects
 * and starting values live in the matching source file. Being extern, the declarations create
 * nothing: every file that includes this header refers to the same objects, so a value changed in
 * one place is seen by all readers.
 */
#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The player character's own tuning values, registered when the module loads and removed when it
// unloads. Readers take the current value at the moment of use, never a copy.
namespace PlayerTweakables
{
	// QUILLARK_API exports the object so that other modules can link to it. Adding an entry takes
	// a line here and a definition of the same type in the source file; a declaration alone
	// compiles, but fails to link as soon as it is used.
	extern QUILLARK_API TZRNTweakable<bool> AiEnabled;
	extern QUILLARK_API TZRNTweakable<bool> AutoShoot;
	extern QUILLARK_API TZRNTweakable<FVector2D> AimingCrosshairOffset;
	extern QUILLARK_API TZRNTweakable<float> AimingDrawDuration;
	extern QUILLARK_API TZRNTweakable<float> AimingHoldDuration;
	extern QUILLARK_API TZRNTweakable<float> AimingHolsterDuration;
	extern QUILLARK_API TZRNTweakable<float> AimingRifleYawOffsetAnim;
	extern QUILLARK_API TZRNTweakable<bool> AimingUseOverrideProfile;
	extern QUILLARK_API TZRNTweakable<float> AimingSpreadDebugOverride;
	extern QUILLARK_API TZRNTweakable<float> AimingSpreadMovementGlobalMultiplier;
	extern QUILLARK_API TZRNTweakable<FVector2D> AimingSpreadMovementVelocityRange;
	extern QUILLARK_API TZRNTweakable<float> AnimAdditiveLeanAlpha;
	extern QUILLARK_API TZRNTweakable<bool> AnimCheckTweakablesEveryFrame;
	extern QUILLARK_API TZRNTweakable<bool> AnimFixFloatingPlayerCapsule;
	extern QUILLARK_API TZRNTweakable<float> AnimFixFloatingPlayerCapsuleInterpSpeed;
	extern QUILLARK_API TZRNTweakable<bool> AnimFootIKApplyFloatingPlayerCapsule;
	extern QUILLARK_API TZRNTweakable<bool> AnimFootIKDebugDraw;
	extern QUILLARK_API TZRNTweakable<bool> AnimFootIKDisabled;
	extern QUILLARK_API TZRNTweakable<bool> AnimFootIKDoWalkableChecks;
	extern QUILLARK_API TZRNTweakable<float> AnimFootIKSweepRadius;
	extern QUILLARK_API TZRNTweakable<bool> AnimFootIKUseCppVersion;
	extern QUILLARK_API TZRNTweakable<bool> AnimFootIKUseStairsFix;
	extern QUILLARK_API TZRNTweakable<bool> AnimFootIKUseStairsFixWhenWalking;
	extern QUILLARK_API TZRNTweakable<bool> AnimInCinematicFireOnlyMontageNotifiers;
	extern QUILLARK_API TZRNTweakable<bool> AnimUseCppOptimizations;
	// The test entries follow the same rule and cover the bool, float, int32, FVector2D and
	// FVector forms of the template.
	extern QUILLARK_API TZRNTweakable<bool> TestsBoolA;
	extern QUILLARK_API TZRNTweakable<bool> TestsBoolB;
	extern QUILLARK_API TZRNTweakable<bool> TestsBoolC;
	extern QUILLARK_API TZRNTweakable<float> TestsFloatA;
	extern QUILLARK_API TZRNTweakable<float> TestsFloatB;
	extern QUILLARK_API TZRNTweakable<float> TestsFloatC;
	extern QUILLARK_API TZRNTweakable<int32> TestsIntA;
	extern QUILLARK_API TZRNTweakable<FVector2D> TestsVector2DA;
	extern QUILLARK_API TZRNTweakable<FVector> TestsVectorA;
}
