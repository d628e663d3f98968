// The master overseer's tracked actors, updated on a worker.
#include "MasterOverseer.h"

#include "Async/ParallelFor.h"
#include "Async/TaskGraphInterfaces.h"
#include "Components/SceneComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Spawning/EnemyMaterializerBase.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/Spawning/SpawningConsoleVariables.h"
#include "Misc/ScopeLock.h"

namespace MasterOverseerTrackedImpl
{
	// TickTrackedActors casts the console variable straight to this type. Any value other than 0
	// or 1 makes it sample nothing and only run the sweep in ProcessRoomTrackers.
	enum class EMethod : int32
	{
		Parallel = 0,
		GameThread = 1,
		Async = 2,
	};

	// Encounter enemies and the portals that will bring one in.
	bool IsCountedActor(const AActor& Actor)
	{
		const AEnemyBase* Enemy = Cast<AEnemyBase>(&Actor);
		return (Enemy != nullptr && Enemy->IsPartOfEncounter()) || Actor.IsA<AEnemyMaterializerBase>();
	}

	// An actor with a live health component that is dead starts no out-of-room countdown.
	bool IsDead(const AActor& Actor)
	{
		const UHealthComponent* Health = Actor.FindComponentByClass<UHealthComponent>();
		// An actor without a health component counts as not dead, so it can still start the
		// countdown.
		return IsValid(Health) && !Health->bIsAlive;
	}
}

// Copies what the room lookup needs into plain samples on the game thread, so that the update step
// does not have to read actors or components from a worker.
void UMasterOverseer::CollectTrackedActorSamples(TArray<FTrackedActorSample>& OutSamples) const
{
	// Reset comes before the early return, so a caller that reuses its array gets no samples of a
	// previous biome.
	OutSamples.Reset();
	const FBiomeData* Biome = FindBiomeData(GetActiveBiome(this));
	if (Biome == nullptr)
	{
		return;
	}
	for (const FRoomPersistenceData& Record : Biome->RoomPersistenceDatas)
	{
		for (const TWeakObjectPtr<AActor>& Entry : Record.TrackedActors)
		{
			const AActor* Actor = Entry.Get();
			URoomTrackerComponent* Tracker = IsValid(Actor) ? Actor->FindComponentByClass<URoomTrackerComponent>() : nullptr;
			// Only a tracker's actor moves; others stay where a transfer put them.
			if (Tracker == nullptr)
			{
				continue;
			}
			const USceneComponent* Root = Actor->GetRootComponent();
			FTrackedActorSample& Sample = OutSamples.AddDefaulted_GetRef();
			Sample.Tracker = Tracker;
			Sample.Location = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
			Sample.RoomIndex = Record.RoomIndex;
			// Copied with the location so the worker has both without touching the tracker.
			Sample.FallbackRoomIndex = Tracker->FallbackRoomIndex;
		}
	}
}

// Works out the room for one sample and records a change only if it differs from the listed room.
// It transfers nothing itself, because that edits shared lists and broadcasts; ProcessRoomTrackers
// does it later. Lock is null when a single thread owns Changes.
void UMasterOverseer::UpdateTrackedActor_Internal(const FTrackedActorSample& Sample, const ULevelGenMapIngame* Map, bool bSingleRoom, FTrackedActorChanges& Changes, FCriticalSection* Lock)
{
	int32 NewRoom = bSingleRoom ? 0 : Map != nullptr ? Map->GetPositionRoomIndex(Sample.Location, Sample.RoomIndex) : -1;
	// The fallback applies only when the position lies in no room. A sample listed in room 4 with
	// fallback 7 then records (4, 7); without a fallback it records (4, -1), which the transfer
	// treats as leaving every room.
	if (NewRoom == -1 && Sample.FallbackRoomIndex != -1)
	{
		NewRoom = Sample.FallbackRoomIndex;
	}
	if (NewRoom == Sample.RoomIndex)
	{
		return;
	}
	if (Lock == nullptr)
	{
		Changes.Add(Sample.Tracker, FIntPoint(Sample.RoomIndex, NewRoom));
		return;
	}
	// Parallel iterations add to the same map, which cannot take concurrent writes. The lock is
	// taken only here, so samples that stay in their room never contend for it.
	FScopeLock Guard(Lock);
	Changes.Add(Sample.Tracker, FIntPoint(Sample.RoomIndex, NewRoom));
}

