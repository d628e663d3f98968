#pragma once

#include "CoreMinimal.h"
#include "AbilitySystemComponent.h"
#include "AbilitySystemInterface.h"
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
