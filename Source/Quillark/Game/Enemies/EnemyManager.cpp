/*
 * Keeps one machine's registry of living enemies and the state they share: attack, aggression and
 * vanguard tickets, aggro counts, tag cooldowns, kill combos and multiplayer scaling. Callers
 * reach it through Get, which can spawn it, or TryGet, which only looks. Enemies enter through
 * AddEnemy, which parks them in a queue while a generated map has no biome map yet, and leave
 * through RemoveEnemy. Biome and social events arrive through delegates bound in BeginPlay and
 * released in EndPlay, and Tick drives the ticket managers before the enemies' own tick manager.
 */
#include "Game/Enemies/EnemyManager.h"

#include "CorvainGameplayStatics.h"
#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/DataTable.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/Groups/EnemyGroupManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNReachableManager.h"

// Static, so the count is shared by every manager in the process and does not restart with a new
// world.
uint32 AEnemyManager::EnemyIDCounter = 0;

AEnemyManager::AEnemyManager()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	// Every machine keeps its own registry of the enemies it has.
	bReplicates = false;
	EnemyGroupManager = CreateDefaultSubobject<UEnemyGroupManager>(TEXT("EnemyGroupManager"));
}

namespace
{
	// The class the world's game state names for its manager (this class without a game state);
	// null when the named class is none or no manager.
	UClass* ManagerClassOf(const ACorvainGameState* GameState)
	{
		if (!IsValid(GameState))
		{
			return AEnemyManager::StaticClass();
		}
		// A configured class that is not a manager gives null, which makes both TryGet and Get
		// return null instead of falling back to this class.
		UClass* Configured = GameState->GetEnemyManagerClass().Get();
		return Configured && Configured->IsChildOf(AEnemyManager::StaticClass()) ? Configured : nullptr;
	}
}

AEnemyManager* AEnemyManager::TryGet(const UObject* WorldContextObject)
{
	// Looks up without spawning, so it suits callers that must not bring a manager into being,
	// such as those running during teardown.
	UClass* ManagerClass = WorldContextObject != nullptr ? ManagerClassOf(ACorvainGameState::Get(WorldContextObject)) : nullptr;
	return ManagerClass != nullptr ? Cast<AEnemyManager>(UZRNGameBlueprintLibrary::GetReachableActorByClass(WorldContextObject, ManagerClass, true, FString())) : nullptr;
}

AEnemyManager* AEnemyManager::Get(const UObject* WorldContextObject)
{
	if (!WorldContextObject)
	{
		return nullptr;
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	UClass* ManagerClass = ManagerClassOf(GameState);
	if (!ManagerClass)
	{
		return nullptr;
	}
	AActor* Found = UZRNGameBlueprintLibrary::GetReachableActorByClass(WorldContextObject, ManagerClass, true, FString());
	// Without a valid game state there is no configured class and no world to spawn into, so the
	// answer is whatever was found, possibly null.
	if (Found || !IsValid(GameState))
	{
		return Cast<AEnemyManager>(Found);
	}
	// The first Get of a world with a game state makes the world's one; never while the world goes.
	UWorld* World = GameState->GetWorld();
	if (!World || World->bIsTearingDown)
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	// Transient keeps the spawned manager from being saved with the level.
	Params.ObjectFlags |= RF_Transient;
	return Cast<AEnemyManager>(World->SpawnActor(ManagerClass, static_cast<const FTransform*>(nullptr), Params));
}

uint32 AEnemyManager::GetNewEnemyID(const UObject* WorldContextObject)
{
	// Incremented before it is returned, so the first ID is 1. The counter is local to the
	// process, so IDs from two machines do not correspond.
	return ++EnemyIDCounter;
}

void AEnemyManager::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// Registered before BeginPlay runs; EndPlay takes the entry out again.
	RegisterWithReachableManager(true);
}

void AEnemyManager::RegisterWithReachableManager(bool bRegister)
{
	UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this);
	if (!Reachable || HasAnyFlags(RF_ClassDefaultObject))
	{
		return;
	}
	if (bRegister)
	{
		// The key is the concrete class, so a derived manager is entered under its own class and
		// must be removed under the same one.
		Reachable->Register(GetClass(), this);
	}
	else
	{
		Reachable->Unregister(GetClass(), this);
	}
}

