#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameplayEffect.h"
#include "DashTestTypes.generated.h"

// What a dash holds on the player while it runs.
UCLASS()
class UDashTestHeldEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UDashTestHeldEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};

// A hook-shot target on its own actor.
UCLASS()
class AHookShotTestTarget : public AActor
{
	GENERATED_BODY()

public:
	AHookShotTestTarget();

	UPROPERTY()
	class UHookShotTargetComponent* Target = nullptr;
};
