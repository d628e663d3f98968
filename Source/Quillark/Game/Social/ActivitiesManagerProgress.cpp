// The periodic evaluation of the activities' conditions and the progress queries.
#include "Game/Social/ActivitiesManager.h"

#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Social/Activity.h"
#include "Quillark.h"

namespace ActivitiesProgressPrivate
{
	bool IsCompletionItem(const FActivityBaseTask& Task)
	{
		// Start items open an activity and are no progress towards its end, so the progress counts
		// leave them out.
		return Task.Event != EConditionEvent::Start;
	}

	// Adds to both counters instead of setting them, so callers pass them in zeroed. Sub-task
	// children are counted with bCompletionOnly false, since the event of their parent decides for
	// them and their own is not consulted.
	void CountConditions(const TArray<FActivityCondition>& Conditions, bool bCompletionOnly, int32& CompletedCount, int32& TotalCount)
	{
		for (const FActivityCondition& Condition : Conditions)
		{
			if (!bCompletionOnly || IsCompletionItem(Condition))
			{
				++TotalCount;
				CompletedCount += Condition.bCompleted ? 1 : 0;
			}
		}
	}
}

// ---- Conditions.

int32 UActivitiesManager::GetThingStatsCountForConditions(FName ThingName) const
{
	// The index is used only while Update holds it valid. A stored -1 is a hit like any other, so
	// a thing never counted is not searched for again; a name outside the index falls back to the
	// save's own look-up.
	if (bStatIndexValid)
	{
		if (const int32* Value = StatIndex.Find(ThingName))
		{
			return *Value;
		}
	}
	const UCorvainSaveGame* SaveGame = GetSaveGame();
	return SaveGame != nullptr ? SaveGame->GetThingStatsCount(ThingName) : -1;
}

void UActivitiesManager::BuildStatIndex()
{
	// One pass over the save's counters for every Stat name of the conditions, so that an
	// evaluation costs the counters once rather than once per condition.
	for (TPair<FName, int32>& Entry : StatIndex)
	{
		// Only the values are reset. The pass adds no keys, so counters that no key asks for are
		// skipped, and a key without a record keeps -1.
		Entry.Value = -1;
	}
	const UCorvainSaveGame* SaveGame = GetSaveGame();
	if (SaveGame == nullptr)
	{
		// Still marked valid, so that without a save the indexed names read -1 straight from the
		// index.
		bStatIndexValid = true;
		return;
	}
	TSet<FName> Found;
	for (const FPersistentThingStatistics& Record : SaveGame->Stats.ThingStats)
	{
		int32* Value = StatIndex.Find(Record.ThingName);
		// The first record of a name counts, as the save game's own look-up finds it.
		if (Value != nullptr && !Found.Contains(Record.ThingName))
		{
			Found.Add(Record.ThingName);
			*Value = Record.Counter;
		}
	}
	bStatIndexValid = true;
}

int32 FActivityCondition::GetCurrentValue(const UActivitiesManager* Manager) const
{
	switch (TaskType)
	{
	case EConditionType::Stat:
		return Manager->GetThingStatsCountForConditions(Stat);
	case EConditionType::Trait:
	{
		const UCorvainSaveGame* SaveGame = Manager->GetSaveGame();
		const FInventoryWeaponTraitData* Trait = SaveGame != nullptr ? SaveGame->InventoryData.WeaponTraits.FindByPredicate([this](const FInventoryWeaponTraitData& Data) { return Data.Name == Stat; }) : nullptr;
		// A trait not in the inventory reads 0, where an uncounted stat reads -1: with MinValue 0
		// the trait test passes and the stat test does not.
		return Trait != nullptr ? Trait->UnlockedLevel : 0;
	}
	case EConditionType::Rank:
		return UCorvainGameplayStatics::GetMultiplayerRank(Manager->GetContext());
	default:
		return 0;
	}
}

