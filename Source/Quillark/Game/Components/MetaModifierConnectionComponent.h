#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierContainerComponent.h"
#include "MetaModifierConnectionComponent.generated.h"

class UMetaModifierConnectionComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMetaModifierConnectionModifierSignature, UMetaModifierConnectionComponent*, Comp, UMetaModifierBaseComponent*, ModComp);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMetaModifierConnectionChangedSignature, UMetaModifierConnectionComponent*, Comp);

/*
 * A character's connected meta-modifiers, the ones in effect, and those that are held but
 * disconnected; a modifier is in at most one of the two sets. Both sets iterate in the order
 * their members came in: a removal closes its gap, so the first connected is the oldest one
 * still connected. Queries and sums walk the connected set in that order.
 *
 * Multipliers combine as 1 + sum of (value - 1), so two of 1.5 give 2.0; chances and bonuses as
 * plain sums. Both walks skip modifiers pending kill and allocate nothing.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMetaModifierConnectionComponent : public UMetaModifierContainerComponent
{
	GENERATED_BODY()

public:
	// Membership in ConnectedMetaModifiers, live or not.
	virtual bool ContainsMetaModifier(UMetaModifierBaseComponent* MetaModifier) const override;
	// The connected set, in set order.
	virtual void GetMetaModifiersInternal(TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const override;

	// The connect step: out of the disconnected set, into the connected one with its change
	// notification bound (raising OnConnectionAdded, OnConnectionsChanged, OnModifiersChanged).
	void AddMetaModifier(UMetaModifierBaseComponent* MetaModifier);
	// The disconnect step: into the disconnected set, out of the connected one (raising
	// OnConnectionRemoved, OnConnectionsChanged, OnModifiersChanged when it was connected).
	void RemoveMetaModifier(UMetaModifierBaseComponent* MetaModifier);

	// A modifier that goes leaves the disconnected set (no event: it was not in effect).
	void ForgetDisconnected(UMetaModifierBaseComponent* MetaModifier);

	// The live disconnected modifiers of that class or a subclass.
	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	void BP_GetDisconnectedMetaModifiersOfClass(TSubclassOf<UMetaModifierBaseComponent> MetaModifierClass, TArray<UMetaModifierBaseComponent*>& OutMetaModifiers) const;

	// Empties Out and appends every connected UMetaModifierComponent, live or not.
	void GetConnectedMetaModifiers(TArray<UMetaModifierComponent*>& Out) const;

	// 1 + the sum over live connected UMetaModifierComponents of Fn(modifier) - 1.
	template <typename FunctionType>
	float AccumulateModifierMultiplier(FunctionType&& Fn) const
	{
		float Result = 1.f;
		ForEachLiveModifier([&](const UMetaModifierComponent& Modifier) { Result += Fn(&Modifier) - 1.f; });
		return Result;
	}

	// The sum over the same modifiers of Fn(modifier); 0 with none.
	template <typename FunctionType>
	float SumMetaModifierComponents(FunctionType&& Fn) const
	{
		float Result = 0.f;
		ForEachLiveModifier([&](const UMetaModifierComponent& Modifier) { Result += Fn(&Modifier); });
		return Result;
	}

	// Inside a batch, connections made or broken and modifiers changed hold back
	// OnConnectionsChanged and OnModifiersChanged until the outermost batch ends, which raises
	// each once when anything changed (the events that name their modifier are raised at once).
	// Every listener recomputes from the whole set, so one event gives the same result as one for
	// each of the dozens of modifiers a level change restores, without the walk per event.
	void BeginBatch();
	void EndBatch();

	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierConnectionModifierSignature OnConnectionAdded;

	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierConnectionModifierSignature OnConnectionRemoved;

	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierConnectionChangedSignature OnConnectionsChanged;

	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierConnectionModifierSignature OnModifierChanged;

	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierConnectionChangedSignature OnModifiersChanged;

	UPROPERTY(Transient, Instanced)
	TSet<UMetaModifierBaseComponent*> ConnectedMetaModifiers;

	UPROPERTY(Transient, Instanced)
	TSet<UMetaModifierBaseComponent*> DisconnectedMetaModifiers;

private:
	UFUNCTION()
	void HandleModifierChanged(UMetaModifierBaseComponent* ModifierComp);

	template <typename VisitorType>
	void ForEachLiveModifier(VisitorType&& Visit) const
	{
		for (const UMetaModifierComponent* Modifier : ConnectedModifierComponents)
		{
			if (!Modifier->IsBeingDestroyed() && IsValid(Modifier))
			{
				Visit(*Modifier);
			}
		}
	}

	// The connected set's UMetaModifierComponents in set order, kept with it: the queries that
	// other subsystems ask every frame walk a dense array instead of the set's slots and class
	// tests.
	TArray<UMetaModifierComponent*> ConnectedModifierComponents;

	// OnConnectionsChanged and OnModifiersChanged now, or at the end of the batch.
	void BroadcastConnectionsChanged();

	int32 BatchDepth = 0;
	bool bConnectionsChangedInBatch = false;
	bool bModifiersChangedInBatch = false;
};

// A batch of the connection's events for as long as the scope lasts (nothing without one).
struct FMetaModifierConnectionBatch
{
	explicit FMetaModifierConnectionBatch(UMetaModifierConnectionComponent* InConnection)
		: Connection(InConnection)
	{
		if (Connection.IsValid())
		{
			Connection->BeginBatch();
		}
	}
	~FMetaModifierConnectionBatch()
	{
		if (UMetaModifierConnectionComponent* Target = Connection.Get())
		{
			Target->EndBatch();
		}
	}
	FMetaModifierConnectionBatch(const FMetaModifierConnectionBatch&) = delete;
	FMetaModifierConnectionBatch& operator=(const FMetaModifierConnectionBatch&) = delete;

private:
	TWeakObjectPtr<UMetaModifierConnectionComponent> Connection;
};
