#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "GameplayAbility_EnvResistanceSuit.generated.h"

class UHealthComponent;

// The environment-resistance suit: while it is active its owner takes no out-of-bounds damage;
// at its end (a cancel ends it too) the multiplier goes back to 1. Started by the server.
UCLASS(Blueprintable)
class QUILLARK_API UGameplayAbility_EnvResistanceSuit : public UGameplayAbility_Corvain
{
	GENERATED_BODY()

public:
	UGameplayAbility_EnvResistanceSuit();

	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void EndAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
		bool bReplicateEndAbility, bool bWasCancelled) override;

	bool IsMultiplierApplied() const { return bMultiplierApplied; }

private:
	static UHealthComponent* FindOwnerHealth(const FGameplayAbilityActorInfo* ActorInfo);

	bool bMultiplierApplied = false;
};
