/*
 * Works on the target's ability system component directly and adds nothing to the effect's output.
 */
#include "Game/Abilities/GameplayEffectExec_CancelAbilities.h"

#include "AbilitySystemComponent.h"

void UGameplayEffectExec_CancelAbilities::Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams,
	FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const
{
	Super::Execute_Implementation(ExecutionParams, OutExecutionOutput);
	if (UAbilitySystemComponent* Target = ExecutionParams.GetTargetAbilitySystemComponent())
	{
		// The last argument names an ability to spare; null means every match is cancelled.
		Target->CancelAbilities(&AbilitiesToCancelWithTags, &AbilitiesToCancelWithoutTags, nullptr);
	}
}
