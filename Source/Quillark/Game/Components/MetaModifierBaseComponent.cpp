#include "Game/Components/MetaModifierBaseComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Net/UnrealNetwork.h"
#include "TimerManager.h"

UMetaModifierConnectionComponent* UMetaModifierBaseComponent::FindOwnerConnection() const
{
	const AActor* Owner = GetOwner();
	return Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
}

void UMetaModifierBaseComponent::Attach()
{
	AttachTo(FindOwnerConnection());
}

void UMetaModifierBaseComponent::AttachTo(UMetaModifierConnectionComponent* Connection)
{
	if (Connection != nullptr)
	{
		if (CachedOwnerCharacter == nullptr)
		{
			// A weapon's mods work on the weapon's holder.
			AActor* Owner = GetOwner();
			CachedOwnerCharacter = Cast<ACorvainCharacter>(Owner) != nullptr ? Cast<ACorvainCharacter>(Owner) : Cast<ACorvainCharacter>(Owner->GetOwner());
		}
		Connection->Connect(this);
		OnAttached();
	}
}

void UMetaModifierBaseComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UMetaModifierBaseComponent, ActivationsUntilRemoved);
}

void UMetaModifierBaseComponent::BroadcastModifierChanged()
{
	if (UMetaModifierConnectionComponent* Connection = FindOwnerConnection())
	{
		Connection->NotifyModifierChanged(this);
	}
}

void UMetaModifierBaseComponent::HandleRemoval(bool bRemove)
{
	if (bRemove)
	{
		bActivationPending = true;
		ActivationsUntilRemoved = 1;
		return;
	}
	BroadcastModifierChanged();
	if (AActor* Owner = GetOwner())
	{
		Owner->ForceNetUpdate();
	}
}

FMetaModifierActivationScope::FMetaModifierActivationScope(UMetaModifierBaseComponent* InModifier)
	: Modifier(InModifier)
{
	if (Modifier.IsValid())
	{
		++Modifier->ActivationScopeDepth;
	}
}

FMetaModifierActivationScope::~FMetaModifierActivationScope()
{
	UMetaModifierBaseComponent* Target = Modifier.Get();
	if (!IsValid(Target))
	{
		return;
	}
	if (--Target->ActivationScopeDepth > 0 || !Target->bActivationPending)
	{
		return;
	}
	Target->bActivationPending = false;
	AActor* Owner = Target->GetOwner();
	if (Target->ActivationsUntilRemoved > 0 && Target->HasModifierAuthority())
	{
		--Target->ActivationsUntilRemoved;
		if (Target->ActivationsUntilRemoved > 0)
		{
			Target->BroadcastModifierChanged();
		}
		else
		{
			Target->DestroyComponent();
		}
		if (Owner != nullptr)
		{
			Owner->ForceNetUpdate();
		}
	}
}

bool FMetaModifierActivationScope::MayCount() const
{
	const UMetaModifierBaseComponent* Target = Modifier.Get();
	return IsValid(Target) && Target->ActivationScopeDepth > 0 && Target->HasModifierAuthority();
}

void FMetaModifierActivationScope::CountDown(int32& Counter) const
{
	if (MayCount() && Counter > 0)
	{
		--Counter;
		Modifier->HandleRemoval(Counter < 1);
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
		BroadcastModifierChanged();
	}
	else if (UWorld* World = GetWorld())
	{
		// The caller may be walking the owner's modifiers: the spent one goes next frame.
		World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateWeakLambda(this, [this]() { DestroyComponent(); }));
	}
	Owner->ForceNetUpdate();
}
