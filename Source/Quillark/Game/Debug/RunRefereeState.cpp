// The run referee's records: pickups, the rooms a player can reach, the state hash and the summary.
#include "Game/Debug/RunReferee.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/LootComponent.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Debug/ArenaRefereeHash.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Debug/RemotePickupWatch.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/RoomOverseer.h"

// Null until the world, its game state and the generated map all exist, so callers have to test
// the result.
ULevelGenMapIngame* ARunReferee::GetMap() const
{
	const ACorvainGameState* GameState = GetWorld() != nullptr ? GetWorld()->GetGameState<ACorvainGameState>() : nullptr;
	return GameState != nullptr ? GameState->GeneratedMap : nullptr;
}

// The pointer goes straight into Rooms: use it at once and don't keep it, as growing the array may
// move the records. An index such as -1 gives null.
ARunReferee::FRoomRecord* ARunReferee::FindRoom(int32 RoomIndex)
{
	return Rooms.IsValidIndex(RoomIndex) ? &Rooms[RoomIndex] : nullptr;
}

// The null test comes first for a reason: a record whose enemy has been destroyed also reads null,
// so without it a null actor would match that dead record.
ARunReferee::FEnemyRecord* ARunReferee::FindEnemy(const AActor* Enemy)
{
	return Enemy != nullptr ? Enemies.FindByPredicate([Enemy](const FEnemyRecord& Record) { return Record.Enemy.Get() == Enemy; }) : nullptr;
}

ARunReferee::FPlayerRecord* ARunReferee::FindPlayer(const AActor* Pawn)
{
	return Pawn != nullptr ? Players.FindByPredicate([Pawn](const FPlayerRecord& Record) { return Record.Pawn.Get() == Pawn; }) : nullptr;
}

FString ARunReferee::NameOfActor(const AActor* Actor) const
{
	if (Actor == nullptr)
	{
		return TEXT("nobody");
	}
	for (const FPlayerRecord& Player : Players)
	{
		if (Player.Pawn.Get() == Actor)
		{
			return Player.Name;
		}
	}
	return Actor->GetName();
}

// Falls back on the damage source when the event names no living instigator, and to "nobody" when
// both are gone.
FString ARunReferee::NameOfDealer(const FCorvainDamageEvent& DamageEvent) const
{
	// A player's gun or bullet names the player: the instigator is the character.
	if (const AActor* Instigator = DamageEvent.DamageInstigatorActor.Get())
	{
		return NameOfActor(Instigator);
	}
	return NameOfActor(DamageEvent.DamageSource.Get());
}

FString ARunReferee::RoomLabel(int32 RoomIndex) const
{
	return Rooms.IsValidIndex(RoomIndex) ? FString::Printf(TEXT("room %d (%s)"), RoomIndex, *Rooms[RoomIndex].Name) : FString::Printf(TEXT("room %d"), RoomIndex);
}

// A flood fill over the map's neighbour lists from StartRoom. It gives an empty set while there is
// no map data or no valid start room, so callers must not read "none left to clear" as "all
// cleared".
TSet<int32> ARunReferee::CollectReachableRooms() const
{
	TSet<int32> Reached;
	ULevelGenMapIngame* Map = GetMap();
	ULevelGenMap* Data = Map != nullptr ? Map->MapData : nullptr;
	if (Data == nullptr || !Rooms.IsValidIndex(StartRoom))
	{
		return Reached;
	}
	TArray<int32> Open = {StartRoom};
	Reached.Add(StartRoom);
	while (!Open.IsEmpty())
	{
		const int32 Room = Open.Pop(false);
		const TSet<int32>* Neighbours = Data->GetRoomNeighbors(Room);
		for (const int32 Next : Neighbours != nullptr ? *Neighbours : TSet<int32>())
		{
			// Rooms are marked as they are queued, so a loop in the map still ends. Neighbours
			// without a record are skipped, which lets callers index Rooms with any result
			// unchecked.
			if (Rooms.IsValidIndex(Next) && !Reached.Contains(Next))
			{
				Reached.Add(Next);
				Open.Add(Next);
			}
		}
	}
	return Reached;
}

