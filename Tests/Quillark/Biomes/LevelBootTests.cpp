#include "Async/GameThreadTasks.h"
#include "BiomeWorldTest.h"
#include "Containers/Ticker.h"
#include "CorvainGameState.h"
#include "Engine/AssetManager.h"
#include "Engine/LevelStreaming.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudRecipeLevelGenActor.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "LevelBootTestTypes.h"
#include "Logging/CapturedLog.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "ProceduralMeshComponent.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/Package.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "LevelBootTest.h"

using namespace LevelBootTest;

// The shipped batches are exactly what the recipe makes from their seeds; to make them again after
// a change of the recipe or the rooms, run this test with QUILLARK_WRITE_LAYOUT_BATCH=1.
TEST(ShippedLayoutBatch, IsTheRecipesOwnByteForByte)
{
	const FString PreviousContentDir = FPaths::ProjectContentDir();
	FPaths::SetProjectContentDir(ShippedContentDir());
	ARadudRecipeLevelGenActor::InstallRecipe();
	ARadudRecipeLevelGenActor* Generator = NewObject<ARadudRecipeLevelGenActor>(GetTransientPackage());
	Generator->AddToRoot();
	Generator->bCentreMapAfterGeneration = false;
	Generator->CreateRoomInfos(ShippedRooms());
	const TPair<const TArray<uint32>*, const TCHAR*> Batches[] = {{&ShippedBatchSeeds, ShippedBatchFile}, {&SwampBatchSeeds, SwampBatchFile}};
	for (const TPair<const TArray<uint32>*, const TCHAR*>& Batch : Batches)
	{
		TArray<TArray<uint8>> Blobs;
		for (const uint32 Seed : *Batch.Key)
		{
			Generator->SetRandomSeed((int32)Seed);
			ULevelGenMap* Map = Generator->GenerateMap();
			ASSERT_NE(Map, nullptr);
			EXPECT_EQ(Map->Rooms.Num(), ShippedBatchRooms) << "seed " << Seed;
			ASSERT_TRUE(FLevelGenMapBlob::Write(Map, Blobs.AddDefaulted_GetRef()));
		}
		TArray<uint8> Want;
		FMemoryWriter Writer(Want);
		ULevelGenCache::WriteBiolayoutFile(&Writer, *Batch.Key, Blobs);
		const FString Path = ShippedContentDir() / Batch.Value;
		if (std::getenv("QUILLARK_WRITE_LAYOUT_BATCH") != nullptr)
		{
			ASSERT_TRUE(FFileHelper::SaveArrayToFile(Want, *Path));
		}
		TArray<uint8> Have;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Have, *Path)) << *Path;
		EXPECT_TRUE(Have == Want) << *Path << " differs from the recipe's maps; write it again with QUILLARK_WRITE_LAYOUT_BATCH=1";
	}
	Generator->RemoveFromRoot();
	FPaths::SetProjectContentDir(PreviousContentDir);
}

TEST(LevelBootSeeds, TheNextSeedIsTheShiftAndAddIntegerHash)
{
	// Values of the six-step hash from a separate implementation of it.
	struct FCase
	{
		int32 Seed;
		uint32 Next;
	};
	for (const FCase& Case : {FCase{0, 0x6b4ed927u}, FCase{1, 0xb48681b6u}, FCase{7, 0xf3ced760u}, FCase{-1, 0xfe64c182u}})
	{
		EXPECT_EQ((uint32)ALevelGenBaseActor::HashNextSeed(Case.Seed), Case.Next) << "seed " << Case.Seed;
	}
}

