/*
 * Drives the room activation manager and the doors between rooms in a single test world. The
 * corridor fixture builds a chain of linked rooms, and tests then set player rooms, room readiness
 * and door states and compare the sorted set of active rooms. The door fixture builds on it with
 * eight rooms, a flying player and doors spawned between rooms 3 and 7, which open and close as
 * the player is moved and the world is stepped. A corridor has to exist before its rooms are
 * entered or made ready, and a door's rooms are set before the test relies on it.
 */
#include "BiomeTestTypes.h"
#include "DoorTestTypes.h"
#include "EngineUtils.h"
#include "AkComponent.h"
#include "Game/LevelObjects/DoorAnimInstance.h"
#include "Game/LevelObjects/MultiPersonDoorController.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "UI/Map/MinimapObject.h"
#include "BiomeWorldTest.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Spawning/MasterOverseer.h"

#include <gtest/gtest.h>
#include "World/RoomRecordsTestAccess.h"

namespace
{
	// A corridor of rooms 0-1-2-...; each test adds the doors it needs between neighbours.
	class FRoomActivationTest : public FBiomeWorldTest
	{
	protected:
		// May be called again within one test, as the table test does: each call first clears the
		// player's room and then hands over a new map. With bAllReady false no room is marked
		// ready, so the test chooses which become ready and when.
		void MakeCorridor(int32 NumRooms, bool bAllReady = true)
		{
			// The world started as a single room, whose room 0 the player entered and
			// activated: the map handed over here starts with no player room and nothing spawned.
			Manager()->SetLocalPlayerRoom(World, -1);
			Manager()->UpdateRoomDeactivations(World);
			// Without this, room 0 would still count as spawned from the start-up world, and its
			// first activation here would not spawn locators on the new map.
			Manager()->RemoveAsSpawnedRoom(0);
			Ingame = NewObject<ULevelGenMapIngame>(GetTransientPackage());
			Ingame->MapData = NewObject<ULevelGenMap>(Ingame);
			// The fixture's raw pointer does not keep a UObject alive, so the map is rooted
			// against garbage collection and noted in Rooted.
			Ingame->AddToRoot();
			Rooted.Add(Ingame);
			Ingame->MapData->Rooms.SetNum(NumRooms);
			// A chain has one link fewer than rooms: four rooms give 0-1, 1-2 and 2-3, and a
			// single room gives none. A link with no door actor added for it counts as open.
			for (int32 Room = 0; Room + 1 < NumRooms; ++Room)
			{
				FLevelGenMapDoorInstance& Link = Ingame->MapData->UsedDoors.AddDefaulted_GetRef();
				Link.RoomIndex = Room;
				Link.RoomIndexDest = Room + 1;
			}
			Biomes()->SetCurrentBiomeMap(Ingame, nullptr);
			for (int32 Room = 0; Room < NumRooms; ++Room)
			{
				ALevelGenRoomStreamingActor* Streaming = World->SpawnActor<ALevelGenRoomStreamingActor>();
				Streaming->RoomIndex = Room;
				Streaming->SetRoomStateForTesting(ERoomState::Visible);
				Ingame->RoomLevels.Add(Streaming);
				RoomRecordsTestAccess::AddRoomRecord(*Overseer(), Room);
				// Readiness is set last for each room, once its streaming actor is in the map and
				// its record is with the overseer.
				if (bAllReady)
				{
					Overseer()->SetRoomGameReady(Room, true);
				}
			}
		}

		// The open flags are written straight to the door, so a door added open has not gone
		// through TryOpenDoor. The two rooms may be given in either order: a test below uses 1, 0
		// for the link 0-1.
		ADoor* AddDoor(int32 RoomA, int32 RoomB, bool bOpen = false, bool bAlwaysOpen = false)
		{
			ADoor* Door = World->SpawnActor<ADoor>();
			Door->bIsOpen = bOpen;
			Door->bAlwaysOpen = bAlwaysOpen;
			Door->RadudSpawnInfo->SetRadudSpawnInfo(RoomA, RoomB, nullptr);
			return Door;
		}

