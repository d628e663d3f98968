#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTTaskNode.h"
#include "EnvironmentQuery/EnvQueryContext.h"
#include "AIController.h"
#include "Game/AI/BehaviorTree/BTDecorator_DoChildrenAllowExecution.h"
#include "Game/AI/BehaviorTree/BTService_BlueprintBase_WithEQSQuery.h"
#include "Game/AI/BehaviorTree/ZRNBTDecorator_BlackboardCmpBlackboard.h"
#include "Game/AI/BehaviorTree/ZRNBTTaskBlueprintBase.h"
#include "Game/AI/BehaviorTree/ZRNBTTaskCallBP.h"
#include "GameFramework/Actor.h"
#include "AINodeTestTypes.generated.h"

// A place marker: an actor with a root, so it has a location.
UCLASS()
class AAINodeTestMarker : public AActor
{
	GENERATED_BODY()

public:
	AAINodeTestMarker();
};

// The actors a test puts in Actors (shared by every query).
UCLASS()
class UAINodeTestActorsContext : public UEnvQueryContext
{
	GENERATED_BODY()

public:
	virtual void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;

	static TArray<AActor*> Actors;
};

// A second set of actors, for generators that take two contexts.
UCLASS()
class UAINodeTestTargetsContext : public UEnvQueryContext
{
	GENERATED_BODY()

public:
	virtual void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;

	static TArray<AActor*> Actors;
};

// The locations a test puts in Points.
UCLASS()
class UAINodeTestPointsContext : public UEnvQueryContext
{
	GENERATED_BODY()

public:
	virtual void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;

	static TArray<FVector> Points;
};

// Notes "<name>" in Log at every execute and answers with the next of Results (the last one
// again once they run out; Succeeded without any).
UCLASS()
class UAITreeTestTask : public UBTTaskNode
{
	GENERATED_BODY()

public:
	TArray<EBTNodeResult::Type> Results;
	TArray<FString>* Log = nullptr;

protected:
	virtual EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;

private:
	int32 Runs = 0;
};

// Passes while bPass holds.
UCLASS()
class UAITreeTestCondition : public UBTDecorator
{
	GENERATED_BODY()

public:
	bool bPass = true;

protected:
	virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override { return bPass; }
};

// The children-allow decorator with the flow-abort mode a test gives it.
UCLASS()
class UAITreeTestChildrenAllowDecorator : public UBTDecorator_DoChildrenAllowExecution
{
	GENERATED_BODY()

public:
	void SetAbortMode(EBTFlowAbortMode::Type Mode) { FlowAbortMode = Mode; }
};

// A content service on the query service: its events come from script overrides a test sets.
UCLASS()
class UAITreeTestQueryService : public UBTService_BlueprintBase_WithEQSQuery
{
	GENERATED_BODY()
};

// The first key of the comparison, set by a test.
UCLASS()
class UAITreeTestCmpDecorator : public UZRNBTDecorator_BlackboardCmpBlackboard
{
	GENERATED_BODY()

public:
	FBlackboardKeySelector& FirstKey() { return BlackboardKey; }
};

// An AI controller whose functions a call task calls: Latent notes each reason and finishes the
// task with FinishOn's answer for it (no answer: it stays latent); OneShot answers bOneShotAnswer;
// the rest have shapes no call task calls.
UCLASS()
class AAITreeTestReceiver : public AAIController
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Latent(UZRNBTTaskCallBP* Node, EZRNBTTaskCallBP_Reason Reason);

	UFUNCTION()
	bool OneShot() { Reasons.Add(TEXT("one-shot")); return bOneShotAnswer; }

	UFUNCTION()
	void LatentWithoutReason(UZRNBTTaskCallBP* Node) { Reasons.Add(TEXT("wrong")); }

	UFUNCTION()
	int32 OneShotWithoutBool() { Reasons.Add(TEXT("wrong")); return 1; }

	TMap<EZRNBTTaskCallBP_Reason, bool> FinishOn;
	bool bOneShotAnswer = true;
	TArray<FString> Reasons;
};

// A content task on the game's task base: its events come from script overrides a test sets
// before making it.
UCLASS()
class UAITreeTestContentTask : public UZRNBTTaskBlueprintBase
{
	GENERATED_BODY()
};
