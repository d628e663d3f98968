// The play mode's score: the run's statistics into score data, the bonuses' growth into awards
// and the awards into the total.
#include "Game/Arcade/CorvainArcadePlayMode.h"

#include "Components/SceneComponent.h"
#include "CorvainGameplayStatics.h"
#include "Game/Arcade/CorvainArcadeManager.h"
#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenMapRoomInstance.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerStats.h"

namespace
{
// How many keys of Keys are in Within.
int32 CountCommon(const TSet<int32>& Keys, const TSet<int32>& Within)
{
	int32 Count = 0;
	for (const int32 Key : Keys)
	{
		Count += Within.Contains(Key) ? 1 : 0;
	}
	return Count;
}

// Compares archetypes by pointer, so entries without one match each other. The result points into
// the array and is valid until that array changes.
const FSocialChallengeScoreBonus* FindBonus(const TArray<FSocialChallengeScoreBonus>& Bonuses, const USocialChallengeScoreBonusArchetype* Archetype)
{
	return Bonuses.FindByPredicate([Archetype](const FSocialChallengeScoreBonus& Entry) { return Entry.Archetype == Archetype; });
}

const FString& GroupOf(const FSocialChallengeScoreBonus& Entry)
{
	// Static because a reference is returned. Entries without an archetype thus share the group of
	// archetypes whose group is empty.
	static const FString NoGroup;
	return Entry.Archetype != nullptr ? Entry.Archetype->Group.ToString() : NoGroup;
}
}

// Each step feeds the next: statistics to score data, data to bonuses, growth to awards, awards to
// the combined list and that to the total. Later ticks cannot change a final result, because their
// calls are not final.
void UCorvainArcadePlayMode::CalculateScore(bool bFinalScore)
{
	if (bFinalScoreCalculated && !bFinalScore)
	{
		return;
	}
	// Set before the steps below, since AwardBonuses and CombineBonuses read it to treat the final
	// pass differently.
	bFinalScoreCalculated = bFinalScore;
	// Without the local player's state the statistics are unknown: the data stays as it was.
	if (const ACorvainPlayerState* PlayerState = ACorvainPlayerState::Get(this, 0))
	{
		CollectRooms(PlayerState->Stats);
		FillScoreData(PlayerState->Stats);
		UpdateFinish();
	}
	CalculateBonuses(BonusScratch, ScoreData, bFinalScoreCalculated);
	AwardBonuses(BonusScratch);
	// Must follow AwardBonuses, which measures growth against the previous list; done earlier,
	// every growth would be 0. Copying leaves the scratch array its memory for the next pass.
	PreviousScoreBonuses = BonusScratch;
	CombineBonuses();
	SumTotalScore();
	OnScoreCalculated.Broadcast(this, bFinalScore);
}

// Adds to the room sets without emptying them, so rooms of earlier biomes keep counting. The
// offset keeps them apart: with an offset of 1000, room 7 is stored as 1007.
void UCorvainArcadePlayMode::CollectRooms(const FPlayerStats& Stats)
{
	const int32 Offset = GetRoomKeyOffset();
	const ULevelGenMapIngame* BiomeMap = UBiomeManager::GetCurrentBiomeMap(this);
	const ULevelGenMap* Map = BiomeMap != nullptr ? BiomeMap->MapData : nullptr;
	if (Map != nullptr && UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
		{
			if (CanRoomBeExplored(Map->Rooms[Index]))
			{
				ExplorableRoomKeys.Add(Offset + Index);
			}
		}
	}
	for (const int32 Room : Stats.RoomsExplored)
	{
		ExploredRoomKeys.Add(Offset + Room);
	}
	for (const int32 Room : Stats.RoomsCleared)
	{
		ClearedRoomKeys.Add(Offset + Room);
	}
	for (const TPair<int32, int32>& Pair : Stats.NoDamageRooms)
	{
		// Needs the explorable rooms gathered above. Explored and cleared rooms are stored
		// unfiltered and are matched against the explorable ones in FillScoreData.
		if (ExplorableRoomKeys.Contains(Offset + Pair.Key))
		{
			NoDamageRoomKeys.Add(Offset + Pair.Key, Pair.Value);
		}
	}
}

