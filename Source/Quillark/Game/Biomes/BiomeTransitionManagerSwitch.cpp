// The transition manager's switch: the destination's streaming events, entering it, the players'
// teleport, the new biome's level generator, the unload of a destination left behind, the
// forced garbage collection and the anchors.
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/LevelGen/LevelGenCache.h"

#include "CorvainGameState.h"
#include "Engine/AssetManager.h"
#include "Engine/Engine.h"
#include "Engine/StreamableManager.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeAnchor.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeLog.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/LevelGen/Radud/DummyRadudLevelGenActor.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "TimerManager.h"

// A destination's boot-layer event leads, one tick later, to SwitchToDestinationBiome, which shuts
// down the old biome, enters the new one, teleports the players if asked, and starts the chain
// that loads the generator class, spawns the generator and marks the biome running.
// LockedTransition names the biome waiting to be entered and DestinationBootEnvironment holds its
// levels; the switch copies both to locals and clears them before the teleport. Streaming
// callbacks defer their work to the next tick, and the asynchronous steps hold weak pointers, so a
// step whose object has gone does nothing. An unloaded destination takes the other path: it is
// recorded, shut down and followed by at most one queued request.
DEFINE_LOG_CATEGORY(Biomes);

// AddUnique keeps repeated calls for one environment at a single binding per event. The binding
// ends in SwitchToDestinationBiome or in OnDestinationUnloaded, whichever comes first.
void UBiomeTransitionManager::BindDestinationHandlers(UBiomeBootEnvironment* Environment)
{
	Environment->OnBootLayersStreamingStateChanged.AddUniqueDynamic(this, &UBiomeTransitionManager::OnTargetBiomeBootLayersStreamingStateChanged_Internal);
	Environment->OnAllLevelsStreamingStateChanged.AddUniqueDynamic(this, &UBiomeTransitionManager::OnTargetBiomeAllLevelsStreamingStateChanged_Internal);
}

void UBiomeTransitionManager::UnbindDestinationHandlers(UBiomeBootEnvironment* Environment)
{
	Environment->OnBootLayersStreamingStateChanged.RemoveDynamic(this, &UBiomeTransitionManager::OnTargetBiomeBootLayersStreamingStateChanged_Internal);
	Environment->OnAllLevelsStreamingStateChanged.RemoveDynamic(this, &UBiomeTransitionManager::OnTargetBiomeAllLevelsStreamingStateChanged_Internal);
}

void UBiomeTransitionManager::OnTargetBiomeBootLayersStreamingStateChanged_Internal(
	UBiomeBootEnvironment* Caller, EStreamingAspect StreamingAspect, EStreamingAspectState OldState, EStreamingAspectState NewState)
{
	OnTargetBiomeBootLayersStreamingStateChanged.Broadcast(Caller, StreamingAspect, OldState, NewState);
	// An initially hidden environment counts as ready once it is loaded, because waiting for
	// visibility would hold up the switch; others must be visible first.
	const EStreamingAspect Awaited = Caller != nullptr && Caller->IsInitiallyHidden() ? EStreamingAspect::Load : EStreamingAspect::Visibility;
	if (Caller == nullptr || StreamingAspect != Awaited || NewState != EStreamingAspectState::Present)
	{
		return;
	}
	TWeakObjectPtr<UBiomeConfig> Config = Caller->GetBiomeConfig();
	RunNextTick([Config](UBiomeTransitionManager& Self) {
		// The lock may have been cleared or given to another biome since the event, so it is
		// compared again here. A biome that was only loaded and shown holds no lock, so it becomes
		// ready without being entered.
		if (Config.IsValid() && Self.LockedTransition.Config == Config.Get())
		{
			Self.SwitchToDestinationBiome();
		}
	});
}

