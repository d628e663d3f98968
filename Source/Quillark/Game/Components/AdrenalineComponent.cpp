/*
 * Counts the owner's kills into a progression, turns each full gap of kills into a level with its
 * reward modifiers, and takes both back when a hit gets through. Kills and hits arrive through
 * delegates bound on the authority. During play the level changes through SetAdrenalineLevel,
 * which also settles the progression, the statistics and the rewards. Level and progression
 * replicate, and OnRep_AdrenalineLevel runs on server and clients alike to announce a new level.
 * Loading a save writes the fields directly and goes round that path.
 */
#include "Game/Components/AdrenalineComponent.h"

#include "CorvainAnalytics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ActivitiesManager.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Net/UnrealNetwork.h"

namespace
{
	const FName SystemDisabledTag(TEXT("AdrenalineSystemDisabled"));
	const FName GainDisabledTag(TEXT("AdrenalineGainDisabled"));
	const FName MaxAdrenalineTrophy(TEXT("MaxAdrenaline"));
	const FName MaxAdrenalineFlag(TEXT("MaxAdrenalineCompleted"));

	// The console form of SetAdrenalineSystemEnabled, for the first local player's adrenaline.
	void SetSystemEnabledFromConsole(const TArray<FString>& Args, UWorld* World)
	{
		const APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
		const APlayerCharacter* Player = Controller != nullptr ? Cast<APlayerCharacter>(Controller->GetPawn()) : nullptr;
		// Exactly one argument is accepted, so a call with none ends in the warning instead of
		// reading Args[0] out of bounds.
		if (Player == nullptr || !IsValid(Player->AdrenalineComponent) || Args.Num() != 1)
		{
			UE_LOG(LogTemp, Warning, TEXT("SetAdrenalineSystemEnabled <true|false>: needs a local player character"));
			return;
		}
		Player->AdrenalineComponent->SetAdrenalineSystemEnabled(Args[0].ToBool());
	}

	FAutoConsoleCommandWithWorldAndArgs SetSystemEnabledCommand(TEXT("SetAdrenalineSystemEnabled"), TEXT("Enables (true) or disables and resets (false) the local player's adrenaline"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&SetSystemEnabledFromConsole));
}

UAdrenalineComponent::UAdrenalineComponent()
{
	SetIsReplicatedByDefault(true);
	// Without this the engine does not call InitializeComponent, and neither kills nor hits would
	// be bound.
	bWantsInitializeComponent = true;
	PrimaryComponentTick.bCanEverTick = false;
}

void UAdrenalineComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// HitsTaken is not replicated, since hits are judged on the authority. A client sees a reset
	// as level and progression falling to 0.
	DOREPLIFETIME(UAdrenalineComponent, AdrenalineLevel);
	DOREPLIFETIME(UAdrenalineComponent, AdrenalineProgression);
}

void UAdrenalineComponent::InitializeComponent()
{
	OwnerPlayer = Cast<APlayerCharacter>(GetOwner());
	if (OwnerPlayer != nullptr && !OwnerPlayer->IsActorBeingDestroyed())
	{
		UHealthComponent* Health = OwnerPlayer->FindComponentByClass<UHealthComponent>();
		OwnerMetaModifierOwner = OwnerPlayer->FindComponentByClass<UMetaModifierOwnerComponent>();
		OwnerMetaModifierConnection = OwnerPlayer->FindComponentByClass<UMetaModifierConnectionComponent>();
		// Clients only follow replication: kills and hits count where the host sees them.
		const bool bLiveHealth = IsValid(Health) && !Health->IsBeingDestroyed();
		const bool bLiveOwnerComponent = OwnerMetaModifierOwner.IsValid() && !OwnerMetaModifierOwner->IsBeingDestroyed();
		// Kills and hits are bound together or not at all, so adrenaline cannot rise on an owner
		// whose hits go uncounted. AddUnique keeps a repeated initialisation from counting one
		// kill twice.
		if (bLiveHealth && bLiveOwnerComponent && HasAuthority())
		{
			OwnerPlayer->OnEnemyKilled.AddUniqueDynamic(this, &ThisClass::OnEnemyKilled);
			Health->OnDamageTaken.AddUniqueDynamic(this, &ThisClass::OnDamageTaken);
		}
	}
	Super::InitializeComponent();
}

