/*
 * Draws random turns from the runner's stream, with angles in degrees.
 */
#include "CommandScriptRnd.h"

FQuat FCommandScriptRnd::RndConeDir(float MinRadius, float MaxRadius)
{
	const float Angle = MinRadius + (MaxRadius - MinRadius) * GetFraction();
	const float Bearing = 360.f * GetFraction();
	const FQuat Tilt(FVector::UpVector, FMath::DegreesToRadians(Angle));
	const FQuat Around(FVector::ForwardVector, FMath::DegreesToRadians(Bearing));
	// The right factor applies first: tilt, then turn about X. Reversed, the turn would leave X
	// unmoved and the directions would all lie in one plane.
	return Around * Tilt;
}

FQuat FCommandScriptRnd::RndEllipseDir(float MaxHorizontalHalfAngle, float MaxVerticalHalfAngle, bool bAllowRoll)
{
	const float Yaw = MaxHorizontalHalfAngle * (2.f * GetFraction() - 1.f);
	const float Pitch = MaxVerticalHalfAngle * (2.f * GetFraction() - 1.f);
	const float Roll = bAllowRoll ? 360.f * GetFraction() : 0.f;
	return FRotator(Pitch, Yaw, Roll).Quaternion();
}
