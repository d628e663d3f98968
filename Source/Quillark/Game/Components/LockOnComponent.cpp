#include "Game/Components/LockOnComponent.h"

#include "Game/Components/LockOnTargetComponent.h"

ULockOnTargetComponent* ULockOnComponent::GetMainLockOnTarget() const
{
	return IsValid(LockedTarget) ? LockedTarget : nullptr;
}

void ULockOnComponent::SetLockOnTarget(ULockOnTargetComponent* Target)
{
	const bool bWasLockedOn = bIsLockedOn;
	LockedTarget = Target;
	bIsLockedOn = IsValid(Target);
	if (bWasLockedOn != bIsLockedOn)
	{
		OnPlayerLockOnStateChanged.Broadcast(bIsLockedOn, bIsPointingAtLockableTarget, this);
	}
}
