/*
 * Defines each rain tuning value with its registered name, default and range. The tweakables are
 * globals shared by every reader, and Held fetches the current value anew on each call. Held
 * limits only what it returns; the tweakable keeps whatever was written to it. It has overloads
 * for floats and whole numbers, none for switches.
 */
#include "Game/Audio/RainAudioTweakables.h"

namespace RainAudioTweakables
{
	namespace
	{
		// The ranges of switches are not read.
		constexpr float BoolMin = 0.f;
		constexpr float BoolMax = 1.f;
	}

	TZRNTweakable<float> ForceRainAudioIntensity(TEXT("corvain__audio__rain__0DEBUG_force_rain_audio_intensity"), 0.f, true, 0.f, 1.f);
	TZRNTweakable<int32> EmitterCountInner(TEXT("corvain__audio__rain__emitter_count_inner"), 8, true, 0.f, 16.f);
	TZRNTweakable<int32> EmitterCountOuter(TEXT("corvain__audio__rain__emitter_count_outer"), 0, true, 0.f, 16.f);
	TZRNTweakable<float> EmitterDistanceInner(TEXT("corvain__audio__rain__emitter_distance_inner"), 800.f, true, 0.f, 3000.f);
	TZRNTweakable<float> EmitterDistanceOuter(TEXT("corvain__audio__rain__emitter_distance_outer"), 1600.f, true, 0.f, 3000.f);
	TZRNTweakable<float> EmitterFollowSmoothing(TEXT("corvain__audio__rain__emitter_follow_smoothing"), 0.f, true, 0.f, 0.99f);
	TZRNTweakable<float> EmitterGridSnap(TEXT("corvain__audio__rain__emitter_grid_snap"), 0.f, true, 0.f, 1000.f);
	TZRNTweakable<float> EmitterHeightSmoothing(TEXT("corvain__audio__rain__emitter_height_smoothing"), 0.95f, true, 0.f, 0.99f);
	TZRNTweakable<float> EmitterMaxHeight(TEXT("corvain__audio__rain__emitter_max_height"), 800.f, true, 0.f, 2000.f);
	TZRNTweakable<int32> EmitterOffsetAngleOuter(TEXT("corvain__audio__rain__emitter_offset_angle_outer"), 0, true, 0.f, 360.f);
	TZRNTweakable<bool> EnableRainAudioComponent(TEXT("corvain__audio__rain__enable_rain_audio_component"), true, true, BoolMin, BoolMax);
	// The one range here with a floor below zero: a value that is not finite reads as -1, which
	// selects the height-based occlusion.
	TZRNTweakable<float> OcclusionRefreshInterval(TEXT("corvain__audio__rain__occlusion_refresh_interval"), 0.f, true, -1.f, 5.f);
	TZRNTweakable<float> PlayerListenerOriginFactor(TEXT("corvain__audio__rain__player_listener_origin_factor"), 1.f, true, 0.f, 1.f);
	TZRNTweakable<float> RaycastHeight(TEXT("corvain__audio__rain__raycast_height"), 2000.f, true, 0.f, 5000.f);
	TZRNTweakable<bool> TraceComplex(TEXT("corvain__audio__rain__trace_complex"), false, true, BoolMin, BoolMax);

	float Held(const TZRNTweakable<float>& Tweakable)
	{
		// A value that is not a number reads as the range's floor.
		const float Value = Tweakable.Get();
		// Tested before clamping, since comparisons with NaN are false. Infinity also gives the
		// floor, not the ceiling, while a finite 1.5 in a range of 0 to 0.99 gives 0.99.
		return FMath::IsFinite(Value) ? FMath::Clamp(Value, Tweakable.RangeMin, Tweakable.RangeMax) : Tweakable.RangeMin;
	}

	int32 Held(const TZRNTweakable<int32>& Tweakable)
	{
		// The range is registered in floats, hence the casts: 20 emitters in a range of 0 to 16
		// read as 16.
		return FMath::Clamp(Tweakable.Get(), int32(Tweakable.RangeMin), int32(Tweakable.RangeMax));
	}
}
