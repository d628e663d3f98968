#pragma once

#include "CoreMinimal.h"
#include "AbilitySystemInterface.h"
#include "GameFramework/Actor.h"
#include "GameplayEffect.h"
#include "AbilitiesBenchmarkTypes.generated.h"

class UBoxComponent;
class UCorvainAbilitySystemComponent;
class UHookShotTargetComponent;

// An actor with the game's ability system, as owner and avatar.
UCLASS()
class ABenchmarkCorvainAbilityActor : public AActor, public IAbilitySystemInterface
{
	GENERATED_BODY()

public:
	ABenchmarkCorvainAbilityActor();
	virtual UAbilitySystemComponent* GetAbilitySystemComponent() const override;

	UPROPERTY()
	UCorvainAbilitySystemComponent* AbilitySystem = nullptr;
};

// A slow that many requesters share.
UCLASS()
class UBenchmarkSharedEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UBenchmarkSharedEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};

// A blocking box of the scoring scene.
UCLASS()
class ABenchmarkHookShotBox : public AActor
{
	GENERATED_BODY()

public:
	ABenchmarkHookShotBox();

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// A hook-shot target on its own actor.
UCLASS()
class ABenchmarkHookShotTarget : public AActor
{
	GENERATED_BODY()

public:
	ABenchmarkHookShotTarget();

	UPROPERTY()
	UHookShotTargetComponent* Target = nullptr;
};
