#include "Game/Abilities/GameplayAbility_Corvain.h"

UGameplayAbility_Corvain::UGameplayAbility_Corvain()
{
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateYes;
}

int32 UGameplayAbility_Corvain::GetInputId() const
{
	return InputBind == ECorvainGameplayAbilityInputBind::NoAbilityInput ? -1 : static_cast<int32>(InputBind);
}
