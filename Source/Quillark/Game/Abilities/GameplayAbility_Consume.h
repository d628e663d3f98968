#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "GameplayAbility_Consume.generated.h"

class UConsumableComponent;

// Uses the consumable in the selected pocket; active until the consumable reports it finished.
UCLASS(Blueprintable)
class QUILLARK_API UGameplayAbility_Consume : public UGameplayAbility_Corvain
{
	GENERATED_BODY()

public:
	UGameplayAbility_Consume();

	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;

	// The selected pocket item's consumable of the avatar, or null (a missing link anywhere).
	static UConsumableComponent* FindSelectedConsumable(const FGameplayAbilityActorInfo* ActorInfo);

protected:
	virtual bool CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const override;

private:
	UFUNCTION()
	void HandleConsumeFinished(UConsumableComponent* Consumable);
};
