/*
 * Defines the tweakables declared in the header as global objects, each built from its registered
 * name, its default and one shared range.
 */
#include "Game/Social/SocialChallengeTweakables.h"

namespace SocialChallengeTweakables
{
	namespace
	{
		// Every challenge tweakable shares the registry's range.
		constexpr float RangeMin = -1000.0f;
		// The float bounds are passed to the integer and boolean entries too; the numeric defaults
		// below, from -1 to 600, lie inside them.
		constexpr float RangeMax = 1000.0f;
	}

	// These are constructed during static initialisation, so constructors of globals in other
	// source files cannot count on them being ready.
	TZRNTweakable<float> ChallengeDuration(TEXT("corvain__social__challenges__challenge_duration"), 600.0f, true, RangeMin, RangeMax);
	TZRNTweakable<bool> DumpModifierNames(TEXT("corvain__social__challenges__dump_modifier_names"), false, true, RangeMin, RangeMax);
	TZRNTweakable<bool> EnforceSingleSubmission(TEXT("corvain__social__challenges__enforce_single_submission"), false, true, RangeMin, RangeMax);
	TZRNTweakable<int32> ForceTier(TEXT("corvain__social__challenges__force_tier"), -1, true, RangeMin, RangeMax);
	TZRNTweakable<int32> MaxCorpses(TEXT("corvain__social__challenges__max_corpses"), 100, true, RangeMin, RangeMax);
	TZRNTweakable<bool> UseAdrenalineMultiplier(TEXT("corvain__social__challenges__use_adrenaline_multiplier"), false, true, RangeMin, RangeMax);
	TZRNTweakable<bool> UseCountdown(TEXT("corvain__social__challenges__use_countdown"), false, true, RangeMin, RangeMax);
	TZRNTweakable<bool> UseDebugBiome(TEXT("corvain__social__challenges__use_debug_biome"), false, true, RangeMin, RangeMax);
}
