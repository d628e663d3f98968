// The room streaming actor's set-up: level instances, chunks and levels of detail.
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"

#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenMapRoomInstance.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "SpatialGrid.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/LevelGen/LevelStreamingEventProxy.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Misc/DateTime.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/ObjectDuplication.h"

// Spawns the actor that streams one room of a generated map and builds a chunk for its main level
// and for each sublevel that is not skipped. Spawn runs Setup before spawning finishes; Setup
// finds the room through Map and RoomIndex, creates the selector, then builds the chunks, main
// level first. The resulting StreamingHandles array is the shared state: entry 0 is the main
// level, and the LOD switches, counts and lookups walk it. Regular full levels join the world at
// once, while low-detail and never-LOD levels wait for AddLODMapsToWorld or AddAllLevelsToWorld.
const FString ALevelGenRoomStreamingActor::BootLayerKeyword = TEXT("_BootLayer");

namespace
{
	// Sublevel instance numbers start at 10000 + 1000 * RoomIndex, so room 3 counts 13000, 13001
	// and so on, while its main level uses plain 3. A room has to stay within 1000 sublevels, or
	// its numbers run into those of the next room.
	constexpr int32 SublevelIndexBase = 10000;
	constexpr int32 SublevelIndexStride = 1000;
	// Streaming priorities, where the engine favours the higher value: never-LOD levels first,
	// then dressing, main levels and sublevels, with the low-detail levels last.
	constexpr int32 PriorityLOD = 100;
	constexpr int32 PrioritySublevel = 1000;
	constexpr int32 PriorityMainLevel = 10000;
	constexpr int32 PriorityDressing = 11000;
	constexpr int32 PriorityNeverLODs = 20000;

	FTimespan TimeOfDay()
	{
		// The remainder drops the date and leaves a local time span shorter than 24 hours.
		return FTimespan(FDateTime::Now().GetTicks() % ETimespan::TicksPerDay);
	}

	FString TimeSuffix()
	{
		const FTimespan Time = TimeOfDay();
		// At 09:05:07 and 42 milliseconds this gives __09_05_07_042.
		return FString::Printf(TEXT("__%02d_%02d_%02d_%03d"), Time.GetHours(), Time.GetMinutes(), Time.GetSeconds(), Time.GetFractionMilli());
	}

	// A debug colour that differs from level to level without touching any random stream play uses.
	FLinearColor DebugColour(const FString& Name)
	{
		// The three low bytes of the hash become red, green and blue: 0x00112233 gives red 0x33,
		// green 0x22 and blue 0x11.
		const uint32 Hash = GetTypeHash(Name);
		return FLinearColor(FColor(uint8(Hash), uint8(Hash >> 8), uint8(Hash >> 16), 255));
	}
}

// Builds a package name that is unique per instance and activation, so one level asset can be
// streamed in several times. For /Game/Rooms/Cave with no prefix, index 13001 and count 7 the
// result is /Game/Rooms/Cave_LevelInstance_13001_b7. The prefix goes in front of the short name,
// not the path.
FString ALevelGenRoomStreamingActor::MakeInstancePackageName(const FString& LongPackageName, const FString& StreamingLevelsPrefix, int32 InstanceIndex, uint64 StreamingActivationCount)
{
	return FString::Printf(TEXT("%s/%s%s_LevelInstance_%i_b%llu"), *FPackageName::GetLongPackagePath(LongPackageName), *StreamingLevelsPrefix,
		*FPackageName::GetShortName(LongPackageName), InstanceIndex, (unsigned long long)StreamingActivationCount);
}

int32 ALevelGenRoomStreamingActor::GetRegularLevelPriority(const FString& StreamName, bool bMainLevel)
{
	// Tested before bMainLevel, so while the console variable is on, a dressing name wins even for
	// a main level.
	if (LevelRuntimeConsoleVariables::CVarStreamingDressingHack.GetValueOnGameThread() != 0 && StreamName.Contains(TEXT("_Dressing"), ESearchCase::IgnoreCase))
	{
		return PriorityDressing;
	}
	return bMainLevel ? PriorityMainLevel : PrioritySublevel;
}