		URadudRoomActivationManager* Manager() const { return GameState()->GetRoomActivationManager(); }
		UMasterOverseer* Overseer() const { return GameState()->GetMasterOverseer(); }

		TArray<int32> Active() const
		{
			// The manager hands out a set, which promises no order, so the copy is sorted to
			// compare equal to lists written in ascending order.
			TArray<int32> Rooms = Manager()->GetActiveRooms().Array();
			Rooms.Sort();
			return Rooms;
		}

		ULevelGenMapIngame* Ingame = nullptr;
	};
}

// The only door stands between rooms 1 and 2, so links 0-1 and 2-3 are open throughout. The area
// is {0, 1} on one side and {2, 3} on the other, and opening the door joins them.
TEST_F(FRoomActivationTest, WalkingThroughAClosingDoorMovesTheActiveArea)
{
	MakeCorridor(4);
	ADoor* Door = AddDoor(1, 2);

	Manager()->SetLocalPlayerRoom(World, 0);
	EXPECT_EQ(Active(), TArray<int32>({ 0 })) << "the room itself; the open area is activated by the caller";
	Manager()->ActivateAdjacentOpenAreas(World, 0);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1 })) << "the closed door stops the area at room 1";

	Manager()->SetLocalPlayerRoom(World, 1);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1 }));

	ASSERT_TRUE(Door->TryOpenDoor(false));
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1, 2, 3 })) << "an open door beside the player's room is crossed";

	Manager()->SetLocalPlayerRoom(World, 2);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1, 2, 3 })) << "from room 2 the open door is the first step";

	// The player is in room 2 by now, so 2 and 3 stay while 0 and 1 go. No separate deactivation
	// call is needed after the door closes.
	Door->TryCloseDoor();
	EXPECT_EQ(Active(), TArray<int32>({ 2, 3 })) << "closing the door drops the rooms behind it at once";
	EXPECT_EQ(Manager()->GetLocalPlayerRoom(), 2);
}

// An open closing door is crossed only directly from the player's room. From room 0 the first step
// passes the open door to 1 and the doorless link leads on to 2, where the door to 3 is no longer
// a first step. It stops the area there whether open or shut, unless it is an always-open door,
// which lets the area run on to 3 and 4.
TEST_F(FRoomActivationTest, OnlyTheFirstStepCrossesAnOpenDoor)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bSecondDoorOpen;
		bool bSecondDoorAlwaysOpen;
		TArray<int32> Expected;
	};
	const FCase Cases[] = {
		{ TEXT("a second open closing door does not extend the area"), true, false, { 0, 1, 2 } },
		{ TEXT("a closed closing door ends the area"), false, false, { 0, 1, 2 } },
		{ TEXT("an always-open door never separates rooms"), false, true, { 0, 1, 2, 3, 4 } },
	};
	for (const FCase& Case : Cases)
	{
		MakeCorridor(5);
		ADoor* First = AddDoor(1, 0, true);
		ADoor* Second = AddDoor(2, 3, Case.bSecondDoorOpen, Case.bSecondDoorAlwaysOpen);
		Manager()->SetLocalPlayerRoom(World, 1);
		Manager()->ActivateAdjacentOpenAreas(World, 1);
		Manager()->SetLocalPlayerRoom(World, 0);
		EXPECT_EQ(Active(), Case.Expected) << Case.Name;

		// The cases share one world and reuse the same room numbers, so the player's room is
		// cleared and both doors are destroyed. A door left over from one case would still stand
		// between rooms 2 and 3 in the next.
		Manager()->SetLocalPlayerRoom(World, -1);
		Manager()->UpdateRoomDeactivations(World);
		First->Destroy();
		Second->Destroy();
	}
}