void UAdrenalineComponent::BeginPlay()
{
	Super::BeginPlay();
	OnAdrenalineBeginPlay.Broadcast(this);
}

// A component without an owner counts as having no authority, so the guarded operations do nothing
// on it.
bool UAdrenalineComponent::HasAuthority() const
{
	const AActor* Owner = GetOwner();
	return Owner != nullptr && Owner->HasAuthority();
}

const UMetaModifierConnectionComponent* UAdrenalineComponent::LiveConnection() const
{
	const UMetaModifierConnectionComponent* Connection = OwnerMetaModifierConnection.Get();
	return Connection != nullptr && !Connection->IsBeingDestroyed() ? Connection : nullptr;
}

int32 UAdrenalineComponent::GetAdrenalineLevelGap() const
{
	const UMetaModifierConnectionComponent* Connection = LiveConnection();
	const float Added = Connection != nullptr
		? Connection->SumMetaModifierComponents([](const UMetaModifierComponent* Modifier) { return static_cast<float>(Modifier->AddAdrenalineEnemyKillsRequired); })
		: 0.f;
	// A base of 3 with additions of 2 gives 5. Additions of -4 would give -1 and are raised to 1,
	// which keeps every modulo by the gap valid.
	return FMath::Max(EnemiesToKillToGainAdrenalineLevel + FMath::RoundToInt(Added), 1);
}

int32 UAdrenalineComponent::GetHitAllowance() const
{
	const UMetaModifierConnectionComponent* Connection = LiveConnection();
	const float Allowance = Connection != nullptr
		? Connection->SumMetaModifierComponents([](const UMetaModifierComponent* Modifier) { return static_cast<float>(Modifier->HitsRequiredToDrainAdrenaline); })
		: 0.f;
	return FMath::RoundToInt(Allowance);
}

float UAdrenalineComponent::GetAdrenalineLevelProgress() const
{
	const int32 Gap = GetAdrenalineLevelGap();
	// The cast comes before the division, which would otherwise be an integer one: 7 kills with a
	// gap of 3 leave a remainder of 1 and give 0.33.
	return static_cast<float>(AdrenalineProgression % Gap) / Gap;
}

FAdrenalineLevelRewards UAdrenalineComponent::GetAdrenalineLevelRewards(int32 InAdrenalineLevel) const
{
	const FAdrenalineLevelRewards* Found = InAdrenalineLevel > 0
		? LevelRewards.FindByPredicate([InAdrenalineLevel](const FAdrenalineLevelRewards& Entry) { return Entry.AdrenalineLevel == InAdrenalineLevel; })
		: nullptr;
	return Found != nullptr ? *Found : FAdrenalineLevelRewards();
}

bool UAdrenalineComponent::IsTotalSystemEnabled() const
{
	const UMetaModifierConnectionComponent* Connection = LiveConnection();
	// Two independent switches: the flag set by SetAdrenalineSystemEnabled and a tag on the
	// connected modifiers. Either one holds the system off.
	return !bAdrenalineSystemDisabled && !(Connection != nullptr && Connection->ModHasTag(SystemDisabledTag));
}

bool UAdrenalineComponent::IsAdrenalineGainEnabled() const
{
	const UMetaModifierConnectionComponent* Connection = LiveConnection();
	// With only gain switched off, levels can still be lost: reductions and resets ask
	// IsTotalSystemEnabled instead.
	return IsTotalSystemEnabled() && !(Connection != nullptr && Connection->ModHasTag(GainDisabledTag));
}

void UAdrenalineComponent::IncreaseAdrenalineProgression()
{
	// Kills made at the cap are not counted, so they build up no reserve for later.
	if (!HasAuthority() || !IsAdrenalineGainEnabled() || AdrenalineLevel == AdrenalineLevelCap)
	{
		return;
	}
	++AdrenalineProgression;
	if (AdrenalineProgression != 0 && AdrenalineProgression % GetAdrenalineLevelGap() == 0)
	{
		// Reaching the cap empties the progression.
		AddAdrenalineLevel();
	}
	// Sent after the level change, so listeners get the final value: with a gap of 3 and a cap of
	// 5 the fifteenth kill announces 0, not 15.
	OnAdrenalineProgressionChanged.Broadcast(AdrenalineProgression);
}

