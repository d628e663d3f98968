/*
 * Supplies the default position: the sequence player's current time in seconds, or 0 without a
 * valid player.
 */
#include "Game/Cinematics/SequenceCinematicPlayer.h"

#include "LevelSequencePlayer.h"

float ASequenceCinematicPlayer::GetSequencePosition_Implementation(ACinematicActor* Cinematic, ULevelSequencePlayer* SequencePlayer)
{
	return IsValid(SequencePlayer) ? static_cast<float>(SequencePlayer->GetCurrentTime().AsSeconds()) : 0.f;
}
