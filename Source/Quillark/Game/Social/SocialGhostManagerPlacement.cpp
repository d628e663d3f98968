// The ghost manager's placement: which rooms may take a ghost, in which order, and whether a
// ghost brings a zombie.
#include "Game/Social/SocialGhostManager.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Spawning/SpawnerSphereActor.h"

// Filters a list of room indices through one chain of tests and sorts the survivors by direction.
// GetPotentialRooms gathers the neighbours of the player's room or the whole map, asks
// FindRejection for a reason against each and passes the rest to SortByTrend. The spawner test
// reads CachedLevelsWithValidSpawners, so CacheLevelsWithValidSpawners has to run first, and again
// after levels change, or rooms with spawners are turned away. The zombie roll stands apart and
// works from a timer in the player state.
UWorld* USocialGhostManager::GetManagerWorld() const
{
	return SocialManager != nullptr ? SocialManager->GetWorld() : nullptr;
}

bool USocialGhostManager::IsGeneratedMap() const
{
	const UWorld* World = GetManagerWorld();
	return World != nullptr && UCorvainGameplayStatics::IsGeneratedMap(World);
}

// Without an activation manager the answer is -1, which the callers here take as no room on a
// generated map.
int32 USocialGhostManager::GetLocalPlayerRoom() const
{
	const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(GetManagerWorld());
	return Activation != nullptr ? Activation->GetLocalPlayerRoom() : -1;
}

ULevel* USocialGhostManager::GetRoomLevel(int32 RoomIndex) const
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(GetManagerWorld());
	const ALevelGenRoomStreamingActor* Room = Map != nullptr ? Map->GetRoomStreamingActor(RoomIndex) : nullptr;
	return Room != nullptr ? Room->GetMainLevel() : nullptr;
}

FTransform USocialGhostManager::GetRoomWorldTransform(int32 RoomIndex) const
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(GetManagerWorld());
	return RoomIndex >= 0 && Map != nullptr && IsGeneratedMap() ? Map->GetRoomTransform(RoomIndex) : FTransform::Identity;
}

FVector USocialGhostManager::GetRoomOrigin(int32 RoomIndex) const
{
	return GetRoomWorldTransform(RoomIndex).GetTranslation();
}

// Rebuilds the cache from nothing. It is emptied before the world is checked, so a missing world
// leaves no generated room usable.
void USocialGhostManager::CacheLevelsWithValidSpawners()
{
	CachedLevelsWithValidSpawners.Empty();
	UWorld* World = GetManagerWorld();
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<ASpawnerSphereActor> It(World); It; ++It)
	{
		if (IsValid(*It) && !It->IsActorBeingDestroyed() && It->Category == NAME_AvengeSpawnerCategory)
		{
			CachedLevelsWithValidSpawners.Add(It->GetLevel());
		}
	}
}

// Walks the live actors instead of the cache, so it finds spawners added since the cache was
// built. An unknown room or an unloaded level gives an empty array.
TArray<ASpawnerSphereActor*> USocialGhostManager::GetSocialSpawnersInCurrentRoom() const
{
	TArray<ASpawnerSphereActor*> Spawners;
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(GetManagerWorld());
	const int32 Room = GetLocalPlayerRoom();
	if (!IsGeneratedMap() || Map == nullptr || Room < 0 || Room >= Map->GetRoomCount())
	{
		return Spawners;
	}
	const ULevel* Level = GetRoomLevel(Room);
	if (Level == nullptr)
	{
		return Spawners;
	}
	for (TActorIterator<ASpawnerSphereActor> It(GetManagerWorld()); It; ++It)
	{
		if (IsValid(*It) && It->GetLevel() == Level && It->Category == NAME_AvengeSpawnerCategory)
		{
			Spawners.Add(*It);
		}
	}
	return Spawners;
}

