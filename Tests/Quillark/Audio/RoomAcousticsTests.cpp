#include "AkAcousticPortal.h"
#include "AkAudioRecorder.h"
#include "AkRoomComponent.h"
#include "AudioManagerTest.h"
#include "Collision/CollisionMesh.h"
#include "Game/Audio/AkAmbientSoundComponent.h"
#include "Game/Audio/AmbienceTheme.h"
#include "Game/Audio/CorvainAmbientSound.h"
#include "Game/Audio/CorvainAudioStatics.h"
#include "Game/Audio/CorvainDummyRoomAudioVolume.h"
#include "Game/Audio/CorvainRoomAudioVolume.h"
#include "Game/Audio/RoomAmbienceTweakables.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/PlayerState.h"
#include "UObject/StrongObjectPtr.h"

namespace
{
	// Rooms 2000 across, 3000 apart along X: 1000 of open ground between two rooms.
	constexpr float RoomSpacing = 3000.f;
	constexpr float RoomHalf = 1000.f;

	FBox RoomBox(int32 Room)
	{
		const FVector Centre(Room * RoomSpacing, 0.f, 0.f);
		return FBox(Centre - FVector(RoomHalf), Centre + FVector(RoomHalf));
	}
}

// Five rooms in a row joined by four doors: an ordinary one, a "Connector", a "Tower" and one
// marked "NoAudioPortal"; each room has an ambience theme with its start and stop events.
class FRoomAcousticsTest : public FAudioManagerTest
{
protected:
	void StartRooms(int32 NumRooms = 5)
	{
		Start();
		Map.Reset(NewObject<ULevelGenMapIngame>(GetTransientPackage()));
		Map->MapData = NewObject<ULevelGenMap>(Map.Get());
		for (int32 Room = 0; Room < NumRooms; ++Room)
		{
			AddRoom(Room);
		}
		const TCHAR* DoorTypes[] = {TEXT("Door"), TEXT("Connector"), TEXT("Tower"), TEXT("Door")};
		for (int32 Door = 0; Door + 1 < NumRooms; ++Door)
		{
			AddDoor(Door, Door + 1, DoorTypes[Door % 4], Door == 3);
		}
		Map->RebuildSpatialStructures();
		UBiomeManager::Get(World)->SetCurrentBiomeMap(Map.Get(), nullptr);
	}

	virtual void TearDown() override
	{
		if (World != nullptr && UBiomeManager::Get(World) != nullptr)
		{
			UBiomeManager::Get(World)->SetCurrentBiomeMap(nullptr, nullptr);
		}
		FAudioManagerTest::TearDown();
	}

	void AddRoom(int32 Room)
	{
		// Room 2 is the swamp's shop by its asset's name.
		ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map->MapData, *FString::Printf(Room == 2 ? TEXT("SW_ShopHub_00_Info%d") : TEXT("RoomInfo%d"), Room));
		Info->RoomName = Room == 2 ? FString(TEXT("Hall_Large")) : Room == 1 ? FString(TEXT("Side Hall")) : FString::Printf(TEXT("Room_%d"), Room);
		Info->Attributes = NewObject<ULevelGenRoomAttributes>(Info);
		UAmbienceTheme* Theme = NewObject<UAmbienceTheme>(Info, *FString::Printf(TEXT("Theme%d"), Room));
		Theme->ExteriorSound = FSoftObjectPath(Event(*FString::Printf(TEXT("Play_Amb_%d"), Room)));
		Theme->ExteriorSoundStop = FSoftObjectPath(Event(*FString::Printf(TEXT("Stop_Amb_%d"), Room)));
		Info->Attributes->AmbienceTheme = FSoftObjectPath(Theme);
		Themes.Add(Theme);
		FLevelGenMapRoomInstance& Instance = Map->MapData->Rooms.AddDefaulted_GetRef();
		Instance.Room = Info;
		Instance.RoomTrn = FTransform(RoomBox(Room).GetCenter()).ToMatrixWithScale();
		Instance.Collision.AABB = RoomBox(Room);
		Instance.Collision.Tris = FCollisionMesh::BoxTriangles(RoomBox(Room));
	}

	void AddDoor(int32 From, int32 To, const TCHAR* Type, bool bNoPortal)
	{
		ULevelGenRoomDoor* RoomDoor = NewObject<ULevelGenRoomDoor>(Map->MapData);
		RoomDoor->DoorType = Type;
		if (bNoPortal)
		{
			RoomDoor->DoorAttributes.Add(TEXT("NoAudioPortal"), FString());
		}
		FLevelGenMapDoorInstance& Door = Map->MapData->UsedDoors.AddDefaulted_GetRef();
		Door.Door = RoomDoor;
		Door.RoomIndex = From;
		Door.RoomIndexDest = To;
		Door.Transform = FTransform(FVector(From * RoomSpacing + RoomSpacing * 0.5f, 0.f, 0.f)).ToMatrixWithScale();
	}

	ADoor* SpawnDoor(int32 A, int32 B)
	{
		ADoor* Door = World->SpawnActor<ADoor>();
		URadudLocatorSpawnInfoComponent* Info = Door->FindComponentByClass<URadudLocatorSpawnInfoComponent>();
		Info->RoomIndex = A;
		Info->ReferredRoomIndex = B;
		return Door;
	}

	void ChangeRoom(int32 NewRoom, int32 OldRoom)
	{
		UProgressManager::Get(World)->OnPlayerRoomChanged.Broadcast(Character->GetPlayerState(), NewRoom, OldRoom);
	}

	TStrongObjectPtr<ULevelGenMapIngame> Map;
	TArray<UAmbienceTheme*> Themes;
};

