#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameplayEffect.h"
#include "UObject/Object.h"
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

// Counts what an interactable broadcasts.
UCLASS()
class UInteractableTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HeardLoseFocus(class ACorvainPlayerController* InteractingController) { ++LoseFocusCount; }
	UFUNCTION()
	void HeardGetInteractionDelay(class ACorvainPlayerController* InteractingController) { ++DelayAskedCount; }

	int32 LoseFocusCount = 0;
	int32 DelayAskedCount = 0;
};

// A pocket item that can be consumed, with no consume montage.
UCLASS()
class AConsumeTestItem : public AActor
{
	GENERATED_BODY()

public:
	AConsumeTestItem();

	UPROPERTY()
	class UConsumableComponent* Consumable = nullptr;
};