TEST_F(FRoomActivationTest, ARoomThatIsNotGameReadyWaitsForReadiness)
{
	MakeCorridor(3, false);
	AddDoor(1, 2);
	Overseer()->SetRoomGameReady(0, true);
	UBiomeEventRecorder* Recorder = Record();
	// Bound before the player enters room 0, so that room's activation is event 0 and room 1's is
	// event 1. Each event is a pair of room index and activation type.
	Manager()->OnRoomActivated.AddDynamic(Recorder, &UBiomeEventRecorder::OnRoomEvent);

	Manager()->SetLocalPlayerRoom(World, 0);
	Manager()->ActivateAdjacentOpenAreas(World, 0);
	Manager()->ActivateRoom(World, 1, ERoomActivationEventType::ManualActivation);
	EXPECT_EQ(Active(), TArray<int32>({ 0 })) << "room 1 is not ready: nothing activates it";

	Overseer()->SetRoomGameReady(1, true);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1 }));
	ASSERT_EQ(Recorder->RoomEvents.Num(), 2);
	// The type is AdjacentActivation, not ManualActivation: the earlier manual request was dropped
	// rather than kept for later, and room 1 activates because it belongs to the player's open
	// area.
	EXPECT_EQ(Recorder->RoomEvents[1], FIntPoint(1, int32(ERoomActivationEventType::AdjacentActivation)));

	Overseer()->SetRoomGameReady(2, true);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 1 })) << "room 2 lies outside the player's open area";

	Overseer()->SetRoomGameReady(1, false);
	EXPECT_EQ(Active(), TArray<int32>({ 0 })) << "a room that stops being ready deactivates";
}

// The second argument identifies the player and the third is the room. Player 7 in room 4 reaches
// 3 and 5 through doorless links and is stopped by the closed door between 2 and 3. Room 1 stays
// inactive because the open area was requested for room 4 only, not for room 0.
TEST_F(FRoomActivationTest, RemotePlayersKeepTheirAreasActive)
{
	MakeCorridor(6);
	AddDoor(2, 3);
	Manager()->SetLocalPlayerRoom(World, 0);
	Manager()->SetRemotePlayerRoom(World, 7, 4);
	Manager()->ActivateAdjacentOpenAreas(World, 4);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 3, 4, 5 }));

	// Index 99 is refused without overwriting player 7's room 4, whereas -1 further down is
	// accepted and means the player has no room.
	Manager()->SetRemotePlayerRoom(World, 7, 99);
	Manager()->SetRemotePlayerRoom(World, 8, -5);
	EXPECT_EQ(Active(), TArray<int32>({ 0, 3, 4, 5 })) << "rooms the map does not have change nothing";

	Manager()->SetRemotePlayerRoom(World, 7, -1);
	EXPECT_EQ(Active(), TArray<int32>({ 0 })) << "a forgotten player keeps nothing active";
}

// Room 1 lies between the local player in 0 and the remote player in 2, so becoming ready
// activates it once for each of them. Listeners to OnRoomActivated must therefore cope with the
// same room being announced more than once.
TEST_F(FRoomActivationTest, ARoomReadyForTwoPlayersActivatesTwice)
{
	MakeCorridor(3, false);
	Overseer()->SetRoomGameReady(0, true);
	Overseer()->SetRoomGameReady(2, true);
	Manager()->SetLocalPlayerRoom(World, 0);
	Manager()->SetRemotePlayerRoom(World, 3, 2);
	UBiomeEventRecorder* Recorder = Record();
	Manager()->OnRoomActivated.AddDynamic(Recorder, &UBiomeEventRecorder::OnRoomEvent);

	Overseer()->SetRoomGameReady(1, true);
	const FIntPoint Adjacent(1, int32(ERoomActivationEventType::AdjacentActivation));
	EXPECT_EQ(Recorder->RoomEvents, TArray<FIntPoint>({ Adjacent, Adjacent }));
}

