#include "Game/Debug/RunReferee.h"

#include "CorvainGameState.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "TimerManager.h"
#include "EngineUtils.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Game/Components/LootComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Debug/ArenaRefereeHash.h"
#include "Game/Debug/ProgressionReport.h"
#include "Game/Debug/RemotePickupWatch.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/EnemyMaterializerBase.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

DEFINE_LOG_CATEGORY(Run);
// Facts of the link, kept out of the "Run:" lines two runs compare.
DEFINE_LOG_CATEGORY(RunNet);

namespace RunRefereeImpl
{
	FString EnumName(const UEnum* Enum, int64 Value)
	{
		return Enum != nullptr ? Enum->GetNameStringByValue(Value) : FString::Printf(TEXT("%lld"), Value);
	}
}

ARunReferee::ARunReferee()
{
	PrimaryActorTick.bCanEverTick = true;
	// After everything else of the frame, so the lines and the hash see the frame's outcome.
	PrimaryActorTick.TickGroup = TG_PostUpdateWork;
}

void ARunReferee::BeginPlay()
{
	Super::BeginPlay();
	ApplyRunOptions();
	StartSessionFinder();
	if (bOptionsRefused)
	{
		return;
	}
	bExitWhenRunEnds = FParse::Param(FCommandLine::Get(), TEXT("ExitWhenRunEnds"));
	FParse::Value(FCommandLine::Get(), TEXT("RunMap="), RunMapPath);
	ReadRunShotsOption();
	StartOnlineReports();
	if (!IsRunPlayedHere())
	{
		return;
	}
	if (!FreezeBudgetClocks(this))
	{
		UE_LOG(Run, Log, TEXT("on the wall clock (-realtime): frame budgets may defer updates, two runs may differ"));
	}
	BindGameEvents();
}

void ARunReferee::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	EndSessionFinder(EndPlayReason);
	if (!IsRunPlayedHere())
	{
		Super::EndPlay(EndPlayReason);
		return;
	}
	LogCorrectionsOnce();
	RecordPaths(true);
	WriteRunMapOnce();
	CloseOtherReports();
	CloseOnlineReports();
	LogSummaryOnce();
	UnbindGameEvents();
	Super::EndPlay(EndPlayReason);
}

bool ARunReferee::FreezeBudgetClocks(const UObject* WorldContextObject)
{
	// The enemy tick manager and the query manager stop their frame's work once a wall-clock
	// budget is spent: on a slow or loaded machine an update would then move to a later frame
	// and the run would drift. On the fixed frame time their clock stands still, so every update
	// due runs in its frame; -realtime keeps the budgets as a shipped game has them.
	if (FParse::Param(FCommandLine::Get(), TEXT("realtime")))
	{
		return false;
	}
	if (AEnemyManager* Manager = AEnemyManager::Get(WorldContextObject))
	{
		Manager->GetEnemyTickManager().SetClock([] { return 0.0; });
	}
	if (UEnvQueryManager* Queries = UEnvQueryManager::GetCurrent(WorldContextObject))
	{
		Queries->SetClock([] { return 0.0; });
	}
	return true;
}

void ARunReferee::BindGameEvents()
{
	if (AEnemyManager* Manager = AEnemyManager::Get(this))
	{
		Manager->OnEnemyAdded.AddUniqueDynamic(this, &ARunReferee::OnEnemyAdded);
		Manager->OnEnemyKilled.AddUniqueDynamic(this, &ARunReferee::OnEnemyKilled);
		for (AEnemyBase* Enemy : TArray<AEnemyBase*>(Manager->GetEnemies()))
		{
			OnEnemyAdded(Enemy);
		}
	}
	else
	{
		UE_LOG(Run, Warning, TEXT("no enemy manager in this world: kills cannot be reported"));
	}
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &ARunReferee::OnPlayerRoomChanged);
		Progress->OnRoomCleared.AddUniqueDynamic(this, &ARunReferee::OnRoomCleared);
	}
	if (UMasterOverseer* Master = UMasterOverseer::Get(this))
	{
		Master->OnRoomGameReady.AddUniqueDynamic(this, &ARunReferee::OnRoomGameReady);
	}
	if (URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this))
	{
		Activation->OnRoomActivated.AddUniqueDynamic(this, &ARunReferee::OnRoomActivated);
	}
	ActorSpawnedHandle = GetWorld()->AddOnActorSpawnedHandler(FOnActorSpawned::FDelegate::CreateUObject(this, &ARunReferee::OnActorSpawnedInWorld));
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		WatchRemotePickups(**It);
	}
	LevelAddedHandle = FWorldDelegates::LevelAddedToWorld.AddUObject(this, &ARunReferee::OnLevelAddedToWorld);
	bBound = true;
}

