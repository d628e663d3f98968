// The ghost manager's spawning: fit queries, corpses from the cache, the ghost actor, seen marks,
// the unlocks and the player's trending direction.
#include "Game/Social/SocialGhostManager.h"

#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Social/SocialRecentCorpseData.h"
#include "Quillark.h"

namespace
{
	// min(Count - 1, trunc(rand() / 32767 * Count)).
	int32 DrawIndex(int32 Count)
	{
		// FRand can return exactly 1, which would give Count itself, so the result is capped: with
		// Count 4, a draw of 0.6 gives 2 and 1.0 gives 3. Count must be at least 1, since 0 would
		// give -1.
		return FMath::Min(Count - 1, static_cast<int32>(FMath::FRand() * static_cast<float>(Count)));
	}
}

// Only the first room of the list is asked for, so the caller's order decides. The answer comes
// later, and the callbacks go through a weak pointer because the manager may be gone by then.
void USocialGhostManager::TryRetrieveAndSpawnFitGhostInPotentitalRooms(const TArray<int32>& Rooms)
{
	if (Rooms.Num() == 0)
	{
		return;
	}
	const int32 Room = Rooms[0];
	const FString Name = SocialManager->GetRoomName(SocialManager->GetRoomId(Room));
	FString BiomePart;
	FString RoomPart;
	UCorvainSocialManager::SplitRoomName(Name, BiomePart, RoomPart);
	++RequestsInProgress;
	++UpdateCount;
	// TickGhostStreaming lowers this only while no request is running, so the wait in effect
	// starts once the request has completed.
	GhostQueryCooldown = static_cast<float>(SocialGhostTweakables::MinTimeBetweenGhostQueries.Get());
	UE_LOG(LogQuillark, Log, TEXT("Ghosts: fit query for room %d (%s)"), Room, *Name);
	TWeakObjectPtr<USocialGhostManager> WeakThis(this);
	SocialManager->RequestFitCorpseData(RoomPart, BiomePart)
		.OnSuccess([WeakThis, Room](const FSocialCorpse& Fetched)
		{
			if (USocialGhostManager* Manager = WeakThis.Get())
			{
				// Kept as it is told: a fit corpse never enters the cache.
				FSocialCorpse Copy = Fetched;
				// SpawnGhost may mark its corpse as unsupported, so it needs one it can write to;
				// here the marks end with the copy.
				Manager->SpawnGhost(Room, Copy);
			}
		})
		.OnFailure([WeakThis, Room]()
		{
			if (USocialGhostManager* Manager = WeakThis.Get())
			{
				++Manager->DataRequestFailureCount;
				++Manager->RoomBlacklist.FindOrAdd(Room);
			}
		})
		.OnComplete([WeakThis]()
		{
			if (USocialGhostManager* Manager = WeakThis.Get())
			{
				// Pairs with the increment made before the request. Streaming waits while the
				// count is above zero, so a request that skipped this would hold it up for good.
				Manager->RequestsInProgress = FMath::Max(0, Manager->RequestsInProgress - 1);
			}
		});
}