void UAdrenalineComponent::ReduceAdrenalineProgression()
{
	if (!HasAuthority() || !IsTotalSystemEnabled() || AdrenalineProgression <= 0)
	{
		return;
	}
	// Tested before the decrement, as the mirror of the way up: with a gap of 3, the step from 6
	// to 5 leaves the second level, so the level drops first. The step from 5 to 4 leaves none.
	if (AdrenalineProgression % GetAdrenalineLevelGap() == 0)
	{
		RemoveAdrenalineLevel();
	}
	--AdrenalineProgression;
	OnAdrenalineProgressionChanged.Broadcast(AdrenalineProgression);
}

void UAdrenalineComponent::ModifyAdrenalineProgression(int32 Delta)
{
	if (!HasAuthority())
	{
		return;
	}
	// A step that changes nothing (the cap, gain off, nothing left) leaves every later one
	// unchanged too, so a huge delta ends there instead of spinning.
	const int64 Steps = FMath::Abs(static_cast<int64>(Delta));
	for (int64 Step = 0; Step < Steps; ++Step)
	{
		const int32 LevelBefore = AdrenalineLevel;
		const int32 ProgressionBefore = AdrenalineProgression;
		// The sign of the delta picks the direction; a delta of 0 makes no steps and does not get
		// here.
		Delta > 0 ? IncreaseAdrenalineProgression() : ReduceAdrenalineProgression();
		if (AdrenalineLevel == LevelBefore && AdrenalineProgression == ProgressionBefore)
		{
			return;
		}
	}
}

void UAdrenalineComponent::ModifyAdrenalineLevel(int32 Delta)
{
	if (HasAuthority())
	{
		// Multiplied in 64 bits, then clamped to what the step count can hold. With a gap of 3, a
		// Delta of 2 from progression 4 (level 1) makes six steps to 10 and level 3, so partial
		// progress is kept.
		const int64 Steps = static_cast<int64>(Delta) * GetAdrenalineLevelGap();
		ModifyAdrenalineProgression(static_cast<int32>(FMath::Clamp<int64>(Steps, MIN_int32 + 1, MAX_int32)));
	}
}

void UAdrenalineComponent::AddAdrenalineLevel()
{
	if (HasAuthority() && IsAdrenalineGainEnabled() && AdrenalineLevel < AdrenalineLevelCap)
	{
		SetAdrenalineLevel(AdrenalineLevel + 1);
	}
}

void UAdrenalineComponent::RemoveAdrenalineLevel()
{
	if (HasAuthority() && IsTotalSystemEnabled() && AdrenalineLevel > 0)
	{
		SetAdrenalineLevel(AdrenalineLevel - 1);
	}
}

void UAdrenalineComponent::SetAdrenalineLevel(int32 newLevel)
{
	if (!HasAuthority() || !IsTotalSystemEnabled())
	{
		return;
	}
	// Comes before the early return below, so a reset at level 0 that has only progression to lose
	// still forgets its hits.
	if (newLevel == 0)
	{
		HitsTaken = 0;
	}
	// A negative level has no meaning (and no rewards to take back below 0).
	if (newLevel == AdrenalineLevel || newLevel < 0 || newLevel > AdrenalineLevelCap || (newLevel > AdrenalineLevel && !IsAdrenalineGainEnabled()))
	{
		return;
	}
	// Needed for the rewards further down: by then the field is overwritten and
	// OnRep_AdrenalineLevel has moved PreviousAdrenalineLevel on.
	const int32 OldLevel = AdrenalineLevel;
	AdrenalineLevel = newLevel;
	// The server announces through the same path the clients take when the level arrives.
	OnRep_AdrenalineLevel();
	// A level set directly can meet a partial count: with a base of 3, 7 kills fall back to 6. A
	// change that comes from a single progression step finds a multiple and leaves it alone. The
	// check for 0 guards the modulo, as the base can be set to any value.
	if (AdrenalineProgression % GetAdrenalineLevelGap() != 0 && EnemiesToKillToGainAdrenalineLevel != 0)
	{
		// The base count, not the gap: with a gap a modifier widened this can stay off a multiple.
		AdrenalineProgression -= AdrenalineProgression % EnemiesToKillToGainAdrenalineLevel;
		OnAdrenalineProgressionChanged.Broadcast(AdrenalineProgression);
	}
	if (ACorvainPlayerState* PlayerState = OwnerPlayer != nullptr ? OwnerPlayer->GetPlayerState<ACorvainPlayerState>() : nullptr)
	{
		PlayerState->StatsUpdatePeakAdrenaline(AdrenalineLevel);
	}
	// Going from 1 to 3 spawns the rewards of 2 and 3; going from 3 to 1 destroys those of 3 and 2
	// and leaves those of 1.
	if (AdrenalineLevel > OldLevel)
	{
		SpawnLevelRewards(OldLevel + 1, AdrenalineLevel);
	}
	else
	{
		DestroyLevelRewards(OldLevel, AdrenalineLevel + 1);
	}
}