// The layout of the five rooms: a volume each named after its room, a portal per door but the
// marked one, shaped and placed by the door's kind; a second set-up replaces the first.
TEST_F(FRoomAcousticsTest, EveryThemedRoomGetsAVolumeAndEveryUnmarkedDoorAPortalShapedByItsKind)
{
	StartRooms();
	Manager->SetUpRoomAmbiences();
	ASSERT_TRUE(Manager->AreRoomAmbiencesSetUp());
	ASSERT_EQ(Manager->RoomAmbienceStates.Num(), 5);
	for (int32 Room = 0; Room < 5; ++Room)
	{
		ASSERT_TRUE(IsValid(Manager->RoomAmbienceStates[Room].AudioVolume)) << Room;
		EXPECT_EQ(Manager->RoomAmbienceStates[Room].AudioVolume->GetRoomIndex(), Room);
		EXPECT_EQ(Manager->RoomAmbienceStates[Room].AkRoom->Priority, -1.f);
	}
	EXPECT_EQ(Manager->RoomAmbienceStates[2].AudioVolume->GetName(), TEXT("AudioVolume_Hall_Large_Room2"));
	EXPECT_EQ(Manager->RoomAmbienceStates[1].AudioVolume->GetName(), TEXT("AudioVolume_Side_Hall_Room1")) << "the space becomes '_'";
	ASSERT_EQ(Manager->AcousticPortals.Num(), 3);
	const struct
	{
		const char* Name;
		FVector Scale;
		float Z;
		float Roll;
	} Rows[] = {
		{"ordinary door: 600 wide, 1000 high, raised 300", FVector(600.f, 1000.f, 1000.f), 300.f, 0.f},
		{"connector: 3000 wide, 2001 high", FVector(3000.f, 1000.f, 2001.f), 0.f, 0.f},
		{"tower: 2500 square, turned on its roll", FVector(2500.f, 1000.f, 2500.f), 0.f, -90.f},
	};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		SCOPED_TRACE(Rows[Index].Name);
		const USceneComponent* Root = Manager->AcousticPortals[Index]->GetRootComponent();
		EXPECT_TRUE(Root->GetComponentScale().Equals(Rows[Index].Scale, 0.5f));
		EXPECT_NEAR(Root->GetComponentLocation().Z, Rows[Index].Z, 0.01f);
		EXPECT_NEAR(Root->GetComponentRotation().Roll, Rows[Index].Roll, 0.01f);
		EXPECT_EQ(Manager->AcousticPortals[Index]->GetFrontRoomID(), Manager->RoomAmbienceStates[Index + 1].AkRoom->GetRoomID());
		EXPECT_EQ(Manager->AcousticPortals[Index]->GetBackRoomID(), Manager->RoomAmbienceStates[Index].AkRoom->GetRoomID());
	}
	EXPECT_EQ(Manager->AcousticPortals[0]->GetName(), TEXT("AudioPortal__Room_0_Room0__Side_Hall_Room1"));

	ACorvainRoomAudioVolume* First = Manager->RoomAmbienceStates[0].AudioVolume;
	Manager->SetUpRoomAmbiences();
	EXPECT_FALSE(IsValid(First)) << "a second set-up destroys the first one's volumes";
	EXPECT_EQ(Manager->RoomAmbienceStates.Num(), 5);
	EXPECT_EQ(Manager->AcousticPortals.Num(), 3);
}