TEST(LevelBootCatalogue, NeverCookedFoldersAreReadFromTheirPathEntries)
{
	struct FCase
	{
		TArray<FString> Entries;
		TArray<FString> Folders;
	};
	const FCase Cases[] = {
		{{TEXT("(Path=\"/Game/Dev\")")}, {TEXT("/Game/Dev")}},
		{{TEXT(" ( Path = \"/Game/Dev\" ) "), TEXT("Path=\"/Game/Test\"")}, {TEXT("/Game/Dev"), TEXT("/Game/Test")}},
		// Empty ones would be a prefix of every level and filter out the whole catalogue.
		{{TEXT("(Path=\"\")"), TEXT(""), TEXT("()"), TEXT("(Dir=\"/Game/Dev\")")}, {}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(ALevelGenBaseActor::ParseNeverCookDirectories(Case.Entries), Case.Folders) << *FString::Join(Case.Entries, TEXT(" "));
	}
}

// The cache path picks its layout by, first to last: the layout path, the forced seed, the run.
TEST_F(FLevelBootTest, TheLayoutPathWinsOverTheForcedSeedWhichWinsOverTheRun)
{
	struct FCase
	{
		const TCHAR* ForcedSeed;
		bool bLayoutPath;
		int32 Want; // 0: any seed of the batch
	};
	for (const FCase& Case : {FCase{TEXT("0"), false, 0}, FCase{TEXT("3"), false, 3}, FCase{TEXT("3"), true, 2}, FCase{TEXT("not a number"), false, 0}})
	{
		SetVariable(TEXT("ZRN.LevelGenCacheForcedSeed"), Case.ForcedSeed);
		ARadudRecipeLevelGenActor* Actor = Spawn<ARadudRecipeLevelGenActor>([&Case](ARadudRecipeLevelGenActor* Generator) {
			Generator->BiomeId = EBiome::AlienForest;
			if (Case.bLayoutPath)
			{
				Generator->LayoutPath = ShippedContentDir() / ShippedBatchFile;
				Generator->LayoutSeed = 2;
			}
		});
		ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0) << Case.ForcedSeed;
		const ULevelGenMap* Map = Actor->GetFinishedMap()->MapData;
		EXPECT_EQ(Map->Rooms.Num(), ShippedBatchRooms);
		EXPECT_EQ(Actor->Random.GetInitialSeed(), Actor->LayoutSeed) << "the actor takes the layout's seed";
		if (Case.Want != 0)
		{
			EXPECT_EQ(Actor->LayoutSeed, Case.Want) << Case.ForcedSeed;
		}
		else
		{
			EXPECT_TRUE(ShippedBatchSeeds.Contains((uint32)Actor->LayoutSeed)) << Actor->LayoutSeed;
		}
		Actor->Destroy();
	}
}

// Booting a shelter level: the biome starts (AlienForest for a level that names none), the map
// is null until the rooms are shown, every room's level streams in at the room's place, and the
// level reports once.
TEST_F(FLevelBootTest, AShelterLevelBootsItsBiomeAndStreamsEveryRoomIn)
{
	SetVariable(TEXT("ZRN.LevelGenStreaming_Debug_Heuristic"), TEXT("0"));
	ARadudRecipeLevelGenActor* Actor = SpawnRecipe(EBiome::NoBiome);
	SetVariable(TEXT("ZRN.LevelGenStreaming_Debug_Heuristic"), TEXT("2"));
	EXPECT_EQ(Actor->BiomeId, EBiome::AlienForest);
	EXPECT_EQ(Biomes()->GetCurrentBiome(), EBiome::AlienForest);
	ULevelBootRecorder* Recorder = Record(Actor);
	int32 BootCallbacks = 0;
	Actor->Boot_Async([&BootCallbacks] { ++BootCallbacks; });
	const int32 Frames = FramesUntil([Actor] {
		EXPECT_TRUE(Actor->IsFinished() || Actor->GetFinishedMap() == nullptr);
		return Actor->IsFinished();
	});
	ASSERT_GE(Frames, 0);
	ASSERT_NE(Actor->GetFinishedMap(), nullptr);
	const ULevelGenMap* Map = Actor->GetFinishedMap()->MapData;
	ASSERT_EQ(Actor->RoomActors.Num(), Map->Rooms.Num());
	for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
	{
		const ALevelGenRoomStreamingActor* Room = Actor->RoomActors[Index];
		EXPECT_TRUE(Room->IsShown()) << Index;
		EXPECT_EQ(Room->RoomIndex, Index);
		ASSERT_NE(Room->GetMainLevel(), nullptr);
		EXPECT_TRUE(Room->GetAllLevels()[0].FullLevel->LevelTransform.Equals(Map->Rooms[Index].Transform)) << Index;
		EXPECT_EQ(Actor->GetFinishedMap()->GetLevelRoomIndex(Room->GetMainLevel()), Index);
	}
	EXPECT_EQ(Actor->GetFinishedMap()->GetPositionRoomIndex(FVector(0.f, 0.f, 100.f), -1), 0) << "the map answers positions once it is handed on";
	EXPECT_EQ(Recorder->Kickoffs, 1);
	EXPECT_EQ(Recorder->InitialRoomsShown, 1);
	EXPECT_EQ(BootCallbacks, 1);
	// The recipe, as the level's content, hands the map to the game state, which runs the biome.
	EXPECT_EQ(Biomes()->GetCurrentBiomeState(), EBiomeState::Running);
	EXPECT_EQ(UBiomeManager::GetCurrentBiomeMap(World), Actor->GetFinishedMap());
	Frame();
	EXPECT_EQ(Recorder->InitialRoomsShown, 1) << "reported once";
}

