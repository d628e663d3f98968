/*
 * Builds activities, conditions and sub-tasks in code for the tests. The Make functions return
 * plain values, which AddActivity moves into a new activity owned by the manager and runs through
 * the manager's own set-up.
 */
#include "ActivitiesTestTypes.h"

UActivity* UActivitiesTestManager::AddActivity(FName Id, TArray<FActivityCondition> Conditions, TArray<FActivitySubTask> SubTasks, FName TrophyId)
{
	UActivity* Activity = NewObject<UActivity>(this);
	Activity->ActivityId = Id;
	Activity->TrophyId = TrophyId;
	Activity->Conditions = MoveTemp(Conditions);
	Activity->SubTasks = MoveTemp(SubTasks);
	// Set-up needs the finished activity: it matches the id and task names against the save, so
	// the fields are filled first. The activity joins the list only afterwards.
	SetupActivity(Activity);
	Activities.Add(Activity);
	return Activity;
}

UActivitiesTestActivity::UActivitiesTestActivity()
{
	ActivityId = TEXT("TestActivity");
}

FActivityCondition MakeFlagCondition(FName TaskId, FName Flag, EConditionEvent Event, FName TrophyId)
{
	FActivityCondition Condition;
	Condition.TaskId = TaskId;
	Condition.TaskType = EConditionType::Flag;
	Condition.Flag = Flag;
	Condition.Event = Event;
	Condition.TrophyId = TrophyId;
	return Condition;
}

FActivityCondition MakeStatCondition(FName TaskId, FName Stat, int32 MinValue, EConditionEvent Event)
{
	FActivityCondition Condition;
	Condition.TaskId = TaskId;
	Condition.TaskType = EConditionType::Stat;
	Condition.Stat = Stat;
	Condition.MinValue = MinValue;
	Condition.Event = Event;
	return Condition;
}

FActivitySubTask MakeSubTask(FName TaskId, TArray<FActivityCondition> Conditions, EConditionEvent Event)
{
	FActivitySubTask SubTask;
	SubTask.TaskId = TaskId;
	SubTask.SubTasks = MoveTemp(Conditions);
	SubTask.Event = Event;
	return SubTask;
}
