/*
 * Looks up four tweakables by name and compares each with a row of expected values. The test
 * registers nothing itself, so the registration must have happened before it runs.
 */
#include "Game/Audio/AudioTweakables.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

// The manager's area registers its four values by name, with the defaults, ranges and locks that
// the debug menu and the tweakables file go by.
TEST(AudioTweakablesTest, TheFourValuesAreRegisteredWithTheirDefaultsRangesAndLocks)
{
	struct FCase
	{
		const TCHAR* Name;
		EZRNTweakableType Type;
		float Default;
		bool bOverridable;
		float RangeMin;
		float RangeMax;
	};
	const FCase Cases[] = {
		{TEXT("corvain__audio__music__0DEBUG_log_music_change"), EZRNTweakableType::Bool, 0.f, true, 0.f, 1.f},
		{TEXT("corvain__audio__draw_weapon_tail_debug"), EZRNTweakableType::Bool, 0.f, false, 0.f, 1.f},
		{TEXT("corvain__audio__listener_pos_from_cam_to_plr"), EZRNTweakableType::Float, 0.1f, true, 0.1f, 1.f},
		{TEXT("corvain__audio__listener_falloff_pos_from_cam_to_plr"), EZRNTweakableType::Float, 0.1f, true, 0.1f, 1.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Case.Name);
		// These two checks stop the test instead of going on, because a null entry cannot be read
		// and the type decides how the untyped DefaultValue pointer is cast below.
		ASSERT_NE(Tweakable, nullptr);
		ASSERT_EQ(Tweakable->Type, Case.Type);
		// A bool becomes 1 or 0, so that one float column holds the defaults of both types.
		const float Default = Case.Type == EZRNTweakableType::Bool ? (*static_cast<const bool*>(Tweakable->DefaultValue) ? 1.f : 0.f) : *static_cast<const float*>(Tweakable->DefaultValue);
		EXPECT_FLOAT_EQ(Default, Case.Default);
		EXPECT_EQ(Tweakable->bOverridable != 0, Case.bOverridable);
		EXPECT_FLOAT_EQ(Tweakable->RangeMin, Case.RangeMin);
		EXPECT_FLOAT_EQ(Tweakable->RangeMax, Case.RangeMax);
	}
}
