/*
 * Moves through stages by testing a target, leaving the old stage and entering the new one. Enter
 * starts at stage 0, Update runs the current stage's behaviour and then lets branching conditions
 * or the finishing action choose where to go, and Exit puts the index back to -1. The methods
 * share that index, and a value outside the array means there is no current stage. The end is
 * signalled through RunState, and only while the sequence is running.
 */
#include "Game/Enemies/Behaviors/EnemyBehaviorSequence.h"

#include "Game/Enemies/Behaviors/EnemyBehaviorConditionBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

bool UEnemyBehaviorSequence::IsRunnable() const
{
	if (bIsRunning)
	{
		return true;
	}
	return !BehaviorSequence.IsEmpty() && CanEnterStage(0);
}

bool UEnemyBehaviorSequence::CanRunSequenceBehavior(int32 BehaviorIndex) const
{
	// With three stages, index 3 passes untested, so advancing from stage 2 reaches
	// SetSequenceStage and ends the sequence.
	return !BehaviorSequence.IsValidIndex(BehaviorIndex) || CanEnterStage(BehaviorIndex);
}

bool UEnemyBehaviorSequence::CanEnterStage(int32 Index) const
{
	UEnemyBehaviorBase* Stage = ResolveStage(Index);
	if (Stage == nullptr)
	{
		return false;
	}
	if (!BehaviorSequence[Index].bBypassBehaviorRunConditions && !Stage->IsRunnableMaster())
	{
		return false;
	}
	// A behaviour already running elsewhere cannot become a stage; the current stage itself may repeat.
	const UEnemyBehaviorBase* Current = GetCurrentStageBehavior();
	return !(BehaviorSequence.IsValidIndex(CurrentSequenceStage) && Stage != Current && Stage->IsRunning());
}

UEnemyBehaviorBase* UEnemyBehaviorSequence::ResolveStage(int32 Index) const
{
	if (!BehaviorSequence.IsValidIndex(Index))
	{
		return nullptr;
	}
	// The lookup is kept once it succeeds; the cache is not part of the sequence's observable state.
	FSequenceBehavior& Stage = const_cast<UEnemyBehaviorSequence*>(this)->BehaviorSequence[Index];
	if (Stage.EnemyBehavior == nullptr && IsValid(EnemyController))
	{
		Stage.EnemyBehavior = EnemyController->GetBehaviorByName(Stage.BehaviorName);
	}
	return IsValid(Stage.EnemyBehavior) ? Stage.EnemyBehavior : nullptr;
}

// Reads the cached pointer without a lookup: SetSequenceStage resolves a stage before its index
// becomes current.
UEnemyBehaviorBase* UEnemyBehaviorSequence::GetCurrentStageBehavior() const
{
	if (!BehaviorSequence.IsValidIndex(CurrentSequenceStage))
	{
		return nullptr;
	}
	UEnemyBehaviorBase* Stage = BehaviorSequence[CurrentSequenceStage].EnemyBehavior;
	return IsValid(Stage) ? Stage : nullptr;
}

bool UEnemyBehaviorSequence::IsStageActive(const UEnemyBehaviorBase* Stage) const
{
	return Stage->IsRunning() && Stage->GetBehaviorRunState() != EBehaviorRunState::Finished && !Stage->HasExceededMaxActiveTime();
}

void UEnemyBehaviorSequence::LeaveCurrentStage()
{
	// Its exclusivity slot stays with it: the controller's stop is not the sequence's to make.
	if (UEnemyBehaviorBase* Stage = GetCurrentStageBehavior())
	{
		Stage->ExitRunning();
	}
}

void UEnemyBehaviorSequence::FinishIfRunning()
{
	if (bIsRunning)
	{
		RunState = EBehaviorRunState::Finished;
	}
}