// Returns null when there is no owner, no world or the spawn fails, so callers have to check the
// result.
ALevelGenRoomStreamingActor* ALevelGenRoomStreamingActor::Spawn(AActor* Owner, const FTransform& Transform, ULevelGenMap* InMap, ULevelGenMapIngame* InInGameMap,
	int32 InRoomIndex, uint64 StreamingActivationCount, bool bInNeverDecrementActiveCount, bool bInNeverDecrementVisibleCount, bool bSkipBootLayers,
	ALevelGenNetworkActor* InNetworkActor)
{
	UWorld* World = Owner != nullptr ? Owner->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return nullptr;
	}
	// Deferred spawning leaves room for Setup before construction finishes and BeginPlay can run,
	// so neither sees a room without its map and chunks.
	ALevelGenRoomStreamingActor* Room = World->SpawnActorDeferred<ALevelGenRoomStreamingActor>(StaticClass(), Transform, Owner, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	if (Room == nullptr)
	{
		return nullptr;
	}
	Room->Setup(InMap, InInGameMap, InRoomIndex, StreamingActivationCount, bInNeverDecrementActiveCount, bInNeverDecrementVisibleCount, bSkipBootLayers, InNetworkActor);
	Room->FinishSpawning(Transform);
	return Room;
}

void ALevelGenRoomStreamingActor::Setup(ULevelGenMap* InMap, ULevelGenMapIngame* InInGameMap, int32 InRoomIndex, uint64 StreamingActivationCount,
	bool bInNeverDecrementActiveCount, bool bInNeverDecrementVisibleCount, bool bSkipBootLayers, ALevelGenNetworkActor* InNetworkActor)
{
	bNeverDecrementActiveCount = bInNeverDecrementActiveCount;
	bNeverDecrementVisibleCount = bInNeverDecrementVisibleCount;
	Map = InMap;
	InGameMap = InInGameMap;
	RoomIndex = InRoomIndex;
	NetworkActor = InNetworkActor;
	bHasLODs = false;
	// Has to be set before any chunk is built: SetupLevelChunk and SetupLevelLODs read it to
	// decide whether LOD levels start out loaded and visible.
	bLODsActive = true;
	bLODMapsAdded = false;
	bContainsBootLayers = false;
	if (const UBiomeManager* Biomes = UBiomeManager::Get(this))
	{
		Biome = Biomes->GetCurrentBiome();
	}
	if (URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this))
	{
		OnRoomShown.AddUniqueDynamic(Activation, &URadudRoomActivationManager::OnRoomShown);
		OnRoomBeginHide.AddUniqueDynamic(Activation, &URadudRoomActivationManager::OnRoomBeginHide);
	}
	// Needs Map and RoomIndex, which GetRoomInfo reads to find the room's selector.
	CreateSelector();
	const FLevelGenMapRoomInstance* Instance = GetRoomInstance();
	const ULevelGenRoomInfo* Info = GetRoomInfo();
	if (Instance != nullptr && Info != nullptr)
	{
		const FTransform RoomTransform(Instance->RoomTrn);
		// The main level must be built first, because SetupLevelChunk takes the chunk that meets
		// an empty StreamingHandles as the main one. Only this call passes LOD infos, so bHasLODs
		// depends on it alone.
		const FLevelChunk Main = SetupLevelChunk(Info->StreamInfo, Info->LODInfos, false, RoomTransform, RoomIndex, StreamingActivationCount);
		bHasLODs = Main.HLODLevel != nullptr;
		if (Main.FullLevel != nullptr)
		{
			int32 InstanceIndex = SublevelIndexBase + SublevelIndexStride * RoomIndex;
			// Regular sublevels come first, then the never-LOD ones, with one index running
			// through both passes so that no two share an instance number.
			for (const bool bNeverLODs : {false, true})
			{
				for (const FRoomLevelStreamInfo& Sublevel : bNeverLODs ? Info->NeverLODSubLevelInfos : Info->SubLevelInfos)
				{
					const bool bBootLayer = Sublevel.StreamName.Contains(BootLayerKeyword, ESearchCase::IgnoreCase);
					// Recorded before the skip below, so the flag also reports boot layers that
					// were left out. A skipped layer uses up no instance number.
					bContainsBootLayers |= bBootLayer;
					if (bSkipBootLayers && bBootLayer)
					{
						continue;
					}
					SetupLevelChunk(Sublevel, TArray<FRoomLevelStreamInfo>(), bNeverLODs, Main.FullLevel->LevelTransform, InstanceIndex++, StreamingActivationCount);
				}
			}
		}
	}
	// A new room counts as unloaded from now on; the other stamps stay empty until the matching
	// step is reached.
	StampNow(UnloadedAt);
	RequestLoadAt.Empty();
	LoadedAt.Empty();
	RequestVisibleAt.Empty();
	VisibleAt.Empty();
}

