#include "Game/Components/MetaModifierBaseComponent.h"

#include "GameFramework/Actor.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/MetaModifierConnectionComponent.h"

UMetaModifierConnectionComponent* UMetaModifierBaseComponent::FindOwnerConnection() const
{
	const AActor* Owner = GetOwner();
	return Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
}

void UMetaModifierBaseComponent::Attach()
{
	if (UMetaModifierConnectionComponent* Connection = FindOwnerConnection())
	{
		Connection->Connect(this);
	}
}

void UMetaModifierBaseComponent::OnUnregister()
{
	if (UMetaModifierConnectionComponent* Connection = FindOwnerConnection())
	{
		Connection->Disconnect(this);
	}
	Super::OnUnregister();
}

void UMetaModifierBaseComponent::Detach()
{
	if (!IsValid(CachedOwnerCharacter))
	{
		return;
	}
	if (UMetaModifierConnectionComponent* Connection = CachedOwnerCharacter->GetMetaModifierConnection(); IsValid(Connection))
	{
		Connection->Disconnect(this);
	}
	OnDetached();
	CachedOwnerCharacter = nullptr;
}
