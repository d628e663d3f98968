/*
 * Streams in the levels of one biome at a start transform and reports when they are loaded and
 * shown. Create makes the streaming objects with everything switched off; two counts, one for
 * loading and one for visibility, then switch the levels as callers come and go. Level events lead
 * to UpdateLevelStreamingStates, which works out the state of each group again and broadcasts what
 * changed; a forced shutdown waits for such a broadcast. Unloading can be put off by a timer, for
 * instance while a runtime landscape is busy. Shutdown finally takes the levels out of the world.
 */
#include "BiomeBootEnvironment.h"

#include "BiomeConfig.h"
#include "BiomeManager.h"
#include "BiomeTransitionManager.h"
#include "CorvainGameplayStatics.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "GameFramework/GameUserSettings.h"
#include "Misc/PackageName.h"
#include "TimerManager.h"
#include "UObject/WeakObjectPtr.h"
#include "ZRNRuntimeLandscape.h"

DEFINE_LOG_CATEGORY_STATIC(LogBiomeBootEnvironment, Log, All);

int32 UBiomeBootEnvironment::UniqueBootEnvironmentIdCounter = 0;

namespace
{
	// Boot layers rank one above the global sublevels, so that they are streamed in first when
	// both are waiting.
	constexpr int32 BootLayerPriority = 50001;
	constexpr int32 GlobalSublevelPriority = 50000;

	// Whether both flags agree: Present, Away, else Transitioning.
	EStreamingAspectState CombineWantAndHave(bool bWant, bool bHave)
	{
		return bWant && bHave ? EStreamingAspectState::Present : (bWant || bHave ? EStreamingAspectState::Transitioning : EStreamingAspectState::Away);
	}
}

// A negative Id takes the counter's value. Either way the counter is then set to one past the id
// used: after 12 it stands at 13. The id becomes part of the object's name and of its level
// instances' package names, which is what keeps two environments of the same biome apart. Whether
// global sublevels can be inherited is settled here, before Init decides which levels to make.
UBiomeBootEnvironment* UBiomeBootEnvironment::Create(
	UBiomeTransitionManager* Manager, UBiomeConfig* Config, const FTransform& Transform, int32 BinIndex, bool bInitiallyHidden, int32 Id)
{
	if (Id < 0)
	{
		Id = UniqueBootEnvironmentIdCounter;
	}
	// An id from a peer may be anything: kept below the largest so that the counter never wraps
	// round to ids in use.
	Id = FMath::Min(Id, MaxUniqueBootEnvironmentId);
	UniqueBootEnvironmentIdCounter = FMath::Min(Id + 1, MaxUniqueBootEnvironmentId);
	const FString Name = FString::Printf(TEXT("BootEnvironment_%d_%s"), Id, Config ? *Config->GetName() : TEXT("None"));
	UBiomeBootEnvironment* Environment = NewObject<UBiomeBootEnvironment>(Manager, FName(*Name), RF_Transient);
	Environment->Init(Manager, Config, Transform, BinIndex, Id, CanInheritGlobalSublevels(Manager, Config), bInitiallyHidden);
	return Environment;
}

void UBiomeBootEnvironment::Init(UBiomeTransitionManager* Manager, UBiomeConfig* Config, const FTransform& Transform, int32 BinIndex, int32 Id,
	bool bInheritGlobalSublevels, bool bInInitiallyHidden)
{
	OwnerTransitionManager = Manager;
	DistantBiomeSpawnBinId = BinIndex;
	BiomeConfig = Config;
	LevelGeneratorClass = Config ? Config->LevelGeneratorClass : TSoftClassPtr<ALevelGenBaseActor>();
	StartRoomTransform = Transform;
	bWillInheritGlobalSublevels = bInheritGlobalSublevels;
	bInitiallyHidden = bInInitiallyHidden;
	if (bInitiallyHidden)
	{
		// Starting at -1 makes an initially hidden environment need two increments before its
		// levels show: the first brings the count to 0, the second to 1.
		VisibleCount = -1;
	}
	UniqueBootEnvironmentId = Id;
	TSet<FName> GameTags;
	UCorvainGameplayStatics::GetGameTags(this, GameTags, true);
	if (Config != nullptr)
	{
		MakeLevelInstances(Config->BootLayers, GameTags, BootLayerPriority, BootLayers);
		MakeLevelInstances(Config->BootLayers_Transient, GameTags, BootLayerPriority, BootLayers_Transient);
		// When they are to be inherited, none are made here; the group stays empty until
		// InheritGlobalSublevels moves levels over from another environment.
		if (!bWillInheritGlobalSublevels)
		{
			MakeLevelInstances(Config->GlobalSublevels, GameTags, GlobalSublevelPriority, GlobalSublevels);
		}
	}
	// Comes last because it goes through the groups filled above; a level added later needs its
	// own RegisterHooks call.
	RegisterAllLevelStreamingHooks();
}

