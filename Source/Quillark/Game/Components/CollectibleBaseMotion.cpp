// The pickup's fly-out and attraction handlers.
#include "Components/SphereComponent.h"
#include "Game/Components/FlyOutComponent.h"
#include "Game/Components/SuckSourceComponent.h"
#include "Game/Components/SuckerComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Player/PlayerCharacter.h"

void ACollectibleBase::BindSuckSource()
{
	// With no suck source on the actor the pointer is null, which is why the fly-out handlers test
	// it before use. AddUniqueDynamic lets this method run twice without any handler being called
	// twice per event.
	SuckSourceComp = FindComponentByClass<USuckSourceComponent>();
	if (SuckSourceComp == nullptr)
	{
		return;
	}
	SuckSourceComp->OnTryActivate.AddUniqueDynamic(this, &ACollectibleBase::HandleSuckTryActivate);
	SuckSourceComp->OnSuckerReached.AddUniqueDynamic(this, &ACollectibleBase::HandleSuckerReached);
	SuckSourceComp->OnComponentActivated.AddUniqueDynamic(this, &ACollectibleBase::HandleSuckActivated);
	SuckSourceComp->OnComponentDeactivated.AddUniqueDynamic(this, &ACollectibleBase::HandleSuckDeactivated);
}

void ACollectibleBase::StartFlyOut()
{
	// Bound before Activate, because HandleFlyOutActivated is what stops a running attraction on a
	// fresh start.
	FlyOutComp->OnComponentActivated.AddUniqueDynamic(this, &ACollectibleBase::HandleFlyOutActivated);
	FlyOutComp->OnComponentDeactivated.AddUniqueDynamic(this, &ACollectibleBase::HandleFlyOutDeactivated);
	// A fly-out already under way keeps its present distance and impulse. Activate is skipped on
	// this path, so the attraction has to be stopped here.
	if (FlyOutComp->IsActive())
	{
		if (SuckSourceComp != nullptr && SuckSourceComp->IsActive())
		{
			SuckSourceComp->Deactivate();
		}
		return;
	}
	FlyOutComp->FlyOutMaxDistance = FlyOutMaxDistance;
	FlyOutComp->FlyOutImpulse = FlyOutImpulse;
	FlyOutComp->Activate(true);
}

void ACollectibleBase::HandleFlyOutActivated(UActorComponent* Component, bool bReset)
{
	if (SuckSourceComp != nullptr && SuckSourceComp->IsActive())
	{
		SuckSourceComp->Deactivate();
	}
}

void ACollectibleBase::HandleFlyOutDeactivated(UActorComponent* Component)
{
	RestorePickupChannelResponse();
	if (bAutoSuckAfterFlyOut && IsValid(SuckSourceComp) && SuckSourceComp->HasSucker())
	{
		SuckSourceComp->Activate(true);
	}
}

void ACollectibleBase::HandleSuckActivated(UActorComponent* Component, bool bReset)
{
	// Pulled through the other pickups.
	Collision->SetCollisionResponseToChannel(ECC_GameTraceChannel1, ECR_Ignore);
}

void ACollectibleBase::HandleSuckDeactivated(UActorComponent* Component)
{
	// Pairs with HandleSuckActivated; without it the pickup would go on ignoring the channel after
	// the pull ends.
	RestorePickupChannelResponse();
}

void ACollectibleBase::HandleSuckTryActivate(USuckSourceComponent* SuckSource)
{
	const USuckerComponent* Sucker = SuckSource != nullptr ? SuckSource->GetSuckerComponent() : nullptr;
	APlayerCharacter* Attracting = Sucker != nullptr ? Cast<APlayerCharacter>(Sucker->GetOwner()) : nullptr;
	// Applies to player suckers only: any other owner leaves Attracting null and skips the
	// CanBeCollected test. A non-null Attracting also implies a non-null SuckSource.
	if (Attracting != nullptr && !CanBeCollected(Attracting))
	{
		SuckSource->RejectActivate();
		return;
	}
	// Returning without RejectActivate raises no objection, so a resting pickup can be attracted.
	if (!FlyOutComp->IsActive())
	{
		return;
	}
	// During a fly-out one of the two motions has to yield: either the fly-out ends here, or the
	// attraction is refused.
	if (bCollectableDuringFlyOut)
	{
		FlyOutComp->Deactivate();
	}
	else if (SuckSource != nullptr)
	{
		SuckSource->RejectActivate();
	}
}

void ACollectibleBase::HandleSuckerReached(USuckSourceComponent* SuckSource)
{
	const USuckerComponent* Sucker = SuckSource != nullptr && SuckSource->IsAtSucker() ? SuckSource->GetSuckerComponent() : nullptr;
	if (APlayerCharacter* Collector = Sucker != nullptr ? Cast<APlayerCharacter>(Sucker->GetOwner()) : nullptr)
	{
		TryAutoCollect(Collector);
	}
}
