#include "Game/Components/MetaModifierComponent.h"

#include "GameFramework/Actor.h"
#include "Game/Components/MetaModifierConnectionComponent.h"

UMetaModifierComponent::UMetaModifierComponent()
{
	EventA.EventIndex = 0;
	EventB.EventIndex = 1;
}

void UMetaModifierComponent::NotifyChanged()
{
	BroadcastModifierChanged();
}