// Callers skip conditions already completed; without that, the trophy would be reported again at
// each evaluation. Once set, bCompleted is not taken back here, so a counter that falls below
// MinValue later does not reopen the condition.
bool FActivityCondition::Evaluate(UActivitiesManager* Manager, FName ActivityId)
{
	bool bMet = false;
	if (TaskType == EConditionType::Flag)
	{
		const UCorvainSaveGame* SaveGame = Manager->GetSaveGame();
		bMet = SaveGame != nullptr && SaveGame->GetFlagNonTransient(Flag);
	}
	else if (TaskType == EConditionType::Stat || TaskType == EConditionType::Trait || TaskType == EConditionType::Rank)
	{
		bMet = GetCurrentValue(Manager) >= MinValue;
	}
	if (bMet)
	{
		Manager->EndTask(ActivityId, TaskId, EActivityOutcome::Completed);
		bCompleted = true;
	}
	if (bCompleted && !TrophyId.IsNone())
	{
		Manager->OnAchievementCompleted(TrophyId);
	}
	return bCompleted;
}

// An empty group has nothing unmet and completes at its first evaluation.
bool FActivitySubTask::Evaluate(UActivitiesManager* Manager, FName ActivityId)
{
	bool bAllMet = true;
	for (FActivityCondition& Condition : SubTasks)
	{
		if (!Condition.bCompleted)
		{
			// The &= does not short-circuit, which matters because Evaluate has effects. With
			// three open conditions of which only the first is unmet, the other two still end
			// their tasks and report their trophies in this pass, while the group itself stays
			// open.
			bAllMet &= Condition.Evaluate(Manager, ActivityId);
		}
	}
	bCompleted = bAllMet;
	if (!bCompleted)
	{
		return false;
	}
	Manager->EndTask(ActivityId, TaskId, EActivityOutcome::Completed);
	if (!TrophyId.IsNone())
	{
		Manager->OnAchievementCompleted(TrophyId);
	}
	return true;
}

// ---- The evaluation.

void UActivitiesManager::Update(float DeltaSeconds)
{
	UpdateAccumulator += DeltaSeconds;
	// The limit has to be exceeded, not just reached, and the surplus is discarded. If
	// MaxUpdateTime were 1 and each frame took 0.4, the sum would go 0.4, 0.8, 1.2: the third
	// frame evaluates and the next count starts from 0, not 0.2.
	if (!(UpdateAccumulator > MaxUpdateTime))
	{
		return;
	}
	UpdateAccumulator = 0.f;
	BuildStatIndex();
	for (UActivity* Activity : Activities)
	{
		if (Activity != nullptr)
		{
			EvaluateActivity(*Activity);
		}
	}
	// Counters may change before the next evaluation, so queries made in between must read the
	// save and not this snapshot.
	bStatIndexValid = false;
}

void UActivitiesManager::EvaluateActivity(UActivity& Activity)
{
	// An activity takes at most one step per evaluation: one that starts now has its completion
	// tested at the next. Completed activities fall to the default and are left alone.
	switch (Activity.Status)
	{
	case EActivityStatus::Unavailable:
	case EActivityStatus::Available:
		EvaluateStart(Activity);
		break;
	case EActivityStatus::Started:
		EvaluateCompletion(Activity);
		break;
	default:
		break;
	}
}

void UActivitiesManager::OpenTask(FName ActivityId, FName TaskId)
{
	SetTaskAvailability(ActivityId, TaskId, true);
	StartTask(ActivityId, TaskId);
}

