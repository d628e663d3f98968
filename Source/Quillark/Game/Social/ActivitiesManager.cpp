// The activities manager's set-up, its saved status bookkeeping and the platform bridge.
#include "Game/Social/ActivitiesManager.h"

#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "Game/Social/Activity.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Interfaces/OnlineExternalUIInterface.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "Misc/CoreDelegates.h"
#include "OnlineSubsystem.h"

namespace ActivitiesManagerPrivate
{
	// Completed has no case of its own: it and any value outside the enum take the default and are
	// reported as Completed.
	EOnlineActivityOutcome ToPlatform(EActivityOutcome Outcome)
	{
		switch (Outcome)
		{
		case EActivityOutcome::Failed:
			return EOnlineActivityOutcome::Failed;
		case EActivityOutcome::Cancelled:
			return EOnlineActivityOutcome::Cancelled;
		default:
			return EOnlineActivityOutcome::Completed;
		}
	}

	TArray<FName> Names(std::initializer_list<const TCHAR*> Texts)
	{
		TArray<FName> Result;
		for (const TCHAR* Text : Texts)
		{
			Result.Add(FName(Text));
		}
		return Result;
	}
}

UActivitiesManager::UActivitiesManager()
{
	using ActivitiesManagerPrivate::Names;
	// AllTrophies goes into the hidden list but into neither the base game list nor the expansion
	// list, which share no entry with each other. A new trophy therefore belongs in exactly one of
	// those two, and in the hidden list as well if it is to be hidden.
	AllTrophiesID = FName(TEXT("AllTrophies"));
	BiomeMasteryTrophyIDs = Names({TEXT("AF_Mastery"), TEXT("CD_Mastery"), TEXT("CI_Mastery"), TEXT("SW_Mastery"), TEXT("IC_Mastery"), TEXT("UR_Mastery")});
	HiddenTrophyIDs = Names({TEXT("AllTrophies"), TEXT("CD_Mastery"), TEXT("CI_Mastery"), TEXT("SW_Mastery"), TEXT("IC_Mastery"), TEXT("UR_Mastery"), TEXT("FirstBoss"),
		TEXT("SecondBoss"), TEXT("ThirdBoss"), TEXT("FourthBoss"), TEXT("FifthBoss"), TEXT("Act1Complete"), TEXT("Act2Complete"), TEXT("Act3Complete"), TEXT("FirstResurrect"),
		TEXT("FirstDeath"), TEXT("FinishHouse"), TEXT("FinishAllHouses"), TEXT("FirstDeathInTower"), TEXT("SinglePhaseBoss"), TEXT("ThreePhaseBoss"), TEXT("KillWithSuperWeapons"),
		TEXT("FinishHospital"), TEXT("DLCEnding"), TEXT("SecretEnding")});
	BaseGameTrophyIDs = Names({TEXT("OnboardingComplete"), TEXT("AF_Mastery"), TEXT("CD_Mastery"), TEXT("CI_Mastery"), TEXT("SW_Mastery"), TEXT("IC_Mastery"), TEXT("UR_Mastery"),
		TEXT("FirstBoss"), TEXT("SecondBoss"), TEXT("ThirdBoss"), TEXT("FourthBoss"), TEXT("FifthBoss"), TEXT("Act1Complete"), TEXT("Act2Complete"), TEXT("Act3Complete"),
		TEXT("FirstResurrect"), TEXT("FoundCipherglyph"), TEXT("FinishedCipherglyph"), TEXT("ReloadCombo"), TEXT("MaxProficiency"), TEXT("DailyChallenge"), TEXT("MaxHP"),
		TEXT("CurseActivity"), TEXT("MaxAdrenaline"), TEXT("MaxParasites"), TEXT("FirstDeath"), TEXT("FindLogs"), TEXT("FinishHouse"), TEXT("FinishAllHouses"), TEXT("FinishMural")});
	ExpansionTrophyIDs = Names({TEXT("FirstDeathInTower"), TEXT("SinglePhaseBoss"), TEXT("ThreePhaseBoss"), TEXT("KillWithSuperWeapons"), TEXT("FinishHospital"), TEXT("DLCEnding"),
		TEXT("SecretEnding")});
}

