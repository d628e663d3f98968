#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayEffectExec_Corvain.h"
#include "GameplayEffectExec_Kill.generated.h"

UENUM(BlueprintType)
enum class EKillType : uint8
{
	// The target's health component dies.
	Die = 0,
	// The target falls out of the world, of the world's kill-Z damage type.
	KillZ = 1,
};

// Kills the effect's target.
UCLASS()
class QUILLARK_API UGameplayEffectExec_Kill : public UGameplayEffectExec_Corvain
{
	GENERATED_BODY()

public:
	virtual void Execute_Implementation(const FGameplayEffectCustomExecutionParameters& ExecutionParams, FGameplayEffectCustomExecutionOutput& OutExecutionOutput) const override;

	UPROPERTY(EditAnywhere, Category = "Kill", meta = (DisableEditOnInstance))
	EKillType KillType = EKillType::KillZ;
};
