/*
 * Derives the daily-challenge calendar from a Unix time without stored state. The time becomes a
 * day number, which gives the start, end, seed and ids; an id alone then leads back to the day's
 * end and the leaderboard, so packing and unpacking must agree. The rest supplies fixed names, the
 * capsule and pedestal archetypes, and a pedestal cycle length made to fit an integer.
 */
#include "Game/Social/SocialConfig.h"

#include "Game/Social/SocialTweakables.h"
#include "Templates/TypeHash.h"

#include <cmath>

FName USocialConfig::OnlineSubSystemName(TEXT("Steam"));
FName USocialConfig::OnlineSubSystemForSessionName(TEXT("STEAM_MIX"));
const FString USocialConfig::MATCHMAKE_RULSET_NAME(TEXT("campaign_coop_v2"));
const FString USocialConfig::MATCH_ACTIVITY_NAME(TEXT("coop_game"));

namespace
{
	constexpr uint64 SecondsPerDay = static_cast<uint64>(USocialConfig::DAILY_CHALLENGE_CYCLE_LENGTH);
	// 2^64: the first day count an unsigned 64-bit integer cannot hold.
	constexpr double DayLimit = 18446744073709551616.0;
	constexpr double TwoTo63 = 9223372036854775808.0;
}

// For example, 176400 seconds is about 2.04 days, so DaysBack 1 leaves 1.04 and the result is day
// 1.
uint64 USocialConfig::GetChallengeDay(double Now, int32 DaysBack)
{
	const double Days = Now * (1.0 / 86400.0) - static_cast<double>(DaysBack);
	// Converting a value outside the unsigned range is undefined: such a time is day 0.
	if (!std::isfinite(Days) || Days < 0.0 || Days >= DayLimit)
	{
		return 0;
	}
	if (Days >= TwoTo63)
	{
		// The upper half of the range does not fit a signed integer, so 2^63 is taken off before
		// the cast and put back as the top bit.
		return static_cast<uint64>(static_cast<int64>(Days - TwoTo63)) | (uint64(1) << 63);
	}
	return static_cast<uint64>(static_cast<int64>(Days));
}

int32 USocialConfig::GetChallengeSeed(uint64 Day)
{
	const uint64 Start = Day * SecondsPerDay;
	return static_cast<int32>(HashCombine(static_cast<uint32>(Day), static_cast<uint32>(Start)));
}

TArray<FSocialChallenge> USocialConfig::GetActiveChallenges(double Now, int32 DaysBack)
{
	const uint64 Day = GetChallengeDay(Now, DaysBack);
	const uint64 Start = Day * SecondsPerDay;
	FSocialChallenge Challenge;
	Challenge.StartTime = static_cast<double>(Start);
	Challenge.EndTime = static_cast<double>(Start + SecondsPerDay);
	// The seed depends on the day alone, so the six tiers share it.
	Challenge.Seed = GetChallengeSeed(Day);
	TArray<FSocialChallenge> Challenges;
	Challenges.Reserve(DAILY_CHALLENGE_TIERS);
	for (int32 TierIndex = 0; TierIndex < DAILY_CHALLENGE_TIERS; ++TierIndex)
	{
		Challenge.Id = MakeDailyChallengeId(Day, static_cast<uint64>(TierIndex));
		Challenge.Tier = TierIndex + 1;
		Challenges.Add(Challenge);
	}
	return Challenges;
}

double USocialConfig::GetChallengeStartTime(double Now, int32 DaysBack)
{
	return static_cast<double>(GetChallengeDay(Now, DaysBack) * SecondsPerDay);
}

double USocialConfig::GetChallengeEndTimeFromId(int64 Id)
{
	const uint64 Day = static_cast<uint32>(Id);
	return static_cast<double>(Day * SecondsPerDay + SecondsPerDay);
}

// The day fills the low 32 bits and the tier index the bits above, so a day of 2^32 or more would
// run into the tier. Day 20000 with tier index 2 gives 8589954592.
int64 USocialConfig::MakeDailyChallengeId(uint64 Day, uint64 TierIndex)
{
	return static_cast<int64>(Day | (TierIndex << 32));
}

void USocialConfig::SplitDailyChallengeId(int64 Id, uint64& OutDay, uint64& OutTierIndex)
{
	OutDay = static_cast<uint32>(Id);
	// The shift is done unsigned so that a negative id brings in zeros, not copies of the sign.
	OutTierIndex = static_cast<uint64>(Id) >> 32;
}

uint64 USocialConfig::GetDailyChallengeLeaderboardIndex(int64 Id)
{
	uint64 Day = 0;
	uint64 TierIndex = 0;
	SplitDailyChallengeId(Id, Day, TierIndex);
	// 1970-01-01 was a Thursday, so the weekday's board (Thursday 1 .. Wednesday 7) follows from
	// the day number alone; no date is built, which would overflow past the calendar's years.
	const uint64 Weekday = Day % static_cast<uint64>(MAX_CONCURRENT_DAILY_CHALLENGE_BUFFERS);
	// Day 20000 leaves 1 after division by 7, so with tier index 2 the board is 2 * 7 + 1 + 1 =
	// 16.
	return TierIndex * static_cast<uint64>(MAX_CONCURRENT_DAILY_CHALLENGE_BUFFERS) + Weekday + DAILY_CHALLENGE_START_LEADERBOARD_INDEX;
}

TArray<FSocialCapsuleState::FCapsule> USocialConfig::GetCapsuleArchetypes()
{
	FSocialCapsuleState::FCapsule Capsule;
	Capsule.Id = 0;
	Capsule.Resource = ECapsuleResource::Health;
	Capsule.RechargeRate = 0.01f;
	Capsule.Value = 0.0f;
	Capsule.MaxValue = 10.0f;
	Capsule.Timestamp = 0.0;
	return {Capsule};
}

TArray<FSocialPedestalState::FPedestal> USocialConfig::GetPedestalArchetypes(int32 CycleLength)
{
	const EPedestalResource Resources[] = {EPedestalResource::Energy, EPedestalResource::Key, EPedestalResource::Money};
	TArray<FSocialPedestalState::FPedestal> Pedestals;
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Resources)); ++Index)
	{
		FSocialPedestalState::FPedestal Pedestal;
		Pedestal.Id = Index;
		Pedestal.Resource = Resources[Index];
		Pedestal.TargetValue = static_cast<float>(CycleLength);
		Pedestals.Add(Pedestal);
	}
	return Pedestals;
}

int32 USocialConfig::GetPedestalCycleLength()
{
	const float Length = SocialTweakables::PedestalCycleLength.Get();
	// A hand-set value outside the integer range would make the cast undefined.
	if (!(Length > static_cast<float>(MIN_int32) && Length < static_cast<float>(MAX_int32)))
	{
		// The negated test also catches a value that is not a number, which ends as 0 like those
		// too low. The bounds are strict because the largest int32 rounds up to 2^31 as a float.
		return Length > 0.0f ? MAX_int32 : 0;
	}
	return static_cast<int32>(Length);
}