UWorld* UBiomeBootEnvironment::GetWorld() const
{
	const UObject* Outer = GetOuter();
	// The world is that of the outer object, the transition manager given in Create. The class
	// default object has no such outer and gets null.
	return Outer && !HasAnyFlags(RF_ClassDefaultObject) ? Outer->GetWorld() : nullptr;
}

void UBiomeBootEnvironment::MakeLevelInstances(const TArray<FBootLayerConfig>& Entries, const TSet<FName>& GameTags, int32 Priority, TArray<ULevelStreaming*>& Out)
{
	for (const FBootLayerConfig& Entry : Entries)
	{
		// Entries that do not apply to the current game tags get no streaming object at all, so
		// they do not count in the group states.
		if (!Entry.AppliesTo(GameTags))
		{
			continue;
		}
		ULevelStreamingDynamic* Level = LoadLevelInstance_Deferred(this, Entry.Level, StartRoomTransform, UniqueBootEnvironmentId);
		if (Level == nullptr)
		{
			continue;
		}
		Level->SetPriority(Priority);
		Out.Add(Level);
		// Remembered so that showing the environment passes this level over, and so that its being
		// hidden still counts as present.
		if (!Entry.bShouldStartVisible)
		{
			InitiallyHiddenLevels.Add(Level);
		}
	}
}

// Gives the name of the package on disk. In a play-in-editor world the short name can carry the
// world's prefix: with the prefix UEDPIE_0_, /Game/Maps/UEDPIE_0_Cave becomes /Game/Maps/Cave.
// Inheritance compares levels by this name, so both sides must be built the same way. An unset
// level gives NAME_None and leaves the output strings untouched.
FName UBiomeBootEnvironment::GetLevelPackageNameToLoad(const UWorld* World, const TSoftObjectPtr<UWorld>& Level, FString* OutPackagePath, FString* OutShortName)
{
	const FString LongName = Level.GetLongPackageName();
	if (LongName.IsEmpty())
	{
		return NAME_None;
	}
	const FString PackagePath = FPackageName::GetLongPackagePath(LongName);
	FString ShortName = FPackageName::GetShortName(LongName);
	const FString Prefix = World ? World->StreamingLevelsPrefix : FString();
	if (!Prefix.IsEmpty() && ShortName.StartsWith(Prefix, ESearchCase::IgnoreCase))
	{
		ShortName.RightChopInline(Prefix.Len());
	}
	if (OutPackagePath)
	{
		*OutPackagePath = PackagePath;
	}
	if (OutShortName)
	{
		*OutShortName = ShortName;
	}
	return FName(*(PackagePath + TEXT("/") + ShortName));
}

// Adds a streaming level to the world without starting to load it; both wishes stay false until
// the counts turn them on. Null is returned when there is no world.
ULevelStreamingDynamic* UBiomeBootEnvironment::LoadLevelInstance_Deferred(UObject* WorldContext, const TSoftObjectPtr<UWorld>& Level, const FTransform& Transform, int32 Id)
{
	UWorld* World = WorldContext ? WorldContext->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return nullptr;
	}
	FString PackagePath;
	FString ShortName;
	const FName PackageToLoad = GetLevelPackageNameToLoad(World, Level, &PackagePath, &ShortName);
	// Each instance needs a package name of its own, or the same map could not be placed twice.
	// /Game/Maps/Cave with id 7 and no prefix becomes
	// /Game/Maps/Cave_LevelInstance_UBiomeBootEnvironment_7, while PackageNameToLoad still points
	// at the real map.
	const FString UniqueName = PackageToLoad.IsNone()
		? FString()
		: FString::Printf(TEXT("%s/%s%s_LevelInstance_UBiomeBootEnvironment_%d"), *PackagePath, *World->StreamingLevelsPrefix, *ShortName, Id);
	ULevelStreamingDynamic* Instance = NewObject<ULevelStreamingDynamic>(World, NAME_None, RF_Transient);
	Instance->SetWorldAssetByPackageName(FName(*UniqueName));
	Instance->LevelColor = FLinearColor(FMath::FRand(), FMath::FRand(), FMath::FRand());
	Instance->SetShouldBeLoaded(false);
	Instance->SetShouldBeVisible(false);
	Instance->bInitiallyLoaded = false;
	Instance->bInitiallyVisible = false;
	Instance->LevelTransform = Transform;
	Instance->PackageNameToLoad = PackageToLoad;
	World->AddStreamingLevel(Instance);
	return Instance;
}

