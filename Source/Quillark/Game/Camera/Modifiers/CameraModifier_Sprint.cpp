/*
 * Applies the sprint camera data while the player sprints, with the motion blur scaled by how far
 * the aim is turned from the body.
 */
#include "Game/Camera/Modifiers/CameraModifier_Sprint.h"

#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Player/PlayerCharacter.h"

bool UCameraModifier_Sprint::ShouldBeEnabled(AActor* ViewTarget) const
{
	const APlayerCharacter* Player = CameraModifierPlayer::Find(*this, ViewTarget);
	return Super::ShouldBeEnabled(ViewTarget) && Player != nullptr && Player->IsSprinting();
}

bool UCameraModifier_Sprint::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	const APlayerCharacter* Player = CameraModifierPlayer::Find(*this);
	const float Delta = Player != nullptr ? FMath::Abs(Player->GetCurrentPlayerStatus().AimingDeltaHorizontal) : 0.f;
	if (Delta > 0.f)
	{
		// The scaling works on a copy; multiplying CameraData itself would compound from frame to
		// frame.
		FZRNCameraData Scaled = CameraData;
		// 90 degrees gives 0 and so the lower multiplier, 0 or 180 gives 1; at 45 it is 0.5, which
		// the default range turns into 0.55.
		const float D = FMath::Clamp(FMath::Abs(Delta / 90.f - 1.f), 0.f, 1.f);
		Scaled.MotionBlurAmount *= FMath::Lerp(BlurMultiplierRange.X, BlurMultiplierRange.Y, D);
		ApplyCameraData(Scaled, InOutPOV);
		return false;
	}
	ApplyCameraData(CameraData, InOutPOV);
	return false;
}
