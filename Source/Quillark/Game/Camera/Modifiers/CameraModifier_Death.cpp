/*
 * Turns on for a player whose health has run out while its downed state is still Alive, so a
 * downed player doesn't trigger it. Pre-processing caches the player that the enable test reads.
 */
#include "Game/Camera/Modifiers/CameraModifier_Death.h"

#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"

void UCameraModifier_Death::PreProcessCamera(AActor* ViewTarget, float DeltaTime)
{
	PreProcessAndInitialize(ViewTarget, DeltaTime);
	if (!PlayerCharacter.IsValid())
	{
		PlayerCharacter = CameraModifierPlayer::Find(*this, ViewTarget);
	}
}

bool UCameraModifier_Death::ShouldBeEnabled(AActor* ViewTarget) const
{
	const APlayerCharacter* Player = PlayerCharacter.Get();
	return Super::ShouldBeEnabled(ViewTarget) && Player != nullptr && !Player->GetHealthComponent()->IsAlive() && Player->GetDownedState() == EDownedState::Alive;
}
