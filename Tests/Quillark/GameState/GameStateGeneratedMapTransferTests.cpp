/*
 * Generates a map on the host from the shipped rooms and checks that a client ends up with an
 * equal one. The fixture points the content directory at the source tree, puts GrowTenRooms in
 * place of the generator's layout script and hands the finished map to the host's biome manager.
 * The test then spawns a generator in the client's world, steps until its map arrives and compares
 * the two maps as serialized bytes.
 */
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesMapDoor.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoom.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoomDoor.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "GameStateTestFixture.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"

namespace
{
	// Joins shipped rooms to open doors of their type until ten stand or the doors run out.
	void GrowTenRooms(UObject* Self, void*)
	{
		using FDoors = URadudMapDoorSelectRuleBlueprintLibrary;
		using FRooms = URadudRoomSelectRuleBlueprintLibrary;
		using FRoomDoors = URadudRoomDoorSelectRuleBlueprintLibrary;
		ARadudLevelGenActor* Generator = static_cast<ARadudLevelGenActor*>(Self);
		int32 Id = 0;
		// The start room comes first, since the loop below can only join rooms to a door that is
		// already open.
		Generator->AddRoomExplicit({FRooms::PickRooms(Generator, {TEXT("Start_Pod")}, false)}, FTransform::Identity, {TEXT("Start")}, Id, FLinearColor::Green);
		// A failed attempt may be followed by a good one, so the loop goes on until 100 have
		// failed in total.
		for (int32 Failures = 0; Generator->MapInGeneration->Rooms.Num() < 10 && Failures < 100;)
		{
			const TArray<URadudMapDoorSelectRule*> Doors = {FDoors::PickAllOpenDoors(Generator)};
			const TArray<URadudRoomSelectRule*> Rooms = {FRooms::PickAllRooms(Generator), FRooms::FilterByRoomType(Generator, TEXT("Start"), true),
				FRooms::FilterByMaxRoomCount(Generator), FRooms::FilterToRoomsWithSameTypeDoorsAsSelectedMapDoor(Generator)};
			const TArray<URadudRoomDoorSelectRule*> RoomDoors = {FRoomDoors::PickAllDoors(Generator), FRoomDoors::FilterToSelectedMapDoorType(Generator)};
			Failures += Generator->TryAddRoomConnected(Doors, Rooms, RoomDoors, {TEXT("Grown")}, FColor::Orange, Id) ? 0 : 1;
			// The rules go back to the pool whether or not a room was placed, and the next pass
			// picks its own.
			Generator->ReturnRadudRulesToPool(Doors, Rooms, RoomDoors);
		}
	}

	class FGeneratedMapTransferTest : public FGameStateCoopTest
	{
	protected:
		virtual void SetUp() override
		{
			PreviousContentDir = FPaths::ProjectContentDir();
			// Changed before the base fixture starts and restored after it has shut down, so both
			// run under one directory.
			FPaths::SetProjectContentDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/")));
			FGameStateCoopTest::SetUp();
		}

		virtual void TearDown() override
		{
			FGameStateCoopTest::TearDown();
			FPaths::SetProjectContentDir(PreviousContentDir);
		}

		// A map the generator makes on the host from the shipped rooms.
		ULevelGenMap* GenerateOnServer(int32 Seed)
		{
			UClass* Class = ARadudLevelGenActor::StaticClass();
			// The override sits on the class, so it also applies to a generator in the client's
			// world; that is why it is emptied again after the run.
			Class->SetScriptOverride(TEXT("GenerateLevelLayout"), &GrowTenRooms);
			Class->SetScriptOverride(TEXT("GenerateLevelLayoutPhase2"), [](UObject*, void*) {});
			Class->SetScriptOverride(TEXT("GenerateLevelLayoutPhaseLocators"), [](UObject*, void*) {});
			ARadudLevelGenActor* Generator = ServerWorld->SpawnActor<ARadudLevelGenActor>();
			TArray<FString> Files;
			IFileManager::Get().FindFiles(Files, *(FPaths::ProjectContentDir() / TEXT("LevelGen/Rooms")), TEXT(".asset"));
			TArray<ULevelGenRoomInfo*> Rooms;
			for (const FString& File : Files)
			{
				const FString Name = FPaths::GetBaseFilename(File);
				// FindFiles gives bare file names, while an object path needs package and object:
				// Start_Pod.asset becomes /Game/LevelGen/Rooms/Start_Pod.Start_Pod.
				Rooms.Add(LoadObject<ULevelGenRoomInfo>(nullptr, *FString::Printf(TEXT("/Game/LevelGen/Rooms/%s.%s"), *Name, *Name)));
			}
			Generator->CreateRoomInfos(Rooms);
			// Rooms and seed have to be set before the run that uses them.
			Generator->SetRandomSeed(Seed);
			Generator->RunLevelGeneration();
			// Only the host's generator generates; the client's must wait for the host's bytes.
			Class->SetScriptOverride(TEXT("GenerateLevelLayout"), [](UObject*, void*) {});
			UBiomeManager* Biomes = Server()->GetBiomeManager();
			Biomes->SetCurrentBiomeMap(Generator->FinishedMap, nullptr);
			Biomes->SetCurrentBiome(EBiome::AlienForest);
			Biomes->SetCurrentBiomeState(EBiomeState::Running);
			return Generator->FinishedMap->MapData;
		}

		FString PreviousContentDir;
	};
}

TEST_F(FGeneratedMapTransferTest, TheClientRebuildsTheHostsGeneratedMap)
{
	ULevelGenMap* Original = GenerateOnServer(11);
	// Keeps the comparison from passing on a map with next to nothing in it.
	ASSERT_GE(Original->Rooms.Num(), 3);
	ARadudLevelGenActor* LevelGen = ClientWorld->SpawnActor<ARadudLevelGenActor>();
	ASSERT_TRUE(StepUntil([&] { return LevelGen->FinishedMap && LevelGen->FinishedMap->MapData; }, 800));
	EXPECT_FALSE(Client()->HasGeneratedMapTransferFailed());
	TArray<uint8> Want;
	TArray<uint8> Got;
	ASSERT_TRUE(FLevelGenMapBlob::Write(Original, Want));
	ASSERT_TRUE(FLevelGenMapBlob::Write(LevelGen->FinishedMap->MapData, Got));
	// Comparing the written bytes covers whatever the blob stores, without naming the fields here.
	EXPECT_EQ(Got, Want);
	EXPECT_EQ(LevelGen->FinishedMap->MapData->Locators.Num(), Original->Locators.Num());
}
