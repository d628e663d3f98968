#pragma once

#include "CoreMinimal.h"
#include "AbilitySystemComponent.h"
#include "AbilitySystemInterface.h"
#include "AttributeSet.h"
#include "GameplayEffect.h"
#include "GameplayEffectExecutionCalculation.h"
#include "GameFramework/Actor.h"
#include "GameplayAbility.h"
#include "AbilityTestTypes.generated.h"

// What happened to abilities, in order ("ended Name cancelled=1", "failed Name tags=...").
TArray<FString>& AbilityTestLog();

// Records the component's virtual notifications.
UCLASS()
class UTestAbilitySystemComponent : public UAbilitySystemComponent
{
	GENERATED_BODY()

public:
	virtual void NotifyAbilityFailed(const FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, const FGameplayTagContainer& FailureReason) override;
	virtual void NotifyAbilityEnded(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled) override;
};

// Runs until told to end; counts its calls and can run a test's step inside activation.
UCLASS()
class UTestAbility : public UGameplayAbility
{
	GENERATED_BODY()

public:
	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override { ++Presses; }
	virtual void InputReleased(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override { ++Releases; }
	virtual void OnGiveAbility(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec) override { ++Gives; }
	virtual void OnAvatarSet(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec) override { ++AvatarSets; }

	int32 Activations = 0;
	int32 Presses = 0;
	int32 Releases = 0;
	int32 Gives = 0;
	int32 AvatarSets = 0;
	bool bInputHeldAtActivation = false;
	bool bAuthorityOrKeyAtActivation = false;
	TFunction<void()> OnActivate;
};

UCLASS()
class UTestLocalOnlyAbility : public UTestAbility
{
	GENERATED_BODY()

public:
	UTestLocalOnlyAbility() { NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::LocalOnly; }
};

UCLASS()
class ATestAbilityActor : public AActor, public IAbilitySystemInterface
{
	GENERATED_BODY()

public:
	ATestAbilityActor();

	virtual UAbilitySystemComponent* GetAbilitySystemComponent() const override { return AbilitySystem; }

	UPROPERTY()
	UTestAbilitySystemComponent* AbilitySystem = nullptr;
};

// Speed is free; Scale never goes below 0 (current or base). Records the hooks in order.
UCLASS()
class UTestAttributeSet : public UAttributeSet
{
	GENERATED_BODY()

public:
	virtual void PreAttributeBaseChange(const FGameplayAttribute& Attribute, float& NewValue) const override;
	virtual void PreAttributeChange(const FGameplayAttribute& Attribute, float& NewValue) override;
	virtual void PostGameplayEffectExecute(const FGameplayEffectModCallbackData& Data) override;

	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UTestAttributeSet, Speed)
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UTestAttributeSet, Scale)

	UPROPERTY()
	FGameplayAttributeData Speed = 100.f;

	UPROPERTY()
	FGameplayAttributeData Scale = 1.f;
};

UCLASS()
class UTestEffectA : public UGameplayEffect
{
	GENERATED_BODY()
};

UCLASS()
class UTestEffectB : public UGameplayEffect
{
	GENERATED_BODY()
};

// Adds 5 to the target's Speed base and records which components it saw.
UCLASS()
class UTestExecution : public UGameplayEffectExecutionCalculation
{
	GENERATED_BODY()

public:
	virtual void Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const override;
};

UCLASS()
class UTestCooldownEffect : public UGameplayEffect
{
	GENERATED_BODY()
};

UCLASS()
class UTestCostEffect : public UGameplayEffect
{
	GENERATED_BODY()
};
