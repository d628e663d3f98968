/*
 * Narrows the capture to a show-only list: an actor's primitives pass one by one through the
 * single-component call, which drops nulls and duplicates.
 */
#include "UI/Map/MapCaptureComponent.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

UMapCaptureComponent::UMapCaptureComponent()
{
	PrimitiveRenderMode = ESceneCapturePrimitiveRenderMode::PRM_UseShowOnlyList;
	ShowFlags.bAtmosphere = false;
	ShowFlags.bFog = false;
	ShowFlags.bBloom = false;
	ShowFlags.bMotionBlur = false;
}

void UMapCaptureComponent::ShowOnlyActorComponentsUnique(AActor* InActor)
{
	if (InActor == nullptr)
	{
		return;
	}
	// Set again because the mode can be changed after construction, and the list counts for
	// nothing in another mode.
	PrimitiveRenderMode = ESceneCapturePrimitiveRenderMode::PRM_UseShowOnlyList;
	TArray<UPrimitiveComponent*> Primitives;
	InActor->GetComponents(Primitives);
	for (UPrimitiveComponent* Primitive : Primitives)
	{
		ShowOnlyComponentUnique(Primitive);
	}
}

void UMapCaptureComponent::ShowOnlyComponentUnique(UPrimitiveComponent* InComponent)
{
	if (InComponent != nullptr)
	{
		ShowOnlyComponents.AddUnique(InComponent);
	}
}