// Every loader of the layout cache fails one way: the status is logged and an actor that can
// generate makes its map live, from the run's seed.
TEST_F(FLevelBootTest, AFailedLayoutLoadFallsBackToALiveGenerationFromTheRunsSeed)
{
	struct FCase
	{
		const TCHAR* Name;
		EBiome Biome;
		const TCHAR* ForcedSeed;
		const TCHAR* LayoutPath;
	};
	const FCase Cases[] = {
		{TEXT("a biome without layouts"), EBiome::CrimsonDesert, TEXT("0"), TEXT("")},
		{TEXT("a forced seed the cache lacks"), EBiome::AlienForest, TEXT("99"), TEXT("")},
		{TEXT("a layout path outside the cache"), EBiome::AlienForest, TEXT("0"), TEXT("/etc/passwd")},
	};
	for (const FCase& Case : Cases)
	{
		SetVariable(TEXT("ZRN.LevelGenCacheForcedSeed"), Case.ForcedSeed);
		FCapturedLog Log(TEXT("LevelGen"));
		ARadudRecipeLevelGenActor* Actor = Spawn<ARadudRecipeLevelGenActor>([&Case](ARadudRecipeLevelGenActor* Generator) {
			Generator->BiomeId = Case.Biome;
			Generator->bCentreMapAfterGeneration = false;
			Generator->LayoutPath = Case.LayoutPath;
		});
		ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0) << Case.Name;
		EXPECT_EQ(Actor->GetFinishedMap()->MapData->Rooms.Num(), Actor->TargetRooms) << Case.Name;
		EXPECT_EQ(Actor->Random.GetInitialSeed(), GameState()->GetLevelGenerationSeed()) << Case.Name;
		EXPECT_EQ(Log.CountLinesWith("No stored layout"), 1) << Case.Name;
		EXPECT_EQ(Log.CountLinesWith("source live"), 1) << Case.Name;
		Actor->Destroy();
	}
}

// An actor that cannot generate and finds no stored layout gives up with one error: no map,
// nothing left loading.
TEST_F(FLevelBootTest, AnActorThatCannotGenerateGivesUpWithOneError)
{
	FCapturedLog Log(TEXT("LevelGen"));
	ALevelGenBaseActor* Actor = Spawn<ALevelGenBaseActor>([](ALevelGenBaseActor* Generator) { Generator->BiomeId = EBiome::AlienForest; });
	ASSERT_GE(FramesUntil([Actor] { return Actor->bIsLevelGenReady; }), 0);
	Frame();
	EXPECT_FALSE(Actor->IsFinished());
	EXPECT_EQ(Actor->FinishedMap->MapData, nullptr);
	EXPECT_TRUE(Actor->HasGenerationRunReturned()) << "no pass started";
	EXPECT_EQ(Log.CountLinesWith("back to the menu"), 1);
}