// Gives each room its own selector object. The room info's selector serves as a template and is
// duplicated, so selections recorded for this room do not end up in the object the info holds.
// Without a template a plain selector is made.
void ALevelGenRoomStreamingActor::CreateSelector()
{
	const ULevelGenRoomInfo* Info = GetRoomInfo();
	if (Info != nullptr && Info->LevelSelector != nullptr)
	{
		Selector = DuplicateObject<ULevelGenRoomSublevelSelector>(Info->LevelSelector, this);
	}
	else
	{
		Selector = NewObject<ULevelGenRoomSublevelSelector>(this);
	}
	Selector->OwningStreamingActor = this;
}

// Only creates and configures the streaming object. The caller still has to bind events, set the
// priority and see that it is added to the world, since nothing streams before that.
ULevelStreamingDynamic* ALevelGenRoomStreamingActor::CreateLevelInstance(UWorld* World, const FString& LongPackageName, const FString& StreamName, int32 InstanceIndex,
	uint64 StreamingActivationCount, const FTransform& Transform, bool bLoad, bool bVisible) const
{
	const FString ObjectName = FString::Printf(TEXT("%s(i%d%s)"), *StreamName, InstanceIndex, *TimeSuffix());
	ULevelStreamingDynamic* Level = NewObject<ULevelStreamingDynamic>(World, ULevelStreamingDynamic::StaticClass(), MakeUniqueObjectName(World, ULevelStreamingDynamic::StaticClass(), FName(*ObjectName)), RF_Transient);
	// The level carries two names: this unique one identifies the instance, while
	// PackageNameToLoad below names the package that is really read. Without the second, the
	// engine would look for a package under the instance name.
	Level->SetWorldAssetByPackageName(FName(*MakeInstancePackageName(LongPackageName, World->StreamingLevelsPrefix, InstanceIndex, StreamingActivationCount)));
	Level->LevelColor = DebugColour(ObjectName);
	Level->SetShouldBeLoaded(bLoad);
	Level->SetShouldBeVisible(bVisible);
	Level->bInitiallyLoaded = bLoad;
	Level->bInitiallyVisible = bVisible;
	Level->bShouldBlockOnLoad = false;
	Level->LevelTransform = Transform;
	Level->PackageNameToLoad = FName(*LongPackageName);
	return Level;
}

