/*
 * Drives a figure-of-eight track for its owner: joining, stepping and searching each go through
 * SyncedTrack, which first copies Radius in so that the track works with the component's current
 * setting.
 */
#include "Game/Components/FigureOfEightFlightPathComponent.h"

#include "GameFramework/Character.h"

FFigureOfEightTrack& UFigureOfEightFlightPathComponent::SyncedTrack()
{
	Track.Radius = Radius;
	return Track;
}

FVector UFigureOfEightFlightPathComponent::GetTargetLocationForLinkup()
{
	const AActor* Owner = GetOwner();
	return SyncedTrack().GetTargetLocationForLinkup(Owner != nullptr ? Owner->GetActorLocation() : FVector::ZeroVector);
}

FVector UFigureOfEightFlightPathComponent::GetNextLocation(const FVector& CurrentLocation, float MoveDistance)
{
	return SyncedTrack().GetNextLocation(CurrentLocation, MoveDistance);
}

bool UFigureOfEightFlightPathComponent::FindValidPath(bool IgnorePreviousFailure)
{
	// An owner that is not a character turns into null here, and the search fails.
	return SyncedTrack().FindValidPath(Cast<ACharacter>(GetOwner()), IgnorePreviousFailure, TimeToRetestAfterFailure, FirstTryOffset);
}
