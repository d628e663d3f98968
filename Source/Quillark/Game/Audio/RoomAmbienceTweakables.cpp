/*
 * Defines the room acoustics' tuning values, each with its registered name, default and range, as
 * globals that other code reads. Float values go through Held, which fetches the current value and
 * limits the returned copy, leaving the tweakable as written. Switches have no Held.
 */
#include "Game/Audio/RoomAmbienceTweakables.h"

namespace RoomAmbienceTweakables
{
	namespace
	{
		// The ranges of switches are not read.
		constexpr float BoolMin = 0.f;
		constexpr float BoolMax = 1.f;
	}

	TZRNTweakable<float> RoomExpand(TEXT("corvain__audio__ambience__room_expand"), 1000.f, true, 0.f, 10000.f);
	TZRNTweakable<bool> CreateBackgroundVolume(TEXT("corvain__audio__ambience__create_background_volume"), true, true, BoolMin, BoolMax);
	// The portal sizes have a floor of 100, so a width of 0 reads as 100 and a portal never gets a
	// zero extent through Held.
	TZRNTweakable<float> PortalWidthDoor(TEXT("corvain__audio__ambience__portal_width_door"), 600.f, true, 100.f, 10000.f);
	TZRNTweakable<float> PortalWidthTower(TEXT("corvain__audio__ambience__portal_width_tower"), 2500.f, true, 100.f, 10000.f);
	TZRNTweakable<float> PortalWidthConnector(TEXT("corvain__audio__ambience__portal_width_connector"), 3000.f, true, 100.f, 10000.f);
	TZRNTweakable<float> PortalDepth(TEXT("corvain__audio__ambience__portal_depth"), 1000.f, true, 100.f, 5000.f);
	TZRNTweakable<float> PortalObstructionRefreshInterval(TEXT("corvain__audio__ambience__portal_obstruction_refresh_interval"), 0.33f, true, 0.f, 5.f);
	TZRNTweakable<bool> DisallowPortalClose(TEXT("corvain__audio__ambience__disallow_portal_close"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> DrawPortals(TEXT("corvain__audio__ambience__draw_portals"), false, false, BoolMin, BoolMax);
	TZRNTweakable<bool> ShowAmbienceInfo(TEXT("corvain__audio__ambience__0DEBUG_show_ambience_info"), false, false, BoolMin, BoolMax);

	float Held(const TZRNTweakable<float>& Tweakable)
	{
		const float Value = Tweakable.Get();
		// Infinity falls to the floor too, not to the ceiling or the default: an infinite door
		// width reads as 100, not 10000 or 600.
		return FMath::IsFinite(Value) ? FMath::Clamp(Value, Tweakable.RangeMin, Tweakable.RangeMax) : Tweakable.RangeMin;
	}
}