void AEnemyManager::BeginPlay()
{
	Super::BeginPlay();
	if (IsValid(KillComboInfo))
	{
		// The table owns its rows, so they are copied by value and the entries do not depend on
		// the table afterwards.
		TArray<FKillComboInfo*> Rows;
		KillComboInfo->GetAllRows(TEXT("Kill combo info"), Rows);
		TArray<FKillComboInfo> Entries;
		for (const FKillComboInfo* Row : Rows)
		{
			if (Row)
			{
				Entries.Add(*Row);
			}
		}
		SetKillComboEntries(Entries);
	}
	// The ticket managers get their way back to this actor here, ahead of the first Tick that
	// drives them.
	AttackTicketManager.EnemyManager = this;
	AggressionTicketManager.EnemyManager = this;
	VanguardTicketManager.EnemyManager = this;
	EnemyGroupManager->RegisterOwner(this);
	UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (IsValid(BiomeManager) && !bBoundToBiome)
	{
		BiomeManager->OnBiomeStateChanged.AddUniqueDynamic(this, &ThisClass::OnBiomeStateChanged);
		bBoundToBiome = true;
	}
	const EBiome CurrentBiome = UCorvainGameplayStatics::DetermineCurrentBiome(this);
	// Outside any biome the light material takes the AlienForest parameters, so it has a defined
	// look before the first biome runs.
	SetFakeEnemyLightMaterialBiomeParams(CurrentBiome == EBiome::NoBiome ? EBiome::AlienForest : CurrentBiome);
	UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this);
	if (IsValid(SocialManager) && !bBoundToSocialManager)
	{
		SocialManager->OnMultiplayerStatusChanged.AddUniqueDynamic(this, &ThisClass::OnMultiplayerStatusChanged);
		bBoundToSocialManager = true;
	}
	// Records the starting state, so that OnMultiplayerStatusChanged reacts only to a real change.
	// Enemies added from now on are scaled by AddEnemy itself.
	bMultiplayerScalingActive = UCorvainMultiplayerStatics::IsMultiplayer(this);
}

void AEnemyManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UBiomeManager* BiomeManager = UBiomeManager::Get(this))
	{
		BiomeManager->OnBiomeStateChanged.RemoveDynamic(this, &ThisClass::OnBiomeStateChanged);
		// The queue's handler may still be bound if the manager ends before the biome reached
		// Running.
		BiomeManager->OnBiomeStateChanged.RemoveDynamic(this, &ThisClass::AddQueuedEnemiesToEnemyManager);
	}
	if (UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this))
	{
		SocialManager->OnMultiplayerStatusChanged.RemoveDynamic(this, &ThisClass::OnMultiplayerStatusChanged);
	}
	RegisterWithReachableManager(false);
	Super::EndPlay(EndPlayReason);
}

void AEnemyManager::Tick(float DeltaTime)
{
	Super::Tick(DeltaTime);
	AttackTicketManager.Tick(DeltaTime);
	AggressionTicketManager.Tick(DeltaTime);
	VanguardTicketManager.Tick(DeltaTime);
	UpdateNavLinkTickets(DeltaTime);
	UpdateBiggestThreat();
	UpdateAudioThreatLevel();
	// Runs last, so enemies ticked from here see this frame's tickets and threat values. The
	// completion handle stands for this actor's own tick in the task graph.
	EnemyTickManager.Tick(DeltaTime, PrimaryActorTick.GetCompletionHandle());
}

void AEnemyManager::RefreshManagersOfFrame()
{
	// The lookup happens at most once per frame, and a null result counts as looked up too. The
	// flag is needed beside the frame number because before the first lookup the stored number
	// says nothing.
	if (bManagersOfFrameLookedUp && ManagersOfFrameFrame == GFrameNumber)
	{
		return;
	}
	BulletManagerOfFrame = ABulletManager::Get(this);
	BeamManagerOfFrame = ABeamManager::Get(this);
	ManagersOfFrameFrame = GFrameNumber;
	bManagersOfFrameLookedUp = true;
}

ABulletManager* AEnemyManager::GetBulletManagerOfFrame()
{
	RefreshManagersOfFrame();
	return BulletManagerOfFrame.Get();
}

ABeamManager* AEnemyManager::GetBeamManagerOfFrame()
{
	RefreshManagersOfFrame();
	return BeamManagerOfFrame.Get();
}

// ---- Registry

