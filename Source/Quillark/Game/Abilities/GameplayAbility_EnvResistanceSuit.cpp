/*
 * Sets the owner's out-of-bounds damage multiplier to 0 on activation and back to 1 in EndAbility.
 * A flag on the instance pairs the two writes, so an end without an applied multiplier changes
 * nothing.
 */
#include "Game/Abilities/GameplayAbility_EnvResistanceSuit.h"

#include "Game/Components/HealthComponent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeOutOfBounds.h"
#include "GameFramework/Actor.h"

UGameplayAbility_EnvResistanceSuit::UGameplayAbility_EnvResistanceSuit()
{
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateYes;
	// The flag must outlive the activation call, which needs an instance that stays with the
	// actor.
	InstancingPolicy = EGameplayAbilityInstancingPolicy::InstancedPerActor;
	NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::ServerInitiated;
}

UHealthComponent* UGameplayAbility_EnvResistanceSuit::FindOwnerHealth(const FGameplayAbilityActorInfo* ActorInfo)
{
	// Looks on the owner actor, not on the avatar, for the health component.
	const AActor* Owner = ActorInfo != nullptr ? ActorInfo->OwnerActor.Get() : nullptr;
	return IsValid(Owner) ? Owner->FindComponentByClass<UHealthComponent>() : nullptr;
}

void UGameplayAbility_EnvResistanceSuit::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
	const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (!PassesActivationGuard(ActorInfo, ActivationInfo) || !CommitAbility(Handle, ActorInfo, ActivationInfo))
	{
		return;
	}
	// Already applied means no second write. A missing health component leaves the flag false, so
	// EndAbility won't write 1 for a 0 that was never set.
	UHealthComponent* Health = bMultiplierApplied ? nullptr : FindOwnerHealth(ActorInfo);
	if (Health != nullptr)
	{
		Health->SetDamageTypeMultiplier(UCorvainDamageTypeOutOfBounds::StaticClass(), 0.f);
		bMultiplierApplied = true;
	}
}

void UGameplayAbility_EnvResistanceSuit::EndAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
	const FGameplayAbilityActivationInfo ActivationInfo, bool bReplicateEndAbility, bool bWasCancelled)
{
	// Without the health component the mark stays: nothing was there to restore.
	UHealthComponent* Health = bMultiplierApplied ? FindOwnerHealth(ActorInfo) : nullptr;
	if (Health != nullptr)
	{
		// Writes a fixed 1, not a remembered earlier value, and does so before the engine's end
		// tells listeners that the ability is over.
		Health->SetDamageTypeMultiplier(UCorvainDamageTypeOutOfBounds::StaticClass(), 1.f);
		bMultiplierApplied = false;
	}
	Super::EndAbility(Handle, ActorInfo, ActivationInfo, bReplicateEndAbility, bWasCancelled);
}
