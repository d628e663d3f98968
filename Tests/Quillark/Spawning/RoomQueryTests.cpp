// Which room an actor, a place or a level is in, a room's actors and levels, the open area
// around a room and the room clusters, on a generated map of box rooms and in single-room play.
#include "CorvainGameState.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/OpenAreaConnectome.h"
#include "Game/Spawning/RoomOverseer.h"
#include "RoomsWorldTest.h"
#include "UI/Map/MinimapPainter.h"
#include "World/RoomRecordsTestAccess.h"

namespace
{
	// Adds doors and places between rooms to the shared world. Each test makes its own rooms,
	// because the single-room test must run without a map.
	class FRoomQueryTest : public FRoomsWorldTest
	{
	protected:
		ADoor* AddDoor(int32 RoomA, int32 RoomB, bool bOpen)
		{
			// The door is spawned without a location. The two room indexes given below tie it to
			// its rooms, not where it stands.
			ADoor* Door = World->SpawnActor<ADoor>();
			Door->bIsOpen = bOpen;
			Door->RadudSpawnInfo->SetRadudSpawnInfo(RoomA, RoomB, nullptr);
			return Door;
		}

		// Between room Room and the next one, outside both volumes.
		FVector Gap(int32 Room) const { return RoomCenter(Room) + FVector(RoomSpacing * 0.5f, 0.f, 0.f); }
	};
}

TEST_F(FRoomQueryTest, InSingleRoomPlayEverythingIsRoomZero)
{
	// No rooms are made in this test, so nothing but single-room play can give the answers below.
	AActor* Anywhere = World->SpawnActor<AActor>();
	EXPECT_TRUE(ARoomOverseer::IsSingleRoomPIE(Anywhere));
	EXPECT_EQ(ARoomOverseer::GetActorRoomIndex(Anywhere, -1), 0);
	EXPECT_EQ(ARoomOverseer::GetActorOriginRoomIndex(Anywhere), 0);
	EXPECT_EQ(ARoomOverseer::GetActorRoomIndexes(Anywhere), TArray<int32>({ 0 }));
	// The place is far from everything and the fallback is 3, so a 0 shows that neither the
	// position nor the fallback was used.
	EXPECT_EQ(Overseer()->GetRoomIndexAtLocation(FVector(1e6f), 3), 0);
	EXPECT_TRUE(ARoomOverseer::IsActorInsideRoomVolumeByRoomIndex(5, Anywhere)) << "any room but -1";
	EXPECT_FALSE(ARoomOverseer::IsActorInsideRoomVolumeByRoomIndex(-1, Anywhere));
	EXPECT_TRUE(UMasterOverseer::IsRoomReadyByRoomIndex(World, 0)) << "the single room is ready from the start";
	EXPECT_TRUE(UMasterOverseer::GetRoomActors(World, 0).Contains(Anywhere)) << "every actor of the world";
}

