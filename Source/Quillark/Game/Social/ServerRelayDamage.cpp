#include "ServerRelay.h"

#include "GameFramework/Controller.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeDebug.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeForcedDeath.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSocialContribution.h"

namespace
{
	bool IsDamageTypeReservedToHost(const UClass* TypeClass)
	{
		return TypeClass != nullptr
			&& (TypeClass->IsChildOf(UCorvainDamageTypeDebug::StaticClass()) || TypeClass->IsChildOf(UCorvainDamageTypeForcedDeath::StaticClass())
				|| TypeClass->IsChildOf(UCorvainDamageTypeSocialContribution::StaticClass()));
	}
}

bool AServerRelay::AcceptsDamageFromClient(const UHealthComponent* HealthComponent, const FCorvainDamageEvent& DamageEvent) const
{
	if (!IsValid(HealthComponent) || HealthComponent->IsBeingDestroyed())
	{
		return false;
	}
	const ACorvainCharacter* Victim = Cast<ACorvainCharacter>(HealthComponent->GetOwner());
	if (Victim != nullptr && Victim->IsPlayer())
	{
		return false;
	}
	const AController* Sender = Cast<AController>(GetOwner());
	if (Sender == nullptr || DamageEvent.DamageInstigator.Get() != Sender)
	{
		return false;
	}
	const AActor* InstigatorActor = DamageEvent.DamageInstigatorActor.Get();
	if (InstigatorActor != nullptr && InstigatorActor != Sender->GetPawn() && !InstigatorActor->IsOwnedBy(Sender))
	{
		return false;
	}
	return !IsDamageTypeReservedToHost(DamageEvent.Descriptor.DamageTypeClass.Get()) && UHealthComponent::IsAcceptableRemoteDamageEvent(DamageEvent);
}

void AServerRelay::ServerSendDamage_Implementation(UHealthComponent* HealthComponent, const FCorvainDamageEvent& DamageEvent)
{
	const AController* Sender = Cast<AController>(GetOwner());
	if (Sender != nullptr && Sender->IsLocalController())
	{
		// The host's own relay: its hits need no checks of a peer.
		if (IsValid(HealthComponent))
		{
			HealthComponent->ServerApplyDamage(DamageEvent);
		}
		return;
	}
	if (!AcceptsDamageFromClient(HealthComponent, DamageEvent))
	{
		UE_LOG(LogTemp, Warning, TEXT("%s: refused a hit on %s sent by %s"), *GetName(), *GetNameSafe(HealthComponent ? HealthComponent->GetOwner() : nullptr),
			*GetNameSafe(GetOwner()));
		return;
	}
	HealthComponent->ApplyDamageFromPeer(DamageEvent, true);
}

void AServerRelay::ClientApplySimpleDamage_Implementation(APawn* DamageTarget, AActor* DamageSource, float DamageAmount)
{
	UCorvainDamageUtil::ApplySimpleCorvainDamage(DamageTarget, DamageSource, DamageAmount);
}
