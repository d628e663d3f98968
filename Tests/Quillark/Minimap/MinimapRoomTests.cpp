// Which rooms the map shows: found rooms and their groups, rooms kept off the in-game minimap
// but shown on a big map, and room calls made while the geometry job runs.
#include "MinimapMesh.h"
#include "MinimapTestTypes.h"
#include "MinimapWorldTest.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	// Fixture for room visibility. It reads the result from the mesh sections, not just from the
	// painter's room sets, so a set that changes without its meshes following is noticed.
	class FMinimapRoomTest : public FMinimapWorldTest
	{
	protected:
		// A room has one section index, used for both the floor and the outline mesh. A mismatch
		// is reported but does not stop the test, and the floor's state is returned.
		bool Shown(int32 Room) const
		{
			const int32 Section = Painter->GetRoomSection(Room);
			const bool bFloor = Painter->GetFloorMesh().IsSectionVisible(Section);
			EXPECT_EQ(bFloor, Painter->GetOutlineMesh().IsSectionVisible(Section)) << "both meshes agree for room " << Room;
			return bFloor;
		}

		// A TSet promises no order, so its contents are sorted before being compared with an
		// array.
		static TArray<int32> Sorted(const TSet<int32>& Rooms)
		{
			TArray<int32> Out = Rooms.Array();
			Out.Sort();
			return Out;
		}

		// Events raised while the map is built are dropped at the end, so later counts cover just
		// the test's own calls. Settings that shape the map, such as RoomGroupTags, must be in
		// place before this call.
		void RunRooms(const TArray<FMinimapTestRoom>& Rooms)
		{
			MakeMap(Rooms);
			Run();
			ASSERT_TRUE(WaitForGeometry());
			Recorder->Events.Reset();
		}
	};
}

// Room n is put into the state of case n. Forced hiding counts in Game mode alone, and a big map
// lifts it without revealing anything: room 2 appears there, room 3 does not.
TEST_F(FMinimapRoomTest, ARoomShowsByItsStateAndTheMapsMode)
{
	struct FCase
	{
		const TCHAR* State;
		bool bRevealed;
		bool bForceHidden;
		bool bInGame;
		bool bOnBigMap;
	};
	const FCase Cases[] = {
		{TEXT("not revealed"), false, false, false, false},
		{TEXT("revealed"), true, false, true, true},
		{TEXT("revealed, force-hidden"), true, true, false, true},
		{TEXT("not revealed, force-hidden"), false, true, false, false},
	};
	MakeRooms(4);
	Run();
	ASSERT_TRUE(WaitForGeometry());
	for (int32 Room = 0; Room < 4; ++Room)
	{
		if (Cases[Room].bRevealed)
		{
			Painter->RevealHiddenRoom(Room);
		}
		if (Cases[Room].bForceHidden)
		{
			Painter->ForceRoomHiddenFromGameMinimap(Room, true);
		}
	}
	// Game comes first and last, so the hiding must also return after a big map has lifted it.
	for (const EMinimapMode Mode : {EMinimapMode::Game, EMinimapMode::Pause, EMinimapMode::Teleport, EMinimapMode::Game})
	{
		FMinimapPainterTestAccess::SetMode(*Painter, Mode);
		Painter->ApplyForcedHiddenRooms();
		for (int32 Room = 0; Room < 4; ++Room)
		{
			EXPECT_EQ(Shown(Room), Mode == EMinimapMode::Game ? Cases[Room].bInGame : Cases[Room].bOnBigMap) << Cases[Room].State << " in mode " << static_cast<int32>(Mode);
		}
	}
}

