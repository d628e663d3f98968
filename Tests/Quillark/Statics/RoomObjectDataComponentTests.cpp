/*
 * Checks how a room object's data component finds, makes and gives up its instance in the map's
 * ObjectDatas array. The fixture supplies instance 0 in Vault and 1 in Annex under one Guid, so a
 * test picks the expected instance by the spot and Guid it gives LoadActor. Updates are delivered
 * on a later tick, which is why the counters are read on both sides of Step. The last test reads
 * the same instances through a console command and its log.
 */
#include "CorvainGameplayStatics.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomObjectDataComponent.h"
#include "Engine/Engine.h"
#include "Logging/CapturedLog.h"
#include "Misc/OutputDevice.h"
#include "RoomObjectDataTest.h"

namespace
{
	// Differs from the fixture's Guid 1-2-3-4, so no instance matches it until an actor carrying
	// it is loaded.
	const FGuid SecondGuid(9, 9, 9, 9);

	// Swallows what Exec writes to its output device; the command test reads the captured log
	// instead.
	class FNullOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override {}
	};
}

TEST_F(FRoomObjectDataTest, PreparingLinksTheInstanceOfItsGuidAndRoom)
{
	ARoomObjectTestActor* InVault = LoadActor(VaultSpot());
	ARoomObjectTestActor* InAnnex = LoadActor(AnnexSpot());
	// Both actors carry the same Guid, so the room they stand in has to decide: Y 3100 falls in
	// Vault, centred on 3000, and Y 6100 in Annex, centred on 6000.
	EXPECT_EQ(InVault->Data->ObjectDataIndex, 0);
	EXPECT_EQ(InAnnex->Data->ObjectDataIndex, 1) << "one sublevel in two rooms: one instance each";
	EXPECT_EQ(Instance(0).Comp.Get(), InVault->Data);
	EXPECT_EQ(Instance(1).Comp.Get(), InAnnex->Data);
	EXPECT_TRUE(InVault->Data->IsDataInitialized());
	EXPECT_EQ(InVault->DataInitializations, 1);
	EXPECT_EQ(InVault->DataUpdates, 0) << "the first update comes on the next tick";
	Step();
	EXPECT_EQ(InVault->DataUpdates, 1);
	EXPECT_EQ(InAnnex->Data->GetDataHandle().RoomIndex, Annex);
	EXPECT_EQ(Map->ObjectDatas.Num(), 2) << "no instance made";
}

TEST_F(FRoomObjectDataTest, AnObjectTheMapDidNotKnowGetsAnInstanceInEachRoom)
{
	ARoomObjectTestActor* InVault = LoadActor(VaultSpot(), false, &SecondGuid);
	ARoomObjectTestActor* InAnnex = LoadActor(AnnexSpot(), false, &SecondGuid);
	InVault->Data->SetParameter(TEXT("Late"), TEXT("x"));
	// The fixture's two instances plus one for each loaded actor make 4. Object data is also made
	// per actor and not per Guid, so instance 3 pairs with runtime entry 1.
	ASSERT_EQ(Map->ObjectDatas.Num(), 4);
	ASSERT_EQ(Map->RuntimeObjectDatas.Num(), 2);
	EXPECT_EQ(InVault->Data->ObjectDataIndex, 2);
	EXPECT_EQ(InAnnex->Data->ObjectDataIndex, 3);
	const FLevelGenMapRoomObjectDataInstance& Made = Instance(3);
	EXPECT_EQ(Made.ObjectData, Map->RuntimeObjectDatas[1]);
	EXPECT_EQ(Made.ObjectData->Guid, SecondGuid);
	EXPECT_EQ(Made.RoomIndex, Annex);
	EXPECT_TRUE(Made.Transform.GetLocation().Equals(AnnexSpot()));
	// These are the spawned actor's own tags; the fixture's object data lists just "Door".
	EXPECT_EQ(Made.ObjectData->ActorTags, TArray<FName>({TEXT("Door"), TEXT("Loaded")}));
	EXPECT_EQ(Made.Parameters.FindRef(TEXT("ActorClass")), FSoftObjectPath(ARoomObjectTestActor::StaticClass()).ToString());
	EXPECT_FALSE(Instance(2).Parameters.Contains(TEXT("Late"))) << "the instance copied the parameters when it was made";
}

TEST_F(FRoomObjectDataTest, AManualComponentStaysUnlinkedUntilAskedToPrepare)
{
	ARoomObjectTestActor* Actor = LoadActor(AnnexSpot(), true);
	const FLevelGenMapRoomObjectDataHandle Before = Actor->Data->GetDataHandle();
	EXPECT_EQ(Before.Id, -1);
	EXPECT_EQ(Before.RoomIndex, Annex) << "the owner's room";
	EXPECT_FALSE(Actor->Data->IsDataInitialized());
	EXPECT_FALSE(Instance(1).Comp.IsValid());
	Step();
	EXPECT_EQ(Actor->DataInitializations + Actor->DataUpdates, 0);

	Actor->Data->PrepareData();
	// The repeated call is deliberate: a second prepare must not run the initialization again.
	Actor->Data->PrepareData();
	EXPECT_EQ(Actor->Data->GetDataHandle().Id, 1);
	EXPECT_EQ(Actor->DataInitializations, 1) << "once a play";
}

