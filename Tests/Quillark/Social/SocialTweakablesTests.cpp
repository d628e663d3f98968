/*
 * Holds the social tuning values to a fixed list: each table row gives a name, a type and a
 * default, and one helper looks the name up in the registry and compares. The tweakables are
 * judged by their stored default, whereas the console variables are read by their current value,
 * so a test elsewhere that changes one of those has to put it back. The check runs from the tables
 * to the registry, so a newly registered value goes unnoticed until it is given a row.
 */
#include "CoreMinimal.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Social/SocialTweakables.h"
#include "HAL/IConsoleManager.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

namespace
{
	struct FTweakableCase
	{
		const TCHAR* Name;
		EZRNTweakableType Type;
		// One float column serves all three types: a bool is written as 1 or 0, and the integers
		// used here are small enough for a float to hold exactly.
		float Default;
	};

	// Each is registered with its type, its default and the registry's range.
	void ExpectRegistered(TArrayView<const FTweakableCase> Cases)
	{
		for (const FTweakableCase& Case : Cases)
		{
			// Adds the name to any failure below, since the checks themselves would show only bare
			// numbers.
			SCOPED_TRACE(Case.Name);
			const FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Case.Name);
			// A missing name ends this helper, because the lines below read through the pointer.
			// The remaining rows are then not checked, but the calling test goes on after the
			// call.
			ASSERT_NE(Tweakable, nullptr);
			EXPECT_EQ(Tweakable->Type, Case.Type);
			// The same range is expected for every row, even where the default lies far outside
			// it, such as 3600 or 65536. The range therefore says nothing about which defaults are
			// allowed.
			EXPECT_EQ(Tweakable->RangeMin, -1000.0f);
			EXPECT_EQ(Tweakable->RangeMax, 1000.0f);
			float Default = 0.0f;
			// The default is stored behind an untyped pointer, so the cast has to match the stored
			// type: a bool, an int32 and a float differ in size or bit pattern. The row's type
			// picks the cast, and the value is then brought to float, so an int 8 is compared as
			// 8.0.
			switch (Case.Type)
			{
			case EZRNTweakableType::Bool: Default = *static_cast<const bool*>(Tweakable->DefaultValue) ? 1.0f : 0.0f; break;
			case EZRNTweakableType::Int: Default = static_cast<float>(*static_cast<const int32*>(Tweakable->DefaultValue)); break;
			default: Default = *static_cast<const float*>(Tweakable->DefaultValue); break;
			}
			// An exact comparison is enough, as no arithmetic is done on the values: a default of
			// 0.1f has to be that very float.
			EXPECT_EQ(Default, Case.Default);
		}
	}
}

