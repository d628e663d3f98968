/*
 * Asks the focus actor's hook-shot component on every enable test, caching nothing, and applies
 * one fixed set of camera data. With the default ReleasePhase, phase 0.79 still passes and 0.8
 * does not.
 */
#include "Game/Camera/Modifiers/CameraModifier_HookShot.h"

#include "Game/Components/HookShotAbilityComponent.h"

bool UCameraModifier_HookShot::ShouldBeEnabled(AActor* ViewTarget) const
{
	const AActor* Focus = FindFocusTargetActor(ViewTarget);
	const UHookShotAbilityComponent* HookShot = Focus != nullptr ? Focus->FindComponentByClass<UHookShotAbilityComponent>() : nullptr;
	return Super::ShouldBeEnabled(ViewTarget) && IsValid(HookShot) && HookShot->IsHookShotting() && HookShot->GetHookShotPhase() < ReleasePhase;
}

bool UCameraModifier_HookShot::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	ApplyCameraData(CameraData, InOutPOV);
	return false;
}
