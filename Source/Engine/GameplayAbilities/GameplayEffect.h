#pragma once

#include "CoreMinimal.h"
#include "AttributeSet.h"
#include "Engine/TimerHandle.h"
#include "GameplayEffectTypes.h"
#include "GameplayPrediction.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "GameplayEffect.generated.h"

class UAbilitySystemComponent;
class UGameplayEffectExecutionCalculation;

UENUM(BlueprintType)
enum class EGameplayEffectDurationType : uint8
{
	Instant,
	Infinite,
	HasDuration,
};

UENUM(BlueprintType)
namespace EGameplayModOp
{
	enum Type
	{
		Additive = 0,
		Multiplicitive,
		Division,
		Override,
		Max UMETA(Hidden),
	};
}

UENUM(BlueprintType)
enum class EGameplayEffectStackingType : uint8
{
	None,
	AggregateBySource,
	AggregateByTarget,
};

// A constant magnitude (the same at every level in this layer).
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FScalableFloat
{
	GENERATED_BODY()

	FScalableFloat() = default;
	FScalableFloat(float InValue) : Value(InValue) {}

	float GetValueAtLevel(float Level) const { return Value; }

	UPROPERTY(EditDefaultsOnly, Category = "ScalableFloat")
	float Value = 0.f;
};

USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayModifierInfo
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = "GameplayModifier")
	FGameplayAttribute Attribute;

	UPROPERTY(EditDefaultsOnly, Category = "GameplayModifier")
	TEnumAsByte<EGameplayModOp::Type> ModifierOp = EGameplayModOp::Additive;

	UPROPERTY(EditDefaultsOnly, Category = "GameplayModifier")
	FScalableFloat ModifierMagnitude;
};

// Tags the target must have (all) and must not have (any) for an effect to apply.
USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayTagRequirements
{
	GENERATED_BODY()

	bool RequirementsMet(const FGameplayTagContainer& Container) const { return Container.HasAll(RequireTags) && !Container.HasAny(IgnoreTags); }

	UPROPERTY(EditDefaultsOnly, Category = "GameplayModifier")
	FGameplayTagContainer RequireTags;

	UPROPERTY(EditDefaultsOnly, Category = "GameplayModifier")
	FGameplayTagContainer IgnoreTags;
};

USTRUCT(BlueprintType)
struct GAMEPLAYABILITIES_API FGameplayEffectExecutionDefinition
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = "Execution")
	TSubclassOf<UGameplayEffectExecutionCalculation> CalculationClass;
};

// What an effect does, defined by its class (content subclasses it). An instant effect changes
// base values once; a timed (HasDuration) or infinite one adds its modifiers and granted tags
// while it is active. By-target stacking counts a second application as a stack, up to
// StackLimitCount.
UCLASS(Blueprintable)
class GAMEPLAYABILITIES_API UGameplayEffect : public UObject
{
	GENERATED_BODY()

public:
	// The seconds a HasDuration effect lasts; -1 for an infinite one, 0 for an instant one.
	float GetDuration(float Level) const;

	UPROPERTY(EditDefaultsOnly, Category = "Duration")
	EGameplayEffectDurationType DurationPolicy = EGameplayEffectDurationType::Instant;

	UPROPERTY(EditDefaultsOnly, Category = "Duration")
	FScalableFloat DurationMagnitude;

	UPROPERTY(EditDefaultsOnly, Category = "GameplayEffect")
	TArray<FGameplayModifierInfo> Modifiers;

	UPROPERTY(EditDefaultsOnly, Category = "GameplayEffect")
	TArray<FGameplayEffectExecutionDefinition> Executions;

	// Owned by the target while the effect is active.
	UPROPERTY(EditDefaultsOnly, Category = "Tags")
	FGameplayTagContainer GrantedTags;

	UPROPERTY(EditDefaultsOnly, Category = "Tags")
	FGameplayTagRequirements ApplicationTagRequirements;

	UPROPERTY(EditDefaultsOnly, Category = "Stacking")
	EGameplayEffectStackingType StackingType = EGameplayEffectStackingType::None;

	UPROPERTY(EditDefaultsOnly, Category = "Stacking")
	int32 StackLimitCount = 0;
};

// One application of an effect: its definition, level, context and duration.
struct GAMEPLAYABILITIES_API FGameplayEffectSpec
{
	FGameplayEffectSpec() = default;
	FGameplayEffectSpec(const UGameplayEffect* InDef, const FGameplayEffectContextHandle& InContext, float InLevel = 1.f);

	float GetDuration() const { return Duration; }
	float GetLevel() const { return Level; }
	const FGameplayEffectContextHandle& GetContext() const { return EffectContext; }

	const UGameplayEffect* Def = nullptr;
	FGameplayEffectContextHandle EffectContext;
	float Level = 1.f;
	float Duration = 0.f;
	int32 StackCount = 1;
};

// What the owning client receives of one active effect of the authority.
USTRUCT()
struct GAMEPLAYABILITIES_API FReplicatedActiveGameplayEffect
{
	GENERATED_BODY()

	// An effect definition the client can find by path (a class default object or an asset).
	UPROPERTY()
	UGameplayEffect* Def = nullptr;

	UPROPERTY()
	float Level = 1.f;

	UPROPERTY()
	float Duration = 0.f;

	UPROPERTY()
	int32 StackCount = 1;

	// Names the effect among the authority's: its application order there.
	UPROPERTY()
	int64 ApplicationOrder = 0;
};

// An effect with a duration that is on a target.
struct GAMEPLAYABILITIES_API FActiveGameplayEffect
{
	float GetDuration() const { return Spec.GetDuration(); }
	// Seconds of game time left; -1 for an infinite effect.
	float GetTimeRemaining(float WorldTime) const { return Spec.GetDuration() < 0.f ? -1.f : Spec.GetDuration() - (WorldTime - StartWorldTime); }

	FActiveGameplayEffectHandle Handle;
	FGameplayEffectSpec Spec;
	FPredictionKey PredictionKey;
	float StartWorldTime = 0.f;
	// The application order: the oldest active override of an attribute wins.
	int64 ApplicationOrder = 0;
	FTimerHandle DurationTimer;
	// On a client: the effect is the authority's (ApplicationOrder is the authority's); it lasts
	// until the authority removes it and this machine never removes it on its own.
	bool bFromAuthority = false;
};

// What PostGameplayEffectExecute hears: the attribute changed and the effect that changed it.
struct GAMEPLAYABILITIES_API FGameplayEffectModCallbackData
{
	FGameplayEffectModCallbackData(const FGameplayEffectSpec& InSpec, const FGameplayAttribute& InAttribute, float InMagnitude, UAbilitySystemComponent& InTarget)
		: EffectSpec(InSpec), EvaluatedAttribute(InAttribute), Magnitude(InMagnitude), Target(InTarget) {}

	const FGameplayEffectSpec& EffectSpec;
	FGameplayAttribute EvaluatedAttribute;
	float Magnitude = 0.f;
	UAbilitySystemComponent& Target;
};
