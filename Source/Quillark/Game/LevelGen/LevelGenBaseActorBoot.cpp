// The level boot: the room catalogue, where the map comes from (layout cache, a live generation
// or the host), and what follows its arrival until the rooms stream.
#include "Game/LevelGen/LevelGenBaseActor.h"

#include "Async/GameThreadTasks.h"
#include "CorvainGameState.h"
#include "Engine/AssetManager.h"
#include "Engine/GameInstance.h"
#include "Engine/GameMapsSettings.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Misc/ConfigCacheIni.h"
#include "Engine/World.h"
#include "Misc/Crc.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

namespace
{
	const TCHAR* const PackagingSection = TEXT("/Script/UnrealEd.ProjectPackagingSettings");
	// The same list the packaging step uses: levels below these directories are not cooked, so a
	// packaged game has no such level to stream.
	const TCHAR* const NeverCookKey = TEXT("DirectoriesToNeverCook");
	// Failed passes a boot retries, each from the hashed next seed, before it gives up.
	constexpr int32 MaxGenerationRetries = 10;
	// Passes RegeneratePrecalculatedMaps makes per map asked for before it gives up.
	constexpr int32 PrecalculatedTriesPerMap = 10;

	// The returned reference points into the room's StreamInfo, so it is good only as long as Room
	// lives and those names stay unchanged.
	const FString& LevelNameOf(const ULevelGenRoomInfo* Room)
	{
		return Room->StreamInfo.LongPackageName.IsEmpty() ? Room->StreamInfo.StreamName : Room->StreamInfo.LongPackageName;
	}

	// The value of Path= in one "(Path="/Game/Dir")" entry; empty when there is none.
	FString ParseNeverCookEntry(const FString& Entry)
	{
		// For (Path="/Game/Dir") the brackets go first, the split at the first = gives Path and
		// "/Game/Dir" with its quotes, and cutting those leaves /Game/Dir. An entry with another
		// key, or without =, yields an empty string.
		FString Text = Entry.TrimStartAndEnd();
		Text.RemoveFromStart(TEXT("("));
		Text.RemoveFromEnd(TEXT(")"));
		FString Key;
		FString Value;
		if (!Text.Split(TEXT("="), &Key, &Value) || !Key.TrimStartAndEnd().Equals(TEXT("Path"), ESearchCase::IgnoreCase))
		{
			return FString();
		}
		Value.TrimStartAndEndInline();
		// The length test matters for a single quote mark, which both starts and ends with a quote
		// and would otherwise ask Mid for a negative count.
		if (Value.Len() >= 2 && Value.StartsWith(TEXT("\"")) && Value.EndsWith(TEXT("\"")))
		{
			Value = Value.Mid(1, Value.Len() - 2);
		}
		return Value.TrimStartAndEnd();
	}
}

TArray<FString> ALevelGenBaseActor::ParseNeverCookDirectories(const TArray<FString>& Entries)
{
	TArray<FString> Directories;
	for (const FString& Entry : Entries)
	{
		// An empty directory would be a prefix of every level: it stands for nothing.
		const FString Directory = ParseNeverCookEntry(Entry);
		if (!Directory.IsEmpty())
		{
			Directories.Add(Directory);
		}
	}
	return Directories;
}

// Tests the same name that OnGeneratorLoaded uses to look up the room's "Map" asset. An empty
// NeverCook list filters nothing out.
bool ALevelGenBaseActor::IsRoomFilteredOut(const ULevelGenRoomInfo* Room, const TArray<FString>& NeverCook) const
{
	const FString& LevelName = LevelNameOf(Room);
	return NeverCook.ContainsByPredicate([&LevelName](const FString& Directory) { return LevelName.StartsWith(Directory, ESearchCase::IgnoreCase); });
}

