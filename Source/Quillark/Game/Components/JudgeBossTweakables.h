/*
 * Declares the shared tweakables as extern, so each file including this uses the one set of
 * objects defined in the .cpp instead of its own copies. ChooseCellForPlayer reads its two through
 * Get on each call.
 */
#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The Judge's third-phase platform boosts, registered at load.
namespace JudgeBossTweakables
{
	extern QUILLARK_API TZRNTweakable<float> PlatformBoostBlendInTime;
	extern QUILLARK_API TZRNTweakable<float> PlatformBoostBlendOutTime;
	extern QUILLARK_API TZRNTweakable<float> PlatformBoostMaxSpeedMultiplier;
	extern QUILLARK_API TZRNTweakable<float> PlatformGeneralBoostBlendInTime;
	extern QUILLARK_API TZRNTweakable<float> PlatformGeneralBoostBlendOutTime;
	extern QUILLARK_API TZRNTweakable<float> PlatformGeneralBoostIdealHeight;
	extern QUILLARK_API TZRNTweakable<float> PlatformGeneralBoostMaxSpeedMultiplier;
	extern QUILLARK_API TZRNTweakable<float> PlayerIdealPlatformHeightMax;
	extern QUILLARK_API TZRNTweakable<float> PlayerIdealPlatformHeightMin;
}
