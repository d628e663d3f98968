/*
 * Defines the online social layer's tuning values as global objects, each built with its registry
 * name, its default and the shared range, so that loading the module registers them. Other code
 * reaches them through the header's extern declarations, and the types and names here must match
 * those. Objects in this source are built from top to bottom, but C++ fixes no such order against
 * the globals of other sources, so an initializer elsewhere must not read a value from here.
 */
#include "Game/Social/SocialTweakables.h"

namespace SocialTweakables
{
	namespace
	{
		// Every tweakable shares the registry's range.
		constexpr float RangeMin = -1000.0f;
		// Both limits are compile-time constants, so they hold their values before the first
		// registration below runs. The bool and int32 entries take them too.
		constexpr float RangeMax = 1000.0f;
	}

	// Only connected seconds count: 1800 online, some time offline and another 1800 online add up
	// to the default of 3600.
	TZRNTweakable<float> TimeBetweenServerConfigRetrieval(TEXT("corvain__social__time_between_server_config_retrieval"), 3600.0f, true, RangeMin, RangeMax);
	TZRNTweakable<bool> EnableServerConfigAutoRefresh(TEXT("corvain__social__enable_server_config_auto_refresh"), true, true, RangeMin, RangeMax);
	// The limit is inclusive: at 1.0 a document of version 1 is taken and one of version 0.5 is
	// refused.
	TZRNTweakable<float> OldestSupportedServerConfigVersion(TEXT("corvain__social__oldest_supported_server_config_version"), 1.0f, true, RangeMin, RangeMax);

