/*
 * Turns a configured query into a running one. Blackboard keys are resolved once at
 * initialisation, and each execution then picks the template, reads the parameters' current values
 * and passes them on as floats in a fresh request.
 */
#include "EnvironmentQuery/EQSParametrizedQueryExecutionRequest.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Float.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Object.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "GameFramework/Actor.h"

void FEQSParametrizedQueryExecutionRequest::InitForOwnerAndBlackboard(UObject& Owner, const UBlackboardData* BBAsset)
{
	if (BBAsset != nullptr)
	{
		for (FAIDynamicParam& Param : QueryConfig)
		{
			if (Param.bUseBBKey)
			{
				// Only keys in use are resolved, and this must precede Execute, which reads them
				// by their key id.
				Param.BBKey.ResolveSelectedKey(*BBAsset);
			}
		}
		if (bUseBBKeyForQueryTemplate)
		{
			EQSQueryBlackboardKey.ResolveSelectedKey(*BBAsset);
		}
	}
	bInitialized = true;
}

int32 FEQSParametrizedQueryExecutionRequest::Execute(AActor& QueryOwner, const UBlackboardComponent* BlackboardComponent, FQueryFinishedSignature& QueryFinishedDelegate)
{
	if (!bInitialized)
	{
		return INDEX_NONE;
	}
	const UEnvQuery* Template = QueryTemplate;
	if (bUseBBKeyForQueryTemplate)
	{
		// There is no fallback to QueryTemplate: a missing blackboard or a key without a query
		// ends in INDEX_NONE.
		Template = BlackboardComponent != nullptr ? Cast<UEnvQuery>(BlackboardComponent->GetValue<UBlackboardKeyType_Object>(EQSQueryBlackboardKey.GetSelectedKeyID())) : nullptr;
	}
	if (Template == nullptr)
	{
		return INDEX_NONE;
	}
	FEnvQueryRequest Request(Template, &QueryOwner);
	for (const FAIDynamicParam& Param : QueryConfig)
	{
		float Value = Param.Value;
		// Without a blackboard the parameter keeps its own Value.
		if (Param.bUseBBKey && BlackboardComponent != nullptr)
		{
			const FBlackboard::FKey Key = Param.BBKey.GetSelectedKeyID();
			switch (Param.ParamType)
			{
			case EAIParamType::Int:
				Value = float(BlackboardComponent->GetValue<UBlackboardKeyType_Int>(Key));
				break;
			case EAIParamType::Bool:
				// Named parameters are floats, so true travels as 1 and false as 0.
				Value = BlackboardComponent->GetValue<UBlackboardKeyType_Bool>(Key) ? 1.f : 0.f;
				break;
			default:
				Value = BlackboardComponent->GetValue<UBlackboardKeyType_Float>(Key);
				break;
			}
		}
		// Add replaces an existing entry, so of two parameters with one name the later wins.
		Request.NamedParams.Add(Param.ParamName, Value);
	}
	return Request.Execute(RunMode, QueryFinishedDelegate);
}