void ARunReferee::UnbindGameEvents()
{
	if (!bBound)
	{
		return;
	}
	bBound = false;
	GetWorld()->RemoveOnActorSpawnedHandler(ActorSpawnedHandle);
	FWorldDelegates::LevelAddedToWorld.Remove(LevelAddedHandle);
	if (AEnemyManager* Manager = AEnemyManager::Get(this))
	{
		Manager->OnEnemyAdded.RemoveDynamic(this, &ARunReferee::OnEnemyAdded);
		Manager->OnEnemyKilled.RemoveDynamic(this, &ARunReferee::OnEnemyKilled);
	}
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnPlayerRoomChanged.RemoveDynamic(this, &ARunReferee::OnPlayerRoomChanged);
		Progress->OnRoomCleared.RemoveDynamic(this, &ARunReferee::OnRoomCleared);
	}
	if (UMasterOverseer* Master = UMasterOverseer::Get(this))
	{
		Master->OnRoomGameReady.RemoveDynamic(this, &ARunReferee::OnRoomGameReady);
	}
	if (URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this))
	{
		Activation->OnRoomActivated.RemoveDynamic(this, &ARunReferee::OnRoomActivated);
	}
	for (const TWeakObjectPtr<ARoomOverseer>& Overseer : BoundOverseers)
	{
		if (Overseer.IsValid())
		{
			Overseer->OnCategoryActorSpawned.RemoveDynamic(this, &ARunReferee::OnOverseerSpawned);
		}
	}
	for (const FPortalRecord& Record : Portals)
	{
		if (AEnemyMaterializerBase* Portal = Cast<AEnemyMaterializerBase>(Record.Portal.Get()))
		{
			Portal->OnActorMaterializedComplete.RemoveDynamic(this, &ARunReferee::OnPortalReleased);
		}
	}
	for (const FEnemyRecord& Record : Enemies)
	{
		if (Record.Enemy.IsValid())
		{
			Record.Enemy->GetHealthComponent()->OnDamageTaken.RemoveDynamic(this, &ARunReferee::OnEnemyDamageTaken);
		}
	}
	for (const TWeakObjectPtr<ACollectibleBase>& Collectible : WatchedCollectibles)
	{
		if (Collectible.IsValid())
		{
			Collectible->OnCollect.RemoveDynamic(this, &ARunReferee::OnCollectibleCollected);
		}
	}
}

void ARunReferee::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (bOptionsRefused)
	{
		return;
	}
	TickOnlineReports();
	if (!IsRunPlayedHere())
	{
		return;
	}
	++Frame;
	FollowHostToNextBiome();
	ReportMapOnce();
	NoteBiomeExit();
	ReportRunStartOnce();
	ReportNewPlayers();
	StartObjectiveOnce();
	FlushActivations();
	WatchGameState();
	const bool bHashFrame = HashInterval > 0 && Frame % HashInterval == 0;
	RecordPaths(false);
	NoteOwnCorrections();
	if (bHashFrame)
	{
		UE_LOG(Run, Log, TEXT("frame %d state %016llx"), Frame, ComputeStateHash());
	}
	CheckRunEnd();
	CheckStall();
	CheckTravelDeadline();
	DismissGameOverWhenDue();
	ExitOnceClientsLeft();
}

