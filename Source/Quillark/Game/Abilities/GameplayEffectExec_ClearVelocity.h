/*
 * Lets an effect choose how much of the target's velocity is removed; the choice sits on the
 * execution class, so each variant needs its own subclass defaults.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayEffectExec_Corvain.h"
#include "GameplayEffectExec_ClearVelocity.generated.h"

UENUM(BlueprintType)
enum class EClearVelocityType : uint8
{
	ClearAll = 0,
	// Horizontal speed survives, and a falling character starts again from zero vertical speed.
	ClearZ = 1,
};

// Stops the target character's movement, or only its vertical part.
UCLASS()
class QUILLARK_API UGameplayEffectExec_ClearVelocity : public UGameplayEffectExec_Corvain
{
	GENERATED_BODY()

public:
	virtual void Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const override;

	UPROPERTY(EditAnywhere, Category = "Velocity", meta = (DisableEditOnInstance))
	EClearVelocityType ClearType = EClearVelocityType::ClearAll;
};
