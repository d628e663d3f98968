#include "Game/Debug/DebugTweakables.h"

namespace DebugTweakables
{
	TZRNTweakable<bool> IgnoreFiringRotMods(TEXT("corvain__debug__ignore_firing_rot_mods"), false, true, -1000.f, 1000.f);
}