void ARunReferee::ReportMapOnce()
{
	if (bMapReported)
	{
		return;
	}
	const ALevelGenBaseActor* LevelGen = nullptr;
	for (TActorIterator<ALevelGenBaseActor> It(GetWorld()); It && LevelGen == nullptr; ++It)
	{
		// A biome left behind may keep its generator a while: the run follows the next one's map.
		const ULevelGenMapIngame* Finished = It->GetFinishedMap();
		LevelGen = Finished != nullptr && !LeftMaps.Contains(Finished) ? *It : nullptr;
	}
	const ULevelGenMapIngame* Map = LevelGen != nullptr ? LevelGen->GetFinishedMap() : nullptr;
	if (Map == nullptr || Map->MapData == nullptr)
	{
		return;
	}
	bMapReported = true;
	ReportedBiome = CurrentBiome();
	MapSeed = LevelGen->GetMapSeed();
	Rooms.SetNum(Map->MapData->Rooms.Num());
	for (int32 Index = 0; Index < Rooms.Num(); ++Index)
	{
		Rooms[Index].Name = Map->GetRoomName(Index);
	}
	// The seed asked on the command line, and the layout it led to when that is another seed's;
	// a later biome's layout comes from the run, not from the seed asked.
	int32 AskedSeed = MapSeed;
	FString Seed = FString::Printf(TEXT("%d"), MapSeed);
	if (!LeftBiomes.IsEmpty())
	{
		UE_LOG(Run, Log, TEXT("%s: seed %d, layout source %s, %d rooms"), *CurrentBiomeName(), MapSeed, *LevelGen->GetMapSource(), Rooms.Num());
	}
	else if (FParse::Value(FCommandLine::Get(), TEXT("seed="), AskedSeed) && AskedSeed != MapSeed)
	{
		const bool bStored = LevelGen->GetMapSource().StartsWith(TEXT("cache"));
		Seed = FString::Printf(TEXT("%d (%s of seed %d)"), AskedSeed, bStored ? TEXT("stored layout") : TEXT("layout generated"), MapSeed);
	}
	if (LeftBiomes.IsEmpty())
	{
		UE_LOG(Run, Log, TEXT("seed %s, layout source %s, %d rooms"), *Seed, *LevelGen->GetMapSource(), Rooms.Num());
	}
	// Rooms that became game-ready before the map was reported here.
	if (UMasterOverseer* Master = UMasterOverseer::Get(this))
	{
		for (int32 Index = 0; Index < Rooms.Num(); ++Index)
		{
			if (Master->IsRoomGameReadyByRoomIndex(Index))
			{
				OnRoomGameReady(Master->GetRoomPersistenceData(Index).OwningOverseer, Index);
			}
		}
	}
	for (const TPair<TWeakObjectPtr<ARoomOverseer>, int32>& Early : TArray<TPair<TWeakObjectPtr<ARoomOverseer>, int32>>(MoveTemp(EarlyGameReadyRooms)))
	{
		OnRoomGameReady(Early.Key.Get(), Early.Value);
	}
	for (const int32 Early : TArray<int32>(MoveTemp(EarlyClearedRooms)))
	{
		OnRoomCleared(Early);
	}
	WatchRoomCollectibles();
}

