#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "AttributeSet.h"
#include "GameplayAbilityGrant.h"
#include "GameplayEffect.h"
#include "GameplayAbilityTypes.h"
#include "GameplayEffectTypes.h"
#include "GameplayPrediction.h"
#include "GameplayTagContainer.h"
#include "Logging/LogRateLimiter.h"
#include "AbilitySystemComponent.generated.h"

class UActorChannel;
class UDataTable;
class UGameplayAbility;
class UInputComponent;
class FOutBunch;
struct FReplicationFlags;

DECLARE_MULTICAST_DELEGATE_OneParam(FGenericAbilityDelegate, UGameplayAbility*);
DECLARE_MULTICAST_DELEGATE_TwoParams(FAbilityFailedDelegate, const UGameplayAbility*, const FGameplayTagContainer&);
DECLARE_MULTICAST_DELEGATE_OneParam(FAbilityEnded, const FAbilityEndedData&);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnGivenActiveGameplayEffectRemoved, const FActiveGameplayEffect&);
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnGameplayEffectAppliedDelegate, UAbilitySystemComponent*, const FGameplayEffectSpec&, FActiveGameplayEffectHandle);
DECLARE_MULTICAST_DELEGATE(FAbilityConfirmOrCancel);

// An actor's abilities and gameplay tags.
// Owned tags are counted per tag, parents included, whatever added them (active abilities'
// activation-owned tags, loose tags); a tag is owned while its count is above 0.
// GiveAbility and ClearAbility run on the authority; while the component walks its abilities
// (AbilityScopeLockCount > 0) both wait and run when the walk ends, so a walk never sees its
// list change under it.
// Replication: the owning client receives the granted abilities when they are given, cleared or marked
// dirty (a level set alone stays on the machine that set it) and makes its own instances; it
// receives the active effects and, as subobjects of the owner, the attribute sets. A client's
// try of a server-run ability goes to the server, which activates it and then tells the client.
UCLASS(ClassGroup = AbilitySystem, meta = (BlueprintSpawnableComponent))
class GAMEPLAYABILITIES_API UAbilitySystemComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAbilitySystemComponent();

	// Actor info: the owner and the avatar. Each given ability hears OnAvatarSet when the avatar is set.
	virtual void InitAbilityActorInfo(AActor* InOwnerActor, AActor* InAvatarActor);
	void RefreshAbilityActorInfo();
	const FGameplayAbilityActorInfo* GetAbilityActorInfo() const { return AbilityActorInfo.Get(); }
	AActor* GetOwnerActor() const { return AbilityActorInfo->OwnerActor.Get(); }
	AActor* GetAvatarActor() const { return AbilityActorInfo->AvatarActor.Get(); }
	bool IsOwnerActorAuthoritative() const;

	// Tags.
	bool HasMatchingGameplayTag(const FGameplayTag& TagToCheck) const { return GameplayTagCountContainer.HasMatchingGameplayTag(TagToCheck); }
	bool HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const { return GameplayTagCountContainer.HasAnyMatchingGameplayTags(TagContainer); }
	bool HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const { return GameplayTagCountContainer.HasAllMatchingGameplayTags(TagContainer); }
	void GetOwnedGameplayTags(FGameplayTagContainer& TagContainer) const;
	const FGameplayTagContainer& GetOwnedGameplayTags() const { return GameplayTagCountContainer.GetExplicitGameplayTags(); }
	int32 GetTagCount(const FGameplayTag& TagToCheck) const { return GameplayTagCountContainer.GetTagCount(TagToCheck); }
	void AddLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count = 1);
	void AddLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count = 1);
	void RemoveLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count = 1);
	void RemoveLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count = 1);
	void SetLooseGameplayTagCount(const FGameplayTag& GameplayTag, int32 NewCount);
	// Fires for each tag and parent whose count changed, with its new count.
	FOnGameplayEffectTagCountChanged& RegisterGenericGameplayTagEvent() { return GameplayTagCountContainer.RegisterGenericGameplayEvent(); }
	// Adds CountDelta (may be negative) to each tag of Container.
	void UpdateTagMap(const FGameplayTagContainer& Container, int32 CountDelta);

	// Whether the component wants its tick for its own work; nothing of this layer's ticks (no
	// ability tasks), so a subclass answers for what it adds.
	virtual bool GetShouldTick() const { return false; }

	// Specs.
	FGameplayAbilitySpecHandle GiveAbility(const FGameplayAbilitySpec& Spec);
	void ClearAbility(const FGameplayAbilitySpecHandle& Handle);
	void ClearAllAbilities();
	FGameplayAbilitySpec* FindAbilitySpecFromHandle(FGameplayAbilitySpecHandle Handle);
	FGameplayAbilitySpec* FindAbilitySpecFromClass(TSubclassOf<UGameplayAbility> InAbilityClass);
	// Sends the granted ability to the owning client again at the next replication.
	void MarkAbilitySpecDirty(FGameplayAbilitySpec& Spec);
	const TArray<FGameplayAbilitySpec>& GetActivatableAbilities() const { return ActivatableAbilities; }
	void IncrementAbilityListLock() { ++AbilityScopeLockCount; }
	void DecrementAbilityListLock();

	// Activation.
	bool TryActivateAbility(FGameplayAbilitySpecHandle AbilityToActivate, bool bAllowRemoteActivation = true);
	bool TryActivateAbilityByClass(TSubclassOf<UGameplayAbility> InAbilityToActivate, bool bAllowRemoteActivation = true);
	// Active abilities whose tags match any of WithTags and none of WithoutTags, except Ignore.
	// A null container does not filter; an empty WithTags cancels nothing.
	void CancelAbilities(const FGameplayTagContainer* WithTags = nullptr, const FGameplayTagContainer* WithoutTags = nullptr, UGameplayAbility* Ignore = nullptr);
	void CancelAbilityHandle(const FGameplayAbilitySpecHandle& AbilityHandle);
	void CancelAllAbilities(UGameplayAbility* Ignore = nullptr);
	// Block and cancel by tag, as an activating (enable) or ending ability asks.
	virtual void ApplyAbilityBlockAndCancelTags(const FGameplayTagContainer& AbilityTags, UGameplayAbility* RequestingAbility, bool bEnableBlockTags,
		const FGameplayTagContainer& BlockTags, bool bExecuteCancelTags, const FGameplayTagContainer& CancelTags);
	bool AreAbilityTagsBlocked(const FGameplayTagContainer& Tags) const;

	virtual void NotifyAbilityActivated(const FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability);
	virtual void NotifyAbilityFailed(const FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, const FGameplayTagContainer& FailureReason);
	virtual void NotifyAbilityEnded(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled);

	// Attribute sets. A set the component made or was given; the first of that class counts.
	template <class T>
	const T* GetSet() const { return Cast<T>(GetAttributeSubobject(T::StaticClass())); }
	const UAttributeSet* GetAttributeSubobject(const TSubclassOf<UAttributeSet> AttributeClass) const;
	// A set should be a direct subobject of the owner, so that clients make their copy of it.
	void AddAttributeSetSubobject(UAttributeSet* Set);
	// The set of that class (made with the owner as its outer when the component has none), its
	// attributes' base and current values filled from the table's rows
	// "<declaring set class>.<attribute>"; attributes without a row keep their values.
	// Null for a missing or abstract class.
	const UAttributeSet* InitStats(TSubclassOf<UAttributeSet> Attributes, const UDataTable* DataTable);
	const TArray<UAttributeSet*>& GetSpawnedAttributes() const { return SpawnedAttributes; }
	// 0 for an attribute of a set the component does not have.
	float GetNumericAttribute(const FGameplayAttribute& Attribute) const;
	float GetNumericAttributeBase(const FGameplayAttribute& Attribute) const;
	// Passes PreAttributeBaseChange, then re-evaluates the current value from the active effects.
	void SetNumericAttributeBase(const FGameplayAttribute& Attribute, float NewBaseValue);
	// A base value received from the authority: set as is, then re-evaluated from this
	// machine's own active effects.
	void SetBaseAttributeValueFromReplication(const FGameplayAttribute& Attribute, float NewValue, float OldValue);
	// The rep-notify form: the authority's base; its current value is kept unless an effect of
	// this machine modifies the attribute, which then re-evaluates it.
	void SetBaseAttributeValueFromReplication(const FGameplayAttribute& Attribute, const FGameplayAttributeData& NewValue, const FGameplayAttributeData& OldValue);

	// Effects.
	// The owner as instigator and avatar as causer, with this component.
	FGameplayEffectContextHandle MakeEffectContext() const;
	// Fails (not WasSuccessfullyApplied) without an effect, on unmet application tag
	// requirements, or on a client without a valid prediction key. An instant effect applies
	// and leaves no active effect.
	FActiveGameplayEffectHandle ApplyGameplayEffectToSelf(const UGameplayEffect* GameplayEffect, float Level, const FGameplayEffectContextHandle& EffectContext,
		FPredictionKey PredictionKey = FPredictionKey());
	FActiveGameplayEffectHandle ApplyGameplayEffectSpecToSelf(const FGameplayEffectSpec& Spec, FPredictionKey PredictionKey = FPredictionKey());
	// False when an instant effect's modifiers would take an attribute's base below 0.
	bool CanApplyAttributeModifiers(const UGameplayEffect* GameplayEffect, float Level) const;
	// Takes StacksToRemove stacks; -1 (or 0, or at least the count) removes the effect.
	bool RemoveActiveGameplayEffect(FActiveGameplayEffectHandle Handle, int32 StacksToRemove = -1);
	// The same for each active effect of that class applied by that instigator (any when null).
	void RemoveActiveGameplayEffectBySourceEffect(TSubclassOf<UGameplayEffect> GameplayEffect, UAbilitySystemComponent* InstigatorAbilitySystemComponent,
		int32 StacksToRemove = -1);
	const FActiveGameplayEffect* GetActiveGameplayEffect(const FActiveGameplayEffectHandle Handle) const;
	int32 GetCurrentStackCount(FActiveGameplayEffectHandle Handle) const;
	int32 GetNumActiveGameplayEffects() const { return ActiveGameplayEffects.Num(); }
	// Fires once when an active effect is fully removed or expires, after its modifiers and tags
	// are undone; handlers may apply and remove effects.
	FOnGivenActiveGameplayEffectRemoved& OnAnyGameplayEffectRemovedDelegate() { return OnAnyGameplayEffectRemoved; }
	// Fires once each time an effect is applied to this component (an instant one once executed,
	// others once active, their handle given), after its modifiers and tags took effect.
	FOnGameplayEffectAppliedDelegate OnGameplayEffectAppliedDelegateToSelf;

	// Input of the abilities bound to InputID; the confirm and cancel ids confirm and cancel instead.
	void AbilityLocalInputPressed(int32 InputID);
	void AbilityLocalInputReleased(int32 InputID);
	// Binds, for each enumerator of the enum, its pressed and released action to the input of the
	// abilities whose input id is the enumerator's value, and the confirm and cancel actions.
	void BindAbilityActivationToInputComponent(UInputComponent* InputComponent, FGameplayAbilityInputBinds BindInfo);
	void LocalInputConfirm();
	void LocalInputCancel();
	FAbilityConfirmOrCancel GenericLocalConfirmCallbacks;
	FAbilityConfirmOrCancel GenericLocalCancelCallbacks;
	int32 GenericConfirmInputID = INDEX_NONE;
	int32 GenericCancelInputID = INDEX_NONE;

	// The key of the prediction window this component is in (invalid outside one).
	FPredictionKey ScopedPredictionKey;

	FGenericAbilityDelegate AbilityActivatedCallbacks;
	FGenericAbilityDelegate AbilityEndedCallbacks;
	FAbilityFailedDelegate AbilityFailedCallbacks;
	FAbilityEnded OnAbilityEnded;

	virtual void BeginPlay() override;
	virtual void OnRegister() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual bool ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags) override;

	// A client asks the server to run one of this component's abilities. Refused unless the
	// handle names a granted ability of this component that runs on the server and is not active.
	UFUNCTION(Server, Reliable)
	void ServerTryActivateAbility(FGameplayAbilitySpecHandle AbilityToActivate, bool InputPressed, FPredictionKey PredictionKey);
	void ServerTryActivateAbility_Implementation(FGameplayAbilitySpecHandle AbilityToActivate, bool InputPressed, FPredictionKey PredictionKey);
	// The server ran a server-initiated ability: the owning client runs it too.
	UFUNCTION(Client, Reliable)
	void ClientActivateAbilitySucceed(FGameplayAbilitySpecHandle AbilityToActivate, FPredictionKey PredictionKey);
	void ClientActivateAbilitySucceed_Implementation(FGameplayAbilitySpecHandle AbilityToActivate, FPredictionKey PredictionKey);
	// The other machine ended or cancelled an ability that runs on both; only an active one is touched.
	UFUNCTION(Server, Reliable)
	void ServerEndAbility(FGameplayAbilitySpecHandle AbilityToEnd);
	void ServerEndAbility_Implementation(FGameplayAbilitySpecHandle AbilityToEnd);
	UFUNCTION(Server, Reliable)
	void ServerCancelAbility(FGameplayAbilitySpecHandle AbilityToCancel);
	void ServerCancelAbility_Implementation(FGameplayAbilitySpecHandle AbilityToCancel);
	UFUNCTION(Client, Reliable)
	void ClientEndAbility(FGameplayAbilitySpecHandle AbilityToEnd);
	void ClientEndAbility_Implementation(FGameplayAbilitySpecHandle AbilityToEnd);
	UFUNCTION(Client, Reliable)
	void ClientCancelAbility(FGameplayAbilitySpecHandle AbilityToCancel);
	void ClientCancelAbility_Implementation(FGameplayAbilitySpecHandle AbilityToCancel);
	// Tells the other machine of an end or cancel of an ability that runs on both machines.
	void ReplicateEndOrCancelAbility(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled);

