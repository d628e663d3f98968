#include "GameFramework/SpringArmComponent.h"

FVector USpringArmComponent::GetArmEnd(const FRotator& ViewRotation) const
{
	const FVector Origin = GetComponentLocation() + TargetOffset;
	return Origin - ViewRotation.Vector() * TargetArmLength + ViewRotation.RotateVector(SocketOffset);
}