void UActivitiesManager::Initialize()
{
	// Without a subsystem, or without its identity interface, GameActivityInterface stays null and
	// the bridge functions at the end of the file return without doing anything, while the save
	// records are still kept.
	if (IOnlineSubsystem* Subsystem = IOnlineSubsystem::Get())
	{
		if (const TSharedPtr<IOnlineExternalUI> ExternalUI = Subsystem->GetExternalUIInterface())
		{
			// The handler captures nothing, so it does not depend on this manager being alive; it
			// only passes the platform's overlay state on to the engine-wide delegate.
			ExternalUI->AddOnExternalUIChangeDelegate_Handle(FOnExternalUIChangeDelegate::CreateStatic([](bool bIsOpening) { FCoreDelegates::OnExternalUIChange.Broadcast(bIsOpening); }));
		}
		if (const IOnlineIdentityPtr Identity = Subsystem->GetIdentityInterface())
		{
			GameActivityInterface = Subsystem->GetGameActivityInterface();
			// Player 0 may have no id yet, for example when nobody is signed in. The interface can
			// thus be valid while the id is not, which is why the bridge tests both before it
			// dereferences the id.
			LocalUserId = Identity->GetUniquePlayerId(0);
		}
	}
	if (GameActivityInterface.IsValid())
	{
		// The platform's requests to go to an activity arrive as launch intents.
		GameActivityInterface->AddOnGameActivityActivationRequestedDelegate_Handle(FOnGameActivityActivationRequestedDelegate::CreateWeakLambda(this,
			[this](const FUniqueNetId&, const FString& ActivityId, const FOnlineSessionSearchResult*) { ActivityIntentRecieved(ActivityId); }));
	}
	// Must come before the loop, since SetupActivity takes the runtime state from these records.
	SanitizeSavedActivities();
	for (const TSubclassOf<UActivity>& Class : ActivitiesClass)
	{
		// An entry of the configured class list can be empty, so it is skipped here and Activities
		// only receives real objects; several loops below dereference its elements without a test.
		if (Class.Get() == nullptr || !Class->IsChildOf(UActivity::StaticClass()))
		{
			continue;
		}
		UActivity* Activity = NewObject<UActivity>(this, Class.Get());
		SetupActivity(Activity);
		Activities.Add(Activity);
	}
	// Walks Activities, so it has to follow the loop that fills it.
	IndexStatConditions();
	bInitialized = true;
}

void UActivitiesManager::BeginDestroy()
{
	Super::BeginDestroy();
	// BeginDestroy also runs for objects that never went through Initialize, the class default
	// object among them, so nothing set up there can be taken for granted.
	if (GameActivityInterface.IsValid())
	{
		// The activation handler was bound as a weak lambda on this object, so it can be cleared
		// by object and no handle has to be stored.
		GameActivityInterface->ClearOnGameActivityActivationRequestedDelegates(this);
	}
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetContext()))
	{
		// Removing a dynamic binding that was never added does nothing, so it need not be known
		// whether the handler is bound.
		Social->OnConnectingFinished.RemoveDynamic(this, &UActivitiesManager::ConnectionFinished);
	}
}

void UActivitiesManager::IndexStatConditions()
{
	// Rebuilds the set of names from scratch. A statistic read by three conditions ends up as one
	// entry, because adding an existing key to the map replaces its value. No counter is read from
	// the save game here; each name just gets -1.
	StatIndex.Reset();
	const auto Index = [this](const FActivityCondition& Condition) {
		if (Condition.TaskType == EConditionType::Stat)
		{
			StatIndex.Add(Condition.Stat, -1);
		}
	};
	for (const UActivity* Activity : Activities)
	{
		for (const FActivityCondition& Condition : Activity->Conditions)
		{
			Index(Condition);
		}
		for (const FActivitySubTask& SubTask : Activity->SubTasks)
		{
			for (const FActivityCondition& Condition : SubTask.SubTasks)
			{
				Index(Condition);
			}
		}
	}
}

const UObject* UActivitiesManager::GetContext() const
{
	const UCorvainGameInstance* Instance = Cast<UCorvainGameInstance>(GetOuter());
	// The cast gives both arms of the conditional one type; the game instance and the manager
	// classes do not convert to each other.
	return Instance != nullptr ? static_cast<const UObject*>(Instance) : this;
}

UCorvainSaveGame* UActivitiesManager::GetSaveGame() const
{
	return UCorvainSaveGame::Get(GetContext());
}

