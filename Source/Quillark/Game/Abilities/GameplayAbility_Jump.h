#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "GameplayAbility_Jump.generated.h"

class APlayerCharacter;

// The player's jump as an ability, so that the ability's tags and blocking rules cover the jump:
// activating it or pressing its input again jumps, releasing the input ends a short jump, the
// avatar's landing ends the ability, and ending it cancels the jump's raised gravity.
UCLASS(Blueprintable)
class QUILLARK_API UGameplayAbility_Jump : public UGameplayAbility_Corvain
{
	GENERATED_BODY()

public:
	UGameplayAbility_Jump();

	virtual void OnAvatarSet(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec) override;
	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
		const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
		const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void InputReleased(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
		const FGameplayAbilityActivationInfo ActivationInfo) override;
	// Waits, with the request's arguments, while the ability's scope lock is held; then cancels
	// and stops the avatar's jump.
	virtual void CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
		const FGameplayAbilityActivationInfo ActivationInfo, bool bReplicateCancelAbility) override;

private:
	// The jump is over once the avatar stands again: an active ability would keep the player busy.
	UFUNCTION()
	void HandleLanded(const FHitResult& Hit);

	// However the activation ends (ended, cancelled, or deferred past a scope lock).
	void HandleAbilityEnded(UGameplayAbility* Ability);
	static APlayerCharacter* GetPlayerAvatar(const FGameplayAbilityActorInfo* ActorInfo);
};
