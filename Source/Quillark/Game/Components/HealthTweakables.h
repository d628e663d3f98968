#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// Tuning of the damage road, registered at load; the tweakables file may override it. The enemy
// values it reads are the enemy core's (EnemyTweakables).
namespace HealthTweakables
{
	extern QUILLARK_API TZRNTweakable<float> LastChanceHealthRemaining;
}