void ALevelGenBaseActor::KickoffGeneratorLoad()
{
	ULevelGenCache::SetLastLoadStatus(TEXT("Loading Generator"));
	Random.Reset();
	FinishedMap = NewObject<ULevelGenMapIngame>(this);
	FailedGenerations = 0;
	GenerationStartFrame = GFrameCounter;
	UAssetManager& Manager = UAssetManager::Get();
	// A second load (the precalculated maps') starts the lists over instead of doubling them.
	AllRoomInfoIds.Reset();
	Manager.GetPrimaryAssetIdList(FPrimaryAssetType(TEXT("LevelGenRoomInfo")), AllRoomInfoIds);
	// Set before the load starts and cleared by OnGeneratorLoaded or CancelLoads, so a completion
	// task that runs after either of them does nothing.
	bCataloguePending = true;
	TWeakObjectPtr<ALevelGenBaseActor> WeakThis(this);
	// The completion only queues a game thread task, so time passes before the catalogue is built.
	// The actor may be destroyed, shut down or already served by then, hence the weak pointer and
	// the checks inside the task.
	RoomInfoLoadHandle = Manager.LoadPrimaryAssets(AllRoomInfoIds, TArray<FName>(), FStreamableDelegate::CreateLambda([WeakThis]() {
		FGameThreadTasks::Enqueue([WeakThis]() {
			ALevelGenBaseActor* Self = WeakThis.Get();
			if (Self != nullptr && Self->ShutdownState == 0 && Self->bCataloguePending)
			{
				Self->OnGeneratorLoaded();
			}
		});
	}));
}

// Builds two lists: AllRoomInfos has every room whose level exists, while RoomInfos leaves out
// those under the never-cook directories. Runs from the queued task, or directly from
// RegeneratePrecalculatedMaps.
void ALevelGenBaseActor::OnGeneratorLoaded()
{
	bCataloguePending = false;
	const UAssetManager& Manager = UAssetManager::Get();
	AllRoomInfos.Reset();
	TArray<ULevelGenRoomInfo*> Collected;
	for (const FPrimaryAssetId& Id : AllRoomInfoIds)
	{
		ULevelGenRoomInfo* Room = Cast<ULevelGenRoomInfo>(Manager.GetPrimaryAssetObject(Id));
		// A description enters only with its level: a "Map" asset of the level's name.
		if (Room == nullptr || !Manager.GetPrimaryAssetPath(FPrimaryAssetId(FPrimaryAssetType(TEXT("Map")), FName(*LevelNameOf(Room)))).IsValid())
		{
			continue;
		}
		AllRoomInfos.Add(Room);
		Collected.AddUnique(Room);
	}
	RoomInfos = NewObject<ULevelGenRoomInfos>(GetTransientPackage());
	TArray<FString> Entries;
	if (GConfig != nullptr)
	{
		GConfig->GetArray(PackagingSection, NeverCookKey, Entries, GGameIni);
	}
	const TArray<FString> NeverCook = ParseNeverCookDirectories(Entries);
	for (ULevelGenRoomInfo* Room : Collected)
	{
		if (!IsRoomFilteredOut(Room, NeverCook))
		{
			RoomInfos->AddRoom(Room);
		}
	}
	RoomInfos->Sort();
	RoomInfoLoadHandle.Reset();
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	// A client still waiting for the host generates nothing. It gets a fresh FinishedMap without
	// MapData, which is the state SetMapDataReceivedFromServer requires before it accepts a map.
	// Once the request is Complete, FinishedMap is left as it is.
	if (bWaitingForMapData && (GameState == nullptr || GameState->GetClientMapDataRequestState() != EClientMapDataRequestState::Complete))
	{
		FinishedMap = NewObject<ULevelGenMapIngame>(this);
	}
	else if (bShouldKickoffOnLoad)
	{
		KickoffGeneration();
	}
	// Reached whichever branch ran. With a stored layout KickoffGeneration has already gone
	// through OnGenerationCompleted by now, and a boot that failed at once also gets here, so
	// being ready does not mean that there is a map.
	bIsLevelGenReady = true;
	OnLevelGenReady.Broadcast(this);
}

