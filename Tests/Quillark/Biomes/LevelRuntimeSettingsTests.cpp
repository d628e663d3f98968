/*
 * Pins the level runtime's console variables and tweakables to tables of expected values. Two
 * tests walk a table, look each name up in its global registry and compare what is registered
 * there; the third writes texts into the forced-seed variable and reads them back through its
 * parsing getter. The console variables are shared by the whole process, so a test that sets one
 * has to put it back.
 */
#include "CoreMinimal.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "HAL/IConsoleManager.h"
#include "ZRNTweakable.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

// Reads each variable's current value, not a stored default, so a value left changed by earlier
// code in the same process fails here too.
TEST(LevelRuntimeSettings, EveryConsoleVariableExistsWithItsDefaultAndCheatFlag)
{
	struct FCase
	{
		const TCHAR* Name;
		// Expected text of the value. For a variable that prints a decimal point only the number
		// counts, so "0.5" matches "0.500000"; otherwise the text itself has to match, which keeps
		// "true" and "1" apart.
		const TCHAR* Default;
		bool bCheat;
	};
	const FCase Cases[] = {
		{TEXT("Corvain.Activation.HideFarawayRooms"), TEXT("0"), false},
		{TEXT("BiomeBootEnvironment.EnableInheritGlobalSublevels"), TEXT("true"), true},
		{TEXT("BiomeManager.HandleLevelGenBaseActorDestroy"), TEXT("false"), false},
		{TEXT("TreeGenerator.TreesPerFrame"), TEXT("5"), false},
		{TEXT("Corvain.Online.ClientLevelLoadDelay"), TEXT("0"), false},
		{TEXT("ZRN.LevelGenCacheEnabled"), TEXT("1"), false},
		{TEXT("ZRN.LevelGenCacheForcedSeed"), TEXT("0"), false},
		{TEXT("ZRN.LevelGenStreaming_Debug_LoadInAlwaysVisibleRooms"), TEXT("0"), false},
		{TEXT("ZRN.LevelGenStreaming_Debug_Distance"), TEXT("14000"), false},
		{TEXT("ZRN.LevelGenStreamingDressingHack"), TEXT("1"), false},
		{TEXT("ZRN.LevelGenStreaming_Debug_Heuristic"), TEXT("2"), false},
		{TEXT("ZRN.LevelGenStreaming_Debug_LODBehavior"), TEXT("1"), false},
		{TEXT("ZRN.LevelGenStreaming_Debug_LoadAllAfterInitial"), TEXT("0"), false},
		{TEXT("ZRN.LevelGenStreaming_Debug_NeverHideRooms"), TEXT("0"), false},
		{TEXT("ZRN.LevelGenStreaming_Debug_NeverUnloadRooms"), TEXT("0"), false},
		{TEXT("ZRN.LevelGenStreamingPlayerForwardPercent"), TEXT("75"), false},
		{TEXT("ZRN.LevelGenStreamingHeight"), TEXT("6750"), false},
		{TEXT("ZRN.LevelGenStreaming_Debug_PlayerRadiusMethod"), TEXT("0"), false},
		{TEXT("ZRN.LevelGenStreaming_Debug_PlayerRadiusMethodInCombat"), TEXT("0"), false},
		{TEXT("ZRN.LevelGenStreamingPlayerWidthPercent"), TEXT("40"), false},
		{TEXT("ZRN.LevelGenStreaming_Debug_TreatRootRoomsAsInitial"), TEXT("0"), false},
		{TEXT("Corvain.Online.UseLevelStreamingNetworkActor"), TEXT("true"), false},
		{TEXT("r.PlayerFluidManager.ConeDistance"), TEXT("1500"), false},
		{TEXT("r.PlayerFluidManager.FovMultiplier"), TEXT("1"), false},
		{TEXT("ZRN.Fluid.Player.Modify"), TEXT("none"), false},
		{TEXT("SuspendAndResume.BiomeWaitCutoff"), TEXT("3"), true},
		{TEXT("Corvain.FogManagerBiomeOverride"), TEXT(""), true},
		{TEXT("Corvain.FogManagerBlendDuration"), TEXT("0.5"), false},
		{TEXT("Corvain.FogManagerDrawDuration"), TEXT("0.1"), true},
		{TEXT("Corvain.FogManagerInterpSpeed"), TEXT("5"), false},
		{TEXT("Corvain.FogManagerLocationEnabledOverride"), TEXT("0"), true},
		{TEXT("Corvain.FogManagerLocationModeOverride"), TEXT(""), true},
		{TEXT("Corvain.StreamingPoolHack.BufferPercentage"), TEXT("1"), false},
		{TEXT("Corvain.StreamingPoolHack.Enabled"), TEXT("1"), false},
		{TEXT("Corvain.StreamingPoolHack.LerpPercentage"), TEXT("0.3"), false},
		{TEXT("Corvain.StreamingPoolHack.LowerLimit"), TEXT("1400"), false},
		{TEXT("Corvain.StreamingPoolHack.TotalPhysicalMemory"), TEXT("12800"), false},
		{TEXT("Corvain.StreamingPoolHack.UpdateInterval"), TEXT("0.2"), false},
		{TEXT("Corvain.StreamingPoolHack.UpperLimit"), TEXT("-1"), false},
		{TEXT("ZRN.Landscape.ReadyTimeout"), TEXT("30"), false},
	};
	for (const FCase& Case : Cases)
	{
		const IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Case.Name);
		// The pointer is dereferenced below, so a missing name ends the test here and the rows
		// after it go unchecked. The other checks carry on, so one run can report several wrong
		// values.
		ASSERT_NE(Variable, nullptr) << TCHAR_TO_UTF8(Case.Name);
		FString Value = Variable->GetString();
		// Floats print with trailing zeros; compare them as numbers.
		if (Value.Contains(TEXT(".")) && FCString::IsNumeric(*Value))
		{
			EXPECT_FLOAT_EQ(FCString::Atof(*Value), FCString::Atof(Case.Default)) << TCHAR_TO_UTF8(Case.Name);
		}
		else
		{
			// Integers, booleans, words and empty strings land here. FString equality ignores
			// case, so "True" would pass for "true".
			EXPECT_EQ(Value, Case.Default) << TCHAR_TO_UTF8(Case.Name);
		}
		// Checked both ways: a cheat flag on a variable listed without one fails just like a
		// missing flag.
		EXPECT_EQ(Variable->TestFlags(ECVF_Cheat), Case.bCheat) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_NE(FCString::Strlen(Variable->GetHelp()), 0) << TCHAR_TO_UTF8(Case.Name);
	}
}