void UBiomeTransitionManager::OnTargetBiomeAllLevelsStreamingStateChanged_Internal(
	UBiomeBootEnvironment* Caller, EStreamingAspect StreamingAspect, EStreamingAspectState OldState, EStreamingAspectState NewState)
{
	OnTargetBiomeAllLevelsStreamingStateChanged.Broadcast(Caller, StreamingAspect, OldState, NewState);
	const bool bHidden = StreamingAspect == EStreamingAspect::Visibility && NewState == EStreamingAspectState::Away;
	// Only the start of an unload counts, Present to Transitioning. A load also passes through
	// Transitioning, but from Away, and must not trigger a collection.
	const bool bUnloading = StreamingAspect == EStreamingAspect::Load && OldState == EStreamingAspectState::Present && NewState == EStreamingAspectState::Transitioning;
	if (bHidden || bUnloading)
	{
		RunNextTick([](UBiomeTransitionManager&) {
			if (GEngine != nullptr)
			{
				GEngine->ForceGarbageCollection(false);
			}
		});
	}
	if (StreamingAspect == EStreamingAspect::Load && NewState == EStreamingAspectState::Away && Caller != nullptr)
	{
		// The unload step removes this handler and shuts the caller down, so it waits until the
		// caller's broadcast is over.
		TWeakObjectPtr<UBiomeBootEnvironment> Environment = Caller;
		RunNextTick([Environment](UBiomeTransitionManager& Self) {
			if (Environment.IsValid())
			{
				Self.OnDestinationUnloaded(Environment.Get());
			}
		});
	}
}

// The config is read before Shutdown, and the destination slot is emptied before the queue is
// served, so the queued request doesn't find this environment still standing as the destination.
void UBiomeTransitionManager::OnDestinationUnloaded(UBiomeBootEnvironment* Environment)
{
	UnbindDestinationHandlers(Environment);
	FBiomeTransitionInfo Unloaded;
	Unloaded.Config = Environment->GetBiomeConfig();
	WriteHostRecord(EHostRecord::Unload, Unloaded, true);
	Environment->Shutdown();
	if (DestinationBootEnvironment == Environment)
	{
		DestinationBootEnvironment = nullptr;
	}
	UE_LOG(Biomes, Log, TEXT("%s unloaded"), *UBiomeManager::GetBiomeNameStringFromId(Unloaded.Config != nullptr ? Unloaded.Config->Biome : EBiome::NoBiome));
	for (TPair<UBiomeConfig*, FQueuedBiomeLoadRequest>& Entry : QueuedLoadRequests)
	{
		if (Entry.Value.RequestCount > 0)
		{
			// One request is served per unload: a count of 2 drops to 1 before the call, and
			// entries at 0 are skipped. Info is copied and the loop left right after the call, so
			// neither depends on the map staying unchanged during it.
			--Entry.Value.RequestCount;
			const FBiomeTransitionInfo Info = Entry.Value.Info;
			LoadAndShowBiome_Internal(Entry.Key, Info.TransitionType, Info.TransitionId, Info.RequestedBiomeBinIndex, Info.RequestedStartRoomTransform,
				Info.BiomeBootEnvironmentId, Info.bInitiallyHidden);
			return;
		}
	}
}

// Both environments must be valid before either is touched; otherwise the old sublevels would be
// hidden with nothing shown in their place.
void UBiomeTransitionManager::SwitchGlobalSublevels(UBiomeBootEnvironment* From, UBiomeBootEnvironment* To)
{
	if (!IsValid(From) || !IsValid(To))
	{
		return;
	}
	From->HideGlobalSublevels();
	To->ShowGlobalSublevels();
}

void UBiomeTransitionManager::SwitchToDestinationGlobalSublevels()
{
	const UBiomeManager* BiomeManager = GetBiomeManager();
	// NoBiome asks the biome manager for the current biome's environment, the same way the switch
	// below looks it up.
	SwitchGlobalSublevels(BiomeManager != nullptr ? BiomeManager->GetBiomeBootEnvironment(EBiome::NoBiome) : nullptr, DestinationBootEnvironment);
}

void UBiomeTransitionManager::SwitchToCurrentGlobalSublevels()
{
	const UBiomeManager* BiomeManager = GetBiomeManager();
	SwitchGlobalSublevels(DestinationBootEnvironment, BiomeManager != nullptr ? BiomeManager->GetBiomeBootEnvironment(EBiome::NoBiome) : nullptr);
}