TEST(SocialTweakables, EveryTuningValueIsRegisteredWithItsTypeAndDefault)
{
	// The names are the lookup keys, so renaming a tweakable means changing its row as well. The
	// task queue tests build on two of these defaults: they expect eight tasks to run at once and
	// a retry timeout of five seconds.
	const FTweakableCase Cases[] = {
		{TEXT("corvain__social__time_between_server_config_retrieval"), EZRNTweakableType::Float, 3600.0f},
		{TEXT("corvain__social__enable_server_config_auto_refresh"), EZRNTweakableType::Bool, 1.0f},
		{TEXT("corvain__social__oldest_supported_server_config_version"), EZRNTweakableType::Float, 1.0f},
		{TEXT("corvain__social__tasks__max_active_tasks"), EZRNTweakableType::Int, 8.0f},
		{TEXT("corvain__social__tasks__retry_timeout_duration"), EZRNTweakableType::Float, 5.0f},
		{TEXT("corvain__social__tasks__time_between_connection_checks"), EZRNTweakableType::Float, 30.0f},
		{TEXT("corvain__social__tasks__creating_match_max_failures"), EZRNTweakableType::Int, 5.0f},
		{TEXT("corvain__social__client_authority"), EZRNTweakableType::Bool, 1.0f},
		{TEXT("corvain__social__clarity__min_clarity"), EZRNTweakableType::Float, 0.0f},
		{TEXT("corvain__social__clarity__max_clarity"), EZRNTweakableType::Float, 99.0f},
		{TEXT("corvain__social__pedestals__cycle_length"), EZRNTweakableType::Float, 10000.0f},
		{TEXT("corvain__social__pedestals__enable"), EZRNTweakableType::Bool, 1.0f},
		{TEXT("corvain__social__pedestals__active_refresh_interval"), EZRNTweakableType::Float, 20.0f},
		{TEXT("corvain__social__pedestals__do_not_take_resources"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__pedestals__give_quantity"), EZRNTweakableType::Float, 1.0f},
		{TEXT("corvain__social__pedestals__give_shards_quantity"), EZRNTweakableType::Float, 300.0f},
		{TEXT("corvain__social__pedestals__give_clarity_quantity"), EZRNTweakableType::Float, 5.0f},
		{TEXT("corvain__social__pedestals__take_quantity"), EZRNTweakableType::Float, 1.0f},
		{TEXT("corvain__social__pedestals__take_shards_quantity"), EZRNTweakableType::Float, 100.0f},
		{TEXT("corvain__social__pedestals__take_clarity_quantity"), EZRNTweakableType::Float, -10.0f},
		{TEXT("corvain__social__pedestals__log_csv_values"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__pedestals__allow_reuse"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__pedestals__infinite_rewards"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__pedestals__infinite_combined_rewards"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__pedestals__min_player_health_for_give"), EZRNTweakableType::Float, 1.0f},
		{TEXT("corvain__social__pedestals__min_resources_for_take"), EZRNTweakableType::Float, 0.1f},
		{TEXT("corvain__social__matchmaking__auto_connect_to_localhost"), EZRNTweakableType::Bool, 1.0f},
	};
	ExpectRegistered(Cases);
}

TEST(SocialTweakables, EveryGhostTuningValueIsRegisteredWithItsTypeAndDefault)
{
	// Take the type from the registration and not from the name: min_time_between_ghost_queries is
	// an Int, while min_time_between_submissions is a Float, and max_replay_size is a Float
	// although its value is whole. A row with the right number and the wrong type still fails.
	const FTweakableCase Cases[] = {
		{TEXT("corvain__social__ghosts__always_spawn_ghosts"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__ghosts__always_spawn_trap"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__ghosts__avenge_dismiss_clarity_change"), EZRNTweakableType::Float, -1.0f},
		{TEXT("corvain__social__ghosts__avenge_probability"), EZRNTweakableType::Float, 1.0f},
		{TEXT("corvain__social__ghosts__cache_duration"), EZRNTweakableType::Float, 10800.0f},
		{TEXT("corvain__social__ghosts__debug_visualizer_play_rate"), EZRNTweakableType::Float, 0.25f},
		{TEXT("corvain__social__ghosts__disappear_enabled"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__ghosts__disappear_grace_period"), EZRNTweakableType::Float, 0.5f},
		{TEXT("corvain__social__ghosts__enable_recording"), EZRNTweakableType::Bool, 1.0f},
		{TEXT("corvain__social__ghosts__enable_replies"), EZRNTweakableType::Bool, 1.0f},
		{TEXT("corvain__social__ghosts__enable_streaming"), EZRNTweakableType::Bool, 1.0f},
		{TEXT("corvain__social__ghosts__force_trap_index"), EZRNTweakableType::Int, -1.0f},
		{TEXT("corvain__social__ghosts__log_state"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__ghosts__loot_weapon_probability"), EZRNTweakableType::Float, 0.5f},
		{TEXT("corvain__social__ghosts__max_cache_entries_per_room"), EZRNTweakableType::Int, 300.0f},
		{TEXT("corvain__social__ghosts__max_cached_replays"), EZRNTweakableType::Int, 100.0f},
		{TEXT("corvain__social__ghosts__max_playback_rate"), EZRNTweakableType::Float, 1.0f},
		{TEXT("corvain__social__ghosts__max_replay_size"), EZRNTweakableType::Float, 65536.0f},
		{TEXT("corvain__social__ghosts__max_replays_per_submission"), EZRNTweakableType::Int, 10.0f},
		{TEXT("corvain__social__ghosts__max_reply_history"), EZRNTweakableType::Int, 1000.0f},
		{TEXT("corvain__social__ghosts__min_replays_per_submission"), EZRNTweakableType::Int, 1.0f},
		{TEXT("corvain__social__ghosts__min_time_between_ghost_queries"), EZRNTweakableType::Int, 300.0f},
		{TEXT("corvain__social__ghosts__min_time_between_ghost_reply_queries"), EZRNTweakableType::Int, 300.0f},
		{TEXT("corvain__social__ghosts__min_time_between_reply_submissions"), EZRNTweakableType::Float, 10.0f},
		{TEXT("corvain__social__ghosts__min_time_between_submissions"), EZRNTweakableType::Float, 60.0f},
		{TEXT("corvain__social__ghosts__never_spawn_trap"), EZRNTweakableType::Bool, 1.0f},
		{TEXT("corvain__social__ghosts__record_dummy_data"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__ghosts__record_fallen_corpse_locations"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__ghosts__replay_framerate_max"), EZRNTweakableType::Float, 30.0f},
		{TEXT("corvain__social__ghosts__replay_framerate_min"), EZRNTweakableType::Float, 10.0f},
		{TEXT("corvain__social__ghosts__replay_length"), EZRNTweakableType::Float, 10.0f},
		{TEXT("corvain__social__ghosts__replay_teleport_velocity_threshold"), EZRNTweakableType::Float, 20000.0f},
		{TEXT("corvain__social__ghosts__reply__avenge_clarity_change"), EZRNTweakableType::Float, 1.0f},
		{TEXT("corvain__social__ghosts__reply__loot_weapon_probability"), EZRNTweakableType::Float, 0.5f},
		{TEXT("corvain__social__ghosts__reserved_replays_slots_for_recent"), EZRNTweakableType::Int, 2.0f},
		{TEXT("corvain__social__ghosts__slow_down_radius"), EZRNTweakableType::Float, 600.0f},
		{TEXT("corvain__social__ghosts__spawn_debug_visualizer"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__ghosts__spawn_debug_visualizer_unquantized"), EZRNTweakableType::Bool, 0.0f},
		{TEXT("corvain__social__ghosts__spawn_trap_clarity_change"), EZRNTweakableType::Float, 1.0f},
		{TEXT("corvain__social__ghosts__speed_change_interp_speed"), EZRNTweakableType::Float, 1.5f},
		{TEXT("corvain__social__ghosts__speed_up_radius"), EZRNTweakableType::Float, 400.0f},
	};
	ExpectRegistered(Cases);
	// This switch is found through the console manager, apart from the always_spawn_ghosts
	// tweakable in the table above. Both have to be off, and changing one default does not update
	// the expectation for the other.
	const IConsoleVariable* AlwaysSpawn = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.SocialGhosts.AlwaysSpawn"));
	// Stops the test on a missing variable, because the next line reads through the pointer.
	ASSERT_NE(AlwaysSpawn, nullptr);
	EXPECT_FALSE(AlwaysSpawn->GetBool());
}

TEST(SocialTweakables, TheMultiplayerSwitches)
{
	const TCHAR* Names[] = {TEXT("Corvain.Multiplayer.EndMultiplayerOnAct1End"), TEXT("Corvain.Multiplayer.EndMultiplayerOnAct2End")};
	// Runs parallel to Names: the entry at the same index is the ending of that variable's help
	// text, so the two arrays have to keep the same order.
	const TCHAR* Acts[] = {TEXT("CI."), TEXT("UR.")};
	// The count is written out, so a third switch needs an entry in both arrays and a higher bound
	// here; otherwise it is skipped without a failure.
	for (int32 Index = 0; Index < 2; ++Index)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Names[Index]);
		// This assertion sits in the test body itself, so a missing first variable ends the test
		// before the second one and the name check below are reached.
		ASSERT_NE(Variable, nullptr) << Names[Index];
		EXPECT_TRUE(Variable->GetBool());
		// The help text is compared as a whole, so for index 0 it has to end in "after finished
		// CI." and any rewording of the registered text has to be repeated here. Both sides are
		// made into FString so that the characters are compared and not the pointers.
		EXPECT_EQ(FString(Variable->GetHelp()),
			FString(TEXT("Whether to drop the players back into their own single player games after finished ")) + Acts[Index]);
	}
	// FName equality ignores letter case, so this fixes the spelling of the name but not its
	// capitals.
	EXPECT_EQ(SocialTweakables::NAME_FirstPlay, FName(TEXT("FirstPlay")));
}
