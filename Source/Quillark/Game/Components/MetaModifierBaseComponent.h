#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Components/MetaModifierTypes.h"
#include "UObject/SoftObjectPtr.h"
#include "ZRNActorComponent.h"
#include "MetaModifierBaseComponent.generated.h"

class ACorvainCharacter;
class FArchive;
class UMetaModifierBaseComponent;
class UMetaModifierComponent;
class UMetaModifierConnectionComponent;
class UMetaModifierOwnerComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMetaModifierChanged, UMetaModifierComponent*, MetaModifier);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMetaModifierBaseSignature, UMetaModifierBaseComponent*, MetaModifier);

/*
 * One meta-modifier of a character, known by its code name. The host makes it from its
 * definition with a seed; every peer applies the same definition with the replicated seed
 * (RepData), attaches to the owner character found up the actor chain and, while the owner
 * conditions hold, connects to that character's connection component. Counters and activations
 * change on the host only and reach the clients by replication.
 */
UCLASS(Abstract, Blueprintable, ClassGroup = (Corvain))
class QUILLARK_API UMetaModifierBaseComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UMetaModifierBaseComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	// Asks the host to remove the modifier on every machine; nothing once it is being destroyed.
	virtual void DestroyComponent(bool bPromoteChildren = false) override;

	// ---- Virtual slots, in this order

	virtual void Multicast_DestroyComponent_Implementation(bool bPromoteChildren);
	virtual bool Server_DestroyComponent_Validate(bool bPromoteChildren);
	virtual void Server_DestroyComponent_Implementation(bool bPromoteChildren);
	// Writes or reads the state record's base part: version 1, ActivationsUntilRemoved and the
	// two connect counters. A part of another version is skipped.
	virtual void SerializeState(FArchive& Ar);
	// Whether the modifier's conditions hold for Owner; with bBind its handlers join what the
	// conditions watch.
	virtual bool CheckOwnerConditions(ACorvainCharacter* Owner, bool bBind) { return true; }
	virtual bool NeedsTick() const { return false; }
	virtual void TickModifier(float DeltaSeconds) {}
	virtual void OnOwnerAttached() {}
	virtual void OnOwnerDetached() {}
	virtual void DoConnect() {}
	virtual void DoDisconnect() {}
	virtual void PostDisconnect() {}
	virtual void OtherModifiersChanged(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* ModifierComp) {}
	virtual void OtherModifierConnected(UMetaModifierBaseComponent* MetaModComp) {}
	virtual void OtherModifierDisconnected(UMetaModifierBaseComponent* MetaModComp) {}
	UFUNCTION()
	virtual void OnRep_UntilRemoved();
	UFUNCTION()
	virtual void OnRep_RepData(const FMetaModifierRepData& OldRepData);

	// ---- Life cycle

	// The host's set-up of a new modifier, before its spawn arguments and registration.
	void InitializeData(FName InCodeName, int32 RandomSeed, const FMetaModifierSpawnParams& Params);
	// Attaches to the owner character and connects when the prerequisites hold. Context and Line
	// only label the debug texts.
	void Attach(const char* Context, int32 Line);
	void Attach();
	// Disconnects, runs OnOwnerDetached and forgets a live owner; nothing without one.
	void DetachFromOwner();
	// Uses up one activation on the host: the last removes the modifier on the next frame.
	void ConsumeActivation();
	// A counter ran out (bRemove): the end of the open scope removes the modifier; otherwise the
	// change is announced. Answers bRemove.
	bool HandleRemoval(bool bRemove);
	void BroadcastModifierChanged();
	// Counts a float removal counter down by Amount inside a scope on the host; answers whether
	// that removes the modifier.
	bool ConsumeFloatCounter(float& Counter, float Amount);
	void BindConnectionEvents(AActor* Actor);
	void UnbindConnectionEvents();
	void AttachNextTick();
	void DestroyNextTick();
	// The one consumption every road shares; bDestroyAtOnce is false only for ConsumeActivation,
	// whose caller may be walking the owner's modifiers.
	void ConsumeActivationNow(bool bDestroyAtOnce);

	// This machine decides over the modifier's owner.
	bool HasModifierAuthority() const { return GetOwner() != nullptr && GetOwner()->HasAuthority(); }

	// ---- Reflected functions

	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	void DestroyMetaModifier();

	UFUNCTION(BlueprintPure, Category = "MetaModifier")
	ACorvainCharacter* GetConnectedCharacter() const { return CachedOwnerCharacter; }

	// The text with {Name} placeholders filled from the fixed-value spawn arguments of the
	// definition: int32 properties as "%d", floats as "%f".
	UFUNCTION(BlueprintCallable, Category = "MetaModifier")
	FText PropertifyText(FText Text) const;

	UFUNCTION(Server, Reliable, WithValidation)
	void Server_DestroyComponent(bool bPromoteChildren);

	UFUNCTION(NetMulticast, Reliable)
	void Multicast_DestroyComponent(bool bPromoteChildren);

	// ---- Reflected fields, in this order

	UPROPERTY(Transient, BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierChanged OnMetaModifierChanged;

	UPROPERTY(Transient, BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierBaseSignature OnBaseMetaModifierChanged;

	UPROPERTY(Transient, BlueprintAssignable, Category = "MetaModifier")
	FMetaModifierBaseSignature OnMetaModifierDestroyed;

	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "MetaModifier")
	FName CodeName;

	UPROPERTY(Replicated, VisibleAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FMetaModifierSpawnParams SpawnParams;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "MetaModifier")
	EMetaModifierType Type = EMetaModifierType::Artefact;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FText Name;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FText Description;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FText Name2;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FText Description2;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSoftObjectPtr<UObject> Icon1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSoftObjectPtr<UObject> Icon2;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSet<FName> ModTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSet<FName> ModBlockedTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSet<FName> ModRequiredTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSet<FName> ModAlwaysPairWithTags;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	TSet<FName> ModPreferPairWithTags;

	// How many more uses the modifier has; 0 is no limit.
	UPROPERTY(ReplicatedUsing = OnRep_UntilRemoved, EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	int32 ActivationsUntilRemoved = 0;

	// The character the modifier works on; a weapon's mods work on the weapon's holder.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "MetaModifier")
	ACorvainCharacter* CachedOwnerCharacter = nullptr;

	UPROPERTY(Transient, Instanced, BlueprintReadOnly, Category = "MetaModifier")
	UMetaModifierOwnerComponent* OwnerComponent = nullptr;

	UPROPERTY(Transient, Instanced, BlueprintReadOnly, Category = "MetaModifier")
	UMetaModifierConnectionComponent* ConnectionComponent = nullptr;

	UPROPERTY(Transient, Instanced, BlueprintReadOnly, Category = "MetaModifier")
	UMetaModifierConnectionComponent* ConnectionEventsComponent = nullptr;

	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	bool bPrerequisitesOk = true;

	UPROPERTY(ReplicatedUsing = OnRep_RepData, Transient, EditAnywhere, BlueprintReadOnly, Category = "MetaModifier")
	FMetaModifierRepData RepData;

	// ---- Internal state

	// One activation is to be consumed at the next opportunity.
	bool bConsumeActivationPending = false;
	// Re-entrancy guard of OtherModifiersChanged.
	bool bCheckingOtherModifiers = false;
	// Nesting depth of the open activation scopes.
	int32 ActivationScopeDepth = 0;
	int32 ConnectCounter = 0;
	int32 DisconnectCounter = 0;
	// RepData arrived before the component began play.
	bool bRepDataPending = false;

	// The state record's versions.
	static constexpr int32 StateVersion = 1;

protected:
	UFUNCTION()
	void HandleConnectionsChanged(UMetaModifierConnectionComponent* ConnectionComp);
	UFUNCTION()
	void HandleConnectionAdded(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModComp);
	UFUNCTION()
	void HandleConnectionRemoved(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModComp);
	UFUNCTION()
	void HandleConnectedModifierChanged(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* ModifierComp);

	void Disconnect();
	void MetaModBeginPlay();
	void RepDataUpdated(const FMetaModifierRepData& OldRepData);
	// The definition's spawn arguments with the replicated seed, or the template object's values.
	void ApplyRepDataValues();
	// Detaches and tells the owner component of the removal (end of play's first two steps).
	void DetachAndReportRemoval();

private:
	// The first actor from the owning actor up its owners that passes Test, or null.
	template <typename PredicateType>
	AActor* FindUpOwnerChain(PredicateType&& Test) const;
	UMetaModifierConnectionComponent* FindChainConnection() const;
};

// The scope every owner-event handler of a modifier runs its body in: the outermost scope's end
// consumes the one activation its handlers asked for (removing the modifier at the last), on
// the authority. A modifier destroyed inside the scope is left alone.
class QUILLARK_API FMetaModifierActivationScope
{
public:
	explicit FMetaModifierActivationScope(UMetaModifierBaseComponent* InModifier);
	~FMetaModifierActivationScope();
	FMetaModifierActivationScope(const FMetaModifierActivationScope&) = delete;
	FMetaModifierActivationScope& operator=(const FMetaModifierActivationScope&) = delete;

	// Whether a counter of the modifier may count down here: the modifier is still there, inside
	// a scope, on the authority.
	bool MayCount() const;
	// Counts Counter down by By (once by default) when it may, it is above 0 and By is; running
	// out removes the modifier.
	void CountDown(int32& Counter, int32 By = 1) const;

private:
	TWeakObjectPtr<UMetaModifierBaseComponent> Modifier;
};
