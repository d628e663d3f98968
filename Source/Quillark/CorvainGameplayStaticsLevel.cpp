// The gameplay statics' level questions: generated map, level-gen actor, biome readiness and the current biome.
#include "CorvainGameplayStatics.h"

#include "CorvainGameState.h"
#include "Engine/AssetManager.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/ObjectLibrary.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/MistElevatorPlayer.h"
#include "Game/Environment/TreeGenerator.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/Player/ProgressManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "ZRNLevelBlueprintLibrary.h"

namespace
{
	// A live context and a game state: the question of a generated map can be asked.
	const ACorvainGameState* LevelGameState(const UObject* WorldContextObject)
	{
		// The validity test comes first so that a null or dying context is not used for the
		// lookup; callers see both failures as the same null.
		return IsValid(WorldContextObject) ? ACorvainGameState::Get(WorldContextObject) : nullptr;
	}
}

void UCorvainGameplayStatics::GameplayIntroVideoFinished(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = LevelGameState(WorldContextObject);
	if (GameState != nullptr)
	{
		GameState->GetProgressManager()->StartGameplay();
	}
}

bool UCorvainGameplayStatics::IsGeneratedMap(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = LevelGameState(WorldContextObject);
	return GameState != nullptr && GameState->IsGeneratedMap();
}

ALevelGenBaseActor* UCorvainGameplayStatics::GetCurrentLevelGenActor(const UObject* WorldContextObject)
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	return BiomeManager ? BiomeManager->m_biomeLevelGen : nullptr;
}

// Tests run from the broadest to the most detailed: map kind, then the level-gen actor and its
// LODs, then the tree generators. The answer is computed afresh on each call, so it can be polled.
bool UCorvainGameplayStatics::IsBiomeReadyForPlay(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = LevelGameState(WorldContextObject);
	if (GameState == nullptr || !GameState->IsGeneratedMap())
	{
		// Without a game state or a generated map there is no generation to wait for, so the
		// answer is yes at once.
		return true;
	}
	const ALevelGenBaseActor* LevelGen = GetCurrentLevelGenActor(WorldContextObject);
	// On a generated map a missing level-gen actor counts as not ready, not as nothing to wait
	// for.
	if (!IsValid(LevelGen) || !LevelGen->AreLODsReady())
	{
		return false;
	}
	// One incomplete tree generator is enough to hold the biome back; a world with none passes
	// straight through.
	for (TActorIterator<ATreeGenerator> It(WorldContextObject->GetWorld()); It; ++It)
	{
		if (!It->IsComplete())
		{
			return false;
		}
	}
	return true;
}

bool UCorvainGameplayStatics::IsBiomeRunningOrSingleLevel(const UObject* WorldContextObject)
{
	UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	// A missing manager must be tested before its boot mode is read. Both cases count as a single
	// level, where no biome state has to be reached.
	if (BiomeManager == nullptr || BiomeManager->GetAndCacheBootMode() == EBootMode::SingleRoomPIE)
	{
		return true;
	}
	return BiomeManager->GetCurrentBiomeState() == EBiomeState::Running;
}

// The biome match is tried first; failing that, a level that is not a generated map answers true
// for whichever Biome was asked. On a generated map only the match counts.
bool UCorvainGameplayStatics::IsInBiomeOrSingleLevel(const UObject* WorldContextObject, EBiome Biome)
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	if (BiomeManager != nullptr && BiomeManager->GetCurrentBiome() == Biome)
	{
		return true;
	}
	const ACorvainGameState* GameState = LevelGameState(WorldContextObject);
	return GameState == nullptr || !GameState->IsGeneratedMap();
}

// The manager is used here just as a test for which guess to make: with one, the biome is guessed
// from the context, without one, from the world's name.
EBiome UCorvainGameplayStatics::DetermineCurrentBiome(const UObject* WorldContextObject)
{
	return UBiomeManager::Get(WorldContextObject) ? UBiomeManager::GuessCurrentBiome(WorldContextObject) : UBiomeManager::GuessBiomeFromWorldName(WorldContextObject);
}

void UCorvainGameplayStatics::SwitchIsInBiome(const UObject* WorldContextObject, EBiome Biome, ECorvainFunctionResult& OutResult)
{
	// There is no single-level exception here, unlike in IsInBiomeOrSingleLevel: a level that is
	// not generated succeeds only if its guessed biome equals the one asked for.
	OutResult = DetermineCurrentBiome(WorldContextObject) == Biome ? ECorvainFunctionResult::Success : ECorvainFunctionResult::Failure;
}

