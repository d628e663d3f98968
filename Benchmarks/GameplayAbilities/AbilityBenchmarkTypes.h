/*
 * Gives the ability benchmark an actor that carries an ability system component, and an attribute
 * set with the two values that the benchmark's timed effect modifies.
 */
#pragma once

#include "CoreMinimal.h"
#include "AttributeSet.h"
#include "GameFramework/Actor.h"
#include "AbilityBenchmarkTypes.generated.h"

class UAbilitySystemComponent;

// Two attributes an effect modifies.
UCLASS()
class UBenchmarkAttributeSet : public UAttributeSet
{
	GENERATED_BODY()

public:
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UBenchmarkAttributeSet, Speed)
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UBenchmarkAttributeSet, Gravity)

	UPROPERTY()
	FGameplayAttributeData Speed = 600.f;

	UPROPERTY()
	FGameplayAttributeData Gravity = 1.f;
};

UCLASS()
class ABenchmarkAbilityActor : public AActor
{
	GENERATED_BODY()

public:
	ABenchmarkAbilityActor();

	// Filled by the constructor; UPROPERTY lets the garbage collector see the reference.
	UPROPERTY()
	UAbilitySystemComponent* AbilitySystem = nullptr;
};
