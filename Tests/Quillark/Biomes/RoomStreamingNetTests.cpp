/*
 * Checks that a client's rooms follow the host's streaming decisions, and that the host never
 * waits for them. The fixture runs both peers in one process over one shared map object, and the
 * host's load and show entries reach the client through the replicated network actor. A test
 * typically changes a room's active count, steps the pair until a condition holds and then reads
 * the room states. Other tests cover the load counter, the hash that keys the entries and the
 * spawning of locator actors on each peer.
 */
#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "Engine/World.h"
#include "Engine/LevelStreamingDynamic.h"
#include "EngineUtils.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "LocatorTestTypes.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenNetworkActor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "Net/NetPairTest.h"
#include "UObject/NumericProperty.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	// Collects the log lines of the Streaming category that contain "waited". The match is on the
	// message text, so rewording that diagnostic would leave Lines empty and fail the count that
	// the first test makes.
	class FWaitWarnings : public FOutputDevice
	{
	public:
		// The global log keeps a plain pointer to this device, so the destructor has to take it
		// out again before the object is gone.
		FWaitWarnings() { GLog->AddOutputDevice(this); }
		virtual ~FWaitWarnings() override { GLog->RemoveOutputDevice(this); }
		using FOutputDevice::Serialize;
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (Category == TEXT("Streaming") && FString(V).Contains(TEXT("waited")))
			{
				Lines.Add(V);
			}
		}
		TArray<FString> Lines;
	};

	/*
	 * One room of one map on the host and on its client, each peer with its own room actor (as
	 * each peer builds its rooms from the shared map), the host's network actor replicated to the
	 * client. The room's level is a shipped room map.
	 */
	class FRoomStreamingNetTest : public FNetPairTest
	{
	protected:
		// With 0.1 s a step, Step(20) below stands for two seconds of play.
		virtual void ConfigureNetPair(FNetPairOptions& Options) override { Options.DeltaSeconds = 0.1f; }

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			// The content directory and the delay variable belong to the whole process, so their
			// values are kept here and put back in TearDown; otherwise they would leak into later
			// tests.
			SavedContentDir = FPaths::ProjectContentDir();
			SavedDelay = LevelRuntimeConsoleVariables::CVarClientLevelLoadDelay.GetValueOnGameThread();
			// Package paths under /Game resolve against this directory, so it must point at the
			// project's content before a room starts to load.
			FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
			Map.Reset(NewObject<ULevelGenMap>());
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map.Get());
			Info->RoomName = TEXT("Corner_Small");
			Info->StreamInfo.StreamName = TEXT("/Game/Maps/Rooms/Corner_Small");
			Info->StreamInfo.BaseFileName = TEXT("Corner_Small");
			Info->StreamInfo.LongPackageName = Info->StreamInfo.StreamName;
			Map->Rooms.AddDefaulted_GetRef().Room = Info;
			ServerNetwork = SpawnOnServer<ALevelGenNetworkActor>();
			ClientNetwork = ReplicateToClient<ALevelGenNetworkActor>(ServerNetwork);
			ASSERT_NE(ClientNetwork, nullptr);
			// The client checks the host's entries against its map, as its rooms tell it.
			ClientNetwork->UseMap(Map.Get());
			// The host's room is handed its network actor while the client's gets none, yet it
			// still follows the entries that reach ClientNetwork.
			ServerRoom = ALevelGenRoomStreamingActor::Spawn(HostPC(), FTransform::Identity, Map.Get(), nullptr, 0, 0, false, false, false, ServerNetwork);
			ClientRoom = ALevelGenRoomStreamingActor::Spawn(ClientPC(), FTransform::Identity, Map.Get(), nullptr, 0, 0, false, false, false, nullptr);
			ASSERT_TRUE(ServerRoom != nullptr && ClientRoom != nullptr);
		}

		virtual void TearDown() override
		{
			LevelRuntimeConsoleVariables::CVarClientLevelLoadDelay->Set(SavedDelay);
			FPaths::SetProjectContentDir(SavedContentDir);
			Map.Reset();
			FNetPairTest::TearDown();
		}

		void SetDelay(float Seconds) { LevelRuntimeConsoleVariables::CVarClientLevelLoadDelay->Set(Seconds); }

		TStrongObjectPtr<ULevelGenMap> Map;
		ALevelGenNetworkActor* ServerNetwork = nullptr;
		ALevelGenNetworkActor* ClientNetwork = nullptr;
		ALevelGenRoomStreamingActor* ServerRoom = nullptr;
		ALevelGenRoomStreamingActor* ClientRoom = nullptr;
		FString SavedContentDir;
		float SavedDelay = 0.f;
	};
}