// Builds one chunk: the full level, its event proxy and, for regular levels, the low-detail level.
// Returns an empty chunk when there is no world, which Setup recognises by the null FullLevel.
FLevelChunk ALevelGenRoomStreamingActor::SetupLevelChunk(const FRoomLevelStreamInfo& Info, const TArray<FRoomLevelStreamInfo>& LODInfos, bool bNeverLODs,
	const FTransform& Transform, int32 InstanceIndex, uint64 StreamingActivationCount)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return FLevelChunk();
	}
	FLevelChunk Chunk;
	Chunk.LevelName = FPaths::GetBaseFilename(Info.StreamName);
	// Has to be read before the chunk is added at the end, or no chunk would count as first.
	const bool bFirstChunk = StreamingHandles.Num() == 0;
	// Only never-LOD levels may start out loaded and visible; a regular full level waits for the
	// room to be loaded and shown.
	const bool bInitial = bNeverLODs && bLODsActive;
	Chunk.FullLevel = CreateLevelInstance(World, Info.LongPackageName, Info.StreamName, InstanceIndex, StreamingActivationCount, Transform, bInitial, bInitial);
	// The proxy's events carry the level that raised them, which OnLevelShown needs to recognise
	// the main level.
	Chunk.FullLevelEventProxy = NewObject<ULevelStreamingEventProxy>(const_cast<ALevelGenRoomStreamingActor*>(this), ULevelStreamingEventProxy::StaticClass(),
		MakeUniqueObjectName(this, ULevelStreamingEventProxy::StaticClass(), FName(*(Chunk.FullLevel->GetName() + TEXT("EventProxy")))), RF_Transient);
	Chunk.FullLevelEventProxy->SetProxiedLevelStreaming(Chunk.FullLevel);
	// Regular sublevels start out waiting for the main level to become visible.
	Chunk.bPendingVisibility = !bNeverLODs && !bFirstChunk;
	if (bNeverLODs)
	{
		// Never-LOD levels report to the LOD handlers, so they are tallied in LoadedLODCount
		// together with the low-detail levels.
		Chunk.FullLevel->OnLevelLoaded.AddDynamic(this, &ALevelGenRoomStreamingActor::OnLODLevelLoaded);
		Chunk.FullLevel->OnLevelUnloaded.AddDynamic(this, &ALevelGenRoomStreamingActor::OnLODLevelUnloaded);
		Chunk.FullLevel->SetPriority(PriorityNeverLODs);
		++LevelsForLODStreaming;
		Chunk.NeverLODs = true;
	}
	else
	{
		Chunk.FullLevelEventProxy->OnLevelLoaded.AddDynamic(this, &ALevelGenRoomStreamingActor::OnLevelLoaded);
		Chunk.FullLevelEventProxy->OnLevelUnloaded.AddDynamic(this, &ALevelGenRoomStreamingActor::OnLevelUnloaded);
		Chunk.FullLevelEventProxy->OnLevelShown.AddDynamic(this, &ALevelGenRoomStreamingActor::OnLevelShown);
		Chunk.FullLevelEventProxy->OnLevelHidden.AddDynamic(this, &ALevelGenRoomStreamingActor::OnLevelHidden);
		Chunk.FullLevel->SetPriority(GetRegularLevelPriority(Info.StreamName, bFirstChunk));
		const UBiomeManager* Biomes = UBiomeManager::Get(this);
		const UBiomeConfig* Config = Biomes != nullptr ? Biomes->GetBiomeConfig(Biomes->GetCurrentBiome()) : nullptr;
		// Three cases: without a biome manager the LODs are set up with no biome; with a manager
		// and no config, or a config that allows LODs, the current biome is used; a config that
		// turns LODs off leaves HLODLevel null.
		if (Biomes == nullptr)
		{
			SetupLevelLODs(LODInfos, EBiome::NoBiome, false, FString(), World, InstanceIndex, StreamingActivationCount, Chunk, Transform);
		}
		else if (Config == nullptr || Config->bUseLevelLODs)
		{
			SetupLevelLODs(LODInfos, Biomes->GetCurrentBiome(), Config != nullptr && Config->bAlwaysUseLevelLODSuffix, Config != nullptr ? Config->LevelLODSuffix : FString(),
				World, InstanceIndex, StreamingActivationCount, Chunk, Transform);
		}
		++HandleCountForStreamingPurposes;
		// Added after the handlers are bound and the priority is set, so no event can be missed.
		World->AddStreamingLevel(Chunk.FullLevel);
	}
	// The array stores a copy, so the chunk has to be complete by now. The returned chunk points
	// to the same level objects.
	StreamingHandles.Add(Chunk);
	return Chunk;
}

