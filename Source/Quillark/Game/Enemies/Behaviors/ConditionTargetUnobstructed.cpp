/*
 * Tests whether the enemy could move straight to its target by sweeping its capsule across the gap
 * between the two bodies. A missing target fails the condition, and touching capsules pass it
 * without a sweep.
 */
#include "Game/Enemies/Behaviors/ConditionTargetUnobstructed.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

namespace
{
FVector RootLocation(const AActor* Actor)
{
	const USceneComponent* Root = Actor->GetRootComponent();
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

float ScaledRadius(const UCapsuleComponent* Capsule)
{
	if (Capsule == nullptr)
	{
		return 0.f;
	}
	const FVector Scale = Capsule->GetComponentScale();
	// The smaller horizontal scale sets the radius, so a scale of (2, 1) counts as 1.
	return Capsule->GetUnscaledCapsuleRadius() * FMath::Min(Scale.X, Scale.Y);
}
}

bool UConditionTargetUnobstructed::IsFulfilled_Implementation(AEnemyBase* Enemy, AEnemyControllerBase* Controller, UEnemyBehaviorBase* Behavior)
{
	const ACorvainCharacter* Target = Controller->GetTargetCharacter(false);
	// The enemy lives in the world the condition serves.
	UWorld* World = Enemy->GetWorld();
	if (!IsValid(Target) || World == nullptr)
	{
		return false;
	}
	const FVector Start = RootLocation(Enemy);
	const FVector Delta = RootLocation(Target) - Start;
	const float Distance = Delta.Size();
	const FVector Direction = Distance > 1e-8f ? Delta / Distance : FVector::ZeroVector;
	const UCapsuleComponent* EnemyCapsule = Enemy->GetCapsuleComponent();
	// Centres 400 apart with radii of 40 and 60 leave a gap of 300.
	const float Gap = Distance - ScaledRadius(EnemyCapsule) - ScaledRadius(Target->GetCapsuleComponent());
	if (Gap <= 0.f)
	{
		// The two capsules touch: nothing can stand between them.
		return true;
	}
	if (EnemyCapsule == nullptr)
	{
		return false;
	}
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(Enemy);
	// The target is not ignored. The sweep covers only the gap, so that a shrunken capsule ends
	// short of the target instead of reporting it as the obstacle.
	return !World->SweepTestByChannel(Start, Start + Direction * Gap, FQuat::Identity, TraceChannel.GetValue(),
		EnemyCapsule->GetCollisionShape(CollisionShapeInflation), Params);
}