// Ending play in a running shelter biome shuts the biome down and takes the rooms with it.
TEST_F(FLevelBootTest, EndingPlayShutsTheShelterBiomeDownWithItsRooms)
{
	ARadudRecipeLevelGenActor* Actor = SpawnRecipe();
	ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0);
	ASSERT_EQ(Biomes()->GetCurrentBiomeState(), EBiomeState::Running);
	TArray<ALevelGenRoomStreamingActor*> Rooms = Actor->RoomActors;
	ASSERT_GT(Rooms.Num(), 0);
	Actor->Destroy();
	EXPECT_EQ(Biomes()->GetCurrentBiome(), EBiome::NoBiome);
	EXPECT_TRUE(Actor->IsShutDownInitiated());
	EXPECT_EQ(Actor->RoomActors.Num(), 0);
	for (const ALevelGenRoomStreamingActor* Room : Rooms)
	{
		EXPECT_FALSE(IsValid(Room));
	}
}

// With the cache off, a generator of 40 steps of 1 ms runs on a worker while the game thread
// renders frames, and the two never work at once.
TEST_F(FLevelBootTest, ALiveGenerationTakesTurnsWithTheGameThreadsFrames)
{
	SetVariable(TEXT("ZRN.LevelGenCacheEnabled"), TEXT("0"));
	ALevelBootProbeActor* GameThreadWork = World->SpawnActor<ALevelBootProbeActor>();
	GameThreadWork->Probe = &Probe;
	ALevelBootTestGenerator* Actor = SpawnTestGenerator(40, 0.001);
	GameThreadWork->Generator = Actor;
	ASSERT_GE(FramesUntil([&] { return Actor->IsFinished(); }), 0);
	// About 40 ms of work in slices of the generator's time slice: many frames, though how many
	// depends on how long each slice's last step overruns it on a loaded machine.
	EXPECT_GE(GameThreadWork->TicksDuringPass, 5);
	EXPECT_FALSE(Probe.bOverlapped.load());
	EXPECT_EQ(Actor->PassSeeds, TArray<int32>({GameState()->GetLevelGenerationSeed()}));
}

// Ending play while the generator waits for its turn: it runs out without yielding, is joined,
// and its completion, still queued, finds nothing to do.
TEST_F(FLevelBootTest, EndingPlayMidGenerationLeavesNoThreadWaiting)
{
	SetVariable(TEXT("ZRN.LevelGenCacheEnabled"), TEXT("0"));
	ALevelBootTestGenerator* Actor = SpawnTestGenerator(40, 0.001);
	ASSERT_GE(FramesUntil([Actor] { return Actor->IsGeneratorWaiting(); }), 0);
	Frame();
	ASSERT_TRUE(Actor->IsGeneratorWaiting());
	Actor->Destroy();
	EXPECT_FALSE(Actor->IsGeneratorWaiting());
	EXPECT_TRUE(Actor->HasGenerationRunReturned());
	Frame();
	Frame();
	EXPECT_FALSE(Actor->IsFinished());
}

