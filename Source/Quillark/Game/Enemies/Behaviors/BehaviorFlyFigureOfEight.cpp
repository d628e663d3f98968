/*
 * Hands all route work to one FFigureOfEightTrack: each call that searches or follows the route
 * goes through SyncedTrack, which copies the radius from Settings first, so a changed radius
 * reaches the track with the next call.
 */
#include "Game/Enemies/Behaviors/BehaviorFlyFigureOfEight.h"

#include "Game/Enemies/EnemyBase.h"

FFigureOfEightTrack& UBehaviorFlyFigureOfEight::SyncedTrack()
{
	Track.Radius = Settings.Radius;
	return Track;
}

FVector UBehaviorFlyFigureOfEight::GetTargetLocationForLinkup()
{
	return SyncedTrack().GetTargetLocationForLinkup(GetEnemyPosition());
}

FVector UBehaviorFlyFigureOfEight::GetNextLocation(const FVector& CurrentLocation, float MoveDistance)
{
	return SyncedTrack().GetNextLocation(CurrentLocation, MoveDistance);
}

bool UBehaviorFlyFigureOfEight::FindValidPath(bool IgnorePreviousFailure)
{
	return SyncedTrack().FindValidPath(TryGetEnemy(), IgnorePreviousFailure, Settings.TimeToRetestAfterFailure, FirstTryOffset);
}
