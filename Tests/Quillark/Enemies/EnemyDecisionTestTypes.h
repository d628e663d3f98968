#pragma once

#include "CoreMinimal.h"
#include "EnemyTestTypes.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorConditionBase.h"
#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorSequence.h"
#include "Game/Enemies/EnemyMaxTicketFunction.h"
#include "EnemyDecisionTestTypes.generated.h"

// A condition that answers what the test says and counts its calls.
UCLASS()
class UDecisionTestCondition : public UEnemyBehaviorConditionBase
{
	GENERATED_BODY()

public:
	bool bAnswer = true;
	int32 Calls = 0;

protected:
	virtual bool IsFulfilled_Implementation(AEnemyBase* Enemy, AEnemyControllerBase* Controller, UEnemyBehaviorBase* Behavior) override
	{
		++Calls;
		return bAnswer;
	}
};

// A sequence whose protected steps a test may call.
UCLASS()
class UDecisionTestSequence : public UEnemyBehaviorSequence
{
	GENERATED_BODY()

public:
	using UEnemyBehaviorSequence::SetSequenceStage;
	using UEnemyBehaviorSequence::TryExecuteBranchingAction;
	using UEnemyBehaviorSequence::SetBehaviorRunState;
};

// The test controller with a sequence "Seq" beside its behaviours, and its target facts open to tests.
UCLASS()
class AEnemyDecisionTestController : public AEnemyTestController
{
	GENERATED_BODY()

public:
	AEnemyDecisionTestController();

	using AEnemyControllerBase::CachedTargetValues;

	UDecisionTestSequence* Sequence = nullptr;
};

// Records the aggression broadcasts with the state the component still reported while each ran.
UCLASS()
class UAggressionTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnChanged(EAggressionState OldState, EAggressionState NewState)
	{
		Changes.Add({OldState, NewState});
		StateDuringBroadcast.Add(Component != nullptr ? Component->GetAggressionState() : EAggressionState::EAS_Inactive);
	}

	UEnemyAggressionComponent* Component = nullptr;
	TArray<TPair<EAggressionState, EAggressionState>> Changes;
	TArray<EAggressionState> StateDuringBroadcast;
};

// A maximum-ticket function content never implemented.
UCLASS()
class UDecisionTestUnimplementedMaxTickets : public UEnemyMaxTicketFunction
{
	GENERATED_BODY()
};