TEST_F(FRoomActivationTest, LocatorsSpawnOnTheFirstActivationOnly)
{
	MakeCorridor(2);
	Manager()->SetLocalPlayerRoom(World, 0);
	Manager()->SetLocalPlayerRoom(World, 1);
	Manager()->SetLocalPlayerRoom(World, 0);
	EXPECT_EQ(Ingame->GetLocatorSpawnCount(0), 1);

	// Taking room 0 out of the spawned set is what allows a second spawn. Walking out and back in,
	// as above, left the count at 1.
	Manager()->RemoveAsSpawnedRoom(0);
	Manager()->SetLocalPlayerRoom(World, 1);
	Manager()->SetLocalPlayerRoom(World, 0);
	EXPECT_EQ(Ingame->GetLocatorSpawnCount(0), 2) << "a room removed from the spawned set spawns again";

	FRadudRoomActivationManagerData Saved;
	Manager()->SaveRoomActivationData(Saved);
	// The data is saved first because shutting the biome down empties the spawned set. Loading
	// brings back rooms 0 and 1, so entering them again leaves room 0's count at 2.
	Biomes()->SetCurrentBiomeState(EBiomeState::Shutdown);
	EXPECT_FALSE(Manager()->IsSpawnedRoom(0));
	Manager()->LoadRoomActivationData(Saved);
	EXPECT_TRUE(Manager()->IsSpawnedRoom(0));
	EXPECT_TRUE(Manager()->IsSpawnedRoom(1));
	Manager()->SetLocalPlayerRoom(World, 1);
	Manager()->SetLocalPlayerRoom(World, 0);
	EXPECT_EQ(Ingame->GetLocatorSpawnCount(0), 2) << "a resumed run does not spawn a visited room twice";
}

TEST_F(FRoomActivationTest, ManualConnectionsAndAdjacentRegistrations)
{
	// A connection has no direction, so 5-3 repeats 3-5 and is not stored twice, and a negative
	// room is rejected. The connections are made before the corridor exists and still hold once
	// its map is set.
	Manager()->ManuallyConnectRooms(3, 5);
	Manager()->ManuallyConnectRooms(5, 3);
	Manager()->ManuallyConnectRooms(-1, 2);
	ASSERT_EQ(Manager()->GetManualConnections().Num(), 1);
	EXPECT_EQ(Manager()->GetManualConnections()[0], (TPair<int32, int32>(3, 5)));
	EXPECT_TRUE(Manager()->AreRoomsManuallyConnected(5, 3));
	EXPECT_FALSE(Manager()->AreRoomsManuallyConnected(-1, 3));

	MakeCorridor(6, false);
	// Closed doors on both sides of room 3 cut it off from its neighbours, so room 5 can join the
	// area only through the manual connection 3-5.
	AddDoor(2, 3);
	AddDoor(3, 4);
	Manager()->SetLocalPlayerRoom(World, 3);
	Overseer()->SetRoomGameReady(3, true);
	Manager()->SetLocalPlayerRoom(World, -1);
	Manager()->SetLocalPlayerRoom(World, 3);
	Overseer()->SetRoomGameReady(5, true);
	EXPECT_TRUE(Manager()->IsRoomActive(5)) << "a manual connection joins the open area";
	Overseer()->SetRoomGameReady(2, true);
	EXPECT_FALSE(Manager()->IsRoomActive(2)) << "behind the closed door";

	// Two registrations and one removal leave one, so room 0 still counts as registered. It lies
	// beyond the closed door between 2 and 3, so its activation comes from the registration and
	// not from the player's area.
	Manager()->RegisterManualAdjacentRoom(0);
	Manager()->RegisterManualAdjacentRoom(0);
	Manager()->UnregisterManualAdjacentRoom(0);
	EXPECT_TRUE(Manager()->IsManualAdjacentRoom(0)) << "registrations are counted one by one";
	Overseer()->SetRoomGameReady(0, true);
	EXPECT_TRUE(Manager()->IsRoomActive(0)) << "a registered room activates when ready, wherever the players are";
}

// ---- Doors between rooms: what keeps them shut, opening and closing with the player, locks,
// the two-person rule, the open rate and a room snapshot.

