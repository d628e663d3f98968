#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The audio tuning values that belong to the manager's area, registered when the module loads and
// read at each use.
namespace AudioTweakables
{
	// Registered for content; no code reads them.
	extern QUILLARK_API TZRNTweakable<bool> LogMusicChange;
	// A debug switch the tweakables file may not turn on.
	extern QUILLARK_API TZRNTweakable<bool> DrawWeaponTailDebug;
	// The share of the way from the camera towards the player at which the listener stands, and
	// at which distance attenuation is measured.
	extern QUILLARK_API TZRNTweakable<float> ListenerPositionFromCameraToPlayer;
	extern QUILLARK_API TZRNTweakable<float> ListenerFalloffPositionFromCameraToPlayer;
	// Draws the particle sounds' emitters in the debug view.
	extern QUILLARK_API TZRNTweakable<bool> ParticlesDrawDebug;
}
