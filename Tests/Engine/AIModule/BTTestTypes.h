#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/Decorators/BTDecorator_BlackboardBase.h"
#include "BehaviorTree/Services/BTService_BlueprintBase.h"
#include "BehaviorTree/Tasks/BTTask_BlueprintBase.h"
#include "BTTestTypes.generated.h"

// Answers ExecuteTask and AbortTask as told and notes every call in Log ("T1 execute", "T1 abort", "T1 finished 2").
UCLASS()
class UBTTestTask : public UBTTaskNode
{
	GENERATED_BODY()

public:
	UBTTestTask();

	EBTNodeResult::Type ExecuteResult = EBTNodeResult::Succeeded;
	EBTNodeResult::Type AbortResult = EBTNodeResult::Aborted;
	TArray<FString>* Log = nullptr;

protected:
	virtual EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	virtual EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	virtual void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult) override;
};

// Passes while bPass holds; SetPass changes it and lets the decorator ask for the abort its mode gives.
UCLASS()
class UBTTestDecorator : public UBTDecorator
{
	GENERATED_BODY()

public:
	UBTTestDecorator();

	void SetAbortMode(EBTFlowAbortMode::Type Mode) { FlowAbortMode = Mode; }
	void SetPass(UBehaviorTreeComponent& OwnerComp, bool bNewPass);

	bool bPass = true;

protected:
	virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override { return bPass; }
};

// Runs its slot's child again (child override) until it ran Repeats times in one activation.
UCLASS()
class UBTTestRepeatDecorator : public UBTDecorator
{
	GENERATED_BODY()

public:
	UBTTestRepeatDecorator();

	virtual uint16 GetInstanceMemorySize() const override { return sizeof(int32); }
	int32 Repeats = 3;

protected:
	virtual void OnNodeDeactivation(FBTNodeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;
};

/**
 * A selector that keeps its own record after the composite's: how many times it was entered
 * (kept when the tree's memory is restored, zeroed when it is initialised) and how its memory was
 * last set up. With bCycle it never returns to its parent on its own; with BadChild it names a
 * child it does not have.
 */
UCLASS()
class UBTTestComposite : public UBTCompositeNode
{
	GENERATED_BODY()

public:
	struct FMemory
	{
		int32 Entered;
		int32 LastInit;
	};

	// The test's record follows the composite's own, on its own alignment (node memory starts on
	// an 8-byte boundary; the composite's record is two bytes).
	static constexpr uint16 RecordOffset = (sizeof(FBTCompositeMemory) + alignof(FMemory) - 1) / alignof(FMemory) * alignof(FMemory);

	virtual uint16 GetInstanceMemorySize() const override { return RecordOffset + sizeof(FMemory); }
	virtual void InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const override;
	virtual int32 GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const override;

	const FMemory* GetRecord(const UBehaviorTreeComponent& OwnerComp) const;

	bool bCycle = false;
	int32 BadChild = INDEX_NONE;
};

// A content task: what it does comes from the script overrides a test sets on its class.
UCLASS()
class UBTTestBlueprintTask : public UBTTask_BlueprintBase
{
	GENERATED_BODY()

public:
	AActor* GetActorOwner() const { return ActorOwner; }
};

// Passes while its boolean key is set to true.
UCLASS()
class UBTTestBlackboardDecorator : public UBTDecorator_BlackboardBase
{
	GENERATED_BODY()

public:
	void Configure(FName KeyName, EBTFlowAbortMode::Type Mode)
	{
		BlackboardKey.SelectedKeyName = KeyName;
		FlowAbortMode = Mode;
	}

protected:
	virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
};

// A content service: its events come from the script overrides a test sets on its class.
UCLASS()
class UBTTestBlueprintService : public UBTService_BlueprintBase
{
	GENERATED_BODY()
};