	// With 8, a ninth task stays pending until one of the running ones has finished.
	TZRNTweakable<int32> MaxActiveTasks(TEXT("corvain__social__tasks__max_active_tasks"), 8, true, RangeMin, RangeMax);
	TZRNTweakable<float> RetryTimeoutDuration(TEXT("corvain__social__tasks__retry_timeout_duration"), 5.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> TimeBetweenConnectionChecks(TEXT("corvain__social__tasks__time_between_connection_checks"), 30.0f, true, RangeMin, RangeMax);
	TZRNTweakable<int32> CreatingMatchMaxFailures(TEXT("corvain__social__tasks__creating_match_max_failures"), 5, true, RangeMin, RangeMax);

	TZRNTweakable<bool> ClientAuthority(TEXT("corvain__social__client_authority"), true, true, RangeMin, RangeMax);
	// At the defaults a clarity of 97 raised by 5 gives 102 and is held at 99; a clarity of 4
	// lowered by 10 gives -6 and is held at 0.
	TZRNTweakable<float> MinClarity(TEXT("corvain__social__clarity__min_clarity"), 0.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> MaxClarity(TEXT("corvain__social__clarity__max_clarity"), 99.0f, true, RangeMin, RangeMax);

	TZRNTweakable<float> CapsuleActiveRefreshInterval(TEXT("corvain__social__capsules__active_refresh_interval"), 20.0f, true, RangeMin, RangeMax);
	TZRNTweakable<bool> CapsuleAllowReuse(TEXT("corvain__social__capsules__allow_reuse"), false, true, RangeMin, RangeMax);
	TZRNTweakable<float> CapsuleMinContentsForTakeAll(TEXT("corvain__social__capsules__min_capsule_contents_for_take_all"), 0.75f, true, RangeMin, RangeMax);
	TZRNTweakable<float> CapsuleMinMissingHealthForTakeAll(TEXT("corvain__social__capsules__min_player_missing_health_for_take_all"), 0.75f, true, RangeMin, RangeMax);
	// The signs carry the choice: a take-all costs clarity, a smaller take earns it.
	TZRNTweakable<float> CapsuleTakeAllClarityAdjustment(TEXT("corvain__social__capsules__take_all_clarity_adjustment"), -1.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> CapsuleTakeSomeClarityAdjustment(TEXT("corvain__social__capsules__take_some_clarity_adjustment"), 1.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> CapsuleTakeSomeQuantity(TEXT("corvain__social__capsules__take_some_quantity"), 0.75f, true, RangeMin, RangeMax);

	TZRNTweakable<float> PedestalCycleLength(TEXT("corvain__social__pedestals__cycle_length"), 10000.0f, true, RangeMin, RangeMax);
	TZRNTweakable<bool> PedestalsEnable(TEXT("corvain__social__pedestals__enable"), true, true, RangeMin, RangeMax);
	TZRNTweakable<float> PedestalActiveRefreshInterval(TEXT("corvain__social__pedestals__active_refresh_interval"), 20.0f, true, RangeMin, RangeMax);
	TZRNTweakable<bool> PedestalDoNotTakeResources(TEXT("corvain__social__pedestals__do_not_take_resources"), false, true, RangeMin, RangeMax);
	TZRNTweakable<float> PedestalGiveQuantity(TEXT("corvain__social__pedestals__give_quantity"), 1.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> PedestalGiveShardsQuantity(TEXT("corvain__social__pedestals__give_shards_quantity"), 300.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> PedestalGiveClarityQuantity(TEXT("corvain__social__pedestals__give_clarity_quantity"), 5.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> PedestalTakeQuantity(TEXT("corvain__social__pedestals__take_quantity"), 1.0f, true, RangeMin, RangeMax);
	TZRNTweakable<float> PedestalTakeShardsQuantity(TEXT("corvain__social__pedestals__take_shards_quantity"), 100.0f, true, RangeMin, RangeMax);
	// Negative because it is a change of clarity; the two take amounts above are written as
	// positive numbers.
	TZRNTweakable<float> PedestalTakeClarityQuantity(TEXT("corvain__social__pedestals__take_clarity_quantity"), -10.0f, true, RangeMin, RangeMax);
	TZRNTweakable<bool> PedestalAllowReuse(TEXT("corvain__social__pedestals__allow_reuse"), false, true, RangeMin, RangeMax);
	TZRNTweakable<bool> PedestalInfiniteRewards(TEXT("corvain__social__pedestals__infinite_rewards"), false, true, RangeMin, RangeMax);
	TZRNTweakable<bool> PedestalInfiniteCombinedRewards(TEXT("corvain__social__pedestals__infinite_combined_rewards"), false, true, RangeMin, RangeMax);
	TZRNTweakable<float> PedestalMinPlayerHealthForGive(TEXT("corvain__social__pedestals__min_player_health_for_give"), 1.0f, true, RangeMin, RangeMax);
	// The least contents that suffice: 0.1 still allows a take of energy, 0.05 does not.
	TZRNTweakable<float> PedestalMinResourcesForTake(TEXT("corvain__social__pedestals__min_resources_for_take"), 0.1f, true, RangeMin, RangeMax);
	TZRNTweakable<bool> PedestalLogCsvValues(TEXT("corvain__social__pedestals__log_csv_values"), false, true, RangeMin, RangeMax);
	TZRNTweakable<bool> MatchmakingAutoConnectToLocalhost(TEXT("corvain__social__matchmaking__auto_connect_to_localhost"), true, true, RangeMin, RangeMax);

	TAutoConsoleVariable<bool> CVarEndMultiplayerOnAct1End(TEXT("Corvain.Multiplayer.EndMultiplayerOnAct1End"), true,
		TEXT("Whether to drop the players back into their own single player games after finished CI."), ECVF_Default);
	TAutoConsoleVariable<bool> CVarEndMultiplayerOnAct2End(TEXT("Corvain.Multiplayer.EndMultiplayerOnAct2End"), true,
		TEXT("Whether to drop the players back into their own single player games after finished UR."), ECVF_Default);

	// A const at namespace scope is private to its source by default; the extern declaration in
	// the included header is what lets other code link to this one.
	const FName NAME_FirstPlay(TEXT("FirstPlay"));
}
