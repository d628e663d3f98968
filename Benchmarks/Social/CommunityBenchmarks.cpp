#include "CommunityBenchmarkTypes.h"
#include "CoreMinimal.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialCorpseScore.h"
#include "NimbrelLeaderboardTypes.h"
#include "Math/RandomStream.h"

#include <benchmark/benchmark.h>

/*
 * The community data's own costs: a corpse container of one 64 KiB replay written and read back
 * (budget 2 ms), a page of 100 leaderboard entries decoded with their attachments (1 ms), and a
 * give to a pedestal without its request (20 us).
 */
namespace
{
void BM_CorpseContainerRoundTrip(benchmark::State& State)
{
	FSocialCorpseScore Written;
	FSocialCorpse& Corpse = Written.Corpses.AddDefaulted_GetRef();
	Corpse.AccountId = TEXT("account-1");
	Corpse.RoomId = 0x1234567801LL;
	// A replay is itself compressed: its bytes barely compress again.
	FRandomStream Random(7);
	Corpse.GhostReplay.SetNumUninitialized(64 * 1024);
	for (uint8& Byte : Corpse.GhostReplay)
	{
		Byte = static_cast<uint8>(Random.RandHelper(256));
	}
	for (auto _ : State)
	{
		FSocialCorpseScore Read;
		const bool bRead = Read.SetSerializedData(true, Written.GetSerializedData(true), false);
		benchmark::DoNotOptimize(bRead);
	}
}
BENCHMARK(BM_CorpseContainerRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_LeaderboardRangeDecode(benchmark::State& State)
{
	UCorvainSocialManager* Social = NewObject<UCorvainSocialManager>();
	Social->AddToRoot();
	TArray<FLeaderboard_BoardEntry> Entries;
	for (int32 Index = 0; Index < 100; ++Index)
	{
		FSocialChallengeScoreData Data;
		Data.EnemiesKilled = Index;
		FLeaderboard_BoardEntry& Entry = Entries.AddDefaulted_GetRef();
		Entry.id = FString::Printf(TEXT("account-%d"), Index);
		Entry.rank = Index + 1;
		Entry.score = 100000 - Index;
		Entry.attachment = UCorvainSocialManager::PackScoreData(Data);
		// The range's names are looked up before the entries are decoded.
		Social->CacheResolvedUsername(Entry.id, FString::Printf(TEXT("Player %d"), Index));
	}
	for (auto _ : State)
	{
		FSocialChallengeScoresInRange Range;
		for (const FLeaderboard_BoardEntry& Entry : Entries)
		{
			Range.Scores.Add(Social->ConvertLeaderboardEntry(Entry));
		}
		benchmark::DoNotOptimize(Range.Scores.GetData());
	}
	Social->RemoveFromRoot();
}
BENCHMARK(BM_LeaderboardRangeDecode)->Unit(benchmark::kMicrosecond);

void BM_PedestalGive(benchmark::State& State)
{
	UCommunityBenchmarkManager* Social = NewObject<UCommunityBenchmarkManager>();
	Social->AddToRoot();
	UCommunityBenchmarkPedestals* Pedestals = NewObject<UCommunityBenchmarkPedestals>(Social);
	Pedestals->Initialize(Social);
	FSocialPedestalState States;
	States.Pedestals = USocialConfig::GetPedestalArchetypes(10000);
	Pedestals->OnRecievedNewStates(States);
	constexpr int64 KeyPedestal = 1;
	int32 Gives = 0;
	for (auto _ : State)
	{
		Pedestals->Give(KeyPedestal, nullptr);
		// A player's record of uses stays short: each cycle's uses go with its reward.
		if (++Gives == 16)
		{
			State.PauseTiming();
			Social->GetPlayerState().UsedPedestals.Reset();
			Gives = 0;
			State.ResumeTiming();
		}
	}
	Social->RemoveFromRoot();
}
BENCHMARK(BM_PedestalGive)->Unit(benchmark::kMicrosecond);
} // namespace