// A failed generation (no map with rooms) is retried ten times, each from the hashed next seed,
// then the level gives up: one error, no map, nothing left loading.
TEST_F(FLevelBootTest, AFailedGenerationIsRetriedTenTimesFromHashedSeeds)
{
	SetVariable(TEXT("ZRN.LevelGenCacheEnabled"), TEXT("0"));
	FCapturedLog Log(TEXT("LevelGen"));
	ALevelBootTestGenerator* Actor = SpawnTestGenerator(0, 0.0, 0);
	Frame();
	ASSERT_GE(FramesUntil([Actor] { return Actor->PassSeeds.Num() >= 11 && !Actor->IsGeneratorWaiting(); }), 0);
	Frame();
	Frame();
	ASSERT_EQ(Actor->PassSeeds.Num(), 11) << "the first pass and ten retries";
	for (int32 Pass = 1; Pass < Actor->PassSeeds.Num(); ++Pass)
	{
		EXPECT_EQ(Actor->PassSeeds[Pass], ALevelGenBaseActor::HashNextSeed(Actor->PassSeeds[Pass - 1])) << Pass;
	}
	EXPECT_FALSE(Actor->IsFinished());
	EXPECT_FALSE(Actor->IsWaitingMapDataFromServer());
	EXPECT_EQ(Log.CountLinesWith("back to the menu"), 1);
}

// The debug series regenerates while maps have rooms, each pass from the hashed successor.
TEST_F(FLevelBootTest, TheDebugSeriesRunsThreeHashedPassesBeforeTheLevelGoesOn)
{
	SetVariable(TEXT("ZRN.LevelGenCacheEnabled"), TEXT("0"));
	ALevelBootTestGenerator* Actor = Spawn<ALevelBootTestGenerator>([](ALevelBootTestGenerator* Generator) {
		Generator->Room = LoadObject<ULevelGenRoomInfo>(nullptr, TEXT("/Game/LevelGen/Rooms/Start_Pod.Start_Pod"));
		Generator->DebugGenerateLevelsUntilFailure = 3;
		Generator->SetRandomSeed(7);
	});
	ULevelBootRecorder* Recorder = Record(Actor);
	ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0);
	const int32 First = ALevelGenBaseActor::HashNextSeed(7);
	const int32 Second = ALevelGenBaseActor::HashNextSeed(First);
	EXPECT_EQ(Actor->PassSeeds, TArray<int32>({7, First, Second, ALevelGenBaseActor::HashNextSeed(Second)}));
	EXPECT_EQ(Recorder->Kickoffs, 4);
	EXPECT_EQ(Actor->DebugGenerateLevelsUntilFailure, 0);
}

// A pass called on the game thread never yields, even with a slice of nothing.
TEST_F(FLevelBootTest, RegenerateLevelNeverYields)
{
	ALevelBootTestGenerator* Actor = SpawnTestGenerator(20, 0.0);
	Actor->SetShouldKickoffOnLoad(false);
	Actor->GeneratorUpdateTimeslice = 0.f;
	const int32 Yields = Actor->GetYieldPointCount();
	Actor->RegenerateLevel();
	EXPECT_EQ(Actor->GetYieldPointCount(), Yields);
	EXPECT_FALSE(Actor->IsGeneratorWaiting());
	EXPECT_NE(Actor->FinishedMap->MapData, nullptr);
}

// Precalculated maps come from hashed seeds; a generator that never makes one is given up on.
TEST_F(FLevelBootTest, PrecalculatedMapsStopAfterTenTriesPerMap)
{
	ALevelBootTestGenerator* Actor = SpawnTestGenerator(0, 0.0);
	Actor->SetRandomSeed(5);
	Actor->RegeneratePrecalculatedMaps(2);
	ASSERT_EQ(Actor->PrecalculatedMaps.Num(), 2);
	EXPECT_EQ(Actor->PrecalculatedMaps[0].Seed, ALevelGenBaseActor::HashNextSeed(5));
	EXPECT_EQ(Actor->PrecalculatedMaps[1].Seed, ALevelGenBaseActor::HashNextSeed(ALevelGenBaseActor::HashNextSeed(5)));

	ALevelBootTestGenerator* Barren = Spawn<ALevelBootTestGenerator>([](ALevelBootTestGenerator* Generator) { Generator->bReturnsNoMap = true; });
	Barren->RegeneratePrecalculatedMaps(3);
	EXPECT_EQ(Barren->PrecalculatedMaps.Num(), 0);
	EXPECT_EQ(Barren->PassSeeds.Num(), 30);
}

