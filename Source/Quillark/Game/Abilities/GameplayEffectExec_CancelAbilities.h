#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayEffectExec_Corvain.h"
#include "GameplayTagContainer.h"
#include "GameplayEffectExec_CancelAbilities.generated.h"

// Cancels the target's active abilities that have any of one set of tags and none of another;
// an empty first set cancels nothing.
UCLASS()
class QUILLARK_API UGameplayEffectExec_CancelAbilities : public UGameplayEffectExec_Corvain
{
	GENERATED_BODY()

public:
	virtual void Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const override;

protected:
	UPROPERTY(EditAnywhere, Category = "Abilities", meta = (DisableEditOnInstance))
	FGameplayTagContainer AbilitiesToCancelWithTags;

	UPROPERTY(EditAnywhere, Category = "Abilities", meta = (DisableEditOnInstance))
	FGameplayTagContainer AbilitiesToCancelWithoutTags;
};
