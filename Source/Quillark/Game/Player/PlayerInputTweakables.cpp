/*
 * Defines the shared stick-tuning objects that the header declares, each with its registered name,
 * starting value and bounds. They are constructed during static initialisation, whose order
 * between source files is not fixed, so no other global's constructor may read them.
 */
#include "Game/Player/PlayerInputTweakables.h"

namespace PlayerInputTweakables
{
	// Outer zone and threshold share the default 0.98 but are separate objects, so changing one
	// leaves the other as it was.
	TZRNTweakable<float> AimingDeadzoneOuter(TEXT("corvain__player__input__aiming_deadzone_outer"), 0.98f, true, 0.5f, 1.f);
	TZRNTweakable<bool> AimingUseSeparateDeadZones(TEXT("corvain__player__input__aiming_use_separate_dead_zones"), false, true, -1000.f, 1000.f);
	TZRNTweakable<bool> AimingUseRawInput(TEXT("corvain__player__input__aiming_use_raw_input"), false, true, -1000.f, 1000.f);
	TZRNTweakable<float> AimingEdgeAccelerationInputSizeThreshold(TEXT("corvain__player__input__aiming_edge_acceleration_input_size_threshold"), 0.98f, true, 0.f, 1.f);
	TZRNTweakable<float> AimingEdgeAccelerationRotSpeedLimit(TEXT("corvain__player__input__aiming_edge_acceleration_rot_speed_limit"), 200.f, true, 0.f, 800.f);
	TZRNTweakable<bool> AimingUseSeparateSensitivityForAiming(TEXT("corvain__player__input__aiming_use_separate_sensitivity_for_aiming"), true, true, -1000.f, 1000.f);
	TZRNTweakable<float> MovementDeadzoneOuter(TEXT("corvain__player__input__movement_deadzone_outer"), 0.98f, true, 0.5f, 1.f);
}
