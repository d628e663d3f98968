/*
 * Keeps its own copy of the flyer's velocity, taken over in Enter, and writes it back changed on
 * each Update. The floor is sampled at intervals, the current height is clamped into the band
 * above it, and the vertical speed is stepped towards that height while the horizontal speed is
 * braked.
 */
#include "Game/Enemies/Behaviors/BehaviorFlyingHover.h"

#include "CorvainHelperLibrary.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "GameFramework/CharacterMovementComponent.h"

void UBehaviorFlyingHover::Enter()
{
	const AEnemyBase* Enemy = TryGetEnemy();
	const UCharacterMovementComponent* Movement = Enemy != nullptr ? Enemy->GetCharacterMovement() : nullptr;
	if (GetEnemyController() == nullptr || !IsValid(Movement))
	{
		return;
	}
	HorizontalVelocity = FVector(Movement->Velocity.X, Movement->Velocity.Y, 0.f);
	VerticalSpeed = Movement->Velocity.Z;
}

float UBehaviorFlyingHover::StepVerticalSpeed(float Speed, float Z, float DeltaTime) const
{
	const float Delta = DesiredHeight - Z;
	const float Acceleration = AccelerationZ;
	// From v² = 2as: at 400 acceleration and 50 units to go the limit is 200, and from 200 units
	// on it reaches the default cap of 400.
	const float Limit = FMath::Min(FMath::Sqrt(2.f * FMath::Max(Acceleration, 0.f) * FMath::Abs(Delta)), MaxSpeedZ);
	if (Speed < -Limit)
	{
		return FMath::Min(Speed + Acceleration * DeltaTime, Limit);
	}
	if (Speed > Limit)
	{
		// Too fast for the remaining distance, so it brakes. The clamp to the opposite limit stops
		// a long step from overshooting into an excessive speed the other way.
		return FMath::Max(Speed - Acceleration * DeltaTime, -Limit);
	}
	const float Next = Speed + Acceleration * FMath::Sign(Delta) * DeltaTime;
	return Next >= -Limit ? FMath::Min(Next, Limit) : -Limit;
}

void UBehaviorFlyingHover::Update(float DeltaTime)
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	AEnemyBase* Enemy = Controller != nullptr ? Controller->GetEnemy() : nullptr;
	if (Enemy == nullptr)
	{
		return;
	}
	const FVector Location = Enemy->GetActorLocation();
	HeightTraceTimer -= DeltaTime;
	if (HeightTraceTimer < 0.f)
	{
		HeightTraceTimer = HeightTraceInterval;
		// The enemy's own body would be the first thing the line meets.
		const float Height = UCorvainHelperLibrary::TraceGroundHeight(GetWorld(), Location, -2.f * MaxFlyingHeight, Enemy);
		// With the floor at 0 and a top of 1000, a sample at -800 is taken and one at -1200 is
		// ignored. A rising floor always passes.
		if (Height > FloorHeight - MaxFlyingHeight)
		{
			FloorHeight = Height;
		}
	}
	// Inside the band this is the current height, so the speed limit becomes zero and any vertical
	// speed is braked away.
	DesiredHeight = FMath::Clamp(Location.Z, FloorHeight + MinFlyingHeight, FloorHeight + FMath::Max(MaxFlyingHeight, MinFlyingHeight));
	VerticalSpeed = StepVerticalSpeed(VerticalSpeed, Location.Z, DeltaTime);
	const float Speed = HorizontalVelocity.Size();
	HorizontalVelocity = Speed > 0.f ? HorizontalVelocity * (FMath::Max(Speed - DecelerationXY * DeltaTime, 0.f) / Speed) : FVector::ZeroVector;
	if (UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement(); IsValid(Movement))
	{
		Movement->Velocity = FVector(HorizontalVelocity.X, HorizontalVelocity.Y, VerticalSpeed);
	}
}