bool UActivitiesManager::IsStorableName(FName Name)
{
	// The limit counts UTF-8 bytes, not characters: 128 ASCII letters pass, while 43 characters of
	// three bytes each make 129 and are refused.
	return !Name.IsNone() && FTCHARToUTF8(*Name.ToString()).Length() <= MaxSavedNameBytes;
}

// Repairs the records in place in the save game, so later readers see the corrected values. It
// does nothing without a save game and can be run again at any time, as a second pass finds
// nothing left to change.
void UActivitiesManager::SanitizeSavedActivities()
{
	UCorvainSaveGame* SaveGame = GetSaveGame();
	if (SaveGame == nullptr)
	{
		return;
	}
	// Values 0 to 4 are kept; 5, which is COUNT, and anything above it become Unavailable.
	const auto Known = [](EActivityStatus Status) { return static_cast<uint8>(Status) < static_cast<uint8>(EActivityStatus::COUNT) ? Status : EActivityStatus::Unavailable; };
	TMap<FName, FActivityData>& Records = SaveGame->ActivitiesData.Activities;
	for (auto It = Records.CreateIterator(); It; ++It)
	{
		if (!IsStorableName(It->Key))
		{
			// Removing through the iterator keeps it usable, so the loop goes on with the next
			// entry; removing by key from the map would not give that guarantee.
			It.RemoveCurrent();
			continue;
		}
		FActivityData& Data = It->Value;
		Data.ActivityStatus = Known(Data.ActivityStatus);
		int32 Kept = 0;
		for (auto Task = Data.TaskStatus.CreateIterator(); Task; ++Task)
		{
			// Kept starts at zero for each activity and counts only the tasks that stay, so a bad
			// name does not use up a place. With 2 bad names and 257 good ones, 256 remain; which
			// one is dropped depends on the map's iteration order.
			if (!IsStorableName(Task->Key) || Kept >= MaxSavedTasks)
			{
				Task.RemoveCurrent();
				continue;
			}
			Task->Value = Known(Task->Value);
			++Kept;
		}
	}
}

// A missing record is created with the status Unavailable and no tasks. The pointer leads into the
// map's own storage, so use it at once and do not hold it across another call that may add a
// record.
FActivityData* UActivitiesManager::FindOrAddRecord(FName ActivityId)
{
	UCorvainSaveGame* SaveGame = GetSaveGame();
	return SaveGame != nullptr ? &SaveGame->ActivitiesData.Activities.FindOrAdd(ActivityId) : nullptr;
}

// Unlike FindOrAddRecord this never creates an entry, so the status queries leave the save game
// unchanged.
const FActivityData* UActivitiesManager::FindRecord(FName ActivityId) const
{
	const UCorvainSaveGame* SaveGame = GetSaveGame();
	return SaveGame != nullptr ? SaveGame->ActivitiesData.Activities.Find(ActivityId) : nullptr;
}

UActivity* UActivitiesManager::FindActivity(FName ActivityId) const
{
	// If two objects share an id, the first in Activities wins and the second cannot be reached by
	// id.
	UActivity* const* Found = Activities.FindByPredicate([ActivityId](const UActivity* Activity) { return Activity != nullptr && Activity->ActivityId == ActivityId; });
	return Found != nullptr ? *Found : nullptr;
}

bool UActivitiesManager::NamesTask(const UActivity& Activity, FName TaskId)
{
	const auto In = [TaskId](const TArray<FActivityCondition>& Conditions) { return Conditions.ContainsByPredicate([TaskId](const FActivityCondition& C) { return C.TaskId == TaskId; }); };
	// The sub-task's own id counts as well as those of its conditions, because StartTask and
	// EndTask store both kinds in the same TaskStatus map.
	return In(Activity.Conditions) || Activity.SubTasks.ContainsByPredicate([TaskId, &In](const FActivitySubTask& SubTask) { return SubTask.TaskId == TaskId || In(SubTask.SubTasks); });
}

bool UActivitiesManager::IsPlatformTask(FName ActivityId, FName TaskId) const
{
	// A saved task that the activity does not name is the file's, not the platform's business.
	const UActivity* Activity = FindActivity(ActivityId);
	return Activity != nullptr && NamesTask(*Activity, TaskId);
}

// ---- Status.

