// The activities manager on the online test platform: set-up from the save and what the
// platform is told, trophies, the periodic evaluation and its queries, and a save edited by hand.
#include "ActivitiesTestTypes.h"
#include "CorvainSaveGame.h"
#include "OnlineSubsystem.h"
#include "ImGui/ImGuiTestDriver.h"
#include "SocialPlatformTest.h"
#include "SteamStandInClient.h"

namespace
{
	// Limits TakeActivityCalls to activity traffic, so trophy writes made in the same step do not
	// disturb the expected lists.
	const TCHAR* const ActivityCallNames[] = {TEXT("StartActivity"), TEXT("EndActivity"), TEXT("SetActivityAvailability"), TEXT("ResumeActivity"), TEXT("ResetAllActiveActivities")};

	class FActivitiesManagerTest : public FSocialPlatformTest
	{
	protected:
		virtual void SetUp() override
		{
			FSocialPlatformTest::SetUp();
			// The default subsystem is global to the process, so its name is kept for TearDown.
			// The switch comes before MakeManager so that Initialize already runs against the test
			// platform.
			SavedDefault = IOnlineSubsystem::GetDefaultSubsystemName();
			IOnlineSubsystem::ChangeDefaultSubsystem(Host().GetSubsystemName());
			Manager = MakeManager();
		}
		virtual void TearDown() override
		{
			// Undone in the reverse order of SetUp, while the fixture's platform is still up.
			IOnlineSubsystem::ChangeDefaultSubsystem(SavedDefault);
			FSocialPlatformTest::TearDown();
		}

		// A second call within a test plays a restart of the game: the new manager replaces the
		// old one on the instance but works on the same save.
		UActivitiesTestManager* MakeManager()
		{
			UActivitiesTestManager* Made = NewObject<UActivitiesTestManager>(Instance);
			Instance->SetActivitiesManager(Made);
			Made->Initialize();
			return Made;
		}
		UCorvainSaveGame* Save() const { return UCorvainSaveGame::Get(Instance); }
		// Creates the record on first use. A thing this was never called for has no record at all,
		// which the manager reports as -1 and not as 0.
		void SetCounter(FName Thing, int32 Counter)
		{
			FPersistentThingStatistics* Record = Save()->Stats.ThingStats.FindByPredicate([Thing](const FPersistentThingStatistics& R) { return R.ThingName == Thing; });
			if (Record == nullptr)
			{
				Record = &Save()->Stats.ThingStats.AddDefaulted_GetRef();
				Record->ThingName = Thing;
			}
			Record->Counter = Counter;
		}
		// The activity calls the platform received since the last take, "<call> <arguments>".
		TArray<FString> TakeActivityCalls() { return TakeCalls(ActivityCallNames); }
		// Empties the whole call log, including calls whose names were not asked for. Read
		// AchievementWrites before taking, or its writes are gone.
		TArray<FString> TakeCalls(TArrayView<const TCHAR* const> Names)
		{
			TArray<FString> Result;
			for (const FOnlineTestCall& Call : Platform->Calls().ToArray())
			{
				if (Names.Contains(Call.Name))
				{
					// A call without arguments would otherwise end in the separating space, so
					// "ResetAllActiveActivities " is trimmed to match the bare name.
					Result.Add((Call.Name + TEXT(" ") + Call.Args).TrimEnd());
				}
			}
			Platform->Calls().Empty();
			return Result;
		}
		// Leaves the log as it is, so counts add up until something empties it. The trophy is
		// matched as a substring of the arguments: a name contained in another trophy's name would
		// count that one's writes too.
		int32 AchievementWrites(const TCHAR* Trophy) const
		{
			return Platform->Calls().ToArray().FilterByPredicate([Trophy](const FOnlineTestCall& Call) { return Call.Name == TEXT("WriteAchievements") && Call.Args.Contains(Trophy); }).Num();
		}
		// Steps slightly past the interval, since an update of exactly MaxUpdateTime does not
		// evaluate yet.
		void Evaluate() { Manager->Update(Manager->MaxUpdateTime + 0.01f); }

		UActivitiesTestManager* Manager = nullptr;
		FName SavedDefault;
	};
}