void UCorvainArcadePlayMode::FillScoreData(const FPlayerStats& Stats)
{
	// Rooms that cannot be explored drop out here, so explored and unexplored add up to the
	// explorable ones: 4 of 10 explored leaves 6.
	const int32 Explored = CountCommon(ExploredRoomKeys, ExplorableRoomKeys);
	ScoreData.MoneyObtained = Stats.MoneyCollected;
	// The cast drops the fraction: 59.9 seconds count as 59.
	ScoreData.ChallengeTime = static_cast<int64>(TimeElapsed);
	ScoreData.TimeRemaining = static_cast<int64>(CalculateTimeRemaining());
	ScoreData.PeakAdrenaline = Stats.PeakAdrenaline;
	ScoreData.MeleeKills = Stats.MeleeKills;
	ScoreData.HealthItemsCollected = Stats.HealthItemsCollected;
	ScoreData.WeakPointKills = Stats.WeakPointKills;
	ScoreData.MidAirMeleeKills = Stats.EnemiesKilledByMeleeMidAir;
	ScoreData.AdrenalineResets = Stats.AdrenalineResets;
	ScoreData.EnemiesKilled = Stats.EnemiesKilled;
	ScoreData.SmallEnemiesKilled = Stats.SmallEnemiesKilled;
	ScoreData.MediumEnemiesKilled = Stats.MediumEnemiesKilled;
	ScoreData.LargeEnemiesKilled = Stats.LargeEnemiesKilled;
	ScoreData.BossEnemiesKilled = Stats.BossEnemiesKilled;
	ScoreData.RoomsExplored = Explored;
	ScoreData.RoomsUnexplored = ExplorableRoomKeys.Num() - Explored;
	ScoreData.RoomsCleared = CountCommon(ClearedRoomKeys, ExplorableRoomKeys);
	ScoreData.NoDamageRooms = NoDamageRoomKeys;
	ScoreData.DamageTaken = Stats.DamageTaken;
	ScoreData.DamageTakenInstances = Stats.DamageTakenInstances;
	ScoreData.KeysCollected = Stats.KeysCollected;
	ScoreData.CrystalLizardsKilledTT = Stats.CrystalLizardsKilledTT;
	ScoreData.TimeOfCompletion = CalculateTimestamp();
	// Comes last, so that a derived mode can override any value filled in above.
	UpdateScoreData(ScoreData);
}

void UCorvainArcadePlayMode::UpdateFinish()
{
	if (bGotToEnd)
	{
		ScoreData.CorpseLocation = FVector::ZeroVector;
		ScoreData.FinishType = EChallengeFinishType::GotToEnd;
	}
	else
	{
		// A run that has not reached the end is marked as died, in interim calculations too, at
		// the character's present location or at zero without a character.
		const APlayerCharacter* Character = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
		const USceneComponent* Root = IsValid(Character) ? Character->GetRootComponent() : nullptr;
		ScoreData.CorpseLocation = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
		ScoreData.FinishType = EChallengeFinishType::Died;
	}
	// Out of time overrides both: the base mode, with no time left ever, always finishes so.
	if (!(CalculateTimeRemaining() > 0.f))
	{
		ScoreData.CorpseLocation = FVector::ZeroVector;
		ScoreData.FinishType = EChallengeFinishType::Timeout;
	}
}

// Turns the difference to the previous calculation into awards. From 200 points for 2 instances to
// 300 for 3, at a multiplier of 1.5, the award is a base of 100, a count of 1 and a final score of
// 150.
void UCorvainArcadePlayMode::AwardBonuses(const TArray<FSocialChallengeScoreBonus>& Bonuses)
{
	for (const FSocialChallengeScoreBonus& Bonus : Bonuses)
	{
		const FSocialChallengeScoreBonus* Previous = FindBonus(PreviousScoreBonuses, Bonus.Archetype);
		const int32 BonusGrowth = Bonus.Bonus - (Previous != nullptr ? Previous->Bonus : 0);
		const int32 CountGrowth = Bonus.InstanceCount - (Previous != nullptr ? Previous->InstanceCount : 0);
		// Both must grow together; a final pass awards every archetype it sees for the first time.
		const bool bGrew = BonusGrowth != 0 && CountGrowth != 0;
		if (!bGrew && !(bFinalScoreCalculated && Previous == nullptr))
		{
			continue;
		}
		FSocialChallengeScoreInstance Instance;
		// Seconds into the run, not the Unix time used for TimeOfCompletion.
		Instance.Timestamp = TimeElapsed;
		Instance.Archetype = Bonus.Archetype;
		Instance.BaseScore = BonusGrowth;
		Instance.InstanceCount = CountGrowth;
		Instance.Multiplier = CurrentMultiplier;
		// The fraction is cut: 25 points at 1.5 give 37.
		Instance.FinalScore = static_cast<int32>(static_cast<float>(BonusGrowth) * CurrentMultiplier);
		ScoreInstances.Add(Instance);
		if (Bonus.Archetype != nullptr)
		{
			// Follows the storing of the award, so a bonus does not profit from the multiplier it
			// earns itself; the next one in the list does. The order of the bonuses therefore
			// affects the score.
			AdjustMultiplier(Bonus.Archetype->MultiplierAdjustmentMode, Bonus.Archetype->MultiplierValue, CountGrowth);
		}
		OnBonusAwarded.Broadcast(Instance);
	}
}