// Draws an unshown corpse of the room at random and spawns it when its replay is held. Otherwise
// it requests the data, puts the answer in the cache and calls itself again, so the second draw
// may land on another corpse than the one requested.
void USocialGhostManager::SpawnGhostsInRoom(int32 RoomIndex)
{
	if (!SocialManager->IsLevelReady())
	{
		return;
	}
	const int64 RoomId = SocialManager->GetRoomId(RoomIndex);
	FSocialCorpseDataCache& Cache = SocialManager->GetPlayerState().RemoteCorpseCache;
	FSocialRoomCorpseData& Room = Cache.Rooms.FindOrAdd(RoomId);
	Room.RoomId = RoomId;
	TArray<int32> Unshown;
	TArray<int32> Retrieved;
	for (int32 Index = 0; Index < Room.Corpses.Num(); ++Index)
	{
		if (FSocialCorpseDataCache::IsUnshown(Room.Corpses[Index]))
		{
			Unshown.Add(Index);
			if (Room.Corpses[Index].GhostRetrieved)
			{
				Retrieved.Add(Index);
			}
		}
	}
	if (Unshown.Num() == 0)
	{
		return;
	}
	int32 Picked = Unshown[DrawIndex(Unshown.Num())];
	// A corpse whose bytes are held is preferred.
	if (Retrieved.Num() > 0)
	{
		Picked = Retrieved[DrawIndex(Retrieved.Num())];
	}
	FSocialCorpse& Corpse = Room.Corpses[Picked];
	if (Corpse.GhostRetrieved)
	{
		// Passed as a reference into the cache, so an unsupported mark made by SpawnGhost stays
		// with the entry.
		SpawnGhost(RoomIndex, Corpse);
		return;
	}
	++RequestsInProgress;
	++DataRequestCount;
	// A copy, since the callbacks run later and a reference into the cache may no longer hold once
	// entries are added or removed.
	const FSocialCorpse Requested = Corpse;
	TWeakObjectPtr<USocialGhostManager> WeakThis(this);
	SocialManager->RequestPlayerCorpseData(Requested.PayloadId)
		.OnSuccess([WeakThis, RoomIndex, Requested](const FSocialPlayerCorpseData& Data)
		{
			USocialGhostManager* Manager = WeakThis.Get();
			if (Manager == nullptr)
			{
				return;
			}
			FSocialCorpseDataCache& Cache = Manager->SocialManager->GetPlayerState().RemoteCorpseCache;
			for (const TPair<int64, FSocialCorpseData>& Entry : Data.RoomCorpseData)
			{
				TArray<FSocialCorpse> Corpses = Entry.Value.Corpses;
				for (FSocialCorpse& Arrived : Corpses)
				{
					// The arrived entries take the account of the corpse that was asked for, and
					// the retrieved flag makes the next draw prefer them.
					Arrived.AccountId = Requested.AccountId;
					Arrived.GhostAvailable = true;
					Arrived.GhostRetrieved = true;
					Arrived.GhostLastShownTimestamp = 0.0;
					Arrived.RetrievedTimestamp = 0.0;
				}
				Cache.AddCorpses(Entry.Key, Corpses, Manager->SocialManager->GetTimestamp(), SocialGhostTweakables::MaxCacheEntriesPerRoom.Get());
			}
			Manager->SpawnGhostsInRoom(RoomIndex);
		})
		.OnFailure([WeakThis]()
		{
			if (USocialGhostManager* Manager = WeakThis.Get())
			{
				Manager->SocialManager->GetPlayerState().RemoteCorpseCache.PurgeUnretrievedCorpses();
				++Manager->DataRequestFailureCount;
			}
		})
		.OnComplete([WeakThis]()
		{
			if (USocialGhostManager* Manager = WeakThis.Get())
			{
				Manager->RequestsInProgress = FMath::Max(0, Manager->RequestsInProgress - 1);
			}
		});
}

// True means that a room with an unshown ghost was found and handed on, not that a ghost stands
// there: its data may still have to be fetched. At most one room is served per call, the first
// that fits.
bool USocialGhostManager::TrySpawnGhostsInPotentitalRooms(const TArray<int32>& Rooms)
{
	if (!SocialManager->IsLevelReady())
	{
		return false;
	}
	FSocialCorpseDataCache& Cache = SocialManager->GetPlayerState().RemoteCorpseCache;
	for (int32 Room : Rooms)
	{
		if (Cache.HasUnshownGhostInRoom(SocialManager->GetRoomId(Room)))
		{
			SpawnGhostsInRoom(Room);
			return true;
		}
	}
	return false;
}

void USocialGhostManager::SpawnGhost(int32 RoomIndex, FSocialCorpse& Corpse)
{
	UClass* Class = GhostActorClass.Get();
	UWorld* World = GetManagerWorld();
	if (Class == nullptr || !Class->IsChildOf(AActor::StaticClass()) || World == nullptr)
	{
		return;
	}
	FActorSpawnParameters Params;
	// Construction is held back until FinishSpawning, so that the ghost has its room, names and
	// replay before its construction and BeginPlay run.
	Params.bDeferConstruction = true;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AActor* Spawned = World->SpawnActor<AActor>(Class, FTransform::Identity, Params);
	ASocialGhost* Ghost = Cast<ASocialGhost>(Spawned);
	if (Ghost == nullptr)
	{
		return;
	}
	const FTransform RoomTransform = GetRoomWorldTransform(RoomIndex);
	FSocialGhostReplay Replay;
	if (!Replay.SetSerializedData(Corpse.GhostReplay))
	{
		// Marked once: the corpse is never offered again.
		Corpse.UnsupportedReplayVersion = FSocialGhostReplay::ReadVersion(Corpse.GhostReplay);
		// The version has to be read before this, because it comes from the very bytes being
		// emptied.
		Corpse.GhostReplay.Empty();
		Corpse.UnsupportedReplay = true;
		Ghost->Destroy();
		return;
	}
	FSocialPlayerState& State = SocialManager->GetPlayerState();
	Ghost->RoomIndex = RoomIndex;
	Ghost->CorpseId = Corpse.Id;
	Ghost->AccountId = Corpse.AccountId;
	Ghost->Username = SocialManager->ResolveUsername(Corpse.AccountId);
	// Read before the flag is set further down; the other way round no ghost would count as the
	// first.
	Ghost->bFirstGhost = !State.bHasSeenGhost;
	Ghost->ReplayData = Replay.GetCachedSerializedData();
	Ghost->ReplayDataLength = static_cast<uint32>(Ghost->ReplayData.Num());
	Ghost->ReplayRootTransform = RoomTransform;
	Ghost->bPreviewPlayback = false;
	Ghost->FinishSpawning(FTransform::Identity);
	// Reached only after a finished spawn, so a refused replay leaves the cooldown as it was.
	GhostSpawnCooldown = static_cast<float>(MinTimeBetweenGhostSpawns);
	GhostSpawnLocations.Add(RoomTransform.GetTranslation());
	SpawnedGhostRoomIndices.Add(RoomIndex);
	UE_LOG(LogQuillark, Log, TEXT("Ghosts: spawned ghost %s in room %d"), *Corpse.Id, RoomIndex);
	if (!State.bHasSeenGhost)
	{
		State.bHasSeenGhost = true;
		UCorvainSaveGame::MarkDirty(SocialManager);
	}
}

