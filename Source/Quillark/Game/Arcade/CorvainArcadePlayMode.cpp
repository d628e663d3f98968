/*
 * Runs the life of a scored run: it resets the run, follows the world's biome to switch scoring on
 * and off, and hands the result to the manager. BeginPlayMode comes first and binds to the world;
 * from then on TickPlayMode drives milestones, score and multiplier while the mode is active.
 * RawMultiplier and CurrentMultiplier are shared by two exclusive sources, AdjustMultiplier for
 * awarded bonuses and UpdateMultiplier for adrenaline, chosen by UseAdrenalineMultiplier.
 * SubmitScore sends the total and score data left by the last calculation, so CalculateScore must
 * run before it.
 */
#include "Game/Arcade/CorvainArcadePlayMode.h"

#include "CorvainGameplayStatics.h"
#include "Curves/CurveFloat.h"
#include "Game/Arcade/CorvainArcadeManager.h"
#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Pickups/MetaModifierDefinition.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenMapRoomInstance.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerStats.h"
#include "Misc/DateTime.h"

namespace
{
const FName CantBeExploredAttribute(TEXT("CantBeExplored"));
}

void UCorvainArcadePlayMode::BeginPlayMode()
{
	TimeElapsed = 0.f;
	TotalScore = 0;
	bGotToEnd = false;
	bFinalScoreCalculated = false;
	RawMultiplier = MinMultiplier;
	CurrentMultiplier = 1.f;
	bPlayModeEnded = false;
	MilestoneScores.Reset();
	// Must precede BindToWorld, which sets the flag to true at once when the level is not a
	// generated one.
	bPlayModeActive = false;
	BindToWorld();
}

void UCorvainArcadePlayMode::BindToWorld()
{
	// Without a generated level there is no biome to wait for, so the run starts here and
	// IsSuitableBiome is not asked.
	if (!UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		bPlayModeActive = true;
		BiomeStarted();
		return;
	}
	UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	// With no biome manager the flag stays false, so a later call can still bind.
	if (BiomeManager != nullptr && !bBoundToBiome)
	{
		BiomeManager->OnBiomeStateChanged.AddUniqueDynamic(this, &UCorvainArcadePlayMode::HandleBiomeStateChanged);
		bBoundToBiome = true;
	}
}

void UCorvainArcadePlayMode::EndPlayMode()
{
	bPlayModeEnded = true;
	if (UBiomeManager* BiomeManager = UBiomeManager::Get(this))
	{
		BiomeManager->OnBiomeStateChanged.RemoveDynamic(this, &UCorvainArcadePlayMode::HandleBiomeStateChanged);
	}
	// Cleared even when no biome manager was found; otherwise the next BindToWorld would skip the
	// binding.
	bBoundToBiome = false;
}

void UCorvainArcadePlayMode::HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	// Every state other than Running stops an active run. The flag changes before the hook is
	// called, so BiomeStopped and BiomeStarted already see the new state. An unsuitable biome that
	// starts running changes nothing.
	if (NewBiomeState != EBiomeState::Running && bPlayModeActive)
	{
		bPlayModeActive = false;
		BiomeStopped();
	}
	else if (NewBiomeState == EBiomeState::Running && IsSuitableBiome(Biome))
	{
		bPlayModeActive = true;
		BiomeStarted();
	}
}

void UCorvainArcadePlayMode::TickPlayMode(float DeltaSeconds)
{
	// Time also runs while the mode is inactive, so ChallengeTime includes the stretches between
	// biomes.
	TimeElapsed += DeltaSeconds;
	if (bPlayModeActive)
	{
		UpdatePlayMode(DeltaSeconds);
	}
}

void UCorvainArcadePlayMode::UpdatePlayMode(float DeltaSeconds)
{
	// The order matters: milestones are checked against the total of the previous calculation, and
	// bonuses are awarded at the multiplier that stood before this tick's adrenaline update.
	CheckMilestones();
	CalculateScore(false);
	UpdateMultiplier(DeltaSeconds);
}

float UCorvainArcadePlayMode::CalculateTimestamp()
{
	const FDateTime Now = FDateTime::UtcNow();
	const double Seconds = static_cast<double>(Now.ToUnixTimestamp()) + Now.GetMillisecond() / 1000.0;
	return static_cast<float>(Seconds);
}

UCorvainArcadeManager* UCorvainArcadePlayMode::GetOwningManager() const
{
	// Null when the mode is outered to something else; the callers here then do without a manager.
	return Cast<UCorvainArcadeManager>(GetOuter());
}

void UCorvainArcadePlayMode::CalculateBonuses(TArray<FSocialChallengeScoreBonus>& OutBonuses, const FSocialChallengeScoreData& Data, bool bFinal)
{
	if (UCorvainArcadeManager* Manager = GetOwningManager())
	{
		Manager->CalculateBonuses(OutBonuses, Data, bFinal);
		return;
	}
	// CalculateScore passes an array it reuses, so without a manager the entries of the last
	// calculation must go or they would be taken for current bonuses.
	OutBonuses.Reset();
}

bool UCorvainArcadePlayMode::CanRoomBeExplored(const FLevelGenMapRoomInstance& Room) const
{
	const ULevelGenRoomAttributes* Attributes = Room.Room != nullptr ? Room.Room->Attributes : nullptr;
	// A room without room data or attributes counts as explorable.
	return Attributes == nullptr || !Attributes->RoomAttributes.Contains(CantBeExploredAttribute);
}

