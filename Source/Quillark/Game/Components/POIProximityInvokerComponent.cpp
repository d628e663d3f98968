/*
 * Turns the overlaps of one primitive component into enter and exit broadcasts on the other
 * actor's sensor. BeginPlay binds the two handlers and EndPlay unbinds them. OverlappedActors
 * links them: an actor joins it only if it has a sensor, and an exit is sent only to an actor that
 * is in it.
 */
#include "Game/Components/POIProximityInvokerComponent.h"

#include "ComponentUtil.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

void UPOIProximityInvokerComponent::BeginPlay()
{
	Super::BeginPlay();
	OverlapComponent = ResolveOverlapComponent();
	if (OverlapComponent != nullptr)
	{
		OverlapComponent->OnComponentBeginOverlap.AddUniqueDynamic(this, &UPOIProximityInvokerComponent::BeginOverlap);
		OverlapComponent->OnComponentEndOverlap.AddUniqueDynamic(this, &UPOIProximityInvokerComponent::EndOverlap);
	}
}

void UPOIProximityInvokerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UPrimitiveComponent* Watched = ResolveOverlapComponent())
	{
		Watched->OnComponentBeginOverlap.RemoveDynamic(this, &UPOIProximityInvokerComponent::BeginOverlap);
		Watched->OnComponentEndOverlap.RemoveDynamic(this, &UPOIProximityInvokerComponent::EndOverlap);
	}
	Super::EndPlay(EndPlayReason);
}

UPrimitiveComponent* UPOIProximityInvokerComponent::ResolveOverlapComponent() const
{
	const AActor* Owner = GetOwner();
	if (UPrimitiveComponent* Named = FindComponentByName<UPrimitiveComponent>(Owner, OverlapComponentName))
	{
		return Named;
	}
	return Owner != nullptr ? Cast<UPrimitiveComponent>(Owner->GetRootComponent()) : nullptr;
}

void UPOIProximityInvokerComponent::BeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	// With two bodies, the first begin adds the actor and broadcasts; the second finds it in the
	// set and stops here.
	if (OtherActor == nullptr || OverlappedActors.Contains(OtherActor))
	{
		return;
	}
	if (UPOIProximitySensorComponent* Sensor = OtherActor->FindComponentByClass<UPOIProximitySensorComponent>())
	{
		OverlappedActors.Add(OtherActor);
		Sensor->OnEnter.Broadcast(ProximityParams);
	}
}

void UPOIProximityInvokerComponent::EndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	// Actors without a sensor were not added, so their ends stop here too.
	if (OtherActor == nullptr || !OverlappedActors.Contains(OtherActor))
	{
		return;
	}
	if (UPOIProximitySensorComponent* Sensor = OtherActor->FindComponentByClass<UPOIProximitySensorComponent>())
	{
		Sensor->OnExit.Broadcast(ProximityParams);
	}
	// Removed even when the sensor is gone by now, or the actor's next entry would pass for a
	// duplicate and be ignored.
	OverlappedActors.Remove(OtherActor);
}