TEST_F(FRoomStreamingNetTest, AClientRoomWaitsForTheHostsDecisionsAndWaitsAgainAfterTheHostUnloads)
{
	// Has to exist before the wait starts, or the diagnostic would go unrecorded.
	const FWaitWarnings Warnings;
	ClientRoom->ModifyActiveCount(ClientPC(), true, TEXT("Test"));
	// Just past the 30 s limit, so the diagnostic has come and a repeat on each later tick would
	// show up as a count above 1.
	AdvanceTime(31.f);
	EXPECT_TRUE(ClientRoom->IsUnloaded()) << "nothing decided by the host yet";
	EXPECT_EQ(ClientRoom->GetNumTimesLoaded(), 0);
	EXPECT_EQ(Warnings.Lines.Num(), 1) << "one diagnostic after 30 s";

	ServerRoom->ModifyActiveCount(HostPC(), true, TEXT("Test"));
	EXPECT_TRUE(ServerRoom->IsLoading()) << "the host never waits";
	ASSERT_TRUE(StepUntil([&] { return ClientRoom->IsShown(); }));
	EXPECT_TRUE(ServerRoom->IsShown());
	EXPECT_TRUE(ClientNetwork->CanLoadRoom(0));

	// The host's unload makes its choices stale: the client's next load waits for new ones.
	ServerRoom->ModifyActiveCount(HostPC(), false, TEXT("Test"));
	// Waits for the client's side as well. The unload reaches it by replication, and a reload
	// asked for earlier could still go ahead on the old decisions.
	ASSERT_TRUE(StepUntil([&] { return ServerRoom->IsUnloaded() && !ClientNetwork->CanLoadRoom(0); }));
	ClientRoom->ModifyActiveCount(ClientPC(), false, TEXT("Test"));
	ASSERT_TRUE(StepUntil([&] { return ClientRoom->IsUnloaded(); }));
	ClientRoom->IncrementActiveCount(ClientPC(), TEXT("Again"));
	// Gives a wrong load two seconds to show itself before the room is checked.
	Step(20);
	EXPECT_TRUE(ClientRoom->IsUnloaded());
	ServerRoom->ModifyActiveCount(HostPC(), true, TEXT("Test"));
	EXPECT_TRUE(StepUntil([&] { return ClientRoom->IsResident(); }));
	// The first load and this one; asking while the host had not decided does not count as a load.
	EXPECT_EQ(ClientRoom->GetNumTimesLoaded(), 2);
}