// Expects LockedTransition to hold the config of DestinationBootEnvironment. The order matters:
// stop a boot still under way, let the destination inherit sublevels, shut the old biome down,
// enter the new one, then teleport and load the generator.
void UBiomeTransitionManager::SwitchToDestinationBiome()
{
	UBiomeManager* BiomeManager = GetBiomeManager();
	UBiomeBootEnvironment* Destination = DestinationBootEnvironment;
	if (BiomeManager == nullptr || Destination == nullptr)
	{
		// Without a manager or destination there is nothing to enter, so the lock is dropped
		// rather than left to block later transitions.
		LockedTransition = FBiomeTransitionInfo();
		return;
	}
	Destination->ShowGlobalSublevels();
	// The biome being left may not have finished booting. Its generator is then either a class
	// load in flight, which is cancelled, or an actor already spawned, which is shut down;
	// otherwise its late callback could act on the new biome.
	if (BiomeManager->GetCurrentBiomeState() == EBiomeState::Booting)
	{
		if (GeneratorClassLoadHandle.IsValid())
		{
			GeneratorClassLoadHandle->CancelHandle();
			GeneratorClassLoadHandle.Reset();
		}
		if (IsValid(BootBiome_Async_LevelGenerator))
		{
			BootBiome_Async_LevelGenerator->Shutdown();
		}
		BootBiome_Async_LevelGenerator = nullptr;
	}
	// A copy, because LockedTransition is reset before the teleport, which still needs the id and
	// the start-room flag.
	const FBiomeTransitionInfo Transition = LockedTransition;
	// Decides who loads the new generator: the end of this method, or the shutdown callback when
	// the old generator must finish first.
	bool bGeneratorAfterShutdown = false;
	if (BiomeManager->GetCurrentBiome() != EBiome::NoBiome)
	{
		UBiomeBootEnvironment* Current = BiomeManager->GetBiomeBootEnvironment(EBiome::NoBiome);
		// Sublevels are handed over while the current environment still stands, before its
		// shutdown below.
		if (Destination->WillInheritGlobalSublevels())
		{
			Destination->InheritGlobalSublevels(Current);
		}
		const EBiome Leaving = BiomeManager->GetCurrentBiome();
		const bool bHandleDestroy = LevelRuntimeConsoleVariables::CVarHandleLevelGenBaseActorDestroy.GetValueOnGameThread();
		// With the console variable off or no valid generator to wait for, the shutdown gets no
		// callback and the new generator is loaded at the end of this method.
		if (!bHandleDestroy || !IsValid(BiomeManager->GetBiomeLevelGen(EBiome::NoBiome)))
		{
			if (BiomeManager->BiomeTransitionSystem_Version == 1)
			{
				BiomeManager->SetCurrentBiomeStateToShutdown_BiomeTransitionSystem1();
			}
			else
			{
				BiomeManager->SetCurrentBiomeStateToShutdown_BiomeTransitionSystem2(TFunction<void()>());
			}
			UE_LOG(Biomes, Log, TEXT("%s unloaded"), *UBiomeManager::GetBiomeNameStringFromId(Leaving));
		}
		else
		{
			// Counted until the callback runs, so that the collection timer sees this shutdown as
			// in flight even when no destination is left.
			++PendingUnloadCount;
			ScheduleForcedGarbageCollection();
			bGeneratorAfterShutdown = true;
			TWeakObjectPtr<UBiomeTransitionManager> WeakThis(this);
			TWeakObjectPtr<UBiomeBootEnvironment> WeakDestination(Destination);
			BiomeManager->SetCurrentBiomeStateToShutdown_BiomeTransitionSystem2([WeakThis, WeakDestination, Leaving]() {
				UE_LOG(Biomes, Log, TEXT("%s unloaded"), *UBiomeManager::GetBiomeNameStringFromId(Leaving));
				if (UBiomeTransitionManager* Self = WeakThis.Get())
				{
					--Self->PendingUnloadCount;
					if (WeakDestination.IsValid())
					{
						Self->LoadDestinationLevelGenerator(WeakDestination.Get());
					}
				}
			});
		}
		// A teleport blocks the game thread until pending level streaming is done, before the
		// players are moved; other transition types carry on without the wait.
		if (Transition.TransitionType == EBiomeTransitionType::Teleport && GetWorld() != nullptr)
		{
			GetWorld()->BlockTillLevelStreamingCompleted();
		}
		BiomeManager->EnterBiome(EBiome::NoBiome, nullptr, nullptr);
	}
	// From here the environment belongs to the running biome, so its later streaming events must
	// no longer be handled as a destination's.
	UnbindDestinationHandlers(Destination);
	BiomeManager->EnterBiome(Transition.Config->Biome, Transition.Config, Destination);
	// Lock and slot are released together, after EnterBiome has taken the config and environment.
	// The local Destination stays in use below.
	LockedTransition = FBiomeTransitionInfo();
	DestinationBootEnvironment = nullptr;
	if (Transition.TransitionType == EBiomeTransitionType::Teleport)
	{
		TeleportPlayersToAnchors(Transition);
	}
	if (!bGeneratorAfterShutdown)
	{
		LoadDestinationLevelGenerator(Destination);
	}
}