// The whole text has to be a number: "12ab" gives 0, not 12. Values up to the unsigned 32-bit
// maximum are accepted and reinterpreted as signed, so 4294967295 becomes -1, while 4294967296 no
// longer fits and gives 0. Callers therefore cannot tell unreadable text from an explicit 0.
TEST(LevelRuntimeSettings, TheForcedSeedIsReadAsA32BitDecimalAndAnythingElseIsZero)
{
	IConsoleVariable* Seed = IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.LevelGenCacheForcedSeed"));
	ASSERT_NE(Seed, nullptr);
	struct FCase
	{
		const TCHAR* Text;
		int32 Expected;
	};
	const FCase Cases[] = {
		{TEXT("0"), 0},
		{TEXT("1234"), 1234},
		{TEXT("-7"), -7},
		{TEXT("4294967295"), -1},
		{TEXT("4294967296"), 0},
		{TEXT("12ab"), 0},
		{TEXT(""), 0},
		{TEXT("-"), 0},
	};
	for (const FCase& Case : Cases)
	{
		Seed->Set(Case.Text);
		// Read straight after each Set, so a getter that kept an earlier result would fail, for
		// example by still returning 1234 when -7 is expected.
		EXPECT_EQ(LevelRuntimeConsoleVariables::GetLevelGenCacheForcedSeed(), Case.Expected) << TCHAR_TO_UTF8(Case.Text);
	}
	// Puts back the "0" that the defaults table expects. The loop uses only non-fatal checks, so a
	// wrong case does not skip this step.
	Seed->Set(TEXT("0"));
}

