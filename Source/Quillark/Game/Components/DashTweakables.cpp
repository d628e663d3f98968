/*
 * Defines the tuning values that the dash component reads through Get(), with their names,
 * starting values and ranges. They are globals built during static initialisation, whose order
 * across source files is not fixed, so other globals' constructors must not read them.
 */
#include "Game/Components/DashTweakables.h"

namespace DashTweakables
{
	constexpr float BoolMin = -1000.f;
	constexpr float BoolMax = 1000.f;

	TZRNTweakable<bool> CheckSpeedInterrupt(TEXT("corvain__player__dash__check_speed_interrupt"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> CooldownRechargeAllCharges(TEXT("corvain__player__dash__cooldown_recharge_all_charges"), true, true, BoolMin, BoolMax);
	TZRNTweakable<bool> DebugForcePhasingDash(TEXT("corvain__player__dash__debug_force_phasing_dash"), false, true, BoolMin, BoolMax);
	// With the default settings, this lies between the fixed end speed of 600 and the dash speed
	// of 3000, so only a dash that keeps its speed exceeds it.
	TZRNTweakable<float> LateralSpeedLimit(TEXT("corvain__player__dash__dmj__lateral_speed_limit"), 1605.f, true, 0.f, 3000.f);
	TZRNTweakable<bool> UseFallingLateralFriction(TEXT("corvain__player__dash__dmj__use_falling_lateral_friction"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> UseIncrementDashesDoneInAir(TEXT("corvain__player__dash__dmj__use_increment_dashes_done_in_air"), true, true, BoolMin, BoolMax);
	TZRNTweakable<bool> UseIncrementDashesDoneInAirOnlyOnce(TEXT("corvain__player__dash__dmj__use_increment_dashes_done_in_air_only_once"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> DrawChargesDebug(TEXT("corvain__player__dash__draw_charges_debug"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> HookshotResetsDashesDoneInAir(TEXT("corvain__player__dash__hookshot_resets_dashes_done_in_air"), true, true, BoolMin, BoolMax);
}
