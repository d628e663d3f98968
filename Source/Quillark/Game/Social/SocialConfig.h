#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialCapsuleState.h"
#include "Game/Social/SocialChallenge.h"
#include "Game/Social/SocialPedestalState.h"
#include "UObject/Object.h"
#include "SocialConfig.generated.h"

/*
 * The social layer's fixed configuration: the online subsystems' names, the shared counts, and
 * the daily-challenge calendar, which is a pure function of the time so that every client sees
 * the same six challenges, seeds and leaderboards on a UTC day. No instances.
 */
UCLASS(Config = Game)
class QUILLARK_API USocialConfig : public UObject
{
	GENERATED_BODY()

public:
	// The subsystem used for the platform, and the one used for sessions; both become "Null"
	// when the platform is not available.
	static FName OnlineSubSystemName;
	static FName OnlineSubSystemForSessionName;
	static const FString MATCHMAKE_RULSET_NAME;
	static const FString MATCH_ACTIVITY_NAME;

	static constexpr int32 DAILY_CHALLENGE_CYCLE_LENGTH = 86400;
	static constexpr int32 DAILY_CHALLENGE_TIERS = 6;
	static constexpr int32 MAX_CONCURRENT_DAILY_CHALLENGES = 6;
	// Leaderboards per tier, one per weekday.
	static constexpr int32 MAX_CONCURRENT_DAILY_CHALLENGE_BUFFERS = 7;
	static constexpr int32 DAILY_CHALLENGE_START_LEADERBOARD_INDEX = 1;
	static constexpr int32 DAILY_CHALLENGE_LEADERBOARD_OVERRIDE_INDEX = -1;
	static constexpr int32 CORPSE_DATA_LEADERBOARD_INDEX = 0;
	static constexpr int32 CORPSE_DATA_LEADERBOARD_SAMPLE_SIZE = 200;
	static constexpr int32 CORPSE_DATA_LEADERBOARD_SAMPLE_PAGES = 3;
	static constexpr int32 MAX_PARTY_PLAYER_SLOTS = 2;
	static constexpr int32 MAX_GAME_PLAYER_SLOTS = 2;
	static constexpr int32 MAX_GAME_SPECTATOR_SLOTS = 2;
	static constexpr int32 MAX_TIME_TO_REVIEW_MATCH = 20;
	static constexpr int32 MIN_CONFIDENCE_TO_SORT_NAT_TYPE_CONNECTIVITY = 60;
	static constexpr int32 MIN_CONFIDENCE_TO_BLACKLIST_PLAYER = 75;
	static constexpr int32 MIN_PERCENTILE_RANK_TO_BLACKLIST_PLAYER = 90;
	static constexpr int32 TCS_SLOT_SERVER_CONFIG_DATA = 0;
	static constexpr int32 TCS_SLOT_FIRST_CAPSULE_VALUE = 0;
	static constexpr int32 TCS_SLOT_FIRST_PEDESTAL_VALUE = 4;
	static constexpr int32 TCS_SLOTS_PER_PEDESTAL = 2;
	static constexpr int32 TCS_SLOT_FIRST_DEATHREPLY_VALUE = 0;
	static constexpr int32 TCS_SLOT_FIRST_DEATHREPLY_NUM = 4;

	// The six challenges, in tier order, of the UTC day DaysBack days before the day of Now (Unix
	// seconds). A time that is not a number, negative, too large, or too few days for DaysBack
	// gives day 0.
	static TArray<FSocialChallenge> GetActiveChallenges(double Now, int32 DaysBack);
	// The start of that day in Unix seconds.
	static double GetChallengeStartTime(double Now, int32 DaysBack);
	// The end of the id's day; the tier does not matter.
	static double GetChallengeEndTimeFromId(int64 Id);
	static int64 MakeDailyChallengeId(uint64 Day, uint64 TierIndex);
	static void SplitDailyChallengeId(int64 Id, uint64& OutDay, uint64& OutTierIndex);
	// Tier t uses boards 7t + 1 .. 7t + 7, one per weekday (Thursday first): boards 1 to 42.
	static uint64 GetDailyChallengeLeaderboardIndex(int64 Id);
	static uint64 GetTimelessTowerLeaderboardIndex() { return 44; }
	static TArray<FSocialCapsuleState::FCapsule> GetCapsuleArchetypes();
	static TArray<FSocialPedestalState::FPedestal> GetPedestalArchetypes(int32 CycleLength);
	// The pedestal cycle length tweakable, cut to a whole number.
	static int32 GetPedestalCycleLength();

	// The day number of Now less DaysBack days, as the calendar computes it.
	static uint64 GetChallengeDay(double Now, int32 DaysBack);
	// The day's seed: the engine's hash combine of the day and its start, both cut to 32 bits.
	static int32 GetChallengeSeed(uint64 Day);
};