void AEnemyManager::AddEnemy(AEnemyBase* Enemy)
{
	// On a generated map an enemy can exist before the biome map does; it waits in the queue and
	// gets no scaling, broadcast or tick registration until then. The Contains test keeps a second
	// call from queueing it twice.
	if (IsValid(Enemy) && UCorvainGameplayStatics::IsGeneratedMap(this) && !UBiomeManager::GetCurrentBiomeMap(this))
	{
		if (!EnemiesToAddAfterLevelIsFinished.Contains(Enemy))
		{
			AddEnemyToQueueUntilMapIsReady(Enemy);
		}
		return;
	}
	Enemies.Add(Enemy);
	MarkFrameAggroCountsStale();
	// A late arrival takes on the shared state here: highlight, the accumulated speed modifier
	// and, in multiplayer, the scaling. All of it is in place before listeners hear of the enemy.
	UpdateHighlight(Enemy);
	UpdateEnemyModifiers(Enemy);
	if (UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		ApplyMultiplayerScalingToActor(Enemy);
	}
	OnEnemyAdded.Broadcast(Enemy);
	if (FEnemyTickManager::ShouldRegister(Enemy))
	{
		EnemyTickManager.RegisterEnemy(Enemy);
	}
}

void AEnemyManager::AddEnemyToQueueUntilMapIsReady(AEnemyBase* Enemy)
{
	// AddEnemy queues only without a biome map and this calls back only with one, so the two do
	// not bounce an enemy between them.
	if (UBiomeManager::GetCurrentBiomeMap(this))
	{
		AddEnemy(Enemy);
		return;
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (!IsValid(Enemy) || !IsValid(GameState))
	{
		return;
	}
	EnemiesToAddAfterLevelIsFinished.Add(Enemy);
	UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	// One binding serves the whole queue; the flag is cleared when the queue is emptied, so a
	// later queue binds afresh.
	if (IsValid(BiomeManager) && !bQueueBoundToBiome)
	{
		BiomeManager->OnBiomeStateChanged.AddUniqueDynamic(this, &ThisClass::AddQueuedEnemiesToEnemyManager);
		bQueueBoundToBiome = true;
	}
}

void AEnemyManager::AddQueuedEnemiesToEnemyManager(EBiome Biome, EBiomeState NewBiomeState)
{
	if (NewBiomeState != EBiomeState::Running)
	{
		return;
	}
	// AddEnemy calls out (scaling, highlight, listeners): walk the queue as taken.
	TArray<AEnemyBase*> Queued = MoveTemp(EnemiesToAddAfterLevelIsFinished);
	EnemiesToAddAfterLevelIsFinished.Reset();
	for (AEnemyBase* Enemy : Queued)
	{
		// Enemies may have died or been removed while they waited.
		if (IsValid(Enemy) && !Enemy->IsActorBeingDestroyed())
		{
			AddEnemy(Enemy);
		}
	}
	if (UBiomeManager* BiomeManager = UBiomeManager::Get(this))
	{
		BiomeManager->OnBiomeStateChanged.RemoveDynamic(this, &ThisClass::AddQueuedEnemiesToEnemyManager);
	}
	bQueueBoundToBiome = false;
}

void AEnemyManager::OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (NewBiomeState != EBiomeState::Running)
	{
		return;
	}
	// The tower's two biomes use their own placement of the navigation bounds; other biomes share
	// the standard one.
	if (Biome == EBiome::TimelessTower || Biome == EBiome::TimelessTower_Open)
	{
		RepositionNavMeshBounds_TTBiomeStart();
	}
	else
	{
		RepositionNavMeshBounds_StandardBiomeStart();
	}
	SetFakeEnemyLightMaterialBiomeParams(Biome);
	SetDamageShapeMaterialBiomeParams(Biome);
}

void AEnemyManager::RemoveEnemy(AEnemyBase* Enemy)
{
	Enemies.Remove(Enemy);
	MarkFrameAggroCountsStale();
	// The tickets are given up before the kill is broadcast, so listeners find none still held by
	// this enemy.
	AggressionTicketManager.ForgetEnemy(Enemy);
	AttackTicketManager.ForgetEnemy(Enemy);
	VanguardTicketManager.ForgetEnemy(Enemy);
	const UHealthComponent* Health = IsValid(Enemy) ? Enemy->GetHealthComponent() : nullptr;
	// Only an enemy whose health has run out counts as killed; one removed alive, for instance by
	// a despawn, leaves without the broadcast.
	if (IsValid(Health) && !Health->IsAlive())
	{
		OnEnemyKilled.Broadcast(Enemy);
	}
}

