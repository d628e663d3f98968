#include "Game/Damage/HazardBase.h"

#include "Components/SceneComponent.h"
#include "Net/UnrealNetwork.h"

AHazardBase::AHazardBase()
{
	SetReplicates(true);
	DefaultRootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultRoot"));
	DefaultRootComponent->SetMobility(EComponentMobility::Static);
	SetRootComponent(DefaultRootComponent);
}

void AHazardBase::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AHazardBase, bHazardActive);
	DOREPLIFETIME(AHazardBase, bHazardDisabled);
}

void AHazardBase::BeginPlay()
{
	Super::BeginPlay();
	if (!HasAuthority())
	{
		return;
	}
	// The flag reads true already: the toggle runs the activation path once.
	if (bHazardActive && !bHazardDisabled)
	{
		SetHazardActive(false);
		SetHazardActive(true);
	}
}

void AHazardBase::SetHazardActive(bool bActive)
{
	if (!HasAuthority() || bActive == bHazardActive || bHazardDisabled)
	{
		return;
	}
	bHazardActive = bActive;
	OnRep_bHazardActive();
}

void AHazardBase::DisableHazardEntirely(bool bDisable)
{
	if (!HasAuthority())
	{
		return;
	}
	if (bDisable)
	{
		SetHazardActive(false);
	}
	SetDisabled(bDisable);
}

void AHazardBase::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	if (HasAuthority())
	{
		SetDisabled(false);
	}
}

void AHazardBase::PoolEndPlay()
{
	Super::PoolEndPlay();
	if (HasAuthority())
	{
		SetHazardActive(false);
		SetDisabled(true);
	}
}

void AHazardBase::SetDisabled(bool bDisable)
{
	bHazardDisabled = bDisable;
	OnHazardDisabledStateChanged.Broadcast(bDisable);
}

void AHazardBase::OnRep_bHazardActive()
{
	OnActivateStateChanged.Broadcast(bHazardActive);
}

void AHazardBase::OnRep_HazardDisabled()
{
	OnHazardDisabledStateChanged.Broadcast(bHazardDisabled);
}
