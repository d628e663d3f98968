#pragma once

#include "CoreMinimal.h"
#include "AttributeSet.h"
#include "GameplayEffect.h"
#include "UObject/Object.h"
#include "GameplayEffectExecutionCalculation.generated.h"

class UAbilitySystemComponent;

// What an execution runs with: the effect record and the components of the target and the source.
struct GAMEPLAYABILITIES_API FGameplayEffectCustomExecutionParameters
{
	FGameplayEffectCustomExecutionParameters(const FGameplayEffectSpec& InSpec, UAbilitySystemComponent* InTarget)
		: Spec(InSpec), TargetAbilitySystemComponent(InTarget) {}

	const FGameplayEffectSpec& GetOwningSpec() const { return Spec; }
	UAbilitySystemComponent* GetTargetAbilitySystemComponent() const { return TargetAbilitySystemComponent; }
	UAbilitySystemComponent* GetSourceAbilitySystemComponent() const { return Spec.GetContext().GetInstigatorAbilitySystemComponent(); }

private:
	const FGameplayEffectSpec& Spec;
	UAbilitySystemComponent* TargetAbilitySystemComponent = nullptr;
};

// A modifier an execution hands back; applied to the target's base value like an instant one.
struct GAMEPLAYABILITIES_API FGameplayModifierEvaluatedData
{
	FGameplayAttribute Attribute;
	EGameplayModOp::Type ModifierOp = EGameplayModOp::Additive;
	float Magnitude = 0.f;
};

struct GAMEPLAYABILITIES_API FGameplayEffectCustomExecutionOutput
{
	void AddOutputModifier(const FGameplayModifierEvaluatedData& InOutputMod) { OutputModifiers.Add(InOutputMod); }
	const TArray<FGameplayModifierEvaluatedData>& GetOutputModifiers() const { return OutputModifiers; }

private:
	TArray<FGameplayModifierEvaluatedData> OutputModifiers;
};

// Code an instant effect runs after its modifiers, with access to both components.
UCLASS(Blueprintable, Abstract)
class GAMEPLAYABILITIES_API UGameplayEffectExecutionCalculation : public UObject
{
	GENERATED_BODY()

public:
	void Execute(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const
	{
		Execute_Implementation(ExecutionParams, OutExecutionOutput);
	}
	virtual void Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const {}
};
