/*
 * Turns a route into velocities: Update asks the virtual GetNextLocation for the point one frame's
 * distance further on and forces the velocity that covers the gap. The base route returns the
 * current location, which gives a velocity of zero.
 */
#include "Game/Enemies/Behaviors/BehaviorFlyOnFlightPath.h"

#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"

FVector UBehaviorFlyOnFlightPath::GetTargetLocationForLinkup()
{
	return GetEnemyPosition();
}

FVector UBehaviorFlyOnFlightPath::GetNextLocation(const FVector& CurrentLocation, float MoveDistance)
{
	return CurrentLocation;
}

void UBehaviorFlyOnFlightPath::Update(float DeltaTime)
{
	AEnemyBase* Enemy = TryGetEnemy();
	// A frame of no time has no velocity that reaches anything.
	if (Enemy == nullptr || DeltaTime <= 0.f)
	{
		return;
	}
	const FVector Location = Enemy->GetActorLocation();
	const FVector Next = GetNextLocation(Location, DeltaTime * BehaviorSettings.Speed);
	UCorvainFlyingMovementComponent* Flying = GetEnemyFlyingMovementComponent(Enemy);
	if (!IsValid(Flying))
	{
		return;
	}
	if (!bTickPrerequisiteAdded)
	{
		Flying->AddTickPrerequisiteComponent(this);
		bTickPrerequisiteAdded = true;
	}
	// At a Speed of 1000 a frame of 0.02 s asks for a step of 20 units, and 20 / 0.02 gives the
	// 1000 back. A route point farther off than the step gives a higher speed, as nothing here
	// caps it.
	const FVector Velocity = (Next - Location) / DeltaTime;
	Flying->RequestForceVelocity(Velocity);
	if (BehaviorSettings.bTurnToFaceVelocity)
	{
		SendRotationRequest(EEnemyRotationSource::ERS_Movement, Velocity.Rotation(), 0.f);
	}
}
