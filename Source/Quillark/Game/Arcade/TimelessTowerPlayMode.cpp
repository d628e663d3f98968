/*
 * Applies the scoring rules of a tower run and the decay of its score multiplier, here called
 * deterioration. BeginPlayMode binds the event handlers and resets the run's state, biome starts
 * and stops drive the phase events, and each update scores first and then lets the multiplier
 * decay. Decay needs IsDeteriorationEnabled to agree and the pause timer to have run out; game
 * events refill that timer through EventDeterioration. EndPlayMode unbinds, calculates the final
 * score and submits it, in that order.
 */
#include "Game/Arcade/TimelessTowerPlayMode.h"

#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Arcade/CorvainArcadeSystemComponent.h"
#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenMapRoomInstance.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Weapons/PlayerWeapon.h"

namespace
{
namespace TowerRules
{
	// Deterioration takes no further step once the multiplier is within this distance of
	// MinMultiplier.
	constexpr float DeteriorationThreshold = 0.0001f;
	constexpr int32 TowerPhaseCount = 4;
	constexpr int32 FriendsBoardCount = 1000;

	bool IsLiveActor(const AActor* Actor) { return IsValid(Actor) && !Actor->IsActorBeingDestroyed(); }

	bool IsAlive(const APlayerCharacter* Character)
	{
		// The liveness test has to come first, because it keeps a null character from being
		// dereferenced.
		return IsLiveActor(Character) && Character->GetHealthComponent()->IsAlive();
	}
}
}

using namespace TowerRules;

UTimelessTowerPlayMode::UTimelessTowerPlayMode()
{
	// BeginPlayMode raises the Start event, so by default a run opens with a 5 second pause.
	DeteriorationPauseEvents.Add(EDeteriorationEventType::Start, 5.f);
	const FName RewardOptional(TEXT("RewardOptional"));
	const FName TotalCounterExclusion(TEXT("TotalCounterExclusion"));
	DeteriorationDisabledRoomTags.Add(RewardOptional);
	DeteriorationDisabledRoomTags.Add(TotalCounterExclusion);
	ScoringDisabledRoomTags.Add(RewardOptional);
	ScoringDisabledRoomTags.Add(TotalCounterExclusion);
	ScoreData.TTBossKillsPerPhase.Init(0, TowerPhaseCount);
}

// ---- Lookups

UTimelessTowerPlayMode* UTimelessTowerPlayMode::Get(const UObject* WorldContextObject)
{
	// The result is null outside tower mode, while no tower manager is active, and when the
	// manager's play mode is of another class.
	if (!UCorvainGameplayStatics::IsTimelessTowerMode(WorldContextObject))
	{
		return nullptr;
	}
	const UCorvainArcadeSystemComponent* System = UCorvainArcadeSystemComponent::Get(WorldContextObject);
	const UTimelessTowerManager* Manager = System != nullptr ? Cast<UTimelessTowerManager>(System->GetArcadeManager()) : nullptr;
	return Manager != nullptr ? Cast<UTimelessTowerPlayMode>(Manager->GetPlayMode()) : nullptr;
}

// Searches the instance's own generation tags first, then the attributes of the room it refers to.
// One match in either is enough, and an empty set of tags matches no room.
bool UTimelessTowerPlayMode::RoomHasAnyTag(const FLevelGenMapRoomInstance& Room, const TSet<FName>& Tags)
{
	for (const FName& Tag : Tags)
	{
		if (Room.GenerationTags.Contains(Tag))
		{
			return true;
		}
	}
	const ULevelGenRoomAttributes* Attributes = Room.Room != nullptr ? Room.Room->Attributes : nullptr;
	if (Attributes == nullptr)
	{
		return false;
	}
	for (const FName& Tag : Tags)
	{
		if (Attributes->RoomAttributes.Contains(Tag))
		{
			return true;
		}
	}
	return false;
}

bool UTimelessTowerPlayMode::IsRoomExplorable(int32 RoomIndex) const
{
	// On a map that was not generated any index counts as explorable; on a generated one an index
	// without a room does not.
	if (!UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		return true;
	}
	const FLevelGenMapRoomInstance* Room = FindBiomeRoom(RoomIndex);
	return Room != nullptr && CanRoomBeExplored(*Room);
}