TEST_F(FRoomQueryTest, AnActorsRoomComesFromItsMobilityItsLevelAndItsTracker)
{
	MakeRooms(3);
	StartBiome();
	ULevel* Room1Level = GiveRoomALevel(1);
	ASSERT_NE(Room1Level, nullptr);
	// This actor has the same level, place and mobility as the moving enemy between rooms in the
	// table. The tracker is the one difference, and it turns the answer from 1 to -1.
	AActor* Tracked = SpawnInLevel(Room1Level, Gap(1), true);
	NewObject<URoomTrackerComponent>(Tracked, TEXT("Tracker"))->RegisterComponent();
	// Destroy only marks the actor, and its memory stays until garbage collection. The pointer can
	// therefore still be handed to the query, which has to notice the mark.
	AActor* Dying = SpawnInLevel(Room1Level, RoomCenter(1), true);
	Dying->Destroy();
	// The overseer stands in the middle of room 2 but is in room 1's level, so the expected 1
	// can't come from its position.
	ARoomOverseer* Room1Overseer = World->SpawnActor<ARoomOverseer>(RoomCenter(2), FRotator::ZeroRotator, [&] {
		FActorSpawnParameters Parameters;
		Parameters.OverrideLevel = Room1Level;
		return Parameters;
	}());

	struct FCase
	{
		const TCHAR* Name;
		const AActor* Actor;
		int32 Expected;
	};
	// SpawnInLevel takes the level, the place and whether the actor moves. Where level and place
	// name different rooms, the row shows which one wins: the place for a moving actor (2), the
	// level for a fixed one (1).
	const FCase Cases[] = {
		{ TEXT("no actor"), nullptr, -1 },
		{ TEXT("a destroyed actor"), Dying, -1 },
		{ TEXT("a moving actor stands in the room it walked into"), SpawnInLevel(Room1Level, RoomCenter(2), true), 2 },
		{ TEXT("a moving enemy between rooms keeps the room it came from"), SpawnInLevel(Room1Level, Gap(1), true), 1 },
		{ TEXT("a tracker owns its actor's room: none between rooms"), Tracked, -1 },
		{ TEXT("a fixed actor belongs to its level's room"), SpawnInLevel(Room1Level, RoomCenter(2), false), 1 },
		{ TEXT("a fixed actor of no room's level stands where it is"), SpawnInLevel(World->PersistentLevel, RoomCenter(0), false), 0 },
		{ TEXT("an overseer is in its own room"), Room1Overseer, 1 },
		{ TEXT("a moving actor of no room's level outside every room"), SpawnInLevel(World->PersistentLevel, Gap(0), true), -1 },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(ARoomOverseer::GetActorRoomIndex(Case.Actor, -1), Case.Expected) << Case.Name;
	}
	// An actor in no room gives an empty list, not a list that holds -1.
	EXPECT_EQ(ARoomOverseer::GetActorRoomIndexes(Tracked), TArray<int32>());
	EXPECT_EQ(ARoomOverseer::GetActorRoomIndexes(nullptr), TArray<int32>());
	// The origin room still follows the level, although the tracker reports no current room.
	EXPECT_EQ(ARoomOverseer::GetActorOriginRoomIndex(Tracked), 1);
	// Being inside the volume is a matter of position: the first actor is in no room's level but
	// stands in room 1, while Tracked is in room 1's level but stands outside.
	EXPECT_TRUE(Room1Overseer->IsActorInsideRoomVolume(SpawnInLevel(World->PersistentLevel, RoomCenter(1), true)));
	EXPECT_FALSE(Room1Overseer->IsActorInsideRoomVolume(Tracked));
	EXPECT_FALSE(ARoomOverseer::IsActorInsideRoomVolumeByRoomIndex(3, Room1Overseer)) << "a room the map lacks";
}

TEST_F(FRoomQueryTest, PlacesLevelsAndPlayersAnswerForTheirRooms)
{
	MakeRooms(3);
	StartBiome();
	EXPECT_EQ(UMasterOverseer::GetRoomIndexAtPosition(World, RoomCenter(2), -1), 2);
	// The caller's fallback comes back both for a place between rooms and for a missing world.
	EXPECT_EQ(UMasterOverseer::GetRoomIndexAtPosition(World, Gap(0), -1), -1);
	EXPECT_EQ(UMasterOverseer::GetRoomIndexAtPosition(nullptr, RoomCenter(2), -1), -1);
	ULevel* Room2Level = GiveRoomALevel(2);
	EXPECT_EQ(UMasterOverseer::GetRoomIndexByLevel(World, Room2Level), 2);
	EXPECT_EQ(UMasterOverseer::GetRoomIndexByLevel(World, World->PersistentLevel), -1);
	EXPECT_EQ(UMasterOverseer::GetRoomName(World, 1), FName(TEXT("Room1")));
	EXPECT_EQ(UMasterOverseer::GetActiveBiome(World), EBiome::AlienForest);
	EXPECT_EQ(UMasterOverseer::GetActiveBiome(nullptr), EBiome::NoBiome);

	UProgressManager* Progress = GameState()->GetProgressManager();
	// Player 7 is only written into the record and no character is spawned for it, so the answer
	// must come from the record.
	Progress->PlayerIdToRoomIndex.Add(7, 2);
	// Explored rooms are kept apart from players' current rooms: room 1 is visited with nobody in
	// it, and room 2 has a player but doesn't count as visited.
	Progress->ExploredRooms.Add(1);
	EXPECT_TRUE(ARoomOverseer::IsAnyPlayerInsideRoomVolume(World, 2)) << "the recorded room, whatever the volume says";
	EXPECT_FALSE(ARoomOverseer::IsAnyPlayerInsideRoomVolume(World, 1));
	EXPECT_TRUE(UMasterOverseer::HasPlayerVisitedRoom(World, 1));
	EXPECT_FALSE(UMasterOverseer::HasPlayerVisitedRoom(World, 2));
}