// A connector 1200 wide is the least height high; one 3000 wide two thirds of that.
TEST_F(FRoomAcousticsTest, AConnectorPortalIsTwoThirdsAsHighAsWideButNeverBelowTheLeast)
{
	StartRooms(3);
	const float Saved = RoomAmbienceTweakables::PortalWidthConnector.Get();
	for (const float Width : {1200.f, 3000.f})
	{
		*static_cast<float*>(RoomAmbienceTweakables::PortalWidthConnector.Value) = Width;
		Manager->SetUpRoomAmbiences();
		ASSERT_EQ(Manager->AcousticPortals.Num(), 2);
		EXPECT_NEAR(Manager->AcousticPortals[1]->GetRootComponent()->GetComponentScale().Z, Width == 1200.f ? 1000.f : 2001.f, 0.5f) << Width;
	}
	*static_cast<float*>(RoomAmbienceTweakables::PortalWidthConnector.Value) = Saved;
}

// A room without attributes keeps its place: the states stay one per room, and its neighbours'
// portals use the background room (none here, so no portal).
TEST_F(FRoomAcousticsTest, ARoomWithoutAttributesKeepsTheStatesAlignedWithTheRooms)
{
	StartRooms();
	Map->MapData->Rooms[1].Room->Attributes = nullptr;
	Manager->SetUpRoomAmbiences();
	ASSERT_EQ(Manager->RoomAmbienceStates.Num(), 5);
	EXPECT_EQ(Manager->RoomAmbienceStates[1].AudioVolume, nullptr);
	EXPECT_EQ(Manager->RoomAmbienceStates[2].AudioVolume->GetRoomIndex(), 2);
	EXPECT_EQ(Manager->AcousticPortals.Num(), 1) << "only the tower door joins two volumes";
}

// The volume's point test: the map's room decides; where the map knows no room, the room's
// collision grown by the expand distance.
TEST_F(FRoomAcousticsTest, AVolumeHoldsItsMapRoomAndTheGrownShapeWhereTheMapKnowsNoRoom)
{
	StartRooms();
	Manager->SetUpRoomAmbiences();
	const ACorvainRoomAudioVolume* Room3 = Manager->RoomAmbienceStates[3].AudioVolume;
	const float Room3Right = 3 * RoomSpacing + RoomHalf;
	const struct
	{
		const char* Name;
		FVector Point;
		bool bInside;
	} Rows[] = {
		{"inside room 3", FVector(3 * RoomSpacing, 0.f, 0.f), true},
		{"between rooms, within room 3's grown shape", FVector(Room3Right + 400.f, 0.f, 0.f), true},
		{"in room 4, within room 3's grown shape", FVector(4 * RoomSpacing - RoomHalf + 100.f, 0.f, 0.f), false},
		{"beyond the grown shape", FVector(3 * RoomSpacing, 0.f, RoomHalf + 1200.f), false},
	};
	for (const auto& Row : Rows)
	{
		EXPECT_EQ(Room3->EncompassesPoint(Row.Point), Row.bInside) << Row.Name;
	}
	const float Saved = RoomAmbienceTweakables::RoomExpand.Get();
	*static_cast<float*>(RoomAmbienceTweakables::RoomExpand.Value) = 0.f;
	Manager->SetUpRoomAmbiences();
	EXPECT_EQ(Manager->RoomAmbienceStates[3].AudioVolume->GetRoomShape().AABB, RoomBox(3)) << "expand 0 keeps the room's collision";
	*static_cast<float*>(RoomAmbienceTweakables::RoomExpand.Value) = Saved;

	ACorvainDummyRoomAudioVolume* Dummy = World->SpawnActor<ACorvainDummyRoomAudioVolume>();
	int32 ActorRoom = -1;
	EXPECT_TRUE(Dummy->EncompassesPoint(FVector(1e6f)));
	EXPECT_EQ(Dummy->GetRoomIndex(), -1);
	EXPECT_TRUE(Dummy->EncompassesPointFallback(nullptr, ActorRoom)) << "an actor of no room is in the dummy's room -1";
}

