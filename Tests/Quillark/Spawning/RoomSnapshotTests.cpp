// Room snapshots in a world of box rooms: the despawnable component's identity, orphan check and
// respawn, and the master overseer's capture, restore, despawn and reset of a room.
#include "CorvainGameState.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/CorvainUniqueActorID.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/SpawningConsoleVariables.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Misc/OutputDevice.h"
#include "RoomsTestTypes.h"
#include "RoomsWorldTest.h"

namespace
{
	// The room log's lines while it lives.
	class FRoomsLog : public FOutputDevice
	{
	public:
		// Registered for exactly its own lifetime: GLog keeps a plain pointer, so the destructor
		// has to take it out again.
		FRoomsLog() { GLog->AddOutputDevice(this); }
		virtual ~FRoomsLog() override { GLog->RemoveOutputDevice(this); }
		using FOutputDevice::Serialize;
		// Stores the category in front of the text, so a line logged under Rooms reads "Rooms:
		// ...". Tests compare whole lines, prefix included.
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			Lines.Add(FString::Printf(TEXT("%s: %s"), *Category.ToString(), V));
		}
		TArray<FString> Lines;
	};

	// Base of the room tests: a running biome over a finished map, with helpers to place or spawn
	// actors and to reach a room's stored snapshot and record.
	class FRoomSnapshotTest : public FRoomsWorldTest
	{
	protected:
		// A boot map's name: the world counts as a generated level, as a biome's does.
		const TCHAR* MapName() const override { return TEXT("FastBoot_RoomSnapshots"); }
		UClass* GameInstanceClass() const override { return URoomsTestGameInstance::StaticClass(); }

		void SetUp() override
		{
			FRoomsWorldTest::SetUp();
			// The count comes from a virtual, so a derived fixture changes it without repeating
			// SetUp. The rooms must exist before the map is declared finished and the biome
			// starts.
			MakeRooms(NumRooms());
			LevelGen->SetMapFinished(true);
			StartBiome();
		}

		virtual int32 NumRooms() const { return 3; }

		// A placed actor with a unique ID, as its level file gives it.
		ARoomsTestIdentified* PlaceIdentified(ULevel* Level, const FVector& Location, const FGuid& ID)
		{
			FActorSpawnParameters Parameters;
			Parameters.OverrideLevel = Level;
			// RF_WasLoaded and the override level make the actor pass for one read from that
			// level's file. Construction is deferred so that the ID is in place before the
			// components initialise, which is when it is combined with the room.
			Parameters.ObjectFlags = RF_WasLoaded;
			Parameters.bDeferConstruction = true;
			ARoomsTestIdentified* Actor = World->SpawnActor<ARoomsTestIdentified>(ARoomsTestIdentified::StaticClass(), FTransform(Location), Parameters);
			Actor->ID->ActorID = ID;
			Actor->FinishSpawning(FTransform(Location));
			return Actor;
		}

		// An actor spawned at run time into the persistent level.
		template <class T>
		T* SpawnLoose(const FVector& Location)
		{
			FActorSpawnParameters Parameters;
			// Without this, an overlap with another actor could move the spawn or refuse it, and
			// the tests compare exact places and counts.
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return World->SpawnActor<T>(T::StaticClass(), Location, FRotator::ZeroRotator, Parameters);
		}

		// The fingerprint is worked out anew on each call, so the snapshot found is the one for
		// the sublevels the room has now. It is a reference to the stored data: tests write to it
		// to set up a case.
		FRoomSnapshot& Stored(int32 Room) { return Overseer()->GetRoomPersistenceSnapshotByFingerprint(Room, UMasterOverseer::GetRoomSublevelFingerprint(World, Room)); }
		FRoomPersistenceData& Record(int32 Room) { return Overseer()->GetRoomPersistenceData(Room); }

		void Activate(int32 Room) { Overseer()->OnRoomActivated(Room, ERoomActivationEventType::PlayerActivation); }

		// True when no GUID repeats, which includes an empty snapshot. TSet::Add reports through
		// its out parameter whether the element was already there.
		static bool HasNoGuidTwice(const FRoomSnapshot& Snapshot)
		{
			TSet<FGuid> Seen;
			for (const FDespawnedActorInfo& Info : Snapshot.Get())
			{
				bool bSeen = false;
				Seen.Add(Info.UniqueActorGUID, &bSeen);
				if (bSeen)
				{
					return false;
				}
			}
			return true;
		}

		// Actors already marked for destruction are left out, since they can still be iterated
		// until they are collected. TActorIterator also yields subclasses of T.
		template <class T>
		TArray<T*> Living() const
		{
			TArray<T*> Result;
			for (TActorIterator<T> It(World); It; ++It)
			{
				if (!It->IsActorBeingDestroyed())
				{
					Result.Add(*It);
				}
			}
			return Result;
		}
	};

	// Eight rooms, so rooms 3 and 7 can load the same sublevel.
	class FRoomIdentityTest : public FRoomSnapshotTest
	{
	protected:
		int32 NumRooms() const override { return 8; }
	};

	// The last parts of DoorGuid and SwitchID end in a zero hex digit, so the room index added to
	// them can be read straight off: 0x40 in room 3 becomes 0x43, and 0x80 in room 7 becomes 0x87.
	const FGuid DoorGuid(0x10, 0x20, 0x30, 0x40);
	const FGuid SwitchID(0x50, 0x60, 0x70, 0x80);
	const FGuid ItemGuid(0x11, 0x21, 0x31, 0x41);
}