void UBiomeBootEnvironment::UnregisterLevelInstance(ULevelStreaming* Level)
{
	if (UWorld* World = Level ? Level->GetWorld() : nullptr)
	{
		World->RemoveStreamingLevel(Level);
	}
}

// Loading, unloading, showing and hiding all lead to the same full recount, so the order in which
// the events arrive does not matter. The unique add keeps a second registration from calling it
// twice.
void UBiomeBootEnvironment::RegisterHooks(ULevelStreaming* Level)
{
	Level->OnLevelLoaded.AddUniqueDynamic(this, &UBiomeBootEnvironment::UpdateLevelStreamingStates);
	Level->OnLevelUnloaded.AddUniqueDynamic(this, &UBiomeBootEnvironment::UpdateLevelStreamingStates);
	Level->OnLevelShown.AddUniqueDynamic(this, &UBiomeBootEnvironment::UpdateLevelStreamingStates);
	Level->OnLevelHidden.AddUniqueDynamic(this, &UBiomeBootEnvironment::UpdateLevelStreamingStates);
}

void UBiomeBootEnvironment::UnregisterHooks(ULevelStreaming* Level)
{
	Level->OnLevelLoaded.RemoveDynamic(this, &UBiomeBootEnvironment::UpdateLevelStreamingStates);
	Level->OnLevelUnloaded.RemoveDynamic(this, &UBiomeBootEnvironment::UpdateLevelStreamingStates);
	Level->OnLevelShown.RemoveDynamic(this, &UBiomeBootEnvironment::UpdateLevelStreamingStates);
	Level->OnLevelHidden.RemoveDynamic(this, &UBiomeBootEnvironment::UpdateLevelStreamingStates);
}

void UBiomeBootEnvironment::RegisterAllLevelStreamingHooks()
{
	for (ULevelStreaming* Level : GetAllLevelStreamings())
	{
		RegisterHooks(Level);
	}
}

void UBiomeBootEnvironment::UnregisterAllLevelStreamingHooks()
{
	for (ULevelStreaming* Level : GetAllLevelStreamings())
	{
		UnregisterHooks(Level);
	}
}

// Returns a new array, so callers may change the groups while going through it. Transient layers
// already given up are not included.
TArray<ULevelStreaming*> UBiomeBootEnvironment::GetAllLevelStreamings() const
{
	TArray<ULevelStreaming*> All = BootLayers;
	All.Append(BootLayers_Transient);
	All.Append(GlobalSublevels);
	return All;
}

void UBiomeBootEnvironment::LoadedCount_Increment()
{
	// Only the step from 0 to 1 starts loading; further users just raise the count and must each
	// give it back with a decrement.
	if (++LoadedCount == 1)
	{
		InstructLoadAllLevels();
		UpdateLevelStreamingStates();
	}
}

void UBiomeBootEnvironment::LoadedCount_Decrement()
{
	// A count never goes below 0: an unmatched decrement changes nothing.
	if (LoadedCount <= 0)
	{
		return;
	}
	if (--LoadedCount == 0)
	{
		// Not forced, so the unload delay applies and a new user arriving in time finds the levels
		// still loaded.
		RequestUnloadAllLevels(false);
		UpdateLevelStreamingStates();
	}
}

// Drops all users at once and asks for an immediate unload, which a busy landscape can still put
// off.
void UBiomeBootEnvironment::LoadedCount_Reset_Internal()
{
	LoadedCount = 0;
	RequestUnloadAllLevels(true);
	UpdateLevelStreamingStates();
}

void UBiomeBootEnvironment::InstructLoadAllLevels()
{
	// A delayed unload from the last time the count reached 0 may still be waiting; left running,
	// it would unload the levels under their new user.
	if (UWorld* World = GetWorld(); World && UnloadTimerHandle.IsValid())
	{
		World->GetTimerManager().ClearTimer(UnloadTimerHandle);
	}
	UnloadTimerHandle.Invalidate();
	for (ULevelStreaming* Level : GetAllLevelStreamings())
	{
		Level->SetShouldBeLoaded(true);
	}
}

