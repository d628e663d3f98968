#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The enemy tweakables, registered at load; the tweakables file may override them.
namespace EnemyTweakables
{
	// Switches the located damage multipliers (weak points) on.
	extern QUILLARK_API TZRNTweakable<bool> WeakPoints;
}