// One GUID placed in two rooms must end as two identities, or their entries could not be told
// apart. A GUID drawn at spawn is already unique and needs no room.
TEST_F(FRoomIdentityTest, APlacedActorAddsItsRoomToItsGuidOnceAndASpawnedOneDoesNot)
{
	ARoomsTestPersistable* InRoom3 = Place<ARoomsTestPersistable>(ShownLevel(3), RoomCenter(3), DoorGuid);
	ARoomsTestPersistable* InRoom7 = Place<ARoomsTestPersistable>(ShownLevel(7), RoomCenter(7), DoorGuid);
	ASSERT_NE(InRoom3, nullptr);
	ASSERT_NE(InRoom7, nullptr);
	const FGuid& Guid3 = InRoom3->Despawnable->UniqueActorGUID;
	const FGuid& Guid7 = InRoom7->Despawnable->UniqueActorGUID;
	EXPECT_EQ(Guid3, FGuid(0x10, 0x20, 0x30, 0x43));
	// 0x47 - 0x43 = 4, the distance between rooms 7 and 3.
	EXPECT_EQ(Guid7.D - Guid3.D, 4u) << "one sublevel, two rooms, two identities";
	EXPECT_TRUE(InRoom3->Despawnable->IsGUIDSaltedWithRoom());

	// Initialising again (the biome running again) salts nothing more.
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	// Called directly on a component that is already salted. Adding the room a second time would
	// turn 0x43 into 0x46, and the actor would no longer match its stored entry.
	InRoom3->Despawnable->InitializeComponent();
	EXPECT_EQ(InRoom3->Despawnable->UniqueActorGUID, FGuid(0x10, 0x20, 0x30, 0x43));

	// It belongs to no room's level, so the room index 3 expected below has to come from where it
	// stands.
	ARoomsTestPersistable* Spawned = SpawnLoose<ARoomsTestPersistable>(RoomCenter(3));
	EXPECT_TRUE(Spawned->Despawnable->UniqueActorGUID.IsValid()) << "a spawned actor draws a GUID when initialised";
	EXPECT_FALSE(Spawned->Despawnable->IsGUIDSaltedWithRoom());
	EXPECT_TRUE(Spawned->Despawnable->IsDespawnableInitialized());
	EXPECT_EQ(Spawned->Despawnable->OriginalRoomIndex, 3);
}

// The same rule for the separate unique ID component, which salts on its own and not through the
// despawnable component.
TEST_F(FRoomIdentityTest, APlacedActorsIDDiffersPerRoomAndASpawnedOnesNever)
{
	ARoomsTestIdentified* InRoom3 = PlaceIdentified(ShownLevel(3), RoomCenter(3), SwitchID);
	ARoomsTestIdentified* InRoom7 = PlaceIdentified(ShownLevel(7), RoomCenter(7), SwitchID);
	EXPECT_EQ(InRoom3->ID->ActorID, FGuid(0x50, 0x60, 0x70, 0x83));
	EXPECT_EQ(InRoom7->ID->ActorID, FGuid(0x50, 0x60, 0x70, 0x87));
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	// The handler is called by hand on top of the state change, so a second salting would show as
	// 0x86 instead of 0x83.
	InRoom3->ID->HandleBiomeStateChanged(EBiome::AlienForest, EBiomeState::Running);
	EXPECT_EQ(InRoom3->ID->ActorID, FGuid(0x50, 0x60, 0x70, 0x83)) << "running again adds nothing";

	// Neither RF_WasLoaded nor an override level is set here, so the actor counts as spawned
	// although it carries the same ID as the placed ones.
	FActorSpawnParameters Parameters;
	Parameters.bDeferConstruction = true;
	ARoomsTestIdentified* Spawned = World->SpawnActor<ARoomsTestIdentified>(ARoomsTestIdentified::StaticClass(), FTransform(RoomCenter(3)), Parameters);
	Spawned->ID->ActorID = SwitchID;
	Spawned->FinishSpawning(FTransform(RoomCenter(3)));
	EXPECT_EQ(Spawned->ID->ActorID, SwitchID) << "a spawned actor keeps its ID";
	EXPECT_TRUE(SpawnLoose<ARoomsTestIdentified>(RoomCenter(3))->ID->ActorID.IsValid()) << "one without an ID draws one";

	// An editor save: the saved actor keeps its ID, a copy sharing it is renewed.
	ULevel* Level = ShownLevel(1);
	ARoomsTestIdentified* Saved = PlaceIdentified(Level, RoomCenter(1), SwitchID);
	ARoomsTestIdentified* Copy = PlaceIdentified(Level, RoomCenter(1), SwitchID);
	// Makes the clash certain, whatever ID the copy took when it was placed.
	Copy->ID->ActorID = Saved->ID->ActorID;
	const FGuid Kept = Saved->ID->ActorID;
	Saved->ID->PreSave(nullptr);
	EXPECT_EQ(Saved->ID->ActorID, Kept);
	EXPECT_NE(Copy->ID->ActorID, Kept);
}

