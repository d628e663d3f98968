/*
 * Connects an interactable component to the volume that detects characters. BeginPlay picks the
 * volume, builds the core that holds the runtime state, and subscribes to the volume's overlap
 * events. The handlers then pass each event to the shared twin template, which works on the
 * component handed to it.
 */
#include "Game/Components/InteractableComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Game/Components/InteractableTwin.h"
#include "Net/UnrealNetwork.h"

UInteractableComponent::UInteractableComponent()
{
	// The component reacts to overlap events and calls, so it needs no per-frame update.
	PrimaryComponentTick.bCanEverTick = false;
	SetIsReplicatedByDefault(true);
	// The engine calls InitializeComponent only on components that set this flag.
	bWantsInitializeComponent = true;
}

INTERACTABLE_TWIN_DEFINITIONS(UInteractableComponent)

UPrimitiveComponent* UInteractableComponent::ResolveOverlapComponent() const
{
	// An explicitly set volume wins. Otherwise a lone attached primitive is used, and failing that
	// the attach parent. With two attached spheres the choice would be ambiguous, so the parent is
	// taken; the result is null if that isn't a primitive.
	if (IsValid(OverlapComponent))
	{
		return OverlapComponent;
	}
	const TArray<USceneComponent*>& Children = GetAttachChildren();
	if (Children.Num() == 1 && Cast<UPrimitiveComponent>(Children[0]) != nullptr)
	{
		return Cast<UPrimitiveComponent>(Children[0]);
	}
	return Cast<UPrimitiveComponent>(GetAttachParent());
}

void UInteractableComponent::BeginPlay()
{
	OverlapComponent = ResolveOverlapComponent();
	// The core is created before Super::BeginPlay, which fires the Blueprint BeginPlay event, so
	// script run there already finds it. It is created even when no volume was found.
	TInteractableTwin<UInteractableComponent>::CreateCore(*this, OverlapComponent);
	for (AActor* Actor : ActorsToIgnoreDuringFocus)
	{
		TwinState.Core->IgnoredActors.Add(Actor);
	}
	Super::BeginPlay();
	if (OverlapComponent == nullptr)
	{
		return;
	}
	// Bound before the start state is applied, so overlap events raised by that step would reach
	// the handlers. AddUniqueDynamic prevents a second binding of the same handler.
	OverlapComponent->OnComponentBeginOverlap.AddUniqueDynamic(this, &UInteractableComponent::HandleComponentBeginOverlap);
	OverlapComponent->OnComponentEndOverlap.AddUniqueDynamic(this, &UInteractableComponent::HandleComponentEndOverlap);
	TInteractableTwin<UInteractableComponent>::SyncStartEnabled(*this);
}

void UInteractableComponent::RequestTemporaryDisableOrCancel(bool bCancel)
{
	bCancel ? RequestTemporaryDisableCancel() : RequestTemporaryDisable();
}

void UInteractableComponent::AddActorsToIgnoreDuringFocus(const TArray<AActor*>& InActors)
{
	// The array is filled even when there is no core yet; BeginPlay copies it into the core, so
	// actors added early are not lost.
	ActorsToIgnoreDuringFocus.Append(InActors);
	if (TwinState.Core.IsValid())
	{
		for (AActor* Actor : InActors)
		{
			TwinState.Core->IgnoredActors.Add(Actor);
		}
	}
}

void UInteractableComponent::HandleComponentBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
	bool bFromSweep, const FHitResult& SweepResult)
{
	TInteractableTwin<UInteractableComponent>::BeginOverlap(*this, OtherActor, OtherComp);
}

void UInteractableComponent::HandleComponentEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	TInteractableTwin<UInteractableComponent>::EndOverlap(*this, OtherActor, OtherComp);
}
