// The table's rows for a co-op client's player state: the rooms its machine has loaded (through
// its relay), its clarity and its lobby readiness. Each changes the caller's own player state on
// the host only, within what the host's map and the player's own play could produce.
#include "HostileClientTest.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Logging/CapturedLog.h"
#include "UObject/StrongObjectPtr.h"

#include <limits>

HOSTILE_CLIENT_ROW(AServerRelay, ServerLoadedRoomsInfo);
HOSTILE_CLIENT_ROW(ACorvainPlayerState, Server_SetClarity);
HOSTILE_CLIENT_ROW(ACorvainPlayerState, ServerSetReadyToPlay);

namespace
{
	FString DescribeRooms(const ACorvainPlayerState* State)
	{
		FString Text;
		for (const int32 Room : State->LoadedRooms)
		{
			Text += FString::Printf(TEXT("%d "), Room);
		}
		return Text;
	}

	class FHostilePlayerStateTest : public FHostileClientTest
	{
	protected:
		ACorvainPlayerState* Own() const { return ClientPC()->GetPlayerState<ACorvainPlayerState>(); }
		ACorvainPlayerState* OwnOnHost() const { return ClientPawnOnServer()->GetPlayerState<ACorvainPlayerState>(); }
		ACorvainPlayerState* HostsOwn() const { return HostPawn()->GetPlayerState<ACorvainPlayerState>(); }
		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }
	};
}

TEST_F(FHostilePlayerStateTest, LoadedRoomsKeepOnlyTheHostsMapsRoomsOnceAndOnlyForTheCaller)
{
	TStrongObjectPtr<ULevelGenMapIngame> Map(NewObject<ULevelGenMapIngame>(GetTransientPackage()));
	Map->MapData = NewObject<ULevelGenMap>(Map.Get());
	Map->MapData->Rooms.SetNum(3);
	UBiomeManager::Get(ServerWorld)->SetCurrentBiomeMap(Map.Get(), nullptr);
	ASSERT_NE(OwnRelay(), nullptr);
	HostsOwn()->SetLoadedRooms({ 1 });

	// The client's batch goes out with its next tick.
	Own()->SetRoomsLoaded(2, true, 0, true);
	ASSERT_TRUE(StepUntil([&] { return OwnOnHost()->LoadedRooms == TArray<int32>({ 0, 2 }); })) << "the rooms of the host's map are taken";
	EXPECT_FALSE(Own()->bLoadedRoomsDirty);

	// Each forged list keeps {0, 2} once its rooms outside the map and its repeats are dropped.
	const auto Lists = [&] { return DescribeRooms(OwnOnHost()) + TEXT("| ") + DescribeRooms(HostsOwn()); };
	APawn* HostPawnOnClient = OnClient<APawn>(HostPawn());
	const FHostileCall Cases[] = {
		{ TEXT("a room past the map"), TEXT("LogServerRelay"), "rooms outside the current map or given twice",
			[&] { OwnRelay()->ServerLoadedRoomsInfo(nullptr, { 0, 2, 3 }); }, Lists },
		{ TEXT("a negative room"), TEXT("LogServerRelay"), "rooms outside the current map or given twice",
			[&] { OwnRelay()->ServerLoadedRoomsInfo(nullptr, { -7, 0, 2 }); }, Lists },
		{ TEXT("thousands of rooms"), TEXT("LogServerRelay"), "rooms outside the current map or given twice",
			[&] {
				TArray<int32> Many;
				Many.Init(2, 4000);
				Many[0] = 0;
				OwnRelay()->ServerLoadedRoomsInfo(nullptr, Many);
			},
			Lists },
		{ TEXT("the host's pawn as the player"), TEXT("LogServerRelay"), "names another player's pawn",
			[&] { OwnRelay()->ServerLoadedRoomsInfo(HostPawnOnClient, { 0, 2 }); }, Lists },
	};
	ExpectEachRefused(Cases);
	UBiomeManager::Get(ServerWorld)->SetCurrentBiomeMap(nullptr, nullptr);
}

TEST_F(FHostilePlayerStateTest, ClarityOutsideItsRangeInfiniteOrNoNumberIsRefused)
{
	Own()->Server_SetClarity(12.f);
	ASSERT_TRUE(StepUntil([&] { return OwnOnHost()->Clarity == 12.f; })) << "the client's own claim is stored";
	EXPECT_EQ(HostsOwn()->Clarity, 0.f);

	const auto Clarities = [&] { return FString::Printf(TEXT("%g %g"), OwnOnHost()->Clarity, HostsOwn()->Clarity); };
	const FHostileCall Cases[] = {
		{ TEXT("a negative clarity"), TEXT("LogCorvainPlayerState"), "refused Server_SetClarity", [&] { Own()->Server_SetClarity(-5.f); }, Clarities },
		{ TEXT("a clarity of no number"), TEXT("LogCorvainPlayerState"), "refused Server_SetClarity",
			[&] { Own()->Server_SetClarity(std::numeric_limits<float>::quiet_NaN()); }, Clarities },
		{ TEXT("an infinite clarity"), TEXT("LogCorvainPlayerState"), "refused Server_SetClarity",
			[&] { Own()->Server_SetClarity(std::numeric_limits<float>::infinity()); }, Clarities },
		{ TEXT("a clarity beyond the most a player holds"), TEXT("LogCorvainPlayerState"), "refused Server_SetClarity", [&] { Own()->Server_SetClarity(3e38f); }, Clarities },
	};
	ExpectEachRefused(Cases);
}

// Readiness is the player's own to give, as the host's player gives its own: a flood readies the
// caller once and never the host's player.
TEST_F(FHostilePlayerStateTest, AFloodOfReadinessReadiesOnlyTheCaller)
{
	FCapturedLog Log(TEXT("LogCorvainPlayerState"));
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		Own()->ServerSetReadyToPlay();
		Step();
	}
	EXPECT_TRUE(OwnOnHost()->bReadyToPlay);
	EXPECT_FALSE(HostsOwn()->bReadyToPlay);
	EXPECT_TRUE(Log.Lines.empty());
	EXPECT_TRUE(IsJoined());
}
