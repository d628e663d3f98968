#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/ContactHazardBase.h"
#include "Game/Damage/MovingLaserHazard.h"
#include "Game/Damage/OutOfBoundsManager.h"
#include "GameplayEffect.h"
#include "HazardBenchmarkTypes.generated.h"

class UBoxComponent;
class USplineComponent;

UCLASS()
class UDamageBenchHeldEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UDamageBenchHeldEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};

// A contact hazard (a 200-unit box every character overlaps) whose timer fires every frame.
UCLASS()
class ADamageBenchContactHazard : public AContactHazardBase
{
	GENERATED_BODY()

public:
	ADamageBenchContactHazard();

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

UCLASS()
class ADamageBenchBoundsSpline : public AActor
{
	GENERATED_BODY()

public:
	ADamageBenchBoundsSpline();

	UPROPERTY()
	USplineComponent* Spline = nullptr;
};

// A manager following the given player over the given splines, as a successful Initialize and
// a change of the loaded rooms would leave it.
UCLASS()
class ADamageBenchOutOfBoundsManager : public AOutOfBoundsManager
{
	GENERATED_BODY()

public:
	ADamageBenchOutOfBoundsManager();

	void Begin(APlayerCharacter* Player, const TArray<USplineComponent*>& Splines);
};

// A moving laser switched by its trigger, ticked by hand.
UCLASS()
class ADamageBenchMovingLaser : public AMovingLaserHazard
{
	GENERATED_BODY()

public:
	ADamageBenchMovingLaser();

	void SetPoints(const FVector& Start, const FVector& End)
	{
		StartPoint = Start;
		EndPoint = End;
	}
};
