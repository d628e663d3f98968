/*
 * Carries abilities and effects between the server and the owning client. The server copies its
 * live lists into replicated arrays, and the client rebuilds its own lists from them in the OnRep
 * functions, matching abilities by Handle and effects by ApplicationOrder. Starts, ends and
 * cancels travel as remote calls, and those from a client pass FindSpecForClientCall first. A
 * start that arrives before its ability waits in PendingServerActivations until the ability list
 * has been received.
 */
#include "AbilitySystemComponent.h"

#include "Engine/ActorChannel.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameplayAbility.h"
#include "Net/DataBunch.h"
#include "Net/UnrealNetwork.h"

DEFINE_LOG_CATEGORY_STATIC(LogAbilityReplication, Log, All);

namespace AbilityReplicationPrivate
{
	// Server activations a client keeps while their granted abilities are still on the way; older ones drop.
	constexpr int32 MaxPendingServerActivations = 16;

	// These are the policies for which a client may ask the server to start an ability.
	bool StartsOnServer(const UGameplayAbility* Ability)
	{
		const EGameplayAbilityNetExecutionPolicy::Type Policy = Ability->GetNetExecutionPolicy();
		return Policy == EGameplayAbilityNetExecutionPolicy::ServerInitiated || Policy == EGameplayAbilityNetExecutionPolicy::ServerOnly;
	}

	// Ends and cancels are mirrored between the machines for this policy alone.
	bool RunsOnServerAndClient(const UGameplayAbility* Ability)
	{
		return Ability->GetNetExecutionPolicy() == EGameplayAbilityNetExecutionPolicy::ServerInitiated;
	}
}

void UAbilitySystemComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Abilities and effects go only to the owning client, while the attribute sets go to all.
	// Other clients thus see attribute values without the effects behind them.
	DOREPLIFETIME_CONDITION(UAbilitySystemComponent, ReplicatedAbilitySpecs, COND_OwnerOnly);
	DOREPLIFETIME_CONDITION(UAbilitySystemComponent, ReplicatedActiveEffects, COND_OwnerOnly);
	DOREPLIFETIME(UAbilitySystemComponent, SpawnedAttributes);
}

bool UAbilitySystemComponent::ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags)
{
	// Each pass asks first, so the effects' copy is taken at most once per pass and only when
	// something changed since.
	RefreshReplicatedEffects();
	bool bWroteSomething = Super::ReplicateSubobjects(Channel, Bunch, RepFlags);
	for (UAttributeSet* Set : SpawnedAttributes)
	{
		if (IsValid(Set))
		{
			// The |= makes the call for each valid set; a short-circuiting || would stop
			// replicating sets after the first one that wrote something.
			bWroteSomething |= Channel->ReplicateSubobject(Set, *Bunch, *RepFlags);
		}
	}
	return bWroteSomething;
}

// Adds or overwrites the travelling copy of one granted ability. The copy does not follow the live
// record by itself, so a change to the level or input has to be passed through here to reach the
// client.
void UAbilitySystemComponent::UpdateReplicatedSpec(const FGameplayAbilitySpec& Spec)
{
	if (!IsOwnerActorAuthoritative())
	{
		return;
	}
	FGameplayAbilitySpec* Copy = ReplicatedAbilitySpecs.FindByPredicate([&Spec](const FGameplayAbilitySpec& Each) { return Each.Handle == Spec.Handle; });
	if (Copy == nullptr)
	{
		Copy = &ReplicatedAbilitySpecs.AddDefaulted_GetRef();
	}
	*Copy = Spec;
	// The copy only travels; this machine's state of the granted ability stays with the live one.
	Copy->Instance = nullptr;
	Copy->ActiveCount = 0;
	Copy->InputPressed = false;
	Copy->PendingRemove = false;
}

// Rebuilds the entire array when something has changed. Effect handles are left out because each
// machine generates its own; ApplicationOrder identifies the effect instead. The duration sent is
// the full one, not the time remaining.
void UAbilitySystemComponent::RefreshReplicatedEffects()
{
	if (!bReplicatedEffectsDirty || !IsOwnerActorAuthoritative())
	{
		return;
	}
	bReplicatedEffectsDirty = false;
	ReplicatedActiveEffects.Reset();
	for (const FActiveGameplayEffect& Effect : ActiveGameplayEffects)
	{
		FReplicatedActiveGameplayEffect& Entry = ReplicatedActiveEffects.AddDefaulted_GetRef();
		Entry.Def = const_cast<UGameplayEffect*>(Effect.Spec.Def);
		Entry.Level = Effect.Spec.GetLevel();
		Entry.Duration = Effect.Spec.GetDuration();
		Entry.StackCount = Effect.Spec.StackCount;
		Entry.ApplicationOrder = Effect.ApplicationOrder;
	}
}

