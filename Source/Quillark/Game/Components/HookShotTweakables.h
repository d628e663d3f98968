#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The hook shot's tuning; registered at load, read at each use.
namespace HookShotTweakables
{
	extern QUILLARK_API TZRNTweakable<float> BeginTime;
	extern QUILLARK_API TZRNTweakable<float> MinDuration;
	extern QUILLARK_API TZRNTweakable<float> Speed;
	extern QUILLARK_API TZRNTweakable<float> SpeedInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> KeepEndVelocityMult;
	extern QUILLARK_API TZRNTweakable<float> MeshOffsetMomentumMult;
	extern QUILLARK_API TZRNTweakable<float> MeshOffsetMaxVelocity;
	extern QUILLARK_API TZRNTweakable<bool> MeshOffsetCheckCollisions;
	// Registered; nothing reads it.
	extern QUILLARK_API TZRNTweakable<bool> MarkBadScoreAsInactive;
	// Read by the target scoring.
	extern QUILLARK_API TZRNTweakable<bool> OverrideTraceToAimTrace;
	extern QUILLARK_API TZRNTweakable<bool> UsesLosCheck;
	extern QUILLARK_API TZRNTweakable<bool> UsesLosCheckWallTrace;
}
