/*
 * Defines the tweakables declared in the header, each built from a text name, a starting number, a
 * flag and two further numbers that enclose the first. They are namespace-scope objects, so code
 * running in another file's static initialisation cannot count on them being built yet.
 */
#include "Game/Components/JudgeBossTweakables.h"

namespace JudgeBossTweakables
{
	TZRNTweakable<float> PlatformBoostBlendInTime(TEXT("corvain__enemy__boss__Judge__Phase3__PlatformBoostBlendInTime"), 1.f, true, 0.f, 5.f);
	TZRNTweakable<float> PlatformBoostBlendOutTime(TEXT("corvain__enemy__boss__Judge__Phase3__PlatformBoostBlendOutTime"), 0.25f, true, 0.f, 5.f);
	TZRNTweakable<float> PlatformBoostMaxSpeedMultiplier(TEXT("corvain__enemy__boss__Judge__Phase3__PlatformBoostMaxSpeedMultiplier"), 2.5f, true, 1.f, 10.f);
	TZRNTweakable<float> PlatformGeneralBoostBlendInTime(TEXT("corvain__enemy__boss__Judge__Phase3__PlatformGeneralBoostBlendInTime"), 1.f, true, 0.f, 5.f);
	TZRNTweakable<float> PlatformGeneralBoostBlendOutTime(TEXT("corvain__enemy__boss__Judge__Phase3__PlatformGeneralBoostBlendOutTime"), 0.25f, true, 0.f, 5.f);
	TZRNTweakable<float> PlatformGeneralBoostIdealHeight(TEXT("corvain__enemy__boss__Judge__Phase3__PlatformGeneralBoostIdealHeight"), 0.f, true, -10000.f, 10000.f);
	TZRNTweakable<float> PlatformGeneralBoostMaxSpeedMultiplier(TEXT("corvain__enemy__boss__Judge__Phase3__PlatformGeneralBoostMaxSpeedMultiplier"), 2.3f, true, 1.f, 10.f);
	// ChooseCellForPlayer adds this to the player's height for the top of the band in which a
	// platform counts as usable.
	TZRNTweakable<float> PlayerIdealPlatformHeightMax(TEXT("corvain__enemy__boss__Judge__Phase3__PlayerIdealPlatformHeightMax"), 2000.f, true, -5000.f, 5000.f);
	// The bottom of that band; a negative value reaches below the player.
	TZRNTweakable<float> PlayerIdealPlatformHeightMin(TEXT("corvain__enemy__boss__Judge__Phase3__PlayerIdealPlatformHeightMin"), -2000.f, true, -5000.f, 5000.f);
}