// Rooms 0, 2 and 3 share the tag, so one reveal adds three rooms to the revealed set but raises a
// single event. Being revealed and being shown are separate: room 2 is in the set yet stays
// hidden.
TEST_F(FMinimapRoomTest, RevealingARoomShowsItsGroupAndAnnouncesOnce)
{
	Painter->RoomGroupTags = {TEXT("Cluster")};
	RunRooms({Room(TEXT("A"), TEXT("Corridor"), {TEXT("Cluster")}), Room(TEXT("B")), Room(TEXT("C"), TEXT("Corridor"), {TEXT("Cluster")}),
		Room(TEXT("D"), TEXT("Corridor"), {TEXT("Cluster")})});
	Painter->ForceRoomHiddenFromGameMinimap(2, true);
	Painter->RevealHiddenRoom(0);
	EXPECT_EQ(Painter->GetRevealedRooms().Num(), 3);
	EXPECT_TRUE(Shown(0));
	EXPECT_FALSE(Shown(1));
	EXPECT_FALSE(Shown(2)) << "a group reveal does not lift another room's hiding";
	EXPECT_TRUE(Shown(3));
	EXPECT_EQ(Recorder->Count(TEXT("Updated")), 1);

	Painter->RevealHiddenRoom(2);
	EXPECT_TRUE(Shown(2)) << "revealing it again lifts its own hiding";
	EXPECT_EQ(Recorder->Count(TEXT("Updated")), 1) << "an already revealed room announces nothing";
}

// The room's type keeps it out of the revealed set, yet the rest of the reveal still takes place:
// the forced hiding is removed and the event is raised.
TEST_F(FMinimapRoomTest, ARabbitHoleIsNeverShownButItsRevealStillAnnouncesAndLiftsItsHiding)
{
	RunRooms({Room(TEXT("Hole"), TEXT("RabbitHole")), Room(TEXT("Out of range"))});
	Painter->ForceRoomHiddenFromGameMinimap(0, true);
	Painter->RevealHiddenRoom(0);
	EXPECT_FALSE(Painter->GetRevealedRooms().Contains(0));
	EXPECT_FALSE(Shown(0));
	EXPECT_FALSE(Painter->GetForcedHiddenRooms().Contains(0));
	EXPECT_EQ(Recorder->Count(TEXT("Updated")), 1);

	// The map has rooms 0 and 1, so 7 is past its end and -1 before its start; both calls must
	// change nothing.
	Painter->RevealHiddenRoom(7);
	Painter->RevealHiddenRoom(-1);
	EXPECT_EQ(Painter->GetRevealedRooms().Num(), 0);
	EXPECT_EQ(Recorder->Count(TEXT("Updated")), 1) << "rooms outside the map announce nothing";
}

TEST_F(FMinimapRoomTest, HidingByNameHidesEveryRoomOfThatNameAndAResetShowsTheRevealedOnes)
{
	RunRooms({Room(TEXT("Junction")), Room(TEXT("Hall")), Room(TEXT("JUNCTION")), Room(TEXT("Junction"))});
	Painter->RevealHiddenRoom(0);
	Painter->RevealHiddenRoom(2);
	// Matching ignores case and takes in every room of that name, revealed or not: 0, 2 and 3, but
	// not the hall at 1.
	Painter->ForceRoomHiddenFromGameMinimapByName(TEXT("junction"), true);
	EXPECT_EQ(Sorted(Painter->GetForcedHiddenRooms()), (TArray<int32>{0, 2, 3}));
	EXPECT_FALSE(Shown(0));
	EXPECT_FALSE(Shown(2));

	Painter->ResetHiddenRooms();
	EXPECT_TRUE(Painter->GetForcedHiddenRooms().IsEmpty());
	EXPECT_TRUE(Shown(0));
	EXPECT_TRUE(Shown(2));
	EXPECT_FALSE(Shown(3)) << "never revealed";
}