// Outside generated maps any index passes, -1 included. On a generated map the index must be in
// range and the room's level both loaded and cached.
bool USocialGhostManager::IsRoomUsableForGhosts(int32 RoomIndex) const
{
	if (!IsGeneratedMap())
	{
		return true;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(GetManagerWorld());
	if (Map == nullptr || RoomIndex < 0 || RoomIndex >= Map->GetRoomCount())
	{
		return false;
	}
	ULevel* Level = GetRoomLevel(RoomIndex);
	return Level != nullptr && CachedLevelsWithValidSpawners.Contains(Level);
}

bool USocialGhostManager::IsCurrentRoomUsableForGhosts() const
{
	// Tested before the kind of map, so even a map without generated rooms is refused while there
	// is no live player.
	if (!IsValid(RegisteredPlayer) || RegisteredPlayer->IsActorBeingDestroyed())
	{
		return false;
	}
	return !IsGeneratedMap() || IsRoomUsableForGhosts(GetLocalPlayerRoom());
}

bool USocialGhostManager::CanSpawnGhosts(bool bIgnoreUnlocks) const
{
	const UWorld* World = GetManagerWorld();
	if (World != nullptr && World->GetNetMode() == NM_Client)
	{
		return false;
	}
	// bIgnoreUnlocks lifts this test alone: clients, challenge mode and disabled streaming still
	// stop ghosts.
	if (!bIgnoreUnlocks && !bGhostsUnlocked && !SocialGhostTweakables::AlwaysSpawnGhosts.Get())
	{
		return false;
	}
	return !IsChallengeModeActive() && SocialGhostTweakables::EnableStreaming.Get();
}

// An empty string means the room is accepted. The first failing test gives the reason, so their
// order decides what is reported. bIgnoreLimits lifts the biome cap, the visited test and the
// distance test; the others still apply.
FString USocialGhostManager::FindRejection(int32 Room, bool bGenerated, bool bIgnoreLimits) const
{
	const int32* Failures = RoomBlacklist.Find(Room);
	if (Failures != nullptr && *Failures >= 1)
	{
		return TEXT("Room blacklisted (no ghosts available).");
	}
	// A cap of zero or less means no cap. With a cap of 3, a third ghost is still allowed, and
	// after it every room is refused.
	if (MaxGhostsPerBiome > 0 && GhostSpawnLocations.Num() >= MaxGhostsPerBiome && !bIgnoreLimits)
	{
		return TEXT("Max ghosts per biome spawned.");
	}
	if (SpawnedGhostRoomIndices.Contains(Room))
	{
		return TEXT("Already spawned ghosts in room.");
	}
	if (VisitedRoomIndices.Contains(Room) && !bIgnoreLimits)
	{
		return TEXT("Room has already been visited by player.");
	}
	// Without a generated room there is no origin or level to look up, so the two remaining tests
	// are skipped.
	if (Room < 0 || !bGenerated)
	{
		return FString();
	}
	if (!bIgnoreLimits)
	{
		const FVector Origin = GetRoomOrigin(Room);
		const float MinDistance = static_cast<float>(MinDistanceBetweenGhostSpawns);
		for (const FVector& Spawned : GhostSpawnLocations)
		{
			const float Distance = FVector::Dist(Spawned, Origin);
			// The comparison is strict: with a minimum of 5000, a room at 4999 is refused and one
			// at exactly 5000 is accepted.
			if (Distance < MinDistance)
			{
				return FString::Printf(TEXT("Too close to previous ghost spawn (%.1f / %.1f)."), Distance, MinDistance);
			}
		}
	}
	ULevel* Level = GetRoomLevel(Room);
	return Level != nullptr && CachedLevelsWithValidSpawners.Contains(Level) ? FString() : FString(TEXT("Room has no valid enemy spawners."));
}

TArray<int32> USocialGhostManager::GetPotentialRooms(bool bAllRooms)
{
	// Emptied on each call, so the reasons describe the latest search only.
	RoomRejectionReasons.Empty();
	const int32 PlayerRoom = GetLocalPlayerRoom();
	const bool bGenerated = IsGeneratedMap();
	TArray<int32> Candidates;
	if (bGenerated && PlayerRoom < 0)
	{
		return Candidates;
	}
	ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(GetManagerWorld());
	bool bIgnoreLimits = !bGenerated;
	if (bGenerated)
	{
		if (Map == nullptr)
		{
			return Candidates;
		}
		const TSet<int32>* Neighbors = Map->MapData != nullptr ? Map->MapData->GetRoomNeighbors(PlayerRoom) : nullptr;
		if (Neighbors != nullptr)
		{
			Candidates = Neighbors->Array();
		}
	}
	else
	{
		Candidates.Add(PlayerRoom);
	}
	if (bAllRooms)
	{
		Candidates.Reset();
		for (int32 Room = 0; Map != nullptr && Room < Map->GetRoomCount(); ++Room)
		{
			Candidates.Add(Room);
		}
	}
	// The console variable is read with the game-thread accessor, so this method must be called on
	// the game thread.
	bIgnoreLimits = bIgnoreLimits || SocialGhostTweakables::AlwaysSpawnGhosts.Get() || SocialGhostTweakables::CVarAlwaysSpawn.GetValueOnGameThread();
	// Position moves on only when a room is kept, because removal shifts the next room into the
	// same slot. From {4, 7, 9}, rejecting 7 at position 1 leaves {4, 9}, and position 1 now holds
	// 9.
	for (int32 Position = 0; Position < Candidates.Num();)
	{
		const int32 Room = Candidates[Position];
		const FString Rejection = FindRejection(Room, bGenerated, bIgnoreLimits);
		if (Rejection.IsEmpty())
		{
			++Position;
			continue;
		}
		RoomRejectionReasons.Add(Room, Rejection);
		Candidates.Remove(Room);
	}
	if (bGenerated)
	{
		SortByTrend(Candidates);
	}
	return Candidates;
}

void USocialGhostManager::SortByTrend(TArray<int32>& Rooms) const
{
	const USceneComponent* Root = IsValid(RegisteredPlayer) ? RegisteredPlayer->GetRootComponent() : nullptr;
	const FVector Player = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	TMap<int32, double> Keys;
	for (int32 Room : Rooms)
	{
		// Normalising makes the key depend on direction, not distance. With a trend of (1,0,0) and
		// the player at the origin, a room at (100,0,0) scores 1 and one at (0,300,0) scores 0, so
		// the first leads.
		Keys.Add(Room, FVector::DotProduct(TrendingDirection, (GetRoomOrigin(Room) - Player).GetSafeNormal()));
	}
	Rooms.Sort([&Keys](int32 A, int32 B) { return Keys[A] > Keys[B]; });
}

float USocialGhostManager::GetProbabilityOfZombieSpawn() const
{
	if (ZombieSpawnOverride == 1)
	{
		return 0.f;
	}
	if (ZombieSpawnOverride != 0)
	{
		return 1.f;
	}
	// Grows linearly with the time since the last zombie: 150 out of 600 gives 0.25, and 900 is
	// capped at 1 below.
	const float Chance = SocialManager->GetPlayerState().TimeSinceLastZombieSpawn / MaxTimeBetweenZombieSpawns;
	// A negative or undefined quotient (no time allowed at all) gives no zombie.
	return Chance >= 0.f ? FMath::Min(Chance, 1.f) : 0.f;
}

bool USocialGhostManager::DetermineZombieSpawn()
{
	const UWorld* World = GetManagerWorld();
	if (World != nullptr && !World->bIsTearingDown && UCorvainMultiplayerStatics::IsMultiplayerClient(World))
	{
		return false;
	}
	const float Draw = FMath::FRand();
	const bool bZombie = GetProbabilityOfZombieSpawn() >= Draw;
	if (bZombie)
	{
		// A success restarts the timer, so this method is a roll with a side effect, not a query:
		// asking twice for one ghost would change the odds.
		SocialManager->GetPlayerState().TimeSinceLastZombieSpawn = 0.f;
	}
	return bZombie;
}
