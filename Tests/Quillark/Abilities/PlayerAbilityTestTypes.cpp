/*
 * Implements the character, ability and effects shared by the ability tests, kept so small that a
 * change in state can be traced to the system under test.
 */
#include "PlayerAbilityTestTypes.h"

#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerAttributeSet.h"

AAbilityTestCharacter::AAbilityTestCharacter()
{
	AbilitySystem = CreateDefaultSubobject<UPlayerAbilitySystemComponent>(TEXT("AbilitySystem"));
}

UAbilitySystemComponent* AAbilityTestCharacter::GetAbilitySystemComponent() const
{
	return AbilitySystem;
}

// Leaves out the base call, which would destroy the actor, so a test can read the damage type and
// carry on.
void AAbilityTestCharacter::FellOutOfWorld(const UDamageType& DmgType)
{
	FellOutWith = &DmgType;
}

UAbilityTestAbility::UAbilityTestAbility()
{
	InputBind = ECorvainGameplayAbilityInputBind::Ability1;
	NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::LocalOnly;
	// One instance per actor keeps Activations and bRefuse across activations.
	InstancingPolicy = EGameplayAbilityInstancingPolicy::InstancedPerActor;
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateNo;
}

// Never calls EndAbility, so the ability stays active until End or a cancellation.
void UAbilityTestAbility::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	++Activations;
}

static FGameplayModifierInfo HalveMovementScale()
{
	FGameplayModifierInfo Modifier;
	Modifier.Attribute = UPlayerAttributeSet::GetMovementScaleAttribute();
	Modifier.ModifierOp = EGameplayModOp::Multiplicitive;
	Modifier.ModifierMagnitude = FScalableFloat(0.5f);
	return Modifier;
}

UAbilityTestTimedSlow::UAbilityTestTimedSlow()
{
	DurationPolicy = EGameplayEffectDurationType::HasDuration;
	DurationMagnitude = FScalableFloat(1.f);
	Modifiers.Add(HalveMovementScale());
}

UAbilityTestInfiniteSlow::UAbilityTestInfiniteSlow()
{
	DurationPolicy = EGameplayEffectDurationType::Infinite;
	Modifiers.Add(HalveMovementScale());
}

UAbilityTestUnappliable::UAbilityTestUnappliable()
{
	DurationPolicy = EGameplayEffectDurationType::Infinite;
}
