/*
 * Holds the single definitions of the tweakables that the header declares extern, so all code that
 * includes it reads and sets the same objects.
 */
#include "Game/Debug/DebugTweakables.h"

namespace DebugTweakables
{
	TZRNTweakable<bool> IgnoreFiringRotMods(TEXT("corvain__debug__ignore_firing_rot_mods"), false, true, -1000.f, 1000.f);
	TZRNTweakable<float> CollectibleSpawnDistance(TEXT("corvain__debug__collectible_spawn_distance"), 1000.f, true, 0.f, 10000.f);
	TZRNTweakable<float> EnemySpawnDistance(TEXT("corvain__debug__enemy_spawn_distance"), 2000.f, true, 0.f, 10000.f);
	TZRNTweakable<float> TimeDilation(TEXT("corvain__debug__time_dilation"), 1.f, true, 0.f, 10.f);
}