// Each call of the lambda takes the next anchor in usage order. With two matching anchors, calls 0
// and 1 get their transforms and call 2 gets the identity, as does every call when
// bTeleportPlayerToStartRoom is false. The captures are references to locals, so the lambda must
// not be kept beyond this call.
void UBiomeTransitionManager::TeleportPlayersToAnchors(const FBiomeTransitionInfo& Transition)
{
	ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (GameState == nullptr)
	{
		return;
	}
	int32 PlayerIndex = 0;
	GameState->TeleportPlayersToTransforms([this, &Transition, &PlayerIndex]() {
		const UBiomeAnchor* Anchor = GetBiomeAnchor(Transition.TransitionId, EBiomeTransitionType::Teleport, EBiomeTransitionSide::Destination, PlayerIndex++);
		return Anchor != nullptr && Transition.bTeleportPlayerToStartRoom ? Anchor->GetComponentTransform() : FTransform::Identity;
	}, true);
}

void UBiomeTransitionManager::LoadDestinationLevelGenerator(UBiomeBootEnvironment* Environment)
{
	TWeakObjectPtr<UBiomeTransitionManager> WeakThis(this);
	TWeakObjectPtr<UBiomeBootEnvironment> WeakEnvironment(Environment);
	const FSoftObjectPath Path = Environment->GetLevelGeneratorClass().ToSoftObjectPath();
	// An empty path skips the load but still goes to the next step, which logs the missing class.
	if (Path.IsNull())
	{
		OnLevelGeneratorClassLoaded(Environment);
		return;
	}
	// The handle is kept so that a switch made while this biome is booting can cancel the load.
	GeneratorClassLoadHandle = UAssetManager::GetStreamableManager().RequestAsyncLoad(Path,
		FStreamableDelegate::CreateLambda([WeakThis, WeakEnvironment]() {
			if (WeakThis.IsValid() && WeakEnvironment.IsValid())
			{
				WeakThis->OnLevelGeneratorClassLoaded(WeakEnvironment.Get());
			}
		}),
		DefaultAsyncLoadPriority, false, false, TEXT("RequestAsyncLoad SingleLambda"));
}

