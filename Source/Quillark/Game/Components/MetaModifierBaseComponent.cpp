#include "Game/Components/MetaModifierBaseComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "TimerManager.h"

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

void UMetaModifierBaseComponent::ConsumeActivation()
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr || !Owner->HasAuthority() || ActivationsUntilRemoved <= 0)
	{
		return;
	}
	--ActivationsUntilRemoved;
	if (ActivationsUntilRemoved > 0)
	{
		if (UMetaModifierConnectionComponent* Connection = FindOwnerConnection())
		{
			Connection->NotifyModifierChanged(this);
		}
	}
	else if (UWorld* World = GetWorld())
	{
		// The caller may be walking the owner's modifiers: the spent one goes next frame.
		World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateWeakLambda(this, [this]() { DestroyComponent(); }));
	}
	Owner->ForceNetUpdate();
}