// An object made without an outer has no world, so there is no map to find a room in. Initialising
// it must cope with that and leave the ID as it is.
TEST(CorvainUniqueActorID, WithoutAWorldsMapAnIDIsKept)
{
	UCorvainUniqueActorID* ID = NewObject<UCorvainUniqueActorID>();
	ID->ActorID = SwitchID;
	ID->InitializeComponent();
	EXPECT_EQ(ID->ActorID, SwitchID);
}

// An actor placed before the biome has its map cannot know its room yet. It puts off its GUID
// handling until the biome runs, and what happens then depends on whether the map has come.
TEST_F(FRoomSnapshotTest, InitialisationWaitsForTheBiomeMapOrDropsTheSalt)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bMapWhenRunning;
		uint32 ExpectedD;
		bool bInitialised;
	};
	// Room 1 turns 0x40 into 0x41 when there is a map. Without one the GUID stays at 0x40 and the
	// component stays uninitialised.
	const FCase Cases[] = {
		{ TEXT("the map arrives with the running biome: salted then"), true, 0x41, true },
		{ TEXT("still no map: no room, so never initialised, never captured"), false, 0x40, false },
	};
	for (const FCase& Case : Cases)
	{
		// The map is taken away before the actor is placed, so its initialisation finds none and
		// has to wait.
		Biomes()->SetCurrentBiomeMap(nullptr, LevelGen);
		Biomes()->SetCurrentBiomeState(EBiomeState::Booting);
		ARoomsTestPersistable* Actor = Place<ARoomsTestPersistable>(ShownLevel(1), RoomCenter(1), DoorGuid);
		ASSERT_NE(Actor, nullptr) << Case.Name;
		EXPECT_TRUE(Actor->Despawnable->IsGUIDHandlingDeferred()) << Case.Name;
		EXPECT_FALSE(Actor->Despawnable->IsDespawnableInitialized()) << Case.Name;

		// The map goes in before the state changes, because the change to Running is what makes
		// the waiting component look again.
		Biomes()->SetCurrentBiomeMap(Case.bMapWhenRunning ? MapView : nullptr, LevelGen);
		Biomes()->SetCurrentBiomeState(EBiomeState::Running);
		EXPECT_EQ(Actor->Despawnable->UniqueActorGUID.D, Case.ExpectedD) << Case.Name;
		EXPECT_EQ(Actor->Despawnable->IsDespawnableInitialized(), Case.bInitialised) << Case.Name;
		// An info without a class means there is nothing to store, which is how an uninitialised
		// actor stays out of a capture.
		EXPECT_EQ(Actor->Despawnable->GenerateRespawnInfo().ActorClass.Get() != nullptr, Case.bInitialised) << Case.Name;
		Actor->Destroy();
		// Gives the biome its map back after a case that may have run without one.
		Biomes()->SetCurrentBiomeMap(MapView, LevelGen);
	}
}

