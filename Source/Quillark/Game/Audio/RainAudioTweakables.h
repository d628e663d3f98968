#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The rain sound's tuning, registered when the module loads and read at each use, so a change
// takes effect at once. Read them through Held: whatever wrote a value, it is used within its
// registered range.
namespace RainAudioTweakables
{
	// Above 0, the rain strength instead of the environment's.
	extern QUILLARK_API TZRNTweakable<float> ForceRainAudioIntensity;
	extern QUILLARK_API TZRNTweakable<int32> EmitterCountInner;
	extern QUILLARK_API TZRNTweakable<int32> EmitterCountOuter;
	extern QUILLARK_API TZRNTweakable<float> EmitterDistanceInner;
	extern QUILLARK_API TZRNTweakable<float> EmitterDistanceOuter;
	// Horizontal smoothing of the ring emitters (0 off).
	extern QUILLARK_API TZRNTweakable<float> EmitterFollowSmoothing;
	// Horizontal grid of the ring emitters (0 off).
	extern QUILLARK_API TZRNTweakable<float> EmitterGridSnap;
	// Vertical smoothing of every emitter (0 off).
	extern QUILLARK_API TZRNTweakable<float> EmitterHeightSmoothing;
	// The largest height difference from the origin, and the scale of the height occlusion.
	extern QUILLARK_API TZRNTweakable<float> EmitterMaxHeight;
	// Degrees the outer ring turns against the inner one.
	extern QUILLARK_API TZRNTweakable<int32> EmitterOffsetAngleOuter;
	extern QUILLARK_API TZRNTweakable<bool> EnableRainAudioComponent;
	// Negative: a height-based occlusion replaces the traced one.
	extern QUILLARK_API TZRNTweakable<float> OcclusionRefreshInterval;
	// The origin from the player (0) to the listener (1).
	extern QUILLARK_API TZRNTweakable<float> PlayerListenerOriginFactor;
	// Half the length of the vertical rain trace.
	extern QUILLARK_API TZRNTweakable<float> RaycastHeight;
	extern QUILLARK_API TZRNTweakable<bool> TraceComplex;

	QUILLARK_API float Held(const TZRNTweakable<float>& Tweakable);
	QUILLARK_API int32 Held(const TZRNTweakable<int32>& Tweakable);
}
