/*
 * Defines the alternate-fire camera's blend tuning, with separate blend-out values for the button
 * variant.
 */
#include "Game/Aiming/AltFireTweakables.h"

namespace AltFireTweakables
{
	TZRNTweakable<float> CameraAlphaInDuration(TEXT("corvain__player__alt_fire_mode__camera_alpha_in_duration"), 0.15f, true, 0.f, 1.f);
	TZRNTweakable<float> CameraAlphaOutDuration(TEXT("corvain__player__alt_fire_mode__camera_alpha_out_duration"), 0.25f, true, 0.f, 1.f);
	// Twice the 0.25 of CameraAlphaOutDuration.
	TZRNTweakable<float> CameraAlphaOutDurationButton(TEXT("corvain__player__alt_fire_mode__camera_alpha_out_duration_button"), 0.5f, true, 0.f, 1.f);
	TZRNTweakable<float> CameraAlphaOutEasingExp(TEXT("corvain__player__alt_fire_mode__camera_alpha_out_easing_exp"), 1.f, true, 0.f, 10.f);
	// As an exponent, 3 maps a halfway 0.5 to 0.125, where the 1 above keeps it at 0.5.
	TZRNTweakable<float> CameraAlphaOutEasingExpButton(TEXT("corvain__player__alt_fire_mode__camera_alpha_out_easing_exp_button"), 3.f, true, 0.f, 10.f);
}