// Moves the raw multiplier and derives the announced one from it. With Value 0.5 and Count 3, Add
// raises a raw 1 to 2.5, while Set makes it 1.5. AwardBonuses calls this with the growth in count.
void UCorvainArcadePlayMode::AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode Mode, float Value, int32 Count)
{
	if (UseAdrenalineMultiplier())
	{
		return;
	}
	const float Amount = static_cast<float>(Count) * Value;
	switch (Mode)
	{
	case ESocialChallengeMultiplierAdjustmentMode::Set:
		RawMultiplier = Amount;
		break;
	case ESocialChallengeMultiplierAdjustmentMode::Add:
		RawMultiplier += Amount;
		break;
	default:
		return;
	}
	// The lower bound wins when the bounds cross.
	RawMultiplier = RawMultiplier < MinMultiplier ? MinMultiplier : FMath::Min(RawMultiplier, MaxMultiplier);
	// The curve is applied to the result and not to RawMultiplier, so later additions build on the
	// uncurved value.
	const bool bCurve = IsValid(MultiplierCurve);
	SetCurrentMultiplier(bCurve ? MultiplierCurve->GetFloatValue(RawMultiplier) + 1.f : RawMultiplier);
}

void UCorvainArcadePlayMode::SetCurrentMultiplier(float Multiplier)
{
	const float Previous = CurrentMultiplier;
	// Stored before the broadcast, so a listener that asks for the current multiplier gets the new
	// one. An equal value is announced to nobody.
	CurrentMultiplier = Multiplier;
	if (Multiplier < Previous)
	{
		OnMultiplierReset.Broadcast(Multiplier);
	}
	else if (Multiplier > Previous)
	{
		OnMultiplierIncrease.Broadcast(Multiplier);
	}
}

void UCorvainArcadePlayMode::UpdateMultiplier(float DeltaSeconds)
{
	if (!UseAdrenalineMultiplier())
	{
		return;
	}
	const APlayerCharacter* Character = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	const UAdrenalineComponent* Adrenaline = Character != nullptr ? Character->AdrenalineComponent : nullptr;
	// While the component is missing, the last multiplier stays in force.
	if (!IsValid(Adrenaline))
	{
		return;
	}
	const int32 Gap = Adrenaline->GetAdrenalineLevelGap();
	// No gap to the next level: the level counts without a fraction (and nothing divides by 0).
	const float Fraction = Gap > 0 ? static_cast<float>(Adrenaline->AdrenalineProgression % Gap) / static_cast<float>(Gap) : 0.f;
	const float Level = static_cast<float>(Adrenaline->AdrenalineLevel) + Fraction;
	// Cuts down to one decimal. Level 2 with progression 13 and a gap of 40 gives 2.325; at scale
	// 2 that is 4.65, which becomes 4.6.
	float Multiplier = FMath::TruncToFloat(Level * MultiplierScale * 10.f) * 0.1f;
	// The floor here is 1 and not MinMultiplier, and MaxMultiplier is applied last, so it wins if
	// it is below 1.
	Multiplier = FMath::Min(FMath::Max(Multiplier, 1.f), MaxMultiplier);
	RawMultiplier = Multiplier;
	SetCurrentMultiplier(Multiplier);
}

void UCorvainArcadePlayMode::SubmitScore()
{
	UCorvainArcadeManager* Manager = GetOwningManager();
	if (Manager == nullptr)
	{
		return;
	}
	const int64 Id = GetActiveScoreId();
	FSocialChallengeScore Submitted;
	// When the mode allows a single submission and one is on record, nothing is sent and the
	// rankings are merely refreshed.
	if (Manager->GetSubmittedScore(Id, Submitted) && EnforceSingleSubmission())
	{
		Manager->RefreshRankings();
		return;
	}
	// An earlier submission's record stays until the service answers this one (its answer
	// replaces the record), so a failed submission does not lose it.
	Manager->SubmitScore(Id, TotalScore, ScoreData);
}

void UCorvainArcadePlayMode::RefreshModifierNames()
{
	TSet<FName> First;
	TSet<FName> Second;
	GetModifiers(First, Second);
	PlayerModifierNames.Reset();
	EnemyModifierNames.Reset();
	// Both sets are sorted again by each name's own target, so it does not matter into which of
	// the two GetModifiers put a name.
	for (const TSet<FName>* Names : {&First, &Second})
	{
		for (const FName& Name : *Names)
		{
			(UInventory::GetInventoryModifierTargetPlayer(Name) ? PlayerModifierNames : EnemyModifierNames).Add(Name);
		}
	}
}

// Reads the names sorted by RefreshModifierNames, so that has to run after the modifiers change.
bool UCorvainArcadePlayMode::HasPlayerModifierArgument(FName ArgumentName) const
{
	for (const FName& Name : PlayerModifierNames)
	{
		const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(Name);
		const FSpawnArg* Argument = Definition != nullptr ? Definition->FindSpawnArg(ArgumentName) : nullptr;
		// NaN compares as unequal to 0, so without its own test it would count as a set argument.
		if (Argument != nullptr && !FMath::IsNaN(Argument->Value) && Argument->Value != 0.0)
		{
			return true;
		}
	}
	return false;
}
