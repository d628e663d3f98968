/*
 * Computes where the arm ends and serves that point as a socket transform, so attached children
 * follow it.
 */
#include "GameFramework/SpringArmComponent.h"

FVector USpringArmComponent::GetArmEnd(const FRotator& ViewRotation) const
{
	const FVector Origin = GetComponentLocation() + TargetOffset;
	// With zero rotation and offsets, a 300 arm from the origin ends at (-300, 0, 0).
	return Origin - ViewRotation.Vector() * TargetArmLength + ViewRotation.RotateVector(SocketOffset);
}

const FName USpringArmComponent::SocketName(TEXT("SpringEndpoint"));

FTransform USpringArmComponent::GetSocketTransform(FName InSocketName) const
{
	if (InSocketName != SocketName)
	{
		return Super::GetSocketTransform(InSocketName);
	}
	const FRotator Rotation = GetComponentRotation();
	return FTransform(Rotation, GetArmEnd(Rotation), GetComponentScale());
}