int32 ARunReferee::GetReachableCombatRooms() const
{
	int32 Count = 0;
	for (const int32 Index : CollectReachableRooms())
	{
		Count += Rooms[Index].bCombat ? 1 : 0;
	}
	return Count;
}

// Counts over the same reachable rooms as GetReachableCombatRooms, so the two being equal means
// every reachable combat room is cleared. Both are 0 without a map, hence the test for more than 0
// where the run's end is noted.
int32 ARunReferee::GetClearedCombatRooms() const
{
	int32 Count = 0;
	for (const int32 Index : CollectReachableRooms())
	{
		Count += Rooms[Index].bCombat && Rooms[Index].bCleared ? 1 : 0;
	}
	return Count;
}

void ARunReferee::RecordPaths(bool bForce)
{
	// The test for an interval of 0 or less also keeps the modulo from dividing by zero. With an
	// interval of 30, frames 30, 60 and 90 record; EndRun forces a last point whatever the frame.
	if (!bForce && (HashInterval <= 0 || Frame % HashInterval != 0))
	{
		return;
	}
	for (FPlayerRecord& Player : Players)
	{
		const APawn* Pawn = Player.Pawn.Get();
		// Measured from the last recorded point, not the last sample, so slow movement still adds
		// up: steps of 0.4 units in a line record on the third, as 1.2 squared is 1.44.
		if (Pawn != nullptr && (Player.Path.IsEmpty() || FVector::DistSquared(Player.Path.Last(), Pawn->GetActorLocation()) > 1.f))
		{
			Player.Path.Add(Pawn->GetActorLocation());
		}
	}
}

void ARunReferee::WatchCollectible(ACollectibleBase* Collectible, const FString& DroppedBy)
{
	if (!IsValid(Collectible))
	{
		return;
	}
	// Done before the check for an already watched collectible, since a drop may first be seen as
	// a plain spawn without a source and only then be named by its loot notification. An empty
	// name leaves an earlier source in place.
	if (!DroppedBy.IsEmpty())
	{
		DropSources.Add(Collectible, DroppedBy);
	}
	if (!WatchedCollectibles.Contains(Collectible))
	{
		WatchedCollectibles.Add(Collectible);
		Collectible->OnCollect.AddUniqueDynamic(this, &ARunReferee::OnCollectibleCollected);
	}
}

// Finds the collectibles that already exist; later ones come in through OnActorSpawnedInWorld.
// Meeting one twice does no harm, as WatchCollectible binds once.
void ARunReferee::WatchRoomCollectibles()
{
	for (TActorIterator<ACollectibleBase> It(GetWorld()); It; ++It)
	{
		WatchCollectible(*It, FString());
	}
}

void ARunReferee::OnActorSpawnedInWorld(AActor* Actor)
{
	NoteSpawnedExit(Actor);
	if (ACollectibleBase* Collectible = Cast<ACollectibleBase>(Actor))
	{
		WatchCollectible(Collectible, FString());
	}
	if (APlayerCharacter* Player = Cast<APlayerCharacter>(Actor))
	{
		WatchRemotePickups(*Player);
	}
}

void ARunReferee::OnEnemyLootSpawned(ULootComponent* LootComp, const FLootSpawnNotification& Notification)
{
	const FEnemyRecord* Source = LootComp != nullptr ? FindEnemy(LootComp->GetOwner()) : nullptr;
	ACollectibleBase* Collectible = Cast<ACollectibleBase>(Notification.SpawnedActor.Get());
	if (Source == nullptr || Collectible == nullptr)
	{
		return;
	}
	WatchCollectible(Collectible, Source->Name);
	UE_LOG(Run, Log, TEXT("%s dropped %s"), *Source->Name, *Collectible->GetClass()->GetName());
}

