/*
 * Keeps the ability active from the commit in ActivateAbility until HandleVaultStopped ends it; no
 * movement is started here.
 */
#include "Game/Abilities/GameplayAbility_Vault.h"

#include "GameFramework/Pawn.h"

UGameplayAbility_Vault::UGameplayAbility_Vault()
{
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateNo;
	// With one instance per actor, the vault's end reaches the same object that was activated, so
	// its IsActive and current handle still apply.
	InstancingPolicy = EGameplayAbilityInstancingPolicy::InstancedPerActor;
	NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::LocalOnly;
}

bool UGameplayAbility_Vault::CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const
{
	// Missing actor info, a dead avatar and an avatar that is not a pawn all become null and
	// refuse activation.
	const APawn* Avatar = ActorInfo != nullptr ? Cast<APawn>(ActorInfo->AvatarActor.Get()) : nullptr;
	return Avatar != nullptr && Avatar->IsLocallyControlled();
}

void UGameplayAbility_Vault::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (!HasAuthorityOrPredictionKey(ActorInfo, &ActivationInfo) || ActorInfo == nullptr || ActorInfo->AvatarActor.Get() == nullptr)
	{
		return;
	}
	CommitAbility(Handle, ActorInfo, ActivationInfo);
}

void UGameplayAbility_Vault::HandleVaultStopped(bool bInterrupted)
{
	// A stop reported while the ability is inactive is ignored; otherwise bInterrupted becomes the
	// cancelled flag.
	if (IsActive())
	{
		EndAbility(GetCurrentAbilitySpecHandle(), GetCurrentActorInfo(), GetCurrentActivationInfo(), true, bInterrupted);
	}
}