bool UTimelessTowerPlayMode::CanRoomBeExplored(const FLevelGenMapRoomInstance& Room) const
{
	return Super::CanRoomBeExplored(Room) && !RoomHasAnyTag(Room, ScoringDisabledRoomTags);
}

bool UTimelessTowerPlayMode::IsSuitableBiome(EBiome Biome) const
{
	return Biome == EBiome::TimelessTower || Biome == EBiome::TimelessTower_Open;
}

// The tower brings no modifiers, and whatever the caller's sets held before is dropped.
void UTimelessTowerPlayMode::GetModifiers(TSet<FName>& OutPlayerModifierNames, TSet<FName>& OutEnemyModifierNames)
{
	OutPlayerModifierNames.Reset();
	OutEnemyModifierNames.Reset();
}

// The pointer leads into the map's Rooms array, so use it at once and do not keep it: a change to
// that array can leave it dangling.
const FLevelGenMapRoomInstance* UTimelessTowerPlayMode::FindBiomeRoom(int32 RoomIndex) const
{
	const ULevelGenMapIngame* BiomeMap = UBiomeManager::GetCurrentBiomeMap(this);
	const ULevelGenMap* Map = BiomeMap != nullptr ? BiomeMap->MapData : nullptr;
	return Map != nullptr && Map->Rooms.IsValidIndex(RoomIndex) ? &Map->Rooms[RoomIndex] : nullptr;
}

const UAdrenalineComponent* UTimelessTowerPlayMode::GetPlayerAdrenaline() const
{
	return IsLiveActor(PlrCharacter) ? PlrCharacter->AdrenalineComponent : nullptr;
}

int32 UTimelessTowerPlayMode::GetBiomeExploredRooms() const
{
	const UProgressManager* Progress = UProgressManager::Get(this);
	return Progress != nullptr ? Progress->GetBiomeExploredRooms() : 0;
}

// ---- Lifecycle

void UTimelessTowerPlayMode::BeginPlayMode()
{
	Super::BeginPlayMode();
	BindHandlers();
	bDeteriorating = false;
	bRoomAllowsDeterioration = true;
	bRoomDeteriorationByEnemies = false;
	HighestMultiplier = 0.f;
	MultiplierSum = 0.f;
	MultiplierSampleCount = 0;
	bRoomMeleeOnly = true;
	// bDeteriorating is already false here, so the opening pause announces its own beginning but
	// no end of deterioration.
	EventDeterioration(EDeteriorationEventType::Start);
	if (UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		if (const UBiomeManager* BiomeManager = UBiomeManager::Get(this))
		{
			// A biome already running starts the run at once.
			HandleBiomeStateChanged(BiomeManager->GetCurrentBiome(), BiomeManager->GetCurrentBiomeState());
		}
	}
}

// Adding uniquely means a repeated call does not bind a handler twice. The sources are remembered
// in the Bound pointers, so that UnbindHandlers detaches from the same objects even if the lookups
// return others by then.
void UTimelessTowerPlayMode::BindHandlers()
{
	PlrCharacter = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	if (PlrCharacter != nullptr)
	{
		PlrCharacter->OnEnemyDamaged.AddUniqueDynamic(this, &UTimelessTowerPlayMode::HandlePlayerDamagedEnemy);
		PlrCharacter->OnActorKilled.AddUniqueDynamic(this, &UTimelessTowerPlayMode::HandlePlayerKilledActor);
		PlrCharacter->OnItemCollected.AddUniqueDynamic(this, &UTimelessTowerPlayMode::HandlePlayerItemCollected);
		CurrentRoomIndex = PlrCharacter->GetCurrentRoomIndex();
	}
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &UTimelessTowerPlayMode::HandlePlayerRoomChanged);
		Progress->OnRoomExplored.AddUniqueDynamic(this, &UTimelessTowerPlayMode::HandleRoomExplored);
		// Rooms explored before binding are included, so the counter need not start at zero.
		TowerRoomCount = Progress->GetBiomeExploredRooms();
		BoundProgress = Progress;
	}
	if (AEnemyManager* Enemies = AEnemyManager::Get(this))
	{
		Enemies->OnEnemyKilled.AddUniqueDynamic(this, &UTimelessTowerPlayMode::NumEnemiesChanged);
		BoundEnemies = Enemies;
	}
	// Only the adrenaline and health handlers need a live character; the progress and enemy
	// handlers are bound by this point and stay so.
	if (!IsLiveActor(PlrCharacter))
	{
		return;
	}
	UAdrenalineComponent* Adrenaline = PlrCharacter->AdrenalineComponent;
	Adrenaline->OnAdrenalineReset.AddUniqueDynamic(this, &UTimelessTowerPlayMode::HandlePlayerAdrenalineReset);
	BoundAdrenaline = Adrenaline;
	UHealthComponent* Health = PlrCharacter->GetHealthComponent();
	Health->OnDamageTaken.AddUniqueDynamic(this, &UTimelessTowerPlayMode::HandlePlayerDamageTaken);
	BoundHealth = Health;
}

