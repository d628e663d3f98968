#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// Lock-on's tuning values (the player's lock and the lock-on camera's framing), registered when
// the module loads and read at each use.
namespace LockOnTweakables
{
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
}
