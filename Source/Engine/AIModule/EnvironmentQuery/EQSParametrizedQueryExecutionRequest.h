#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BehaviorTreeTypes.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EQSParametrizedQueryExecutionRequest.generated.h"

class AActor;
class UBlackboardComponent;
class UBlackboardData;
class UEnvQuery;

UENUM()
namespace EAIParamType
{
	enum Type : int
	{
		Float,
		Int,
		Bool,
	};
}

// A named query parameter: a value of its own, or read from a blackboard key when the query runs.
USTRUCT()
struct AIMODULE_API FAIDynamicParam
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Param")
	FName ParamName;

	UPROPERTY(EditAnywhere, Category = "Param")
	TEnumAsByte<EAIParamType::Type> ParamType = EAIParamType::Float;

	UPROPERTY(EditAnywhere, Category = "Param")
	float Value = 0.f;

	UPROPERTY(EditAnywhere, Category = "Param")
	FBlackboardKeySelector BBKey;

	UPROPERTY(EditAnywhere, Category = "Param")
	bool bUseBBKey = false;
};

/**
 * A query a tree node runs: its template (or a blackboard key holding one), parameters and run
 * mode. InitForOwnerAndBlackboard resolves the keys against the tree's blackboard once;
 * Execute starts the query for a querier and returns its id (0 or more), or INDEX_NONE when it
 * was never initialised or has no template.
 */
USTRUCT()
struct AIMODULE_API FEQSParametrizedQueryExecutionRequest
{
	GENERATED_BODY()

	void InitForOwnerAndBlackboard(UObject& Owner, const UBlackboardData* BBAsset);
	int32 Execute(AActor& QueryOwner, const UBlackboardComponent* BlackboardComponent, FQueryFinishedSignature& QueryFinishedDelegate);
	bool IsValid() const { return bInitialized; }

	UPROPERTY(EditAnywhere, Category = "EQS")
	UEnvQuery* QueryTemplate = nullptr;

	UPROPERTY(EditAnywhere, Category = "EQS")
	TArray<FAIDynamicParam> QueryConfig;

	UPROPERTY(EditAnywhere, Category = "EQS")
	FBlackboardKeySelector EQSQueryBlackboardKey;

	UPROPERTY(EditAnywhere, Category = "EQS")
	TEnumAsByte<EEnvQueryRunMode::Type> RunMode = EEnvQueryRunMode::SingleResult;

	UPROPERTY(EditAnywhere, Category = "EQS")
	bool bUseBBKeyForQueryTemplate = false;

	UPROPERTY()
	bool bInitialized = false;
};
