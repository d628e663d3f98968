#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "MetaModifierConnectionComponent.generated.h"

class UMetaModifierConnectionComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMetaModifierConnectionSignature, UMetaModifierConnectionComponent*, ConnectionComp);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMetaModifierChangedSignature, UMetaModifierConnectionComponent*, ConnectionComp, UMetaModifierBaseComponent*, MetaModifier);

/*
 * A character's set of connected meta-modifiers, in connection order. Sums and products read
 * only the modifiers that are still valid; connecting or disconnecting one raises
 * OnConnectionAdded or OnConnectionRemoved at once, then OnConnectionsChanged and
 * OnModifiersChanged, a modifier's own change OnModifierChanged and OnModifiersChanged.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMetaModifierConnectionComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	void Connect(UMetaModifierBaseComponent* MetaModifier);
	void Disconnect(UMetaModifierBaseComponent* MetaModifier);
	void NotifyModifierChanged(UMetaModifierBaseComponent* MetaModifier);

	// Inside a batch, connections made or broken and modifiers changed hold back
	// OnConnectionsChanged and OnModifiersChanged until the outermost batch ends, which raises
	// each once when anything changed (OnModifierChanged, which names its modifier, is raised at
	// once). Every listener recomputes from the whole set, so one event gives the same result as
	// one for each of the dozens of modifiers a level change restores, without the walk per event.
	void BeginBatch();
	void EndBatch();

	// Appends the connected modifiers that are UMetaModifierComponents and still valid.
	virtual void GetConnectedMetaModifiers(TArray<UMetaModifierComponent*>& OutModifiers) const;

	// The first connected modifier with that code name; null for None or no match.
	UMetaModifierBaseComponent* GetMetaModifier(FName CodeName) const;
	// Every connected modifier in connection order, gone ones included; callers test each.
	const TArray<UMetaModifierBaseComponent*>& GetConnectedModifierList() const { return ConnectedModifiers; }
	void GetMetaModifiersOfType(EMetaModifierType Type, TArray<UMetaModifierComponent*>& OutModifiers) const;
	void GetConnectedModifiersOfClass(TSubclassOf<UMetaModifierBaseComponent> Class, TArray<UMetaModifierBaseComponent*>& OutModifiers) const;

	// The sum of f over the valid connected modifiers; 0 with none.
	template <typename FunctionType>
	float AccumulateModifierSum(FunctionType&& Function) const
	{
		float Sum = 0.f;
		for (const UMetaModifierComponent* Modifier : GetValidModifiers())
		{
			Sum += Function(Modifier);
		}
		return Sum;
	}

	// 1 plus the sum of f − 1 over the valid connected modifiers; 1 with none.
	template <typename FunctionType>
	float AccumulateModifierMultiplier(FunctionType&& Function) const
	{
		return 1.f + AccumulateModifierSum([&](const UMetaModifierComponent* Modifier) { return Function(Modifier) - 1.f; });
	}

	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierConnectionSignature OnConnectionsChanged;

	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierConnectionSignature OnModifiersChanged;

	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierChangedSignature OnModifierChanged;

	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierChangedSignature OnConnectionAdded;

	UPROPERTY(BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierChangedSignature OnConnectionRemoved;

private:
	TArray<UMetaModifierComponent*> GetValidModifiers() const;
	// OnConnectionsChanged and OnModifiersChanged now, or at the end of the batch.
	void BroadcastConnectionsChanged();

	UPROPERTY(Transient)
	TArray<UMetaModifierBaseComponent*> ConnectedModifiers;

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
