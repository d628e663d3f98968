#include "Game/Animation/CharacterActionAnimInstance.h"

UCharacterActionAnimInstance::UCharacterActionAnimInstance()
{
	// Outside every segment, so the first segment the action enters counts as reached.
	CurrentActionSegment.Type = EAnimationActionSegmentType::Invalid;
	CurrentActionSegment.Duration = 1.f;
	CurrentActionSegment.Index = -1;
}