// Rebuilds the list from all awards of the run, so a repeated calculation counts nothing twice.
// Awards of 100 and 150 for one archetype become one entry with 250 points and a count of 2.
void UCorvainArcadePlayMode::CombineBonuses()
{
	CombinedScoreBonuses.Reset();
	for (const FSocialChallengeScoreInstance& Instance : ScoreInstances)
	{
		FSocialChallengeScoreBonus* Entry = CombinedScoreBonuses.FindByPredicate([&Instance](const FSocialChallengeScoreBonus& Each) { return Each.Archetype == Instance.Archetype; });
		if (Entry == nullptr)
		{
			// The pointer is used before another entry is added, which could move the array.
			Entry = &CombinedScoreBonuses.Add_GetRef({Instance.Archetype, 0, 0});
		}
		Entry->Bonus += Instance.FinalScore;
		Entry->InstanceCount += Instance.InstanceCount;
	}
	const UCorvainArcadeManager* Manager = GetOwningManager();
	// The final list also names the archetypes that earned nothing. Their zero entries do not
	// change the total.
	if (bFinalScoreCalculated && Manager != nullptr)
	{
		for (const TSubclassOf<USocialChallengeScoreBonusArchetype>& Class : Manager->BonusArchetypes)
		{
			USocialChallengeScoreBonusArchetype* Archetype = Class ? Class->GetDefaultObject<USocialChallengeScoreBonusArchetype>() : nullptr;
			// The class default object stands for the archetype, and the lookup also keeps a class
			// listed twice from getting two entries.
			if (Archetype != nullptr && FindBonus(CombinedScoreBonuses, Archetype) == nullptr)
			{
				CombinedScoreBonuses.Add({Archetype, 0, 0});
			}
		}
	}
	// Stable, so entries of equal order stay in the order in which they were first awarded.
	CombinedScoreBonuses.StableSort([](const FSocialChallengeScoreBonus& A, const FSocialChallengeScoreBonus& B)
	{
		const int32 OrderA = A.Archetype != nullptr ? A.Archetype->SortOrder : 0;
		const int32 OrderB = B.Archetype != nullptr ? B.Archetype->SortOrder : 0;
		return OrderA < OrderB;
	});
}

void UCorvainArcadePlayMode::SumTotalScore()
{
	// Groups compare without regard to case; each group's sum counts only when it is positive.
	// A few archetypes: pairwise comparison, nothing allocated.
	int64 Total = 0;
	for (int32 Index = 0; Index < CombinedScoreBonuses.Num(); ++Index)
	{
		const FString& Group = GroupOf(CombinedScoreBonuses[Index]);
		bool bCounted = false;
		// A group is summed at its first entry; later members find an earlier match and are
		// skipped.
		for (int32 Earlier = 0; Earlier < Index && !bCounted; ++Earlier)
		{
			bCounted = GroupOf(CombinedScoreBonuses[Earlier]).Equals(Group, ESearchCase::IgnoreCase);
		}
		if (bCounted)
		{
			continue;
		}
		int64 GroupTotal = 0;
		// Starting at Index is enough, as no earlier entry belongs to this group.
		for (int32 Later = Index; Later < CombinedScoreBonuses.Num(); ++Later)
		{
			if (GroupOf(CombinedScoreBonuses[Later]).Equals(Group, ESearchCase::IgnoreCase))
			{
				GroupTotal += CombinedScoreBonuses[Later].Bonus;
			}
		}
		// One group's losses cannot eat into another's gains: sums of 250 and -120 give a total of
		// 250, not 130.
		Total += GroupTotal >= 1 ? GroupTotal : 0;
	}
	// Replaces the old total instead of adding to it, because the list covers the whole run.
	TotalScore = Total;
}
