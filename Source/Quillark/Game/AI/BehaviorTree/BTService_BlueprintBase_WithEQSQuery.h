#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Services/BTService_BlueprintBase.h"
#include "EnvironmentQuery/EQSParametrizedQueryExecutionRequest.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "BTService_BlueprintBase_WithEQSQuery.generated.h"

class APawn;

/**
 * A content service that owns one environment query: its script starts the query with ExecuteEQS
 * and hears the result in OnEQSQueryFinished. The query of a branch that stops being relevant is
 * aborted.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UBTService_BlueprintBase_WithEQSQuery : public UBTService_BlueprintBase
{
	GENERATED_BODY()

public:
	UBTService_BlueprintBase_WithEQSQuery();

	virtual void InitializeFromAsset(UBehaviorTree& Asset) override;

	// Starts the query for the pawn, with its AI controller's blackboard; false without a live AI
	// controller, before the tree set the request up, or when the request starts nothing.
	UFUNCTION(BlueprintCallable, Category = "AI|EQS")
	bool ExecuteEQS(APawn* QueryOwner);

	// The first item's location; the zero vector for an empty result.
	UFUNCTION(BlueprintPure, Category = "AI|EQS")
	FVector GetEQSVectorResult(const FEnvQueryResult& Result) const;

	int32 GetQueryRequestId() const { return QueryRequestId; }

	UPROPERTY(EditAnywhere, Category = "EQS")
	FEQSParametrizedQueryExecutionRequest EQSRequest;

protected:
	virtual void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;

	UFUNCTION(BlueprintImplementableEvent, Category = "AI|EQS")
	void OnEQSQueryFinished(const FEnvQueryResult& Result);

	void OnQueryFinished(TSharedPtr<FEnvQueryResult> Result);

	FQueryFinishedSignature QueryFinishedDelegate;
	int32 QueryRequestId = INDEX_NONE;
};
