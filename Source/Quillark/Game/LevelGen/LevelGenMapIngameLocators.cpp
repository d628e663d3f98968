// The in-game map's locator actors: the spawn groups at level start and at a room's activation,
// whose loaders run one at a time.
#include "Game/LevelGen/LevelGenMapIngame.h"

#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelectorBase.h"
#include "Game/Spawning/MasterOverseer.h"

// Creates all the group's loaders up front, but none loads here: the closing call to
// OnLocatorActorSpawned starts the first, and each report starts the next.
void ULevelGenMapIngame::SpawnLocatorActors(UWorld* World, ELocatorSpawnMode Mode, int32 RoomIndex, FSimpleDelegate OnComplete)
{
	// Counted before the checks, so a request that returns early or selects no locator still
	// counts.
	++LocatorSpawnCounts.FindOrAdd(RoomIndex);
	if (!IsValid(MapData) || World == nullptr || World->bIsTearingDown)
	{
		return;
	}
	FLocatorSpawnGroup Group;
	Group.GroupID = FGuid::NewGuid();
	Group.RoomIndex = RoomIndex;
	Group.SpawnMode = Mode;
	for (const FLevelGenMapLocatorInstance& Locator : MapData->Locators)
	{
		if (!ShouldSpawnLocator(World, Locator, Mode, RoomIndex))
		{
			continue;
		}
		// Deferred, so the loader has its locator, group and mode set before FinishSpawning
		// completes it.
		ALevelGenLocatorActorLoader* Loader = World->SpawnActorDeferred<ALevelGenLocatorActorLoader>(ALevelGenLocatorActorLoader::StaticClass(), Locator.Transform);
		if (!IsValid(Loader))
		{
			continue;
		}
		Loader->Locator = Locator;
		Loader->GroupID = Group.GroupID;
		Loader->SpawnMode = Mode;
		// The locator's own room, since a level-start request carries -1 for the whole map.
		Loader->RoomIndex = Locator.RoomIndex;
		Loader->FinishSpawning(Locator.Transform);
		Group.LocatorActorLoaders.Add(Loader);
	}
	if (Group.LocatorActorLoaders.Num() == 0)
	{
		// Without a loader no report would ever arrive to finish the group, so completion runs
		// here.
		OnComplete.ExecuteIfBound();
		return;
	}
	Group.OnComplete = MoveTemp(OnComplete);
	// Copied out first, because Group must not be read once it has been moved into the array.
	const FGuid GroupID = Group.GroupID;
	LocatorSpawnGroups.Add(MoveTemp(Group));
	OnLocatorActorSpawned(GroupID, nullptr, nullptr);
}

bool ULevelGenMapIngame::ShouldSpawnLocator(const UWorld* World, const FLevelGenMapLocatorInstance& Locator, ELocatorSpawnMode Mode, int32 RoomIndex) const
{
	if (Locator.SelectedActorClass.IsNull())
	{
		return false;
	}
	// Any mode other than RoomActivated selects the level-start locators, and RoomIndex is not
	// compared for those.
	const bool bModeMatches = Mode == ELocatorSpawnMode::RoomActivated
		? Locator.SpawnBehavior == ELevelGenLocatorSpawnBehavior::SpawnWhenRoomActivated && Locator.RoomIndex == RoomIndex
		: Locator.SpawnBehavior == ELevelGenLocatorSpawnBehavior::SpawnAtLevelStart;
	return bModeMatches && PassesDressingFilter(World, Locator, RoomIndex);
}

// Holds back a locator only when its sublevel is one of the room's dressing sublevels and the
// room's fingerprint lacks it. Where the level generator, room, selector or locator object can't
// be found, the locator passes.
bool ULevelGenMapIngame::PassesDressingFilter(const UWorld* World, const FLevelGenMapLocatorInstance& Locator, int32 RoomIndex) const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(World);
	const ALevelGenBaseActor* LevelGen = Biomes != nullptr ? Biomes->m_biomeLevelGen : nullptr;
	if (!IsValid(LevelGen) || !LevelGen->RoomActors.IsValidIndex(RoomIndex) || Locator.Locator == nullptr)
	{
		return true;
	}
	const ALevelGenRoomStreamingActor* Room = LevelGen->RoomActors[RoomIndex];
	const ULevelGenRoomSublevelSelectorBase* Selector = IsValid(Room) ? Cast<ULevelGenRoomSublevelSelectorBase>(Room->GetSelector()) : nullptr;
	if (Selector == nullptr || !Selector->GetAllSublevelDressingStrings().Contains(Locator.Locator->LevelName))
	{
		return true;
	}
	return UMasterOverseer::GetRoomSublevelFingerprint(World, RoomIndex).HasLevelPrint(Locator.Locator->LevelName);
}

void ULevelGenMapIngame::OnLocatorActorSpawned(FGuid GroupdID, ALevelGenLocatorActorLoader* LocatorActorLoader, AActor* SpawnedActor)
{
	// Done before the group lookup, so an actor is registered for cleanup even when its group is
	// no longer listed.
	if (SpawnedActor != nullptr && SpawnedActor->FindComponentByClass<UDespawnableActorComponent>() == nullptr)
	{
		CleanupActors.Add(SpawnedActor);
	}
	// Found by ID, not by a remembered index, because finished groups are removed and the later
	// ones shift down.
	const int32 GroupIndex = LocatorSpawnGroups.IndexOfByPredicate([&GroupdID](const FLocatorSpawnGroup& Group) { return Group.GroupID == GroupdID; });
	if (GroupIndex == INDEX_NONE)
	{
		return;
	}
	TArray<ALevelGenLocatorActorLoader*>& Loaders = LocatorSpawnGroups[GroupIndex].LocatorActorLoaders;
	const int32 LoaderIndex = LocatorActorLoader != nullptr ? Loaders.Find(LocatorActorLoader) : INDEX_NONE;
	if (LoaderIndex != INDEX_NONE)
	{
		// The last loader takes the freed slot, so order is not kept: with A, B, C waiting, A's
		// report leaves C, B and C loads next.
		Loaders.RemoveAtSwap(LoaderIndex);
	}
	if (Loaders.Num() > 0)
	{
		// Nothing may use Loaders after this call: a loader that reports at once re-enters this
		// method and can remove the group.
		Loaders[0]->LoadAndSpawn(FLocatorActorSpawned::CreateUObject(this, &ULevelGenMapIngame::OnLocatorActorSpawned));
		return;
	}
	// The delegate is taken out and the group removed before it runs, so the callback can request
	// new spawns without disturbing this group's slot.
	FSimpleDelegate OnComplete = MoveTemp(LocatorSpawnGroups[GroupIndex].OnComplete);
	LocatorSpawnGroups.RemoveAt(GroupIndex);
	OnComplete.ExecuteIfBound();
}