void ARunReferee::OnCollectibleCollected(ACollectibleBase* Collectible, AActor* Interactor)
{
	if (!IsValid(Collectible))
	{
		return;
	}
	FHeardPickup Heard = HearPickup(*Collectible, Interactor);
	// A character without a player record yet has no name for the lines, so its pickup is held
	// until ReportHeldPickups is called for that pawn.
	if (Cast<APlayerCharacter>(Interactor) != nullptr && FindPlayer(Interactor) == nullptr)
	{
		HeldPickups.Add(MoveTemp(Heard));
		return;
	}
	ReportPickup(Heard);
}

// Copies what the report needs while the collectible is still valid, because a held pickup may be
// reported after the actor is gone.
ARunReferee::FHeardPickup ARunReferee::HearPickup(const ACollectibleBase& Collectible, const AActor* Interactor) const
{
	FHeardPickup Heard;
	Heard.Collector = Interactor;
	Heard.Record.ClassName = Collectible.GetClass()->GetName();
	Heard.Record.Location = Collectible.GetActorLocation();
	if (const FString* Source = DropSources.Find(&Collectible))
	{
		Heard.Record.DroppedBy = *Source;
	}
	Heard.MetaModifier = TakenMetaModifierOf(Collectible);
	// Each peer names the pickup by the host's id as well: the names in the lines are each
	// machine's own.
	Heard.NetId = GetNetDriver() != nullptr ? DescribePickupOnNet(Collectible) : FString();
	return Heard;
}

void ARunReferee::ReportPickup(const FHeardPickup& Heard)
{
	FPickupRecord& Pickup = Pickups.Add_GetRef(Heard.Record);
	// Named only now, not when heard, so a held pickup gets the name its player has been given
	// since.
	Pickup.Player = NameOfActor(Heard.Collector.Get());
	// A meta-modifier logs its own line in place of this one, yet it counts among the pickups too,
	// as its record was added above.
	if (!ReportMetaModifierTaken(Heard.MetaModifier, Pickup.Player))
	{
		UE_LOG(Run, Log, TEXT("%s collected %s (%s)"), *Pickup.Player, *Pickup.ClassName,
			Pickup.DroppedBy.IsEmpty() ? TEXT("placed in its room") : *FString::Printf(TEXT("dropped by %s"), *Pickup.DroppedBy));
	}
	if (!Heard.NetId.IsEmpty())
	{
		UE_LOG(RunNet, Log, TEXT("%s collected %s"), *Pickup.Player, *Heard.NetId);
	}
}

// Call it once the pawn has its player record; before that, the lines would carry the actor's own
// name.
void ARunReferee::ReportHeldPickups(const AActor* Pawn)
{
	for (const FHeardPickup& Heard : HeldPickups)
	{
		if (Heard.Collector.Get() == Pawn)
		{
			ReportPickup(Heard);
		}
	}
	// Removed after the loop so the array doesn't change while it is walked. Pickups whose
	// collector no longer exists go too, as no later pawn could claim them.
	HeldPickups.RemoveAll([Pawn](const FHeardPickup& Heard) { return Heard.Collector.Get() == Pawn || !Heard.Collector.IsValid(); });
}

void ARunReferee::WatchRemotePickups(APlayerCharacter& Player)
{
	if (RemotePickupWatches.ContainsByPredicate([&Player](const URemotePickupWatch* Watch) { return Watch != nullptr && Watch->GetPlayer() == &Player; }))
	{
		return;
	}
	// The callback holds the referee weakly, so a call after the referee is gone does nothing.
	// Remote pickups then take the same path as local ones.
	RemotePickupWatches.Add(URemotePickupWatch::Watch(this, Player, [Referee = TWeakObjectPtr<ARunReferee>(this)](ACollectibleBase& Collectible, APlayerCharacter& Collector)
	{
		if (ARunReferee* Live = Referee.Get())
		{
			Live->OnCollectibleCollected(&Collectible, &Collector);
		}
	}));
}

