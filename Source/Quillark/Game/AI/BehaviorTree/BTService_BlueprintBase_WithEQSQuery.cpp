/*
 * Runs an environment query on behalf of a behaviour tree service and routes its result to script.
 * The request is prepared when the tree asset is initialised, started by ExecuteEQS and answered
 * through a delegate bound once in the constructor. The stored request id links the start to the
 * abort in OnCeaseRelevant.
 */
#include "Game/AI/BehaviorTree/BTService_BlueprintBase_WithEQSQuery.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "GameFramework/Pawn.h"

UBTService_BlueprintBase_WithEQSQuery::UBTService_BlueprintBase_WithEQSQuery()
{
	QueryFinishedDelegate = FQueryFinishedSignature::CreateUObject(this, &UBTService_BlueprintBase_WithEQSQuery::OnQueryFinished);
}

void UBTService_BlueprintBase_WithEQSQuery::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
	// Comes after the base call, which sets the tree asset that GetBlackboardAsset reads from.
	EQSRequest.InitForOwnerAndBlackboard(*this, GetBlackboardAsset());
}

bool UBTService_BlueprintBase_WithEQSQuery::ExecuteEQS(APawn* QueryOwner)
{
	const AAIController* Controller = IsValid(QueryOwner) ? Cast<AAIController>(QueryOwner->GetController()) : nullptr;
	if (!IsValid(Controller) || !EQSRequest.IsValid())
	{
		return false;
	}
	QueryRequestId = EQSRequest.Execute(*QueryOwner, Controller->GetBlackboardComponent(), QueryFinishedDelegate);
	// A negative id means that nothing was started.
	return QueryRequestId >= 0;
}

FVector UBTService_BlueprintBase_WithEQSQuery::GetEQSVectorResult(const FEnvQueryResult& Result) const
{
	return Result.GetItemAsLocation(0);
}

void UBTService_BlueprintBase_WithEQSQuery::OnQueryFinished(TSharedPtr<FEnvQueryResult> Result)
{
	// Only the pointer is checked, not the query's outcome, so script has to allow for a result
	// without items.
	if (Result.IsValid())
	{
		OnEQSQueryFinished(*Result);
	}
}

void UBTService_BlueprintBase_WithEQSQuery::OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	// Whether or not it still runs: a finished id is simply not found.
	if (UEnvQueryManager* Manager = UEnvQueryManager::GetCurrent(GetWorld() != nullptr ? GetWorld() : OwnerComp.GetWorld()))
	{
		Manager->AbortQuery(QueryRequestId);
	}
	Super::OnCeaseRelevant(OwnerComp, NodeMemory);
}
