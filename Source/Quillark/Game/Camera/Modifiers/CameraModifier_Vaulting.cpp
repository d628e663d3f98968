/*
 * Enables the modifier while the player vaults. PreProcessCamera caches the player, retrying on
 * later calls until one is found, because the const ShouldBeEnabled only reads that cache.
 */
#include "Game/Camera/Modifiers/CameraModifier_Vaulting.h"

#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Player/PlayerCharacter.h"

void UCameraModifier_Vaulting::PreProcessCamera(AActor* ViewTarget, float DeltaTime)
{
	if (!PlayerCharacter.IsValid())
	{
		PlayerCharacter = CameraModifierPlayer::Find(*this, ViewTarget);
	}
	PreProcessAndInitialize(ViewTarget, DeltaTime);
}

bool UCameraModifier_Vaulting::ShouldBeEnabled(AActor* ViewTarget) const
{
	const APlayerCharacter* Player = PlayerCharacter.Get();
	return Super::ShouldBeEnabled(ViewTarget) && Player != nullptr && Player->IsVaulting();
}
