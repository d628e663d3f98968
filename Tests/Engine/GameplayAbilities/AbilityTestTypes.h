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

// Runs on the server first, then on the owning client.
UCLASS()
class UTestServerAbility : public UTestAbility
{
	GENERATED_BODY()

public:
	UTestServerAbility() { NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::ServerInitiated; }
};

// A replicated actor whose component takes it as owner and avatar at begin-play, as a game's does.
UCLASS()
class ATestAbilityActor : public AActor, public IAbilitySystemInterface
{
	GENERATED_BODY()

public:
	ATestAbilityActor();
	virtual void BeginPlay() override;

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
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UTestAttributeSet, Speed)
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UTestAttributeSet, Scale)
	GAMEPLAYATTRIBUTE_VALUE_INITTER(Speed)

	UPROPERTY(ReplicatedUsing = OnRep_Speed)
	FGameplayAttributeData Speed = 100.f;

	UPROPERTY(ReplicatedUsing = OnRep_Scale)
	FGameplayAttributeData Scale = 1.f;

	UFUNCTION()
	void OnRep_Speed(const FGameplayAttributeData& OldSpeed);

	UFUNCTION()
	void OnRep_Scale(const FGameplayAttributeData& OldScale);

	int32 SpeedNotifies = 0;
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

// The ability inputs of the binding tests; each name is an input action.
UENUM()
enum class ETestAbilityInput : uint8
{
	Jump,
	Melee,
};

// Declares an attribute of its own beside the inherited ones.
UCLASS()
class UTestDerivedAttributeSet : public UTestAttributeSet
{
	GENERATED_BODY()

public:
	GAMEPLAYATTRIBUTE_PROPERTY_GETTER(UTestDerivedAttributeSet, Jump)

	UPROPERTY()
	FGameplayAttributeData Jump = 10.f;
};

// Effects whose class default objects a test sets up, so that the client finds them by path.
UCLASS()
class UTestTimedSpeedEffect : public UGameplayEffect
{
	GENERATED_BODY()
};

UCLASS()
class UTestInfiniteSpeedEffect : public UGameplayEffect
{
	GENERATED_BODY()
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
