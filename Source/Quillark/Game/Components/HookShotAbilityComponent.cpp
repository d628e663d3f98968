#include "Game/Components/HookShotAbilityComponent.h"

#include "Net/UnrealNetwork.h"

UHookShotAbilityComponent::UHookShotAbilityComponent()
{
	SetIsReplicatedByDefault(true);
}

UHookShotAbilityComponent::UHookShotAbilityComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	SetIsReplicatedByDefault(true);
}

void UHookShotAbilityComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UHookShotAbilityComponent, bIsHookShotting);
}

void UHookShotAbilityComponent::RequestStop(bool bInterrupted, bool bReachedTarget)
{
	bIsHookShotting = false;
	ActiveHookShotTargetComponent = nullptr;
}