// ---- Multiplayer scaling

void AEnemyManager::GetMultiplayerScalingValuesForActor(AActor* Actor, float& HealthScaling, float& DamageScaling) const
{
	// The defaults are written first, so the early return leaves both outputs set. The two
	// overrides are independent: an enemy may replace the health factor and keep the default
	// damage factor.
	HealthScaling = MultiplayerHealthScaling;
	DamageScaling = MultiplayerDamageScaling;
	const AEnemyBase* Enemy = Cast<AEnemyBase>(Actor);
	if (!IsValid(Enemy) || !Enemy->GetSettingsDataAsset())
	{
		return;
	}
	const FEnemyMultiplayerScalingSettings Settings = Enemy->GetMultiplayerScalingSettings();
	HealthScaling = Settings.bOverrideDefaultHealthScaling ? Settings.HealthScalingOverride : HealthScaling;
	DamageScaling = Settings.bOverrideDefaultDamageScaling ? Settings.DamageScalingOverride : DamageScaling;
}

void AEnemyManager::GetCurrentMultiplayerMultiplierForActor(AActor* Actor, float& HealthScaling, float& DamageScaling) const
{
	// Outside multiplayer both factors are 1, so a caller can multiply by them without asking
	// which mode is on.
	HealthScaling = 1.f;
	DamageScaling = 1.f;
	if (UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		GetMultiplayerScalingValuesForActor(Actor, HealthScaling, DamageScaling);
	}
}

float AEnemyManager::DoApplyMultiplayerScalingToActor(AActor* Actor, float HealthScale, float DamageScale)
{
	// Only the authority changes the numbers; elsewhere the returned 1 means no health scaling was
	// taken.
	if (!IsValid(Actor) || Actor->GetLocalRole() != ROLE_Authority)
	{
		return 1.f;
	}
	UHealthComponent* Health = nullptr;
	if (ACorvainCharacter* Character = Cast<ACorvainCharacter>(Actor))
	{
		// Multiplied onto the current value, so other damage multipliers survive, and dividing by
		// the same factor later restores it.
		Character->SetDamageDealtMultiplier(Character->GetDamageDealtMultiplier() * DamageScale);
		Health = Character->GetHealthComponent();
	}
	else
	{
		Health = Actor->FindComponentByClass<UHealthComponent>();
	}
	if (!IsValid(Health))
	{
		return 1.f;
	}
	const float Before = Health->MaxHealth;
	Health->RescaleMaxHealth(HealthScale);
	// Returns the factor the health really took, measured from the result: 100 rescaled to 150
	// gives 1.5. That measured value is what removal later inverts. A maximum of 0 has no ratio,
	// so it reports 1.
	return Before > 0.f ? Health->MaxHealth / Before : 1.f;
}

void AEnemyManager::ApplyMultiplayerScalingToActor(AActor* Actor)
{
	AEnemyBase* Enemy = Cast<AEnemyBase>(Actor);
	// The factors multiply, so a second application would compound: 1.5 twice makes 2.25. The flag
	// on the enemy prevents that.
	if (Enemy && Enemy->IsMultiplayerScaled())
	{
		return;
	}
	float HealthScaling = 1.f;
	float DamageScaling = 1.f;
	GetMultiplayerScalingValuesForActor(Actor, HealthScaling, DamageScaling);
	// Non-positive or non-finite factors would zero or poison the numbers for good.
	HealthScaling = FMath::IsFinite(HealthScaling) && HealthScaling > 0.f ? HealthScaling : 1.f;
	DamageScaling = FMath::IsFinite(DamageScaling) && DamageScaling > 0.f ? DamageScaling : 1.f;
	const float HealthTaken = DoApplyMultiplayerScalingToActor(Actor, HealthScaling, DamageScaling);
	if (Enemy && IsValid(Enemy) && Enemy->GetLocalRole() == ROLE_Authority)
	{
		// Stores the factors with the enemy, because RemoveMultiplayerScalingFromActor needs
		// exactly these to undo them.
		Enemy->SetMultiplayerScaling(true, HealthTaken, DamageScaling);
	}
}

