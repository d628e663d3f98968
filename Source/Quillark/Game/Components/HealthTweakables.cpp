/*
 * Creates the tweakable its header declares, starting at 0.05.
 */
#include "Game/Components/HealthTweakables.h"

namespace HealthTweakables
{
	TZRNTweakable<float> LastChanceHealthRemaining(TEXT("corvain__last_chance__health_remaining"), 0.05f, true, 0.01f, 1.f);
}