void UActivitiesManager::StartActivity(FName ActivityId)
{
	if (FActivityData* Record = FindOrAddRecord(ActivityId))
	{
		// Only the saved record changes; the Status of the UActivity object is not touched here,
		// so IsActivityStarted and HasActivityStarted can differ until that is set too.
		Record->ActivityStatus = EActivityStatus::Started;
	}
	StartActivityImpl(ActivityId);
}

void UActivitiesManager::EndActivity(FName ActivityId, EActivityOutcome Outcome)
{
	if (FActivityData* Record = FindOrAddRecord(ActivityId))
	{
		// A failed activity goes back to Available and can be started again, whereas a cancelled
		// one keeps a status of its own, which IsActivityAvailable does not accept. The TaskStatus
		// entries stay as they are in all three cases.
		Record->ActivityStatus = Outcome == EActivityOutcome::Completed ? EActivityStatus::Completed
			: Outcome == EActivityOutcome::Failed							? EActivityStatus::Available
																			: EActivityStatus::Cancelled;
	}
	EndActivityImpl(ActivityId, Outcome);
	if (Outcome == EActivityOutcome::Completed)
	{
		// Ending comes first, then the finished activity is withdrawn so that the platform no
		// longer offers it.
		SetActivityAvailabilityImpl(ActivityId, false);
	}
}

void UActivitiesManager::StartTask(FName ActivityId, FName TaskId)
{
	if (FActivityData* Record = FindOrAddRecord(ActivityId))
	{
		// Adding replaces any earlier status, so starting a task that was Completed puts it back
		// to Started.
		Record->TaskStatus.Add(TaskId, EActivityStatus::Started);
	}
	// The platform interface has no separate call for tasks here: a task is started, ended and
	// made available by its own id, just like an activity.
	StartActivityImpl(TaskId);
}

void UActivitiesManager::EndTask(FName ActivityId, FName TaskId, EActivityOutcome Outcome)
{
	if (FActivityData* Record = FindOrAddRecord(ActivityId))
	{
		// Tasks have no cancelled state in the record: Failed and Cancelled both make the task
		// Available again.
		Record->TaskStatus.Add(TaskId, Outcome == EActivityOutcome::Completed ? EActivityStatus::Completed : EActivityStatus::Available);
	}
	EndActivityImpl(TaskId, Outcome);
	if (Outcome == EActivityOutcome::Completed)
	{
		SetActivityAvailabilityImpl(TaskId, false);
	}
}

void UActivitiesManager::SetActivityAvailability(FName ActivityId, bool bAvailable)
{
	if (FActivityData* Record = FindOrAddRecord(ActivityId))
	{
		// Overwrites whatever status was there, so calling this on a Started or Completed activity
		// loses that state in the save game.
		Record->ActivityStatus = bAvailable ? EActivityStatus::Available : EActivityStatus::Unavailable;
	}
	SetActivityAvailabilityImpl(ActivityId, bAvailable);
}

void UActivitiesManager::SetTaskAvailability(FName ActivityId, FName TaskId, bool bAvailable)
{
	if (FActivityData* Record = FindOrAddRecord(ActivityId))
	{
		Record->TaskStatus.Add(TaskId, bAvailable ? EActivityStatus::Available : EActivityStatus::Unavailable);
	}
	SetActivityAvailabilityImpl(TaskId, bAvailable);
}

bool UActivitiesManager::IsActivityAvailable(FName ActivityId) const
{
	const FActivityData* Record = FindRecord(ActivityId);
	// A started activity still counts as available.
	return Record != nullptr && (Record->ActivityStatus == EActivityStatus::Available || Record->ActivityStatus == EActivityStatus::Started);
}

bool UActivitiesManager::IsActivityStarted(FName ActivityId) const
{
	const FActivityData* Record = FindRecord(ActivityId);
	return Record != nullptr && Record->ActivityStatus == EActivityStatus::Started;
}

bool UActivitiesManager::IsActivityCompleted(FName ActivityId) const
{
	const FActivityData* Record = FindRecord(ActivityId);
	return Record != nullptr && Record->ActivityStatus == EActivityStatus::Completed;
}