// Shutting down: the state moves to 2 on the last room's report, the delegate runs once; a
// level without rooms is shut down at once. Where the engine does not collect after streaming
// out, the actor ticks on through the shutdown to collect once; shut down, it stops ticking.
TEST_F(FLevelBootTest, AShutdownCompletesOnTheLastRoomsReport)
{
	const int32 PreviousForceGC = GLevelStreamingForceGCAfterLevelStreamedOut;
	GLevelStreamingForceGCAfterLevelStreamedOut = 0;
	for (const int32 Rooms : {3, 0})
	{
		ALevelBootTestGenerator* Actor = SpawnTestGenerator(0, 0.0);
		Actor->SetShouldKickoffOnLoad(false);
		for (int32 Index = 0; Index < Rooms; ++Index)
		{
			Actor->RoomActors.Add(World->SpawnActor<ALevelGenRoomStreamingActor>());
		}
		ULevelBootRecorder* Recorder = Record(Actor);
		FLevelGenShutdownComplete Completion;
		Completion.BindUFunction(Recorder, TEXT("OnShutdownComplete"));
		// The rooms are not bound to the actor here: the test reports for them.
		Actor->Shutdown(Completion);
		for (int32 Index = 0; Index < Rooms; ++Index)
		{
			Frame();
			EXPECT_TRUE(Actor->IsShuttingDown()) << Index;
			EXPECT_TRUE(Actor->IsActorTickEnabled()) << "it ticks on while rooms shut down";
			EXPECT_EQ(Recorder->ShutdownsCompleted, 0);
			Actor->OnRoomShutdown(Actor->RoomActors[Index]);
		}
		EXPECT_TRUE(Actor->IsShutDownFinished()) << Rooms << " rooms";
		EXPECT_EQ(Recorder->ShutdownsCompleted, 1);
		Frame();
		EXPECT_FALSE(Actor->IsActorTickEnabled()) << "shut down, it stops ticking";
		Actor->OnRoomShutdown(nullptr);
		EXPECT_EQ(Recorder->ShutdownsCompleted, 1) << "called once";
	}
	GLevelStreamingForceGCAfterLevelStreamedOut = PreviousForceGC;
}

// The developer's view of the rooms: one mesh section per room of its collision triangles in
// one colour drawn from the stream, and each room's label over the middle of its collision.
TEST_F(FLevelBootTest, TheDebugAidsFollowTheRoomsCollision)
{
	ARadudRecipeLevelGenActor* Actor = Spawn<ARadudRecipeLevelGenActor>([](ARadudRecipeLevelGenActor* Generator) {
		Generator->BiomeId = EBiome::AlienForest;
		Generator->bDebugShowCollisions = true;
	});
	ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0);
	const ULevelGenMap* Map = Actor->GetFinishedMap()->MapData;
	const UProceduralMeshComponent* Mesh = Actor->FindComponentByClass<UProceduralMeshComponent>();
	ASSERT_NE(Mesh, nullptr);
	ASSERT_EQ(Mesh->GetNumSections(), Map->Rooms.Num());
	for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
	{
		const FProcMeshSection* Section = Mesh->GetProcMeshSection(Index);
		ASSERT_EQ(Section->ProcVertexBuffer.Num(), Map->Rooms[Index].Collision.Tris.Num()) << Index;
		EXPECT_TRUE(Section->ProcVertexBuffer[0].Position.Equals(Map->Rooms[Index].Collision.Tris[0])) << Index;
		EXPECT_FALSE(Section->ProcVertexBuffer.ContainsByPredicate([Section](const FProcMeshVertex& Vertex) { return Vertex.Color != Section->ProcVertexBuffer[0].Color; }))
			<< Index;
	}
	// Start_Pod at the origin: collision 10 inside its 1000 x 1000 x 400 box.
	EXPECT_TRUE(Actor->GetRoomInstanceDebugPosition(0).Equals(FVector(0.f, 0.f, 500.f), 1.f)) << *Actor->GetRoomInstanceDebugPosition(0).ToString();
	EXPECT_EQ(Actor->GetRoomInstanceDebugPosition(Map->Rooms.Num()), FVector::ZeroVector);
}