// Showing passes true to leave initially hidden levels alone. Hiding passes false, so that such a
// level is hidden too if something else has shown it.
void UBiomeBootEnvironment::SetLevelsVisible(const TArray<ULevelStreaming*>& Levels, bool bVisible, bool bSkipInitiallyHidden)
{
	for (ULevelStreaming* Level : Levels)
	{
		if (!bSkipInitiallyHidden || !InitiallyHiddenLevels.Contains(Level))
		{
			Level->SetShouldBeVisible(bVisible);
		}
	}
}

void UBiomeBootEnvironment::VisibleCount_Increment()
{
	if (++VisibleCount != 1)
	{
		return;
	}
	SetLevelsVisible(BootLayers, true, true);
	SetLevelsVisible(BootLayers_Transient, true, true);
	// Global sublevels show only when both conditions hold: the environment is visible and
	// ShowGlobalSublevels was called. Whichever comes second makes them visible.
	if (bShowingGlobalSublevels)
	{
		SetLevelsVisible(GlobalSublevels, true, true);
	}
	UpdateLevelStreamingStates();
}

void UBiomeBootEnvironment::VisibleCount_Decrement()
{
	// The floor is where the count starts: -1 for an initially hidden environment, else 0.
	if (VisibleCount <= (bInitiallyHidden ? -1 : 0))
	{
		return;
	}
	// Going from 1 to 0 hides everything. In an initially hidden environment the further step from
	// 0 to -1 changes no level, as they are hidden already.
	if (--VisibleCount == 0)
	{
		SetLevelsVisible(GetAllLevelStreamings(), false, false);
		UpdateLevelStreamingStates();
	}
}

void UBiomeBootEnvironment::VisibleCount_Reset_Internal()
{
	VisibleCount = bInitiallyHidden ? -1 : 0;
	SetLevelsVisible(GetAllLevelStreamings(), false, false);
	UpdateLevelStreamingStates();
}

void UBiomeBootEnvironment::ShowGlobalSublevels()
{
	// Stored even while the environment is not visible; VisibleCount_Increment reads it when the
	// count reaches 1.
	bShowingGlobalSublevels = true;
	if (VisibleCount <= 0)
	{
		return;
	}
	SetLevelsVisible(GlobalSublevels, true, true);
	UWorld* World = GetWorld();
	if (World && UGameUserSettings::GetUseHDDOptimizations())
	{
		// Blocks until the visibility changes are done instead of spreading them over frames.
		World->FlushLevelStreaming(EFlushLevelStreamingType::Visibility);
	}
}

void UBiomeBootEnvironment::HideGlobalSublevels()
{
	bShowingGlobalSublevels = false;
	SetLevelsVisible(GlobalSublevels, false, false);
}

// True when the running environment holds at least one level that Config lists as inheritable; one
// match is enough. Init then makes none of Config's global sublevels, so the answer decides for
// the whole group.
bool UBiomeBootEnvironment::CanInheritGlobalSublevels(const UObject* WorldContext, const UBiomeConfig* Config)
{
	if (!LevelRuntimeConsoleVariables::CVarEnableInheritGlobalSublevels.GetValueOnGameThread() || Config == nullptr)
	{
		return false;
	}
	UBiomeManager* Manager = UBiomeManager::Get(WorldContext);
	const UBiomeBootEnvironment* Running = Manager ? Manager->GetBiomeBootEnvironment(EBiome::NoBiome) : nullptr;
	if (Manager == nullptr || Manager->GetCurrentBiome() == EBiome::NoBiome || Running == nullptr)
	{
		return false;
	}
	const UWorld* World = WorldContext->GetWorld();
	for (const TSoftObjectPtr<UWorld>& Inheritable : Config->InheritableGlobalSublevels)
	{
		const FName Wanted = GetLevelPackageNameToLoad(World, Inheritable);
		if (Running->GlobalSublevels.ContainsByPredicate([Wanted](const ULevelStreaming* Level) { return Level && Level->GetPackageNameToLoad() == Wanted; }))
		{
			return true;
		}
	}
	return false;
}