namespace
{
	// Extends the corridor fixture so that a door can react to a real pawn overlapping its trigger
	// as the world ticks.
	class FDoorTest : public FRoomActivationTest
	{
	protected:
		virtual void SetUp() override
		{
			// The triggers' profile.
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			// The order matters: the project directory leads to the config, LoadProfileConfig
			// reads the loaded config, and the base SetUp that follows creates the world whose
			// components look up collision profiles by name.
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			FRoomActivationTest::SetUp();
			MakeCorridor(8);
			// The player stands in room 3, at the door to room 7.
			Manager()->SetLocalPlayerRoom(World, 3);
			ACharacter* Character = Host->GetPawn<ACharacter>();
			// Flying movement applies no gravity, so the player stays where a test puts it while
			// the world is stepped, instead of falling out of a door's trigger.
			Character->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
			// The class defaults may have been made before this binary loaded the profiles.
			Character->GetCapsuleComponent()->SetCollisionProfileName(UCollisionProfile::Pawn_ProfileName);
		}

		APawn* Player() const { return Host->GetPawn(); }

		// A door between rooms 3 and 7, away from the player.
		ADoorTestDoor* SpawnDoor(TFunction<void(ADoorTestDoor&)> Configure = nullptr)
		{
			// Construction is deferred so that the room pair and the Configure changes are in
			// place before FinishSpawning completes the door.
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			// The place is relative to where the player stands at the time of the call. Doors
			// spawned while the player has not moved share exactly the same location, which the
			// resume test relies on for its lookup key.
			const FTransform Where(Player()->GetActorLocation() + Away);
			ADoorTestDoor* Door = World->SpawnActor<ADoorTestDoor>(ADoorTestDoor::StaticClass(), Where, Params);
			Door->RadudSpawnInfo->SetRadudSpawnInfo(3, 7, nullptr);
			if (Configure)
			{
				Configure(*Door);
			}
			Door->FinishSpawning(Where);
			Door->Trigger->SetCollisionProfileName(TEXT("OverlapOnlyPawn"));
			return Door;
		}

		// In front of the door, in its trigger and clear of its blocker.
		void WalkInto(const ADoor* Door) { Player()->SetActorLocation(Door->GetActorLocation() - FVector(120.f, 0.f, 0.f)); }
		// Returns the player to where it stood when the door was spawned. With the player at X = 0
		// the door is at 2000, WalkInto puts the player at 1880 and this puts it back at 0.
		void WalkOutOf(const ADoor* Door) { Player()->SetActorLocation(Door->GetActorLocation() - Away); }

		static FInteractionArgs Decision(const ADoor* Door)
		{
			// A fresh struct is filled for each question, so blocking reasons from an earlier call
			// cannot pile up in the answer.
			FInteractionArgs Args;
			Door->GetOverlapInteractArgs(Args);
			return Args;
		}

		const FVector Away = FVector(2000.f, 0.f, 0.f);
	};
}

TEST_F(FDoorTest, ADoorWithNobodyAtItStaysShutAndOpensForAPlayerWithinATickActivatingBothRooms)
{
	ADoorTestDoor* Door = SpawnDoor();
	Step(6);
	const FInteractionArgs Shut = Decision(Door);
	EXPECT_EQ(Shut.Mode, EInteractionMode::Blocked);
	ASSERT_EQ(Shut.BlockedInfos.Num(), 1);
	EXPECT_EQ(Shut.BlockedInfos[0].ToString(), TEXT("Door is currently locked"));
	EXPECT_FALSE(Door->bIsOpen) << "ticking does not open it";

	WalkInto(Door);
	Step(2);
	EXPECT_TRUE(Door->bIsOpen) << "opened within 1/30 s";
	EXPECT_TRUE(Manager()->IsRoomActive(3));
	EXPECT_TRUE(Manager()->IsRoomActive(7));
	EXPECT_EQ(Door->MinimapObject->GetSettingsAsset(), Door->OpenIconSettings);
	const ADoorTestOpenEffect* Effect = nullptr;
	for (TActorIterator<ADoorTestOpenEffect> It(World); It; ++It)
	{
		Effect = *It;
	}
	ASSERT_NE(Effect, nullptr);
	ASSERT_NE(Effect->GetSoundComponent()->FindRTPCValue(TEXT("Door_Speed")), nullptr);
	EXPECT_FLOAT_EQ(*Effect->GetSoundComponent()->FindRTPCValue(TEXT("Door_Speed")), 1.f) << "the first opening's rate";
	EXPECT_TRUE(Effect->IsLaunched());

	WalkOutOf(Door);
	Step(2);
	EXPECT_FALSE(Door->bIsOpen) << "the last character left";
	EXPECT_EQ(Door->MinimapObject->GetSettingsAsset(), Door->ClosedIconSettings) << "its own reasons without the player test: shown closed";
	// No step follows before the icon is checked: the lockdown request itself switches it, without
	// waiting for a tick.
	Door->SetLockdownCounted(true);
	EXPECT_EQ(Door->MinimapObject->GetSettingsAsset(), Door->LockedIconSettings);
}

