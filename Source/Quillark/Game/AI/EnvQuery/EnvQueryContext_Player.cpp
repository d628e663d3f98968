/*
 * Gives a query one player character as its context, searching the querier's world anew on each
 * call.
 */
#include "Game/AI/EnvQuery/EnvQueryContext_Player.h"

#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Actor.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/GameplayStatics.h"

void UEnvQueryContext_Player::ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const
{
	const AActor* Querier = Cast<AActor>(QueryInstance.Owner.Get());
	if (!IsValid(Querier))
	{
		return;
	}
	TArray<AActor*> Players;
	UGameplayStatics::GetAllActorsOfClass(Querier, APlayerCharacter::StaticClass(), Players);
	// The first in the engine's iteration order, not the nearest; further players are ignored.
	if (Players.Num() > 0)
	{
		UEnvQueryItemType_Actor::SetContextHelper(ContextData, Players[0]);
	}
}
