#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "UObject/WeakObjectPtr.h"
#include "GameplayAbility_Melee.generated.h"

class AMeleeWeaponBase;

// Swings the player's current melee weapon: refused while the weapon cools down or cannot attack,
// while the player vaults, may not use weapons or act, or a secondary interaction owns the shared
// key. Active from the commit until the weapon reports the melee's end; the weapon's cooldown end
// (heard once, also after the swing) and its queue checks retry the player's queued ability, so a
// melee pressed too early fires as soon as the weapon allows.
UCLASS(Blueprintable)
class QUILLARK_API UGameplayAbility_Melee : public UGameplayAbility_Corvain
{
	GENERATED_BODY()

public:
	UGameplayAbility_Melee();

	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void InputReleased(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) override;
	virtual void CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
		bool bReplicateCancelAbility) override;

	// The avatar's current melee weapon when the avatar is a player character and the weapon is
	// live; null otherwise.
	static AMeleeWeaponBase* FindMeleeWeapon(const FGameplayAbilityActorInfo* ActorInfo);

protected:
	virtual bool CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const override;

private:
	UFUNCTION()
	void MeleeEnded(AMeleeWeaponBase* MeleeWeapon);
	UFUNCTION()
	void MeleeCooldownEnded(AMeleeWeaponBase* MeleeWeapon);
	UFUNCTION()
	void MeleeCheckAbilityQueue(AMeleeWeaponBase* MeleeWeapon);

	void RetryQueuedAbility() const;
	bool HasLiveWeapon() const;

	// The weapon this ability started; it stays after the end for the cooldown binding.
	TWeakObjectPtr<AMeleeWeaponBase> MeleeWeapon;
};
