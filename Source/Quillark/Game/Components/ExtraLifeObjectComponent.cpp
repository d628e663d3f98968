/*
 * Ends an object's part in a revive; listeners can still read the modifier and revive actor, which
 * are cleared only after the broadcast.
 */
#include "Game/Components/ExtraLifeObjectComponent.h"

UExtraLifeObjectComponent::UExtraLifeObjectComponent() : UExtraLifeObjectComponent(FObjectInitializer::Get())
{
}

UExtraLifeObjectComponent::UExtraLifeObjectComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	bAutoActivate = true;
	PrimaryComponentTick.bCanEverTick = false;
}

void UExtraLifeObjectComponent::CompleteExtraLife()
{
	OnCompleteExtraLife.Broadcast(this);
	MetaModifierComp = nullptr;
	ReviveActor = nullptr;
}