void ALevelGenBaseActor::KickoffGeneration()
{
	GenerationStartFrame = GFrameCounter;
	// Comes first because LoadMapFromCache chooses its lookup by LayoutPath. The parameters are
	// likewise refreshed from the save before the cache is asked for a layout that fits them.
	AdoptResumedLayout();
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->UpdateLevelGenParametersFromSave();
	}
	OnLevelGenParametersLoaded.Broadcast(this);
	if (LevelRuntimeConsoleVariables::CVarLevelGenCacheEnabled.GetValueOnGameThread() != 0)
	{
		if (LoadMapFromCache())
		{
			// A stored layout needs no worker, so the completion step is called directly and this
			// call runs on into the asset loading.
			ForceLoadedMap(FinishedMap->MapData, LayoutSeed);
			OnGenerationCompleted();
			return;
		}
		if (!CanGenerate())
		{
			FailBoot(TEXT("no stored layout, and this actor cannot generate one"));
			return;
		}
	}
	else if (!CanGenerate())
	{
		FailBoot(TEXT("the layout cache is off, and this actor cannot generate a layout"));
		return;
	}
	// A run's level takes the run's seed unless a seed was given to the actor itself.
	if (const ACorvainGameState* GameState = ACorvainGameState::Get(this); GameState != nullptr && !bSeedGiven)
	{
		Random.Initialize(GameState->GetLevelGenerationSeed());
	}
	StartLiveGeneration();
}

void ALevelGenBaseActor::AdoptResumedLayout()
{
	// An actor a biome transition spawned has its layout from the transition already.
	const USusResSaveGame* Resume = USuspendAndResume::IsResumingRestorePoint(this) ? USusResSaveGame::Get(this) : nullptr;
	if (Resume == nullptr || !LayoutPath.IsEmpty() || bSeedGiven)
	{
		return;
	}
	const FBiomeTransitionData& Data = Resume->SuspendAndResumeData.BiomeTransitionData;
	// The saved layout belongs to one biome. When the actor builds another, the save is ignored
	// and the boot goes on as if nothing were resumed.
	if (Data.BiomeConfig == nullptr || Data.BiomeConfig->Biome != BiomeId)
	{
		return;
	}
	// A stored layout is taken by name together with its seed and wins over a bare seed. The bare
	// seed is for a run whose map was generated live, and 0 there means that none was saved.
	if (!Data.LayoutPath.IsEmpty())
	{
		LayoutPath = ULevelGenCache::ResolveStoredLayoutName(Data.LayoutPath);
		LayoutSeed = Data.LayoutSeed;
	}
	else if (Data.LayoutSeed != 0)
	{
		SetRandomSeed(Data.LayoutSeed);
	}
}

// Tries exactly one source: the named layout, else the seed forced by console variable, else a
// lookup by the level's parameters. A named layout that fails to load does not fall through to the
// others.
bool ALevelGenBaseActor::LoadMapFromCache()
{
	FinishedMap->MapData = NewObject<ULevelGenMap>(this);
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	const FLevelGenParameters Parameters = GameState ? GameState->GetLevelGenParameters() : FLevelGenParameters();
	const int32 ForcedSeed = LevelRuntimeConsoleVariables::GetLevelGenCacheForcedSeed();
	bool bLoaded = false;
	if (!LayoutPath.IsEmpty())
	{
		bLoaded = ULevelGenCache::LoadSpecificLayout(FinishedMap->MapData, this, LayoutPath, LayoutSeed);
	}
	else if (ForcedSeed != 0)
	{
		bLoaded = ULevelGenCache::LoadSpecificSeed(FinishedMap->MapData, this, Parameters, ForcedSeed);
	}
	else
	{
		bLoaded = ULevelGenCache::LoadLevelGen(FinishedMap->MapData, this, Parameters, false);
	}
	if (!bLoaded)
	{
		UE_LOG(LevelGen, Warning, TEXT("No stored layout for %s: %s"), *GetName(), *ULevelGenCache::GetLastLoadStatus().Replace(TEXT("\n"), TEXT(" ")).TrimEnd());
		// The map was created before the load, so it is dropped on failure; a null MapData is what
		// the rest of the boot reads as no map.
		FinishedMap->MapData = nullptr;
		return false;
	}
	MapSource = FString::Printf(TEXT("cache %s"), *FPaths::GetCleanFilename(LayoutPath));
	return true;
}

