/*
 * Sets just the replication, instancing and execution policies; activation and ending are
 * inherited.
 */
#include "Game/Abilities/GameplayAbility_GravitySuit.h"

UGameplayAbility_GravitySuit::UGameplayAbility_GravitySuit()
{
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateYes;
	InstancingPolicy = EGameplayAbilityInstancingPolicy::InstancedPerActor;
	NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::ServerInitiated;
}
