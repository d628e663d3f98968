#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The feel of the player's look and move sticks, registered when the game module loads and read
// at each use. The ranges are hints for editing tools.
namespace PlayerInputTweakables
{
	extern QUILLARK_API TZRNTweakable<float> AimingDeadzoneOuter;
	extern QUILLARK_API TZRNTweakable<bool> AimingUseSeparateDeadZones;
	extern QUILLARK_API TZRNTweakable<bool> AimingUseRawInput;
	extern QUILLARK_API TZRNTweakable<float> AimingEdgeAccelerationInputSizeThreshold;
	extern QUILLARK_API TZRNTweakable<float> AimingEdgeAccelerationRotSpeedLimit;
	extern QUILLARK_API TZRNTweakable<bool> AimingUseSeparateSensitivityForAiming;
	extern QUILLARK_API TZRNTweakable<float> MovementDeadzoneOuter;
}