TEST_F(FRoomStreamingNetTest, TheClientDelayHoldsAClientLoadOnlyAndCountsFromWhenTheRoomWasWanted)
{
	SetDelay(2.f);
	ServerRoom->ModifyActiveCount(HostPC(), true, TEXT("Test"));
	EXPECT_TRUE(ServerRoom->IsLoading()) << "no delay on the host";
	// The host's decision must have arrived before the clock starts, or waiting for it would be
	// mixed up with the delay.
	ASSERT_TRUE(StepUntil([&] { return ClientNetwork->CanLoadRoom(0); }));
	// By 10 s the client's world is far older than the 2 s delay. A delay measured from the start
	// of the world would already be over and the room would load at once, which the checks below
	// would catch. The 400 steps allow up to 40 s to get there.
	ASSERT_TRUE(StepUntil([&] { return ClientWorld->GetTimeSeconds() >= 10.0; }, 400));
	const double WantedAt = ClientWorld->GetTimeSeconds();
	ClientRoom->IncrementActiveCount(ClientPC(), TEXT("Test"));
	EXPECT_FALSE(ClientRoom->IsLoading());
	// The margin of 1e-4 absorbs rounding in the summed 0.1 s steps. Wanted at 10.0, the room must
	// stay unloaded until 12.0; without the margin a clock at 11.9999999 would run the loop once
	// more and fail on a load that came in time.
	while (ClientWorld->GetTimeSeconds() < WantedAt + 2.0 - 1e-4)
	{
		ASSERT_FALSE(ClientRoom->IsLoading() || ClientRoom->IsResident()) << ClientWorld->GetTimeSeconds();
		Step();
	}
	EXPECT_TRUE(ClientRoom->IsLoading() || ClientRoom->IsResident()) << "the first tick at or after the delay loads";
}

TEST_F(FRoomStreamingNetTest, TheLoadCountReachesTheClientAndNeverGoesBack)
{
	// The fixture builds a room on each peer separately. This test needs the host's own room
	// copied over the network, so replication is turned on before ReplicateToClient.
	ServerRoom->SetReplicates(true);
	ServerRoom->ModifyActiveCount(HostPC(), true, TEXT("Test"));
	ALevelGenRoomStreamingActor* Copy = ReplicateToClient<ALevelGenRoomStreamingActor>(ServerRoom);
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->GetNumTimesLoaded(), 1);

	// A late value below the one already held is stale.
	FIntProperty* Loads = CastField<FIntProperty>(ALevelGenRoomStreamingActor::StaticClass()->FindPropertyByName(TEXT("NumTimesLoaded")));
	ASSERT_NE(Loads, nullptr);
	// Imitates a late update: the property takes the value 0 first, then the notify runs with the
	// former value, 1, and has to restore it. The notify's single int32 argument is its whole
	// parameter block, so the address of OldValue can be passed as it is.
	Loads->SetPropertyValue_InContainer(Copy, 0);
	int32 OldValue = 1;
	Copy->ProcessEvent(Copy->FindFunction(TEXT("OnRep_NumTimesLoaded")), &OldValue);
	EXPECT_EQ(Copy->GetNumTimesLoaded(), 1);
}

// A client room streams exactly the dressing the host chose once the host's entries arrive, and
// an entry for a room its map does not have changes nothing.
TEST_F(FRoomStreamingNetTest, AClientRoomFollowsTheHostsDressingChoiceForRoomsOfItsMap)
{
	// The same room as in the fixture's map plus one dressing sublevel. The client's level list
	// therefore has two entries, the room's own level first and the dressing second.
	TStrongObjectPtr<ULevelGenMap> Dressed(NewObject<ULevelGenMap>());
	ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Dressed.Get());
	Info->RoomName = Map->Rooms[0].Room->RoomName;
	Info->StreamInfo = Map->Rooms[0].Room->StreamInfo;
	FRoomLevelStreamInfo& Dressing = Info->SubLevelInfos.AddDefaulted_GetRef();
	Dressing.StreamName = TEXT("/Game/Maps/Rooms/Hall_Large_Dressing");
	Dressing.BaseFileName = TEXT("Hall_Large_Dressing");
	Dressing.LongPackageName = Dressing.StreamName;
	Dressed->Rooms.AddDefaulted_GetRef().Room = Info;
	ALevelGenRoomStreamingActor* Client = ALevelGenRoomStreamingActor::Spawn(ClientPC(), FTransform::Identity, Dressed.Get(), nullptr, 0, 0, false, false, false, nullptr);
	ASSERT_NE(Client, nullptr);

	// A room the client's map lacks: nothing the client does follows from it.
	ServerNetwork->AddCachedLevelShow(7, TEXT("Corner_Small"), true);
	Client->ModifyActiveCount(ClientPC(), true, TEXT("Test"));
	Step(10);
	EXPECT_TRUE(Client->IsUnloaded()) << "still waiting for its own room's decisions";

	// The dressing is recorded as false rather than left out, because a level without an entry
	// counts as one to load and show.
	ServerNetwork->AddCachedLevelLoad(0, TEXT("Corner_Small"), true);
	ServerNetwork->AddCachedLevelShow(0, TEXT("Corner_Small"), true);
	ServerNetwork->AddCachedLevelLoad(0, TEXT("Hall_Large_Dressing"), false);
	ServerNetwork->AddCachedLevelShow(0, TEXT("Hall_Large_Dressing"), false);
	ASSERT_TRUE(StepUntil([&] { return Client->IsShown(); }));
	ASSERT_EQ(Client->GetAllLevels().Num(), 2);
	EXPECT_NE(Client->GetAllLevels()[0].FullLevel->GetLoadedLevel(), nullptr);
	EXPECT_EQ(Client->GetAllLevels()[1].FullLevel->GetLoadedLevel(), nullptr) << "the host left the dressing out";
	EXPECT_FALSE(ClientNetwork->ShouldLoadLevel(0, TEXT("Hall_Large_Dressing")));
	EXPECT_TRUE(ClientNetwork->ShouldShowLevel(7, TEXT("Corner_Small"))) << "no entry is taken for room 7";
}