// A flat room (no height) still grows on that axis instead of scaling by an infinite factor.
TEST_F(FRoomAcousticsTest, AFlatRoomGrowsOnItsFlatAxisByTheExpandDistance)
{
	StartRooms(1);
	FMeshCollision& Collision = Map->MapData->Rooms[0].Collision;
	Collision.AABB.Min.Z = Collision.AABB.Max.Z = 0.f;
	ACorvainRoomAudioVolume* Volume = World->SpawnActor<ACorvainRoomAudioVolume>();
	Volume->SetRoomIndex(0);
	const FBox Shape = Volume->GetRoomShape().AABB;
	EXPECT_NEAR(Shape.Min.Z, -1000.f, 0.01f);
	EXPECT_NEAR(Shape.Max.Z, 1000.f, 0.01f);
	EXPECT_TRUE(FMath::IsFinite(Shape.Max.X));
}

// Room changes: the first posts only the enter event; moving on starts the new room's and its
// neighbours' ambiences, stops the others and posts the old room's exit under the name entered.
TEST_F(FRoomAcousticsTest, ARoomChangeStartsTheRoomAndItsNeighboursAndPostsExitAndEnter)
{
	StartRooms();
	Manager->SetUpRoomAmbiences();
	ChangeRoom(2, -1);
	EXPECT_EQ(Posts(TEXT("Hall_Large_Enter")), 1);
	EXPECT_EQ(Posts(TEXT("_Exit")) + Posts(TEXT("Hall_Large_Exit")), 0) << "no room was left";
	const bool Playing[] = {false, true, true, true, false};
	for (int32 Room = 0; Room < 5; ++Room)
	{
		EXPECT_EQ(bool(Manager->RoomAmbienceStates[Room].bIsPlayingAmbienceSound), Playing[Room]) << Room;
	}
	ChangeRoom(3, 2);
	EXPECT_EQ(Posts(TEXT("Hall_Large_Exit")), 1);
	EXPECT_EQ(Posts(TEXT("Room_3_Enter")), 1);
	EXPECT_EQ(Posts(TEXT("Stop_Amb_1")), 1);
	EXPECT_EQ(Posts(TEXT("Play_Amb_2")), 1) << "a neighbour that plays is not restarted";
	EXPECT_EQ(Posts(TEXT("Play_Amb_4")), 1);
	ChangeRoom(-1, -1);
	EXPECT_EQ(Posts(TEXT("Room_3_Exit")), 1) << "the remembered exit is posted again, named after the room entered last";
}

// Changes before the set-up are replayed once, with the latest change, however many came.
TEST_F(FRoomAcousticsTest, ChangesBeforeTheSetUpAreReplayedOnceWithTheLatest)
{
	StartRooms();
	// A biome state change takes the single room's set-up away until the next set-up.
	Manager->OnBiomeStateChanged(EBiome::NoBiome, EBiomeState::Incomplete);
	ASSERT_FALSE(Manager->AreRoomAmbiencesSetUp());
	ChangeRoom(1, -1);
	ChangeRoom(2, 1);
	EXPECT_EQ(Posts(TEXT("Hall_Large_Enter")), 0);
	Manager->SetUpRoomAmbiences();
	EXPECT_EQ(Posts(TEXT("Hall_Large_Enter")), 1);
	EXPECT_EQ(Posts(TEXT("Side Hall_Enter")), 0);
	EXPECT_EQ(Manager->GetCurrentRoomIndex(), 2);
	Manager->SetUpRoomAmbiences();
	EXPECT_EQ(Posts(TEXT("Hall_Large_Enter")), 1) << "the binding went with the replay";
}