// Also the entry for retries, which therefore bypass the cache. Clearing MapData first keeps a map
// from an earlier pass from being taken for the result of this one.
void ALevelGenBaseActor::StartLiveGeneration()
{
	MapSource = TEXT("live");
	FinishedMap->MapData = nullptr;
	StartGenerationWorker(false);
}

// Cached, live and host maps all meet here. A map without rooms counts as a failure just like a
// missing one.
void ALevelGenBaseActor::OnGenerationCompleted()
{
	ULevelGenMap* Map = FinishedMap ? FinishedMap->MapData : nullptr;
	// With the counter at 3, three maps with rooms are thrown away while it falls to 0, and the
	// fourth completion goes on as a normal boot. A null map does not end the series either, only
	// an existing map with no rooms.
	if (DebugGenerateLevelsUntilFailure > 0)
	{
		--DebugGenerateLevelsUntilFailure;
		if (Map == nullptr || Map->Rooms.Num() > 0)
		{
			FinishedMap->MapData = nullptr;
			ResetDebugInfo();
			SetRandomSeed(HashNextSeed(Random.GetInitialSeed()));
			KickoffGeneration();
			return;
		}
		// The series ends at the first map without rooms: the seed it was looking for.
		UE_LOG(LevelGen, Warning, TEXT("The debug series ends at seed %d, which makes a map without rooms"), Random.GetInitialSeed());
		DebugGenerateLevelsUntilFailure = 0;
	}
	if (Map == nullptr || Map->Rooms.Num() == 0)
	{
		// When a retry has started, this method is entered again for the new pass, so nothing
		// below may run for the failed one.
		if (!RetryFailedGeneration())
		{
			// The first pass is not a retry, hence the + 1: after all 10 retries the message says
			// 11 generations.
			FailBoot(FString::Printf(TEXT("%d generations made no map with rooms"), FailedGenerations + 1));
		}
		return;
	}
	LogGeneratedMap();
	if (LayoutPath.IsEmpty())
	{
		// A live map is kept by its seed: a resumed run generates it again.
		LayoutSeed = Random.GetInitialSeed();
	}
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->OnMapGenerated_Immediate(FinishedMap);
	}
	// Before the rooms stream: a level whose assets are at hand may be finished within the call.
	FinishedMap->RebuildSpatialStructures();
	HackForceLoadAssets();
}

// Returns true when another pass was started. A client never retries, since a map of its own
// making would not be the host's.
bool ALevelGenBaseActor::RetryFailedGeneration()
{
	if (bIsClient || !CanGenerate() || FailedGenerations >= MaxGenerationRetries)
	{
		return false;
	}
	++FailedGenerations;
	// Each seed is derived from the one before it, so the same starting seed leads through the
	// same chain of retries.
	const int32 NextSeed = HashNextSeed(Random.GetInitialSeed());
	UE_LOG(LevelGen, Warning, TEXT("Seed %d made no map with rooms; generating from seed %d (retry %d of %d)"), Random.GetInitialSeed(), NextSeed, FailedGenerations,
		MaxGenerationRetries);
	SetRandomSeed(NextSeed);
	ResetDebugInfo();
	StartLiveGeneration();
	return true;
}

void ALevelGenBaseActor::FailBoot(const FString& Reason)
{
	UE_LOG(LevelGen, Error, TEXT("%s has no map (%s): back to the menu"), *GetName(), *Reason);
	ReturnToMenu();
}