// Opens the activity once no Start item is left unmet; one without Start items opens at its first
// evaluation. Items completed in earlier passes are skipped, so they need not all be met at the
// same moment.
bool UActivitiesManager::EvaluateStart(UActivity& Activity)
{
	const FName Id = Activity.ActivityId;
	bool bOpen = true;
	for (FActivityCondition& Condition : Activity.Conditions)
	{
		if (Condition.Event == EConditionEvent::Start && !Condition.bCompleted)
		{
			bOpen &= Condition.Evaluate(this, Id);
		}
	}
	for (FActivitySubTask& SubTask : Activity.SubTasks)
	{
		if (SubTask.Event == EConditionEvent::Start && !SubTask.bCompleted)
		{
			bOpen &= SubTask.Evaluate(this, Id);
		}
	}
	if (!bOpen)
	{
		return false;
	}
	SetActivityAvailability(Id, true);
	StartActivity(Id);
	Activity.Status = EActivityStatus::Started;
	UE_LOG(LogQuillark, Display, TEXT("Activities: %s Started"), *Id.ToString());
	// Only now are the tasks that lead to completion opened. The Start items are left out, as they
	// were completed on the way here.
	for (const FActivityCondition& Condition : Activity.Conditions)
	{
		if (Condition.Event == EConditionEvent::Complete)
		{
			OpenTask(Id, Condition.TaskId);
		}
	}
	for (const FActivitySubTask& SubTask : Activity.SubTasks)
	{
		if (SubTask.Event != EConditionEvent::Complete)
		{
			continue;
		}
		OpenTask(Id, SubTask.TaskId);
		// Sub-conditions are opened along with their parent, whatever their own Event says.
		for (const FActivityCondition& Condition : SubTask.SubTasks)
		{
			OpenTask(Id, Condition.TaskId);
		}
	}
	return true;
}

// An activity without open Complete items is finished at the first evaluation after its start.
bool UActivitiesManager::EvaluateCompletion(UActivity& Activity)
{
	const FName Id = Activity.ActivityId;
	bool bDone = true;
	for (FActivityCondition& Condition : Activity.Conditions)
	{
		if (Condition.Event == EConditionEvent::Complete && !Condition.bCompleted)
		{
			bDone &= Condition.Evaluate(this, Id);
		}
	}
	for (FActivitySubTask& SubTask : Activity.SubTasks)
	{
		if (SubTask.Event == EConditionEvent::Complete && !SubTask.bCompleted)
		{
			bDone &= SubTask.Evaluate(this, Id);
		}
	}
	if (!bDone)
	{
		return false;
	}
	EndActivity(Id, EActivityOutcome::Completed);
	// Leaving Started is what keeps the next evaluation from ending the activity and reporting its
	// trophy again.
	Activity.Status = EActivityStatus::Completed;
	if (Activity.TrophyId.IsNone())
	{
		UE_LOG(LogQuillark, Display, TEXT("Activities: %s Completed"), *Id.ToString());
		return true;
	}
	OnAchievementCompleted(Activity.TrophyId);
	UE_LOG(LogQuillark, Display, TEXT("Activities: %s Completed, trophy %s recorded"), *Id.ToString(), *Activity.TrophyId.ToString());
	return true;
}

// ---- Progress queries.

float UActivitiesManager::CalculateCompletionPercentage(float A, float B)
{
	// Nothing counted is nothing done, not a division by zero.
	return B > 0.f ? A / B : 0.f;
}

// The result is a fraction from 0 to 1. Each condition and each sub-task weighs one item, and a
// sub-task adds the share of its children that is done. With one of two conditions done and three
// of four children in a single sub-task, the score is 1 + 0.75 over 3 items, about 0.58.
float UActivitiesManager::GetActivityCompletionPercentage(FName ActivityID) const
{
	const UActivity* Activity = FindActivity(ActivityID);
	if (Activity == nullptr)
	{
		return 0.f;
	}
	int32 CompletedConditions = 0;
	int32 Items = 0;
	ActivitiesProgressPrivate::CountConditions(Activity->Conditions, true, CompletedConditions, Items);
	float Score = static_cast<float>(CompletedConditions);
	for (const FActivitySubTask& SubTask : Activity->SubTasks)
	{
		if (ActivitiesProgressPrivate::IsCompletionItem(SubTask))
		{
			int32 Completed = 0;
			int32 Total = 0;
			ActivitiesProgressPrivate::CountConditions(SubTask.SubTasks, false, Completed, Total);
			++Items;
			Score += CalculateCompletionPercentage(Completed, Total);
		}
	}
	return CalculateCompletionPercentage(Score, Items);
}