void UMasterOverseer::TickTrackedActors(float DeltaTime)
{
	using namespace MasterOverseerTrackedImpl;
	const EMethod Method = static_cast<EMethod>(SpawningConsoleVariables::CVarTickTrackedActorsMethod.GetValueOnGameThread());
	FTrackedActorChanges Changes;
	if (Method == EMethod::Parallel || Method == EMethod::GameThread)
	{
		TArray<FTrackedActorSample> Samples;
		CollectTrackedActorSamples(Samples);
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
		const bool bSingleRoom = IsSingleRoomPIE(this);
		// ParallelFor returns only when every index is done, so capturing the locals by reference
		// is valid and Changes is complete before it is processed. The forced single thread still
		// takes the lock.
		ParallelFor(Samples.Num(), [&](int32 Index) { UpdateTrackedActor_Internal(Samples[Index], Map, bSingleRoom, Changes, &TrackedActorChangesLock); },
			Method == EMethod::GameThread ? EParallelForFlags::ForceSingleThread : EParallelForFlags::None);
	}
	// Called even when nothing was sampled, since the sweep of inactive biomes does not depend on
	// the changes.
	ProcessRoomTrackers(Changes);
}

void UMasterOverseer::TickTrackedActors_Async()
{
	// One worker at a time: the frame waits for the last one before it starts the next.
	WaitForTrackedActorsTask();
	TArray<FTrackedActorSample> Samples;
	CollectTrackedActorSamples(Samples);
	if (Samples.Num() == 0)
	{
		// Nothing to look up: no worker, only the sweep of the other biomes.
		ProcessRoomTrackers(FTrackedActorChanges());
		return;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const bool bSingleRoom = IsSingleRoomPIE(this);
	TWeakObjectPtr<UMasterOverseer> WeakThis(this);
	// The worker owns the samples by move and builds a private change map, so it passes no lock.
	TrackedActorsTask = FFunctionGraphTask::CreateAndDispatchWhenReady([WeakThis, Map, bSingleRoom, Samples = MoveTemp(Samples)]()
	{
		FTrackedActorChanges Changes;
		for (const FTrackedActorSample& Sample : Samples)
		{
			UpdateTrackedActor_Internal(Sample, Map, bSingleRoom, Changes, nullptr);
		}
		// Transfers run on the game thread, so the results go back there as a second task. The
		// overseer may be gone by then, hence the weak pointer. An actor may also have moved on or
		// died, which ProcessRoomTrackers and the transfer check again.
		FFunctionGraphTask::CreateAndDispatchWhenReady([WeakThis, Changes = MoveTemp(Changes)]()
		{
			if (UMasterOverseer* Overseer = WeakThis.Get())
			{
				Overseer->ProcessRoomTrackers(Changes);
			}
		}, TStatId(), nullptr, ENamedThreads::GameThread);
	});
}

void UMasterOverseer::WaitForTrackedActorsTask()
{
	// The task reference is null until the first dispatch. Only the lookup worker is waited for
	// here; the game thread task that applies its changes is separate and not tracked.
	if (TrackedActorsTask.IsValid() && !TrackedActorsTask->IsComplete())
	{
		TrackedActorsTask->Wait(ENamedThreads::GameThread);
	}
}

// Applies the recorded moves, then takes actors out of every inactive biome. The moves come first,
// while X still names the room the actor was sampled in.
void UMasterOverseer::ProcessRoomTrackers(const FTrackedActorChanges& Changes)
{
	for (const TPair<TWeakObjectPtr<URoomTrackerComponent>, FIntPoint>& Change : Changes)
	{
		URoomTrackerComponent* Tracker = Change.Key.Get();
		if (Tracker != nullptr && IsValid(Tracker->GetOwner()))
		{
			TransferTrackedActorRooms(Tracker->GetOwner(), Change.Value.X, Change.Value.Y);
		}
	}
	// Tracked actors never stay listed in a biome that is not the active one.
	const EBiome Active = GetActiveBiome(this);
	// Gathered first and transferred afterwards, because a transfer removes entries from the very
	// TrackedActors lists this loop walks.
	TArray<AActor*> Leaving;
	for (const FBiomeData& Biome : BiomeMaps)
	{
		if (Biome.Biome == Active)
		{
			continue;
		}
		for (const FRoomPersistenceData& Record : Biome.RoomPersistenceDatas)
		{
			for (const TWeakObjectPtr<AActor>& Entry : Record.TrackedActors)
			{
				if (Entry.IsValid())
				{
					Leaving.Add(Entry.Get());
				}
			}
		}
	}
	for (AActor* Actor : Leaving)
	{
		TransferTrackedActorRooms(Actor, -1, -1);
	}
}

void UMasterOverseer::RecountTrackedActors(int32 RoomIndex)
{
	using namespace MasterOverseerTrackedImpl;
	// An actor listed before its room began to show (a co-op client's copy of an enemy that
	// arrived before the client streamed the room in) never transfers in again: left out of the
	// fresh count, it would leave a room it was never counted in, and the room would never be
	// cleared there.
	const TArray<TWeakObjectPtr<AActor>> Listed = GetRoomPersistenceData(RoomIndex).TrackedActors;
	for (const TWeakObjectPtr<AActor>& Entry : Listed)
	{
		if (AActor* Actor = Entry.Get(); Actor != nullptr && IsCountedActor(*Actor))
		{
			AdjustRoomEnemyCount(RoomIndex, 1, Cast<AEnemyBase>(Actor));
		}
	}
}

// Moves an actor between room lists and keeps the enemy counts in step. -1 as the source means no
// known room; -1 as the target removes the actor from every biome's list and may start its
// out-of-room countdown.
void UMasterOverseer::TransferTrackedActorRooms(AActor* Actor, int32 FromRoomIndex, int32 ToRoomIndex)
{
	using namespace MasterOverseerTrackedImpl;
	if (Actor == nullptr)
	{
		return;
	}
	URoomTrackerComponent* Tracker = Actor->FindComponentByClass<URoomTrackerComponent>();
	const bool bCounted = IsCountedActor(*Actor);
	// The count drops only if the actor was really listed, so a repeated or outdated transfer out
	// of room 4 cannot subtract it twice. The count test comes last so that the removal happens
	// for uncounted actors too.
	if (FromRoomIndex != -1 && GetRoomPersistenceData(FromRoomIndex).TrackedActors.Remove(Actor) > 0 && bCounted)
	{
		AdjustRoomEnemyCount(FromRoomIndex, -1, nullptr);
	}
	if (ToRoomIndex != -1)
	{
		FRoomPersistenceData& To = GetRoomPersistenceData(ToRoomIndex);
		// An actor already listed is neither announced nor counted again; only its countdown and
		// tracking are refreshed below.
		if (!To.TrackedActors.Contains(Actor))
		{
			To.TrackedActors.Add(Actor);
			if (Tracker != nullptr)
			{
				Tracker->OnRoomChanged.Broadcast(FromRoomIndex, ToRoomIndex);
			}
			if (bCounted)
			{
				AdjustRoomEnemyCount(ToRoomIndex, 1, Cast<AEnemyBase>(Actor));
			}
		}
		if (Tracker != nullptr)
		{
			Tracker->StopOutOfRoomCountdown();
			Tracker->BeginOverseerTracking();
		}
		return;
	}
	// Leaving every room: at most one room per biome lists the actor.
	for (int32 BiomeIndex = 0; BiomeIndex < BiomeMaps.Num(); ++BiomeIndex)
	{
		TArray<FRoomPersistenceData>& Records = BiomeMaps[BiomeIndex].RoomPersistenceDatas;
		const int32 Listed = Records.IndexOfByPredicate([Actor](const FRoomPersistenceData& Record) { return Record.TrackedActors.Contains(Actor); });
		if (Listed == INDEX_NONE)
		{
			continue;
		}
		// The index is copied before the removal and the callbacks, and Records is not used after
		// them. The outer loop fetches its array anew by index for each biome.
		const int32 RoomIndex = Records[Listed].RoomIndex;
		Records[Listed].TrackedActors.Remove(Actor);
		if (bCounted)
		{
			AdjustRoomEnemyCount(RoomIndex, -1, nullptr);
		}
		if (Tracker != nullptr)
		{
			Tracker->OnRoomChanged.Broadcast(FromRoomIndex, -1);
		}
	}
	// Checked again because the broadcasts above run outside code that may have destroyed the
	// actor or its tracker.
	if (IsValid(Tracker) && IsValid(Actor) && !IsDead(*Actor))
	{
		Tracker->StartOutOfRoomCountdown();
	}
}

TArray<AActor*> UMasterOverseer::GetRoomTrackedActorsByTypeByRoomIndex(const UObject* WorldContextObject, TSubclassOf<AActor> ActorType, int32 RoomIndex)
{
	TArray<AActor*> Actors;
	UMasterOverseer* Overseer = Get(WorldContextObject);
	if (Overseer == nullptr || ActorType.Get() == nullptr)
	{
		return Actors;
	}
	for (const TWeakObjectPtr<AActor>& Entry : Overseer->GetRoomPersistenceData(RoomIndex).TrackedActors)
	{
		// Entries whose actor is gone are skipped but left in the list. IsA also accepts
		// subclasses of the requested type.
		if (Entry.IsValid() && Entry->IsA(ActorType.Get()))
		{
			Actors.Add(Entry.Get());
		}
	}
	return Actors;
}