void UAdrenalineComponent::SpawnLevelRewards(int32 FromLevel, int32 ToLevel)
{
	UMetaModifierOwnerComponent* Owner = OwnerMetaModifierOwner.Get();
	if (Owner == nullptr)
	{
		return;
	}
	for (int32 Level = FromLevel; Level <= ToLevel; ++Level)
	{
		for (const FString& Name : GetAdrenalineLevelRewards(Level).Metamodifiers)
		{
			const FName CodeName(*Name);
			// The name is looked up again after the spawn: one that finds nothing, or a modifier
			// of another type, goes unannounced.
			Owner->SpawnMetaModifier(CodeName);
			// Every announcement carries the level reached, whichever level granted it.
			if (const UMetaModifierComponent* Reward = Cast<UMetaModifierComponent>(Owner->GetMetaModifier(CodeName)))
			{
				MulticastMetaModAdded(AdrenalineLevel, CodeName, Reward->ChildMetaModToSpawn);
			}
		}
	}
}

void UAdrenalineComponent::DestroyLevelRewards(int32 FromLevel, int32 ToLevel)
{
	UMetaModifierOwnerComponent* Owner = OwnerMetaModifierOwner.Get();
	if (Owner == nullptr)
	{
		return;
	}
	for (int32 Level = FromLevel; Level >= FMath::Max(ToLevel, 1); --Level)
	{
		for (const FString& Name : GetAdrenalineLevelRewards(Level).Metamodifiers)
		{
			UMetaModifierBaseComponent* Reward = Owner->GetMetaModifier(FName(*Name));
			// A reward may have gone already or be on its way out; both cases are skipped, so none
			// is destroyed twice.
			if (Reward != nullptr && !Reward->IsBeingDestroyed())
			{
				Reward->DestroyMetaModifier();
			}
		}
	}
}

void UAdrenalineComponent::MulticastMetaModAdded_Implementation(int32 NewLevel, FName MetaModName, FName ChildMetaModName)
{
	OnAdrenalineMetaModifierAdded.Broadcast(NewLevel, MetaModName, ChildMetaModName);
}

bool UAdrenalineComponent::IsLocalPlayer() const
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	return Player != nullptr && !Player->IsActorBeingDestroyed() && Player->HasBeenLocallyControlled();
}

void UAdrenalineComponent::OnRep_AdrenalineLevel()
{
	const bool bLocal = IsLocalPlayer();
	if (bLocal)
	{
		SendAnalyticsEvent(TEXT("adrenaline_level"), TEXT("int32:adrenaline_level"), AdrenalineLevel);
	}
	const bool bAtCap = AdrenalineLevel == AdrenalineLevelCap;
	if (bAtCap)
	{
		// Emptied on each peer as the level arrives. On the server this happens before
		// SetAdrenalineLevel rounds the progression, which then finds 0 and makes no announcement
		// of its own.
		AdrenalineProgression = 0;
		UCorvainSaveGame* SaveGame = bLocal ? UCorvainSaveGame::Get(this) : nullptr;
		if (SaveGame != nullptr)
		{
			++SaveGame->Stats.MaxAdrenalineReached;
		}
	}
	// PreviousAdrenalineLevel moves on after the broadcast, so a client that receives level 3
	// straight after level 1 still reports both ends.
	OnAdrenalineLevelChanged.Broadcast(PreviousAdrenalineLevel, AdrenalineLevel);
	PreviousAdrenalineLevel = AdrenalineLevel;
	if (bLocal && bAtCap)
	{
		AnnounceMaxLevel();
	}
}