protected:
	// Runs on this machine once the net policy allowed it.
	bool InternalTryActivateAbility(FGameplayAbilitySpecHandle AbilityToActivate, FPredictionKey InPredictionKey = FPredictionKey());
	virtual void OnGiveAbility(FGameplayAbilitySpec& Spec);
	virtual void OnRemoveAbility(FGameplayAbilitySpec& Spec);

	UPROPERTY()
	TArray<FGameplayAbilitySpec> ActivatableAbilities;

	// The granted abilities as the owning client last received them: refreshed on the authority only by a
	// give, a clear or MarkAbilitySpecDirty.
	UPROPERTY(ReplicatedUsing = OnRep_ActivateAbilities)
	TArray<FGameplayAbilitySpec> ReplicatedAbilitySpecs;

	// The authority's active effects, for the owning client.
	UPROPERTY(ReplicatedUsing = OnRep_ActiveGameplayEffects)
	TArray<FReplicatedActiveGameplayEffect> ReplicatedActiveEffects;

	UFUNCTION()
	void OnRep_ActivateAbilities();
	UFUNCTION()
	void OnRep_ActiveGameplayEffects();
	UFUNCTION()
	void OnRep_SpawnedAttributes();

	TSharedPtr<FGameplayAbilityActorInfo> AbilityActorInfo;
	FGameplayTagCountContainer GameplayTagCountContainer;
	FGameplayTagCountContainer BlockedAbilityTags;

	UPROPERTY(ReplicatedUsing = OnRep_SpawnedAttributes)
	TArray<UAttributeSet*> SpawnedAttributes;

	TArray<FActiveGameplayEffect> ActiveGameplayEffects;
	FOnGivenActiveGameplayEffectRemoved OnAnyGameplayEffectRemoved;
	int64 NextEffectApplicationOrder = 0;

	int32 AbilityScopeLockCount = 0;
	TArray<FGameplayAbilitySpec> AbilityPendingAdds;
	TArray<FGameplayAbilitySpecHandle> AbilityPendingRemoves;

	// Authority: the effects' replicated copy needs refreshing before the next replication.
	bool bReplicatedEffectsDirty = false;
	// Client: server activations that arrived before their granted ability did.
	TArray<TPair<FGameplayAbilitySpecHandle, FPredictionKey>> PendingServerActivations;
	// Authority: the refusals of the owning client's calls, each kind (names no ability, wrong
	// policy for an end or cancel, wrong policy for a try, not active, already active) logged at
	// most once a second, so a client that floods them cannot flood the log.
	FLogRateLimiter RefusedClientCallWarnings[5];