void ARunReferee::ReportNewPlayers()
{
	const AGameStateBase* GameState = GetWorld()->GetGameState();
	if (GameState == nullptr)
	{
		return;
	}
	TArray<TPair<int32, APlayerCharacter*>> Joining;
	bool bAllHavePawns = true;
	int32 WithPawns = 0;
	for (const APlayerState* PlayerState : GameState->PlayerArray)
	{
		APlayerCharacter* Player = PlayerState != nullptr ? Cast<APlayerCharacter>(PlayerState->GetPawn()) : nullptr;
		for (TActorIterator<APlayerCharacter> It(GetWorld()); PlayerState != nullptr && Player == nullptr && It; ++It)
		{
			Player = It->GetPlayerState() == PlayerState ? *It : nullptr;
		}
		bAllHavePawns &= Player != nullptr;
		WithPawns += Player != nullptr ? 1 : 0;
		if (Player != nullptr && FindPlayer(Player) == nullptr)
		{
			Joining.Emplace(PlayerState->GetPlayerId(), Player);
		}
	}
	// Players are numbered in the order the host gave them their ids (the host's own first), so
	// that both peers' lines and pictures name each player alike. A client may list them in
	// another order, see a player's state before its pawn, and see its own player before the
	// host's has arrived at all: it waits until it has every pawn and two players, its own and
	// the host's (the host always plays; a session has room for it and one client). A player's
	// state is sent seldom and may come a second after its pawn: another machine's player
	// character without one yet is the host's, which joined first.
	if (GetNetMode() == NM_Client)
	{
		for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
		{
			if (It->GetPlayerState() == nullptr && It->GetController() == nullptr && It->GetLocalRole() == ROLE_SimulatedProxy && !It->IsActorBeingDestroyed())
			{
				++WithPawns;
				if (FindPlayer(*It) == nullptr)
				{
					Joining.Emplace(MIN_int32, *It);
				}
			}
		}
	}
	if (GetNetMode() == NM_Client && !(bAllHavePawns && WithPawns >= 2))
	{
		return;
	}
	Joining.Sort([](const TPair<int32, APlayerCharacter*>& A, const TPair<int32, APlayerCharacter*>& B) { return A.Key < B.Key; });
	for (const TPair<int32, APlayerCharacter*>& Entry : Joining)
	{
		APlayerCharacter* Player = Entry.Value;
		FPlayerRecord& Record = Players.AddDefaulted_GetRef();
		Record.Pawn = Player;
		Record.Name = FString::Printf(TEXT("Player_%d"), Players.Num() - 1);
		Record.Path.Add(Player->GetActorLocation());
		Player->OnDownedStateChanged.AddUniqueDynamic(this, &ARunReferee::OnPlayerDownedStateChanged);
		WatchObjectives(Player);
		Player->OnDeathHandling.AddUniqueDynamic(this, &ARunReferee::OnPlayerDeathHandling);
		if (UMetaModifierOwnerComponent* Modifiers = Player->GetMetaModifierOwner())
		{
			Modifiers->OnModifierAdded.AddUniqueDynamic(this, &ARunReferee::OnPlayerMetaModifierAdded);
			Modifiers->OnModifierRemoved.AddUniqueDynamic(this, &ARunReferee::OnPlayerMetaModifierRemoved);
		}
		if (UHealthComponent* Health = Player->GetHealthComponent())
		{
			Health->OnDamageTaken.AddUniqueDynamic(this, &ARunReferee::OnPlayerDamageTaken);
		}
		ProgressionReports.Add(UProgressionReport::Watch(this, *Player, Record.Name, [](const FString& Line) { UE_LOG(Run, Log, TEXT("%s"), *Line); }));
		WatchRemotePickups(*Player);
		UE_LOG(Run, Log, TEXT("%s joined with health %.0f"), *Record.Name, ArenaRefereeHash::HealthOf(Player));
		ReportHeldPickups(Player);
	}
}

void ARunReferee::OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
{
	ReportMapOnce();
	APawn* Pawn = PlayerState != nullptr ? PlayerState->GetPawn() : nullptr;
	FPlayerRecord* Player = FindPlayer(Pawn);
	if (Player == nullptr || NewRoomIndex < 0)
	{
		return;
	}
	Player->Path.Add(Pawn->GetActorLocation());
	Player->Room = NewRoomIndex;
	if (!bStartRoomKnown)
	{
		bStartRoomKnown = true;
		StartRoom = NewRoomIndex;
	}
	FRoomRecord* Room = FindRoom(NewRoomIndex);
	const bool bFirstEntry = Room != nullptr && !Room->bEntered;
	if (Room != nullptr)
	{
		Room->bEntered = true;
		Room->EntriesAfterClear += Room->bCleared ? 1 : 0;
	}
	UE_LOG(Run, Log, TEXT("%s entered %s"), *Player->Name, *RoomLabel(NewRoomIndex));
	if (bFirstEntry && Pawn->IsLocallyControlled())
	{
		ScheduleRoomEntryShot(NewRoomIndex);
	}
}