uint64 ARunReferee::ComputeStateHash() const
{
	ArenaRefereeHash::FHasher Hasher;
	for (const FPlayerRecord& Player : Players)
	{
		Hasher.Player(Player.Pawn.Get());
	}
	for (const FEnemyRecord& Record : Enemies)
	{
		Hasher.Int(Record.bKilled ? 1 : 0);
		// A killed enemy adds only its flag, so what its body does afterwards leaves the hash
		// unchanged.
		if (const AEnemyBase* Enemy = Record.Enemy.Get(); Enemy != nullptr && !Record.bKilled)
		{
			Hasher.Vector(Enemy->GetActorLocation());
			Hasher.Float(ArenaRefereeHash::HealthOf(Enemy));
		}
	}
	Hasher.LiveBullets(this);
	for (const FRoomRecord& Room : Rooms)
	{
		// One bit each: a room entered and cleared but never activated gives 1 + 4 = 5.
		Hasher.Int((Room.bEntered ? 1 : 0) | (Room.Activations > 0 ? 2 : 0) | (Room.bCleared ? 4 : 0));
		Hasher.Int(Room.Killed);
	}
	return Hasher.Value;
}

FString ARunReferee::MakeSummary() const
{
	// A negative EndTime means the run has not ended, and the summary then takes the current world
	// time.
	const double Seconds = EndTime >= 0.0 ? EndTime : GetWorld()->GetTimeSeconds();
	const FRunTotals Totals = GetRunTotals();
	return FString::Printf(TEXT("seed %d, biomes %d, rooms cleared %d of %d, enemies killed %d, pickups %d, meta-modifiers %d, player deaths %d, %.2f s"),
		bRunStartReported ? RunSeed : MapSeed, Totals.Biomes, Totals.RoomsCleared, Totals.Rooms, Totals.Kills, Totals.Pickups, Totals.MetaModifiers, Totals.Deaths, Seconds);
}

void ARunReferee::LogSummaryOnce()
{
	// A map not yet reported blocks the summary only while no biome has been left: a run that is
	// between biomes still has totals to tell.
	if (bSummaryLogged || GetWorld() == nullptr || (!bMapReported && LeftBiomes.IsEmpty()))
	{
		return;
	}
	bSummaryLogged = true;
	// The text EndRun kept wins over a new one, so nothing that happens between the run's end and
	// the end of play alters the figures.
	UE_LOG(Run, Log, TEXT("%s"), SummaryAtRunEnd.IsEmpty() ? *MakeSummary() : *SummaryAtRunEnd);
}

bool ARunReferee::IsWaitingForLastKills()
{
	// A co-op client hears the host's clearing as a replicated value and the last kills as calls,
	// which a lossy link can hand over later: its run waits for its copies of the cleared rooms'
	// enemies to die, a few seconds at most, so that it counts the host's kills.
	if (GetWorld()->GetNetMode() != NM_Client)
	{
		return false;
	}
	const double Now = GetWorld()->GetTimeSeconds();
	// Set on the first call only, so asking again each time does not extend the wait. CheckRunEnd
	// asks only once every reachable room is known and its combat rooms are cleared.
	if (AllClearedTime < 0.0)
	{
		AllClearedTime = Now;
	}
	const bool bKillPending = Enemies.ContainsByPredicate([this](const FEnemyRecord& Record) {
		// Its replicated life may read dead already while the death itself is still on its way.
		const AEnemyBase* Enemy = Record.Enemy.Get();
		if (Record.bKilled || Enemy == nullptr)
		{
			return false;
		}
		// An enemy recorded without a room is placed by where the overseer finds it now; if that
		// gives no valid room, it holds nothing up.
		const int32 RoomIndex = Record.Room >= 0 ? Record.Room : ARoomOverseer::GetActorRoomIndex(Enemy, -1);
		return Rooms.IsValidIndex(RoomIndex) && Rooms[RoomIndex].bCleared;
	});
	return bKillPending && Now - AllClearedTime < LastKillsWaitSeconds;
}