// Once a room has been captured, its snapshot decides what a loading level may keep: a placed
// actor looks for its own GUID there, restores itself if it is listed and destroys itself if not.
TEST_F(FRoomSnapshotTest, APlacedActorItsSnapshotNoLongerListsIsDestroyedAndOneItListsRestoresItself)
{
	FRoomSnapshot& Snapshot = Stored(1);
	// The flag says that the snapshot is a full account of the room. Without it a missing entry
	// proves nothing, as room 2 shows at the end.
	Snapshot.bOnRoomBeginHideSnapshotCapturedOnce = true;
	FDespawnedActorInfo Door;
	Door.ActorClass = ARoomsTestPersistable::StaticClass();
	// DoorGuid as it reads once salted with room 1 (0x40 + 1), since the placed door looks itself
	// up under the salted GUID.
	Door.UniqueActorGUID = FGuid(0x10, 0x20, 0x30, 0x41);
	Door.ActorTransform = FTransform(RoomCenter(1) + FVector(0.f, 100.f, 0.f));
	{
		// A throwaway actor supplies the serialized state, so the entry holds a real Value of 7
		// under the door's GUID.
		ARoomsTestPersistable* Writer = SpawnLoose<ARoomsTestPersistable>(FVector::ZeroVector);
		Writer->Value = 7;
		Writer->Despawnable->SaveState(Door);
		Writer->Destroy();
	}
	Snapshot.Add(Door);

	ULevel* Level = ShownLevel(1);
	EXPECT_EQ(Place<ARoomsTestPersistable>(Level, RoomCenter(1), ItemGuid), nullptr) << "collected: gone from the snapshot, gone from its level";

	// Placed at the room's centre, while the entry lies 100 along Y: the location checked below
	// can only have come from the entry.
	ARoomsTestPersistable* Restored = Place<ARoomsTestPersistable>(Level, RoomCenter(1), DoorGuid);
	ASSERT_NE(Restored, nullptr);
	EXPECT_EQ(Restored->Value, 7);
	EXPECT_EQ(Restored->GetActorLocation(), RoomCenter(1) + FVector(0.f, 100.f, 0.f));
	EXPECT_EQ(Restored->Respawns, 1);
	EXPECT_TRUE(Restored->Despawnable->HasBeenDeserialized());
	EXPECT_EQ(Stored(1).Num(), 0) << "the entry is taken by the actor it describes";

	// The same item with no entry, as in room 1. The flag is the difference, and here the item
	// survives.
	Stored(2).bOnRoomBeginHideSnapshotCapturedOnce = false;
	EXPECT_NE(Place<ARoomsTestPersistable>(ShownLevel(2), RoomCenter(2), ItemGuid), nullptr) << "a room never captured destroys nothing";
}

// An info taken while serialization was on is given back after it was turned off, which separates
// what is read from the saved state from what is copied out of the info's own fields.
TEST_F(FRoomSnapshotTest, DisabledSerializationCapturesNothingAndRestoresOnlyTransformAndFlags)
{
	ARoomsTestPersistable* Actor = SpawnLoose<ARoomsTestPersistable>(RoomCenter(1));
	Actor->Value = 3;
	FDespawnedActorInfo Info = Actor->Despawnable->GenerateRespawnInfo();
	ASSERT_EQ(Info.ActorClass.Get(), ARoomsTestPersistable::StaticClass());
	EXPECT_EQ(Info.SerializationCallCount, 1);

	Actor->Despawnable->DisableSerializationCalls(true);
	// A null class tells the capture to store nothing, the same answer an uninitialised component
	// gives.
	EXPECT_EQ(Actor->Despawnable->GenerateRespawnInfo().ActorClass.Get(), nullptr);

	// Differs from the captured 3, so reading the state back would show.
	Actor->Value = 9;
	Info.ActorTransform.SetLocation(RoomCenter(1) + FVector(50.f, 0.f, 0.f));
	Info.bCanBeDespawned = false;
	Actor->Despawnable->RestoreActorFromInfo(Info);
	EXPECT_EQ(Actor->Value, 9) << "no state read back";
	EXPECT_EQ(Actor->Respawns, 0);
	EXPECT_EQ(Actor->GetActorLocation(), RoomCenter(1) + FVector(50.f, 0.f, 0.f));
	EXPECT_FALSE(Actor->Despawnable->bCanBeDespawned);
}

