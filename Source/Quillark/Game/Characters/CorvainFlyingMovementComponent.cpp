#include "Game/Characters/CorvainFlyingMovementComponent.h"

#include "GameFramework/Actor.h"

void UCorvainFlyingMovementComponent::RequestMoveTowardsLocation(const FVector& Location, bool bTryToStopAtLocation)
{
	const AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	FVector Way = Location - Owner->GetActorLocation();
	if (MovementMode != MOVE_Flying)
	{
		Way.Z = 0.f;
	}
	const float Distance = Way.Size();
	if (Distance <= 1e-4f)
	{
		return;
	}
	float Speed = GetMaxSpeed();
	const float Braking = GetMaxBrakingDeceleration();
	if (bTryToStopAtLocation && Braking > 0.f)
	{
		Speed = FMath::Min(Speed, FMath::Sqrt(2.f * Braking * Distance));
	}
	RequestDirectMove(Way / Distance * Speed, false);
}
