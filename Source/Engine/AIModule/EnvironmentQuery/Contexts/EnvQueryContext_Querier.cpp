/*
 * Gives the query's owner as its context when it is an actor, and otherwise leaves the context
 * data as it was.
 */
#include "EnvironmentQuery/Contexts/EnvQueryContext_Querier.h"

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Actor.h"
#include "GameFramework/Actor.h"

void UEnvQueryContext_Querier::ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const
{
	if (const AActor* Querier = Cast<AActor>(QueryInstance.Owner.Get()))
	{
		UEnvQueryItemType_Actor::SetContextHelper(ContextData, Querier);
	}
}