// The search does not stop at the first match, so an id held in several rooms is stamped in all of
// them. An id that is not in the cache changes nothing.
void USocialGhostManager::MarkGhostAsSeen(const FString& CorpseId)
{
	const double Now = SocialManager->GetTimestamp();
	for (TPair<int64, FSocialRoomCorpseData>& Room : SocialManager->GetPlayerState().RemoteCorpseCache.Rooms)
	{
		for (FSocialCorpse& Corpse : Room.Value.Corpses)
		{
			if (Corpse.Id.Equals(CorpseId, ESearchCase::IgnoreCase))
			{
				Corpse.GhostLastShownTimestamp = Now;
			}
		}
	}
}

void USocialGhostManager::NotifyGhostInvalidPlacement(ASocialGhost* Ghost)
{
	if (Ghost == nullptr)
	{
		return;
	}
	const int32 Room = Ghost->RoomIndex;
	const FVector Origin = GetRoomOrigin(Room);
	// The comparison is exact, so the origin must equal the translation SpawnGhost stored; a
	// location that is merely close is kept.
	GhostSpawnLocations.RemoveAll([&Origin](const FVector& Location) { return Location.X == Origin.X && Location.Y == Origin.Y && Location.Z == Origin.Z; });
	SpawnedGhostRoomIndices.Remove(Room);
}

// Once true, the state stays and the save is not read again. Without a social manager or a save
// game it stays false and a later call tries again.
void USocialGhostManager::CheckUnlockState()
{
	if (bGhostsUnlocked)
	{
		return;
	}
	const UCorvainSaveGame* SaveGame = SocialManager != nullptr ? UCorvainSaveGame::Get(SocialManager) : nullptr;
	bGhostsUnlocked = SaveGame != nullptr && SaveGame->GetFlag(NAME_GhostsUnlockFlag);
}

void USocialGhostManager::CheckRewardUnlockState()
{
	if (bRewardsUnlocked)
	{
		return;
	}
	const UCorvainSaveGame* SaveGame = SocialManager != nullptr ? UCorvainSaveGame::Get(SocialManager) : nullptr;
	if (SaveGame == nullptr || !SaveGame->GetFlag(NAME_RewardsUnlockFlag))
	{
		return;
	}
	// From here on the early return above applies, so the marking below runs once. A second run
	// would also silence replies that came after the unlock.
	bRewardsUnlocked = true;
	// Replies that came before are never notified.
	for (FSocialCorpseReplyData& Reply : SocialManager->GetPlayerState().CorpseReplyList)
	{
		Reply.HasBeenActedOn = true;
	}
}

// Keeps a running average of the player's last movement directions. Standing still adds no sample,
// so the trend outlasts a pause.
void USocialGhostManager::TickTrendingDirection()
{
	if (!IsValid(RegisteredPlayer))
	{
		return;
	}
	const FVector Direction = RegisteredPlayer->GetVelocity().GetSafeNormal();
	const int32 History = FMath::Max(1, PlayDirectionTrendHistory);
	if (FMath::Abs(Direction.X) > 1e-4f || FMath::Abs(Direction.Y) > 1e-4f || FMath::Abs(Direction.Z) > 1e-4f)
	{
		// The samples form a ring: with a history of 3, the fourth sample (count 3) lands in slot
		// 0 again. The old value there must leave the sum before it is overwritten.
		const int32 Slot = TrendSampleCount % History;
		if (TrendSamples.Num() < Slot + 1)
		{
			TrendSamples.SetNumZeroed(Slot + 1);
		}
		if (TrendSampleCount >= History)
		{
			TrendSampleSum -= TrendSamples[Slot];
		}
		TrendSamples[Slot] = Direction;
		TrendSampleSum += Direction;
		++TrendSampleCount;
	}
	// Until the player has moved for the first time, the facing direction stands in for the trend.
	if (TrendSamples.Num() == 0)
	{
		const USceneComponent* Root = RegisteredPlayer->GetRootComponent();
		TrendingDirection = (Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator).Vector();
		return;
	}
	// While the ring is still filling, the divisor is the number of samples taken. Directions that
	// cancel out give a zero vector.
	TrendingDirection = (TrendSampleSum / static_cast<float>(FMath::Min(History, TrendSampleCount))).GetSafeNormal();
}