// Brings the client's live list in line with the received one in three steps: removals, additions
// and updates, then activations that were waiting. The activations must come last, as they need
// the abilities added just before.
void UAbilitySystemComponent::OnRep_ActivateAbilities()
{
	if (IsOwnerActorAuthoritative())
	{
		return;
	}
	// Removals first, so an ability cleared and given again arrives as a new granted ability.
	TArray<FGameplayAbilitySpecHandle> Gone;
	// Handles are gathered first because RemoveSpecNow changes the list this loop walks.
	for (const FGameplayAbilitySpec& Spec : ActivatableAbilities)
	{
		if (!ReplicatedAbilitySpecs.ContainsByPredicate([&Spec](const FGameplayAbilitySpec& Received) { return Received.Handle == Spec.Handle; }))
		{
			Gone.Add(Spec.Handle);
		}
	}
	for (const FGameplayAbilitySpecHandle& Handle : Gone)
	{
		RemoveSpecNow(Handle);
	}
	for (const FGameplayAbilitySpec& Received : ReplicatedAbilitySpecs)
	{
		ApplyReplicatedSpec(Received);
	}
	// The waiting list is emptied before the loop, since ActivateConfirmedByServer puts an
	// activation back when its ability is still missing.
	TArray<TPair<FGameplayAbilitySpecHandle, FPredictionKey>> Pending = MoveTemp(PendingServerActivations);
	PendingServerActivations.Reset();
	for (const TPair<FGameplayAbilitySpecHandle, FPredictionKey>& Activation : Pending)
	{
		ActivateConfirmedByServer(Activation.Key, Activation.Value);
	}
}

// A received record refreshes a known ability, replaces one whose handle now stands for a
// different ability, or adds a new one.
void UAbilitySystemComponent::ApplyReplicatedSpec(const FGameplayAbilitySpec& Received)
{
	const UGameplayAbility* Ability = Received.Ability;
	// The record must point to the default object of a concrete class. An ability reference that
	// did not resolve here arrives as null and is skipped too.
	if (!Received.Handle.IsValid() || Ability == nullptr || !Ability->HasAnyFlags(RF_ClassDefaultObject) || Ability->GetClass()->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogAbilityReplication, Warning, TEXT("%s: a received ability record without a usable ability was skipped"), *GetName());
		return;
	}
	if (FGameplayAbilitySpec* Existing = FindAbilitySpecFromHandle(Received.Handle))
	{
		if (Existing->Ability == Ability)
		{
			// Only the data the server decides is taken over, so the instance, active count and
			// held input of a running ability survive the update.
			Existing->Level = Received.Level;
			Existing->InputID = Received.InputID;
			Existing->SourceObject = Received.SourceObject;
			return;
		}
		RemoveSpecNow(Received.Handle);
	}
	FGameplayAbilitySpec& Added = ActivatableAbilities.Add_GetRef(Received);
	Added.Instance = nullptr;
	Added.ActiveCount = 0;
	Added.InputPressed = false;
	Added.PendingRemove = false;
	// Called last, so that it sees the new record in the list with its per-machine state cleared.
	OnGiveAbility(Added);
}

// Starts an ability on the client that the server has already started, so CanActivateAbility is
// not asked again. If the ability is known but already active or marked for removal, the
// activation is dropped and not queued.
void UAbilitySystemComponent::ActivateConfirmedByServer(FGameplayAbilitySpecHandle Handle, FPredictionKey PredictionKey)
{
	ABILITYLIST_SCOPE_LOCK();
	FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(Handle);
	if (Spec == nullptr)
	{
		// The queue is bounded: with 16 waiting, the next one pushes out the oldest.
		// OnRep_ActivateAbilities tries the waiting ones again.
		if (PendingServerActivations.Num() >= AbilityReplicationPrivate::MaxPendingServerActivations)
		{
			PendingServerActivations.RemoveAt(0);
		}
		PendingServerActivations.Emplace(Handle, PredictionKey);
		return;
	}
	UGameplayAbility* Instance = Spec->GetPrimaryInstance();
	if (Instance == nullptr || Instance->IsActive() || Spec->PendingRemove)
	{
		return;
	}
	FGameplayAbilityActivationInfo ActivationInfo(EGameplayAbilityActivationMode::Confirmed);
	ActivationInfo.PredictionKeyWhenActivated = PredictionKey;
	ActivateSpec(Handle, Instance, ActivationInfo);
}

