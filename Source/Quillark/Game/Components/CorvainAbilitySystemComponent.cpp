#include "Game/Components/CorvainAbilitySystemComponent.h"

UCorvainAbilitySystemComponent::UCorvainAbilitySystemComponent()
{
	SetIsReplicatedByDefault(true);
}

void UCorvainAbilitySystemComponent::MulticastAbilityLevelChanged_Implementation(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel)
{
	OnAbilityLevelChanged.Broadcast(AbilityClass, NewLevel);
}
