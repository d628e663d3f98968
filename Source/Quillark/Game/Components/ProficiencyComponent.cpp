/*
 * Turns the owning player's kills, weapon changes, upgrades and meta modifiers into points, and
 * points into levels. Owner events and the server call lead to AddPoints, which scales the amount,
 * lets SpreadPoints carry it across level borders, then broadcasts the change and forces a net
 * update. Level and LevelPoints are replicated, while LevelPercent is worked out again on the
 * receiving side. SetLevel and Reset set a level outright and share AnnounceReset; saved values
 * return through LoadDataFromSaveGame. GetCurrentProficiencyDefault supplies the biome's starting
 * level, level cap and point multipliers.
 */
#include "Game/Components/ProficiencyComponent.h"

#include "CorvainAnalytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/NetDriver.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"
#include "Serialization/Archive.h"

DEFINE_LOG_CATEGORY_STATIC(LogProficiency, Log, All);

namespace
{
	TAutoConsoleVariable<int32> CVarProficiencyOverrideMaxLevel(TEXT("Corvain.Proficiency.OverrideMaxLevel"), 0,
		TEXT("0 = Normal behavior, <0 = Don't check biome overrides, only settings, >0 = force max level for testing"));

	// Key for points that come without a tag, and the fallback when a biome has no multiplier for
	// the tag given.
	const FName DefaultMultiplierTag(TEXT("Default"));
	const FName EnemyKillTag(TEXT("EnemyKill"));
	const FName WeaponUpgradeTag(TEXT("WeaponUpgrade"));
	const FName WeaponDropTag(TEXT("WeaponDrop"));
	const FName MaxProficiencyTrophy(TEXT("MaxProficiency"));
	const FName LevelStatisticName(TEXT("ProficiencyLevel"));
	// A client's points calls a second: far more than kills and upgrades give.
	constexpr int32 MaxClientPointsPerSecond = 10;

	// The largest single award the settings give, either way.
	float LargestAward(const UProficiencySettings& Settings)
	{
		// Absolute values, since a setting may be a penalty: 10 for a kill and -40 for a drop give
		// 40.
		float Largest = FMath::Max3(FMath::Abs(Settings.PointsForEnemyKill), FMath::Abs(Settings.PointsForFirstWeaponUpgrade), FMath::Abs(Settings.PointsForWeaponUpgrade));
		Largest = FMath::Max(Largest, FMath::Abs(Settings.PointsForDroppingUpgradeableWeapon));
		for (const TPair<FSoftClassPath, float>& Override : Settings.OverridePointsForEnemyKill)
		{
			Largest = FMath::Max(Largest, FMath::Abs(Override.Value));
		}
		return Largest;
	}
}

UProficiencyComponent::UProficiencyComponent()
{
	SetIsReplicatedByDefault(true);
	PrimaryComponentTick.bCanEverTick = false;
}

void UProficiencyComponent::BeginPlay()
{
	Super::BeginPlay();
	const AActor* Owner = GetOwner();
	// Clients keep the replicated level.
	if (Owner == nullptr || Owner->IsActorBeingDestroyed() || Owner->HasAuthority())
	{
		Level = GetCurrentProficiencyDefault().Level;
	}
	// Bound after the starting level is set and before the broadcast, so listeners of
	// OnProficiencyBeginPlay find the component ready.
	BindOwnerEvents();
	OnProficiencyBeginPlay.Broadcast(this);
}

// An owner that is no player character gets no bindings, but AddPoints still works when called
// directly. Unique binding keeps a second call from paying for the same event twice.
void UProficiencyComponent::BindOwnerEvents()
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	if (Player == nullptr)
	{
		return;
	}
	Player->OnEnemyKilled.AddUniqueDynamic(this, &ThisClass::OwnerEnemyKilled);
	Player->OnWeaponUpgraded.AddUniqueDynamic(this, &ThisClass::OwnerWeaponUpgraded);
	Player->OnWeaponChanged.AddUniqueDynamic(this, &ThisClass::OwnerWeaponChanged);
	Player->OnDeathHandled.AddUniqueDynamic(this, &ThisClass::OnDeath);
	UMetaModifierConnectionComponent* Connection = Player->GetMetaModifierConnection();
	Connection->OnModifiersChanged.AddUniqueDynamic(this, &ThisClass::OnOwnerMetaModifiersChanged);
}

void UProficiencyComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// LevelPercent is not sent; the OnRep functions derive it from these two values.
	DOREPLIFETIME(UProficiencyComponent, Level);
	DOREPLIFETIME(UProficiencyComponent, LevelPoints);
}