void ALevelGenBaseActor::ReturnToMenu()
{
	// Ends the wait, so a host map or a transfer failure that comes in afterwards is ignored.
	bWaitingForMapData = false;
	UWorld* World = GetWorld();
	UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
	// A menu level that failed its own boot would only load itself again, for ever.
	if (GameInstance != nullptr && !World->GetMapName().Equals(UGameMapsSettings::GetGameDefaultMap(), ESearchCase::IgnoreCase))
	{
		GameInstance->ReturnToMainMenu();
	}
}

// Needs a non-null MapData. The hash is taken over the serialized map, so log lines from two
// machines show whether they hold the same layout.
void ALevelGenBaseActor::LogGeneratedMap() const
{
	TArray<uint8> Blob;
	FLevelGenMapBlob::Write(FinishedMap->MapData, Blob);
	// The start frame is not reset by a retry, so the count includes failed passes; on a waiting
	// client it runs from the catalogue load and includes the wait.
	UE_LOG(LevelGen, Log, TEXT("seed %d, source %s, %d rooms generated in %llu frames, map hash %08x"), Random.GetInitialSeed(), *MapSource,
		FinishedMap->MapData->Rooms.Num(), (unsigned long long)(GFrameCounter - GenerationStartFrame), FCrc::MemCrc32(Blob.GetData(), Blob.Num()));
}

bool ALevelGenBaseActor::IsWaitingMapDataFromServer() const
{
	return bWaitingForMapData && (FinishedMap == nullptr || FinishedMap->MapData == nullptr);
}

void ALevelGenBaseActor::SetMapDataReceivedFromServer(ULevelGenMap* Map)
{
	// Only the first map is taken: a repeated one, or one that arrives when nobody waits, is
	// dropped without an error.
	if (!bWaitingForMapData || FinishedMap == nullptr || FinishedMap->MapData != nullptr || Map == nullptr)
	{
		return;
	}
	FString Reason;
	// The layout is checked before FinishedMap refers to it, so a refused map never reaches the
	// room or streaming code.
	if (!FLevelGenMapBlob::CheckLayout(Map, Reason))
	{
		FailBoot(FString::Printf(TEXT("the host's map was refused: %s"), *Reason));
		return;
	}
	FinishedMap->MapData = Map;
	MapSource = TEXT("server");
	// The host's seed, so that what the client draws from the stream matches the host's.
	if (const ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		// Must precede OnGenerationCompleted, which logs the initial seed and may store it as
		// LayoutSeed.
		SetRandomSeed(GameState->GetLevelGenerationSeed());
	}
	OnGenerationCompleted();
}

void ALevelGenBaseActor::BindMapTransferFailure()
{
	ACorvainGameState* GameState = ACorvainGameState::Get(this);
	// The check makes repeated calls harmless; AddDynamic complains when the same function is
	// bound twice.
	if (GameState != nullptr && !GameState->OnGeneratedMapTransferFailed.IsAlreadyBound(this, &ALevelGenBaseActor::OnMapTransferFailed))
	{
		GameState->OnGeneratedMapTransferFailed.AddDynamic(this, &ALevelGenBaseActor::OnMapTransferFailed);
	}
}

void ALevelGenBaseActor::OnMapTransferFailed()
{
	if (!IsWaitingMapDataFromServer() || ShutdownState != 0)
	{
		return;
	}
	// The game state has logged why: the one error line of this failure.
	ReturnToMenu();
}

void ALevelGenBaseActor::CancelLoads()
{
	// Cancelling the handle cannot recall a catalogue task already queued on the game thread, but
	// that task checks this flag.
	bCataloguePending = false;
	for (TSharedPtr<FStreamableHandle>* Handle : {&RoomInfoLoadHandle, &AttributeAssetsHandle})
	{
		if (Handle->IsValid())
		{
			(*Handle)->CancelHandle();
			Handle->Reset();
		}
	}
}