void AEnemyManager::RemoveMultiplayerScalingFromActor(AActor* Actor)
{
	AEnemyBase* Enemy = Cast<AEnemyBase>(Actor);
	if (Enemy)
	{
		// An enemy undoes what it took, not what the settings say now.
		if (!Enemy->IsMultiplayerScaled())
		{
			return;
		}
		const float Health = Enemy->GetAppliedHealthScaling();
		const float Damage = Enemy->GetAppliedDamageScaling();
		// With a health factor of 1.5 taken, 150 times 1/1.5 returns to 100. A stored factor of 0
		// or less is treated as 1, which avoids dividing by zero.
		DoApplyMultiplayerScalingToActor(Actor, Health > 0.f ? 1.f / Health : 1.f, Damage > 0.f ? 1.f / Damage : 1.f);
		Enemy->SetMultiplayerScaling(false, 1.f, 1.f);
		return;
	}
	// Other actors carry no record of what they took, so the factors are worked out again from the
	// defaults.
	float HealthScaling = 1.f;
	float DamageScaling = 1.f;
	GetMultiplayerScalingValuesForActor(Actor, HealthScaling, DamageScaling);
	DoApplyMultiplayerScalingToActor(Actor, HealthScaling > 0.f ? 1.f / HealthScaling : 1.f, DamageScaling > 0.f ? 1.f / DamageScaling : 1.f);
}

void AEnemyManager::OnMultiplayerStatusChanged()
{
	const bool bMultiplayer = UCorvainMultiplayerStatics::IsMultiplayer(this);
	// The status event can fire without a switch between single and multiplayer; only a switch
	// touches the enemies.
	if (bMultiplayer == bMultiplayerScalingActive)
	{
		return;
	}
	bMultiplayerScalingActive = bMultiplayer;
	bMultiplayer ? OnPlayerJoined() : OnPlayerLeft();
}

void AEnemyManager::OnPlayerJoined()
{
	// Walks a copy, since the calls may lead to enemies being added or removed while the loop
	// runs.
	for (AEnemyBase* Enemy : TArray<AEnemyBase*>(Enemies))
	{
		ApplyMultiplayerScalingToActor(Enemy);
	}
	OnEnemyMultiplayerScalingApplied.Broadcast();
}

void AEnemyManager::OnPlayerLeft()
{
	for (AEnemyBase* Enemy : TArray<AEnemyBase*>(Enemies))
	{
		RemoveMultiplayerScalingFromActor(Enemy);
	}
	OnEnemyMultiplayerScalingRemoved.Broadcast();
}

// ---- Global modifiers and settings

void AEnemyManager::AddSpeedModifier(int32 Delta)
{
	// Deltas add up, so a caller takes its own back with the opposite sign: +2 and then -2 ends
	// where it began.
	SpeedModifier += Delta;
	for (AEnemyBase* Enemy : TArray<AEnemyBase*>(Enemies))
	{
		UpdateEnemyModifiers(Enemy);
	}
}

void AEnemyManager::UpdateEnemyModifiers(AEnemyBase* Enemy) const
{
	UCorvainMovementComponent* Movement = IsValid(Enemy) ? Cast<UCorvainMovementComponent>(Enemy->GetCharacterMovement()) : nullptr;
	if (Movement)
	{
		// Writes the whole running total, not the last delta, so repeating the call changes
		// nothing and a newly added enemy catches up at once.
		Movement->SpeedModifier = SpeedModifier;
	}
}

void AEnemyManager::UpdateAllEnemySettings()
{
	for (AEnemyBase* Enemy : TArray<AEnemyBase*>(Enemies))
	{
		// An earlier enemy's update may have destroyed this one, which the copied list still
		// holds.
		if (IsValid(Enemy))
		{
			Enemy->HandleEnemySettingsUpdate();
		}
	}
}

// ---- Kill combos, cooldowns, tower phases, non-enemy threats

void AEnemyManager::SetKillComboEntries(const TArray<FKillComboInfo>& Entries)
{
	KillComboEntries.Append(Entries);
	// GetKillComboInfo stops at the first entry above the combo, so it depends on this ascending
	// order. Entries already held stay and are sorted in with the new ones.
	KillComboEntries.Sort([](const FKillComboInfo& A, const FKillComboInfo& B) { return A.KillCount < B.KillCount; });
}