// The catalogue: every description whose level exists, less those in never-cooked folders, in
// name order; a level that starts streaming only once the rooms' attribute assets have loaded.
TEST_F(FLevelBootTest, TheCatalogueLeavesOutNeverCookedLevelsAndIsSortedByName)
{
	const TCHAR* const Section = TEXT("/Script/UnrealEd.ProjectPackagingSettings");
	GConfig->SetArray(Section, TEXT("DirectoriesToNeverCook"), {TEXT("(Path=\"\")"), TEXT("(Path=\"/game/maps/rooms/Hall\")")}, GGameIni);
	ARadudRecipeLevelGenActor* Actor = SpawnRecipe();
	Actor->SetShouldKickoffOnLoad(false);
	ASSERT_GE(FramesUntil([Actor] { return Actor->bIsLevelGenReady; }), 0);
	GConfig->RemoveKey(Section, TEXT("DirectoriesToNeverCook"), GGameIni);
	TArray<FString> Names;
	for (const ULevelGenRoomInfo* Room : Actor->RoomInfos->Infos)
	{
		Names.Add(Room->RoomName);
	}
	TArray<FString> Want;
	for (const ULevelGenRoomInfo* Room : ShippedRooms())
	{
		if (Room->RoomName != TEXT("Hall_Large"))
		{
			Want.Add(Room->RoomName);
		}
	}
	EXPECT_EQ(Names, Want);
	EXPECT_EQ(Actor->AllRoomInfos.Num(), Want.Num() + 1) << "every description with a level is known";
	EXPECT_FALSE(Actor->IsFinished()) << "no kick-off asked for";
}

// The rooms' attribute assets load in one request before any room streams; then each room's
// description has them at hand.
TEST_F(FLevelBootTest, AttributeAssetsLoadBeforeTheRoomsStream)
{
	ULevelGenRoomAttributes* Attributes = LoadObject<ULevelGenRoomInfo>(nullptr, TEXT("/Game/LevelGen/Rooms/Start_Pod.Start_Pod"))->Attributes;
	const FSoftObjectPath Music(TEXT("/Game/Player/DA_ArenaDash.DA_ArenaDash"));
	Attributes->MusicOverride = Music;
	ARadudRecipeLevelGenActor* Actor = SpawnRecipe();
	ASSERT_GE(FramesUntil([Actor] { return Actor->FinishedMap->MapData != nullptr; }), 0);
	EXPECT_EQ(Actor->RoomActors.Num(), 0) << "the rooms wait for the assets";
	ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0);
	EXPECT_EQ(Attributes->MusicOverrideObj, Music.ResolveObject());
	EXPECT_NE(Attributes->MusicOverrideObj, nullptr);
	Attributes->MusicOverride.Reset();
	Attributes->MusicOverrideObj = nullptr;
}

// The shipped biome configuration names the biome, the generator that lays it out and its start
// room, which the recipe places first.
TEST_F(FLevelBootTest, TheShippedBiomeConfigurationNamesTheRecipeAndItsStartRoom)
{
	const UBiomeConfig* Config = LoadObject<UBiomeConfig>(nullptr, TEXT("/Game/Biomes/BC_TestBiome.BC_TestBiome"));
	ASSERT_NE(Config, nullptr);
	EXPECT_EQ(Config->Biome, EBiome::AlienForest);
	EXPECT_EQ(Config->LevelGeneratorClass.LoadSynchronous(), ARadudRecipeLevelGenActor::StaticClass());
	ARadudRecipeLevelGenActor* Actor = SpawnRecipe(Config->Biome);
	ASSERT_GE(FramesUntil([Actor] { return Actor->IsFinished(); }), 0);
	EXPECT_EQ(Actor->GetFinishedMap()->GetRoomName(0), Config->StartingRoomName);
}
