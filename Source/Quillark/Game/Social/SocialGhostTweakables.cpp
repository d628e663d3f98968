/*
 * Defines the ghost feature's tuning globals, which other code reaches through the extern
 * declarations in the header. Each object is built during static initialisation from a text key, a
 * default and the shared range, so it exists before ordinary game code runs. Within this file they
 * are built from top to bottom, but C++ sets no order against globals of other source files, so
 * another global's initialiser must not read them. A new value needs both a definition here and a
 * matching declaration in the header.
 */
#include "Game/Social/SocialGhostTweakables.h"

namespace SocialGhostTweakables
{
	namespace
	{
		// Every ghost tweakable shares the registry's range.
		constexpr float RangeMin = -1000.0f;
		// Both bounds are constexpr, so they are ready before the objects below are built. The
		// bool and int32 values are given the same float bounds, so a change here reaches every
		// registration.
		constexpr float RangeMax = 1000.0f;
	}

	// The key is spelled apart from the C++ name and the compiler does not check one against the
	// other. Renaming the variable leaves the key as it was.
	TZRNTweakable<bool> AlwaysSpawnGhosts(TEXT("corvain__social__ghosts__always_spawn_ghosts"), false, true, RangeMin, RangeMax);
	TZRNTweakable<bool> AlwaysSpawnTrap(TEXT("corvain__social__ghosts__always_spawn_trap"), false, true, RangeMin, RangeMax);
	TZRNTweakable<float> AvengeDismissClarityChange(TEXT("corvain__social__ghosts__avenge_dismiss_clarity_change"), -1.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> AvengeProbability(TEXT("corvain__social__ghosts__avenge_probability"), 1.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> CacheDuration(TEXT("corvain__social__ghosts__cache_duration"), 10800.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> DebugVisualizerPlayRate(TEXT("corvain__social__ghosts__debug_visualizer_play_rate"), 0.25f, true, RangeMin, RangeMax);
	TZRNTweakable<bool> DisappearEnabled(TEXT("corvain__social__ghosts__disappear_enabled"), false, true, RangeMin, RangeMax);
	TZRNTweakable<float> DisappearGracePeriod(TEXT("corvain__social__ghosts__disappear_grace_period"), 0.5f, true, RangeMin, RangeMax);
	TZRNTweakable<bool> EnableRecording(TEXT("corvain__social__ghosts__enable_recording"), true, true, RangeMin, RangeMax);
	TZRNTweakable<bool> EnableReplies(TEXT("corvain__social__ghosts__enable_replies"), true, true, RangeMin, RangeMax);
	TZRNTweakable<bool> EnableStreaming(TEXT("corvain__social__ghosts__enable_streaming"), true, true, RangeMin, RangeMax);
	// The default of -1 can never be a valid array index, so it stays distinct from a choice of
	// the first entry, 0.
	TZRNTweakable<int32> ForceTrapIndex(TEXT("corvain__social__ghosts__force_trap_index"), -1, true, RangeMin, RangeMax);
	TZRNTweakable<bool> LogState(TEXT("corvain__social__ghosts__log_state"), false, true, RangeMin, RangeMax);
	TZRNTweakable<float> LootWeaponProbability(TEXT("corvain__social__ghosts__loot_weapon_probability"), 0.5f, true, RangeMin, RangeMax);
	TZRNTweakable<int32> MaxCacheEntriesPerRoom(TEXT("corvain__social__ghosts__max_cache_entries_per_room"), 300, true, RangeMin, RangeMax);
	TZRNTweakable<int32> MaxCachedReplays(TEXT("corvain__social__ghosts__max_cached_replays"), 100, true, RangeMin, RangeMax);
	TZRNTweakable<float> MaxPlaybackRate(TEXT("corvain__social__ghosts__max_playback_rate"), 1.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> MaxReplaySize(TEXT("corvain__social__ghosts__max_replay_size"), 65536.0f, true, RangeMin, RangeMax);
	TZRNTweakable<int32> MaxReplaysPerSubmission(TEXT("corvain__social__ghosts__max_replays_per_submission"), 10, true, RangeMin, RangeMax);
	TZRNTweakable<int32> MaxReplyHistory(TEXT("corvain__social__ghosts__max_reply_history"), 1000, true, RangeMin, RangeMax);
	// Independent of MaxReplaysPerSubmission, which starts at 10; nothing here keeps the minimum
	// below the maximum when either is changed.
	TZRNTweakable<int32> MinReplaysPerSubmission(TEXT("corvain__social__ghosts__min_replays_per_submission"), 1, true, RangeMin, RangeMax);
	TZRNTweakable<int32> MinTimeBetweenGhostQueries(TEXT("corvain__social__ghosts__min_time_between_ghost_queries"), 300, true, RangeMin, RangeMax);
	TZRNTweakable<int32> MinTimeBetweenGhostReplyQueries(TEXT("corvain__social__ghosts__min_time_between_ghost_reply_queries"), 300, true, RangeMin, RangeMax);
	TZRNTweakable<float> MinTimeBetweenReplySubmissions(TEXT("corvain__social__ghosts__min_time_between_reply_submissions"), 10.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> MinTimeBetweenSubmissions(TEXT("corvain__social__ghosts__min_time_between_submissions"), 60.0f, true, RangeMin, RangeMax);
	// Starts true while AlwaysSpawnTrap starts false. They are two separate values, and setting
	// one does not change the other.
	TZRNTweakable<bool> NeverSpawnTrap(TEXT("corvain__social__ghosts__never_spawn_trap"), true, true, RangeMin, RangeMax);
	TZRNTweakable<bool> RecordDummyData(TEXT("corvain__social__ghosts__record_dummy_data"), false, true, RangeMin, RangeMax);
	TZRNTweakable<bool> RecordFallenCorpseLocations(TEXT("corvain__social__ghosts__record_fallen_corpse_locations"), false, true, RangeMin, RangeMax);
	TZRNTweakable<float> ReplayFramerateMax(TEXT("corvain__social__ghosts__replay_framerate_max"), 30.0f, true, RangeMin, RangeMax);
	// Starts at 10 against a maximum of 30. The pair is not checked against each other here, so
	// keep the order when tuning them.
	TZRNTweakable<float> ReplayFramerateMin(TEXT("corvain__social__ghosts__replay_framerate_min"), 10.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> ReplayLength(TEXT("corvain__social__ghosts__replay_length"), 10.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> ReplayTeleportVelocityThreshold(TEXT("corvain__social__ghosts__replay_teleport_velocity_threshold"), 20000.0f, true, RangeMin, RangeMax);
	// The keys of this value and the next have a further "reply__" group, which keeps the loot
	// weapon key apart from the one without it.
	TZRNTweakable<float> ReplyAvengeClarityChange(TEXT("corvain__social__ghosts__reply__avenge_clarity_change"), 1.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> ReplyLootWeaponProbability(TEXT("corvain__social__ghosts__reply__loot_weapon_probability"), 0.5f, true, RangeMin, RangeMax);
	TZRNTweakable<int32> ReservedReplaysSlotsForRecent(TEXT("corvain__social__ghosts__reserved_replays_slots_for_recent"), 2, true, RangeMin, RangeMax);
	// Starts 200 above SpeedUpRadius (600 against 400), which leaves a band between the two radii.
	// Moving only one of them widens, narrows or inverts that band.
	TZRNTweakable<float> SlowDownRadius(TEXT("corvain__social__ghosts__slow_down_radius"), 600.0f, true, RangeMin, RangeMax);
	TZRNTweakable<bool> SpawnDebugVisualizer(TEXT("corvain__social__ghosts__spawn_debug_visualizer"), false, true, RangeMin, RangeMax);
	TZRNTweakable<bool> SpawnDebugVisualizerUnquantized(TEXT("corvain__social__ghosts__spawn_debug_visualizer_unquantized"), false, true, RangeMin, RangeMax);
	TZRNTweakable<float> SpawnTrapClarityChange(TEXT("corvain__social__ghosts__spawn_trap_clarity_change"), 1.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> SpeedChangeInterpSpeed(TEXT("corvain__social__ghosts__speed_change_interp_speed"), 1.5f, true, RangeMin, RangeMax);
	TZRNTweakable<float> SpeedUpRadius(TEXT("corvain__social__ghosts__speed_up_radius"), 400.0f, true, RangeMin, RangeMax);

	// A console variable with its own storage, separate from the AlwaysSpawnGhosts tweakable:
	// setting one leaves the other unchanged, so code that honours both has to read both.
	TAutoConsoleVariable<bool> CVarAlwaysSpawn(TEXT("Corvain.SocialGhosts.AlwaysSpawn"), false, TEXT("Forces SocialGhosts to always spawn when possible."), ECVF_Default);
}