// A positive console value wins, then the biome's override, then the settings. With a biome
// override of 5 and a settings maximum of 10, console value 0 gives 5 and -1 gives 10. A biome
// override of 0 is a real cap, while a negative one means the biome has none.
int32 UProficiencyComponent::GetMaxLevel() const
{
	const int32 Override = CVarProficiencyOverrideMaxLevel.GetValueOnGameThread();
	if (Override > 0)
	{
		return Override;
	}
	if (Override == 0)
	{
		const int32 BiomeMax = GetCurrentProficiencyDefault().OverrideMaxLevel;
		if (BiomeMax >= 0)
		{
			return BiomeMax;
		}
	}
	return IsValid(Settings) ? Settings->MaxLevel : 0;
}

// Returns a copy of the first entry whose restart biome matches. Challenge mode, a map that is not
// generated, missing settings or no match give a default-constructed entry, so callers need no
// null check. Without a biome manager the search still runs, for NoBiome.
FProficiencyDefault UProficiencyComponent::GetCurrentProficiencyDefault() const
{
	if (!IsValid(Settings) || UCorvainGameplayStatics::IsChallengeMode(this) || GetWorld() == nullptr || !UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		return FProficiencyDefault();
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	const EBiome RestartBiome = Biomes != nullptr ? Biomes->GetRestartBiome() : EBiome::NoBiome;
	const FProficiencyDefault* Found = Settings->Defaults.FindByPredicate([RestartBiome](const FProficiencyDefault& Entry) { return Entry.RestartBiome == RestartBiome; });
	return Found != nullptr ? *Found : FProficiencyDefault();
}

// A result of 0 means there is no such level to fill, and callers stop on it. The maximum level
// itself still has a cost, which lets points be taken away from a player at the cap.
int32 UProficiencyComponent::GetLevelUpCost(int32 InLevel) const
{
	if (!IsValid(Settings) || UCorvainGameplayStatics::IsChallengeMode(this) || InLevel < 0 || InLevel > GetMaxLevel() || Settings->LevelUpCost.IsEmpty())
	{
		return 0;
	}
	// Levels beyond the table reuse its last entry: with costs 100, 200, 300 and a maximum of 10,
	// level 7 costs 300.
	return Settings->LevelUpCost[FMath::Min(InLevel, Settings->LevelUpCost.Num() - 1)];
}

void UProficiencyComponent::AddPoints(float Points, bool bAllowMetaMods, FName BiomeMultiplierTag)
{
	// At the cap gains are refused but losses go through.
	if (Points == 0.f || !IsValid(Settings) || UCorvainGameplayStatics::IsChallengeMode(this) || (Points > 0.f && Level >= GetMaxLevel()))
	{
		return;
	}
	float Factor = 1.f;
	if (bAllowMetaMods)
	{
		// Adds the flat bonuses straight into Points and returns the multiplier, so the order is
		// add first, then multiply. 10 points with +5, a modifier factor of 2 and a biome factor
		// of 1.5 become 15 * 3 = 45 in single player.
		Factor = ApplyMetaModifiers(Points);
		if (UCorvainMultiplayerStatics::IsMultiplayer(this))
		{
			Factor *= Settings->MultiplayerScalingValue;
		}
	}
	// The floor of 0 keeps a negative multiplier from turning a gain into a loss or the reverse.
	Points *= FMath::Max(Factor * GetBiomeMultiplier(BiomeMultiplierTag), 0.f);
	const int32 Cost = GetLevelUpCost(Level);
	// SpreadPoints must not get a cost of 0: an empty bar would already count as full and raise
	// the level for nothing.
	if (Points == 0.f || Cost == 0)
	{
		return;
	}
	const int32 OldLevel = Level;
	const float OldPoints = LevelPoints;
	LevelPoints += Points;
	// Points is passed by reference and comes back without the part that was cut off at either
	// end, so the broadcast below reports what really counted.
	SpreadPoints(Points, Cost);
	UnlockMaxLevelTrophy();
	if (LevelPoints != OldPoints)
	{
		OnPointsChanged.Broadcast(this, static_cast<int32>(Points));
	}
	if (Level != OldLevel)
	{
		OnLevelChanged.Broadcast(this, OldLevel < Level);
		SendLevelEvent();
		RaiseLevelStatistic();
	}
	ForceOwnerNetUpdate();
}

// Compares with the settings' maximum, not GetMaxLevel, so a biome cap of 5 under a maximum of 10
// unlocks nothing at level 5. Called from AddPoints and also from OnRep_Level, because the unlock
// needs a player who has been controlled on this machine.
void UProficiencyComponent::UnlockMaxLevelTrophy()
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	if (Player != nullptr && Player->HasBeenLocallyControlled() && IsValid(Settings) && Level == Settings->MaxLevel)
	{
		Player->UnlockTrophy(MaxProficiencyTrophy, 100.f);
		UActivitiesManager::AchievementUnlocked(this, MaxProficiencyTrophy);
	}
}