TEST_F(FActivitiesManagerTest, AFreshSaveLeavesEveryActivityUnavailableAndTellsThePlatformSo)
{
	Manager->AddActivity(TEXT("One"), {MakeFlagCondition(TEXT("OneFlag"), TEXT("F"))});
	Manager->AddActivity(TEXT("Two"));
	for (const UActivity* Activity : Manager->GetActivities())
	{
		EXPECT_EQ(Activity->Status, EActivityStatus::Unavailable) << *Activity->ActivityId.ToString();
	}
	// AddActivity has already set each activity up, so the log is cleared to keep only what the
	// full reset sends.
	Platform->Calls().Empty();
	Manager->ResetAndSetupActivities();
	EXPECT_EQ(TakeActivityCalls(), TArray<FString>({TEXT("ResetAllActiveActivities"), TEXT("SetActivityAvailability One false"), TEXT("SetActivityAvailability Two false")}));
}

TEST_F(FActivitiesManagerTest, ASavedStartedActivityIsResumedWithItsTasksInMapOrder)
{
	FActivityData& Record = Save()->ActivitiesData.Activities.Add(TEXT("Act"));
	Record.ActivityStatus = EActivityStatus::Started;
	Record.TaskStatus.Add(TEXT("A"), EActivityStatus::Started);
	Record.TaskStatus.Add(TEXT("B"), EActivityStatus::Completed);
	Record.TaskStatus.Add(TEXT("C"), EActivityStatus::Available);
	// This task is in the record but not among the activity's conditions below, so it must not
	// appear in any platform call.
	Record.TaskStatus.Add(TEXT("NotOurs"), EActivityStatus::Started);
	const UActivity* Activity = Manager->AddActivity(TEXT("Act"), {MakeFlagCondition(TEXT("A"), TEXT("FA")), MakeFlagCondition(TEXT("B"), TEXT("FB")), MakeFlagCondition(TEXT("C"), TEXT("FC"))});
	EXPECT_EQ(Activity->Status, EActivityStatus::Started);
	// Only a task saved as Completed marks its condition completed; one saved as Started stays
	// open.
	EXPECT_FALSE(Activity->Conditions[0].bCompleted);
	EXPECT_TRUE(Activity->Conditions[1].bCompleted);
	Platform->Calls().Empty();
	Manager->ResetAndSetupActivities();
	// The activity is withdrawn by the reset and then offered again from the record. Completed B
	// is made unavailable, while A and C are available. The resume call lists started tasks in the
	// first bracket and completed ones in the second, so C, merely available, is in neither.
	EXPECT_EQ(TakeActivityCalls(), TArray<FString>({TEXT("ResetAllActiveActivities"), TEXT("SetActivityAvailability Act false"), TEXT("SetActivityAvailability Act true"),
		TEXT("SetActivityAvailability A true"), TEXT("SetActivityAvailability B false"), TEXT("SetActivityAvailability C true"), TEXT("ResumeActivity Act [A] [B]")}))
		<< "a task the activity does not name never reaches the platform";
}

TEST_F(FActivitiesManagerTest, StatusOperationsWriteTheRecordAndTellThePlatform)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Call;
		EActivityStatus Activity;
		EActivityStatus Task;
		TArray<FString> Calls;
	};
	const FName Id(TEXT("Act"));
	const FName Task(TEXT("T"));
	// The rows share one record and run in order, each starting from what the previous one left.
	// The task completed in the second row therefore stays Completed until the last row changes
	// it, and moving or removing a row changes what the later ones must expect. The digits in the
	// calls are the outcomes: 0 completed, 1 failed, 2 cancelled.
	const FCase Cases[] = {
		{TEXT("end task failed"), [&] { Manager->EndTask(Id, Task, EActivityOutcome::Failed); }, EActivityStatus::Unavailable, EActivityStatus::Available, {TEXT("EndActivity T 1")}},
		{TEXT("end task completed"), [&] { Manager->EndTask(Id, Task, EActivityOutcome::Completed); }, EActivityStatus::Unavailable, EActivityStatus::Completed, {TEXT("EndActivity T 0"), TEXT("SetActivityAvailability T false")}},
		{TEXT("start"), [&] { Manager->StartActivity(Id); }, EActivityStatus::Started, EActivityStatus::Completed, {TEXT("StartActivity Act")}},
		{TEXT("end cancelled"), [&] { Manager->EndActivity(Id, EActivityOutcome::Cancelled); }, EActivityStatus::Cancelled, EActivityStatus::Completed, {TEXT("EndActivity Act 2")}},
		{TEXT("end failed"), [&] { Manager->EndActivity(Id, EActivityOutcome::Failed); }, EActivityStatus::Available, EActivityStatus::Completed, {TEXT("EndActivity Act 1")}},
		{TEXT("task unavailable"), [&] { Manager->SetTaskAvailability(Id, Task, false); }, EActivityStatus::Available, EActivityStatus::Unavailable, {TEXT("SetActivityAvailability T false")}},
	};
	for (const FCase& Case : Cases)
	{
		Case.Call();
		const FActivityData& Record = Save()->ActivitiesData.Activities.FindChecked(Id);
		EXPECT_EQ(Record.ActivityStatus, Case.Activity) << Case.Name;
		EXPECT_EQ(Record.TaskStatus.FindRef(Task), Case.Task) << Case.Name;
		// Taking the calls also empties the log, so each row sees only its own.
		EXPECT_EQ(TakeActivityCalls(), Case.Calls) << Case.Name;
	}
}

