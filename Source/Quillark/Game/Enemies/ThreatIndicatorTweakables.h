#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The threat indicator's tuning values, registered when the module loads and read at each use.
namespace ThreatIndicatorTweakables
{
	extern QUILLARK_API TZRNTweakable<bool> Enabled;
	extern QUILLARK_API TZRNTweakable<bool> UseMeshes;
	extern QUILLARK_API TZRNTweakable<bool> RingEnabled;
	// Read when the ring is made.
	extern QUILLARK_API TZRNTweakable<int32> RingMeshCount;
	extern QUILLARK_API TZRNTweakable<float> RingMeshScale;
	// The circle's height at low and at high camera pitch, and the pitches between which it moves.
	extern QUILLARK_API TZRNTweakable<int32> VerticalOffset;
	extern QUILLARK_API TZRNTweakable<int32> VerticalOffsetUp;
	extern QUILLARK_API TZRNTweakable<float> VerticalOffsetUpCameraPitchBegin;
	extern QUILLARK_API TZRNTweakable<float> VerticalOffsetUpCameraPitchEnd;
	// Registered for content; no code reads them.
	extern QUILLARK_API TZRNTweakable<float> HideCameraAngle;
	extern QUILLARK_API TZRNTweakable<bool> IncludeOnscreen;
	extern QUILLARK_API TZRNTweakable<bool> OnlyAttacking;
	extern QUILLARK_API TZRNTweakable<bool> OnlyAttackingIfAny;
	extern QUILLARK_API TZRNTweakable<float> ScaleModAttacking;
	extern QUILLARK_API TZRNTweakable<float> ScaleModNotAttacking;
	extern QUILLARK_API TZRNTweakable<bool> StateInterpolation;
}