void UAbilitySystemComponent::ClientActivateAbilitySucceed_Implementation(FGameplayAbilitySpecHandle AbilityToActivate, FPredictionKey PredictionKey)
{
	if (!IsOwnerActorAuthoritative())
	{
		ActivateConfirmedByServer(AbilityToActivate, PredictionKey);
	}
}

// Returns the record only if the client's call fits the ability and its state, otherwise null with
// a logged reason. To start, the ability must start on the server and be inactive; to end or
// cancel, it must run on both machines and be active. A client can therefore start a server-only
// ability but is refused when it tries to end it.
FGameplayAbilitySpec* UAbilitySystemComponent::FindSpecForClientCall(FGameplayAbilitySpecHandle Handle, const TCHAR* CallName, bool bEndsOrCancels)
{
	if (!IsOwnerActorAuthoritative())
	{
		return nullptr;
	}
	FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(Handle);
	// The order matters: Refusal indexes both these texts and the warning limiters, so a new
	// reason needs an entry in each.
	static const TCHAR* const Refusals[] = {TEXT("it names no ability of this component"), TEXT("the ability does not run on both machines"),
		TEXT("the ability does not start on the server"), TEXT("the ability is not active"), TEXT("the ability is already active")};
	static_assert(UE_ARRAY_COUNT(Refusals) == UE_ARRAY_COUNT(RefusedClientCallWarnings), "one warning limiter per refusal");
	int32 Refusal = INDEX_NONE;
	if (Spec == nullptr || Spec->Ability == nullptr || Spec->PendingRemove)
	{
		Refusal = 0;
	}
	else if (!(bEndsOrCancels ? AbilityReplicationPrivate::RunsOnServerAndClient(Spec->Ability) : AbilityReplicationPrivate::StartsOnServer(Spec->Ability)))
	{
		Refusal = bEndsOrCancels ? 1 : 2;
	}
	else if (Spec->IsActive() != bEndsOrCancels)
	{
		Refusal = bEndsOrCancels ? 3 : 4;
	}
	if (Refusal == INDEX_NONE)
	{
		return Spec;
	}
	const UWorld* World = GetWorld();
	// Each reason has its own limiter, so a flood of one kind of refusal does not hide the others.
	UE_LOG_RATE_LIMITED(RefusedClientCallWarnings[Refusal], World != nullptr ? World->GetRealTimeSeconds() : 0.0, LogAbilityReplication,
		TEXT("%s(%s) on %s refused: %s"), CallName, *Handle.ToString(), *GetName(), Refusals[Refusal]);
	return nullptr;
}

void UAbilitySystemComponent::ServerTryActivateAbility_Implementation(FGameplayAbilitySpecHandle AbilityToActivate, bool InputPressed, FPredictionKey PredictionKey)
{
	FGameplayAbilitySpec* Spec = FindSpecForClientCall(AbilityToActivate, TEXT("ServerTryActivateAbility"), false);
	if (Spec == nullptr)
	{
		return;
	}
	// Set before activation, so that the ability already finds its input held when it starts on
	// the server.
	Spec->InputPressed = InputPressed;
	InternalTryActivateAbility(AbilityToActivate, PredictionKey);
}

void UAbilitySystemComponent::ServerEndAbility_Implementation(FGameplayAbilitySpecHandle AbilityToEnd)
{
	FGameplayAbilitySpec* Spec = FindSpecForClientCall(AbilityToEnd, TEXT("ServerEndAbility"), true);
	UGameplayAbility* Instance = Spec != nullptr ? Spec->GetPrimaryInstance() : nullptr;
	if (Instance != nullptr && Instance->IsActive())
	{
		// The first false keeps the end from being sent back to the client that asked for it; the
		// second marks it as not cancelled.
		Instance->EndAbility(AbilityToEnd, AbilityActorInfo.Get(), Instance->GetCurrentActivationInfo(), false, false);
	}
}

void UAbilitySystemComponent::ServerCancelAbility_Implementation(FGameplayAbilitySpecHandle AbilityToCancel)
{
	FGameplayAbilitySpec* Spec = FindSpecForClientCall(AbilityToCancel, TEXT("ServerCancelAbility"), true);
	UGameplayAbility* Instance = Spec != nullptr ? Spec->GetPrimaryInstance() : nullptr;
	if (Instance != nullptr && Instance->IsActive())
	{
		Instance->CancelAbility(AbilityToCancel, AbilityActorInfo.Get(), Instance->GetCurrentActivationInfo(), false);
	}
}