void ARunReferee::OnRoomGameReady(ARoomOverseer* Overseer, int32 RoomIndex)
{
	ReportMapOnce();
	if (!bMapReported)
	{
		EarlyGameReadyRooms.Emplace(Overseer, RoomIndex);
		return;
	}
	FRoomRecord* Room = FindRoom(RoomIndex);
	if (Room == nullptr)
	{
		return;
	}
	Room->bKnown = true;
	Room->bCombat = Room->bCombat || (IsValid(Overseer) && Overseer->bCombatRoom);
	if (IsValid(Overseer) && !BoundOverseers.Contains(Overseer))
	{
		BoundOverseers.Add(Overseer);
		Overseer->OnCategoryActorSpawned.AddUniqueDynamic(this, &ARunReferee::OnOverseerSpawned);
	}
	// The room's placed pickups are in the world now.
	WatchRoomCollectibles();
}

void ARunReferee::OnRoomActivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType)
{
	ReportMapOnce();
	if (FRoomRecord* Room = FindRoom(RoomIndex))
	{
		++Room->Activations;
	}
	// The room's overseer may have heard of the activation first and spawned already.
	FPendingActivation* Pending = PendingActivations.FindByPredicate([RoomIndex](const FPendingActivation& Entry) { return Entry.Room == RoomIndex && Entry.Type.IsEmpty(); });
	if (Pending == nullptr)
	{
		Pending = &PendingActivations.AddDefaulted_GetRef();
		Pending->Room = RoomIndex;
	}
	Pending->bPlayer = ActivationEventType == ERoomActivationEventType::PlayerActivation;
	Pending->Type = RunRefereeImpl::EnumName(StaticEnum<ERoomActivationEventType>(), static_cast<int64>(ActivationEventType));
}

void ARunReferee::OnOverseerSpawned(ARoomOverseer* Overseer, FName Category, AActor* SpawnedActor)
{
	ReportMapOnce();
	const int32 RoomIndex = IsValid(Overseer) ? Overseer->GetRoomIndex() : -1;
	FRoomRecord* Room = FindRoom(RoomIndex);
	AEnemyBase* Enemy = Cast<AEnemyBase>(SpawnedActor);
	AEnemyMaterializerBase* Portal = Cast<AEnemyMaterializerBase>(SpawnedActor);
	if (Room == nullptr || (Enemy == nullptr && Portal == nullptr))
	{
		return;
	}
	if (Portal != nullptr)
	{
		Portals.Add({Portal, RoomIndex, Category});
		Portal->OnActorMaterializedComplete.AddUniqueDynamic(this, &ARunReferee::OnPortalReleased);
	}
	else
	{
		Room->Spawned.Add(Enemy);
	}
	Room->SpawnedAfterClear += Room->bCleared ? 1 : 0;
	if (FEnemyRecord* Record = FindEnemy(Enemy))
	{
		Record->Room = RoomIndex;
	}
	FPendingActivation* Pending = PendingActivations.FindByPredicate([RoomIndex](const FPendingActivation& Entry) { return Entry.Room == RoomIndex; });
	if (Pending == nullptr)
	{
		// A spawn outside an activation (a later wave) is reported on its own.
		Pending = &PendingActivations.AddDefaulted_GetRef();
		Pending->Room = RoomIndex;
	}
	TPair<FName, int32>* Entry = Pending->ByCategory.FindByPredicate([Category](const TPair<FName, int32>& Pair) { return Pair.Key == Category; });
	if (Entry == nullptr)
	{
		Entry = &Pending->ByCategory.Emplace_GetRef(Category, 0);
	}
	++Entry->Value;
}