// Respawn passes the entry to the new actor's component through one static slot, HackyInfo. The
// slot has to be empty whenever Respawn returns, whether the entry was used, refused or left
// unread.
TEST_F(FRoomSnapshotTest, RespawnMakesOnlyPersistableClassesAndAlwaysClearsTheHandOver)
{
	ARoomsTestPersistable* Source = SpawnLoose<ARoomsTestPersistable>(RoomCenter(1));
	Source->Value = 4;
	Source->SetActorScale3D(FVector(2.f));
	FDespawnedActorInfo Info = Source->Despawnable->GenerateRespawnInfo();
	Source->Destroy();

	ARoomsTestPersistable* Respawned = Cast<ARoomsTestPersistable>(UDespawnableActorComponent::Respawn(World, Info));
	ASSERT_NE(Respawned, nullptr);
	EXPECT_EQ(Respawned->Value, 4);
	EXPECT_EQ(Respawned->GetActorScale3D(), FVector(2.f));
	EXPECT_EQ(Respawned->Despawnable->UniqueActorGUID, Info.UniqueActorGUID) << "the respawned actor keeps its identity";
	EXPECT_FALSE(Respawned->Despawnable->bIsRespawning);
	EXPECT_FALSE(UDespawnableActorComponent::HackyInfo.UniqueActorGUID.IsValid());

	struct FCase
	{
		const TCHAR* Name;
		UClass* Class;
	};
	const FCase Refused[] = {
		{ TEXT("no class"), nullptr },
		{ TEXT("an actor class without a despawnable component"), ARoomsTestMarker::StaticClass() },
	};
	for (const FCase& Case : Refused)
	{
		// Still carries the valid GUID of the good entry, so a slot left filled by a refusal would
		// be noticed.
		FDespawnedActorInfo Bad = Info;
		Bad.ActorClass = Case.Class;
		// Counted before and after, so that a refusal which spawns the actor first and leaves it
		// behind fails too.
		const int32 Markers = Living<ARoomsTestMarker>().Num();
		EXPECT_EQ(UDespawnableActorComponent::Respawn(World, Bad), nullptr) << Case.Name;
		EXPECT_EQ(Living<ARoomsTestMarker>().Num(), Markers) << Case.Name;
		EXPECT_FALSE(UDespawnableActorComponent::HackyInfo.UniqueActorGUID.IsValid()) << Case.Name;
	}

	// A rootless class: an actor of the class begins play later with the slot already empty.
	FDespawnedActorInfo Rootless;
	Rootless.ActorClass = ARoomsTestRootlessPersistable::StaticClass();
	Rootless.UniqueActorGUID = ItemGuid;
	Rootless.ActorTransform = FTransform(FRotator(0.f, 90.f, 0.f), RoomCenter(2));
	AActor* Forced = UDespawnableActorComponent::Respawn(World, Rootless);
	ASSERT_NE(Forced, nullptr);
	EXPECT_FALSE(UDespawnableActorComponent::HackyInfo.UniqueActorGUID.IsValid()) << "no component consumed it: cleared all the same";

	// No stored scale: the class default's, never a zero scale.
	Info.ActorTransform.SetScale3D(FVector::ZeroVector);
	ARoomsTestPersistable* Unscaled = Cast<ARoomsTestPersistable>(UDespawnableActorComponent::Respawn(World, Info));
	ASSERT_NE(Unscaled, nullptr);
	EXPECT_EQ(Unscaled->GetActorScale3D(), FVector::OneVector);
}

// Follows one room through two visits. On the first the level stays loaded and the restore works
// on living actors; on the second the level is loaded anew and the placed actors settle their own
// fate before the restore runs.
TEST_F(FRoomSnapshotTest, ALeftRoomComesBackAsItWasLeft)
{
	// Room 1: a door placed in its level and opened, a pickup dropped loose in it, an item placed
	// in its level and collected.
	ULevel* Level = ShownLevel(1);
	Show(1);
	ARoomsTestPersistable* Door = Place<ARoomsTestPersistable>(Level, RoomCenter(1), DoorGuid);
	ARoomsTestPersistable* Item = Place<ARoomsTestPersistable>(Level, RoomCenter(1) + FVector(200.f, 0.f, 0.f), ItemGuid);
	ARoomsTestPersistable* Pickup = SpawnLoose<ARoomsTestPersistable>(RoomCenter(1) + FVector(0.f, 200.f, 0.f));
	ASSERT_TRUE(Door && Item && Pickup);
	// SpawnLoose does no more than spawn, so the room's list of runtime-spawned actors is filled
	// here by hand.
	Record(1).RuntimeSpawnedTrackerlessActors.Add(Pickup);
	Door->Value = 1;
	Pickup->Value = 5;
	// Stands for being collected: the actor remains in the world but gives the capture no entry.
	Item->Despawnable->DisableSerializationCalls(true);
	// Copied now, because the hide destroys the pickup.
	const FGuid PickupGuid = Pickup->Despawnable->UniqueActorGUID;

	FRoomsLog Log;
	// First visit: the level stays loaded; the door is restored in place, the loose pickup (an
	// orphan of the persistent level, destroyed at the hide) is respawned once.
	Hide(1);
	EXPECT_FALSE(IsValid(Pickup)) << "an orphan goes when its room hides";
	EXPECT_TRUE(HasNoGuidTwice(Stored(1)));
	EXPECT_EQ(Stored(1).Num(), 2) << "the door and the pickup; the collected item gives no entry";
	EXPECT_TRUE(Stored(1).bOnRoomBeginHideSnapshotCapturedOnce);
	// Changed while the room is hidden, so the 1 expected later must have come from the snapshot.
	Door->Value = 0;
	Show(1);
	Activate(1);
	EXPECT_TRUE(Log.Lines.Contains(TEXT("Rooms: Room 1 restored: 1 in place, 1 respawned, 0 duplicates")));
	// The door, the collected item, which is still in its loaded level, and the respawned pickup.
	EXPECT_EQ(Living<ARoomsTestPersistable>().Num(), 3) << "no second door";
	EXPECT_EQ(Door->Value, 1);
	ASSERT_EQ(Record(1).RuntimeSpawnedTrackerlessActors.Num(), 1) << "the hide let go of the destroyed pickup";
	ARoomsTestPersistable* Respawned = Cast<ARoomsTestPersistable>(Record(1).RuntimeSpawnedTrackerlessActors.Last().Get());
	ASSERT_NE(Respawned, nullptr);
	EXPECT_EQ(Respawned->Value, 5);
	EXPECT_EQ(Respawned->Despawnable->UniqueActorGUID, PickupGuid);
	EXPECT_EQ(Stored(1).Num(), 0) << "an applied snapshot is emptied";
	EXPECT_FALSE(UDespawnableActorComponent::HackyInfo.UniqueActorGUID.IsValid());

	// Second visit: the level unloads and loads again. The door restores itself as its level
	// loads; the collected item is an orphan and stays gone.
	Hide(1);
	// Destroying the placed actors stands in for the unload of their level.
	Door->Destroy();
	Item->Destroy();
	ULevel* Reloaded = ShownLevel(1);
	ARoomsTestPersistable* NewDoor = Place<ARoomsTestPersistable>(Reloaded, RoomCenter(1), DoorGuid);
	EXPECT_EQ(Place<ARoomsTestPersistable>(Reloaded, RoomCenter(1), ItemGuid), nullptr);
	ASSERT_NE(NewDoor, nullptr);
	EXPECT_EQ(NewDoor->Value, 1);
	Show(1);
	Activate(1);
	// Nothing is in place this time: the new door took its entry out of the snapshot as it was
	// placed, which leaves the pickup alone to respawn.
	EXPECT_TRUE(Log.Lines.Contains(TEXT("Rooms: Room 1 restored: 0 in place, 1 respawned, 0 duplicates")));
	EXPECT_EQ(Living<ARoomsTestPersistable>().Num(), 2) << "the reloaded door and the pickup, respawned once more";
}