// Gathers the assets that the rooms' attributes name by soft path and loads them before streaming
// starts. Rooms can share attributes, so each path is requested once.
void ALevelGenBaseActor::HackForceLoadAssets()
{
	TArray<FSoftObjectPath> Paths;
	for (const FLevelGenMapRoomInstance& Room : FinishedMap->MapData->Rooms)
	{
		const ULevelGenRoomAttributes* Attributes = Room.Room ? Room.Room->Attributes : nullptr;
		if (Attributes == nullptr)
		{
			continue;
		}
		for (const FSoftObjectPath* Path : {&Attributes->EnvironmentType, &Attributes->AmbienceTheme, &Attributes->AcousticTheme, &Attributes->MusicOverride})
		{
			if (Path->IsValid())
			{
				Paths.AddUnique(*Path);
			}
		}
	}
	// With nothing to load the next step runs at once, inside the call from OnGenerationCompleted.
	if (Paths.Num() == 0)
	{
		OnAssetsLoaded();
		return;
	}
	// The handle is kept so that CancelLoads can stop the request. The delegate holds the actor
	// weakly and is not run once the actor is gone.
	AttributeAssetsHandle = UAssetManager::GetStreamableManager().RequestAsyncLoad(
		Paths, FStreamableDelegate::CreateUObject(this, &ALevelGenBaseActor::OnAssetsLoaded), DefaultAsyncLoadPriority, false, false, TEXT("LoadAssetList"));
}

void ALevelGenBaseActor::OnAssetsLoaded()
{
	// Shutdown may have begun, or the map may have been dropped, while the load was under way.
	if (ShutdownState != 0 || FinishedMap == nullptr || FinishedMap->MapData == nullptr)
	{
		return;
	}
	for (const FLevelGenMapRoomInstance& Room : FinishedMap->MapData->Rooms)
	{
		if (ULevelGenRoomAttributes* Attributes = Room.Room ? Room.Room->Attributes : nullptr)
		{
			Attributes->EnvironmentTypeObj = Attributes->EnvironmentType.IsValid() ? Attributes->EnvironmentType.TryLoad() : nullptr;
			Attributes->MusicOverrideObj = Attributes->MusicOverride.IsValid() ? Attributes->MusicOverride.TryLoad() : nullptr;
		}
	}
	ActivateStreamingBehavior();
	// Released last, after the loaded objects have been stored in the attributes.
	AttributeAssetsHandle.Reset();
}

// Blocks until the catalogue is loaded, then makes maps one after another. It may end with fewer
// than Count, and a Count of 0 or less loads the catalogue but makes no map.
void ALevelGenBaseActor::RegeneratePrecalculatedMaps(int32 Count)
{
	bGenerationPassDone.exchange(true);
	PrecalculatedMaps.Empty(FMath::Max(Count, 0));
	bWaitingForMapData = false;
	// With both flags off, OnGeneratorLoaded builds the catalogue without waiting for a host or
	// starting a generation of its own.
	bShouldKickoffOnLoad = false;
	KickoffGeneratorLoad();
	if (RoomInfoLoadHandle.IsValid())
	{
		RoomInfoLoadHandle->WaitUntilComplete();
	}
	// The load's own completion only queues a task, which would come too late for the loop below.
	// This call clears bCataloguePending, so that task later finds nothing to do.
	OnGeneratorLoaded();
	// A generator that never makes a map would keep this loop going for ever.
	for (int32 Tries = 0; PrecalculatedMaps.Num() < Count && Tries < PrecalculatedTriesPerMap * Count; ++Tries)
	{
		// Lets go of the previous map first, so that FinishedMap does not keep a discarded one
		// alive through the collection. For a Count of 3 the loop makes at most 30 passes.
		FinishedMap->MapData = nullptr;
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS, true);
		const int32 Seed = HashNextSeed(Random.GetInitialSeed());
		SetRandomSeed(Seed);
		ResetDebugInfo();
		RegenerateLevel();
		// A pass without a map still uses up a try, and the next seed is hashed from the failed
		// one, so the same seed is not simply tried again.
		if (FinishedMap->MapData != nullptr)
		{
			PrecalculatedMaps.Add({Seed, FinishedMap->MapData});
		}
	}
}
