/*
 * Blends the camera by the alternate-fire settings of the focus actor while its mode is active.
 * Enabling picks the blend times; each frame then looks the component up again, refreshes
 * CameraData from its settings and applies it, with an eased alpha on the way out.
 */
#include "Game/Camera/Modifiers/CameraModifier_AltFireMode.h"

#include "Game/Aiming/AltFireTweakables.h"
#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Components/AltFireComponent.h"

UAltFireComponent* UCameraModifier_AltFireMode::FindAltFire(AActor* ViewTarget) const
{
	const AActor* Focus = FindFocusTargetActor(ViewTarget != nullptr ? ViewTarget : GetViewTarget());
	return Focus != nullptr ? Focus->FindComponentByClass<UAltFireComponent>() : nullptr;
}

bool UCameraModifier_AltFireMode::IsOnButton() const
{
	const UAltFireComponent* AltFire = FindAltFire(nullptr);
	return IsValid(AltFire) && !AltFire->IsAltFireInTrigger();
}

bool UCameraModifier_AltFireMode::ShouldBeEnabled(AActor* ViewTarget) const
{
	const UAltFireComponent* AltFire = FindAltFire(ViewTarget);
	return Super::ShouldBeEnabled(ViewTarget) && AltFire != nullptr && AltFire->IsAltFireModeActive();
}

void UCameraModifier_AltFireMode::EnableModifier()
{
	Super::EnableModifier();
	AlphaInTime = AltFireTweakables::CameraAlphaInDuration.Get();
	// Chosen once per enabling, while ModifyCamera picks the easing exponent anew each frame.
	AlphaOutTime = IsOnButton() ? AltFireTweakables::CameraAlphaOutDurationButton.Get() : AltFireTweakables::CameraAlphaOutDuration.Get();
}

bool UCameraModifier_AltFireMode::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	const UAltFireComponent* AltFire = FindAltFire(nullptr);
	// Without a component CameraData keeps its last values, so a blend-out can still finish from
	// them.
	if (IsValid(AltFire))
	{
		const FAltFireSettings& Settings = AltFire->GetCurrentSettings();
		CameraData.FOVOffset = Settings.CameraFOVOffset;
		CameraData.ArmLengthMultiplier = Settings.CameraDistanceMultiplier;
		CameraData.LocationOffset = Settings.CameraLocationOffset;
	}
	if (GetTargetAlpha() != 0.f)
	{
		ApplyCameraData(CameraData, InOutPOV);
		return false;
	}
	const float Exponent = IsOnButton() ? AltFireTweakables::CameraAlphaOutEasingExpButton.Get() : AltFireTweakables::CameraAlphaOutEasingExp.Get();
	// With exponent 3 an Alpha of 0.5 is applied as 1 - 0.5^3 = 0.875, so the offset lingers first
	// and drops faster near the end.
	ApplyCameraDataWithModifiedAlpha(CameraData, CameraModifierPlayer::EaseOut(Alpha, Exponent), InOutPOV);
	return false;
}