bool UActivitiesManager::IsTaskCompleted(FName ActivityId, FName TaskId) const
{
	const FActivityData* Record = FindRecord(ActivityId);
	const EActivityStatus* Status = Record != nullptr ? Record->TaskStatus.Find(TaskId) : nullptr;
	return Status != nullptr && *Status == EActivityStatus::Completed;
}

bool UActivitiesManager::HasActivityStarted(FName ActivityID) const
{
	const UActivity* Activity = FindActivity(ActivityID);
	// Completed counts as started here, while IsActivityStarted returns false for a completed
	// record.
	return Activity != nullptr && (Activity->Status == EActivityStatus::Started || Activity->Status == EActivityStatus::Completed);
}

// ---- Set-up.

void UActivitiesManager::SetupActivity(UActivity* Activity)
{
	const FName Id = Activity->ActivityId;
	if (IsActivityCompleted(Id))
	{
		// The activity's own status decides, and TaskStatus is not consulted: every flag is set
		// even if the saved task map is incomplete.
		Activity->Status = EActivityStatus::Completed;
		for (FActivityCondition& Condition : Activity->Conditions)
		{
			Condition.bCompleted = true;
		}
		for (FActivitySubTask& SubTask : Activity->SubTasks)
		{
			SubTask.bCompleted = true;
			for (FActivityCondition& Condition : SubTask.SubTasks)
			{
				Condition.bCompleted = true;
			}
		}
	}
	else if (IsActivityStarted(Id))
	{
		Activity->Status = EActivityStatus::Started;
		for (FActivityCondition& Condition : Activity->Conditions)
		{
			// The activity could not have started with its start conditions unmet, so those count
			// as done without an entry in the record; the others need a Completed one.
			Condition.bCompleted = Condition.Event == EConditionEvent::Start || IsTaskCompleted(Id, Condition.TaskId);
		}
		for (FActivitySubTask& SubTask : Activity->SubTasks)
		{
			if (SubTask.Event == EConditionEvent::Start)
			{
				SubTask.bCompleted = true;
				continue;
			}
			SubTask.bCompleted = IsTaskCompleted(Id, SubTask.TaskId);
			for (FActivityCondition& Condition : SubTask.SubTasks)
			{
				// A completed sub-task implies all its conditions. Otherwise each is looked up by
				// itself, so a sub-task with one of two conditions saved as Completed resumes half
				// done.
				Condition.bCompleted = SubTask.bCompleted || IsTaskCompleted(Id, Condition.TaskId);
			}
		}
	}
	else
	{
		// A saved Available or Cancelled also lands here, as does a missing record; the saved
		// status itself is left alone.
		Activity->Status = EActivityStatus::Unavailable;
	}
	// Has to be last, as it reads the flags and the status set above.
	ReportTrophiesOf(*Activity);
}

void UActivitiesManager::ReportTrophiesOf(const UActivity& Activity)
{
	// Trophies earned in an earlier session reach the platform again at every start.
	if (Activity.Status == EActivityStatus::Completed && !Activity.TrophyId.IsNone())
	{
		OnAchievementCompleted(Activity.TrophyId);
	}
	// Takes the common base type so that conditions and sub-tasks share it. Finished tasks are
	// reported even when the activity itself is only Started.
	const auto Report = [this](const FActivityBaseTask& Task) {
		if (Task.bCompleted && !Task.TrophyId.IsNone())
		{
			OnAchievementCompleted(Task.TrophyId);
		}
	};
	for (const FActivityCondition& Condition : Activity.Conditions)
	{
		Report(Condition);
	}
	for (const FActivitySubTask& SubTask : Activity.SubTasks)
	{
		Report(SubTask);
		for (const FActivityCondition& Condition : SubTask.SubTasks)
		{
			Report(Condition);
		}
	}
}

void UActivitiesManager::ResetAndSetupActivities()
{
	if (!GameActivityInterface.IsValid() || !LocalUserId.IsValid())
	{
		return;
	}
	// Clears the platform's state first, then hides each known activity, then replays the records.
	// An activity without a record, and each one when there is no save game, therefore ends up
	// unavailable.
	GameActivityInterface->ResetAllActiveActivities(*LocalUserId);
	for (const UActivity* Activity : Activities)
	{
		GameActivityInterface->SetActivityAvailability(*LocalUserId, Activity->ActivityId.ToString(), false);
	}
	const UCorvainSaveGame* SaveGame = GetSaveGame();
	if (SaveGame == nullptr)
	{
		return;
	}
	// The saved names are about to be sent to the platform, so the records are checked again
	// instead of relying on the pass in Initialize.
	SanitizeSavedActivities();
	// A copy: the handlers write nothing, but the record is the user's file and not ours to hold.
	const TMap<FName, FActivityData> Records = SaveGame->ActivitiesData.Activities;
	for (const TPair<FName, FActivityData>& Entry : Records)
	{
		// Filters the activity ids; task names are filtered further down by IsPlatformTask.
		if (FindActivity(Entry.Key) != nullptr)
		{
			HandleActivityOnReset(Entry.Key, Entry.Value);
		}
	}
}