// Ranges are compared for Bool entries as well, whose rows expect -1000 to 1000 although the value
// is only on or off.
TEST(LevelRuntimeSettings, EveryTweakableExistsWithItsTypeDefaultAndRange)
{
	struct FCase
	{
		const TCHAR* Name;
		EZRNTweakableType Type;
		// For a Bool row this is 0 or 1, so both types share one column.
		float Default;
		float Min;
		float Max;
	};
	const FCase Cases[] = {
		{TEXT("corvain__player__env_info__slope_fwd__traces_active"), EZRNTweakableType::Bool, 0.f, -1000.f, 1000.f},
		{TEXT("corvain__player__env_info__slope_fwd__traces_min_distance_first"), EZRNTweakableType::Float, 75.f, 0.001f, 100.f},
		{TEXT("corvain__player__env_info__slope_fwd__traces_min_distance_second"), EZRNTweakableType::Float, 85.f, 0.002f, 200.f},
		{TEXT("corvain__player__env_info__slope_fwd__traces_use_ik_trace_channel"), EZRNTweakableType::Bool, 1.f, -1000.f, 1000.f},
		{TEXT("corvain__player__env_info__slope_fwd__traces_velocity_based_active"), EZRNTweakableType::Bool, 1.f, -1000.f, 1000.f},
		{TEXT("corvain__player__env_info__slope_fwd__traces_velocity_based_time_first"), EZRNTweakableType::Float, 0.2f, 0.001f, 1.f},
		{TEXT("corvain__player__env_info__slope_fwd__traces_velocity_based_time_second"), EZRNTweakableType::Float, 0.4f, 0.002f, 2.f},
		{TEXT("corvain__player__env_info__update_in_post_physics"), EZRNTweakableType::Bool, 0.f, -1000.f, 1000.f},
		{TEXT("corvain__player__teleport__arrive_delay_until_show_effect"), EZRNTweakableType::Float, 0.7f, 0.f, 10.f},
		{TEXT("corvain__player__teleport__arrive_delay_until_show_mesh"), EZRNTweakableType::Float, 1.8f, 0.f, 10.f},
		{TEXT("corvain__player__teleport__arrive_time"), EZRNTweakableType::Float, 3.9f, 0.f, 10.f},
		{TEXT("corvain__player__teleport__depart_delay_until_hide_mesh"), EZRNTweakableType::Float, 1.2f, 0.f, 10.f},
		{TEXT("corvain__player__teleport__depart_time"), EZRNTweakableType::Float, 3.5f, 0.f, 10.f},
		{TEXT("corvain__debug__force_rain_intensity"), EZRNTweakableType::Float, -1.f, -1.f, 1.f},
	};
	for (const FCase& Case : Cases)
	{
		const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Case.Name);
		ASSERT_NE(Tweakable, nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Tweakable->Type, Case.Type) << TCHAR_TO_UTF8(Case.Name);
		// DefaultValue carries no type of its own, so the row's Type decides whether it is read as
		// a bool or a float. A true bool becomes 1.f and is then compared like any other number.
		const float Default = Case.Type == EZRNTweakableType::Bool ? (*static_cast<const bool*>(Tweakable->DefaultValue) ? 1.f : 0.f)
																   : *static_cast<const float*>(Tweakable->DefaultValue);
		EXPECT_FLOAT_EQ(Default, Case.Default) << TCHAR_TO_UTF8(Case.Name);
		// The float comparison allows a few units of rounding, so limits such as 0.001 need not
		// match bit for bit.
		EXPECT_FLOAT_EQ(Tweakable->RangeMin, Case.Min) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_FLOAT_EQ(Tweakable->RangeMax, Case.Max) << TCHAR_TO_UTF8(Case.Name);
	}
}