// Takes over the matching levels without reloading them: they are moved to this start room, and
// their hooks and list entry pass from Source to this environment. Levels that are not listed as
// inheritable stay with Source.
void UBiomeBootEnvironment::InheritGlobalSublevels(UBiomeBootEnvironment* Source)
{
	if (Source == nullptr || BiomeConfig == nullptr)
	{
		return;
	}
	const UWorld* World = GetWorld();
	TArray<FName> Wanted;
	for (const TSoftObjectPtr<UWorld>& Inheritable : BiomeConfig->InheritableGlobalSublevels)
	{
		Wanted.Add(GetLevelPackageNameToLoad(World, Inheritable));
	}
	// A copy, because the loop removes entries from the source's own array.
	const TArray<ULevelStreaming*> SourceLevels = Source->GlobalSublevels;
	for (ULevelStreaming* Level : SourceLevels)
	{
		if (Level == nullptr || !Wanted.Contains(Level->GetPackageNameToLoad()))
		{
			continue;
		}
		// The shift is the new start minus the old one: a level placed at X 200 and inherited by a
		// start room at X 1000 moves by 800. It has to be worked out before LevelTransform is
		// overwritten below. A level not loaded yet has no actors to move and just takes the new
		// transform.
		if (ULevel* Loaded = Level->GetLoadedLevel())
		{
			// Only the translation moves the loaded actors; their rotation stays.
			Loaded->ApplyWorldOffset(StartRoomTransform.GetTranslation() - Level->LevelTransform.GetTranslation(), false);
		}
		Level->LevelTransform = StartRoomTransform;
		// From here on the level's events update this environment's states and no longer those of
		// Source.
		Source->UnregisterHooks(Level);
		RegisterHooks(Level);
		GlobalSublevels.Add(Level);
		Source->GlobalSublevels.Remove(Level);
	}
}

void UBiomeBootEnvironment::SetUnloadDelaying(bool bDelaying)
{
	bUnloadDelaying = bDelaying;
	// Ending the delay while nobody uses the levels unloads them now instead of leaving them to
	// the timer, unless a landscape is busy.
	if (!bDelaying && LoadedCount == 0)
	{
		RequestUnloadAllLevels(false);
	}
}

bool UBiomeBootEnvironment::IsUnloadPending() const
{
	const UWorld* World = GetWorld();
	return World && UnloadTimerHandle.IsValid() && World->GetTimerManager().IsTimerActive(UnloadTimerHandle);
}

// Unloads now or arms a timer that will. A single busy landscape in any level overrides
// everything, even bForce: the longer wait is then governed by BusyLandscapeUnloadDelay, and
// bUnloadDelaying stays on afterwards.
void UBiomeBootEnvironment::RequestUnloadAllLevels(bool bForce)
{
	UWorld* World = GetWorld();
	float Delay = UnloadDelay;
	for (const ULevelStreaming* Level : GetAllLevelStreamings())
	{
		const AZRNRuntimeLandscape* Landscape = AZRNRuntimeLandscape::TryGetInstance(Level->GetLoadedLevel());
		if (IsValid(Landscape) && Landscape->IsBusy())
		{
			Delay = BusyLandscapeUnloadDelay;
			bUnloadDelaying = true;
			bForce = false;
			break;
		}
	}
	// Without a world there is no timer to wait on, so that case unloads at once as well.
	if (!bUnloadDelaying || Delay <= 0.f || bForce || World == nullptr)
	{
		if (World && UnloadTimerHandle.IsValid())
		{
			World->GetTimerManager().ClearTimer(UnloadTimerHandle);
		}
		UnloadTimerHandle.Invalidate();
		for (ULevelStreaming* Level : GetAllLevelStreamings())
		{
			Level->SetShouldBeLoaded(false);
		}
		// Clearing the wish to be loaded does not free the memory; that takes a garbage
		// collection.
		ForceGarbageCollectionNextTick();
		return;
	}
	FTimerManager& Timers = World->GetTimerManager();
	// A running timer keeps its original deadline, so repeated requests do not push the unload
	// further away.
	if (UnloadTimerHandle.IsValid() && Timers.IsTimerActive(UnloadTimerHandle) && !Timers.IsTimerPaused(UnloadTimerHandle))
	{
		return;
	}
	TWeakObjectPtr<UBiomeBootEnvironment> WeakThis(this);
	Timers.SetTimer(
		UnloadTimerHandle,
		[WeakThis]()
		{
			if (UBiomeBootEnvironment* Self = WeakThis.Get())
			{
				// Cleared before asking again: if a landscape is still busy, the forced call falls
				// through to the timer code, where the old handle could pass for a running timer
				// and stop a new one from being armed.
				Self->UnloadTimerHandle.Invalidate();
				Self->RequestUnloadAllLevels(true);
			}
		},
		Delay, false);
}