void ALevelGenRoomStreamingActor::SetupLevelLODs(const TArray<FRoomLevelStreamInfo>& LODInfos, EBiome InBiome, bool bAlwaysUseSuffix, const FString& Suffix, UWorld* World,
	int32 InstanceIndex, uint64 StreamingActivationCount, FLevelChunk& Chunk, const FTransform& Transform)
{
	for (const FRoomLevelStreamInfo& Info : LODInfos)
	{
		FString PackageName = Info.LongPackageName;
		FString StreamName = Info.StreamName;
		// The suffix applies when the config demands it, or when the biome guessed from the file
		// name is the time-travel counterpart of the current one. Both names change together, so
		// the object name matches the package that is loaded.
		if (bAlwaysUseSuffix || UBiomeManager::GuessBiomeFromName(Info.BaseFileName) == UBiomeManager::GetTimetravelCounterpartBiome(InBiome))
		{
			PackageName += Suffix;
			StreamName += Suffix;
		}
		Chunk.HLODLevel = CreateLevelInstance(World, PackageName, StreamName, InstanceIndex, StreamingActivationCount, Transform, bLODsActive, bLODsActive);
		Chunk.HLODLevel->OnLevelLoaded.AddDynamic(this, &ALevelGenRoomStreamingActor::OnLODLevelLoaded);
		Chunk.HLODLevel->OnLevelUnloaded.AddDynamic(this, &ALevelGenRoomStreamingActor::OnLODLevelUnloaded);
		Chunk.HLODLevel->SetPriority(PriorityLOD);
		// Counts low-detail and never-LOD levels alike; OnLODLevelLoaded compares its tally with
		// this total.
		++LevelsForLODStreaming;
	}
}

void ALevelGenRoomStreamingActor::ActivateLODs(bool bActive)
{
	if (bActive == bLODsActive)
	{
		return;
	}
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		// Never-LOD levels are asked to load whichever way the switch goes; only the low-detail
		// levels follow bActive.
		if (Chunk.NeverLODs && Chunk.FullLevel != nullptr && !Chunk.FullLevel->ShouldBeLoaded())
		{
			RequestLevel(Chunk.FullLevel, true, true, true);
		}
		if (Chunk.HLODLevel != nullptr)
		{
			RequestLevel(Chunk.HLODLevel, bActive, bActive, true);
		}
	}
	bLODsActive = bActive;
}

// Adds or switches off the levels that SetupLevelChunk did not give to the world. A repeated call
// with the same value does nothing.
void ALevelGenRoomStreamingActor::AddLODMapsToWorld(bool bAdd)
{
	UWorld* World = GetWorld();
	if (bAdd == bLODMapsAdded || World == nullptr)
	{
		return;
	}
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		// A never-LOD chunk contributes its full level, any other chunk only its low-detail level;
		// nulls are passed over.
		for (ULevelStreamingDynamic* Level : {Chunk.NeverLODs ? Chunk.FullLevel : nullptr, Chunk.HLODLevel})
		{
			if (Level == nullptr)
			{
				continue;
			}
			if (bAdd)
			{
				World->AddUniqueStreamingLevel(Level);
			}
			else
			{
				// Turning them off asks for unloading and hiding but leaves the levels in the
				// world's list, which is why adding uses the unique variant.
				RequestLevel(Level, false, false, false);
			}
		}
	}
	bLODMapsAdded = bAdd;
}

void ALevelGenRoomStreamingActor::AddAllLevelsToWorld()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		if (Chunk.HLODLevel != nullptr)
		{
			World->AddUniqueStreamingLevel(Chunk.HLODLevel);
		}
		if (Chunk.FullLevel != nullptr)
		{
			World->AddUniqueStreamingLevel(Chunk.FullLevel);
		}
	}
	// The LOD levels are now in the world too, so a later AddLODMapsToWorld(true) has nothing to
	// do.
	bLODMapsAdded = true;
}