void UAbilitySystemComponent::ClientEndAbility_Implementation(FGameplayAbilitySpecHandle AbilityToEnd)
{
	if (IsOwnerActorAuthoritative())
	{
		return;
	}
	// An activation still waiting for its granted ability ended before it could run.
	PendingServerActivations.RemoveAll([&AbilityToEnd](const TPair<FGameplayAbilitySpecHandle, FPredictionKey>& Pending) { return Pending.Key == AbilityToEnd; });
	FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(AbilityToEnd);
	UGameplayAbility* Instance = Spec != nullptr ? Spec->GetPrimaryInstance() : nullptr;
	if (Instance != nullptr && Instance->IsActive())
	{
		Instance->EndAbility(AbilityToEnd, AbilityActorInfo.Get(), Instance->GetCurrentActivationInfo(), false, false);
	}
}

void UAbilitySystemComponent::ClientCancelAbility_Implementation(FGameplayAbilitySpecHandle AbilityToCancel)
{
	if (IsOwnerActorAuthoritative())
	{
		return;
	}
	// Without this, OnRep_ActivateAbilities would later start an ability that the server has
	// already cancelled.
	PendingServerActivations.RemoveAll([&AbilityToCancel](const TPair<FGameplayAbilitySpecHandle, FPredictionKey>& Pending) { return Pending.Key == AbilityToCancel; });
	FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(AbilityToCancel);
	UGameplayAbility* Instance = Spec != nullptr ? Spec->GetPrimaryInstance() : nullptr;
	if (Instance != nullptr && Instance->IsActive())
	{
		Instance->CancelAbility(AbilityToCancel, AbilityActorInfo.Get(), Instance->GetCurrentActivationInfo(), false);
	}
}

// Tells the other machine about an end or cancel that happened here. A client calls the server,
// and the server calls the owning client. When the server itself controls the avatar there is no
// second machine running the ability, so nothing is sent.
void UAbilitySystemComponent::ReplicateEndOrCancelAbility(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled)
{
	if (Ability == nullptr || !AbilityReplicationPrivate::RunsOnServerAndClient(Ability))
	{
		return;
	}
	if (!IsOwnerActorAuthoritative())
	{
		bWasCancelled ? ServerCancelAbility(Handle) : ServerEndAbility(Handle);
	}
	else if (!AbilityActorInfo->IsLocallyControlled())
	{
		bWasCancelled ? ClientCancelAbility(Handle) : ClientEndAbility(Handle);
	}
}

// Effects missing from the received list go first, then the received ones are added or updated, so
// an old effect does not linger beside its successor.
void UAbilitySystemComponent::OnRep_ActiveGameplayEffects()
{
	if (IsOwnerActorAuthoritative())
	{
		return;
	}
	RemoveUnreplicatedEffects();
	for (const FReplicatedActiveGameplayEffect& Received : ReplicatedActiveEffects)
	{
		ApplyReplicatedEffect(Received);
	}
}

void UAbilitySystemComponent::RemoveUnreplicatedEffects()
{
	TArray<FActiveGameplayEffectHandle> Gone;
	for (const FActiveGameplayEffect& Effect : ActiveGameplayEffects)
	{
		// ApplicationOrder is compared because the handle here was generated on this machine and
		// means nothing to the server. Effects this client applied itself lack bFromAuthority and
		// stay.
		const bool bStillThere = ReplicatedActiveEffects.ContainsByPredicate(
			[&Effect](const FReplicatedActiveGameplayEffect& Received) { return Received.ApplicationOrder == Effect.ApplicationOrder; });
		if (Effect.bFromAuthority && !bStillThere)
		{
			Gone.Add(Effect.Handle);
		}
	}
	// Removal handlers may change the list; each handle is looked up again.
	for (const FActiveGameplayEffectHandle& Handle : Gone)
	{
		const int32 Index = FindActiveEffectIndex(Handle);
		if (Index != INDEX_NONE)
		{
			RemoveActiveEffectAt(Index);
		}
	}
}