TEST_F(FRoomObjectDataTest, PreparingWaitsForTheBiomeToRun)
{
	UBiomeManager* Biomes = GameState()->GetBiomeManager();
	// SetUp left the biome running, which would link the actor as soon as it begins play, so the
	// state is set back first.
	Biomes->SetCurrentBiomeState(EBiomeState::Booting);
	ARoomObjectTestActor* Actor = LoadActor();
	EXPECT_FALSE(Actor->Data->IsDataInitialized());
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
	EXPECT_EQ(Actor->Data->ObjectDataIndex, 0);
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
	EXPECT_EQ(Actor->DataInitializations, 1) << "the component stopped listening";
}

// An object whose parameter holds a handle to another hears when that one comes and goes.
TEST_F(FRoomObjectDataTest, EndingPlayUnlinksAndTellsTheObjectsThatPointAtIt)
{
	ARoomObjectTestActor* Door = LoadActor();
	ARoomObjectTestActor* Switch = LoadActor(AnnexSpot(), false, &SecondGuid);
	FLevelGenMapRoomObjectDataHandle SwitchHandle = Switch->Data->GetDataHandle();
	// The link goes one way, from the switch to the door, so the door's coming and going concerns
	// the switch and not the reverse.
	UCorvainGameplayStatics::SetRoomObjectDataHandleParameter(World, SwitchHandle, TEXT("Partner"), Door->Data->GetDataHandle());
	Step();
	// Drops the updates from loading and from the parameter write, so the 1 and 2 expected below
	// count just the door leaving and returning.
	Switch->DataUpdates = 0;

	Door->Destroy();
	EXPECT_FALSE(Instance(0).Comp.IsValid());
	// Destroy ends play at once, but the object stays in memory until garbage collection, so Door
	// can still be read here.
	EXPECT_FALSE(Door->Data->bPrepared);
	Step();
	EXPECT_EQ(Switch->DataUpdates, 1) << "the partner left";

	ARoomObjectTestActor* Reloaded = LoadActor();
	Step();
	EXPECT_EQ(Switch->DataUpdates, 2) << "the partner came back";
	EXPECT_EQ(Reloaded->DataUpdates, 1) << "the door itself points at nobody";
}

TEST_F(FRoomObjectDataTest, ARespawnedObjectTakesBackItsGuidAndItsInstance)
{
	APersistentRoomObjectTestActor* Actor = LoadActor<APersistentRoomObjectTestActor>(AnnexSpot());
	ASSERT_EQ(Actor->Data->ObjectDataIndex, 1);
	// The info has to be taken while the actor still exists; it is what carries the Guid over to
	// the respawned actor.
	FDespawnedActorInfo Info = Actor->Despawnable->GenerateRespawnInfo();
	ASSERT_NE(Info.ActorClass.Get(), nullptr);
	Actor->Destroy();
	Step();

	APersistentRoomObjectTestActor* Respawned = Cast<APersistentRoomObjectTestActor>(UDespawnableActorComponent::Respawn(World, Info));
	ASSERT_NE(Respawned, nullptr);
	EXPECT_EQ(Respawned->Data->Guid, ObjectData->Guid);
	EXPECT_EQ(Respawned->Data->ObjectDataIndex, 1);
	EXPECT_EQ(Instance(1).Comp.Get(), Respawned->Data);
	EXPECT_EQ(Map->ObjectDatas.Num(), 2) << "no instance under a fresh Guid";
}

TEST_F(FRoomObjectDataTest, TheRoomCommandPrintsEachInstanceOfTheRoomWithItsHandleAndParameters)
{
	LoadActor(AnnexSpot());
	LevelGen->RoomActors = MapView->RoomLevels; // the command waits for a booted biome's rooms
	FCapturedLog Log(TEXT("RoomObjects"));
	FNullOutput Output;
	// The first command is well formed and logs a heading and one object; the missing and the
	// non-numeric index log one line each, which makes the 4 lines expected below.
	for (const TCHAR* Command : {TEXT("Quillark.Rooms.ObjectData 1"), TEXT("Quillark.Rooms.ObjectData"), TEXT("Quillark.Rooms.ObjectData x")})
	{
		GEngine->Exec(World, Command, Output);
	}
	const FString Handle = FLevelGenMapRoomObjectDataHandle(1, Instance(1)).ToString(World);
	ASSERT_EQ(Log.Lines.size(), 4u);
	EXPECT_EQ(Log.Lines[0], "Room 1 object data: 1 instances");
	// ActorClass is expected before State although AddInstance adds them the other way round, so
	// the printed order is not the order of insertion.
	EXPECT_EQ(Log.Lines[1], std::string(TCHAR_TO_UTF8(*FString::Printf(TEXT("Object 1 %s loaded ActorClass=%s State=open"), *Handle, *Instance(1).Parameters[TEXT("ActorClass")]))));
	EXPECT_EQ(Log.CountLinesWith("give one room index"), 2);
}
