#include "Game/Components/MetaModifierComponent.h"

#include "GameFramework/Actor.h"
#include "Game/Components/MetaModifierConnectionComponent.h"

void UMetaModifierComponent::NotifyChanged()
{
	const AActor* Owner = GetOwner();
	if (UMetaModifierConnectionComponent* Connection = Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr)
	{
		Connection->NotifyModifierChanged(this);
	}
}