// Every handler the run bound, so that a finished run sets no flag and counts nothing more.
void UTimelessTowerPlayMode::UnbindHandlers()
{
	if (IsValid(PlrCharacter))
	{
		PlrCharacter->OnEnemyDamaged.RemoveDynamic(this, &UTimelessTowerPlayMode::HandlePlayerDamagedEnemy);
		PlrCharacter->OnActorKilled.RemoveDynamic(this, &UTimelessTowerPlayMode::HandlePlayerKilledActor);
		PlrCharacter->OnItemCollected.RemoveDynamic(this, &UTimelessTowerPlayMode::HandlePlayerItemCollected);
	}
	// Until the next bind the adrenaline getters return 0 and the IsAlive checks on the player
	// fail.
	PlrCharacter = nullptr;
	// The weak pointers give null for a source destroyed during the run, which then needs no
	// unbinding.
	if (UProgressManager* Progress = BoundProgress.Get())
	{
		Progress->OnPlayerRoomChanged.RemoveDynamic(this, &UTimelessTowerPlayMode::HandlePlayerRoomChanged);
		Progress->OnRoomExplored.RemoveDynamic(this, &UTimelessTowerPlayMode::HandleRoomExplored);
	}
	if (AEnemyManager* Enemies = BoundEnemies.Get())
	{
		Enemies->OnEnemyKilled.RemoveDynamic(this, &UTimelessTowerPlayMode::NumEnemiesChanged);
	}
	if (UAdrenalineComponent* Adrenaline = BoundAdrenaline.Get())
	{
		Adrenaline->OnAdrenalineReset.RemoveDynamic(this, &UTimelessTowerPlayMode::HandlePlayerAdrenalineReset);
	}
	if (UHealthComponent* Health = BoundHealth.Get())
	{
		Health->OnDamageTaken.RemoveDynamic(this, &UTimelessTowerPlayMode::HandlePlayerDamageTaken);
	}
	BoundProgress.Reset();
	BoundEnemies.Reset();
	BoundAdrenaline.Reset();
	BoundHealth.Reset();
}

// The handlers come off first so that no event alters the counts during the final calculation, and
// the submission follows the total it sends. Phase returns to -1 only after both, because
// UpdateScoreData copies it into the score data.
void UTimelessTowerPlayMode::EndPlayMode()
{
	UnbindHandlers();
	CalculateScore(true);
	SubmitScore();
	Phase = -1;
	Super::EndPlayMode();
}

// ---- Phases and the per-update records

void UTimelessTowerPlayMode::BiomeStarted()
{
	if (UCorvainArcadeManager* Manager = GetOwningManager())
	{
		// The friends board, for the milestones.
		Manager->RequestScores(0, 0, FriendsBoardCount, ESocialScoreFilter::Friends);
	}
	const int32 NewPhase = UCorvainGameplayStatics::GetTimelessTowerPhase(this);
	// A biome that starts within the phase already running raises no second phase begin.
	if (NewPhase == Phase)
	{
		return;
	}
	// Phase is stored before the events go out, so a listener that reads it sees the new phase.
	Phase = NewPhase;
	ReceivePhaseBegin(NewPhase);
	OnPhaseBegin.Broadcast(this, NewPhase);
}

void UTimelessTowerPlayMode::BiomeStopped()
{
	// A stop before any phase has begun reports nothing and clears no statistics, but still
	// advances BiomeStopCount.
	if (Phase >= 0)
	{
		if (ACorvainPlayerState* PlayerState = ACorvainPlayerState::Get(this, 0))
		{
			PlayerState->Stats.RoomsExplored.Reset();
			PlayerState->Stats.RoomsCleared.Reset();
			PlayerState->Stats.NoDamageRooms.Reset();
		}
		ReceivePhaseEnd(Phase);
		OnPhaseEnd.Broadcast(this, Phase);
	}
	// The next biome's rooms get keys of their own; the counts of earlier biomes stay.
	++BiomeStopCount;
}

