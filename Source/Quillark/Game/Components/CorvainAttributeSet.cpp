/*
 * Registers Health and MaxHealth for replication without a condition and passes each received
 * value on to the ability system.
 */
#include "Game/Components/CorvainAttributeSet.h"

#include "AbilitySystemComponent.h"
#include "Net/UnrealNetwork.h"

void UCorvainAttributeSet::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME_CONDITION_NOTIFY(UCorvainAttributeSet, Health, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION_NOTIFY(UCorvainAttributeSet, MaxHealth, COND_None, REPNOTIFY_Always);
}

void UCorvainAttributeSet::OnRep_Health(const FGameplayAttributeData& OldValue)
{
	// The macro makes the received value the attribute's base, so modifiers predicted on this
	// client stay applied on top.
	GAMEPLAYATTRIBUTE_REPNOTIFY(UCorvainAttributeSet, Health, OldValue);
}

void UCorvainAttributeSet::OnRep_MaxHealth(const FGameplayAttributeData& OldValue)
{
	GAMEPLAYATTRIBUTE_REPNOTIFY(UCorvainAttributeSet, MaxHealth, OldValue);
}