// A portal follows its door; closing with "disallow_portal_close" keeps it open but marks the
// door shut, and a tick-off still closes it; a door stays bound once over two set-ups.
TEST_F(FRoomAcousticsTest, APortalOpensAndClosesWithItsDoorAndItsRoomsActivity)
{
	StartRooms(2);
	ADoor* Door = SpawnDoor(0, 1);
	Manager->SetUpRoomAmbiences();
	Manager->SetUpRoomAmbiences();
	ASSERT_EQ(Manager->AcousticPortalDoors.Num(), 1);
	ASSERT_EQ(Manager->AcousticPortalDoors[0], Door);
	AAkAcousticPortal* Portal = Manager->AcousticPortals[0];
	EXPECT_EQ(Portal->GetCurrentState(), EAkAcousticPortalState::Closed) << "matched to the shut door at set-up";
	Door->OpenDoor(false);
	EXPECT_EQ(Portal->GetCurrentState(), EAkAcousticPortalState::Open);
	EXPECT_FALSE(Portal->IsPortalDoorClosed());
	EXPECT_EQ(Door->OnDoorOpenChanged.GetAllObjects().Num(), 1);

	*static_cast<bool*>(RoomAmbienceTweakables::DisallowPortalClose.Value) = true;
	Door->TryCloseDoor();
	EXPECT_EQ(Portal->GetCurrentState(), EAkAcousticPortalState::Open);
	EXPECT_TRUE(Portal->IsPortalDoorClosed());
	*static_cast<bool*>(RoomAmbienceTweakables::DisallowPortalClose.Value) = false;
	Manager->UpdateDoorTickStatus(Door, false);
	EXPECT_EQ(Portal->GetCurrentState(), EAkAcousticPortalState::Closed);
	Manager->UpdateDoorTickStatus(Door, true);
	EXPECT_EQ(Portal->GetCurrentState(), EAkAcousticPortalState::Open);
}

// In the swamp biome each room keeps the portal of its shortest way to the shop, also on a map
// whose doors make a cycle.
TEST_F(FRoomAcousticsTest, TheShopWalkEndsOnADoorCycleAndKeepsEachRoomsShortestPortal)
{
	StartRooms(4);
	AddDoor(3, 0, TEXT("Door"), false);
	for (int32 Room = 0; Room < 4; ++Room)
	{
		SpawnDoor(Room, (Room + 1) % 4);
	}
	UBiomeManager::Get(World)->SetCurrentBiome(EBiome::Swamp);
	ASSERT_TRUE(Manager->GetCurrentBiomeName().ToString().Contains(TEXT("swamp"), ESearchCase::IgnoreCase));
	Manager->SetUpRoomAmbiences();
	ASSERT_EQ(Manager->ClosestDoorIndexToShop.Num(), 4);
	EXPECT_EQ(Manager->ClosestDoorIndexToShop[2], -1) << "the shop";
	EXPECT_EQ(Manager->ClosestDoorIndexToShop[1], 1);
	EXPECT_EQ(Manager->ClosestDoorIndexToShop[3], 2);
	EXPECT_TRUE(Manager->ClosestDoorIndexToShop[0] == 0 || Manager->ClosestDoorIndexToShop[0] == 3) << "two steps either way";
}

// In the theme's variant biome a room plays its variant and stops it with the variant's stop; a
// variant without its stop falls back to the normal ambience.
TEST_F(FRoomAcousticsTest, AVariantThemePlaysItsVariantOnlyWithBothItsEvents)
{
	StartRooms();
	const FName Biome = Manager->GetCurrentBiomeName();
	ASSERT_FALSE(Biome.IsNone());
	for (const int32 Room : {2, 3})
	{
		Themes[Room]->TimeTravelBiome = Biome;
		Themes[Room]->ExteriorSound_TTVariant = FSoftObjectPath(Event(*FString::Printf(TEXT("Play_TT_%d"), Room)));
	}
	Themes[2]->ExteriorSoundStop_TTVariant = FSoftObjectPath(Event(TEXT("Stop_TT_2")));
	Manager->SetUpRoomAmbiences();
	ChangeRoom(2, -1);
	EXPECT_EQ(Posts(TEXT("Play_TT_2")), 1);
	EXPECT_EQ(Posts(TEXT("Play_Amb_2")), 0);
	EXPECT_EQ(Posts(TEXT("Play_TT_3")), 0) << "no variant stop: the normal ambience";
	EXPECT_EQ(Posts(TEXT("Play_Amb_3")), 1);
	ChangeRoom(4, 2);
	EXPECT_EQ(Posts(TEXT("Stop_TT_2")), 1);
	EXPECT_EQ(Posts(TEXT("Stop_Amb_2")), 0);
}