// Repeated captures must not pile up entries, and a capture for a resume point works on a copy
// that leaves the overseer's own records untouched.
TEST_F(FRoomSnapshotTest, CaptureMergesByGuidAndLeavesTheLiveRecordsAlone)
{
	Show(1);
	ARoomsTestTrackedPersistable* Kept = SpawnLoose<ARoomsTestTrackedPersistable>(RoomCenter(1));
	ARoomsTestTrackedPersistable* ResumeOnly = SpawnLoose<ARoomsTestTrackedPersistable>(RoomCenter(1) + FVector(100.f, 0.f, 0.f));
	// Moves both actors from no room (-1) into room 1's tracking, which is where the capture finds
	// them.
	Overseer()->TransferTrackedActorRooms(Kept, -1, 1);
	Overseer()->TransferTrackedActorRooms(ResumeOnly, -1, 1);
	Kept->Despawnable->bCanBeDespawned = false;
	ResumeOnly->Despawnable->bConsiderForPersistence = false;

	Kept->Value = 1;
	FRoomSnapshot& First = Overseer()->CaptureRoomActorsIntoExistingRoomSnapshot(1, true);
	ASSERT_EQ(First.Num(), 1) << "a resume-only actor stays out of an ordinary capture";
	EXPECT_TRUE(IsValid(Kept)) << "an actor that may not be despawned is recorded and left alive";
	Kept->Value = 2;
	// The same actor again, alive and with another Value. Its GUID is already in the snapshot, so
	// the count stays at 1.
	FRoomSnapshot& Second = Overseer()->CaptureRoomActorsIntoExistingRoomSnapshot(1, true);
	ASSERT_EQ(Second.Num(), 1) << "the stored entry wins: never two of one GUID";

	// Raised just around the copy. With it on, the actor that bConsiderForPersistence kept out of
	// the capture above is let in.
	USuspendAndResume::Get(World)->SetSavingSuspendData(true);
	// Copied by value before the call, for the comparison with the live records afterwards.
	const TArray<FBiomeData> Before = Overseer()->BiomeMaps;
	const TArray<FBiomeData> Copy = Overseer()->CaptureEveryRoomSnapshot(false, true);
	USuspendAndResume::Get(World)->SetSavingSuspendData(false);
	const FRoomPersistenceData* CopiedRoom = Copy[0].FindRoom(1);
	ASSERT_NE(CopiedRoom, nullptr);
	// The entry already stored for Kept plus a new one for ResumeOnly.
	EXPECT_EQ(CopiedRoom->SubLevelSnapshots[0].Num(), 2) << "saving a resume point takes the resume-only actor too";
	EXPECT_TRUE(CopiedRoom->SubLevelSnapshots[0].bOnRoomBeginHideSnapshotCapturedOnce) << "a game-ready room is marked in the copy";
	EXPECT_EQ(Stored(1).Num(), 1) << "the live records are as they were";
	EXPECT_FALSE(Stored(1).bOnRoomBeginHideSnapshotCapturedOnce);
	EXPECT_EQ(Overseer()->BiomeMaps[0].RoomPersistenceDatas.Num(), Before[0].RoomPersistenceDatas.Num());

	// A room index of -1 yields an empty snapshot.
	EXPECT_EQ(Overseer()->CaptureRoomActorsIntoExistingRoomSnapshot(-1, false).Num(), 0);
}

