#pragma once

#include "CoreMinimal.h"
#include "Game/Components/ObjectiveComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "GameFramework/Actor.h"
#include "ObjectiveTestTypes.generated.h"

// An objective whose destroy permission the test holds, whose counters it saves and whose
// children's outcome it may stand in for (as content that judges its children itself does).
UCLASS()
class UScriptedObjective : public UObjectiveComponent
{
	GENERATED_BODY()

public:
	virtual bool CanDestroyObjective_Implementation() const override { return bAllowDestroy && Super::CanDestroyObjective_Implementation(); }
	virtual bool SerializeObjectiveData_Implementation(FSerializedObjectiveComponent& ObjectiveData, bool bSave) override
	{
		if (bSave)
		{
			ObjectiveData.CurrentCounter = Counter;
		}
		else
		{
			Counter = ObjectiveData.CurrentCounter;
		}
		return true;
	}

	virtual void TickObjective_Implementation(float DeltaTime) override
	{
		if (bForceChildState)
		{
			ChildState = ForcedChildState;
		}
	}

	bool bForceChildState = false;
	EObjectiveState ForcedChildState = EObjectiveState::Pending;
	bool bAllowDestroy = true;
	int32 Counter = 0;
};

// An actor that already carries an objective, as a placed content actor does.
UCLASS()
class AObjectiveHostActor : public AActor
{
	GENERATED_BODY()

public:
	AObjectiveHostActor()
	{
		Objective = CreateDefaultSubobject<UScriptedObjective>(TEXT("Objective"));
		Objective->ObjectiveName = TEXT("Placed");
		SetRootComponent(Objective);
	}

	UPROPERTY()
	UScriptedObjective* Objective = nullptr;
};