TEST(LevelGenNetworkActorKeys, NamesHashAsTheirTwoByteCharactersAndUnrecordedLevelsLoad)
{
	struct FCase
	{
		const TCHAR* Name;
		uint32 Crc;
	};
	// CRC-32 (zlib) of the names as UTF-16LE bytes, from a separate implementation.
	for (const FCase& Case : {FCase{TEXT(""), 0u}, FCase{TEXT("Foo"), 0xe9e3d8efu}, FCase{TEXT("foo"), 0xee4fddd9u}})
	{
		EXPECT_EQ(ALevelGenNetworkActor::GetStrHash(Case.Name), Case.Crc) << TCHAR_TO_UTF8(Case.Name);
	}
	// The entries can be added and queried on a bare object, so no world or connection is needed
	// here.
	ALevelGenNetworkActor* Actor = NewObject<ALevelGenNetworkActor>();
	EXPECT_TRUE(Actor->GetIsReplicated());
	EXPECT_TRUE(Actor->bAlwaysRelevant);
	EXPECT_TRUE(Actor->ShouldLoadLevel(3, TEXT("Foo")));
	EXPECT_TRUE(Actor->ShouldShowLevel(3, TEXT("Foo")));
	Actor->AddCachedLevelLoad(3, TEXT("Foo"), false);
	EXPECT_FALSE(Actor->ShouldLoadLevel(3, TEXT("Foo")));
	// The hash is case sensitive, so "foo" does not find the entry made for "Foo" and falls back
	// to the default of loading.
	EXPECT_TRUE(Actor->ShouldLoadLevel(3, TEXT("foo"))) << "another key";
}

