/*
 * Defines each audio tuning value once, passing its name, default, a flag and its bounds; the
 * switches share one pair of bounds and the two listener shares another.
 */
#include "Game/Audio/AudioTweakables.h"

namespace AudioTweakables
{
	namespace
	{
		// The ranges of switches are not read.
		constexpr float BoolMin = 0.f;
		constexpr float BoolMax = 1.f;
		// The listener never stands on the camera itself.
		constexpr float ShareMin = 0.1f;
		constexpr float ShareMax = 1.f;
	}

	TZRNTweakable<bool> LogMusicChange(TEXT("corvain__audio__music__0DEBUG_log_music_change"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> DrawWeaponTailDebug(TEXT("corvain__audio__draw_weapon_tail_debug"), false, false, BoolMin, BoolMax);
	// The default equals ShareMin: with the player 400 units from the camera, the share puts the
	// listener 40 units along the way.
	TZRNTweakable<float> ListenerPositionFromCameraToPlayer(TEXT("corvain__audio__listener_pos_from_cam_to_plr"), 0.1f, true, ShareMin, ShareMax);
	TZRNTweakable<float> ListenerFalloffPositionFromCameraToPlayer(TEXT("corvain__audio__listener_falloff_pos_from_cam_to_plr"), 0.1f, true, ShareMin, ShareMax);
	TZRNTweakable<bool> ParticlesDrawDebug(TEXT("corvain__audio__particles__draw_debug"), false, true, BoolMin, BoolMax);
}
