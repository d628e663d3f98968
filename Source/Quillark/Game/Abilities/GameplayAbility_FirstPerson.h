#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "GameplayAbility_FirstPerson.generated.h"

class UActorComponent;
class UPlayerFirstPersonModeComponent;

// Toggles the player's first-person view on the ground: activation asks the first-person mode
// component for the mode (a counted request), a second press withdraws the request and ends the
// ability; the mode left for any other reason ends it as cancelled. Runs locally only.
UCLASS(Blueprintable)
class QUILLARK_API UGameplayAbility_FirstPerson : public UGameplayAbility_Corvain
{
	GENERATED_BODY()

public:
	UGameplayAbility_FirstPerson();

	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;

protected:
	virtual bool CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const override;

private:
	UFUNCTION()
	void HandleFirstPersonDeactivated(UActorComponent* ActorComponent);

	static UPlayerFirstPersonModeComponent* FindModeComponent(const FGameplayAbilityActorInfo* ActorInfo);
};
