/*
 * Adds primitives to the capture's show-only list, singly or a whole actor's at once; null input
 * adds nothing, and adding the same primitive again repeats it.
 */
#include "Components/SceneCaptureComponent2D.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

void USceneCaptureComponent2D::ShowOnlyActorComponents(AActor* InActor)
{
	if (InActor == nullptr)
	{
		return;
	}
	TArray<UPrimitiveComponent*> Primitives;
	InActor->GetComponents(Primitives);
	for (UPrimitiveComponent* Primitive : Primitives)
	{
		ShowOnlyComponents.Add(Primitive);
	}
}

void USceneCaptureComponent2D::ShowOnlyComponent(UPrimitiveComponent* InComponent)
{
	if (InComponent != nullptr)
	{
		ShowOnlyComponents.Add(InComponent);
	}
}
