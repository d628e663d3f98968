/*
 * Base for components that drive the hazard owning them. It listens for the hazard's disabled
 * state and passes requests on to it only while the component is active.
 */
#include "Game/Components/HazardBehaviourComponentBase.h"

#include "Game/Damage/HazardBase.h"

UHazardBehaviourComponentBase::UHazardBehaviourComponentBase()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	// The two setters below do nothing on an inactive component, so it has to start active.
	bAutoActivate = true;
}

void UHazardBehaviourComponentBase::BeginPlay()
{
	Super::BeginPlay();
	if (AHazardBase* Hazard = GetOwnerHazard())
	{
		Hazard->OnHazardDisabledStateChanged.AddUniqueDynamic(this, &UHazardBehaviourComponentBase::OnOwnerDisabledStateChanged);
	}
}

AHazardBase* UHazardBehaviourComponentBase::GetOwnerHazard() const
{
	AHazardBase* Hazard = Cast<AHazardBase>(GetOwner());
	return IsValid(Hazard) ? Hazard : nullptr;
}

void UHazardBehaviourComponentBase::SetOwnerHazardActive(bool bActive) const
{
	AHazardBase* Hazard = GetOwnerHazard();
	if (IsActive() && Hazard != nullptr)
	{
		Hazard->SetHazardActive(bActive);
	}
}

void UHazardBehaviourComponentBase::SetOwnerHazardDisabled(bool bDisabled) const
{
	AHazardBase* Hazard = GetOwnerHazard();
	if (IsActive() && Hazard != nullptr)
	{
		Hazard->DisableHazardEntirely(bDisabled);
	}
}

void UHazardBehaviourComponentBase::DisableBehavior(bool bDisable)
{
	// Without authority the call changes nothing.
	if (!ComponentHasAuthority())
	{
		return;
	}
	SetComponentTickEnabled(!bDisable);
	// Going inactive also blocks SetOwnerHazardActive and SetOwnerHazardDisabled, not just the
	// tick.
	SetActive(!bDisable, false);
}
