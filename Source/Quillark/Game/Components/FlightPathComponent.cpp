/*
 * Stands in for a route that goes nowhere: the flyer joins at the owner's root, or the world
 * origin without one, and each step returns the location passed in.
 */
#include "Game/Components/FlightPathComponent.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

FVector UFlightPathComponent::GetTargetLocationForLinkup()
{
	const AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

FVector UFlightPathComponent::GetNextLocation(const FVector& CurrentLocation, float MoveDistance)
{
	return CurrentLocation;
}