void UAdrenalineComponent::AnnounceMaxLevel()
{
	// The cast is not checked: the caller gets here after IsLocalPlayer has found the owner to be
	// a live APlayerCharacter.
	APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	Player->UnlockTrophy(MaxAdrenalineTrophy, 100.f);
	UActivitiesManager::AchievementUnlocked(this, MaxAdrenalineTrophy);
	UCorvainSaveGame::SetFlagInContext(this, MaxAdrenalineFlag);
}

void UAdrenalineComponent::OnRep_AdrenalineProgression()
{
	OnAdrenalineProgressionChanged.Broadcast(AdrenalineProgression);
}

void UAdrenalineComponent::OnEnemyKilled(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	if (HasAuthority())
	{
		IncreaseAdrenalineProgression();
	}
}

void UAdrenalineComponent::OnDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	// Hits taken with nothing to lose are not counted, so they use up none of the allowance for a
	// later build-up.
	if (!HasAuthority() || !IsTotalSystemEnabled() || (AdrenalineLevel <= 0 && AdrenalineProgression <= 0))
	{
		return;
	}
	++HitsTaken;
	// With an allowance of 0 each counted hit resets (any count % 1 is 0); with 2, the first and
	// second are absorbed and the third resets.
	if (HitsTaken % (GetHitAllowance() + 1) == 0)
	{
		ResetAdrenaline();
	}
}

void UAdrenalineComponent::ResetAdrenaline()
{
	if (!HasAuthority() || (AdrenalineLevel == 0 && AdrenalineProgression == 0))
	{
		return;
	}
	if (ACorvainPlayerState* PlayerState = OwnerPlayer != nullptr ? OwnerPlayer->GetPlayerState<ACorvainPlayerState>() : nullptr)
	{
		PlayerState->StatsAddAdrenalineReset();
	}
	// While a tag holds the system off the level (and its rewards) stays.
	AdrenalineProgression = 0;
	// The progression is already 0, so the rounding in SetAdrenalineLevel has nothing to announce
	// and the broadcast below is the only one.
	SetAdrenalineLevel(0);
	OnAdrenalineProgressionChanged.Broadcast(0);
	OnAdrenalineReset.Broadcast();
}

void UAdrenalineComponent::ResetProgression()
{
	if (HasAuthority())
	{
		// The level stays, and the next one takes a full gap of kills again.
		AdrenalineProgression = 0;
		OnAdrenalineProgressionChanged.Broadcast(0);
	}
}

void UAdrenalineComponent::SetEnemyKillsRequiredToLevelUpAdrenaline(int32 NewKillsNeeded)
{
	if (HasAuthority())
	{
		// Kills already counted are measured against the new gap: with 4 counted, a new base of 5
		// and no modifiers, one more kill raises the level.
		EnemiesToKillToGainAdrenalineLevel = NewKillsNeeded;
	}
}

void UAdrenalineComponent::SetAdrenalineSystemEnabled(bool bEnabled)
{
	if (bEnabled)
	{
		bAdrenalineSystemDisabled = false;
		return;
	}
	// False always disables: asking twice leaves it off.
	if (!bAdrenalineSystemDisabled)
	{
		// The reset has to come first: once the flag is set SetAdrenalineLevel refuses, and level
		// and rewards would stay.
		ResetAdrenaline();
		bAdrenalineSystemDisabled = true;
	}
}

void UAdrenalineComponent::LoadDataFromSaveGame(const FAdrenalineComponentSaveData& SaveData)
{
	const int32 SavedLevel = FMath::Clamp(SaveData.AdrenalineLevel, 0, FMath::Max(AdrenalineLevelCap, 0));
	if (SavedLevel != AdrenalineLevel)
	{
		// Written directly because SetAdrenalineLevel could refuse the value while a tag is set,
		// and would repeat the cap's trophy and statistics.
		AdrenalineLevel = SavedLevel;
		OnAdrenalineLevelChanged.Broadcast(PreviousAdrenalineLevel, SavedLevel);
	}
	PreviousAdrenalineLevel = AdrenalineLevel;
	const int32 SavedProgression = FMath::Max(SaveData.AdrenalineProgression, 0);
	if (SavedProgression != AdrenalineProgression)
	{
		AdrenalineProgression = SavedProgression;
		OnAdrenalineProgressionChanged.Broadcast(AdrenalineProgression);
	}
	// Restored so that a partly used hit allowance carries on where it stood.
	HitsTaken = FMath::Max(SaveData.HitsTaken, 0);
}
