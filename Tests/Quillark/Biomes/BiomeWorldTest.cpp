/*
 * Sets up and clears away the single world that the biome tests share. Helpers that create objects
 * root them and list them in Rooted, so garbage collection leaves them alone until TearDown lets
 * them go. The level files fixture adds a content folder on disk and points the project at it for
 * as long as the world lives. Helpers that go through GameState() need the world, so they can be
 * called only after the base SetUp.
 */
#include "BiomeWorldTest.h"

#include "BiomeTestTypes.h"
#include "Collision/CollisionMesh.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Engine/StaticMesh.h"
#include "Game/Biomes/BootLayerConfig.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

UClass* FBiomeWorldTest::GameInstanceClass() const
{
	return UBiomeTestGameInstance::StaticClass();
}

UClass* FBiomeWorldTest::GameModeClass() const
{
	return ABiomeTestGameMode::StaticClass();
}

void FBiomeWorldTest::TearDown()
{
	for (UObject* Object : Rooted)
	{
		Object->RemoveFromRoot();
		Object->MarkAsGarbage();
	}
	Rooted.Reset();
	// The override is static and outlives the world, so without this reset it would reach into the
	// next test.
	UBiomeManager::SetOverrideBiome(EBiome::NoBiome);
	FGameWorldTest::TearDown();
}

ACorvainGameState* FBiomeWorldTest::GameState() const
{
	return World->GetGameState<ACorvainGameState>();
}

UBiomeManager* FBiomeWorldTest::Biomes() const
{
	return GameState()->GetBiomeManager();
}

UBiomeConfig* FBiomeWorldTest::MakeConfig(EBiome Biome)
{
	UBiomeConfig* Config = NewObject<UBiomeConfig>(GetTransientPackage());
	Config->Biome = Biome;
	// An object in the transient package is not kept alive by its outer, so the root set has to
	// hold it.
	Config->AddToRoot();
	Rooted.Add(Config);
	return Config;
}

ULevelGenMapIngame* FBiomeWorldTest::UseOneRoomMap(const FBox& RoomBox)
{
	ULevelGenMapIngame* Ingame = NewObject<ULevelGenMapIngame>(GetTransientPackage());
	Ingame->MapData = NewObject<ULevelGenMap>(Ingame);
	FLevelGenMapRoomInstance& Room = Ingame->MapData->Rooms.AddDefaulted_GetRef();
	// The triangles and the AABB come from the same box and must agree, as both describe the one
	// room's collision.
	Room.Collision.Tris = FCollisionMesh::BoxTriangles(RoomBox);
	Room.Collision.AABB = RoomBox;
	Ingame->AddToRoot();
	Rooted.Add(Ingame);
	Biomes()->SetCurrentBiomeMap(Ingame, nullptr);
	return Ingame;
}

UStaticMesh* FBiomeWorldTest::MakeStaticMesh(const FBox& Bounds)
{
	UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage());
	Mesh->BoundingBox = Bounds;
	Mesh->AddToRoot();
	Rooted.Add(Mesh);
	return Mesh;
}

UBiomeEventRecorder* FBiomeWorldTest::Record()
{
	UBiomeEventRecorder* Recorder = NewObject<UBiomeEventRecorder>(GetTransientPackage());
	Recorder->AddToRoot();
	Rooted.Add(Recorder);
	// Watching begins with this call, so make the recorder before the action whose events are to
	// be checked.
	Recorder->Watch(Biomes());
	return Recorder;
}

void FBiomeWorldTest::SetFlag(const TCHAR* Flag)
{
	UCorvainSaveGame::Get(World)->SetFlag(FName(Flag));
}

void FBiomeLevelFilesTest::SetUp()
{
	SavedContentDir = FPaths::ProjectContentDir();
	// The process id keeps test processes that run at the same time out of each other's folders.
	ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("BiomeLevelFilesTest"), FString::FromInt(::getpid()));
	for (const TCHAR* Name : {TEXT("Boot_Sky"), TEXT("Boot_Ground"), TEXT("Boot_Intro"), TEXT("Global_Water")})
	{
		const FString File = FPaths::Combine(ContentDir, TEXT("Biomes"), FString(Name) + TEXT(".ini"));
		IFileManager::Get().MakeDirectory(*FPaths::GetPath(File), true);
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("[Box Floor]\nExtent=(X=100,Y=100,Z=10)\n"), *File));
	}
	FPaths::SetProjectContentDir(ContentDir);
	FBiomeWorldTest::SetUp();
}

void FBiomeLevelFilesTest::TearDown()
{
	// The world goes first, while its level files still exist; then the path is restored and the
	// folder deleted with all it holds.
	FBiomeWorldTest::TearDown();
	FPaths::SetProjectContentDir(SavedContentDir);
	IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
}

// Boot_Sky becomes /Game/Biomes/Boot_Sky.Boot_Sky, which matches the file SetUp writes as
// Biomes/Boot_Sky.ini. A null tag becomes NAME_None.
FBootLayerConfig FBiomeLevelFilesTest::Layer(const TCHAR* Name, bool bVisible, const TCHAR* Required, const TCHAR* Ignored)
{
	FBootLayerConfig Entry;
	Entry.Level = TSoftObjectPtr<UWorld>(FSoftObjectPath(FString::Printf(TEXT("/Game/Biomes/%s.%s"), Name, Name)));
	Entry.bShouldStartVisible = bVisible;
	Entry.RequiredGameTag = Required ? FName(Required) : NAME_None;
	Entry.IgnoredGameTag = Ignored ? FName(Ignored) : NAME_None;
	return Entry;
}

UBiomeTransitionManager* FBiomeLevelFilesTest::Manager() const
{
	return GameState()->GetBiomeTransitionManager();
}
