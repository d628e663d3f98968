/*
 * Drives a camera blend from the aim profile of a weakly held player. Pre-processing finds the
 * player, the enable test asks whether it is focus-aiming, and enabling copies the blend times
 * from the profile. The camera pass looks the settings up afresh on each call, so a changed
 * profile shows at once in the camera data but in the blend times only at the next enabling.
 */
#include "Game/Camera/Modifiers/CameraModifier_FocusAim.h"

#include "Game/Aiming/AimProfileData.h"
#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Player/PlayerCharacter.h"

void UCameraModifier_FocusAim::PreProcessCamera(AActor* ViewTarget, float DeltaTime)
{
	Super::PreProcessCamera(ViewTarget, DeltaTime);
	if (!PlayerCharacter.IsValid())
	{
		PlayerCharacter = CameraModifierPlayer::Find(*this, ViewTarget);
	}
}

bool UCameraModifier_FocusAim::ShouldBeEnabled(AActor* ViewTarget) const
{
	const APlayerCharacter* Player = PlayerCharacter.Get();
	return Super::ShouldBeEnabled(ViewTarget) && Player != nullptr && Player->IsFocusAiming();
}

const FFocusAimCameraSettings* UCameraModifier_FocusAim::FindSettings() const
{
	const APlayerCharacter* Player = PlayerCharacter.Get();
	const UAimProfileData* Profile = Player != nullptr ? Player->GetCurrentAimProfile() : nullptr;
	return Profile != nullptr ? &Profile->FocusAimCameraSettings : nullptr;
}

bool UCameraModifier_FocusAim::IsAltFireOnButton() const
{
	const APlayerCharacter* Player = PlayerCharacter.Get();
	if (Player == nullptr)
	{
		return false;
	}
	const UAltFireComponent* AltFire = Player->FindComponentByClass<UAltFireComponent>();
	// A failed ensure reports and yields false, so the short circuit keeps a null component from
	// being dereferenced and the normal blend-out applies.
	return ensureMsgf(AltFire != nullptr, TEXT("The player %s has no alternate fire component, which its constructor makes"), *Player->GetName()) && !AltFire->IsAltFireInTrigger();
}

bool UCameraModifier_FocusAim::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	const FFocusAimCameraSettings* Settings = FindSettings();
	if (Settings == nullptr)
	{
		return false;
	}
	// A non-zero target alpha means blending in or holding, where the plain alpha is used; only
	// the way out to 0 takes the profile's easing exponent.
	if (GetTargetAlpha() != 0.f)
	{
		ApplyCameraData(Settings->CameraData, InOutPOV);
		return false;
	}
	const float Exponent = IsAltFireOnButton() ? Settings->AlphaOutEasingExp_AltFireButton : Settings->AlphaOutEasingExp;
	ApplyCameraDataWithModifiedAlpha(Settings->CameraData, CameraModifierPlayer::EaseOut(Alpha, Exponent), InOutPOV);
	return false;
}

void UCameraModifier_FocusAim::EnableModifier()
{
	Super::EnableModifier();
	// With no player or profile, the blend times keep their earlier values.
	if (const FFocusAimCameraSettings* Settings = FindSettings())
	{
		AlphaInTime = Settings->CameraData.BlendInTime;
		AlphaOutTime = IsAltFireOnButton() ? Settings->AlphaOutDuration_AltFireButton : Settings->CameraData.BlendOutTime;
	}
}
