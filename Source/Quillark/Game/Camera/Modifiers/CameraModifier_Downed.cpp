/*
 * Caches the focused player during pre-processing and enables itself from that player's downed
 * state.
 */
#include "Game/Camera/Modifiers/CameraModifier_Downed.h"

#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Player/PlayerCharacter.h"

void UCameraModifier_Downed::PreProcessCamera(AActor* ViewTarget, float DeltaTime)
{
	if (!PlayerCharacter.IsValid())
	{
		PlayerCharacter = CameraModifierPlayer::Find(*this, ViewTarget);
	}
	// Runs after the lookup, so InitializeModifier can already use PlayerCharacter when a player
	// was found.
	PreProcessAndInitialize(ViewTarget, DeltaTime);
}

bool UCameraModifier_Downed::ShouldBeEnabled(AActor* ViewTarget) const
{
	const APlayerCharacter* Player = PlayerCharacter.Get();
	return Super::ShouldBeEnabled(ViewTarget) && Player != nullptr && Player->GetDownedState() != EDownedState::Alive && Player->GetDownedState() != EDownedState::Reviving;
}