TEST_F(FDoorTest, ADoorThatStaysOpenClosesOnlyOnceLockedDownAndItsTriggerIsEmpty)
{
	ADoorTestDoor* Door = SpawnDoor([](ADoorTestDoor& D) { D.bStaysOpen = true; });
	WalkInto(Door);
	Step(2);
	ASSERT_TRUE(Door->bIsOpen);
	WalkOutOf(Door);
	Step(2);
	EXPECT_TRUE(Door->bIsOpen) << "stays open";

	WalkInto(Door);
	Step(2);
	// The request arrives while the player is in the trigger, so the door stays open and
	// CanLockDown answers false. The request is not lost, though: the door closes once the player
	// has left.
	Door->SetLockdownCounted(true);
	EXPECT_TRUE(Door->bIsOpen) << "a character is still inside";
	EXPECT_FALSE(Door->CanLockDown());
	WalkOutOf(Door);
	Step(2);
	EXPECT_FALSE(Door->bIsOpen) << "locked down and empty: it closes";
	WalkInto(Door);
	Step(4);
	EXPECT_FALSE(Door->bIsOpen) << "a locked-down door does not open";
}

// Each row is a request with the counter and lock state expected after it. Two requests need two
// releases, so the door is still locked at 1 and free at 0, and a surplus release leaves the
// counter at 0 instead of going negative. A door that cannot lock ignores both the counted and the
// direct call.
TEST_F(FDoorTest, LockdownRequestsAreCountedAndIgnoredByADoorThatCannotLock)
{
	ADoorTestDoor* Door = SpawnDoor();
	const struct
	{
		bool bLock;
		int32 Counter;
		bool bLockdown;
	} Steps[] = {{true, 1, true}, {true, 2, true}, {false, 1, true}, {false, 0, false}, {false, 0, false}};
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Steps)); ++Index)
	{
		Door->SetLockdownCounted(Steps[Index].bLock);
		EXPECT_EQ(Door->GetLockdownCounter(), Steps[Index].Counter) << "step " << Index;
		EXPECT_EQ(Door->IsLockdown(), Steps[Index].bLockdown) << "step " << Index;
	}
	ADoorTestDoor* Unlockable = SpawnDoor([](ADoorTestDoor& D) { D.bDoorCanLock = false; });
	Unlockable->SetLockdownCounted(true);
	Unlockable->SetLockdown(true);
	EXPECT_FALSE(Unlockable->IsLockdown());
}

TEST_F(FDoorTest, TheTwoPersonRuleBlocksOnlyInCoopUntilItsMechanismOpens)
{
	ADoorTestDoor* Door = SpawnDoor([](ADoorTestDoor& D) { D.Text2PersonDoor = FText::FromString(TEXT("Both of you")); });
	Door->Set2PersonDoor(true);
	WalkInto(Door);
	Step(2);
	EXPECT_TRUE(Door->bIsOpen) << "alone, the rule does not hold";
	WalkOutOf(Door);
	Step(2);
	ASSERT_FALSE(Door->bIsOpen);

	// A second named player makes the game a co-op one.
	Host->PlayerState->SetPlayerName(TEXT("Hostess"));
	// The partner is only a player state in the game state, with no pawn, and that is enough for
	// the two-person rule to apply.
	APlayerState* Partner = World->SpawnActor<APlayerState>();
	Partner->SetPlayerName(TEXT("Guest"));
	GameState()->AddPlayerState(Partner);
	WalkInto(Door);
	Step(4);
	EXPECT_FALSE(Door->bIsOpen);
	ASSERT_FALSE(Decision(Door).BlockedInfos.IsEmpty());
	EXPECT_EQ(Decision(Door).BlockedInfos[0].ToString(), TEXT("Both of you")) << *Decision(Door).BlockedInfos[0].ToString();

	AMultiPersonDoorController* Mechanism = World->SpawnActor<AMultiPersonDoorController>();
	Door->TraversalMechanism2PersonIntance = Mechanism;
	Mechanism->Opened = true;
	// The player has been standing in the trigger since before the mechanism was assigned, so the
	// door opens on a later tick without a new overlap.
	Step(2);
	EXPECT_TRUE(Door->bIsOpen) << "the mechanism opened";
}

