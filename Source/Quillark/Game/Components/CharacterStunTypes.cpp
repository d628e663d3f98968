/*
 * Gives both hit reaction requests the same runtime data class, so freshly constructed settings
 * already carry it.
 */
#include "Game/Components/CharacterStunTypes.h"

#include "Game/Animation/AnimRequestRuntimeData_HitReactionEvent.h"

FCharacterStunSettings::FCharacterStunSettings()
{
	HitReactionAnimRequest.RuntimeDataClass = UAnimRequestRuntimeData_HitReactionEvent::StaticClass();
	NonBlockingHitReactionAnimRequest.RuntimeDataClass = UAnimRequestRuntimeData_HitReactionEvent::StaticClass();
}