void AEnemyManager::GetKillComboInfo(int32 KillCombo, FKillComboContextInfo& Info) const
{
	// With entries at 5 and 10, a combo of 7 gives the entry for 5 and a next count of 10, while a
	// combo of 3 keeps this starting value and a next count of 5. From 10 upwards the next count
	// stays 0, meaning there is no higher step.
	Info.CurrentInfo = FKillComboInfo{0, 1};
	Info.NextKillCount = 0;
	for (const FKillComboInfo& Entry : KillComboEntries)
	{
		if (Entry.KillCount > KillCombo)
		{
			Info.NextKillCount = Entry.KillCount;
			return;
		}
		Info.CurrentInfo = Entry;
	}
}

void AEnemyManager::AddGlobalEnemyTagCooldown(FGameplayTag Tag, float Time, bool bAddToExisting)
{
	FEnemyGlobalTagCooldown& Entry = GlobalTagCooldowns.FindOrAdd(Tag);
	Entry.GameplayTag = Tag;
	const UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	const float Now = static_cast<float>(World->GetTimeSeconds());
	if (bAddToExisting)
	{
		// Only the time still to run is added. At second 10, with an end at 12, adding 5 gives 7
		// and a new end at 17; without adding, the end would be 15. An expired cooldown
		// contributes 0.
		Time += FMath::Max(Entry.Time - Now, 0.f);
	}
	Entry.Time = Now + Time;
}

bool AEnemyManager::GetGlobalEnemyTagCooldown(FGameplayTag Tag) const
{
	const FEnemyGlobalTagCooldown* Entry = GlobalTagCooldowns.Find(Tag);
	const UWorld* World = GetWorld();
	// True means the tag is ready, not that a cooldown is running. An unknown tag is ready, and so
	// is one whose end time is exactly now.
	return !Entry || !World || Entry->Time <= static_cast<float>(World->GetTimeSeconds());
}

void AEnemyManager::SetTimelessTowerPhaseEnemyTypeAsSpawned(TSubclassOf<AEnemyBase> EnemyType, bool bSetAsSpawned)
{
	UClass* Class = EnemyType.Get();
	if (!IsValid(Class) || !Class->IsChildOf(AEnemyBase::StaticClass()))
	{
		return;
	}
	if (bSetAsSpawned)
	{
		// Recorded by exact class, so a spawned subclass does not mark its parent as spawned.
		TimelessTowerEnemyPhaseSpawns.Add(Class);
	}
	else
	{
		TimelessTowerEnemyPhaseSpawns.Remove(Class);
	}
}

bool AEnemyManager::HasTimelessTowerPhaseEnemySpawnedYet(TSubclassOf<AEnemyBase> EnemyType) const
{
	UClass* Class = EnemyType.Get();
	return IsValid(Class) && Class->IsChildOf(AEnemyBase::StaticClass()) && TimelessTowerEnemyPhaseSpawns.Contains(Class);
}

bool AEnemyManager::IsNonEnemyThreatAggroed()
{
	while (NonEnemyThreatsAggroed.Num() > 0)
	{
		if (IsValid(NonEnemyThreatsAggroed[0]))
		{
			return true;
		}
		// The swap brings the last entry to the front, so index 0 is tested again. With two stale
		// entries before a valid one, the first removal brings the valid one forward and the
		// answer is true; the other stale entry stays for a later call.
		NonEnemyThreatsAggroed.RemoveAtSwap(0);
	}
	return false;
}

void AEnemyManager::HandlePlayerKilled(ACorvainCharacter* Player)
{
	AttackTicketManager.HandleTargetKilled(Player);
	AggressionTicketManager.HandleTargetKilled(Player);
	VanguardTicketManager.HandleTargetKilled(Player);
}

void AEnemyManager::IncrementAggroCount(AActor* Target)
{
	MarkFrameAggroCountsStale();
	// A target not yet counted starts at 0, so its first aggro broadcasts 1.
	int32& Count = EnemyAggroCounts.FindOrAdd(Target);
	++Count;
	OnEnemyAggroCountChanged.Broadcast(Target, Count);
}

int32 AEnemyManager::GetAggroCount(const UObject* Target) const
{
	// The cast only matches the map's key type; the target itself is not changed.
	const int32* Count = EnemyAggroCounts.Find(const_cast<UObject*>(Target));
	return Count ? *Count : 0;
}
