#pragma once

#include "CoreMinimal.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/SocialManager_PC.h"
#include "ActivitiesTestTypes.generated.h"

// The activities manager with its set-up, bridge and debug page opened to the tests.
UCLASS()
class UActivitiesTestManager : public UActivitiesManager
{
	GENERATED_BODY()

public:
	using UActivitiesManager::BiomeLoaded;
	using UActivitiesManager::ChallengeModeStarted;
	using UActivitiesManager::CinematicFinished;
	using UActivitiesManager::DoImguiActivity;
	using UActivitiesManager::ResetAndSetupActivities;
	using UActivitiesManager::SetupActivity;

	// An activity object of that id, set up from the save and appended to Activities.
	UActivity* AddActivity(FName Id, TArray<FActivityCondition> Conditions = {}, TArray<FActivitySubTask> SubTasks = {}, FName TrophyId = NAME_None);
};

// An activity of the class defaults, for the manager's own creation of its objects.
UCLASS()
class UActivitiesTestActivity : public UActivity
{
	GENERATED_BODY()

public:
	UActivitiesTestActivity();
};

// Condition and sub-task builders.
FActivityCondition MakeFlagCondition(FName TaskId, FName Flag, EConditionEvent Event = EConditionEvent::Complete, FName TrophyId = NAME_None);
FActivityCondition MakeStatCondition(FName TaskId, FName Stat, int32 MinValue, EConditionEvent Event = EConditionEvent::Complete);
FActivitySubTask MakeSubTask(FName TaskId, TArray<FActivityCondition> Conditions, EConditionEvent Event = EConditionEvent::Complete);

// The desktop back-end with its offline-achievements pass opened to the tests.
UCLASS()
class UActivitiesTestPCManager : public USocialManager_PC
{
	GENERATED_BODY()

public:
	using USocialManager_PC::UpdateOfflineAchievements;
};