void UActivitiesManager::HandleActivityOnReset(FName ActivityId, const FActivityData& Data)
{
	switch (Data.ActivityStatus)
	{
	case EActivityStatus::Unavailable:
	case EActivityStatus::Completed:
		SetActivityAvailabilityImpl(ActivityId, false);
		break;
	case EActivityStatus::Available:
		SetActivityAvailabilityImpl(ActivityId, true);
		for (const TPair<FName, EActivityStatus>& Task : Data.TaskStatus)
		{
			// An activity that failed is Available again but may still have Started or Completed
			// tasks in its record; those are not sent.
			if ((Task.Value == EActivityStatus::Unavailable || Task.Value == EActivityStatus::Available) && IsPlatformTask(ActivityId, Task.Key))
			{
				SetActivityAvailabilityImpl(Task.Key, Task.Value == EActivityStatus::Available);
			}
		}
		break;
	case EActivityStatus::Started:
		SetActivityAvailabilityImpl(ActivityId, true);
		ResumeActivityImpl(ActivityId, Data);
		break;
	// Cancelled ends here: nothing is sent, so the activity stays unavailable from the reset.
	default:
		break;
	}
}

// ---- The platform bridge: nothing without a game-activity interface; no result is awaited.

void UActivitiesManager::StartActivityImpl(FName Id)
{
	if (GameActivityInterface.IsValid() && LocalUserId.IsValid())
	{
		GameActivityInterface->StartActivity(*LocalUserId, Id.ToString(), FOnlineEventParms());
	}
}

void UActivitiesManager::EndActivityImpl(FName Id, EActivityOutcome Outcome)
{
	if (GameActivityInterface.IsValid() && LocalUserId.IsValid())
	{
		GameActivityInterface->EndActivity(*LocalUserId, Id.ToString(), ActivitiesManagerPrivate::ToPlatform(Outcome), FOnlineEventParms());
	}
}

void UActivitiesManager::SetActivityAvailabilityImpl(FName Id, bool bAvailable)
{
	if (GameActivityInterface.IsValid() && LocalUserId.IsValid())
	{
		GameActivityInterface->SetActivityAvailability(*LocalUserId, Id.ToString(), bAvailable);
	}
}

void UActivitiesManager::ResumeActivityImpl(FName ActivityId, const FActivityData& Data)
{
	if (!GameActivityInterface.IsValid() || !LocalUserId.IsValid())
	{
		return;
	}
	// With A Started, B Completed, C Available and D unknown to the activity, InProgress gets A,
	// Completed gets B, C is only made available and D is skipped.
	TArray<FString> InProgress;
	TArray<FString> Completed;
	for (const TPair<FName, EActivityStatus>& Task : Data.TaskStatus)
	{
		if (!IsPlatformTask(ActivityId, Task.Key))
		{
			continue;
		}
		switch (Task.Value)
		{
		case EActivityStatus::Started:
			InProgress.Add(Task.Key.ToString());
			SetActivityAvailabilityImpl(Task.Key, true);
			break;
		case EActivityStatus::Completed:
			Completed.Add(Task.Key.ToString());
			SetActivityAvailabilityImpl(Task.Key, false);
			break;
		case EActivityStatus::Available:
			SetActivityAvailabilityImpl(Task.Key, true);
			break;
		case EActivityStatus::Unavailable:
			SetActivityAvailabilityImpl(Task.Key, false);
			break;
		default:
			break;
		}
	}
	// Comes after the loop, which has by then filled both lists and set the availability of the
	// tasks they name.
	GameActivityInterface->ResumeActivity(*LocalUserId, ActivityId.ToString(), InProgress, Completed);
}