// Reports the current Level, so it has to be called after the new level is stored.
void UProficiencyComponent::SendLevelEvent() const
{
	const AActor* Owner = GetOwner();
	FString RoomName;
	FVector RoomPosition = FVector::ZeroVector;
	UCorvainHelperLibrary::GetRoomAnalyticsInfo(Owner, -1, RoomName, RoomPosition);
	const FVector WorldPosition = Owner != nullptr ? Owner->GetActorLocation() : FVector::ZeroVector;
	SendAnalyticsEvent(TEXT("proficiency_level"), TEXT("int32:proficiency_level"), Level, TEXT("{}:world_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(WorldPosition), TEXT("level"), RoomName, TEXT("{}:level_pos"),
		UCorvainHelperLibrary::ConvertCoordinateForAnalytics(RoomPosition));
}

void UProficiencyComponent::RaiseLevelStatistic() const
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame == nullptr)
	{
		return;
	}
	const int32 Highest = FMath::Max(SaveGame->Stats.GetThingStatsCount(LevelStatisticName), 0);
	if (Level > Highest)
	{
		// Passes the difference to the recorded best: a best of 4 and a level of 6 pass 2. A level
		// at or below the best writes nothing.
		SaveGame->Stats.UpdateThingStats(this, LevelStatisticName, EPersistentThingType::Unknown, Level - Highest);
	}
}

void UProficiencyComponent::ServerAddPoints_Implementation(float Points, bool bAllowMetaMods, FName BiomeMultiplierTag)
{
	if (AcceptsClientPoints(Points, BiomeMultiplierTag))
	{
		AddPoints(Points, bAllowMetaMods, BiomeMultiplierTag);
	}
}

bool UProficiencyComponent::ServerAddPoints_Validate(float Points, bool bAllowMetaMods, FName BiomeMultiplierTag)
{
	// Refused calls are logged and dropped by the body; they are no reason to drop the player.
	return true;
}

bool UProficiencyComponent::AcceptsClientPoints(float Points, FName BiomeMultiplierTag)
{
	const UNetConnection* Sender = UNetDriver::FindRemoteCallSender(this, TEXT("ServerAddPoints"));
	// No remote sender means the call was made on this machine, and the limits below do not apply.
	if (Sender == nullptr)
	{
		return true;
	}
	const AActor* Owner = GetOwner();
	const TCHAR* Refusal = nullptr;
	const bool bKnownTag = BiomeMultiplierTag.IsNone() || BiomeMultiplierTag == EnemyKillTag || BiomeMultiplierTag == WeaponUpgradeTag || BiomeMultiplierTag == WeaponDropTag;
	if (Owner == nullptr || Owner->GetNetConnection() != Sender)
	{
		Refusal = TEXT("not the sender's own character");
	}
	else if (!FMath::IsFinite(Points) || !IsValid(Settings) || FMath::Abs(Points) > LargestAward(*Settings))
	{
		Refusal = TEXT("more points than any single award");
	}
	else if (!bKnownTag)
	{
		Refusal = TEXT("no known source");
	}
	else
	{
		const double Now = UGameplayStatics::GetRealTimeSeconds(this);
		// Opens a new one-second window when none has begun, when the last has run out, or when
		// the clock has gone backwards.
		if (ClientPointsWindowStart < 0.0 || Now - ClientPointsWindowStart >= 1.0 || Now < ClientPointsWindowStart)
		{
			ClientPointsWindowStart = Now;
			ClientPointsInWindow = 0;
		}
		// Calls refused by the checks above are not counted. The tenth call in a window passes and
		// the eleventh is dropped, as are later ones until a new window opens.
		Refusal = ++ClientPointsInWindow > MaxClientPointsPerSecond ? TEXT("more than ten awards a second") : nullptr;
	}
	if (Refusal != nullptr)
	{
		UE_LOG_RATE_LIMITED(RefusedPointsWarning, UGameplayStatics::GetRealTimeSeconds(this), LogProficiency, TEXT("ServerAddPoints dropped on %s: %s"), *GetNameSafe(Owner), Refusal);
	}
	return Refusal == nullptr;
}