TEST_F(FRoomQueryTest, ARoomsActorsAndLevelsAreListedOnce)
{
	MakeRooms(2);
	StartBiome();
	ULevel* Level = GiveRoomALevel(1);
	ASSERT_NE(Level, nullptr);
	// A second streaming entry whose level never loads. It counts among the room's levels, giving
	// 2, but adds no name, so just 1 name comes back.
	ULevelStreamingDynamic* Unloaded = NewObject<ULevelStreamingDynamic>(World);
	Rooms[1]->StreamingHandles.AddDefaulted_GetRef().FullLevel = Unloaded;
	AActor* Enemy = SpawnInLevel(Level, RoomCenter(1), true);
	AActor* Wanderer = SpawnInLevel(World->PersistentLevel, RoomCenter(1), true);
	// Enemy is both tracked and in the room's level, so it could be listed twice. Wanderer is in
	// the persistent level and can be found through tracking alone.
	Overseer()->GetRoomPersistenceData(1).TrackedActors = { Wanderer, Enemy };

	const TArray<AActor*> Actors = UMasterOverseer::GetRoomActors(World, 1);
	// The next two lines index the array, so a shorter list has to end the test here.
	ASSERT_GE(Actors.Num(), 2);
	EXPECT_EQ(Actors[0], Wanderer) << "tracked actors first";
	EXPECT_EQ(Actors[1], Enemy);
	int32 EnemyCount = 0;
	for (const AActor* Actor : Actors)
	{
		EnemyCount += Actor == Enemy ? 1 : 0;
	}
	EXPECT_EQ(EnemyCount, 1) << "a tracked actor of the room's level is listed once";
	// The level's own actors already include Enemy, so Wanderer is the single extra one. A doubled
	// Enemy would make it 2 more.
	EXPECT_EQ(Actors.Num(), 1 + Level->Actors.Num());

	EXPECT_EQ(UMasterOverseer::GetAllRoomLevels(World, 1).Num(), 2);
	EXPECT_EQ(UMasterOverseer::GetAllLevelNames(World, 1).Num(), 1) << "an unloaded level has no name to give";

	// A record beyond the level's streaming actors gives its tracked actors only.
	RoomRecordsTestAccess::AddRoomRecord(*Overseer(), 9).TrackedActors = { Wanderer };
	EXPECT_EQ(UMasterOverseer::GetRoomActors(World, 9), TArray<AActor*>({ Wanderer }));
	EXPECT_TRUE(UMasterOverseer::GetRoomActors(World, 5).IsEmpty()) << "a room without a record";
	EXPECT_TRUE(UMasterOverseer::GetRoomActors(nullptr, 1).IsEmpty());
}

