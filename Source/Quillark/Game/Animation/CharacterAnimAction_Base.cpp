/*
 * Saving triggers RefreshAnimationData, which subclasses override to rebuild their cached data.
 */
#include "Game/Animation/CharacterAnimAction_Base.h"

void UCharacterAnimAction_Base::PreSave(const ITargetPlatform* TargetPlatform)
{
	Super::PreSave(TargetPlatform);
	RefreshAnimationData();
}
