/*
 * Applies a fixed camera record, and asks the focused player's current status whether a dash is
 * under way.
 */
#include "Game/Camera/Modifiers/CameraModifier_CorvainDash.h"

#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Player/PlayerCharacter.h"

bool UCameraModifier_CorvainDash::ShouldBeEnabled(AActor* ViewTarget) const
{
	const APlayerCharacter* Player = CameraModifierPlayer::Find(*this, ViewTarget);
	return Super::ShouldBeEnabled(ViewTarget) && Player != nullptr && Player->GetCurrentPlayerStatus().bIsDashing;
}

bool UCameraModifier_CorvainDash::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	// When the base returns true, the record is left out for that frame.
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	ApplyCameraData(CameraData, InOutPOV);
	return false;
}