// Three placed actors, each spared or taken for its own reason, go through repeated despawns and a
// hide. However often the room is recorded, each may have one entry.
TEST_F(FRoomSnapshotTest, DespawnsSpareWhatMayNotGoAndNeverRecordAnActorTwice)
{
	ULevel* Level = ShownLevel(1);
	ULevel* NeverLOD = ShownLevel(1);
	// The handle added last is that of the second level, so the first stays an ordinary one.
	Rooms[1]->StreamingHandles.Last().NeverLODs = true;
	Show(1);
	ARoomsTestPersistable* Stays = Place<ARoomsTestPersistable>(Level, RoomCenter(1), DoorGuid);
	ARoomsTestPersistable* Goes = Place<ARoomsTestPersistable>(Level, RoomCenter(1), ItemGuid);
	ARoomsTestPersistable* Refuses = Place<ARoomsTestPersistable>(NeverLOD, RoomCenter(1), FGuid(9, 9, 9, 9));
	ASSERT_TRUE(Stays && Goes && Refuses);
	Goes->Despawnable->bCanDespawnOnRoomDeactivation = true;
	// Refuses may go on deactivation just as Goes may, so its survival is due to its never-LOD
	// level.
	Refuses->Despawnable->bCanDespawnOnRoomDeactivation = true;

	Overseer()->DespawnDespawnablesInRoom(1, true);
	EXPECT_TRUE(IsValid(Stays)) << "a deactivation spares what may not despawn on deactivation";
	EXPECT_FALSE(IsValid(Goes));
	EXPECT_TRUE(IsValid(Refuses)) << "a never-LOD actor refuses";
	EXPECT_EQ(Stored(1).Num(), 2);

	Overseer()->DespawnDespawnablesInRoom(1, true);
	EXPECT_EQ(Stored(1).Num(), 2) << "a second despawn adds nothing";
	Hide(1);
	Overseer()->DespawnDespawnablesInRoom(1, false);
	EXPECT_FALSE(IsValid(Stays)) << "a call that is not a deactivation despawns it";
	// Three entries for the three placed actors.
	EXPECT_EQ(Stored(1).Num(), 3);
	EXPECT_TRUE(HasNoGuidTwice(Stored(1))) << "hide, despawn, hide again: one entry per actor";

	// StoreActorInRoomSnapshot: a refusal stores nothing.
	EXPECT_FALSE(UMasterOverseer::StoreActorInRoomSnapshot(World, Refuses, 1).IsValid());
	ARoomsTestPersistable* Loose = SpawnLoose<ARoomsTestPersistable>(RoomCenter(2));
	// Read first, because storing the actor also destroys it.
	const FGuid LooseGuid = Loose->Despawnable->UniqueActorGUID;
	EXPECT_EQ(UMasterOverseer::StoreActorInRoomSnapshot(World, Loose, 2), LooseGuid);
	// Find returns an index, so 0 means the first entry; a miss would be INDEX_NONE.
	EXPECT_EQ(Stored(2).Find(LooseGuid), 0);
}

