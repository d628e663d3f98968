#pragma once

#include "CoreMinimal.h"
#include "GameplayEffectExecutionCalculation.h"
#include "GameplayEffectExec_Corvain.generated.h"

class AActor;

// The base of the game's effect executions; they act on the avatar of the effect's target.
UCLASS(Abstract)
class QUILLARK_API UGameplayEffectExec_Corvain : public UGameplayEffectExecutionCalculation
{
	GENERATED_BODY()

protected:
	// The target component's avatar; null without one or while it is being destroyed.
	static AActor* GetTargetAvatar(const FGameplayEffectCustomExecutionParameters& ExecutionParams);
};
