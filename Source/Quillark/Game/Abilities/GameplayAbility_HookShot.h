#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "GameplayAbility_HookShot.generated.h"

class UHookShotAbilityComponent;

// The hook shot as an ability: asks the avatar's hook-shot component whether a hook shot may
// start, commits, and stays active until the hook shot stops. A second press asks the pull to
// end; a cancel stops it.
UCLASS(Blueprintable)
class QUILLARK_API UGameplayAbility_HookShot : public UGameplayAbility_Corvain
{
	GENERATED_BODY()

public:
	UGameplayAbility_HookShot();

	virtual void OnAvatarSet(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec) override;
	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void InputReleased(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
		bool bReplicateCancelAbility) override;

	UPROPERTY(Transient)
	UHookShotAbilityComponent* HookShotAbilityComponent = nullptr;

protected:
	virtual bool CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const override;

private:
	UFUNCTION()
	void HandleHookShotStop(bool bCancelled);

	bool HasLiveComponent() const;
};
