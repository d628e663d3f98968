#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The tuning values of the room acoustics, registered when the module loads and read at each use.
namespace RoomAmbienceTweakables
{
	// How far a room's acoustic shape reaches beyond its collision, on every side.
	extern QUILLARK_API TZRNTweakable<float> RoomExpand;
	// Whether a biome gets the background room that holds every point.
	extern QUILLARK_API TZRNTweakable<bool> CreateBackgroundVolume;
	extern QUILLARK_API TZRNTweakable<float> PortalWidthDoor;
	// Width and height of a portal on a tower door.
	extern QUILLARK_API TZRNTweakable<float> PortalWidthTower;
	extern QUILLARK_API TZRNTweakable<float> PortalWidthConnector;
	extern QUILLARK_API TZRNTweakable<float> PortalDepth;
	extern QUILLARK_API TZRNTweakable<float> PortalObstructionRefreshInterval;
	// A door that closes leaves its portal open.
	extern QUILLARK_API TZRNTweakable<bool> DisallowPortalClose;
	// Registered for content; no code reads them.
	extern QUILLARK_API TZRNTweakable<bool> DrawPortals;
	extern QUILLARK_API TZRNTweakable<bool> ShowAmbienceInfo;

	// The value clamped to the tweakable's range (a value that is not a number reads as its floor).
	QUILLARK_API float Held(const TZRNTweakable<float>& Tweakable);
}