private:
	friend class UGameplayAbility;
	// Authority: the owning client's copy of one granted ability, taken now, and of the active effects.
	void UpdateReplicatedSpec(const FGameplayAbilitySpec& Spec);
	void RefreshReplicatedEffects();
	// Client: adds, updates and removes granted abilities and effects to match what the authority sent.
	void ApplyReplicatedSpec(const FGameplayAbilitySpec& Received);
	void ApplyReplicatedEffect(const FReplicatedActiveGameplayEffect& Received);
	void RemoveUnreplicatedEffects();
	// Client: runs an ability the server already activated (no checks of its own).
	void ActivateConfirmedByServer(FGameplayAbilitySpecHandle Handle, FPredictionKey PredictionKey);
	// Server: the granted ability a client's call names, when it is one of this component's and in the
	// state the call needs (an end or cancel: active and run on both machines; a try: inactive
	// and run on the server); null (logged, one line a second of each kind) otherwise.
	FGameplayAbilitySpec* FindSpecForClientCall(FGameplayAbilitySpecHandle Handle, const TCHAR* CallName, bool bEndsOrCancels);
	// Marks the ability active and runs it with the activation info this machine decided on.
	void ActivateSpec(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Instance, const FGameplayAbilityActivationInfo& ActivationInfo);
	bool IsModifiedByActiveEffect(const FGameplayAttribute& Attribute) const;
	void RecalculateAttributesOfActiveEffects();
	void RemoveSpecNow(const FGameplayAbilitySpecHandle& Handle);
	// The ability's end as the component sees it: inactive granted ability, tags, callbacks.
	void NotifyAbilityEndedFromAbility(UGameplayAbility* Ability, bool bWasCancelled);

	FGameplayAttributeData* FindAttributeData(const FGameplayAttribute& Attribute, UAttributeSet*& OutSet) const;
	void ExecuteInstantEffect(const FGameplayEffectSpec& Spec);
	void ApplyModToBase(const FGameplayEffectSpec& Spec, const FGameplayAttribute& Attribute, EGameplayModOp::Type ModOp, float Magnitude);
	// current = (base + sum of adds) x (1 + sum of (mult - 1)) / (1 + sum of (div - 1)), unless an
	// override is active: the oldest one gives the value. PreAttributeChange sees the result.
	void RecalculateAttribute(const FGameplayAttribute& Attribute);
	void RecalculateAttributesOf(const UGameplayEffect* Def);
	FActiveGameplayEffectHandle AddActiveEffect(const FGameplayEffectSpec& Spec, FPredictionKey PredictionKey);
	void StartDurationTimer(FActiveGameplayEffect& Effect);
	void RemoveActiveEffectAt(int32 Index);
	int32 FindActiveEffectIndex(const FActiveGameplayEffectHandle& Handle) const;
};

// Walks the component's abilities; gives and clears inside wait until the walk ends.
struct FScopedAbilityListLock
{
	explicit FScopedAbilityListLock(UAbilitySystemComponent& InComponent) : Component(InComponent) { Component.IncrementAbilityListLock(); }
	~FScopedAbilityListLock() { Component.DecrementAbilityListLock(); }

private:
	UAbilitySystemComponent& Component;
};

#define ABILITYLIST_SCOPE_LOCK() FScopedAbilityListLock ActiveScopeLock(*this);
