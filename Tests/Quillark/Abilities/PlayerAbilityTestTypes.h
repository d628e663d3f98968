#pragma once

#include "CoreMinimal.h"
#include "AbilitySystemInterface.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "Game/Abilities/GameplayEffectExec_CancelAbilities.h"
#include "GameFramework/Character.h"
#include "GameplayEffect.h"
#include "PlayerAbilityTestTypes.generated.h"

class UPlayerAbilitySystemComponent;

// A character with the player's ability system as owner and avatar; records falling out of the world.
UCLASS()
class AAbilityTestCharacter : public ACharacter, public IAbilitySystemInterface
{
	GENERATED_BODY()

public:
	AAbilityTestCharacter();

	virtual UAbilitySystemComponent* GetAbilitySystemComponent() const override;
	virtual void FellOutOfWorld(const UDamageType& DmgType) override;

	UPROPERTY()
	UPlayerAbilitySystemComponent* AbilitySystem = nullptr;

	const UDamageType* FellOutWith = nullptr;
};

// Runs until ended; refuses with the game's code-check tag while bRefuse is set.
UCLASS()
class UAbilityTestAbility : public UGameplayAbility_Corvain
{
	GENERATED_BODY()

public:
	UAbilityTestAbility();

	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	void End() { EndAbility(GetCurrentAbilitySpecHandle(), GetCurrentActorInfo(), GetCurrentActivationInfo(), true, false); }

	bool bRefuse = false;
	int32 Activations = 0;

protected:
	virtual bool CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const override { return !bRefuse; }
};

// A second class, bound to the second ability input.
UCLASS()
class UAbilityTestOtherAbility : public UAbilityTestAbility
{
	GENERATED_BODY()

public:
	UAbilityTestOtherAbility() { InputBind = ECorvainGameplayAbilityInputBind::Ability2; }
};

UCLASS()
class UAbilityTestAlwaysActiveAbility : public UAbilityTestAbility
{
	GENERATED_BODY()

public:
	UAbilityTestAlwaysActiveAbility() { bAlwaysActive = true; }
};

// Halves MovementScale for one second.
UCLASS()
class UAbilityTestTimedSlow : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UAbilityTestTimedSlow();
};

// Halves MovementScale until removed.
UCLASS()
class UAbilityTestInfiniteSlow : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UAbilityTestInfiniteSlow();
};

// Sets the MovementScale base at once.
UCLASS()
class UAbilityTestInstant : public UGameplayEffect
{
	GENERATED_BODY()
};

// Infinite; the tests make it require a tag the target lacks.
UCLASS()
class UAbilityTestUnappliable : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UAbilityTestUnappliable();
};

// Cancels what the test says.
UCLASS()
class UAbilityTestCancelExec : public UGameplayEffectExec_CancelAbilities
{
	GENERATED_BODY()

public:
	void SetTags(const FGameplayTagContainer& With, const FGameplayTagContainer& Without)
	{
		AbilitiesToCancelWithTags = With;
		AbilitiesToCancelWithoutTags = Without;
	}
};