TEST_F(FDoorTest, TheOpenRateFollowsTheFirstOpeningsNotifyAndAResume)
{
	ADoorTestDoor* Door = SpawnDoor();
	// The door's mesh runs the animation.
	UDoorAnimInstance* Anim = NewObject<UDoorAnimInstance>(NewObject<USkeletalMeshComponent>(Door));
	// The rate is 1 for the first opening and 2 for later ones, and a resume multiplies either by
	// ten, giving 10 and 20. The rows without the notify must come first, because the notify
	// clears bDoorFirstOpen on the one animation instance they all share.
	const struct
	{
		const TCHAR* Name;
		bool bNotified;
		bool bResuming;
		float Rate;
	} Rows[] = {
		{TEXT("first opening"), false, false, 1.f},
		{TEXT("first opening during a resume"), false, true, 10.f},
		{TEXT("later opening during a resume"), true, true, 20.f},
		{TEXT("later opening"), true, false, 2.f},
	};
	USuspendAndResume* Suspend = USuspendAndResume::Get(World);
	ASSERT_NE(Suspend, nullptr);
	for (const auto& Row : Rows)
	{
		if (Row.bNotified)
		{
			EXPECT_TRUE(Anim->TriggerAnimNotifyByName(TEXT("DoorOpened"))) << Row.Name << ": the notify finds its handler by name";
		}
		Row.bResuming ? Suspend->ResumeStarted() : Suspend->ResumeCompleted();
		Anim->NativeUpdateAnimation(DeltaSeconds);
		EXPECT_FLOAT_EQ(Anim->OpenPlayRate, Row.Rate) << Row.Name;
		EXPECT_EQ(Anim->bDoorFirstOpen, !Row.bNotified) << Row.Name;
	}
	Suspend->ResumeCompleted();
	Door->bIsOpen = true;
	// The door itself is open here, so a false bDoorOpen shows that the prevention overrides the
	// door's own state.
	Anim->SetPreventOpen(true);
	Anim->NativeUpdateAnimation(DeltaSeconds);
	EXPECT_FALSE(Anim->bDoorOpen) << "held shut while prevented";

	// The mesh component's outer is the player's pawn, so the animation finds no door. The preset
	// 3 differs from the rates in the table, so an unwanted update would show.
	UDoorAnimInstance* Elsewhere = NewObject<UDoorAnimInstance>(NewObject<USkeletalMeshComponent>(Player()));
	Elsewhere->OpenPlayRate = 3.f;
	Elsewhere->NativeUpdateAnimation(DeltaSeconds);
	EXPECT_FLOAT_EQ(Elsewhere->OpenPlayRate, 3.f) << "not on a door: nothing changes";
}

