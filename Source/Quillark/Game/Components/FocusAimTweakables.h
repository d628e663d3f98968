/*
 * Declares the focus aim tuning values for use across modules; their keys and defaults are set in
 * the matching source file.
 */
#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// Focus aim and its one-shot magnetism snap; registered at load, read at each use.
namespace FocusAimTweakables
{
	extern QUILLARK_API TZRNTweakable<bool> Active;
	extern QUILLARK_API TZRNTweakable<bool> ForceWithSuperweapons;
	extern QUILLARK_API TZRNTweakable<bool> MagnetismActive;
	// Measured in real time, unlike the snap durations and the reactivation delay, which count
	// down by the tick's DeltaTime.
	extern QUILLARK_API TZRNTweakable<float> MagnetismInputForgiveness;
	extern QUILLARK_API TZRNTweakable<float> MagnetismLerpDurationMax;
	extern QUILLARK_API TZRNTweakable<float> MagnetismLerpDurationMin;
	extern QUILLARK_API TZRNTweakable<float> MagnetismLerpSpeed;
	// An angle in degrees, compared with what is left between the new and the desired rotation.
	extern QUILLARK_API TZRNTweakable<float> MagnetismCloseEnough;
	extern QUILLARK_API TZRNTweakable<float> MagnetismClearOnInput;
	extern QUILLARK_API TZRNTweakable<float> MagnetismReactivationDelay;
	extern QUILLARK_API TZRNTweakable<float> MagnetismTargetMaxDistance;
	extern QUILLARK_API TZRNTweakable<float> MagnetismMarginHorizontal;
	extern QUILLARK_API TZRNTweakable<float> MagnetismMarginVertical;
	extern QUILLARK_API TZRNTweakable<float> MagnetismOffsetPitch;
}
