// The table's rows for a co-op client's report of the rooms it has loaded: the host takes a list
// of rooms of its current map, each once, and refuses lists it could index out of range with.
#include "HostileClientTest.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "UObject/StrongObjectPtr.h"

HOSTILE_CLIENT_ROW(ACorvainPlayerState, ServerSetLoadedRooms);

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
}

TEST_F(FHostileClientTest, LoadedRoomsOutsideTheHostsMapAreRefused)
{
	TStrongObjectPtr<ULevelGenMapIngame> Map(NewObject<ULevelGenMapIngame>(GetTransientPackage()));
	Map->MapData = NewObject<ULevelGenMap>(Map.Get());
	Map->MapData->Rooms.SetNum(3);
	UBiomeManager::Get(ServerWorld)->SetCurrentBiomeMap(Map.Get(), nullptr);

	ACorvainPlayerState* Own = ClientPC()->GetPlayerState<ACorvainPlayerState>();
	ASSERT_NE(Own, nullptr);
	const ACorvainPlayerState* OnHost = ClientPawnOnServer()->GetPlayerState<ACorvainPlayerState>();
	ASSERT_NE(OnHost, nullptr);
	Own->ServerSetLoadedRooms({ 0, 2 });
	Step(3);
	ASSERT_EQ(OnHost->LoadedRooms, TArray<int32>({ 0, 2 })) << "the rooms of the host's map are taken";

	const FHostileCall Cases[] = {
		{ TEXT("a room past the map"), TEXT("LogCorvainPlayerState"), "refused ServerSetLoadedRooms", [&] { Own->ServerSetLoadedRooms({ 0, 3 }); },
			[&] { return DescribeRooms(OnHost); } },
		{ TEXT("a negative room"), TEXT("LogCorvainPlayerState"), "refused ServerSetLoadedRooms", [&] { Own->ServerSetLoadedRooms({ -7 }); },
			[&] { return DescribeRooms(OnHost); } },
		{ TEXT("a room twice"), TEXT("LogCorvainPlayerState"), "refused ServerSetLoadedRooms", [&] { Own->ServerSetLoadedRooms({ 1, 1 }); },
			[&] { return DescribeRooms(OnHost); } },
		{ TEXT("more rooms than the map has"), TEXT("LogCorvainPlayerState"), "refused ServerSetLoadedRooms",
			[&] {
				TArray<int32> Many;
				Many.Init(0, 4000);
				Own->ServerSetLoadedRooms(Many);
			},
			[&] { return DescribeRooms(OnHost); } },
	};
	ExpectEachRefused(Cases);
	UBiomeManager::Get(ServerWorld)->SetCurrentBiomeMap(nullptr, nullptr);
}