// A locator whose class replicates is spawned by the host only: the client's loader reports it
// as spawning nothing, and its group completes; a class that does not replicate spawns on both.
TEST_F(FRoomStreamingNetTest, AReplicatedLocatorClassSpawnsOnTheHostOnly)
{
	struct FPeer
	{
		UWorld* World;
		int32 Completions = 0;
	};
	for (FPeer Peer : {FPeer{ServerWorld}, FPeer{ClientWorld}})
	{
		ULevelGenMapIngame* Ingame = NewObject<ULevelGenMapIngame>(Peer.World);
		Ingame->MapData = Map.Get();
		// One locator of each kind is added to the map that both peers share.
		for (UClass* Class : {ALocatorTestReplicatedActor::StaticClass(), ALocatorTestActor::StaticClass()})
		{
			FLevelGenMapLocatorInstance& Locator = Map->Locators.AddDefaulted_GetRef();
			Locator.SelectedActorClass = TSoftClassPtr<AActor>(FSoftObjectPath(Class));
		}
		Ingame->SpawnLocatorActors(Peer.World, ELocatorSpawnMode::InitialSpawn, -1, FSimpleDelegate::CreateLambda([&Peer] { ++Peer.Completions; }));
		// The classes are requested asynchronously, so the frame counter, the core ticker and the
		// worlds are advanced by hand until the group completes, for ten frames at most.
		for (int32 Frame = 0; Frame < 10 && Peer.Completions == 0; ++Frame)
		{
			// The streamable manager serves requests of earlier frames.
			++GFrameCounter;
			FTSTicker::GetCoreTicker().Tick(0.1f);
			Step();
		}
		EXPECT_EQ(Peer.Completions, 1);
		int32 OwnReplicated = 0;
		int32 OwnPlain = 0;
		for (TActorIterator<ALocatorTestActor> It(Peer.World); It; ++It)
		{
			// The host's pass runs first, so the client's world may already hold a replicated copy
			// of the host's actor. That copy has no authority on the client; only actors the peer
			// spawned itself are counted.
			const bool bOwn = It->HasAuthority();
			OwnReplicated += bOwn && It->IsA<ALocatorTestReplicatedActor>() ? 1 : 0;
			OwnPlain += bOwn && !It->IsA<ALocatorTestReplicatedActor>() ? 1 : 0;
		}
		const bool bHost = Peer.World == ServerWorld;
		EXPECT_EQ(OwnReplicated, bHost ? 1 : 0) << (bHost ? "host" : "client");
		EXPECT_EQ(OwnPlain, 1) << (bHost ? "host" : "client");
		// Cleared for the next pass, which would otherwise spawn from four locators instead of
		// two.
		Map->Locators.Reset();
	}
}

// The host's entries are checked before a client uses them: a second entry for one sublevel is
// ignored, and a room takes no more entries than it has sublevels (the one-level room here).
TEST_F(FRoomStreamingNetTest, AClientIgnoresDuplicateAndSurplusHostEntries)
{
	// The array is reached by reflection and filled directly, so the test decides exactly which
	// entries go out, duplicates included. The type used in the cast below must match the
	// property's declared type.
	FProperty* Property = ALevelGenNetworkActor::StaticClass()->FindPropertyByName(TEXT("CachedLevelLoadsAndShows"));
	ASSERT_NE(Property, nullptr);
	TArray<FLevelLoadNetworkCacheEntry>& Entries = *Property->ContainerPtrToValuePtr<TArray<FLevelLoadNetworkCacheEntry>>(ServerNetwork);
	const auto Entry = [](const TCHAR* Name, bool bLoad) {
		FLevelLoadNetworkCacheEntry Made;
		Made.RoomIndex = 0;
		Made.LevelNameHash = ALevelGenNetworkActor::GetStrHash(Name);
		Made.bLoadLevel = bLoad;
		Made.bShowLevel = bLoad;
		Made.bFullyCalculated = true;
		return Made;
	};
	// The order matters. Corner_Small comes first as false and again as true, so a true answer
	// would mean the duplicate had won. Other is one entry too many for a room with one level; its
	// false must be ignored, which leaves the default of true.
	Entries = {Entry(TEXT("Corner_Small"), false), Entry(TEXT("Corner_Small"), true), Entry(TEXT("Other"), false)};
	ServerNetwork->ForceNetUpdate();
	// All three entries arrive and stay readable on the client. The limits apply to what it
	// answers from them, not to what it receives.
	ASSERT_TRUE(StepUntil([&] { return ClientNetwork->GetCachedEntries().Num() == 3; }));
	EXPECT_FALSE(ClientNetwork->ShouldLoadLevel(0, TEXT("Corner_Small"))) << "the first of two entries holds";
	EXPECT_TRUE(ClientNetwork->ShouldLoadLevel(0, TEXT("Other"))) << "one entry is all a one-level room takes";
	EXPECT_TRUE(ClientNetwork->CanLoadRoom(0));
}