void UBiomeBootEnvironment::ForceGarbageCollectionNextTick()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// The callback may run after the environment or its world is gone, so both are held weakly and
	// checked.
	TWeakObjectPtr<UBiomeBootEnvironment> WeakThis(this);
	TWeakObjectPtr<UWorld> WeakWorld(World);
	World->GetTimerManager().SetTimerForNextTick(
		[WeakThis, WeakWorld]()
		{
			if (GEngine)
			{
				GEngine->ForceGarbageCollection(false);
			}
			// A hidden environment's levels may still be held by their visibility for a frame.
			if (WeakThis.IsValid() && WeakThis->bInitiallyHidden && WeakWorld.IsValid())
			{
				WeakWorld->GetTimerManager().SetTimerForNextTick(
					[]()
					{
						if (GEngine)
						{
							GEngine->ForceGarbageCollection(false);
						}
					});
			}
		});
}

// Gives up the transient layers for good: out of their group, they are no longer loaded or shown
// by the counts, nor counted in the states. They move to a second list because Shutdown still has
// to take their streaming objects out of the world.
void UBiomeBootEnvironment::TransientBootLayers_HideAndUnload_Permanent_Async()
{
	for (ULevelStreaming* Level : BootLayers_Transient)
	{
		UnregisterHooks(Level);
		Level->SetShouldBeVisible(false);
		Level->SetShouldBeLoaded(false);
	}
	UnloadedBootLayers_Transient.Append(BootLayers_Transient);
	BootLayers_Transient.Empty();
}

// Removes the streaming levels without waiting for them to unload; Shutdown_Force_Async is the
// path that waits.
void UBiomeBootEnvironment::Shutdown()
{
	bShuttingDown = true;
	// -1 means no bin is held. Giving the bin back resets the id, so a second call cannot release
	// a bin that has since gone to another environment.
	if (DistantBiomeSpawnBinId != -1)
	{
		if (OwnerTransitionManager)
		{
			OwnerTransitionManager->UsedDistantBiomeSpawnBins.Remove(DistantBiomeSpawnBinId);
		}
		DistantBiomeSpawnBinId = -1;
	}
	// Unhooked first, so that removing the levels below does not trigger state broadcasts from an
	// environment that is going away.
	UnregisterAllLevelStreamingHooks();
	for (const TArray<ULevelStreaming*>* Group : {&BootLayers, &BootLayers_Transient, &GlobalSublevels, &UnloadedBootLayers_Transient})
	{
		for (ULevelStreaming* Level : *Group)
		{
			UnregisterLevelInstance(Level);
		}
	}
}

// Hides and unloads everything, and shuts down once the stored load state of all levels is away,
// or when the timeout runs out. If the levels are away already, it shuts down on the spot. The
// manager's PendingUnloadCount is raised for the wait and lowered again in FinishForcedShutdown.
void UBiomeBootEnvironment::Shutdown_Force_Async()
{
	if (GetAllLevelsStreamingAspectState(EStreamingAspect::Load) == EStreamingAspectState::Away)
	{
		Shutdown();
		return;
	}
	if (OwnerTransitionManager)
	{
		++OwnerTransitionManager->PendingUnloadCount;
		OwnerTransitionManager->ScheduleForcedGarbageCollection();
	}
	bShuttingDown = true;
	// Rooted so that garbage collection cannot take the environment while it waits;
	// FinishForcedShutdown takes it off the root again.
	AddToRoot();
	// Subscribed before the resets below, since these update the states themselves and the change
	// to away may be broadcast during those calls.
	OnAllLevelsStreamingStateChanged.AddUniqueDynamic(this, &UBiomeBootEnvironment::Shutdown_Force_Async_ConsiderFinish);
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().SetTimer(ForcedShutdownTimerHandle, this, &UBiomeBootEnvironment::OnForcedShutdownTimedOut, ForcedShutdownTimeoutSeconds, false);
	}
	VisibleCount_Reset_Internal();
	LoadedCount = 0;
	RequestUnloadAllLevels(true);
	UpdateLevelStreamingStates();
}

void UBiomeBootEnvironment::Shutdown_Force_Async_ConsiderFinish(
	UBiomeBootEnvironment* Caller, EStreamingAspect StreamingAspect, EStreamingAspectState OldState, EStreamingAspectState NewState)
{
	// Visibility changes and the intermediate Transitioning step are passed over; what counts is
	// that every level is unloaded.
	if (StreamingAspect != EStreamingAspect::Load || NewState != EStreamingAspectState::Away)
	{
		return;
	}
	UWorld* World = GetWorld();
	TWeakObjectPtr<UBiomeBootEnvironment> WeakThis(this);
	auto Finish = [WeakThis]()
	{
		if (UBiomeBootEnvironment* Self = WeakThis.Get())
		{
			Self->FinishForcedShutdown();
		}
	};
	if (World)
	{
		// This runs inside the state broadcast, so finishing waits for the next tick rather than
		// removing hooks and levels in the middle of it.
		World->GetTimerManager().SetTimerForNextTick(MoveTemp(Finish));
	}
	else
	{
		Finish();
	}
}