// Runs the same hide with the console variable at 0 and at 1: the orphan is destroyed and recorded
// both times, and the setting decides whether its entry is marked as destroyed while hidden.
TEST_F(FRoomSnapshotTest, OrphansAreDestroyedAtTheHideAndMarkedOnlyWhenAsked)
{
	struct FCase
	{
		int32 CVar;
		bool bMarked;
	};
	for (const FCase& Case : { FCase{ 0, false }, FCase{ 1, true } })
	{
		SpawningConsoleVariables::CVarIgnoreDestroyedActorsOnRespawn->Set(Case.CVar);
		Show(1);
		ARoomsTestPersistable* Orphan = SpawnLoose<ARoomsTestPersistable>(RoomCenter(1));
		Record(1).RuntimeSpawnedTrackerlessActors.Add(Orphan);
		const FGuid Guid = Orphan->Despawnable->UniqueActorGUID;
		Hide(1);
		EXPECT_FALSE(IsValid(Orphan)) << Case.CVar;
		const int32 Entry = Stored(1).Find(Guid);
		ASSERT_NE(Entry, INDEX_NONE) << Case.CVar;
		EXPECT_EQ(Stored(1)[Entry].bDestroyedWhileHidden, Case.bMarked) << Case.CVar;
		// The next pass must not find this pass's entry.
		Stored(1).Empty(TEXT("next case"));
	}

	// At 2 a marked entry is respawned without looking at the room's actors.
	SpawningConsoleVariables::CVarIgnoreDestroyedActorsOnRespawn->Set(2);
	// The hides above set this flag and the snapshot is now empty, so a placed actor would find
	// itself unlisted and be destroyed. Clearing the flag lets it live.
	Stored(1).bOnRoomBeginHideSnapshotCapturedOnce = false;
	Show(1);
	ARoomsTestPersistable* Present = Place<ARoomsTestPersistable>(ShownLevel(1), RoomCenter(1), DoorGuid);
	ASSERT_NE(Present, nullptr);
	FDespawnedActorInfo Info = Present->Despawnable->GenerateRespawnInfo();
	// The entry describes an actor that is alive in the room. The mark makes the restore skip the
	// search for it, so a second actor appears beside it and the count below is 2.
	Info.bDestroyedWhileHidden = true;
	FRoomSnapshot Snapshot;
	Snapshot.Add(Info);
	EXPECT_TRUE(Overseer()->RestoreRoomStateFromSnapshot(Snapshot, 1, false, false));
	EXPECT_EQ(Living<ARoomsTestPersistable>().Num(), 2);
	// Console variables outlive a test, so the value goes back to 0 for those that follow.
	SpawningConsoleVariables::CVarIgnoreDestroyedActorsOnRespawn->Set(0);
}

// A reset asked to wait just sets a flag, since the room may still be in use. A reload does not
// wait: a ready room is hidden first and reset right after.
TEST_F(FRoomSnapshotTest, ResetsWaitForTheHideOfAReadyRoomAndReloadsDoNot)
{
	// A blank entry gives the record something to lose, so a reset done too early would show.
	Stored(1).Add(FDespawnedActorInfo());
	UMasterOverseer::ResetRoomPersistenceData(World, 1, true);
	EXPECT_TRUE(Record(1).bResetOnRoomUnload);
	EXPECT_EQ(Record(1).SubLevelSnapshots.Num(), 1) << "only the flag until the room is hidden";

	Show(2);
	Stored(2).Add(FDespawnedActorInfo());
	// Listening starts before both reloads, so the recorded order covers them from the first
	// event.
	URoomEventRecorder* Recorder = Listen();
	UMasterOverseer::ResetAndReloadRoom(World, 2);
	UMasterOverseer::ResetAndReloadRoom(World, 0);
	// The ready room's reload hides it at once, and its reset follows the hide; the room that was
	// not ready is reset before anything else happens to it.
	EXPECT_EQ(Recorder->Events, TArray<FString>({ TEXT("unready 2"), TEXT("reset 2"), TEXT("reset 0") }));
	EXPECT_FALSE(Record(2).HasSnapshotData());

	// The rooms are 0 to 2, so 9 and -1 both lie outside. Neither call may add a record, and the
	// count stays at 3.
	UMasterOverseer::ResetAndReloadRoom(World, 9);
	UMasterOverseer::ResetRoomPersistenceData(World, -1, false);
	EXPECT_EQ(Overseer()->GetBiomeData(EBiome::AlienForest).RoomPersistenceDatas.Num(), 3) << "no record for a room the biome lacks";
}

// Brings back a single actor by its GUID, without a restore of the whole room.
TEST_F(FRoomSnapshotTest, OneStoredActorComesBackOnAsk)
{
	ARoomsTestPersistable* Loose = SpawnLoose<ARoomsTestPersistable>(RoomCenter(1));
	Loose->Value = 6;
	// Storing takes the actor out of the world, so the zero count below shows that the wrong GUID
	// brought nothing back.
	const FGuid Guid = UMasterOverseer::StoreActorInRoomSnapshot(World, Loose, 1);
	ASSERT_TRUE(Guid.IsValid());

	UMasterOverseer::RestoreActorFromSnapshot(World, 1, FGuid(1, 2, 3, 4));
	EXPECT_EQ(Living<ARoomsTestPersistable>().Num(), 0) << "a GUID the snapshot does not hold does nothing";
	UMasterOverseer::RestoreActorFromSnapshot(World, 1, Guid);
	ASSERT_EQ(Living<ARoomsTestPersistable>().Num(), 1);
	EXPECT_EQ(Living<ARoomsTestPersistable>()[0]->Value, 6);
	// The entry leaves the snapshot with the actor, so a later restore cannot make a second one
	// from it.
	EXPECT_EQ(Stored(1).Num(), 0);
}