// The background room: created without attributes (no ambience, priority -100), or not at all
// when switched off, and then the rooms next to a room without volume get no portal towards it.
TEST_F(FRoomAcousticsTest, TheBackgroundRoomStandsInForRoomsWithoutAVolumeUnlessSwitchedOff)
{
	StartRooms(3);
	Map->MapData->Rooms[1].Room->Attributes->AmbienceTheme.Reset();
	const struct
	{
		const char* Name;
		bool bCreate;
		int32 Portals;
	} Rows[] = {
		{"background on: both doors join a room to the background", true, 2},
		{"background off: no room beyond either door", false, 0},
	};
	for (const auto& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		*static_cast<bool*>(RoomAmbienceTweakables::CreateBackgroundVolume.Value) = Row.bCreate;
		Manager->SetUpBackgroundAmbience(EBiome::Swamp);
		EXPECT_EQ(IsValid(Manager->BackgroundAmbienceState.AudioVolume), Row.bCreate);
		if (Row.bCreate)
		{
			EXPECT_EQ(Manager->BackgroundAmbienceState.AkRoom->Priority, -100.f);
			EXPECT_FALSE(Manager->BackgroundAmbienceState.bIsPlayingAmbienceSound) << "no attributes for the biome";
		}
		Manager->SetUpRoomAmbiences();
		EXPECT_EQ(Manager->AcousticPortals.Num(), Row.Portals);
		Manager->SetUpBackgroundAmbience(EBiome::AlienForest);
	}
	*static_cast<bool*>(RoomAmbienceTweakables::CreateBackgroundVolume.Value) = true;
}

// The global switches of the placed ambient sounds: start activates those that post themselves
// (and starts those not waiting for the listener), stop silences all; a world without audio
// playback is left alone.
TEST_F(FRoomAcousticsTest, StartAndStopAllAmbientSoundsFollowTheirPostingFlags)
{
	Start();
	auto Place = [this](bool bAutoPost)
	{
		ACorvainAmbientSound* Placed = World->SpawnActorDeferred<ACorvainAmbientSound>(ACorvainAmbientSound::StaticClass(), FTransform(FVector(50000.f, 0.f, 0.f)));
		Placed->AutoPost = bAutoPost;
		Placed->UseEventMaxDistanceAsTrigger = false;
		Placed->AkComponent->AkAudioEvent = Event(TEXT("Play_Amb_Placed"));
		Placed->FinishSpawning(FTransform(FVector(50000.f, 0.f, 0.f)));
		Placed->AkComponent->StopPlaying();
		Placed->AkComponent->SetIsActive(false);
		return Placed->AkComponent;
	};
	UAkAmbientSoundComponent* Posting = Place(true);
	UAkAmbientSoundComponent* Silent = Place(false);
	World->bAllowAudioPlayback = false;
	UCorvainAudioStatics::StartAllAmbientSounds(World);
	EXPECT_FALSE(Posting->IsActiveFlagSet()) << "no audio playback in the world";
	World->bAllowAudioPlayback = true;
	UCorvainAudioStatics::StartAllAmbientSounds(World);
	EXPECT_TRUE(Posting->IsActiveFlagSet());
	EXPECT_TRUE(Posting->IsCurrentlyPlaying());
	EXPECT_FALSE(Silent->IsActiveFlagSet()) << "auto-post off stays inactive";
	UCorvainAudioStatics::StopAllAmbientSounds(World);
	EXPECT_FALSE(Posting->IsActiveFlagSet());
	EXPECT_FALSE(Posting->IsCurrentlyPlaying());
}