TEST_F(FActivitiesManagerTest, ACompletedActivitysTrophyReachesThePlatformAgainAtEveryStart)
{
	Save()->ActivitiesData.Activities.Add(TEXT("Done")).ActivityStatus = EActivityStatus::Completed;
	// The log is not cleared between the rounds, so the running total equals the round: one write
	// after the first start, two after the second.
	for (int32 Start = 1; Start <= 2; ++Start)
	{
		UActivitiesTestManager* Fresh = MakeManager();
		const UActivity* Activity = Fresh->AddActivity(TEXT("Done"), {MakeFlagCondition(TEXT("Cond"), TEXT("F"), EConditionEvent::Complete, TEXT("CondTrophy"))}, {}, TEXT("DoneTrophy"));
		EXPECT_EQ(Activity->Status, EActivityStatus::Completed);
		EXPECT_EQ(AchievementWrites(TEXT("DoneTrophy")), Start);
		EXPECT_EQ(AchievementWrites(TEXT("CondTrophy")), Start);
	}
	EXPECT_TRUE(Manager->IsTrophyUnlocked(TEXT("DoneTrophy")));
}

TEST_F(FActivitiesManagerTest, HasActivityStartedReadsTheObjectsNotTheRecord)
{
	// A saved record without an activity object separates the two queries: IsActivityStarted
	// answers from the record, HasActivityStarted needs the object. Once AddActivity builds the
	// object from that record, both agree.
	Save()->ActivitiesData.Activities.Add(TEXT("Ghost")).ActivityStatus = EActivityStatus::Started;
	EXPECT_FALSE(Manager->HasActivityStarted(TEXT("Ghost")));
	EXPECT_TRUE(Manager->IsActivityStarted(TEXT("Ghost")));
	Manager->AddActivity(TEXT("Ghost"));
	EXPECT_TRUE(Manager->HasActivityStarted(TEXT("Ghost")));
}

TEST_F(FActivitiesManagerTest, AnEditedSaveIsBoundedBeforeAnythingReadsIt)
{
	FActivityData& Record = Save()->ActivitiesData.Activities.Add(TEXT("Act"));
	// A status outside the enumeration, as a hand-edited file could hold; it must come back as
	// Unavailable.
	Record.ActivityStatus = static_cast<EActivityStatus>(9);
	for (int32 Index = 0; Index < 300; ++Index)
	{
		// The remainder runs from 0 to 6, so every seventh task, T6 first, gets a value that is no
		// status. The 300 entries also exceed MaxSavedTasks.
		Record.TaskStatus.Add(FName(*FString::Printf(TEXT("T%d"), Index)), static_cast<EActivityStatus>(Index % 7));
	}
	// Adding to the map may move its values, so Record is not used after this, and Kept is looked
	// up afresh below.
	Save()->ActivitiesData.Activities.Add(FName(*FString::ChrN(200, TEXT('x'))));
	// The bounds are applied while the new manager initializes, so the damaged records have to be
	// in the save before this.
	UActivitiesTestManager* Fresh = MakeManager();
	const FActivityData& Kept = Save()->ActivitiesData.Activities.FindChecked(TEXT("Act"));
	EXPECT_EQ(Kept.ActivityStatus, EActivityStatus::Unavailable);
	EXPECT_EQ(Kept.TaskStatus.Num(), UActivitiesManager::MaxSavedTasks);
	EXPECT_EQ(Kept.TaskStatus.FindRef(TEXT("T6")), EActivityStatus::Unavailable) << "status 6 is no status";
	EXPECT_EQ(Save()->ActivitiesData.Activities.Num(), 1) << "the 200-byte name is dropped";
	Fresh->ResetAndSetupActivities();
	EXPECT_EQ(TakeActivityCalls(), TArray<FString>({TEXT("ResetAllActiveActivities")})) << "no activity object names it";
}

