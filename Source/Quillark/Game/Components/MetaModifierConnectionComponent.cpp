/*
 * Moves modifiers between a connected and a disconnected set and turns each move into events.
 * Connecting also binds the modifier's own change notification, which HandleModifierChanged passes
 * on until the modifier is removed. The sets and the dense component array are brought up to date
 * before listeners run, so a listener reads the finished state. Between BeginBatch and EndBatch
 * the two summary events shrink to flags, and each begin needs its end before they are raised.
 */
#include "Game/Components/MetaModifierConnectionComponent.h"

bool UMetaModifierConnectionComponent::ContainsMetaModifier(UMetaModifierBaseComponent* MetaModifier) const
{
	return ConnectedMetaModifiers.Contains(MetaModifier);
}

void UMetaModifierConnectionComponent::GetMetaModifiersInternal(TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const
{
	// Appends to what the caller already has; the array is not emptied first.
	OutMetaModifiers.Reserve(OutMetaModifiers.Num() + ConnectedMetaModifiers.Num());
	for (UMetaModifierBaseComponent* Modifier : ConnectedMetaModifiers)
	{
		OutMetaModifiers.Add(Modifier);
	}
}

void UMetaModifierConnectionComponent::AddMetaModifier(UMetaModifierBaseComponent* MetaModifier)
{
	if (!IsValid(MetaModifier))
	{
		return;
	}
	// Done before the early return below, so that a modifier is never left in both sets.
	if (DisconnectedMetaModifiers.Remove(MetaModifier) > 0)
	{
		// A removal leaves a free slot that the next add would fill, putting a newcomer ahead of
		// older members.
		DisconnectedMetaModifiers.CompactStable();
	}
	if (ConnectedMetaModifiers.Contains(MetaModifier))
	{
		return;
	}
	ConnectedMetaModifiers.Add(MetaModifier);
	if (UMetaModifierComponent* Component = Cast<UMetaModifierComponent>(MetaModifier))
	{
		ConnectedModifierComponents.Add(Component);
	}
	MetaModifier->OnBaseMetaModifierChanged.AddUniqueDynamic(this, &UMetaModifierConnectionComponent::HandleModifierChanged);
	OnConnectionAdded.Broadcast(this, MetaModifier);
	BroadcastConnectionsChanged();
}

void UMetaModifierConnectionComponent::RemoveMetaModifier(UMetaModifierBaseComponent* MetaModifier)
{
	if (MetaModifier == nullptr)
	{
		return;
	}
	// A modifier going away for good is not kept as disconnected.
	if (!MetaModifier->IsBeingDestroyed())
	{
		// This comes before the connected test, so a modifier that was never connected is also
		// recorded as disconnected, without an event.
		DisconnectedMetaModifiers.Add(MetaModifier);
	}
	else if (DisconnectedMetaModifiers.Remove(MetaModifier) > 0)
	{
		DisconnectedMetaModifiers.CompactStable();
	}
	if (ConnectedMetaModifiers.Remove(MetaModifier) == 0)
	{
		return;
	}
	// Without the gap the set keeps the order the modifiers connected in.
	ConnectedMetaModifiers.CompactStable();
	// RemoveSingle shifts the later entries down and so keeps the array in set order; a swapping
	// removal would not. For a modifier of another class the cast gives null, which the array
	// never holds.
	ConnectedModifierComponents.RemoveSingle(Cast<UMetaModifierComponent>(MetaModifier));
	MetaModifier->OnBaseMetaModifierChanged.RemoveDynamic(this, &UMetaModifierConnectionComponent::HandleModifierChanged);
	OnConnectionRemoved.Broadcast(this, MetaModifier);
	BroadcastConnectionsChanged();
}

void UMetaModifierConnectionComponent::ForgetDisconnected(UMetaModifierBaseComponent* MetaModifier)
{
	if (DisconnectedMetaModifiers.Remove(MetaModifier) > 0)
	{
		DisconnectedMetaModifiers.CompactStable();
	}
}

void UMetaModifierConnectionComponent::HandleModifierChanged(UMetaModifierBaseComponent* ModifierComp)
{
	OnModifierChanged.Broadcast(this, ModifierComp);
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
		// A changed connection also changes the modifiers in effect, so both flags are set.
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
	// An end without a begin is ignored and the depth never goes negative. From depth 2 the first
	// end only lowers it to 1; the second reaches 0 and raises the events.
	if (BatchDepth <= 0 || --BatchDepth > 0)
	{
		return;
	}
	// The flags are copied and cleared before any broadcast, so a listener that opens a batch of
	// its own starts clean and does not raise these events again.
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

void UMetaModifierConnectionComponent::BP_GetDisconnectedMetaModifiersOfClass(TSubclassOf<UMetaModifierBaseComponent> MetaModifierClass,
	TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const
{
	// Emptied before the class is checked, so an unset class gives an empty result and not the
	// caller's old entries.
	OutMetaModifiers.Reset();
	const UClass* Class = MetaModifierClass.Get();
	if (Class == nullptr || !Class->IsChildOf(UMetaModifierBaseComponent::StaticClass()))
	{
		return;
	}
	for (UMetaModifierBaseComponent* Modifier : DisconnectedMetaModifiers)
	{
		if (IsLive(Modifier) && Modifier->IsA(Class))
		{
			OutMetaModifiers.Add(Modifier);
		}
	}
}

void UMetaModifierConnectionComponent::GetConnectedMetaModifiers(TArray<UMetaModifierComponent*>& Out) const
{
	Out.Reset();
	for (UMetaModifierBaseComponent* Modifier : ConnectedMetaModifiers)
	{
		// Connected modifiers of other classes fail the cast and are left out, so the result can
		// be shorter than the set.
		if (UMetaModifierComponent* MetaModifier = Cast<UMetaModifierComponent>(Modifier))
		{
			Out.Add(MetaModifier);
		}
	}
}