void ARunReferee::OnPortalReleased(AActor* SpawnedActor)
{
	AEnemyBase* Enemy = Cast<AEnemyBase>(SpawnedActor);
	if (Enemy == nullptr)
	{
		return;
	}
	// The broadcast does not say which portal released: the nearest one waiting, as the enemy
	// comes in where its portal stands.
	int32 Index = INDEX_NONE;
	double Nearest = UE_BIG_NUMBER;
	for (int32 Candidate = 0; Candidate < Portals.Num(); ++Candidate)
	{
		const AActor* Portal = Portals[Candidate].Portal.Get();
		const double Distance = Portal != nullptr ? FVector::DistSquared(Portal->GetActorLocation(), Enemy->GetActorLocation()) : Nearest;
		if (Distance < Nearest)
		{
			Nearest = Distance;
			Index = Candidate;
		}
	}
	if (Index == INDEX_NONE)
	{
		return;
	}
	const FPortalRecord Record = Portals[Index];
	Portals.RemoveAt(Index);
	FRoomRecord* Room = FindRoom(Record.Room);
	if (Room == nullptr || Room->Spawned.Contains(Enemy))
	{
		return;
	}
	Room->Spawned.Add(Enemy);
	Room->SpawnedAfterClear += Room->bCleared ? 1 : 0;
	if (FEnemyRecord* EnemyRecord = FindEnemy(Enemy))
	{
		EnemyRecord->Room = Record.Room;
	}
	UE_LOG(Run, Log, TEXT("%s: a portal (%s) released %s%s"), *RoomLabel(Record.Room), *Record.Category.ToString(), *Enemy->GetName(),
		Enemy->IsElite() ? TEXT(", elite") : TEXT(""));
}

void ARunReferee::FlushActivations()
{
	for (const FPendingActivation& Pending : PendingActivations)
	{
		int32 Total = 0;
		TArray<FString> Parts;
		for (const TPair<FName, int32>& Entry : Pending.ByCategory)
		{
			Total += Entry.Value;
			Parts.Add(FString::Printf(TEXT("%s %d"), *Entry.Key.ToString(), Entry.Value));
		}
		const FString Spawned = Total > 0 ? FString::Printf(TEXT("spawned %d (%s)"), Total, *FString::Join(Parts, TEXT(", "))) : FString(TEXT("spawned nothing"));
		// The other activations (a player's room's open area) are told only when they spawn.
		if (!Pending.bPlayer && Total == 0)
		{
			continue;
		}
		if (Pending.Type.IsEmpty())
		{
			UE_LOG(Run, Log, TEXT("%s %s"), *RoomLabel(Pending.Room), *Spawned);
			continue;
		}
		UE_LOG(Run, Log, TEXT("%s activated (%s), %s"), *RoomLabel(Pending.Room), *Pending.Type, *Spawned);
	}
	PendingActivations.Reset();
}

void ARunReferee::OnRoomCleared(int32 RoomIndex)
{
	ReportMapOnce();
	if (!bMapReported)
	{
		EarlyClearedRooms.AddUnique(RoomIndex);
		return;
	}
	FRoomRecord* Room = FindRoom(RoomIndex);
	// A room without combat is "cleared" when an enemy that chased a player into it dies there:
	// that is the enemy's own room's business, not a clearing of this one.
	if (Room == nullptr || Room->bCleared || !Room->bCombat)
	{
		return;
	}
	Room->bCleared = true;
	UE_LOG(Run, Log, TEXT("%s cleared (%d of %d enemies killed)"), *RoomLabel(RoomIndex), Room->Killed, Room->Spawned.Num());
	ShowRoomClearedNotice(RoomIndex);
}

