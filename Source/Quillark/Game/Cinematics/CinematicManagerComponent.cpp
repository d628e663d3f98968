#include "Game/Cinematics/CinematicManagerComponent.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicObjectInterface.h"

void UCinematicManagerComponent::PrepareCinematic(ACinematicActor* Cinematic)
{
	CinematicActor = Cinematic;
	CinematicActorName = Cinematic != nullptr ? Cinematic->GetName() : FString();
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		if (It->GetClass()->ImplementsInterface(UCinematicObjectInterface::StaticClass()))
		{
			CinematicObjects.Add(*It);
		}
		for (UActorComponent* Component : It->GetComponents())
		{
			if (Component != nullptr && Component->GetClass()->ImplementsInterface(UCinematicObjectInterface::StaticClass()))
			{
				CinematicObjects.Add(Component);
			}
		}
	}
}

void UCinematicManagerComponent::HandleCinematicFinished()
{
	ACinematicActor* Cinematic = Cast<ACinematicActor>(CinematicActor);
	CinematicActor = nullptr;
	CinematicActorName.Reset();
	CinematicObjects.Reset();
	if (IsValid(Cinematic))
	{
		Cinematic->CompleteCinematic();
	}
	OnCinematicStop.Broadcast(this);
}