void ALevelGenRoomStreamingActor::RemoveAllLevelsFromWorld()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		World->RemoveStreamingLevel(Chunk.FullLevel);
		World->RemoveStreamingLevel(Chunk.HLODLevel);
	}
}

// Returns 0 when every low-detail level is visible and stands for the room, or -1 when LODs are
// off, absent, not all visible, or the room is active.
int32 ALevelGenRoomStreamingActor::GetCurrentLODLevel() const
{
	if (!bLODsActive || !bHasLODs || ActiveCount.load() > 0)
	{
		return -1;
	}
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		if (!Chunk.NeverLODs && Chunk.HLODLevel != nullptr && !Chunk.HLODLevel->IsLevelVisible())
		{
			return -1;
		}
	}
	return 0;
}

FColor ALevelGenRoomStreamingActor::GetStreamingStatusColor() const
{
	if (IsShown())
	{
		return FColor::Green;
	}
	if (IsLoading())
	{
		return FColor::Magenta;
	}
	if (bHasLODs)
	{
		// Turquoise means the low-detail levels are fully visible, brown that the room has some
		// but they do not represent it now.
		return GetCurrentLODLevel() == 0 ? FColor::Turquoise : FColor(150, 75, 0, 255);
	}
	return FColor::Red;
}

int32 ALevelGenRoomStreamingActor::GetNumLevelsForStreaming() const
{
	return StreamingHandles.FilterByPredicate([](const FLevelChunk& Chunk) { return Chunk.FullLevel != nullptr && Chunk.FullLevel->ShouldBeLoaded(); }).Num();
}

// A subset of GetNumLevelsForStreaming, so the pair reads as progress: 2 of 5 means three wanted
// full levels are still to load. Low-detail levels count in neither.
int32 ALevelGenRoomStreamingActor::GetNumLevelsStreamed() const
{
	return StreamingHandles.FilterByPredicate([](const FLevelChunk& Chunk) { return Chunk.FullLevel != nullptr && Chunk.FullLevel->ShouldBeLoaded() && Chunk.FullLevel->HasLoadedLevel(); }).Num();
}

bool ALevelGenRoomStreamingActor::ContainsLevel(const ULevel* Level) const
{
	// The null test matters: a chunk that is not loaded also returns a null level and would
	// otherwise match.
	return Level != nullptr && StreamingHandles.ContainsByPredicate([Level](const FLevelChunk& Chunk) { return Chunk.FullLevel != nullptr && Chunk.FullLevel->GetLoadedLevel() == Level; });
}

void ALevelGenRoomStreamingActor::SetSublevelVisibility(const FString& SublevelName, bool bNewVisibility)
{
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		if (!Chunk.LevelName.Equals(SublevelName, ESearchCase::IgnoreCase))
		{
			continue;
		}
		if (bNewVisibility && !Chunk.NeverLODs && Chunk.HLODLevel != nullptr)
		{
			RequestVisible(Chunk.HLODLevel, true);
		}
		if (Chunk.FullLevel != nullptr && Chunk.FullLevel->GetShouldBeVisibleFlag() != bNewVisibility)
		{
			RequestVisible(Chunk.FullLevel, bNewVisibility);
		}
	}
}

// One entry per chunk in StreamingHandles order, with -1 where there is no full level, so indices
// line up with the chunks.
TArray<float> ALevelGenRoomStreamingActor::GetLevelLoadPercentages() const
{
	TArray<float> Percentages;
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		Percentages.Add(Chunk.FullLevel != nullptr ? GetAsyncLoadPercentage(Chunk.FullLevel->GetWorldAssetPackageFName()) : -1.f);
	}
	return Percentages;
}

// The pointer refers into Map->Rooms and must not be kept across changes to that array. Null means
// no map or an index out of range.
const FLevelGenMapRoomInstance* ALevelGenRoomStreamingActor::GetRoomInstance() const
{
	return Map != nullptr && Map->Rooms.IsValidIndex(RoomIndex) ? &Map->Rooms[RoomIndex] : nullptr;
}

