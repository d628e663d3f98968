/*
 * Shares one set of tuning objects among the files that include it; AimAssistTweakables.cpp holds
 * the definitions. A new value needs a line in both places, with the same type. The objects are
 * built during static initialisation, whose order across source files is not fixed, so the
 * constructors of other globals must not rely on them.
 */
#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The aim assist's tuning values, registered when the module loads. Readers take the current
// value at the moment of use.
namespace AimAssistTweakables
{
	// Targeting.
	extern QUILLARK_API TZRNTweakable<float> MaxDistanceAimAssist;
	extern QUILLARK_API TZRNTweakable<float> MaxTargetDeltaAngle;
	extern QUILLARK_API TZRNTweakable<float> OverridesTargetEdgeMargin;
	extern QUILLARK_API TZRNTweakable<float> OverridesTargetEdgeMarginInner;
	extern QUILLARK_API TZRNTweakable<float> OverridesTargetMaxVelocity;
	// TrackingStart and TrackingStop are separate objects, so changing one does not move the
	// other.
	extern QUILLARK_API TZRNTweakable<float> TrackingStart;
	extern QUILLARK_API TZRNTweakable<float> TrackingStop;
	extern QUILLARK_API TZRNTweakable<float> WeightDirection;
	extern QUILLARK_API TZRNTweakable<float> WeightDistance;
	extern QUILLARK_API TZRNTweakable<float> WeightTracking;
	extern QUILLARK_API TZRNTweakable<bool> AsyncLosCheck;
	extern QUILLARK_API TZRNTweakable<bool> UseSyncLosCheckIfNoAsyncData;
	extern QUILLARK_API TZRNTweakable<bool> UseNewAACapsule;
	extern QUILLARK_API TZRNTweakable<bool> UseCameraData;
	extern QUILLARK_API TZRNTweakable<float> MaxDegreesAimAssist;
	extern QUILLARK_API TZRNTweakable<float> MaxDegreesLockOn;

	// Application.
	extern QUILLARK_API TZRNTweakable<bool> AimAssistActive;
	extern QUILLARK_API TZRNTweakable<float> FrictionInterpSpeed;
	// Like OverridesMagnetismAffection, it starts at a negative value outside its bounds, so test
	// for that before using it as a factor.
	extern QUILLARK_API TZRNTweakable<float> OverridesFriction;
	extern QUILLARK_API TZRNTweakable<bool> MagnetismAlwaysOn;
	extern QUILLARK_API TZRNTweakable<float> MagnetismAffectionMultWhenJustMoving;
	extern QUILLARK_API TZRNTweakable<float> MagnetismInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> MagnetismMaxDegPerS;
	extern QUILLARK_API TZRNTweakable<float> MagnetismToIdleInterpDuration;
	extern QUILLARK_API TZRNTweakable<float> OverridesMagnetismAffection;
	// Independent of the two edge margins in the targeting group; a change there does not reach
	// it.
	extern QUILLARK_API TZRNTweakable<float> OverridesTargetEdgeMarginAutoHit;
}