float UProficiencyComponent::GetPointsForEnemyKill(TSubclassOf<AEnemyBase> Class) const
{
	if (!IsValid(Settings))
	{
		return 0.f;
	}
	// Walks from the enemy's class up to AEnemyBase, so the nearest override wins: a value set for
	// a parent class covers its children unless a child has its own. A null class skips the loop
	// and earns the general value.
	for (const UClass* Current = Class.Get(); Current != nullptr; Current = Current->GetSuperClass())
	{
		if (const float* Override = Settings->OverridePointsForEnemyKill.Find(FSoftClassPath(Current)))
		{
			return *Override;
		}
		if (Current == AEnemyBase::StaticClass())
		{
			break;
		}
	}
	return Settings->PointsForEnemyKill;
}

void UProficiencyComponent::OwnerEnemyKilled(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	const TSubclassOf<AEnemyBase> Class = IsValid(Enemy) && !Enemy->IsActorBeingDestroyed() ? Enemy->GetClass() : nullptr;
	// Truncated before modifiers apply: 2.7 counts as 2. An enemy that is no longer valid still
	// pays, at the general value.
	const float Points = FMath::TruncToFloat(GetPointsForEnemyKill(Class));
	AddPoints(Points, true, EnemyKillTag);
	APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	if (Player == nullptr || !UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		return;
	}
	// The partner earns the kill too.
	APlayerCharacter* Partner = UCorvainGameplayStatics::GetOtherPlayerCharacter(this, Player);
	if (Partner != nullptr && IsValid(Partner->ProficiencyComponent))
	{
		// The raw amount is passed on, so the partner's own modifiers scale it and not those of
		// the player who made the kill.
		Partner->ProficiencyComponent->AddPoints(Points, true, EnemyKillTag);
	}
}

void UProficiencyComponent::OwnerWeaponChanged(APlayerWeapon* OldWeapon, APlayerWeapon* NewWeapon)
{
	// OldWeapon is the weapon taken up (the event's first argument).
	if (OldWeapon == NewWeapon || !IsValid(OldWeapon) || OldWeapon->IsActorBeingDestroyed() || !IsValid(Settings))
	{
		return;
	}
	// One free slot is enough, and more of them do not raise the award.
	if (OldWeapon->GetFreeUpgradeSlots(EGunUpgradeSlotType::Any) > 0)
	{
		AddPoints(Settings->PointsForDroppingUpgradeableWeapon, true, WeaponDropTag);
	}
}

void UProficiencyComponent::OwnerWeaponUpgraded(APlayerWeapon* Weapon)
{
	if (!IsValid(Weapon) || !IsValid(Settings))
	{
		return;
	}
	const bool bFull = Weapon->GetFreeUpgradeSlots(EGunUpgradeSlotType::Any) == 0;
	// The free slots alone decide which setting is paid: none left pays
	// PointsForFirstWeaponUpgrade, one or more pays PointsForWeaponUpgrade.
	AddPoints(bFull ? Settings->PointsForFirstWeaponUpgrade : Settings->PointsForWeaponUpgrade, true, WeaponUpgradeTag);
}

void UProficiencyComponent::OnOwnerMetaModifiersChanged(UMetaModifierConnectionComponent* Comp)
{
	if (!IsValid(Comp))
	{
		return;
	}
	const int32 Sum = FMath::RoundToInt(Comp->SumMetaModifierComponents([](const UMetaModifierComponent* Modifier) { return static_cast<float>(Modifier->ModifyProficiency); }));
	if (Sum == CurrentProficiencyDeltaMod)
	{
		return;
	}
	// A modifier that goes takes nothing back; one that comes again pays again.
	const int32 Paid = CurrentProficiencyDeltaMod;
	// Stored before AddPoints broadcasts, so a listener that leads back here finds the sum
	// unchanged and is not paid again. Going from 3 to 5 pays 2, falling to 1 pays nothing, and
	// returning to 5 pays 4.
	CurrentProficiencyDeltaMod = Sum;
	if (Sum > Paid)
	{
		AddPoints(static_cast<float>(Sum - Paid), true, NAME_None);
	}
}

void UProficiencyComponent::OnDeath(APlayerCharacter* Player, const FCorvainDamageEvent& DamageEvent)
{
	// Death returns the player to the biome's starting level, which need not be 0.
	Reset(false);
}