void UBiomeTransitionManager::OnLevelGeneratorClassLoaded(UBiomeBootEnvironment* Environment)
{
	GeneratorClassLoadHandle.Reset();
	UClass* Class = Environment->GetLevelGeneratorClass().Get();
	UWorld* World = GetWorld();
	UBiomeManager* BiomeManager = GetBiomeManager();
	if (Class == nullptr || !Class->IsChildOf(ALevelGenBaseActor::StaticClass()) || World == nullptr || BiomeManager == nullptr)
	{
		// Nothing would ever boot the biome: say so instead of leaving it booting for ever.
		UE_LOG(Biomes, Error, TEXT("Biome %s: its level generator class %s is not a level generator; nothing boots the biome"),
			*UBiomeManager::GetBiomeNameStringFromId(BiomeManager != nullptr ? BiomeManager->GetCurrentBiome() : EBiome::NoBiome),
			*Environment->GetLevelGeneratorClass().ToString());
		return;
	}
	for (TActorIterator<ADummyRadudLevelGenActor> It(World); It; ++It)
	{
		It->Destroy();
	}
	// Spawning is deferred so that the biome id, layout, seed and map transform are in place
	// before FinishSpawning lets the actor begin play.
	ALevelGenBaseActor* Generator = World->SpawnActorDeferred<ALevelGenBaseActor>(Class, FTransform::Identity);
	if (Generator == nullptr)
	{
		return;
	}
	// Stored at once, so a switch during the boot can find this generator and shut it down.
	BootBiome_Async_LevelGenerator = Generator;
	Generator->BiomeId = BiomeManager->GetCurrentBiome();
	// A saved layout wins over a bare seed, and a seed of 0 counts as none. With no path and seed
	// 42, the generator is seeded with 42 and the data cleared, so the next biome takes neither
	// branch and isn't built from the old save.
	if (!ResumeTransitionData.LayoutPath.IsEmpty())
	{
		// Resolved only when it names a layout of the cache; the cache's load checks it again.
		Generator->LayoutPath = ULevelGenCache::ResolveStoredLayoutName(ResumeTransitionData.LayoutPath);
		Generator->LayoutSeed = ResumeTransitionData.LayoutSeed;
		ResumeTransitionData = FBiomeTransitionData();
	}
	else if (ResumeTransitionData.LayoutSeed != 0)
	{
		// A resumed live map: the same generator with the same seed makes the same layout.
		Generator->SetRandomSeed(ResumeTransitionData.LayoutSeed);
		ResumeTransitionData = FBiomeTransitionData();
	}
	if (ARadudLevelGenActor* Radud = Cast<ARadudLevelGenActor>(Generator))
	{
		// The map must stand where the environment placed the start room, so centring it
		// afterwards is turned off.
		Radud->bCentreMapAfterGeneration = false;
		Radud->MapTransform = Environment->GetStartRoomTransform();
	}
	TWeakObjectPtr<UBiomeTransitionManager> WeakThis(this);
	TWeakObjectPtr<UBiomeBootEnvironment> WeakEnvironment(Environment);
	Generator->Boot_Async([WeakThis, WeakEnvironment]() {
		if (WeakThis.IsValid() && WeakEnvironment.IsValid())
		{
			WeakThis->OnDestinationLevelGeneratorBooted(WeakEnvironment.Get());
		}
	});
	Generator->FinishSpawning(FTransform::Identity);
}

// Runs when the generator reports its boot done: the transient boot layers go for good, and the
// generator is handed to the biome manager before the pointer to it is cleared.
void UBiomeTransitionManager::OnDestinationLevelGeneratorBooted(UBiomeBootEnvironment* Environment)
{
	Environment->TransientBootLayers_HideAndUnload_Permanent_Async();
	if (UBiomeManager* BiomeManager = GetBiomeManager())
	{
		BiomeManager->SetCurrentBiomeStateToRunning(BootBiome_Async_LevelGenerator);
		UE_LOG(Biomes, Log, TEXT("%s running at bin %d"), *BiomeManager->GetCurrentBiomeNameString(), Environment->GetDistantBiomeSpawnBinId());
	}
	BootBiome_Async_LevelGenerator = nullptr;
}

void UBiomeTransitionManager::ScheduleForcedGarbageCollection()
{
	UWorld* World = GetWorld();
	// One timer at a time: a call while it is active neither restarts nor postpones it.
	if (World == nullptr || World->GetTimerManager().IsTimerActive(ForceGCTimerHandle))
	{
		return;
	}
	World->GetTimerManager().SetTimer(ForceGCTimerHandle, this, &UBiomeTransitionManager::OnForcedGarbageCollectionTimer, UnloadingForceGCInterval, false);
}

void UBiomeTransitionManager::OnForcedGarbageCollectionTimer()
{
	// Nothing is collected when no unload is counted and the destination is absent or has levels
	// loaded. With a count of 0 and a destination with 0 loaded levels the collection goes ahead;
	// with 3 loaded it doesn't.
	if (PendingUnloadCount.load() <= 0 && (DestinationBootEnvironment == nullptr || DestinationBootEnvironment->GetLoadedCount() > 0))
	{
		return;
	}
	if (GEngine != nullptr)
	{
		GEngine->ForceGarbageCollection(false);
	}
	ScheduleForcedGarbageCollection();
}

