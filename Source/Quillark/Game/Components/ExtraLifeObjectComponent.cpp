#include "Game/Components/ExtraLifeObjectComponent.h"

void UExtraLifeObjectComponent::CompleteExtraLife()
{
	OnCompleteExtraLife.Broadcast(this);
	MetaModifierComp = nullptr;
	ReviveActor = nullptr;
}
