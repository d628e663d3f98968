#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "GameplayAbility_Dash.generated.h"

class UDashAbilityComponent;

// The dash as an ability: asks the avatar's dash component whether a dash may start, commits,
// and stays active until the dash stops, so the ability's tags and blocks cover the whole dash.
// A press during the dash queues a follow-up; the end of the dash cooldown retries the player's
// queued ability.
UCLASS(Blueprintable)
class QUILLARK_API UGameplayAbility_Dash : public UGameplayAbility_Corvain
{
	GENERATED_BODY()

public:
	UGameplayAbility_Dash();

	virtual void OnAvatarSet(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec) override;
	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void InputReleased(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
		bool bReplicateCancelAbility) override;

	UPROPERTY(Transient)
	UDashAbilityComponent* DashAbilityComponent = nullptr;

protected:
	virtual bool CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const override;

private:
	UFUNCTION()
	void HandleDashStop(bool bHitWall, bool bPerfectDodge);
	UFUNCTION()
	void HandleCooldownEnded(UDashAbilityComponent* DashComponent);

	bool HasLiveComponent() const;
};
