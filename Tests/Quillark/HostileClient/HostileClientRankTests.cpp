// A hostile co-op client sends the host rank points or a reward its save could not hold, a second
// set of either, or either for the host's player: the host keeps what it has.
#include "HostileClientTest.h"

#include "Game/Components/MultiplayerRankComponent.h"
#include "Game/Components/MultiplayerRewardsComponent.h"
#include "Game/Player/PlayerCharacter.h"

// Each test first sends one valid value from the client and waits until the host holds it, which
// uses up the single set the host takes. The refused calls follow, and the state compared is that
// accepted value, or the host's player's own for the forged call. The out-of-range cases still
// expect the range line although a value was already set, so the host has to check the range
// before it checks for a second set.
HOSTILE_CLIENT_ROW(UMultiplayerRankComponent, ServerSetClientValue);
HOSTILE_CLIENT_ROW(UMultiplayerRewardsComponent, ServerSetClientRewards);

TEST_F(FHostileClientTest, RankPointsOutOfRangeTwiceOrForTheHostAreRefused)
{
	// OnHost and Own are the same player's component on the two machines; Hosts belongs to the
	// host's own player and is the target of the forged call only.
	UMultiplayerRankComponent* OnHost = ClientPawnOnServer()->FindComponentByClass<UMultiplayerRankComponent>();
	UMultiplayerRankComponent* Own = ClientPC()->GetPawn<APlayerCharacter>()->FindComponentByClass<UMultiplayerRankComponent>();
	UMultiplayerRankComponent* Hosts = HostPawn()->FindComponentByClass<UMultiplayerRankComponent>();
	const auto Points = [](const UMultiplayerRankComponent* Rank) { return FString::FromInt(Rank->RankPoints); };
	// The points of the highest rank are themselves in range, so Highest + 1 is the first value
	// past it.
	const int32 Highest = OnHost->GetPointsNeededForRank(OnHost->MaxRank);
	// The client's first set of points is taken (this pair's client has no save to send them at
	// the start).
	Own->ServerSetClientValue(30);
	ASSERT_TRUE(StepUntil([&] { return OnHost->RankPoints == 30; }));
	// 70 is in range and can be refused only as a second set. The forged call carries no
	// parameters, so its expected line needs ownership to be judged before they are read.
	const FHostileCall Cases[] = {
		{TEXT("more than the highest rank's points"), TEXT("LogQuillark"), "points outside 0 and the highest rank's",
			[&] { Own->ServerSetClientValue(Highest + 1); }, [&] { return Points(OnHost); }},
		{TEXT("negative points"), TEXT("LogQuillark"), "points outside 0 and the highest rank's", [&] { Own->ServerSetClientValue(-1); },
			[&] { return Points(OnHost); }},
		{TEXT("a second set of points"), TEXT("LogQuillark"), "the points were set once already", [&] { Own->ServerSetClientValue(70); },
			[&] { return Points(OnHost); }},
		{TEXT("points for the host's player"), TEXT("LogNet"), "the actor is not its own",
			[&] { SendToServer(ENetMessageKind::Rpc, ForgeCall(Hosts, TEXT("ServerSetClientValue"), [](FNetPacketWriter&) {})); },
			[&] { return Points(Hosts); }},
	};
	ExpectEachRefused(Cases);
}

TEST_F(FHostileClientTest, RewardsNoCountingReachesTwiceOrForTheHostAreRefused)
{
	UMultiplayerRewardsComponent* OnHost = ClientPawnOnServer()->FindComponentByClass<UMultiplayerRewardsComponent>();
	UMultiplayerRewardsComponent* Own = ClientPC()->GetPawn<APlayerCharacter>()->FindComponentByClass<UMultiplayerRewardsComponent>();
	UMultiplayerRewardsComponent* Hosts = HostPawn()->FindComponentByClass<UMultiplayerRewardsComponent>();
	// Tier and progress in one text, "1/2" after the accepted call, so a change of either one
	// shows.
	const auto Reward = [](const UMultiplayerRewardsComponent* Rewards) { return FString::Printf(TEXT("%d/%d"), Rewards->Tier, Rewards->Progress); };
	Own->ServerSetClientRewards(1, 2);
	// Both values are awaited, so the cases below start from a reward the host has fully taken.
	ASSERT_TRUE(StepUntil([&] { return OnHost->Tier == 1 && OnHost->Progress == 2; }));
	// Progress runs from 0 to PointsPerTier - 1, because a full count belongs to the next tier;
	// PointsPerTier itself is thus the first value too high, as MaxTier + 1 is for the tier. The
	// pair 3 and 0 is in range and fails only because a reward was set before.
	const FHostileCall Cases[] = {
		{TEXT("a tier past the last"), TEXT("LogQuillark"), "a tier or progress no counting reaches", [&] { Own->ServerSetClientRewards(OnHost->MaxTier + 1, 0); },
			[&] { return Reward(OnHost); }},
		{TEXT("a tier's points as progress"), TEXT("LogQuillark"), "a tier or progress no counting reaches",
			[&] { Own->ServerSetClientRewards(0, OnHost->PointsPerTier); }, [&] { return Reward(OnHost); }},
		{TEXT("negative progress"), TEXT("LogQuillark"), "a tier or progress no counting reaches", [&] { Own->ServerSetClientRewards(0, -1); },
			[&] { return Reward(OnHost); }},
		{TEXT("a second reward"), TEXT("LogQuillark"), "the rewards were set once already", [&] { Own->ServerSetClientRewards(3, 0); },
			[&] { return Reward(OnHost); }},
		{TEXT("a reward for the host's player"), TEXT("LogNet"), "the actor is not its own",
			[&] { SendToServer(ENetMessageKind::Rpc, ForgeCall(Hosts, TEXT("ServerSetClientRewards"), [](FNetPacketWriter&) {})); },
			[&] { return Reward(Hosts); }},
	};
	ExpectEachRefused(Cases);
}