void UBiomeBootEnvironment::OnForcedShutdownTimedOut()
{
	if (!bShuttingDown)
	{
		return;
	}
	UE_LOG(LogBiomeBootEnvironment, Error, TEXT("%s: levels still not away %.0f s into a forced shutdown; removing them anyway"), *GetName(),
		ForcedShutdownTimeoutSeconds);
	FinishForcedShutdown();
}

void UBiomeBootEnvironment::FinishForcedShutdown()
{
	if (!bShuttingDown)
	{
		return;
	}
	if (UWorld* World = GetWorld())
	{
		// Once the shutdown finishes, the timeout must not fire as well.
		World->GetTimerManager().ClearTimer(ForcedShutdownTimerHandle);
	}
	OnAllLevelsStreamingStateChanged.RemoveDynamic(this, &UBiomeBootEnvironment::Shutdown_Force_Async_ConsiderFinish);
	if (OwnerTransitionManager)
	{
		// Checked so that the count does not drop below 0 should it have been reset meanwhile.
		if (OwnerTransitionManager->PendingUnloadCount.load() > 0)
		{
			--OwnerTransitionManager->PendingUnloadCount;
		}
	}
	bShuttingDown = false;
	Shutdown();
	// Last, because after this nothing here keeps the object alive any more.
	RemoveFromRoot();
}

// The boot layers are reported first, so a listener to their event that reads the state of all
// levels still sees the earlier one.
void UBiomeBootEnvironment::UpdateLevelStreamingStates()
{
	ReportGroupState(BootLayersStreamingState, GetBootLayersStreamingState_Requery(), OnBootLayersStreamingStateChanged);
	ReportGroupState(AllLevelsStreamingState, GetAllLevelsStreamingState_Requery(), OnAllLevelsStreamingStateChanged);
}

// Broadcasts each aspect that changed and does not let listeners miss the middle step. If Away
// turns straight into Present between two updates, they get Away to Transitioning and then
// Transitioning to Present. The stored value is set before each broadcast, so a listener that
// queries it sees the new state.
void UBiomeBootEnvironment::ReportGroupState(FStreamingState& Stored, const FStreamingState& Fresh, FStreamingStateChangedEvent& Event)
{
	for (const EStreamingAspect Aspect : {EStreamingAspect::Load, EStreamingAspect::Visibility})
	{
		const EStreamingAspectState New = Fresh.FindRef(Aspect);
		EStreamingAspectState& Old = Stored.FindOrAdd(Aspect);
		if (New == Old)
		{
			continue;
		}
		if (Old != EStreamingAspectState::Transitioning && New != EStreamingAspectState::Transitioning)
		{
			const EStreamingAspectState Before = Old;
			Old = EStreamingAspectState::Transitioning;
			Event.Broadcast(this, Aspect, Before, EStreamingAspectState::Transitioning);
		}
		// Looked up again, because a listener to the broadcast above may have caused another
		// update and changed the map.
		const EStreamingAspectState Before = Stored.FindRef(Aspect);
		Stored.FindOrAdd(Aspect) = New;
		Event.Broadcast(this, Aspect, Before, New);
	}
}

EStreamingAspectState UBiomeBootEnvironment::GetBootLayersStreamingAspectState(EStreamingAspect Aspect) const
{
	return BootLayersStreamingState.FindRef(Aspect);
}

EStreamingAspectState UBiomeBootEnvironment::GetAllLevelsStreamingAspectState(EStreamingAspect Aspect) const
{
	return AllLevelsStreamingState.FindRef(Aspect);
}

// Works the state out from the levels as they are now, while GetBootLayersStreamingAspectState
// returns what was last reported.
UBiomeBootEnvironment::FStreamingState UBiomeBootEnvironment::GetBootLayersStreamingState_Requery() const
{
	return RequeryStreamingState({&BootLayers, &BootLayers_Transient});
}

UBiomeBootEnvironment::FStreamingState UBiomeBootEnvironment::GetAllLevelsStreamingState_Requery() const
{
	return RequeryStreamingState({&BootLayers, &BootLayers_Transient, &GlobalSublevels});
}

UBiomeBootEnvironment::FStreamingState UBiomeBootEnvironment::RequeryStreamingState(const ULevelStreaming* Level) const
{
	return {{EStreamingAspect::Load, RequeryStreamingAspectState(EStreamingAspect::Load, Level)},
		{EStreamingAspect::Visibility, RequeryStreamingAspectState(EStreamingAspect::Visibility, Level)}};
}