void ARunReferee::OnEnemyAdded(AEnemyBase* Enemy)
{
	if (!IsValid(Enemy) || FindEnemy(Enemy) != nullptr)
	{
		return;
	}
	FEnemyRecord& Record = Enemies.AddDefaulted_GetRef();
	Record.Enemy = Enemy;
	Record.Name = Enemy->GetName();
	Record.Room = ARoomOverseer::GetActorRoomIndex(Enemy, -1);
	Record.bElite = Enemy->IsElite();
	if (UHealthComponent* Health = Enemy->GetHealthComponent())
	{
		Health->OnDamageTaken.AddUniqueDynamic(this, &ARunReferee::OnEnemyDamageTaken);
	}
	if (ULootComponent* Loot = Enemy->GetLootComponent())
	{
		Loot->OnSpawnLoot.AddUniqueDynamic(this, &ARunReferee::OnEnemyLootSpawned);
	}
	// A co-op client's copy of an enemy the host killed before the copy arrived: no death comes
	// for it, so it is counted as it arrives, or the client's kills would fall short of the host's.
	const UHealthComponent* Health = Enemy->GetHealthComponent();
	if (!Enemy->HasAuthority() && Health != nullptr && !Health->IsAlive())
	{
		Record.bKilled = true;
		Record.KillLocation = Enemy->GetActorLocation();
		++Kills;
		UE_LOG(Run, Log, TEXT("%s was killed in %s before its copy arrived (kill %d)"), *Record.Name, *RoomLabel(Record.Room), Kills);
	}
}

void ARunReferee::OnEnemyDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	FEnemyRecord* Record = FindEnemy(DamagedActor);
	if (Record == nullptr)
	{
		return;
	}
	++Record->HitsTaken;
	Record->LastDealer = NameOfDealer(DamageEvent);
	UE_LOG(Run, Log, TEXT("%s hit by %s for %.1f, health %.1f left"), *Record->Name, *Record->LastDealer, DamageEvent.HealthLost,
		ArenaRefereeHash::HealthOf(DamagedActor));
}

void ARunReferee::OnEnemyKilled(AEnemyBase* Enemy)
{
	FEnemyRecord* Record = FindEnemy(Enemy);
	if (Record == nullptr || Record->bKilled)
	{
		return;
	}
	Record->bKilled = true;
	Record->KillLocation = Enemy->GetActorLocation();
	++Kills;
	const int32 RoomIndex = Record->Room >= 0 ? Record->Room : ARoomOverseer::GetActorRoomIndex(Enemy, -1);
	FRoomRecord* Room = FindRoom(RoomIndex);
	if (Room != nullptr && Room->Spawned.Contains(Enemy))
	{
		++Room->Killed;
	}
	UE_LOG(Run, Log, TEXT("%s killed by %s in %s (kill %d)"), *Record->Name, Record->LastDealer.IsEmpty() ? TEXT("nobody") : *Record->LastDealer,
		*RoomLabel(RoomIndex), Kills);
}

void ARunReferee::OnPlayerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	const FPlayerRecord* Player = FindPlayer(DamagedActor);
	if (Player == nullptr)
	{
		return;
	}
	// A client hears of the hit before the replicated health that follows it: it logs what the
	// host's message said was left.
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(DamagedActor);
	const UHealthComponent* Health = Character != nullptr ? Character->GetHealthComponent() : nullptr;
	const float HealthLeft = Health != nullptr && !DamagedActor->HasAuthority() ? Health->GetHealthAfterLastDamage() : ArenaRefereeHash::HealthOf(DamagedActor);
	UE_LOG(Run, Log, TEXT("%s hit by %s for %.1f, health %.1f left"), *Player->Name, *NameOfDealer(DamageEvent), DamageEvent.HealthLost, HealthLeft);
}

// The broadcast does not say whose state changed: each player's is held against the last seen.
// A player is down from its fall until it stands again (being helped up still counts), and the
// revive is told once it stands, naming who helped it up.
void ARunReferee::OnPlayerDownedStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress)
{
	for (FPlayerRecord& Record : Players)
	{
		const APlayerCharacter* Player = Cast<APlayerCharacter>(Record.Pawn.Get());
		const EDownedState State = Player != nullptr ? Player->GetDownedState() : EDownedState::Alive;
		const bool bDownNow = State != EDownedState::Alive;
		if (Player == nullptr)
		{
			continue;
		}
		if (State == EDownedState::Reviving && Record.Reviver.IsEmpty())
		{
			Record.Reviver = ReviverName(*Player);
		}
		if (bDownNow == Record.bDowned)
		{
			continue;
		}
		Record.bDowned = bDownNow;
		if (bDownNow)
		{
			Record.Reviver.Reset();
			UE_LOG(Run, Log, TEXT("%s downed in %s"), *Record.Name, *RoomLabel(Record.Room));
			continue;
		}
		UE_LOG(Run, Log, TEXT("%s revived %s"), Record.Reviver.IsEmpty() ? *ReviverName(*Player) : *Record.Reviver, *Record.Name);
	}
}