TEST_F(FDoorTest, ARestoredOpenDoorIsOpenAgainAndTheQuestionsAnswerAsKept)
{
	ADoorTestDoor* Door = SpawnDoor();
	EXPECT_TRUE(Door->ConnectsRooms(3, 7));
	EXPECT_TRUE(Door->ConnectsRooms(7, 3));
	EXPECT_FALSE(Door->ConnectsRooms(3, 6));
	EXPECT_TRUE(Door->IsLogicLocked()) << "kept as written: no blocking reason answers true";
	EXPECT_TRUE(Door->IsLogicLocked());

	Door->OpenDoor(false);
	// Cleared before SaveState, so the record carries the cleared flag along with the open state,
	// and both are checked on the restored door.
	Door->ClearFirstOpen();
	FDespawnedActorInfo Record;
	Door->Despawnable->SaveState(Record);
	ADoorTestDoor* Restored = SpawnDoor();
	ASSERT_TRUE(Restored->Despawnable->RestoreState(Record));
	EXPECT_TRUE(Restored->bIsOpen);
	EXPECT_FALSE(Restored->bFirstOpen);
	EXPECT_TRUE(Restored->bHasBeenOpened);
	EXPECT_EQ(Restored->MinimapObject->GetSettingsAsset(), Restored->OpenIconSettings);
	EXPECT_EQ(Restored->Respawns, 1);

	// Rooms are compared by plain index, so a door whose second room is -1 answers true when asked
	// about room -1.
	ADoorTestDoor* Half = SpawnDoor();
	Half->RadudSpawnInfo->SetRadudSpawnInfo(2, -1, nullptr);
	EXPECT_TRUE(Half->IsConnectedToRoom(-1));
}

// A generated door of a resumed run takes back the state its resume point stored under the place
// the generator spawns it at; another run, another place or a door without both of its rooms
// keeps its own.
TEST_F(FDoorTest, AResumedRunsGeneratedDoorTakesBackTheStateStoredAtItsSpawnPlace)
{
	ADoorTestDoor* Before = SpawnDoor();
	Before->OpenDoor(false);
	// The record is taken from a door that was really opened, which is then destroyed, so an open
	// door in the rows below can only have got its state from the record.
	FDespawnedActorInfo Open;
	Open.ActorClass = ADoorTestDoor::StaticClass();
	Open.ActorTransform = Before->GetActorTransform();
	Before->Despawnable->SaveState(Open);
	Before->Destroy();

	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(World);
	ASSERT_NE(Instance, nullptr);
	Instance->SusResSaveGame = NewObject<USusResSaveGame>(Instance);
	// A reference into the save game, not a copy: what the loop stores here is what the spawned
	// doors look up.
	TMap<FVector, FDespawnedActorInfo>& Stored = Instance->SusResSaveGame->SuspendAndResumeData.LevelGenMapData.DoorSpecialCaseSuspendSerializations;
	const struct
	{
		const TCHAR* Name;
		bool bResumed;
		FVector KeyOffset;
		int32 ReferredRoom;
		bool bOpen;
	} Rows[] = {
		{ TEXT("a resumed run"), true, FVector::ZeroVector, 7, true },
		{ TEXT("a fresh run"), false, FVector::ZeroVector, 7, false },
		{ TEXT("stored a unit away"), true, FVector(0.f, 0.f, 1.f), 7, false },
		{ TEXT("a door with one room"), true, FVector::ZeroVector, -1, false },
	};
	for (const auto& Row : Rows)
	{
		// Emptied for each row, since the entry stored by an earlier row at the exact spawn place
		// would otherwise still match in the row that stores it one unit away.
		Stored.Reset();
		Stored.Add(Open.ActorTransform.GetTranslation() + Row.KeyOffset, Open);
		GameState()->SetResumedCycle(Row.bResumed);
		ADoorTestDoor* Door = SpawnDoor();
		// As the locator loader tells each of the door's components.
		Door->Despawnable->SetRadudSpawnInfo(3, Row.ReferredRoom, nullptr);
		// The last row stays closed although SpawnDoor gave the door's spawn info rooms 3 and 7:
		// the -1 passed to Despawnable decides. The key must also match exactly, as an offset of
		// one unit on Z already finds nothing. Respawns shows whether the stored state was
		// applied.
		EXPECT_EQ(Door->bIsOpen, Row.bOpen) << Row.Name;
		EXPECT_EQ(Door->Respawns, Row.bOpen ? 1 : 0) << Row.Name;
		Door->Destroy();
	}
	GameState()->SetResumedCycle(false);
	Instance->SusResSaveGame = nullptr;
}