// Folds the levels into one state per aspect: the shared state if all agree, else Transitioning.
// Present, Present, Away gives Transitioning, and a later Present cannot turn it back, since it
// differs from Transitioning too.
UBiomeBootEnvironment::FStreamingState UBiomeBootEnvironment::RequeryStreamingState(std::initializer_list<const TArray<ULevelStreaming*>*> Groups) const
{
	FStreamingState Combined;
	bool bFirst = true;
	for (const TArray<ULevelStreaming*>* Group : Groups)
	{
		for (const ULevelStreaming* Level : *Group)
		{
			const FStreamingState One = RequeryStreamingState(Level);
			if (bFirst)
			{
				Combined = One;
				bFirst = false;
				continue;
			}
			for (TPair<EStreamingAspect, EStreamingAspectState>& Entry : Combined)
			{
				if (One.FindRef(Entry.Key) != Entry.Value)
				{
					Entry.Value = EStreamingAspectState::Transitioning;
				}
			}
		}
	}
	// A group without levels is taken as away (every biome gives each group one).
	if (bFirst)
	{
		Combined = {{EStreamingAspect::Load, EStreamingAspectState::Away}, {EStreamingAspect::Visibility, EStreamingAspectState::Away}};
	}
	return Combined;
}

EStreamingAspectState UBiomeBootEnvironment::RequeryStreamingAspectState(EStreamingAspect Aspect, const ULevelStreaming* Level) const
{
	return RequeryStreamingAspectState_Impl1(Aspect, Level);
}

EStreamingAspectState UBiomeBootEnvironment::RequeryStreamingAspectState_Impl1(EStreamingAspect Aspect, const ULevelStreaming* Level) const
{
	if (Level == nullptr)
	{
		return EStreamingAspectState::Away;
	}
	if (Aspect == EStreamingAspect::Load)
	{
		return CombineWantAndHave(Level->ShouldBeLoaded(), Level->IsLevelLoaded());
	}
	const bool bWantVisible = Level->ShouldBeVisible();
	const bool bVisible = Level->IsLevelVisible();
	// Showing the environment leaves such a level hidden, so without this case its group could
	// never become Present. Hidden counts as present while the level is wanted loaded; once that
	// wish is dropped, it counts as Away.
	if (InitiallyHiddenLevels.Contains(Level) && !bWantVisible && !bVisible && Level->ShouldBeLoaded())
	{
		return EStreamingAspectState::Present;
	}
	return CombineWantAndHave(bWantVisible, bVisible);
}

// Returns the first match in group order: boot layers, transient ones, global sublevels. Any part
// of the package name matches, whatever the case, so Cave also finds Cave_Lighting if that comes
// first. Null when nothing matches.
ULevelStreaming* UBiomeBootEnvironment::GetBootLayerLevel(const FString& PartOfLevelName) const
{
	for (ULevelStreaming* Level : GetAllLevelStreamings())
	{
		if (Level && Level->GetWorldAssetPackageName().Contains(PartOfLevelName, ESearchCase::IgnoreCase))
		{
			return Level;
		}
	}
	return nullptr;
}

ULevelStreaming* UBiomeBootEnvironment::GetBootLayerLevelWithRef(const TSoftObjectPtr<UWorld>& LevelRef) const
{
	// The short name is enough, because it is kept inside the longer instance package name.
	return GetBootLayerLevel(FPackageName::GetShortName(LevelRef.GetLongPackageName()));
}

bool UBiomeBootEnvironment::IsActorPartOfBootLayer(const AActor* Actor) const
{
	if (!IsValid(Actor))
	{
		return false;
	}
	const ULevel* ActorLevel = Actor->GetLevel();
	for (const ULevelStreaming* Level : GetAllLevelStreamings())
	{
		// Both sides must be real levels: without the check on the loaded level, one not loaded
		// yet could match an actor that has no level.
		if (IsValid(Level) && IsValid(Level->GetLoadedLevel()) && Level->GetLoadedLevel() == ActorLevel)
		{
			return true;
		}
	}
	return false;
}

bool UBiomeBootEnvironment::ShouldBeLoadedAndVisible() const
{
	// An initially hidden environment already counts at 0, that is after its first increment from
	// -1, although its levels show only at 1.
	return LoadedCount > 0 && (VisibleCount > 0 || (bInitiallyHidden && VisibleCount == 0));
}