void UTimelessTowerPlayMode::UpdatePlayMode(float DeltaSeconds)
{
	CheckMilestones();
	CalculateScore(false);
	// Decay comes after scoring, so awards made by this update's calculation use the multiplier as
	// it stood before the loss.
	UpdateMultiplier(DeltaSeconds);
	const int32 Rooms = GetBiomeExploredRooms();
	const bool bCountersChanged = Phase != DisplayPhaseCounter || Rooms != DisplayRoomCounter;
	DisplayPhaseCounter = Phase;
	DisplayRoomCounter = Rooms;
	// Exactly the count at an update: a run that passes it between two updates is not awarded.
	if (!bRapidAscentAwarded && Rooms == RapidAscentRoomCount && TimeElapsed <= RapidAscentTime)
	{
		SetFlag(TEXT("RapidAscent"));
		bRapidAscentAwarded = true;
	}
	// Unlike the room count above, this is a lower bound: a total that jumps past the threshold
	// between updates still earns the flag if the time limit holds.
	if (!bHighScoreAwarded && TotalScore >= HighScoreThreshold && TimeElapsed <= HighScoreTime)
	{
		SetFlag(TEXT("HighScore"));
		bHighScoreAwarded = true;
	}
	// The broadcast comes last, when the display counters and any new flags are already stored for
	// listeners to read.
	if (bCountersChanged)
	{
		OnDisplayCountersChanged.Broadcast(this);
	}
}

void UTimelessTowerPlayMode::UpdateScoreData(FSocialChallengeScoreData& Data)
{
	Data.TTPhase = Phase;
	Data.TTRoom = TowerRoomCount;
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// The score data is complete at this point; without a save game only the personal records are
	// skipped.
	if (SaveGame == nullptr)
	{
		return;
	}
	FTimelessTowerData& Best = SaveGame->TimeslessTowerData;
	const int32 Rooms = GetBiomeExploredRooms();
	bool bRaised = false;
	if (Best.BestPhase < Phase)
	{
		Best.BestPhase = Phase;
		bRaised = true;
	}
	if (Best.BestRoom < Rooms)
	{
		Best.BestRoom = Rooms;
		bRaised = true;
	}
	// The running score counts: the best grows while the run goes on.
	if (Best.BestScore < TotalScore)
	{
		Best.BestScore = TotalScore;
		bRaised = true;
	}
	// The comparisons above are strict, so equalling a record does not dirty the save: with a best
	// of 5000, a total of 5200 marks it once, and the same total at the next update does not. One
	// mark covers however many of the records rose, and the leaderboard index is rewritten only
	// along with them.
	if (bRaised)
	{
		Best.UsedLeaderboardIndex = static_cast<int64>(USocialConfig::GetTimelessTowerLeaderboardIndex());
		SaveGame->MarkAsDirty(ESavePriority::High);
	}
}

// ---- Multiplier and deterioration

void UTimelessTowerPlayMode::AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode Mode, float Value, int32 Count)
{
	// The base applies the change first so that the sample takes the new multiplier.
	Super::AdjustMultiplier(Mode, Value, Count);
	SampleMultiplier();
}

void UTimelessTowerPlayMode::SampleMultiplier()
{
	HighestMultiplier = FMath::Max(HighestMultiplier, CurrentMultiplier);
	// The average is a plain running mean over samples, not over time: from a fresh start, samples
	// of 1, 2 and 3 give a sum of 6, a count of 3 and an average of 2.
	MultiplierSum += CurrentMultiplier;
	if (MultiplierSum < 1.f || MultiplierSampleCount == -1)
	{
		MultiplierSum = AverageMultiplier;
		MultiplierSampleCount = 1;
	}
	++MultiplierSampleCount;
	AverageMultiplier = MultiplierSum / static_cast<float>(MultiplierSampleCount);
}