TEST_F(FActivitiesManagerTest, OnlyActivityClassesMakeObjects)
{
	UActivitiesTestManager* Made = NewObject<UActivitiesTestManager>(Instance);
	// The list must be filled before Initialize, which makes the objects. The null entry is
	// skipped and the repeated class gives a second object of its own, so three entries make two
	// activities.
	Made->ActivitiesClass = {UActivitiesTestActivity::StaticClass(), nullptr, UActivitiesTestActivity::StaticClass()};
	Made->Initialize();
	ASSERT_EQ(Made->GetActivities().Num(), 2);
	EXPECT_EQ(Made->GetActivities()[0]->ActivityId, FName(TEXT("TestActivity")));
	EXPECT_NE(Made->GetActivities()[0], Made->GetActivities()[1]);
}

// ---- Trophies.

TEST_F(FActivitiesManagerTest, ATrophyRecordedTwiceKeepsOneKeyAndAStoredFalseTurnsTrue)
{
	// The key exists but is locked, so recording the trophy has to overwrite the value and not
	// merely find the key.
	Save()->AchievementsCompletion.Add(TEXT("Old"), false);
	for (const TCHAR* Trophy : {TEXT("FirstBoss"), TEXT("FirstBoss"), TEXT("Old")})
	{
		UActivitiesManager::AchievementUnlocked(Instance, Trophy);
	}
	// Three recordings leave two keys: FirstBoss once, and Old.
	EXPECT_EQ(Save()->AchievementsCompletion.Num(), 2);
	EXPECT_TRUE(Manager->IsTrophyUnlocked(TEXT("FirstBoss")));
	EXPECT_TRUE(Manager->IsTrophyUnlocked(TEXT("Old"))) << "a key stored false is unlocked when recorded";
	EXPECT_FALSE(Save()->AchievementsCompletion.Contains(TEXT("AllTrophies")));
}

TEST_F(FActivitiesManagerTest, TheLastMissingTrophyOfEitherListCompletesAllTrophiesOnce)
{
	// One round leaves out the first base game trophy, the other the last expansion trophy, so
	// completion must depend on both lists. The save and the log are reset because the first round
	// leaves everything unlocked.
	for (const bool bLastOfExpansion : {false, true})
	{
		Save()->AchievementsCompletion.Reset();
		Platform->Calls().Empty();
		TArray<FName> All = Manager->GetBaseGameTrophyIDs();
		All.Append(Manager->GetExpansionTrophyIDs());
		const FName Last = bLastOfExpansion ? All.Last() : All[0];
		All.Remove(Last);
		for (const FName Trophy : All)
		{
			Save()->AchievementsCompletion.Add(Trophy, true);
		}
		// The second report of the same trophy must not write AllTrophies again, hence the count
		// of 1 below.
		Manager->OnAchievementCompleted(Last);
		Manager->OnAchievementCompleted(Last);
		EXPECT_TRUE(Manager->IsTrophyUnlocked(TEXT("AllTrophies"))) << bLastOfExpansion;
		EXPECT_EQ(AchievementWrites(TEXT("AllTrophies")), 1) << bLastOfExpansion;
	}
}

TEST_F(FActivitiesManagerTest, HiddenAndSeenTrophies)
{
	EXPECT_FALSE(Manager->IsTrophyHidden(TEXT("AF_Mastery"))) << "never hidden";
	EXPECT_TRUE(Manager->IsTrophyHidden(TEXT("FirstBoss")));
	EXPECT_TRUE(Manager->SeenTrophy(TEXT("FirstBoss"))) << "a locked trophy is not seen";
	EXPECT_TRUE(Save()->SeenTrophies.IsEmpty());
	EXPECT_FALSE(Manager->NewActivityOrTrophy());
	// Unlocking makes the trophy news: NewActivityOrTrophy is true until the first SeenTrophy call
	// records it. That call returns false, later ones true.
	UActivitiesManager::AchievementUnlocked(Instance, TEXT("FirstBoss"));
	EXPECT_FALSE(Manager->IsTrophyHidden(TEXT("FirstBoss")));
	EXPECT_TRUE(Manager->NewActivityOrTrophy());
	EXPECT_FALSE(Manager->SeenTrophy(TEXT("FirstBoss"))) << "newly seen";
	EXPECT_TRUE(Manager->SeenTrophy(TEXT("FirstBoss")));
	EXPECT_FALSE(Manager->NewActivityOrTrophy());
}

