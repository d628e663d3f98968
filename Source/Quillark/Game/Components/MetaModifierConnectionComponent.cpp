#include "Game/Components/MetaModifierConnectionComponent.h"

void UMetaModifierConnectionComponent::Connect(UMetaModifierBaseComponent* MetaModifier)
{
	if (!IsValid(MetaModifier) || ConnectedModifiers.Contains(MetaModifier))
	{
		return;
	}
	ConnectedModifiers.Add(MetaModifier);
	OnConnectionAdded.Broadcast(this, MetaModifier);
	BroadcastConnectionsChanged();
}

void UMetaModifierConnectionComponent::Disconnect(UMetaModifierBaseComponent* MetaModifier)
{
	if (ConnectedModifiers.Remove(MetaModifier) == 0)
	{
		return;
	}
	OnConnectionRemoved.Broadcast(this, MetaModifier);
	BroadcastConnectionsChanged();
}

void UMetaModifierConnectionComponent::NotifyModifierChanged(UMetaModifierBaseComponent* MetaModifier)
{
	OnModifierChanged.Broadcast(this, MetaModifier);
	if (BatchDepth > 0)
	{
		bModifiersChangedInBatch = true;
		return;
	}
	OnModifiersChanged.Broadcast(this);
}

void UMetaModifierConnectionComponent::BroadcastConnectionsChanged()
{
	if (BatchDepth > 0)
	{
		bConnectionsChangedInBatch = true;
		bModifiersChangedInBatch = true;
		return;
	}
	OnConnectionsChanged.Broadcast(this);
	OnModifiersChanged.Broadcast(this);
}

void UMetaModifierConnectionComponent::BeginBatch()
{
	++BatchDepth;
}

void UMetaModifierConnectionComponent::EndBatch()
{
	if (BatchDepth <= 0 || --BatchDepth > 0)
	{
		return;
	}
	const bool bConnections = bConnectionsChangedInBatch;
	const bool bModifiers = bModifiersChangedInBatch;
	bConnectionsChangedInBatch = false;
	bModifiersChangedInBatch = false;
	if (bConnections)
	{
		OnConnectionsChanged.Broadcast(this);
	}
	if (bModifiers)
	{
		OnModifiersChanged.Broadcast(this);
	}
}

TArray<UMetaModifierComponent*> UMetaModifierConnectionComponent::GetValidModifiers() const
{
	TArray<UMetaModifierComponent*> Modifiers;
	GetConnectedMetaModifiers(Modifiers);
	return Modifiers;
}

void UMetaModifierConnectionComponent::GetConnectedMetaModifiers(TArray<UMetaModifierComponent*>& OutModifiers) const
{
	for (UMetaModifierBaseComponent* Modifier : ConnectedModifiers)
	{
		UMetaModifierComponent* MetaModifier = Cast<UMetaModifierComponent>(Modifier);
		if (IsValid(MetaModifier) && !MetaModifier->IsBeingDestroyed())
		{
			OutModifiers.Add(MetaModifier);
		}
	}
}

UMetaModifierBaseComponent* UMetaModifierConnectionComponent::GetMetaModifier(FName CodeName) const
{
	if (CodeName.IsNone())
	{
		return nullptr;
	}
	for (UMetaModifierBaseComponent* Modifier : ConnectedModifiers)
	{
		if (IsValid(Modifier) && Modifier->CodeName == CodeName)
		{
			return Modifier;
		}
	}
	return nullptr;
}

void UMetaModifierConnectionComponent::GetMetaModifiersOfType(EMetaModifierType Type, TArray<UMetaModifierComponent*>& OutModifiers) const
{
	for (UMetaModifierComponent* Modifier : GetValidModifiers())
	{
		if (Modifier->Type == Type)
		{
			OutModifiers.Add(Modifier);
		}
	}
}

void UMetaModifierConnectionComponent::GetConnectedModifiersOfClass(TSubclassOf<UMetaModifierBaseComponent> Class, TArray<UMetaModifierBaseComponent*>& OutModifiers) const
{
	for (UMetaModifierBaseComponent* Modifier : ConnectedModifiers)
	{
		if (IsValid(Modifier) && Class.Get() != nullptr && Modifier->IsA(Class.Get()))
		{
			OutModifiers.Add(Modifier);
		}
	}
}