TEST_F(FRoomQueryTest, TheOpenAreaCrossesOneOpenDoorFromTheRootOnly)
{
	MakeRooms(5);
	StartBiome();
	// The rooms form a row from 0 to 4. From root 1 the walk takes 0 first, then goes through 2
	// and 3 to 4 and adds them on the way back as 4, 3, 2. The root itself is not listed.
	FOpenAreaConnectome Plain(World, 1, true);
	EXPECT_EQ(Plain.ConnectedRoomIndexes, TArray<int32>({ 0, 4, 3, 2 })) << "depth first, each room after the rooms beyond it";

	// Both doors are open, yet only the one between 1 and 2 touches the root. Room 2 is reached
	// and the walk stops at the door to 3, which also keeps 4 out.
	AddDoor(1, 2, true);
	AddDoor(2, 3, true);
	FOpenAreaConnectome Chain(World, 1, true);
	EXPECT_EQ(Chain.ConnectedRoomIndexes, TArray<int32>({ 0, 2 })) << "the open door beside the root, not the one after it";
	// With false, even the open door beside the root is not crossed. Room 0 stays, because no door
	// lies between it and the root.
	FOpenAreaConnectome Shut(World, 1, false);
	EXPECT_EQ(Shut.ConnectedRoomIndexes, TArray<int32>({ 0 }));
	EXPECT_EQ(FOpenAreaConnectome(World, 1, true).ConnectomeAsString(), TEXT("0, 2"));

	FOpenAreaConnectome Printed;
	Printed.ConnectedRoomIndexes = { 4, 7, 2 };
	EXPECT_EQ(Printed.ConnectomeAsString(), TEXT("4, 7, 2"));
	EXPECT_EQ(FOpenAreaConnectome().ConnectomeAsString(), TEXT(""));

	// A manual link works in both directions and comes after the map's own neighbours: 4 follows 1
	// for room 0, and 0 follows 3 for room 4.
	GameState()->GetRoomActivationManager()->ManuallyConnectRooms(4, 0);
	EXPECT_EQ(FOpenAreaConnectome::GetRoomNeighbourIndexes(World, 0), TArray<int32>({ 1, 4 }));
	EXPECT_EQ(FOpenAreaConnectome::GetRoomNeighbourIndexes(World, 4), TArray<int32>({ 3, 0 }));
	EXPECT_TRUE(FOpenAreaConnectome::GetRoomNeighbourIndexes(nullptr, 4).IsEmpty());
}

TEST_F(FRoomQueryTest, AClusterIsTheNeighboursAndTheRoomsOfAGroupTag)
{
	MakeRooms(5);
	StartBiome();
	EXPECT_EQ(ARoomOverseer::GetOtherRoomIndexesFromRoomCluster(World, 2), TArray<int32>({ 1, 3 })) << "without group tags: the neighbours";

	AMinimapPainter* Painter = GameState()->GetMinimapPainter();
	ASSERT_NE(Painter, nullptr);
	// Only tags named here form groups, so the list has to be filled before the rooms' generation
	// tags can widen a cluster.
	Painter->RoomGroupTags = { TEXT("Wing"), TEXT("Tower") };
	Map->Rooms[2].GenerationTags.Add(TEXT("Wing"));
	Map->Rooms[0].GenerationTags.Add(TEXT("Wing"));
	Map->Rooms[3].GenerationTags.Add(TEXT("Wing"));
	Map->Rooms[4].GenerationTags.Add(TEXT("Tower"));
	// Neighbours 1 and 3 come first, then room 0 through the shared Wing tag. Room 3 is both a
	// neighbour and tagged but appears once, and room 4 stays out because room 2 has no Tower tag.
	EXPECT_EQ(ARoomOverseer::GetOtherRoomIndexesFromRoomCluster(World, 2), TArray<int32>({ 1, 3, 0 })) << "never the room itself, each room once";
	EXPECT_TRUE(ARoomOverseer::GetOtherRoomIndexesFromRoomCluster(World, 9).IsEmpty());
}