TEST_F(FActivitiesManagerTest, SeeingAnActivityThatIsNotUnderWayRecordsOnlyItsTrophies)
{
	Save()->ActivitiesData.Activities.Add(TEXT("Act")).ActivityStatus = EActivityStatus::Available;
	Manager->AddActivity(TEXT("Act"), {MakeFlagCondition(TEXT("C"), TEXT("F"), EConditionEvent::Complete, TEXT("CondTrophy"))}, {}, TEXT("ActTrophy"));
	// The second pass shows that seeing is idempotent: the same two trophies, the activity's
	// before its condition's, and no duplicates.
	for (int32 Call = 0; Call < 2; ++Call)
	{
		EXPECT_TRUE(Manager->SeenActivity(TEXT("Act")));
		EXPECT_TRUE(Save()->SeenActivities.IsEmpty());
		EXPECT_EQ(Save()->SeenTrophies, TArray<FName>({TEXT("ActTrophy"), TEXT("CondTrophy")}));
	}
	Manager->AddActivity(TEXT("Started"));
	// Set on the object directly, to get an activity under way without an evaluation. Such an
	// activity is itself recorded as seen: false the first time, true after.
	Manager->GetActivities().Last()->Status = EActivityStatus::Started;
	EXPECT_FALSE(Manager->SeenActivity(TEXT("Started")));
	EXPECT_TRUE(Manager->SeenActivity(TEXT("Started")));
}

TEST_F(FActivitiesManagerTest, OnlyTwoTrophiesHaveAStatistic)
{
	EXPECT_EQ(UActivitiesManager::GetStatForTrophy(TEXT("FindLogs")), FName(TEXT("stat_logs")));
	EXPECT_EQ(UActivitiesManager::GetStatForTrophy(TEXT("KillWithSuperWeapons")), FName(TEXT("stat_hostiles")));
	EXPECT_EQ(UActivitiesManager::GetStatForTrophy(TEXT("FirstBoss")), NAME_None);
}

// ---- The evaluation.

TEST_F(FActivitiesManagerTest, AnActivityWithoutStartConditionsStartsAtTheFirstEvaluationAfterTheInterval)
{
	UActivity* Activity = Manager->AddActivity(TEXT("Act"), {MakeStatCondition(TEXT("Count"), TEXT("Thing"), 5)});
	Platform->Calls().Empty();
	// Time adds up across updates. After 1.0 nothing has been evaluated; the further 0.01 carries
	// the sum past the interval.
	Manager->Update(1.0f);
	EXPECT_EQ(Activity->Status, EActivityStatus::Unavailable) << "exactly the interval waits";
	Manager->Update(0.01f);
	EXPECT_EQ(Activity->Status, EActivityStatus::Started);
	// The activity is made available and started before its task, and each is made available
	// before it is started.
	EXPECT_EQ(TakeActivityCalls(), TArray<FString>({TEXT("SetActivityAvailability Act true"), TEXT("StartActivity Act"), TEXT("SetActivityAvailability Count true"), TEXT("StartActivity Count")}));
	EXPECT_EQ(Save()->ActivitiesData.Activities.FindChecked(TEXT("Act")).TaskStatus.FindRef(TEXT("Count")), EActivityStatus::Started);
}

TEST_F(FActivitiesManagerTest, AStatConditionCompletesItsActivityOnceTheCounterReachesItsValue)
{
	UActivity* Activity = Manager->AddActivity(TEXT("Act"), {MakeStatCondition(TEXT("Count"), TEXT("Thing"), 5), MakeStatCondition(TEXT("Never"), TEXT("Uncounted"), 0)}, {}, TEXT("ActTrophy"));
	Evaluate();
	// Its statistic has no record, so this condition cannot complete by counting; it is marked by
	// hand to leave Count as the only one open.
	Activity->Conditions[1].bCompleted = true;
	// One below the required 5 must not complete the activity; exactly 5 must.
	SetCounter(TEXT("Thing"), 4);
	Evaluate();
	EXPECT_EQ(Activity->Status, EActivityStatus::Started);
	SetCounter(TEXT("Thing"), 5);
	Platform->Calls().Empty();
	Evaluate();
	EXPECT_EQ(Activity->Status, EActivityStatus::Completed);
	EXPECT_EQ(TakeActivityCalls(), TArray<FString>({TEXT("EndActivity Count 0"), TEXT("SetActivityAvailability Count false"), TEXT("EndActivity Act 0"), TEXT("SetActivityAvailability Act false")}));
	// A further evaluation of a completed activity must not unlock its trophy again.
	Evaluate();
	EXPECT_EQ(Manager->GetUnlockedAchievements().FilterByPredicate([](FName Name) { return Name == TEXT("ActTrophy"); }).Num(), 1);
	EXPECT_TRUE(Manager->IsActivityCompleted(TEXT("Act")));

	UActivity* Uncounted = Manager->AddActivity(TEXT("Other"), {MakeStatCondition(TEXT("Zero"), TEXT("Uncounted"), 0)});
	// The first evaluation starts the activity, the second gives its condition the chance to
	// complete. With no record the counter reads -1, which is below 0.
	Evaluate();
	Evaluate();
	EXPECT_EQ(Uncounted->Status, EActivityStatus::Started) << "a thing never counted (-1) never meets 0";
}