// The out values are written only on success, so a caller must check the result before reading
// them.
bool UCorvainGameplayStatics::GetGeneratedMapBounds(const UObject* WorldContextObject, FVector& OutCenter, FVector& OutExtent)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
	if (Map == nullptr)
	{
		return false;
	}
	const FBox Bounds = Map->GetMapBounds();
	OutCenter = (Bounds.Min + Bounds.Max) * 0.5f;
	// The extent is half the size, measured from the center. On one axis, bounds from -100 to 300
	// give center 100 and extent 200.
	OutExtent = (Bounds.Max - Bounds.Min) * 0.5f;
	return true;
}

bool UCorvainGameplayStatics::GetGeneratedMapRoomCenterLocation(const UObject* WorldContextObject, const FString& RoomName, FVector& OutLocation)
{
	// Zeroed before the first exit, so a failed search leaves the zero vector and not the caller's
	// old value.
	OutLocation = FVector::ZeroVector;
	const ACorvainGameState* GameState = LevelGameState(WorldContextObject);
	const ULevelGenMapIngame* Map = GameState && GameState->IsGeneratedMap() ? UBiomeManager::GetCurrentBiomeMap(WorldContextObject) : nullptr;
	if (Map == nullptr || Map->MapData == nullptr)
	{
		return false;
	}
	for (const FLevelGenMapRoomInstance& Instance : Map->MapData->Rooms)
	{
		// Room names match without regard to case, and the first matching instance wins if the
		// same room was placed more than once.
		if (Instance.Room != nullptr && Instance.Room->RoomName.Equals(RoomName, ESearchCase::IgnoreCase))
		{
			OutLocation = (Instance.Collision.AABB.Min + Instance.Collision.AABB.Max) * 0.5f;
			return true;
		}
	}
	return false;
}

bool UCorvainGameplayStatics::IsAnyPlayerMistElevatoring(const UObject* WorldContextObject)
{
	const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	// A fresh actor iterator already stands on the first match, so its conversion to bool tells
	// whether at least one such actor exists without a loop.
	return World != nullptr && static_cast<bool>(TActorIterator<AMistElevatorPlayer>(World));
}

FString UCorvainGameplayStatics::GetLevelSafeName(ULevel* Level)
{
	// A level's outer is its world, whose name tells maps apart; the level object's own name is
	// usually the same for each map.
	const UObject* Outer = Level ? Level->GetOuter() : nullptr;
	return Outer ? Outer->GetName() : FString(TEXT("None"));
}

bool UCorvainGameplayStatics::GetIsGameDownloadComplete(const UObject* WorldContextObject)
{
	return UAssetManager::AreAllChunksDownloaded();
}

// Reads asset registry data under the maps folder without loading the maps themselves, filters out
// helper levels, and returns the rest sorted.
TArray<FString> UCorvainGameplayStatics::GetLevelList(bool NamesOnly)
{
	UObjectLibrary* Library = UObjectLibrary::CreateLibrary(UWorld::StaticClass(), false, true);
	Library->LoadAssetDataFromPath(TEXT("/Game/Maps"));
	TArray<FAssetData> Assets;
	Library->GetAssetDataList(Assets);
	TArray<FString> Levels;
	for (const FAssetData& Asset : Assets)
	{
		const FString Name = Asset.AssetName.ToString();
		// _LOD is matched anywhere in the name, the other two only at its end: Crypt_LOD1 and
		// Crypt_Lights are dropped, Crypt_Lights_Old stays.
		if (Name.Contains(TEXT("_LOD"), ESearchCase::IgnoreCase) || Name.EndsWith(TEXT("_Lights"), ESearchCase::IgnoreCase) || Name.EndsWith(TEXT("_Audio"), ESearchCase::IgnoreCase))
		{
			continue;
		}
		// The long form adds the folder, so a map Crypt in /Game/Maps/Caves becomes "Crypt
		// (/Game/Maps/Caves)". That keeps maps of the same name in different folders distinct.
		Levels.Add(NamesOnly ? Name : FString::Printf(TEXT("%s (%s)"), *Name, *Asset.PackagePath.ToString()));
	}
	Levels.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; });
	return Levels;
}

ULevelStreaming* UCorvainGameplayStatics::GetCorvainStreamingLevel(const UObject* WorldContextObject, FName InPackageName)
{
	return UZRNLevelBlueprintLibrary::ZRNGetStreamingLevelInstance(WorldContextObject, InPackageName);
}