bool UTimelessTowerPlayMode::IsDeteriorationEnabled() const
{
	bool bEnemies = false;
	// The manager is looked up only when the enemy exception applies and the player is alive,
	// which is also what makes the character access below valid.
	const AEnemyManager* Enemies = bRoomDeteriorationByEnemies && IsAlive(PlrCharacter) ? AEnemyManager::Get(this) : nullptr;
	if (Enemies != nullptr)
	{
		bEnemies = Enemies->GetEnemiesInRoomCount(PlrCharacter->GetCurrentRoomIndex()) > 0;
	}
	// A room that forbids deterioration still has it while the enemy exception finds enemies
	// there. A disabling tag overrides both.
	if ((!bRoomAllowsDeterioration && !bEnemies) || !DeteriorationDisablingTags.IsEmpty())
	{
		return false;
	}
	// Without a living character there is no cinematic to respect, so deterioration counts as
	// enabled.
	return !(IsAlive(PlrCharacter) && PlrCharacter->IsInCinematicMode());
}

float UTimelessTowerPlayMode::GetDeteriorationInterval() const
{
	if (DeteriorationIntervals.IsEmpty())
	{
		return DefaultDeteriorationInterval;
	}
	// The clamp gives phase -1 the first interval and phases past the end the last one: with three
	// entries, phase 3 uses index 2.
	return DeteriorationIntervals[FMath::Clamp(Phase, 0, DeteriorationIntervals.Num() - 1)];
}

// Returns true while a pause holds deterioration back; a negative PauseTimeRemaining means that no
// pause is running.
bool UTimelessTowerPlayMode::TickPause(float DeltaSeconds)
{
	if (PauseTimeRemaining < 0.f)
	{
		return false;
	}
	// The hold time runs out before the pause itself starts to shrink. The step that uses it up
	// also counts in full against the pause: a hold of 0.1 s, 5 s remaining and a step of 0.3 s
	// leave 4.7 s.
	if (PauseHoldTime > 0.f)
	{
		PauseHoldTime -= DeltaSeconds;
		if (PauseHoldTime > 0.f)
		{
			return true;
		}
	}
	PauseTimeRemaining -= DeltaSeconds;
	if (PauseTimeRemaining >= 0.f)
	{
		return true;
	}
	// Both fields are reset before the broadcast, so a pause opened by a listener is not
	// overwritten here.
	PauseTimeRemaining = -1.f;
	PauseDuration = -1.f;
	OnDeteriorationPauseEnd.Broadcast(this);
	return false;
}

void UTimelessTowerPlayMode::UpdateMultiplier(float DeltaSeconds)
{
	// While deterioration is disabled TickPause is not called, so a running pause freezes and
	// resumes later with the time it had left.
	if (IsDeteriorationEnabled())
	{
		// The pause is tested first so that it keeps elapsing even when the multiplier is already
		// at its minimum.
		if (TickPause(DeltaSeconds) || !(CurrentMultiplier - MinMultiplier > DeteriorationThreshold))
		{
			return;
		}
		if (!bDeteriorating)
		{
			bDeteriorating = true;
			OnDeteriorationBegin.Broadcast(this);
		}
		// The interval is the number of seconds that cost one whole point of multiplier: at an
		// interval of 4, a step of 0.5 s takes off 0.125.
		AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Add, -DeltaSeconds / GetDeteriorationInterval(), 1);
		SampleMultiplier();
		// Above the minimum the deterioration stays open for the next update; reaching it falls
		// through to the stop below.
		if (MinMultiplier < CurrentMultiplier)
		{
			return;
		}
	}
	StopDeteriorating();
}

void UTimelessTowerPlayMode::StopDeteriorating()
{
	if (bDeteriorating)
	{
		bDeteriorating = false;
		OnDeteriorationEnd.Broadcast(this);
	}
}

void UTimelessTowerPlayMode::PauseDeterioration(float Duration)
{
	// Written as a negated comparison, the test rejects NaN as well as zero and negative
	// durations.
	if (!(Duration > 0.f))
	{
		return;
	}
	PauseHoldTime = MultiplierDeteriorationPauseOvertimeDuration;
	// A new pause replaces the running one instead of extending it, even when it is shorter: with
	// 4 s left, a pause of 2 s leaves 2.
	PauseDuration = Duration;
	PauseTimeRemaining = Duration;
	// Listeners hear that deterioration ended before they hear that the pause began.
	StopDeteriorating();
	OnDeteriorationPauseBegin.Broadcast(this);
}