// Looks only at the activity's direct conditions; the id of a sub-task or of one of its children
// yields false.
bool UActivitiesManager::GetActivityConditionCompletion(FName ActivityID, FName TaskID) const
{
	for (const UActivity* Activity : Activities)
	{
		if (Activity == nullptr || Activity->ActivityId != ActivityID)
		{
			continue;
		}
		if (const FActivityCondition* Condition = Activity->Conditions.FindByPredicate([TaskID](const FActivityCondition& C) { return C.TaskId == TaskID; }))
		{
			return Condition->bCompleted;
		}
	}
	return false;
}

void UActivitiesManager::GetActivitySubTaskCount(FName ActivityID, FName TaskID, int32& CompletedCount, int32& TotalCount) const
{
	CompletedCount = 0;
	TotalCount = 0;
	const UActivity* Activity = FindActivity(ActivityID);
	if (Activity == nullptr)
	{
		return;
	}
	// The activity's own id stands for its direct conditions; its sub-tasks are not part of this
	// count. An unknown task leaves both counts at 0, which GetActivitySubTaskPercentage turns
	// into 0.
	if (TaskID == ActivityID)
	{
		ActivitiesProgressPrivate::CountConditions(Activity->Conditions, true, CompletedCount, TotalCount);
		return;
	}
	if (const FActivitySubTask* SubTask = Activity->SubTasks.FindByPredicate([TaskID](const FActivitySubTask& S) { return S.TaskId == TaskID; }))
	{
		ActivitiesProgressPrivate::CountConditions(SubTask->SubTasks, false, CompletedCount, TotalCount);
	}
}

float UActivitiesManager::GetActivitySubTaskPercentage(FName ActivityID, FName TaskID) const
{
	int32 Completed = 0;
	int32 Total = 0;
	GetActivitySubTaskCount(ActivityID, TaskID, Completed, Total);
	return CalculateCompletionPercentage(Completed, Total);
}

float UActivitiesManager::GetWeaponTraitCompletionPercentage(FName WeaponID, FName TraitName) const
{
	const UCorvainSaveGame* SaveGame = GetSaveGame();
	const FCachedWeaponData* Weapon = SaveGame != nullptr ? SaveGame->WeaponTraitsProgress.FindByPredicate([WeaponID](const FCachedWeaponData& W) { return W.WeaponName == WeaponID; }) : nullptr;
	const FCachedWeaponTraitData* Trait = Weapon != nullptr ? Weapon->TraitsData.FindByPredicate([TraitName](const FCachedWeaponTraitData& T) { return T.Name == TraitName; }) : nullptr;
	if (Trait == nullptr)
	{
		return 0.f;
	}
	// The first level is enough for full completion; progress is read only while the trait is
	// still below it.
	return Trait->UnlockedLevel >= 1 ? 1.f : Trait->NextLevelProgress;
}

float UActivitiesManager::GetWeaponMasteryCompletionPercentage(FName WeaponID, const TArray<FName>& TraitNames) const
{
	float Sum = 0.f;
	for (const FName TraitName : TraitNames)
	{
		Sum += GetWeaponTraitCompletionPercentage(WeaponID, TraitName);
	}
	// A trait with no entry adds 0 but still counts in the divisor: values of 1, 0.5 and a missing
	// one give 1.5 / 3 = 0.5. An empty list gives 0.
	return CalculateCompletionPercentage(Sum, TraitNames.Num());
}

bool UActivitiesManager::HasDiscoveredWeaponTrait(FName WeaponID, FName TraitName) const
{
	const UCorvainSaveGame* SaveGame = GetSaveGame();
	const FCachedWeaponData* Weapon = SaveGame != nullptr ? SaveGame->WeaponTraitsProgress.FindByPredicate([WeaponID](const FCachedWeaponData& W) { return W.WeaponName == WeaponID; }) : nullptr;
	// Being listed is enough: a trait still at level 0 counts as discovered.
	return Weapon != nullptr && Weapon->TraitsData.ContainsByPredicate([TraitName](const FCachedWeaponTraitData& T) { return T.Name == TraitName; });
}
