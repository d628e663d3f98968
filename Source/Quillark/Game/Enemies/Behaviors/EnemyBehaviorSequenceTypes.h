#pragma once

#include "CoreMinimal.h"
#include "EnemyBehaviorSequenceTypes.generated.h"

class UEnemyBehaviorBase;
class UEnemyBehaviorConditionBase;

UENUM(BlueprintType)
enum class EBehaviorSequenceConditionalAction : uint8
{
	AdvanceSequence = 0,
	EndSequence = 1,
	SetSequenceStage = 2,
};

USTRUCT(BlueprintType)
struct QUILLARK_API FSequenceBranchingAction
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	EBehaviorSequenceConditionalAction Action = EBehaviorSequenceConditionalAction::EndSequence;
	// The stage SetSequenceStage goes to.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	int32 ActionTarget = -1;
};

// Conditions that, all passing, fire their action.
USTRUCT(BlueprintType)
struct QUILLARK_API FSequenceBehaviorConditionGroup
{
	GENERATED_BODY()

	FSequenceBehaviorConditionGroup() { Action.Action = EBehaviorSequenceConditionalAction::AdvanceSequence; }

	UPROPERTY(EditAnywhere, Instanced, BlueprintReadWrite, Category = "Sequence")
	TArray<UEnemyBehaviorConditionBase*> Conditions;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	FSequenceBranchingAction Action;
};

// One stage: a behaviour of the same controller, named as its component.
USTRUCT(BlueprintType)
struct QUILLARK_API FSequenceBehavior
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	FString BehaviorName;
	// Enter the stage without asking its behaviour's runnable test.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	bool bBypassBehaviorRunConditions = false;
	// No branching while the stage's behaviour is still active.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	bool bBlockSequenceUntilFinished = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	FSequenceBranchingAction ActionOnFinished;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sequence")
	TArray<FSequenceBehaviorConditionGroup> BranchingConditions;
	// Resolved from BehaviorName on first need and kept; a failed lookup is retried.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Sequence")
	UEnemyBehaviorBase* EnemyBehavior = nullptr;
};