void UTimelessTowerPlayMode::DelayDeterioration(float Duration)
{
	if (!(Duration > 0.f))
	{
		return;
	}
	// Without a running pause (-1 left) a delay under 1 s opens a pause of no length that the
	// next update ends; a longer one leaves the mode unpaused at its old length of -1.
	const float Total = PauseTimeRemaining + Duration;
	// A delay tops up a running pause but never beyond its original length: in a 5 s pause with 3
	// s left, a delay of 1 gives 4 and a delay of 4 gives 5.
	PauseTimeRemaining = Total >= 0.f ? FMath::Min(PauseDuration, Total) : 0.f;
	StopDeteriorating();
	OnDeteriorationDelay.Broadcast(this);
}

// An event may have an entry in either map, both or neither. With both, the pause is opened first
// and is already at full length, so the delay adds no time: a pause of 5 and a delay of 2 still
// give 5.
void UTimelessTowerPlayMode::EventDeterioration(EDeteriorationEventType EventType)
{
	const float* Pause = DeteriorationPauseEvents.Find(EventType);
	if (Pause != nullptr && *Pause > 0.f)
	{
		PauseDeterioration(*Pause);
	}
	const float* Delay = DeteriorationDelayEvents.Find(EventType);
	if (Delay != nullptr && *Delay > 0.f)
	{
		DelayDeterioration(*Delay);
	}
}

// Each tag is a separate reason to keep deterioration off, and it stays off until all of them are
// removed. Tags are not counted: disabling twice with one tag is undone by enabling once.
void UTimelessTowerPlayMode::SetDeteriorationEnabledByTag(FName Tag, bool bNewEnabled)
{
	if (bNewEnabled)
	{
		DeteriorationDisablingTags.Remove(Tag);
	}
	else
	{
		DeteriorationDisablingTags.Add(Tag);
	}
}

EDeteriorationState UTimelessTowerPlayMode::GetDeteriorationState() const
{
	if (!IsDeteriorationEnabled())
	{
		return EDeteriorationState::Disabled;
	}
	// An idle timer rests at -1, so this test reads both no pause and a pause with exactly nothing
	// left as Enabled.
	return PauseTimeRemaining <= 0.f ? EDeteriorationState::Enabled : EDeteriorationState::Paused;
}

float UTimelessTowerPlayMode::GetDeteriorationPauseAlpha() const
{
	// The value -1 means there is no pause to show, which keeps it apart from 0, a pause that has
	// just run down.
	if (!IsDeteriorationEnabled() || !(PauseDuration > 0.f))
	{
		return -1.f;
	}
	// A 5 s pause with 2 s left gives 0.4; during the hold time of a new pause the value stays at
	// 1.
	return FMath::Clamp(PauseTimeRemaining / PauseDuration, 0.f, 1.f);
}

// ---- Getters of the player and the save game

int32 UTimelessTowerPlayMode::GetAdrenalineLevel() const
{
	const UAdrenalineComponent* Adrenaline = GetPlayerAdrenaline();
	return Adrenaline != nullptr ? Adrenaline->GetAdrenalineLevel() : 0;
}

float UTimelessTowerPlayMode::GetAdrenalineMultiplier() const
{
	const UAdrenalineComponent* Adrenaline = GetPlayerAdrenaline();
	// With a component the level is raised to at least 1, so level 0 gives 1 and level 3 gives 3;
	// 0 appears only when there is no live character or component.
	return Adrenaline != nullptr ? FMath::Max(static_cast<float>(Adrenaline->GetAdrenalineLevel()), 1.f) : 0.f;
}

int32 UTimelessTowerPlayMode::GetBestPhase() const
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// Without a save game the result is -1, here and in the two getters below.
	return SaveGame != nullptr ? SaveGame->TimeslessTowerData.BestPhase : -1;
}

int32 UTimelessTowerPlayMode::GetBestRoom() const
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	return SaveGame != nullptr ? SaveGame->TimeslessTowerData.BestRoom : -1;
}

// UpdateScoreData raises this record while a run is going on, so it can already be the current
// run's total.
int64 UTimelessTowerPlayMode::GetBestScore() const
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	return SaveGame != nullptr ? SaveGame->TimeslessTowerData.BestScore : -1;
}
