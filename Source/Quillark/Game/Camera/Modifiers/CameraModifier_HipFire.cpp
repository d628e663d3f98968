/*
 * Finds the player again whenever the weak pointer has gone stale, and gates the modifier on its
 * state: focus aiming rules it out, otherwise either aiming or reloading is enough.
 */
#include "Game/Camera/Modifiers/CameraModifier_HipFire.h"

#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Player/PlayerCharacter.h"

void UCameraModifier_HipFire::PreProcessCamera(AActor* ViewTarget, float DeltaTime)
{
	PreProcessAndInitialize(ViewTarget, DeltaTime);
	if (!PlayerCharacter.IsValid())
	{
		PlayerCharacter = CameraModifierPlayer::Find(*this, ViewTarget);
	}
}

bool UCameraModifier_HipFire::ShouldBeEnabled(AActor* ViewTarget) const
{
	const APlayerCharacter* Player = PlayerCharacter.Get();
	return Super::ShouldBeEnabled(ViewTarget) && Player != nullptr && !Player->IsFocusAiming() && (Player->IsAiming() || Player->IsCurrentlyReloading());
}
