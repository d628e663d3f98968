#include "Game/Cinematics/SequenceCinematicPlayer.h"

#include "LevelSequencePlayer.h"

float ASequenceCinematicPlayer::GetSequencePosition_Implementation(ACinematicActor* Cinematic, ULevelSequencePlayer* SequencePlayer)
{
	return IsValid(SequencePlayer) ? SequencePlayer->GetCurrentTime() : 0.f;
}