const ULevelGenRoomInfo* ALevelGenRoomStreamingActor::GetRoomInfo() const
{
	const FLevelGenMapRoomInstance* Instance = GetRoomInstance();
	return Instance != nullptr ? Instance->Room : nullptr;
}

FString ALevelGenRoomStreamingActor::GetRoomName() const
{
	const ULevelGenRoomInfo* Info = GetRoomInfo();
	return Info != nullptr ? Info->RoomName : FString();
}

FMatrix ALevelGenRoomStreamingActor::GetRoomTransform() const
{
	const FLevelGenMapRoomInstance* Instance = GetRoomInstance();
	return Instance != nullptr ? Instance->RoomTrn : FMatrix::Identity;
}

ULevel* ALevelGenRoomStreamingActor::GetMainLevel() const
{
	return StreamingHandles.Num() > 0 && StreamingHandles[0].FullLevel != nullptr ? StreamingHandles[0].FullLevel->GetLoadedLevel() : nullptr;
}

void ALevelGenRoomStreamingActor::StampNow(FString& Stamp) const
{
	Stamp = TimeOfDay().ToString();
}

// Tells whether the rooms sharing grid cells and height with the focus object are all shown.
// Without an output array it stops at the first hidden room; with one it collects every hidden
// room's index. The array has to be empty on entry, since any content makes the result false.
bool ALevelGenRoomStreamingActor::AreAllRoomsShown(const USpatialGridObject* FocusObject, TArray<int32>* OutRoomsNotShown)
{
	const USpatialGrid* Grid = FocusObject != nullptr && FocusObject->IsValidInGrid() ? FocusObject->GetGrid() : nullptr;
	if (Grid == nullptr)
	{
		return false;
	}
	const int32 FocusLow = Grid->Quantise(FocusObject->GetAABBMin().Z);
	const int32 FocusHigh = Grid->Quantise(FocusObject->GetAABBMax().Z);
	const AActor* FocusOwner = FocusObject->GetOwnerActor();
	// A room can appear in several cells, so each is handled once and listed at most once.
	TArray<const ALevelGenRoomStreamingActor*, TInlineAllocator<32>> Seen;
	bool bFound = false;
	for (int32 X = FocusObject->GetCellMin().X; X <= FocusObject->GetCellMax().X; ++X)
	{
		for (int32 Y = FocusObject->GetCellMin().Y; Y <= FocusObject->GetCellMax().Y; ++Y)
		{
			const TArray<USpatialGridObject*>* Objects = Grid->GetObjectsInCell(FIntVector(X, Y, 0));
			// The conditional yields a temporary array, so the loop runs over a copy that lives
			// until it ends; an empty cell gives no passes.
			for (const USpatialGridObject* Object : Objects != nullptr ? *Objects : TArray<USpatialGridObject*>())
			{
				const ALevelGenRoomStreamingActor* Room = Cast<ALevelGenRoomStreamingActor>(Object->GetOwnerActor());
				if (!IsValid(Room) || Room == FocusOwner || Seen.Contains(Room))
				{
					continue;
				}
				Seen.Add(Room);
				// Cells are looked up at Z 0, so height is compared here in quantised steps. With
				// the focus at 2 to 4, a room at 5 to 7 is dropped and one at 4 to 6 is kept.
				if (Grid->Quantise(Object->GetAABBMax().Z) < FocusLow || FocusHigh < Grid->Quantise(Object->GetAABBMin().Z))
				{
					continue;
				}
				if (!Room->IsShown())
				{
					if (OutRoomsNotShown == nullptr)
					{
						return false;
					}
					OutRoomsNotShown->Add(Room->RoomIndex);
				}
				bFound = true;
			}
		}
	}
	// Finding no room at all counts as not shown, so a focus object outside every room gets false.
	return bFound && (OutRoomsNotShown == nullptr || OutRoomsNotShown->IsEmpty());
}