TEST_F(FMinimapRoomTest, RoomCallsDuringTheJobWaitForItAndRunInOrder)
{
	MakeRooms(3);
	Run();
	ASSERT_TRUE(Painter->IsGeneratingGeometry());
	Painter->RevealHiddenRoom(1);
	// The order matters because a reveal also lifts the room's own hiding. If these two calls ran
	// the other way round, room 1 would end up shown.
	Painter->ForceRoomHiddenFromGameMinimap(1, true);
	Painter->RevealHiddenRoom(2);
	EXPECT_TRUE(Painter->GetRevealedRooms().IsEmpty()) << "only the job touches the room sets";
	EXPECT_TRUE(Painter->GetForcedHiddenRooms().IsEmpty());
	ASSERT_TRUE(WaitForGeometry());
	// The waiting calls are carried out by the painter's ticks, so it is given several frames
	// before the sets are read.
	Frames(8);
	EXPECT_EQ(Sorted(Painter->GetRevealedRooms()), (TArray<int32>{1, 2}));
	EXPECT_FALSE(Shown(1)) << "hidden after its reveal, as asked";
	EXPECT_TRUE(Shown(2));
}

// The pending list replaces the revealed set instead of adding to it: room 0 is lost along with
// its cleared state, and rooms 1 and 2 take its place. The list is used up by the rebuild, so a
// second one would not reveal them again.
TEST_F(FMinimapRoomTest, ARebuildRevealsOnlyThePendingRoomsAndKeepsTheHiddenOnes)
{
	RunRooms({Room(TEXT("A")), Room(TEXT("B")), Room(TEXT("C"))});
	Painter->RevealHiddenRoom(0);
	Painter->SetRoomCleared(0, true);
	Painter->ForceRoomHiddenFromGameMinimap(1, true);
	Painter->SetPendingRevealedRooms({1, 2});
	Painter->RebuildMinimapGeometry();
	ASSERT_TRUE(WaitForGeometry());
	EXPECT_EQ(Sorted(Painter->GetRevealedRooms()), (TArray<int32>{1, 2}));
	EXPECT_TRUE(Painter->GetClearedRooms().IsEmpty());
	EXPECT_TRUE(Painter->GetPendingRevealedRooms().IsEmpty());
	EXPECT_FALSE(Shown(0));
	EXPECT_FALSE(Shown(1)) << "its hiding survives the rebuild";
	EXPECT_TRUE(Shown(2));
}

TEST_F(FMinimapRoomTest, TheHostsRoomsAreTakenWithinTheMapOnly)
{
	MakeRooms(10);
	Run();
	ASSERT_TRUE(WaitForGeometry());
	// 200 indices, 190 of them outside the map.
	TArray<int32> Rooms;
	for (int32 Index = 0; Index < 200; ++Index)
	{
		// Indices 0 to 9 pass through unchanged. From 10 on, even ones become 10 + Index and odd
		// ones negative: 10 gives 20, 11 gives -11. Both ends of the range are exceeded, and no
		// valid room is repeated.
		Rooms.Add(Index % 20 < 10 && Index < 20 ? Index : (Index % 2 == 0 ? 10 + Index : -Index));
	}
	Painter->SetPendingRevealedRooms(Rooms);
	EXPECT_EQ(Painter->GetPendingRevealedRooms(), (TArray<int32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

	TArray<int32> Repeated;
	// Init takes the element first and the count second: fifty entries of room 3.
	Repeated.Init(3, 50);
	Painter->SetPendingRevealedRooms(Repeated);
	EXPECT_EQ(Painter->GetPendingRevealedRooms(), TArray<int32>{3}) << "no more than the map's rooms, each once";
}

TEST_F(FMinimapRoomTest, PlayingAloneDropsTheCoopTether)
{
	// Distances other than zero go in first, so the zeros checked below must come from the call.
	Painter->TetherTriggerDistanceHorizontal = 3.f;
	Painter->TetherTriggerDistanceVertical = 4.f;
	Painter->MultiplayerStatusChanged();
	EXPECT_EQ(Painter->TetherTriggerDistanceHorizontal, 0.f);
	EXPECT_EQ(Painter->TetherTriggerDistanceVertical, 0.f);
}
