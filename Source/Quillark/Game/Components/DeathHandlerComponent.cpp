#include "Game/Components/DeathHandlerComponent.h"

#include "GameFramework/Actor.h"

bool UDeathHandlerComponent::DispatchDeath(AActor* Owner, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	if (!IsValid(Owner))
	{
		return false;
	}
	TArray<UDeathHandlerComponent*> Handlers;
	Owner->GetComponents<UDeathHandlerComponent>(Handlers);
	Handlers.StableSort([](const UDeathHandlerComponent& A, const UDeathHandlerComponent& B) { return A.HandlerPriority > B.HandlerPriority; });
	for (UDeathHandlerComponent* Handler : Handlers)
	{
		if (IsValid(Handler) && Handler->HandleDeath(DamagedActor, DamageEvent))
		{
			return true;
		}
	}
	return false;
}
