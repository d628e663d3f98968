#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "GameplayEffect.h"
#include "PlayerAnimTestTypes.generated.h"

// An effect that holds until it is removed (what a montage with effects keeps on the player).
UCLASS()
class UPlayerAnimTestHoldEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UPlayerAnimTestHoldEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};

// A blocking hit of a ground probe at Point, its surface facing Normal, on Actor when given.
inline FHitResult GroundAt(const FVector& Point, AActor* Actor = nullptr, const FVector& Normal = FVector(0.f, 0.f, 1.f))
{
	FHitResult Hit(1.f);
	Hit.bBlockingHit = true;
	Hit.ImpactPoint = Point;
	Hit.Location = Point;
	Hit.ImpactNormal = Normal;
	Hit.Normal = Normal;
	Hit.Actor = Actor;
	return Hit;
}