// Adds or updates the client's copy of one of the server's effects. No duration timer is started:
// the copy stays until its entry disappears from the received list, so the server alone decides
// when it ends.
void UAbilitySystemComponent::ApplyReplicatedEffect(const FReplicatedActiveGameplayEffect& Received)
{
	const UGameplayEffect* Def = Received.Def;
	// Instant effects have no place in the active list, and a level that is not finite would find
	// its way into the modifier magnitudes.
	if (Def == nullptr || Def->DurationPolicy == EGameplayEffectDurationType::Instant || Received.StackCount < 1 || !FMath::IsFinite(Received.Level)
		|| !FMath::IsFinite(Received.Duration))
	{
		UE_LOG(LogAbilityReplication, Warning, TEXT("%s: a received active effect that cannot apply here was skipped"), *GetName());
		return;
	}
	// The definition's limit caps the count: 7 received with a limit of 5 becomes 5, while a limit
	// of 0 keeps 7.
	const int32 StackCount = Def->StackLimitCount > 0 ? FMath::Min(Received.StackCount, Def->StackLimitCount) : Received.StackCount;
	FActiveGameplayEffect* Existing = ActiveGameplayEffects.FindByPredicate(
		[&Received](const FActiveGameplayEffect& Effect) { return Effect.bFromAuthority && Effect.ApplicationOrder == Received.ApplicationOrder; });
	if (Existing != nullptr)
	{
		// The whole list is walked on each update, so unchanged effects are passed over to spare
		// needless recalculation and attribute callbacks.
		if (Existing->Spec.Def == Def && (Existing->Spec.StackCount != StackCount || Existing->Spec.Level != Received.Level))
		{
			Existing->Spec.StackCount = StackCount;
			Existing->Spec.Level = Received.Level;
			RecalculateAttributesOf(Def);
		}
		return;
	}
	FActiveGameplayEffect& Added = ActiveGameplayEffects.AddDefaulted_GetRef();
	Added.Handle = FActiveGameplayEffectHandle::GenerateNewHandle();
	// The instigator does not travel, so the context is empty. The received duration then replaces
	// the one the new spec worked out.
	Added.Spec = FGameplayEffectSpec(Def, FGameplayEffectContextHandle(), Received.Level);
	Added.Spec.Duration = Received.Duration;
	Added.Spec.StackCount = StackCount;
	// The server's number is kept instead of drawing one here, as later updates find the effect by
	// it and the choice of the oldest override depends on it.
	Added.ApplicationOrder = Received.ApplicationOrder;
	Added.bFromAuthority = true;
	const UWorld* World = GetWorld();
	Added.StartWorldTime = World != nullptr ? float(World->GetTimeSeconds()) : 0.f;
	RecalculateAttributesOf(Def);
	UpdateTagMap(Def->GrantedTags, 1);
}

// Sets and effects arrive independently, and RecalculateAttribute does nothing for an attribute
// whose set is not there yet.
void UAbilitySystemComponent::OnRep_SpawnedAttributes()
{
	// Effects that arrived before their set now apply to it.
	RecalculateAttributesOfActiveEffects();
}

// Definitions are collected first, each once, because recalculating calls into attribute sets that
// could change the effect list during the loop.
void UAbilitySystemComponent::RecalculateAttributesOfActiveEffects()
{
	TArray<const UGameplayEffect*> Defs;
	for (const FActiveGameplayEffect& Effect : ActiveGameplayEffects)
	{
		Defs.AddUnique(Effect.Spec.Def);
	}
	for (const UGameplayEffect* Def : Defs)
	{
		RecalculateAttributesOf(Def);
	}
}

// Counts effects predicted here as well as those received from the server, since both shape the
// current value.
bool UAbilitySystemComponent::IsModifiedByActiveEffect(const FGameplayAttribute& Attribute) const
{
	for (const FActiveGameplayEffect& Effect : ActiveGameplayEffects)
	{
		for (const FGameplayModifierInfo& Modifier : Effect.Spec.Def->Modifiers)
		{
			if (Modifier.Attribute == Attribute)
			{
				return true;
			}
		}
	}
	return false;
}

// Decides whether a received attribute needs recalculating here. Suppose a client that does not
// own the actor receives a base of 100 and a current value of 130: it knows of no effect, so
// recalculating would give 100 and lose the 30.
void UAbilitySystemComponent::SetBaseAttributeValueFromReplication(const FGameplayAttribute& Attribute, const FGameplayAttributeData& NewValue, const FGameplayAttributeData& OldValue)
{
	// Without an effect of this machine on it, the authority's current value stands as received.
	if (IsModifiedByActiveEffect(Attribute))
	{
		// With an effect known here, the current value is rebuilt from the received base, which
		// also keeps this client's own predicted effects in it.
		SetBaseAttributeValueFromReplication(Attribute, NewValue.GetBaseValue(), OldValue.GetBaseValue());
	}
}
