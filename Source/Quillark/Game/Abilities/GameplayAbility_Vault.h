#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "GameplayAbility_Vault.generated.h"

// Stands for a vault the player character detects and drives itself: committed while it runs,
// so the ability's tags and blocks cover it. Only the machine that controls the player vaults.
UCLASS(Blueprintable)
class QUILLARK_API UGameplayAbility_Vault : public UGameplayAbility_Corvain
{
	GENERATED_BODY()

public:
	UGameplayAbility_Vault();

	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;

protected:
	virtual bool CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const override;

private:
	// Exposed for content to bind to the end of the vault.
	UFUNCTION()
	void HandleVaultStopped(bool bInterrupted);
};
