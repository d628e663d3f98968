#include "Game/Components/HealthComponent.h"

#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"

UHealthComponent::UHealthComponent()
{
	SetIsReplicatedByDefault(true);
}

void UHealthComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UHealthComponent, bIsAlive);
	DOREPLIFETIME(UHealthComponent, Health);
	DOREPLIFETIME(UHealthComponent, MaxHealth);
}

bool UHealthComponent::IsServer() const
{
	const AActor* Owner = GetOwner();
	return Owner == nullptr || Owner->HasAuthority();
}

void UHealthComponent::SetMaxHealth(float NewMaxHealth)
{
	MaxHealth = FMath::Max(NewMaxHealth, 0.f);
	Health = FMath::Min(Health, MaxHealth);
}

void UHealthComponent::ResetMaxHealth()
{
	SetMaxHealth(DefaultMaxHealth);
}

void UHealthComponent::Heal(float Amount, bool bForce, bool bAllowRevive, EHealType HealType)
{
	(void)HealType;
	if (!IsServer() || !(bIsAlive || bForce) || (!bIsAlive && !bAllowRevive))
	{
		return;
	}
	Health = FMath::Clamp(Health + Amount, 0.f, MaxHealth);
	if (!bIsAlive && Health > 0.f)
	{
		bIsAlive = true;
		OnRep_IsAlive();
	}
}

void UHealthComponent::Die()
{
	ChangeHealth(-2.f * Health);
}

void UHealthComponent::ChangeHealth(float Delta)
{
	if (!IsServer() || !bIsAlive)
	{
		return;
	}
	Health = FMath::Clamp(Health + Delta, 0.f, MaxHealth);
	if (Health > 0.f)
	{
		return;
	}
	bIsAlive = false;
	OnRep_IsAlive();
	if (AActor* Owner = GetOwner())
	{
		Owner->ForceNetUpdate();
	}
	OnDied.Broadcast(this);
}

void UHealthComponent::OnRep_IsAlive()
{
}
