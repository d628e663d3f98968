/*
 * Declares the follow camera's presets and single tuning values, so that camera code reads them
 * all through one namespace. A preset is a set of value and flag pairs; its constructor takes the
 * defaults one by one and the starting state of the flags packed into a bit mask. The objects are
 * defined once in the matching source file and live as long as the module, which lets other
 * structures point at their values. Code run by another file's static initializers cannot count on
 * them being constructed yet.
 */
#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The ten values of one follow-camera preset, each with the flag that makes presets 1 to 5 use
// their own value instead of preset 0's.
struct QUILLARK_API FPlayerFollowCameraPresetTweakables
{
	// The arguments follow the order of the members, and eight neighbouring ones are plain floats,
	// so two swapped values still compile. OverrideFlags only sets how the flags start; each flag
	// is a tweakable of its own afterwards.
	FPlayerFollowCameraPresetTweakables(int32 Preset, const FVector& SocketOffset, const FVector& TraceStartLocation, float TargetDistance,
		float TraceRadius, float TrackingSpeedXY, float TrackingSpeedZ, float TraceYawMod, float TracePitchMod, float FOV, float MaxVelocityZTilt,
		uint32 OverrideFlags);

	// Members are constructed in the order declared here, whatever the order of the initializer
	// list, so keep both the same. The constructor's macro finds each flag by the value's name
	// plus Override.
	TZRNTweakable<FVector> SocketOffset;
	TZRNTweakable<bool> SocketOffsetOverride;
	TZRNTweakable<FVector> TraceStartLocation;
	TZRNTweakable<bool> TraceStartLocationOverride;
	TZRNTweakable<float> TargetDistance;
	TZRNTweakable<bool> TargetDistanceOverride;
	TZRNTweakable<float> TraceRadius;
	TZRNTweakable<bool> TraceRadiusOverride;
	TZRNTweakable<float> CharacterTrackingSpeedXY;
	TZRNTweakable<bool> CharacterTrackingSpeedXYOverride;
	TZRNTweakable<float> CharacterTrackingSpeedZ;
	TZRNTweakable<bool> CharacterTrackingSpeedZOverride;
	TZRNTweakable<float> TraceYawMod;
	TZRNTweakable<bool> TraceYawModOverride;
	TZRNTweakable<float> TracePitchMod;
	TZRNTweakable<bool> TracePitchModOverride;
	TZRNTweakable<float> FOV;
	TZRNTweakable<bool> FOVOverride;
	TZRNTweakable<float> MaxVelocityZTilt;
	TZRNTweakable<bool> MaxVelocityZTiltOverride;
};

// The follow camera's tuning values, registered when the module loads.
namespace PlayerCameraTweakables
{
	// Sizes the preset table. A table with too few rows does not compile, because a preset has no
	// default constructor. The limits of 5 on the preset selectors do not follow this constant.
	constexpr int32 NumPresets = 6;
	// Bits of FPlayerFollowCameraPresetTweakables' override flags, in the order of its values.
	enum EPresetValue : uint32
	{
		SocketOffsetBit = 1 << 0,
		// MaxVelocityZTilt is the tenth value, hence bit 9, or 512. A name for another value
		// follows the same count: FOV, the ninth, would be 1 << 8.
		MaxVelocityZTiltBit = 1 << 9,
	};
	// Each row is built with its own index as the preset number, so Presets[3] owns the keys that
	// contain preset3.
	extern QUILLARK_API FPlayerFollowCameraPresetTweakables Presets[NumPresets];

	extern QUILLARK_API TZRNTweakable<float> AimPitchMin;
	extern QUILLARK_API TZRNTweakable<float> AimPitchMax;
	extern QUILLARK_API TZRNTweakable<float> CollisionZoomInSpeed;
	extern QUILLARK_API TZRNTweakable<float> CollisionZoomOutSpeed;
	extern QUILLARK_API TZRNTweakable<float> AdjustYawMax;
	extern QUILLARK_API TZRNTweakable<float> AdjustPitchMax;
	extern QUILLARK_API TZRNTweakable<float> AdjustInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> VelocityZTiltInterpSpeedIncrease;
	extern QUILLARK_API TZRNTweakable<float> VelocityZTiltInterpSpeedDecrease;
	extern QUILLARK_API TZRNTweakable<bool> StartTraceFromPlayerCollision;
	extern QUILLARK_API TZRNTweakable<float> DebugDrawDuration;

	extern QUILLARK_API TZRNTweakable<int32> PresetNormal;
	extern QUILLARK_API TZRNTweakable<float> PresetNormalInterpSpeed;
	extern QUILLARK_API TZRNTweakable<int32> PresetFirefight;
	extern QUILLARK_API TZRNTweakable<float> PresetFirefightInterpSpeed;
	extern QUILLARK_API TZRNTweakable<int32> PresetAiming;
	extern QUILLARK_API TZRNTweakable<float> PresetAimingInterpSpeed;
	extern QUILLARK_API TZRNTweakable<int32> PresetSprint;
	extern QUILLARK_API TZRNTweakable<float> PresetSprintInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> PresetSprintToNormalInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> PresetNormalReturnTime;
	// Can be -1, so it has to be checked before it is used as an index into Presets.
	extern QUILLARK_API TZRNTweakable<int32> PresetOverride;
	extern QUILLARK_API TZRNTweakable<bool> PresetOverridesChanged;
	extern QUILLARK_API TZRNTweakable<int32> PresetHookshot;
	extern QUILLARK_API TZRNTweakable<float> PresetHookshotInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> PresetHookshotToNormalInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> PresetHookshotToNormalBeginPhase;
	extern QUILLARK_API TZRNTweakable<float> PresetNormalReturnTimeFast;

	// The threat modifier calls Get() on the values of this group whenever it runs and keeps no
	// copies of them between frames.
	extern QUILLARK_API TZRNTweakable<float> EnemiesAroundDistanceCheck;
	extern QUILLARK_API TZRNTweakable<float> EnemiesAroundWeightNormal;
	extern QUILLARK_API TZRNTweakable<float> EnemiesAroundWeightForBehind;
	extern QUILLARK_API TZRNTweakable<float> EnemiesAroundWeightInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> EnemiesAroundMinWeight;
	extern QUILLARK_API TZRNTweakable<float> EnemiesAroundMaxWeight;
	extern QUILLARK_API TZRNTweakable<float> EnemiesAroundTargetDistanceOffset;
	extern QUILLARK_API TZRNTweakable<float> EnemiesAroundFovOffset;
	extern QUILLARK_API TZRNTweakable<bool> LowHealthModeEnable;
	extern QUILLARK_API TZRNTweakable<float> LowHealthModePostProcessBlend;
	extern QUILLARK_API TZRNTweakable<float> LowHealthModePostProcessBlendLerpTime;
	extern QUILLARK_API TZRNTweakable<float> LowHealthModePostProcessDuration;
	extern QUILLARK_API TZRNTweakable<bool> LowHealthModeDebugToggle;
}
