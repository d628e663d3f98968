#include "Game/Components/MetaModifierComponent.h"

#include "GameFramework/Actor.h"
#include "Game/Components/MetaModifierConnectionComponent.h"

void UMetaModifierComponent::NotifyChanged()
{
	BroadcastModifierChanged();
}