TEST_F(FActivitiesManagerTest, SubTasksCompleteWithTheirLastConditionAndCountForProgress)
{
	// Gate carries the Start event, so it holds back the start and is not part of the progress
	// counted later.
	UActivity* Activity = Manager->AddActivity(TEXT("Act"),
		{MakeFlagCondition(TEXT("Gate"), TEXT("Open"), EConditionEvent::Start), MakeFlagCondition(TEXT("C1"), TEXT("F1")), MakeFlagCondition(TEXT("C2"), TEXT("F2"))},
		{MakeSubTask(TEXT("Set"), {MakeFlagCondition(TEXT("S1"), TEXT("G1")), MakeFlagCondition(TEXT("S2"), TEXT("G2"))})});
	Evaluate();
	EXPECT_EQ(Activity->Status, EActivityStatus::Unavailable);
	Save()->SetFlag(TEXT("Open"));
	Save()->SetFlag(TEXT("F1"));
	Save()->SetFlag(TEXT("G1"));
	// Two evaluations, since the activity has to start through its gate before its completion
	// conditions can count.
	Evaluate();
	Evaluate();
	int32 Completed = -1;
	int32 Total = -1;
	// Passing the activity's own id as the task asks for its direct conditions: C1 is done and C2
	// is not, so 1 of 2. Gate is left out, and Set is asked for by its own id.
	Manager->GetActivitySubTaskCount(TEXT("Act"), TEXT("Act"), Completed, Total);
	EXPECT_EQ(Completed, 1);
	EXPECT_EQ(Total, 2);
	EXPECT_FLOAT_EQ(Manager->GetActivitySubTaskPercentage(TEXT("Act"), TEXT("Act")), 0.5f);
	EXPECT_FLOAT_EQ(Manager->GetActivitySubTaskPercentage(TEXT("Act"), TEXT("Set")), 0.5f);
	// C1, C2 and Set weigh the same, and a half-finished sub-task contributes its fraction, giving
	// 1.5 / 3.
	EXPECT_FLOAT_EQ(Manager->GetActivityCompletionPercentage(TEXT("Act")), 0.5f) << "(1 + 0 + 1/2) / 3";
	// G2 is the last open condition of Set, so the sub-task completes by itself while C2 keeps the
	// activity from completing.
	Save()->SetFlag(TEXT("G2"));
	Evaluate();
	EXPECT_TRUE(Activity->SubTasks[0].bCompleted);
	EXPECT_TRUE(Manager->IsTaskCompleted(TEXT("Act"), TEXT("Set")));
	EXPECT_EQ(Activity->Status, EActivityStatus::Started) << "C2 still open";
}