// The host names the reviver on the revived player; a client may hear of the hold first.
FString ARunReferee::ReviverName(const APlayerCharacter& Revived) const
{
	const APlayerCharacter* Reviver = Revived.GetDownedReviver();
	return NameOfActor(Reviver != nullptr ? Reviver : Revived.BeingRevivedByCharacter);
}

void ARunReferee::OnPlayerDeathHandling(APlayerCharacter* Player, const FCorvainDamageEvent& DamageEvent)
{
	FPlayerRecord* Record = FindPlayer(Player);
	if (Record == nullptr)
	{
		return;
	}
	++Record->Deaths;
	++Deaths;
	DeathLocations.Add(Player->GetActorLocation());
	LastDeath = FString::Printf(TEXT("%s died in %s"), *Record->Name, *RoomLabel(Record->Room));
	NoteOnlineDeath(Record->Name, Player);
	UE_LOG(Run, Log, TEXT("%s died (%s)"), *Record->Name, *NameOfDealer(DamageEvent));
}

void ARunReferee::WatchGameState()
{
	const ACorvainGameState* GameState = GetWorld()->GetGameState<ACorvainGameState>();
	const uint8 State = GameState != nullptr ? static_cast<uint8>(GameState->GetCurrentGameState()) : 0;
	if (State == LastGameState)
	{
		return;
	}
	const uint8 Previous = LastGameState;
	LastGameState = State;
	if (State == static_cast<uint8>(EGameState::GameOver))
	{
		UE_LOG(Run, Log, TEXT("%s"), *DescribeGameOver());
		EndRun(TEXT("game over"));
	}
	else if (Previous == static_cast<uint8>(EGameState::GameOver) || State == static_cast<uint8>(EGameState::Restarting))
	{
		UE_LOG(Run, Log, TEXT("restart (%s)"), *RunRefereeImpl::EnumName(StaticEnum<EGameState>(), State));
	}
}

void ARunReferee::NoteOwnCorrections()
{
	// A co-op client's own player: how often the host put its movement right, noted every frame,
	// as the host may leave first and take the player's pawn with it.
	if (GetNetMode() != NM_Client)
	{
		return;
	}
	for (const FPlayerRecord& Record : Players)
	{
		const APlayerCharacter* Player = Cast<APlayerCharacter>(Record.Pawn.Get());
		const UCharacterMovementComponent* Movement = Player != nullptr ? Player->GetCharacterMovement() : nullptr;
		if (Movement != nullptr && Player->IsLocallyControlled())
		{
			OwnCorrections.Player = Record.Name;
			OwnCorrections.Count = Movement->GetNumAppliedCorrections();
			OwnCorrections.Seconds = GetWorld()->GetTimeSeconds();
		}
	}
}

void ARunReferee::LogCorrectionsOnce()
{
	if (bCorrectionsLogged)
	{
		return;
	}
	bCorrectionsLogged = true;
	NoteOwnCorrections();
	if (OwnCorrections.Player.IsEmpty())
	{
		return;
	}
	const double Seconds = OwnCorrections.Seconds;
	UE_LOG(RunNet, Log, TEXT("%s movement corrections %d in %.1f s (%.1f a minute)"), *OwnCorrections.Player, OwnCorrections.Count, Seconds,
		Seconds > 0.0 ? OwnCorrections.Count * 60.0 / Seconds : 0.0);
}
