// A hostile co-op client sends the host rank points its save could not hold, a second set of
// points, or points for the host's player: the host keeps the points it has.
#include "HostileClientTest.h"

#include "Game/Components/MultiplayerRankComponent.h"
#include "Game/Player/PlayerCharacter.h"

HOSTILE_CLIENT_ROW(UMultiplayerRankComponent, ServerSetClientValue);

TEST_F(FHostileClientTest, RankPointsOutOfRangeTwiceOrForTheHostAreRefused)
{
	UMultiplayerRankComponent* OnHost = ClientPawnOnServer()->FindComponentByClass<UMultiplayerRankComponent>();
	UMultiplayerRankComponent* Own = ClientPC()->GetPawn<APlayerCharacter>()->FindComponentByClass<UMultiplayerRankComponent>();
	UMultiplayerRankComponent* Hosts = HostPawn()->FindComponentByClass<UMultiplayerRankComponent>();
	const auto Points = [](const UMultiplayerRankComponent* Rank) { return FString::FromInt(Rank->RankPoints); };
	const int32 Highest = OnHost->GetPointsNeededForRank(OnHost->MaxRank);
	// The client's first set of points is taken (this pair's client has no save to send them at
	// the start).
	Own->ServerSetClientValue(30);
	ASSERT_TRUE(StepUntil([&] { return OnHost->RankPoints == 30; }));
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