TEST_F(FActivitiesManagerTest, QuotientsOfNothingAreZero)
{
	// Neither the activity nor its sub-task has a condition, so each percentage would divide by
	// zero if the empty case were not handled.
	Manager->AddActivity(TEXT("Empty"), {}, {MakeSubTask(TEXT("NoConditions"), {})});
	EXPECT_EQ(Manager->GetActivityCompletionPercentage(TEXT("Missing")), 0.f);
	EXPECT_EQ(Manager->GetActivitySubTaskPercentage(TEXT("Empty"), TEXT("NoConditions")), 0.f);
	EXPECT_EQ(Manager->GetActivitySubTaskPercentage(TEXT("Empty"), TEXT("Empty")), 0.f);
	EXPECT_EQ(Manager->GetWeaponMasteryCompletionPercentage(TEXT("Gun"), {}), 0.f);
	FCachedWeaponData& Weapon = Save()->WeaponTraitsProgress.AddDefaulted_GetRef();
	Weapon.WeaponName = TEXT("Gun");
	Weapon.TraitsData = {{TEXT("Fast"), 0, 0.25f}, {TEXT("Strong"), 2, 0.5f}};
	// Fast contributes its 0.25, Strong a whole 1 and Unknown nothing. The sum is divided by the
	// three names asked for, not by the two found.
	EXPECT_FLOAT_EQ(Manager->GetWeaponMasteryCompletionPercentage(TEXT("Gun"), {TEXT("Fast"), TEXT("Strong"), TEXT("Unknown")}), 1.25f / 3.f);
	// Being listed for the weapon is enough to be discovered, even though the second value of Fast
	// is 0.
	EXPECT_TRUE(Manager->HasDiscoveredWeaponTrait(TEXT("Gun"), TEXT("Fast")));
	EXPECT_FALSE(Manager->HasDiscoveredWeaponTrait(TEXT("Gun"), TEXT("Unknown")));
}

TEST_F(FActivitiesManagerTest, TheDumpListsEachFlagAndStatisticOnce)
{
	// Flag1 is repeated inside a sub-task and Stat1 in another activity with a different minimum.
	// The dump must look into sub-tasks and merge by name, leaving Flag1, Stat1 and Stat2.
	Manager->AddActivity(TEXT("A"), {MakeFlagCondition(TEXT("1"), TEXT("Flag1")), MakeStatCondition(TEXT("2"), TEXT("Stat1"), 1)},
		{MakeSubTask(TEXT("S"), {MakeFlagCondition(TEXT("3"), TEXT("Flag1")), MakeStatCondition(TEXT("4"), TEXT("Stat2"), 1)})});
	Manager->AddActivity(TEXT("B"), {MakeStatCondition(TEXT("5"), TEXT("Stat1"), 2)});
	TArray<FName> Flags;
	TArray<FName> Stats;
	Manager->DumpFlagsAndThingStats(Flags, Stats);
	EXPECT_EQ(Flags, TArray<FName>({TEXT("Flag1")}));
	EXPECT_EQ(Stats.Num(), 2);
	EXPECT_TRUE(Stats.Contains(FName(TEXT("Stat2"))));
}

// ---- The debug page, headless.

TEST_F(FActivitiesManagerTest, TheDebugPageShowsEachConditionsProgressAndFiltersBySearch)
{
	Manager->AddActivity(TEXT("DailyChallenge"), {MakeFlagCondition(TEXT("Played"), TEXT("ChallengePlayed")), MakeStatCondition(TEXT("Kills"), TEXT("Thing"), 5)},
		{MakeSubTask(TEXT("Set"), {MakeStatCondition(TEXT("Never"), TEXT("Uncounted"), 2)})});
	Manager->AddActivity(TEXT("FindLogs"));
	SetCounter(TEXT("Thing"), 3);
	FImGuiHost ImGui;
	// The page is drawn inside a window of the test's own; its title is the first element of the
	// path used to find the search field below.
	FImGuiTestDriver Driver(ImGui, [this] {
		ImGui::Begin("Activities");
		Manager->DoImgui();
		ImGui::End();
	});
	Driver.Frame(true);
	EXPECT_EQ(ImGui.GetStackErrorCount(), 0) << *ImGui.GetLastStackError();
	// Statistics show the counter over the required value, with -1 for a thing never counted. The
	// leading tab marks a condition nested in a sub-task.
	for (const TCHAR* Line : {TEXT("Id:    DailyChallenge"), TEXT("State: Unavailable"), TEXT("Played None Flag Complete ChallengePlayed NOT SET"), TEXT("Kills None Stat Complete Thing 3 / 5"),
			 TEXT("Set None SubTask Complete n/a Incomplete"), TEXT("\tNever None Stat Complete Uncounted -1 / 2"), TEXT("Id:    FindLogs")})
	{
		EXPECT_TRUE(Driver.ShowedLine(Line)) << Line << "\n" << *Driver.Shown();
	}
	// Lower case "challenge" has to find DailyChallenge, so the search ignores case. The frame
	// after it redraws the list with the filter applied.
	ASSERT_TRUE(Driver.Type(FImGuiTestDriver::FPath(TEXT("Activities")).Str("Search"), TEXT("challenge")));
	Driver.Frame(true);
	EXPECT_TRUE(Driver.ShowedLine(TEXT("Id:    DailyChallenge")));
	EXPECT_FALSE(Driver.ShowedLine(TEXT("Id:    FindLogs")));
}

