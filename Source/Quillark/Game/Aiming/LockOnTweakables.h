/*
 * Declares, without defining, the one set of objects that hold lock-on's tuning values, so code
 * that includes this header shares the same instances. Being extern, each needs exactly one
 * definition in a source file, where its starting value is given; a declaration added here without
 * one compiles but fails to link once something uses it. The declared type must match the
 * definition's exactly, bool for a switch and float for a quantity. The values fall into two
 * groups, the lock itself first and the camera's framing after it.
 */
#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// Lock-on's tuning values (the player's lock and the lock-on camera's framing), registered when
// the module loads and read at each use.
namespace LockOnTweakables
{
	// QUILLARK_API exports the symbol, so other modules can link against the same object instead
	// of getting a copy. These declarations promise no construction order between source files, so
	// the constructor of another global should not rely on these values being ready.
	extern QUILLARK_API TZRNTweakable<bool> Enabled;
	extern QUILLARK_API TZRNTweakable<bool> AllowTrigger;
	extern QUILLARK_API TZRNTweakable<bool> AllowToggleR3;
	extern QUILLARK_API TZRNTweakable<float> HybridHoldTime;
	extern QUILLARK_API TZRNTweakable<float> LockTryTime;
	extern QUILLARK_API TZRNTweakable<bool> UseCameraLock;
	extern QUILLARK_API TZRNTweakable<float> LockLerpSpeedFirst;
	extern QUILLARK_API TZRNTweakable<float> LockLerpSpeedSwitch;
	extern QUILLARK_API TZRNTweakable<float> LockLerpDurationMin;
	extern QUILLARK_API TZRNTweakable<float> LockLerpDurationMax;
	extern QUILLARK_API TZRNTweakable<float> TrackInterpSpeed;
	// By name, a BreakIf switch sits directly before the number that goes with it, as
	// BreakIfTooFar does before BreakDistance; keep such pairs together when adding one.
	extern QUILLARK_API TZRNTweakable<bool> BreakIfTooFar;
	extern QUILLARK_API TZRNTweakable<float> BreakDistance;
	extern QUILLARK_API TZRNTweakable<bool> BreakIfNoLos;
	extern QUILLARK_API TZRNTweakable<float> BreakIfNoLosDuration;
	extern QUILLARK_API TZRNTweakable<bool> BreakIfTargetTooFast;
	extern QUILLARK_API TZRNTweakable<float> BreakIfTargetTooFastAngVel;
	extern QUILLARK_API TZRNTweakable<bool> StopLockingWhenTargetLost;
	extern QUILLARK_API TZRNTweakable<float> ManualOffsetMax;
	// Registered for content; no code reads it.
	extern QUILLARK_API TZRNTweakable<FVector2D> TriggerDeadzones;

	// The lock-on camera's framing (the lock-on camera modifier).
	extern QUILLARK_API TZRNTweakable<float> CameraMarginSoftX;
	extern QUILLARK_API TZRNTweakable<float> CameraMarginSoftY;
	extern QUILLARK_API TZRNTweakable<float> CameraMarginHardX;
	extern QUILLARK_API TZRNTweakable<float> CameraMarginHardY;
	extern QUILLARK_API TZRNTweakable<float> CameraMarginSoftInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> CameraMarginHardInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> CameraSpeedSoft;
	extern QUILLARK_API TZRNTweakable<float> CameraInputDuration;
	extern QUILLARK_API TZRNTweakable<float> CameraPitchMultiplier;
	extern QUILLARK_API TZRNTweakable<float> CameraYawMultiplier;
	extern QUILLARK_API TZRNTweakable<bool> CameraTrackTurnEnabled;
	extern QUILLARK_API TZRNTweakable<float> CameraTrackInterpSpeed;
	extern QUILLARK_API TZRNTweakable<bool> CameraTopModEnabled;
	extern QUILLARK_API TZRNTweakable<float> CameraTopModMinAngle;
	extern QUILLARK_API TZRNTweakable<float> CameraDistanceToSocketOffsetZ;
	extern QUILLARK_API TZRNTweakable<float> CameraMaxSocketOffsetZ;
	extern QUILLARK_API TZRNTweakable<float> CameraMaxArmLength;
	// Registered for content; no code reads them.
	extern QUILLARK_API TZRNTweakable<float> CameraPitchTurnMaxDot;
	extern QUILLARK_API TZRNTweakable<float> CameraPitchTurnMinDot;
	extern QUILLARK_API TZRNTweakable<float> CameraPitchTurnMinDistanceX;
	extern QUILLARK_API TZRNTweakable<float> CameraPitchTurnYawInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> CameraPitchTurnYawMinSpeed;
	extern QUILLARK_API TZRNTweakable<float> CameraPitchTurnYawMaxSpeed;
}
