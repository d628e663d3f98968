/*
 * Moves a point round a closed route of five legs: a full circle, an arc over the top, a quarter
 * circle, a second arc across and a last quarter. GetNextLocation adds the step to Progress, and
 * GetOffsetAt turns that distance into a direction from Centre, so CurrentLocation is not read.
 */
#include "Game/Enemies/Behaviors/BehaviorFlyAudioTest.h"

FVector UBehaviorFlyAudioTest::GetNextLocation(const FVector& CurrentLocation, float MoveDistance)
{
	const float Circle = 2.f * PI * Radius;
	// A route of no length stays at its centre.
	if (!(Circle > 0.f))
	{
		return Centre;
	}
	Progress += MoveDistance;
	const float Whole = Circle * (1.f + 2.f * ArcShare + 2.f * QuarterShare);
	if (Progress >= Whole)
	{
		// Past the last arc the route starts again, however far the step went.
		Progress = FMath::Fmod(Progress, Whole);
	}
	return Centre + GetOffsetAt(Progress) * Radius;
}

FVector UBehaviorFlyAudioTest::GetOffsetAt(float Distance) const
{
	const float Circle = 2.f * PI * Radius;
	const float Arc = ArcShare * Circle;
	const float Quarter = QuarterShare * Circle;
	const FVector Side = Forward.RotateAngleAxis(270.f, FVector::UpVector);
	// The tilt makes the legs meet: 20 degrees plus the arc's 140 is 160, as high on the far side
	// as 20 is on the near one, so the next leg takes over at a yaw of 180 without a jump. This
	// needs a level Forward.
	const FVector Tilted = Forward.RotateAngleAxis(TiltDegrees, Side);
	if (Distance < Circle)
	{
		return Tilted.RotateAngleAxis(Distance / Circle * 360.f, FVector::UpVector);
	}
	Distance -= Circle;
	if (Distance < Arc)
	{
		return Tilted.RotateAngleAxis(Distance / Arc * 140.f, Side);
	}
	Distance -= Arc;
	if (Distance < Quarter)
	{
		return Tilted.RotateAngleAxis(Distance / Quarter * 90.f + 180.f, FVector::UpVector);
	}
	Distance -= Quarter;
	if (Distance < Arc)
	{
		return Tilted.RotateAngleAxis(270.f, FVector::UpVector).RotateAngleAxis(Distance / Arc * 140.f, -Forward);
	}
	Distance -= Arc;
	return Tilted.RotateAngleAxis(90.f - Distance / Quarter * 90.f, FVector::UpVector);
}