// ---- Steam's statistics brought up to the save at a connection.

TEST_F(FActivitiesManagerTest, TheOfflinePassCatchesSteamsStatisticsAndAchievementsUp)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 Counter;
		int32 Stat;
		TArray<FString> Calls;
	};
	// A save ahead of Steam's statistic raises and stores it and reports progress towards 10, even
	// when the counter is already 10. The achievement itself is set only when both sides agree and
	// have reached 10, as with 10 and 12.
	const FCase Cases[] = {
		{TEXT("7 over 5"), 7, 5, {TEXT("SetStat stat_logs 7"), TEXT("StoreStats"), TEXT("IndicateAchievementProgress FindLogs 7/10")}},
		{TEXT("10 and 10"), 10, 10, {TEXT("SetAchievement FindLogs")}},
		{TEXT("10 over 4"), 10, 4, {TEXT("SetStat stat_logs 10"), TEXT("StoreStats"), TEXT("IndicateAchievementProgress FindLogs 10/10")}},
		{TEXT("12 and 12, past the threshold between two connections"), 12, 12, {TEXT("SetAchievement FindLogs")}},
		{TEXT("never counted"), -1, 0, {}},
	};
	FSteamStandInClient::FOptions Options;
	Options.Persona = TEXT("Ana");
	Options.BeaconPort = 0;
	Options.BeaconPortCount = 1;
	for (const FCase& Case : Cases)
	{
		// A new client for each case, so no statistic or logged call carries over.
		FSteamStandInClient Client(Options);
		Client.Start();
		FSteamStandInClient::SetActive(&Client);
		// Seeds Steam's side through the statistics object; this does not show up in the call log
		// compared below.
		Client.GetStats().SetStat(TEXT("stat_logs"), Case.Stat);
		Save()->Stats.ThingStats.Reset();
		// A negative counter stands for no record at all, not for a stored -1.
		if (Case.Counter >= 0)
		{
			SetCounter(TEXT("BP_Audiolog"), Case.Counter);
		}
		NewObject<UActivitiesTestPCManager>(Instance)->UpdateOfflineAchievements(FUniqueNetId(), true);
		// The pass also reads values and handles the other trophy that has a statistic. Both are
		// filtered out, leaving the calls that change FindLogs.
		TArray<FString> Calls = Client.GetCalls().ToArray().FilterByPredicate([](const FString& Call) { return !Call.StartsWith(TEXT("Get")) && !Call.Contains(TEXT("stat_hostiles")) && !Call.Contains(TEXT("KillWithSuperWeapons")); });
		for (FString& Call : Calls)
		{
			Call.TrimEndInline();
		}
		EXPECT_EQ(Calls, Case.Calls) << Case.Name << ": " << *FString::Join(Calls, TEXT(", "));
		// Deactivated before the client goes out of scope, so the active pointer never outlives
		// it.
		FSteamStandInClient::SetActive(nullptr);
	}
}

TEST_F(FActivitiesManagerTest, TheUnlockPassSetsOnlyTrueRecordsSteamLacks)
{
	FSteamStandInClient::FOptions Options;
	Options.Persona = TEXT("Ana");
	Options.BeaconPort = 0;
	Options.BeaconPortCount = 1;
	FSteamStandInClient Client(Options);
	Client.Start();
	FSteamStandInClient::SetActive(&Client);
	Client.GetStats().SetAchievement(TEXT("Held"), true);
	// One record for each reason to skip: Steam already holds it, it is stored false, or its name
	// is 200 characters long. Only New is left to set.
	Save()->AchievementsCompletion = {{TEXT("Held"), true}, {TEXT("Locked"), false}, {TEXT("New"), true}, {FName(*FString::ChrN(200, TEXT('x'))), true}};
	NewObject<UActivitiesTestPCManager>(Instance)->UpdateOfflineAchievements(FUniqueNetId(), true);
	const TArray<FString> Sets = Client.GetCalls().ToArray().FilterByPredicate([](const FString& Call) { return Call.StartsWith(TEXT("SetAchievement")); });
	EXPECT_EQ(Sets, TArray<FString>({TEXT("SetAchievement New")}));
	EXPECT_FALSE(Client.GetCalls().ToArray().Contains(TEXT("StoreStats"))) << "the unlock pass stores nothing of its own";
	FSteamStandInClient::SetActive(nullptr);
}