float UProficiencyComponent::ApplyMetaModifiers(float& Points) const
{
	const APlayerCharacter* Owner = Cast<APlayerCharacter>(GetOwner());
	const UMetaModifierConnectionComponent* Connection = Owner != nullptr ? Owner->GetMetaModifierConnection() : nullptr;
	if (Connection == nullptr)
	{
		return 1.f;
	}
	// One halt makes the factor 0, whatever else is connected.
	if (Connection->SumMetaModifierComponents([](const UMetaModifierComponent* Modifier) { return Modifier->bProficiencyGainHalted ? 1.f : 0.f; }) > 0.f)
	{
		// Halts losses as well as gains, since AddPoints drops an amount that has become 0.
		return 0.f;
	}
	// The sign of the points given decides, whatever the additions do to them.
	if (Points > 0.f)
	{
		Points += Connection->SumMetaModifierComponents([](const UMetaModifierComponent* Modifier) { return Modifier->ProficiencyAdditivePos; });
		return Connection->AccumulateModifierMultiplier([](const UMetaModifierComponent* Modifier) { return Modifier->ProficiencyMultiplicativePos; });
	}
	Points += Connection->SumMetaModifierComponents([](const UMetaModifierComponent* Modifier) { return Modifier->ProficiencyAdditiveNeg; });
	return Connection->AccumulateModifierMultiplier([](const UMetaModifierComponent* Modifier) { return Modifier->ProficiencyMultiplicativeNeg; });
}

// Tries the tag, then the default key, then settles for 1. With just a default of 0.5 in the
// biome, a kill is scaled by 0.5; with no entries it stays as it is.
float UProficiencyComponent::GetBiomeMultiplier(FName Tag) const
{
	const FName SourceTag = Tag.IsNone() ? DefaultMultiplierTag : Tag;
	const FProficiencyDefault Default = GetCurrentProficiencyDefault();
	if (const float* Multiplier = Default.PointMultipliers.Find(SourceTag))
	{
		return *Multiplier;
	}
	const float* Fallback = SourceTag != DefaultMultiplierTag ? Default.PointMultipliers.Find(DefaultMultiplierTag) : nullptr;
	return Fallback != nullptr ? *Fallback : 1.f;
}

void UProficiencyComponent::SpreadPoints(float& Points, int32 Cost)
{
	while (LevelPoints >= Cost)
	{
		// Looked up before anything is subtracted, because without a next level the bar must stay
		// full instead of rolling over.
		const int32 NextCost = GetLevelUpCost(Level + 1);
		if (NextCost < 1)
		{
			// No level above: the bar stays full and the rest is dropped.
			Points -= LevelPoints - Cost;
			LevelPoints = Cost;
			break;
		}
		// With costs 100, 200 and 300, level 0 holding 350 points goes to level 1 with 250, then
		// to level 2 with 50, and the bar shows 50 / 300.
		LevelPoints -= Cost;
		++Level;
		Cost = NextCost;
	}
	while (LevelPoints < 0.f)
	{
		if (Level == 0)
		{
			// LevelPoints is negative here, so this shrinks the reported loss to what was there:
			// 10 points minus 25 leaves -15, and Points goes from -25 to -10.
			Points -= LevelPoints;
			LevelPoints = 0.f;
			break;
		}
		--Level;
		Cost = GetLevelUpCost(Level);
		// The debt is taken from the full bar of the level below: -30 at level 2 becomes 170 of
		// 200 at level 1.
		LevelPoints += Cost;
	}
	LevelPercent = Cost >= 1 ? LevelPoints / Cost : 0.f;
}

// Asking for the current level changes nothing and keeps the points; a real change clears them.
// The value is clamped to the current cap, and unlike AddPoints this does not raise the level
// statistic.
void UProficiencyComponent::SetLevel(int32 NewLevel)
{
	const int32 Clamped = FMath::Clamp(NewLevel, 0, FMath::Max(GetMaxLevel(), 0));
	if (Clamped == Level)
	{
		return;
	}
	const int32 OldLevel = Level;
	const float OldPoints = LevelPoints;
	Level = Clamped;
	AnnounceReset(OldLevel, OldPoints, true);
}

