// Trophies: the record in the save game, the write to the platform's achievements, the queries
// and what has been seen.
#include "Game/Social/ActivitiesManager.h"

#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "Game/Social/Activity.h"
#include "Interfaces/OnlineAchievementsInterface.h"
#include "OnlineSubsystem.h"

// Records a trophy in the session list and in the save, then checks whether it was the last one
// needed for AllTrophiesID. Without a manager the save is still updated and only that check is
// skipped.
void UActivitiesManager::AchievementUnlocked(const UObject* WorldContextObject, FName TrophyID)
{
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	UActivitiesManager* Manager = GameInstance != nullptr ? GameInstance->GetActivitiesManager() : nullptr;
	if (IsValid(Manager))
	{
		Manager->UnlockedAchievements.Add(TrophyID);
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	if (SaveGame == nullptr || TrophyID.IsNone())
	{
		return;
	}
	// A key stored false (an older save, or an edited one) would otherwise stay locked for good.
	SaveGame->AchievementsCompletion.Add(TrophyID, true);
	if (!IsValid(Manager))
	{
		return;
	}
	const TMap<FName, bool>& Completion = SaveGame->AchievementsCompletion;
	const auto Held = [&Completion](const TArray<FName>& Names) { return !Names.ContainsByPredicate([&Completion](FName Name) { return !Completion.Contains(Name); }); };
	// OnAchievementCompleted leads back into this function for AllTrophiesID. The nested call
	// stores it as true before reaching this test, so the test fails there and the recursion ends
	// after one level.
	if (!Manager->IsTrophyUnlocked(Manager->AllTrophiesID) && Held(Manager->BaseGameTrophyIDs) && Held(Manager->ExpansionTrophyIDs))
	{
		Manager->OnAchievementCompleted(Manager->AllTrophiesID);
	}
}

void UActivitiesManager::WriteAchievementToPlatform(FName TrophyID) const
{
	IOnlineSubsystem* Subsystem = IOnlineSubsystem::Get();
	const TSharedPtr<IOnlineAchievements> Achievements = Subsystem != nullptr ? Subsystem->GetAchievementsInterface() : nullptr;
	// Without the platform interface or a local user the write is skipped silently; the record in
	// the save does not depend on it.
	if (!Achievements.IsValid() || !LocalUserId.IsValid())
	{
		return;
	}
	FOnlineAchievementsWriteRef Write = MakeShared<FOnlineAchievementsWrite>();
	// The value is a percentage, so 100 reports the achievement as complete in one write.
	Write->SetFloatStat(TrophyID, 100.0f);
	Achievements->WriteAchievements(*LocalUserId, Write);
}

// Does not check whether the trophy is already held, so each call writes to the platform again;
// the evaluation avoids repeats through bCompleted and Status.
void UActivitiesManager::OnAchievementCompleted(FName TrophyID)
{
	WriteAchievementToPlatform(TrophyID);
	AchievementUnlocked(GetContext(), TrophyID);
}

bool UActivitiesManager::IsTrophyUnlocked(FName TrophyID) const
{
	const UCorvainSaveGame* SaveGame = GetSaveGame();
	const bool* Value = SaveGame != nullptr ? SaveGame->AchievementsCompletion.Find(TrophyID) : nullptr;
	// A missing key and one stored false both mean locked.
	return Value != nullptr && *Value;
}

bool UActivitiesManager::IsTrophyHidden(FName TrophyID) const
{
	// The secret ends with the unlock: a trophy on the hidden list is shown once earned.
	return HiddenTrophyIDs.Contains(TrophyID) && !IsTrophyUnlocked(TrophyID);
}

FName UActivitiesManager::GetStatForTrophy(FName TrophyID)
{
	static const TMap<FName, FName> Table = {
		{FName(TEXT("FindLogs")), FName(TEXT("stat_logs"))},
		{FName(TEXT("KillWithSuperWeapons")), FName(TEXT("stat_hostiles"))},
	};
	const FName* Stat = Table.Find(TrophyID);
	return Stat != nullptr ? *Stat : NAME_None;
}

// Marks the trophies of the activity, its conditions and its sub-tasks as seen whether or not they
// are unlocked, so one earned later is no longer announced as new.
void UActivitiesManager::SeenActivitiesTrophy(FName ActivityID)
{
	UCorvainSaveGame* SaveGame = GetSaveGame();
	if (SaveGame == nullptr)
	{
		return;
	}
	TArray<FName>& Seen = SaveGame->SeenTrophies;
	const auto Add = [&Seen](FName TrophyId) {
		if (!TrophyId.IsNone())
		{
			Seen.AddUnique(TrophyId);
		}
	};
	for (const UActivity* Activity : Activities)
	{
		if (Activity == nullptr || Activity->ActivityId != ActivityID)
		{
			continue;
		}
		Add(Activity->TrophyId);
		for (const FActivityCondition& Condition : Activity->Conditions)
		{
			Add(Condition.TrophyId);
		}
		for (const FActivitySubTask& SubTask : Activity->SubTasks)
		{
			Add(SubTask.TrophyId);
			for (const FActivityCondition& Condition : SubTask.SubTasks)
			{
				Add(Condition.TrophyId);
			}
		}
	}
}

// False is the answer only the first time a started activity is looked at. Already seen, not
// started and no save all return true, meaning nothing new to show.
bool UActivitiesManager::SeenActivity(FName ActivityID)
{
	SeenActivitiesTrophy(ActivityID);
	UCorvainSaveGame* SaveGame = GetSaveGame();
	if (SaveGame == nullptr || SaveGame->SeenActivities.Contains(ActivityID))
	{
		return true;
	}
	if (!HasActivityStarted(ActivityID))
	{
		return true;
	}
	SaveGame->SeenActivities.Add(ActivityID);
	SaveGame->MarkAsDirty(ESavePriority::High);
	return false;
}

bool UActivitiesManager::SeenTrophy(FName TrophyID)
{
	UCorvainSaveGame* SaveGame = GetSaveGame();
	// A locked trophy returns true without being recorded, so it can still be new once it is
	// unlocked.
	if (SaveGame == nullptr || SaveGame->SeenTrophies.Contains(TrophyID) || !IsTrophyUnlocked(TrophyID))
	{
		return true;
	}
	SaveGame->SeenTrophies.Add(TrophyID);
	SaveGame->MarkAsDirty(ESavePriority::High);
	return false;
}

bool UActivitiesManager::NewActivityOrTrophy() const
{
	const UCorvainSaveGame* SaveGame = GetSaveGame();
	if (SaveGame == nullptr)
	{
		return false;
	}
	for (const UActivity* Activity : Activities)
	{
		// Activities not yet started are passed over, matching SeenActivity, which would not
		// record them as seen.
		const bool bShown = Activity != nullptr && (Activity->Status == EActivityStatus::Started || Activity->Status == EActivityStatus::Completed);
		if (bShown && !SaveGame->SeenActivities.Contains(Activity->ActivityId))
		{
			return true;
		}
	}
	const auto NewIn = [this, SaveGame](const TArray<FName>& Names) {
		return Names.ContainsByPredicate([this, SaveGame](FName Name) { return IsTrophyUnlocked(Name) && !SaveGame->SeenTrophies.Contains(Name); });
	};
	return NewIn(BaseGameTrophyIDs) || NewIn(ExpansionTrophyIDs) || NewIn({AllTrophiesID});
}

// AllTrophiesID needs no call of its own: AchievementUnlocked completes it when the last listed
// trophy is recorded.
void UActivitiesManager::DebugUnlockAllTrophies()
{
	for (const FName TrophyID : BaseGameTrophyIDs)
	{
		OnAchievementCompleted(TrophyID);
	}
	for (const FName TrophyID : ExpansionTrophyIDs)
	{
		OnAchievementCompleted(TrophyID);
	}
}