void UEnemyBehaviorSequence::SetSequenceStage(int32 NewStage)
{
	// Leaving comes first, so a stage that targets itself exits and then enters afresh.
	LeaveCurrentStage();
	if (BehaviorSequence.IsValidIndex(NewStage))
	{
		UEnemyBehaviorBase* Stage = ResolveStage(NewStage);
		if (Stage == nullptr)
		{
			// A stage nobody can find ends the sequence.
			CurrentSequenceStage = BehaviorSequence.Num();
			FinishIfRunning();
			return;
		}
		OnSequenceStageChanged.Broadcast(BehaviorSequence[NewStage], NewStage);
		Stage->EnterRunning();
		// Set last, so listeners and the new behaviour's entry still read the previous index.
		CurrentSequenceStage = NewStage;
		return;
	}
	CurrentSequenceStage = NewStage;
	// A negative index, such as the default ActionTarget of -1, does not finish the sequence here;
	// the next Update finds no current stage and does.
	if (NewStage > 0 && NewStage >= BehaviorSequence.Num())
	{
		FinishIfRunning();
	}
}

void UEnemyBehaviorSequence::Enter()
{
	SetSequenceStage(0);
}

void UEnemyBehaviorSequence::Exit()
{
	// LeaveCurrentStage finds the stage through the index, so the reset has to follow it.
	LeaveCurrentStage();
	CurrentSequenceStage = -1;
}

bool UEnemyBehaviorSequence::TryExecuteBranchingAction(const FSequenceBranchingAction& Action)
{
	int32 Target = INDEX_NONE;
	switch (Action.Action)
	{
	case EBehaviorSequenceConditionalAction::EndSequence:
		FinishIfRunning();
		return true;
	case EBehaviorSequenceConditionalAction::AdvanceSequence:
		Target = CurrentSequenceStage + 1;
		break;
	case EBehaviorSequenceConditionalAction::SetSequenceStage:
		Target = Action.ActionTarget;
		break;
	default:
		return false;
	}
	// A refused target leaves the current stage untouched, and the false result lets the caller
	// try the next group or finish.
	if (!CanRunSequenceBehavior(Target))
	{
		return false;
	}
	SetSequenceStage(Target);
	return true;
}

void UEnemyBehaviorSequence::EvaluateSequenceConditions_Implementation()
{
	UEnemyBehaviorBase* Stage = GetCurrentStageBehavior();
	if (Stage == nullptr)
	{
		return;
	}
	const FSequenceBehavior& Current = BehaviorSequence[CurrentSequenceStage];
	if (Current.bBlockSequenceUntilFinished && IsStageActive(Stage))
	{
		return;
	}
	// An action changes the stage: walk the groups of the stage this evaluation began in.
	const TArray<FSequenceBehaviorConditionGroup> Groups = Current.BranchingConditions;
	for (const FSequenceBehaviorConditionGroup& Group : Groups)
	{
		// Searches for a failing condition, so a group that is empty or holds only invalid entries
		// passes. Conditions are given the stage's behaviour, not the sequence.
		const bool bAllPass = Group.Conditions.FindByPredicate([this, Stage](UEnemyBehaviorConditionBase* Condition) {
			return IsValid(Condition) && !Condition->Evaluate(EnemyCharacter, EnemyController, Stage);
		}) == nullptr;
		if (bAllPass && TryExecuteBranchingAction(Group.Action))
		{
			return;
		}
	}
}

void UEnemyBehaviorSequence::Update(float DeltaTime)
{
	UEnemyBehaviorBase* Stage = GetCurrentStageBehavior();
	if (Stage == nullptr)
	{
		FinishIfRunning();
		return;
	}
	// Copied before anything can change the stage, so it stays the action of the stage this update
	// began in.
	const FSequenceBranchingAction OnFinished = BehaviorSequence[CurrentSequenceStage].ActionOnFinished;
	Stage->Update(DeltaTime);
	if (IsStageActive(Stage))
	{
		if (bIsRunning)
		{
			// A stage that signals KeepRunning thereby makes the whole sequence signal it.
			RunState = Stage->GetBehaviorRunState();
		}
		EvaluateSequenceConditions();
		return;
	}
	EvaluateSequenceConditions();
	if ((!bCheckRunnableBetweenBehaviors || IsRunnableMaster()) && TryExecuteBranchingAction(OnFinished))
	{
		return;
	}
	FinishIfRunning();
}