// Clears the points even if the level stays the same. CurrentProficiencyDeltaMod is kept, so
// modifiers that are still connected are not paid again.
bool UProficiencyComponent::Reset(bool ForceZeroLevel)
{
	const int32 OldLevel = Level;
	const float OldPoints = LevelPoints;
	Level = ForceZeroLevel ? 0 : GetCurrentProficiencyDefault().Level;
	AnnounceReset(OldLevel, OldPoints, false);
	return true;
}

// The caller stores the new Level first and hands over the old values, so listeners already read
// the final state. Whole points are reported: losing 0.6 counts as 0, which Reset leaves
// unannounced and SetLevel still broadcasts.
void UProficiencyComponent::AnnounceReset(int32 OldLevel, float OldPoints, bool bAlwaysReportPoints)
{
	LevelPoints = 0.f;
	LevelPercent = 0.f;
	const int32 LostPoints = static_cast<int32>(OldPoints);
	if (bAlwaysReportPoints || LostPoints != 0)
	{
		OnPointsChanged.Broadcast(this, -LostPoints);
	}
	if (Level != OldLevel)
	{
		OnLevelChanged.Broadcast(this, OldLevel < Level);
		SendLevelEvent();
	}
	ForceOwnerNetUpdate();
}

void UProficiencyComponent::SerializePersistentData(FArchive& Ar)
{
	FProficiencyComponentSaveData Data;
	// Saving and loading share this path: the current values are written out, or overwritten by
	// the archive. The order of the four fields below is the stored format, so changing it breaks
	// existing data.
	SaveDataToSaveGame(Data);
	Ar << Data.Level;
	Ar << Data.LevelPoints;
	Ar << Data.LevelPercent;
	Ar << Data.CurrentProficiencyDeltaMod;
	if (!Ar.IsLoading())
	{
		return;
	}
	// Checked before anything is applied, so a read that fails halfway leaves the component as it
	// was.
	if (Ar.IsError())
	{
		UE_LOG(LogProficiency, Warning, TEXT("%s: short persistent proficiency refused"), *GetNameSafe(GetOwner()));
		return;
	}
	LoadDataFromSaveGame(Data);
}

void UProficiencyComponent::LoadDataFromSaveGame(const FProficiencyComponentSaveData& Data)
{
	// A NaN would stay in LevelPoints through later additions, and the comparisons in SpreadPoints
	// would not catch it.
	if (!FMath::IsFinite(Data.LevelPoints) || !FMath::IsFinite(Data.LevelPercent))
	{
		UE_LOG(LogProficiency, Warning, TEXT("%s: saved proficiency points that are no number refused"), *GetNameSafe(GetOwner()));
		return;
	}
	const int32 OldLevel = Level;
	const int32 OldPoints = static_cast<int32>(LevelPoints);
	// The cap may differ from when the data was saved: a stored 12 under a cap of 10 loads as 10.
	Level = FMath::Clamp(Data.Level, 0, FMath::Max(GetMaxLevel(), 0));
	LevelPoints = FMath::Max(Data.LevelPoints, 0.f);
	LevelPercent = Data.LevelPercent;
	// Restored so that modifiers paid before the save are not paid again when they are next summed
	// up.
	CurrentProficiencyDeltaMod = Data.CurrentProficiencyDeltaMod;
	if (LevelPoints != OldPoints)
	{
		OnPointsChanged.Broadcast(this, static_cast<int32>(LevelPoints - OldPoints));
	}
	if (Level != OldLevel)
	{
		OnLevelChanged.Broadcast(this, OldLevel < Level);
	}
}

void UProficiencyComponent::RecomputePercent()
{
	const int32 Cost = GetLevelUpCost(Level);
	LevelPercent = Cost > 0 ? LevelPoints / Cost : 0.f;
}

void UProficiencyComponent::OnRep_Level()
{
	// Both OnRep functions do this, since a change to either value alters the percentage.
	RecomputePercent();
	OnLevelChanged.Broadcast(this, PreviousLevel < Level);
	// Updated after the broadcast, which needs the old value to tell a rise from a fall.
	PreviousLevel = Level;
	UnlockMaxLevelTrophy();
}

void UProficiencyComponent::OnRep_LevelPoints()
{
	RecomputePercent();
	// The difference is cut to whole points: from 12.5 to 40 reports 27.
	OnPointsChanged.Broadcast(this, static_cast<int32>(LevelPoints - PreviousLevelPoints));
	PreviousLevelPoints = LevelPoints;
}

void UProficiencyComponent::ForceOwnerNetUpdate() const
{
	if (AActor* Owner = GetOwner(); IsValid(Owner))
	{
		Owner->ForceNetUpdate();
	}
}
