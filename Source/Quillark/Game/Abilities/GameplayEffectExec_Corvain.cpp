/*
 * Gives derived executions a single null check that covers a missing component, a missing avatar
 * and one already on its way out.
 */
#include "Game/Abilities/GameplayEffectExec_Corvain.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"

AActor* UGameplayEffectExec_Corvain::GetTargetAvatar(const FGameplayEffectCustomExecutionParameters& ExecutionParams)
{
	const UAbilitySystemComponent* Target = ExecutionParams.GetTargetAbilitySystemComponent();
	AActor* Avatar = Target != nullptr ? Target->GetAvatarActor() : nullptr;
	return IsValid(Avatar) && !Avatar->IsActorBeingDestroyed() ? Avatar : nullptr;
}
