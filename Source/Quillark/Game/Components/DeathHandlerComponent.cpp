#include "Game/Components/DeathHandlerComponent.h"

#include "Game/Components/HealthComponent.h"
#include "GameFramework/Actor.h"

namespace
{
	// Owner's handlers by falling priority, equal ones in component order.
	TArray<UDeathHandlerComponent*> SortedHandlers(AActor* Owner)
	{
		TArray<UDeathHandlerComponent*> Handlers;
		if (IsValid(Owner))
		{
			Owner->GetComponents<UDeathHandlerComponent>(Handlers);
			Handlers.StableSort([](const UDeathHandlerComponent& A, const UDeathHandlerComponent& B) { return A.HandlerPriority > B.HandlerPriority; });
		}
		return Handlers;
	}
}

bool UDeathHandlerComponent::DispatchDeath(AActor* Owner, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	for (UDeathHandlerComponent* Handler : SortedHandlers(Owner))
	{
		if (IsValid(Handler) && Handler->HandleDeath(DamagedActor, DamageEvent))
		{
			return true;
		}
	}
	return false;
}

bool UDeathHandlerComponent::DispatchRevive(AActor* Owner, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	for (UDeathHandlerComponent* Handler : SortedHandlers(Owner))
	{
		if (IsValid(Handler) && Handler->HandleRevive(DamagedActor, DamageEvent))
		{
			if (UHealthComponent* Health = IsValid(DamagedActor) ? DamagedActor->FindComponentByClass<UHealthComponent>() : nullptr)
			{
				Health->HandleRevive();
			}
			return true;
		}
	}
	return false;
}