UBiomeAnchor* UBiomeTransitionManager::GetBiomeAnchor(FName TransitionId, EBiomeTransitionType TransitionType, EBiomeTransitionSide TransitionSide, int32 PlayerIndex) const
{
	TArray<UBiomeAnchor*, TInlineAllocator<8>> Matches;
	for (UBiomeAnchor* Anchor : BiomeAnchors)
	{
		if (IsValid(Anchor) && Anchor->BiomeTransitionType == TransitionType && Anchor->BiomeTransitionSide == TransitionSide
			&& (Anchor->BiomeTransitionIds.Num() == 0 || Anchor->BiomeTransitionIds.Contains(TransitionId)))
		{
			Matches.Add(Anchor);
		}
	}
	if (TransitionType == EBiomeTransitionType::WalkInDirect)
	{
		// A walk-in needs one unambiguous anchor, so two matches give null just as none does, and
		// PlayerIndex is ignored.
		return Matches.Num() == 1 ? Matches[0] : nullptr;
	}
	// The sort is stable, so anchors with equal usage order keep their order in BiomeAnchors.
	// Orders 2, 0, 1 with PlayerIndex 0 give the anchor with order 0; an index past the last match
	// gives null.
	Matches.StableSort([](const UBiomeAnchor& A, const UBiomeAnchor& B) { return A.PlayerStartUsageOrder < B.PlayerStartUsageOrder; });
	return Matches.IsValidIndex(PlayerIndex) ? Matches[PlayerIndex] : nullptr;
}

void UBiomeTransitionManager::EnterBiomeFromBiomeTransitionSaveData_Async(UObject* WorldContextObject)
{
	const USusResSaveGame* Resume = USusResSaveGame::Get(WorldContextObject != nullptr ? WorldContextObject : this);
	if (!IsValid(Resume))
	{
		return;
	}
	// Kept in the member because the layout path and seed are needed only later, when the
	// generator is spawned. The request itself carries the saved bin and transform, and passes
	// false so that players aren't sent to the arrival anchors.
	ResumeTransitionData = Resume->SuspendAndResumeData.BiomeTransitionData;
	EnterBiome_Internal(ResumeTransitionData.BiomeConfig, EBiomeTransitionType::Teleport, NAME_None, ResumeTransitionData.BiomeBinIndex,
		ResumeTransitionData.StartRoomTransform, false, -1);
}

// The counterpart of EnterBiomeFromBiomeTransitionSaveData_Async. Whatever can't be found keeps
// its default, so without a biome manager the result is an empty record.
FBiomeTransitionData UBiomeTransitionManager::MakeTransitionSaveData(const UObject* WorldContextObject)
{
	FBiomeTransitionData Data;
	const UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	const UBiomeBootEnvironment* Current = BiomeManager != nullptr ? BiomeManager->GetBiomeBootEnvironment(EBiome::NoBiome) : nullptr;
	if (IsValid(Current))
	{
		Data.BiomeConfig = Current->GetBiomeConfig();
		Data.BiomeBinIndex = Current->GetDistantBiomeSpawnBinId();
		Data.StartRoomTransform = Current->GetStartRoomTransform();
	}
	if (const ALevelGenBaseActor* LevelGen = BiomeManager != nullptr ? BiomeManager->GetBiomeLevelGen(EBiome::NoBiome) : nullptr; IsValid(LevelGen))
	{
		// Stored in the form that ResolveStoredLayoutName turns back into a path on resume.
		Data.LayoutPath = ULevelGenCache::MakeStoredLayoutName(LevelGen->LayoutPath);
		Data.LayoutSeed = LevelGen->LayoutSeed;
		// With no config from a boot environment, the one the generator was placed with is saved,
		// so that the resume still has a biome to enter.
		if (Data.BiomeConfig == nullptr)
		{
			Data.BiomeConfig = LevelGen->PlacedBiomeConfig;
		}
	}
	return Data;
}
