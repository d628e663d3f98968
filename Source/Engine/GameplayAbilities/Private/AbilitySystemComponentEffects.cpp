/*
 * Keeps the attribute sets and active effects of the component and derives each attribute's
 * current value from its base value and those effects. Instant effects change the base for good
 * through ApplyModToBase; lasting ones join ActiveGameplayEffects through AddActiveEffect and
 * leave the base alone, so their influence vanishes once they are removed. After a change to the
 * list or to a stack count, RecalculateAttributesOf must run for the effect's definition, or
 * current values go stale. Such changes also set bReplicatedEffectsDirty, which makes the next
 * replication pass copy the list again.
 */
#include "AbilitySystemComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameplayEffectExecutionCalculation.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameplayEffects, Log, All);

// The first set that is of the class or derives from it is returned, so asking for a parent class
// can yield a derived set.
const UAttributeSet* UAbilitySystemComponent::GetAttributeSubobject(const TSubclassOf<UAttributeSet> AttributeClass) const
{
	UClass* Wanted = AttributeClass.Get();
	for (const UAttributeSet* Set : SpawnedAttributes)
	{
		if (Set != nullptr && Wanted != nullptr && Set->IsA(Wanted))
		{
			return Set;
		}
	}
	return nullptr;
}

// A set that is already present is reused and initialized again from the table, so repeated calls
// do not pile up sets. An abstract class cannot be instantiated and gives null, as does no class.
const UAttributeSet* UAbilitySystemComponent::InitStats(TSubclassOf<UAttributeSet> Attributes, const UDataTable* DataTable)
{
	UClass* SetClass = Attributes.Get();
	if (SetClass == nullptr || SetClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	UAttributeSet* Set = const_cast<UAttributeSet*>(GetAttributeSubobject(SetClass));
	if (Set == nullptr)
	{
		// The owning actor becomes the outer of the new set; the component stands in when there is
		// no owner.
		Set = NewObject<UAttributeSet>(GetOwner() != nullptr ? (UObject*)GetOwner() : (UObject*)this, SetClass);
		AddAttributeSetSubobject(Set);
	}
	Set->InitFromMetaDataTable(DataTable);
	return Set;
}

void UAbilitySystemComponent::AddAttributeSetSubobject(UAttributeSet* Set)
{
	if (Set != nullptr)
	{
		SpawnedAttributes.AddUnique(Set);
	}
}

// Data and OutSet are found together or are both null, so callers that have checked the returned
// data may use the set. The first set that holds the attribute wins. The pointer leads into the
// set itself, so writing through it changes the attribute.
FGameplayAttributeData* UAbilitySystemComponent::FindAttributeData(const FGameplayAttribute& Attribute, UAttributeSet*& OutSet) const
{
	OutSet = nullptr;
	for (UAttributeSet* Set : SpawnedAttributes)
	{
		if (FGameplayAttributeData* Data = Attribute.GetGameplayAttributeData(Set))
		{
			OutSet = Set;
			return Data;
		}
	}
	return nullptr;
}

// A missing attribute reads as 0, which a caller cannot tell from a real value of 0.
float UAbilitySystemComponent::GetNumericAttribute(const FGameplayAttribute& Attribute) const
{
	UAttributeSet* Set = nullptr;
	const FGameplayAttributeData* Data = FindAttributeData(Attribute, Set);
	return Data != nullptr ? Data->GetCurrentValue() : 0.f;
}

float UAbilitySystemComponent::GetNumericAttributeBase(const FGameplayAttribute& Attribute) const
{
	UAttributeSet* Set = nullptr;
	const FGameplayAttributeData* Data = FindAttributeData(Attribute, Set);
	return Data != nullptr ? Data->GetBaseValue() : 0.f;
}

void UAbilitySystemComponent::SetNumericAttributeBase(const FGameplayAttribute& Attribute, float NewBaseValue)
{
	UAttributeSet* Set = nullptr;
	FGameplayAttributeData* Data = FindAttributeData(Attribute, Set);
	if (Data == nullptr)
	{
		return;
	}
	// The set receives the value by reference and may clamp it, so this has to come before the
	// value is stored.
	Set->PreAttributeBaseChange(Attribute, NewBaseValue);
	Data->SetBaseValue(NewBaseValue);
	RecalculateAttribute(Attribute);
}

// Stores the received base as it is, without the PreAttributeBaseChange step of
// SetNumericAttributeBase, and then lays this machine's active effects over it again.
void UAbilitySystemComponent::SetBaseAttributeValueFromReplication(const FGameplayAttribute& Attribute, float NewValue, float OldValue)
{
	UAttributeSet* Set = nullptr;
	FGameplayAttributeData* Data = FindAttributeData(Attribute, Set);
	if (Data == nullptr)
	{
		return;
	}
	Data->SetBaseValue(NewValue);
	RecalculateAttribute(Attribute);
}

// The returned handle takes over the newly allocated context and shares its ownership with copies
// of the handle, so nobody deletes it by hand.
FGameplayEffectContextHandle UAbilitySystemComponent::MakeEffectContext() const
{
	FGameplayEffectContext* Context = new FGameplayEffectContext();
	Context->AddInstigator(AbilityActorInfo->OwnerActor.Get(), AbilityActorInfo->AvatarActor.Get());
	Context->InstigatorAbilitySystemComponent = const_cast<UAbilitySystemComponent*>(this);
	return FGameplayEffectContextHandle(Context);
}

FActiveGameplayEffectHandle UAbilitySystemComponent::ApplyGameplayEffectToSelf(const UGameplayEffect* GameplayEffect, float Level,
	const FGameplayEffectContextHandle& EffectContext, FPredictionKey PredictionKey)
{
	if (GameplayEffect == nullptr)
	{
		UE_LOG(LogGameplayEffects, Error, TEXT("ApplyGameplayEffectToSelf on %s: no effect"), *GetName());
		return FActiveGameplayEffectHandle();
	}
	return ApplyGameplayEffectSpecToSelf(FGameplayEffectSpec(GameplayEffect, EffectContext, Level), PredictionKey);
}

// An invalid handle means the effect was refused. An instant effect leaves nothing behind to
// remove, so it returns the special PassedFiltersAndExecuted handle, while a lasting one returns
// the handle that RemoveActiveGameplayEffect accepts. The applied event fires in both successful
// cases, after the attributes have changed.
FActiveGameplayEffectHandle UAbilitySystemComponent::ApplyGameplayEffectSpecToSelf(const FGameplayEffectSpec& Spec, FPredictionKey PredictionKey)
{
	if (Spec.Def == nullptr)
	{
		return FActiveGameplayEffectHandle();
	}
	// A client changes its own state only inside a prediction it can later reconcile.
	if (!IsOwnerActorAuthoritative() && !PredictionKey.IsValidKey())
	{
		return FActiveGameplayEffectHandle();
	}
	// The requirements are tested against the tags held at this moment, before anything is
	// changed.
	if (!Spec.Def->ApplicationTagRequirements.RequirementsMet(GameplayTagCountContainer.GetExplicitGameplayTags()))
	{
		return FActiveGameplayEffectHandle();
	}
	if (Spec.Def->DurationPolicy == EGameplayEffectDurationType::Instant)
	{
		ExecuteInstantEffect(Spec);
		OnGameplayEffectAppliedDelegateToSelf.Broadcast(this, Spec, FActiveGameplayEffectHandle::PassedFiltersAndExecuted());
		return FActiveGameplayEffectHandle::PassedFiltersAndExecuted();
	}
	const FActiveGameplayEffectHandle Handle = AddActiveEffect(Spec, PredictionKey);
	if (Handle.IsValid())
	{
		OnGameplayEffectAppliedDelegateToSelf.Broadcast(this, Spec, Handle);
	}
	return Handle;
}

// Tells whether a modifier would take an attribute's base below zero, without changing anything.
// With a base of 30, adding -30 gives 0 and passes, while adding -40 gives -10 and fails. No
// effect means nothing to pay and passes, and modifiers of attributes this component lacks are
// passed over.
bool UAbilitySystemComponent::CanApplyAttributeModifiers(const UGameplayEffect* GameplayEffect, float Level) const
{
	if (GameplayEffect == nullptr)
	{
		return true;
	}
	for (const FGameplayModifierInfo& Modifier : GameplayEffect->Modifiers)
	{
		UAttributeSet* Set = nullptr;
		const FGameplayAttributeData* Data = FindAttributeData(Modifier.Attribute, Set);
		if (Data == nullptr)
		{
			continue;
		}
		const float Magnitude = Modifier.ModifierMagnitude.GetValueAtLevel(Level);
		float NewBase = Data->GetBaseValue();
		switch (Modifier.ModifierOp)
		{
		case EGameplayModOp::Additive:
			NewBase += Magnitude;
			break;
		case EGameplayModOp::Multiplicitive:
			NewBase *= Magnitude;
			break;
		case EGameplayModOp::Override:
			NewBase = Magnitude;
			break;
		default:
			break;
		}
		if (NewBase < 0.f)
		{
			return false;
		}
	}
	return true;
}

// Modifiers apply one after another to the base, so their order counts: from 100, adding -20 and
// then multiplying by 0.5 gives 40, while the reverse order gives 30. Executions come afterwards,
// so a calculation that reads attributes finds the modifiers already applied.
void UAbilitySystemComponent::ExecuteInstantEffect(const FGameplayEffectSpec& Spec)
{
	for (const FGameplayModifierInfo& Modifier : Spec.Def->Modifiers)
	{
		ApplyModToBase(Spec, Modifier.Attribute, Modifier.ModifierOp, Modifier.ModifierMagnitude.GetValueAtLevel(Spec.GetLevel()));
	}
	for (const FGameplayEffectExecutionDefinition& Execution : Spec.Def->Executions)
	{
		const UClass* CalculationClass = Execution.CalculationClass.Get();
		if (CalculationClass == nullptr)
		{
			continue;
		}
		FGameplayEffectCustomExecutionOutput Output;
		// The calculation runs on the class default object, which all callers share, so its
		// results belong in Output and not in its own fields.
		CalculationClass->GetDefaultObject<UGameplayEffectExecutionCalculation>()->Execute(FGameplayEffectCustomExecutionParameters(Spec, this), Output);
		for (const FGameplayModifierEvaluatedData& Modifier : Output.GetOutputModifiers())
		{
			ApplyModToBase(Spec, Modifier.Attribute, Modifier.ModifierOp, Modifier.Magnitude);
		}
	}
}

// Makes a lasting change to the base, for plain modifiers and execution outputs alike. An
// attribute that no set holds is skipped without an event.
void UAbilitySystemComponent::ApplyModToBase(const FGameplayEffectSpec& Spec, const FGameplayAttribute& Attribute, EGameplayModOp::Type ModOp, float Magnitude)
{
	UAttributeSet* Set = nullptr;
	FGameplayAttributeData* Data = FindAttributeData(Attribute, Set);
	if (Data == nullptr)
	{
		return;
	}
	float NewBase = Data->GetBaseValue();
	switch (ModOp)
	{
	case EGameplayModOp::Additive:
		NewBase += Magnitude;
		break;
	case EGameplayModOp::Multiplicitive:
		NewBase *= Magnitude;
		break;
	case EGameplayModOp::Division:
		// Dividing by zero leaves the base as it was, though the steps after the switch still run.
		NewBase = Magnitude != 0.f ? NewBase / Magnitude : NewBase;
		break;
	case EGameplayModOp::Override:
		NewBase = Magnitude;
		break;
	default:
		return;
	}
	Set->PreAttributeBaseChange(Attribute, NewBase);
	Data->SetBaseValue(NewBase);
	RecalculateAttribute(Attribute);
	// Comes last so that the set sees the stored base and the recalculated current value. The
	// magnitude is the one requested: if a base of 90 gets +20 and the set clamps it to 100, the
	// callback still reads 20.
	Set->PostGameplayEffectExecute(FGameplayEffectModCallbackData(Spec, Attribute, Magnitude, *this));
}

// Computes the current value afresh from the base and the whole effect list, so it can be called
// at any time and any number of times. Multipliers add up their distance from 1 instead of
// compounding. With a base of 100, two stacks of +10, one x1.5 and one x1.2, the result is (100 +
// 20) * (1 + 0.5 + 0.2) = 204.
void UAbilitySystemComponent::RecalculateAttribute(const FGameplayAttribute& Attribute)
{
	UAttributeSet* Set = nullptr;
	FGameplayAttributeData* Data = FindAttributeData(Attribute, Set);
	if (Data == nullptr)
	{
		return;
	}
	float Additive = 0.f;
	float MultiplyBias = 0.f;
	float DivideBias = 0.f;
	const FActiveGameplayEffect* OldestOverride = nullptr;
	float OverrideValue = 0.f;
	for (const FActiveGameplayEffect& Effect : ActiveGameplayEffects)
	{
		const float Stacks = float(Effect.Spec.StackCount);
		for (const FGameplayModifierInfo& Modifier : Effect.Spec.Def->Modifiers)
		{
			if (Modifier.Attribute != Attribute)
			{
				continue;
			}
			const float Magnitude = Modifier.ModifierMagnitude.GetValueAtLevel(Effect.Spec.GetLevel());
			switch (Modifier.ModifierOp)
			{
			case EGameplayModOp::Additive:
				Additive += Magnitude * Stacks;
				break;
			case EGameplayModOp::Multiplicitive:
				MultiplyBias += (Magnitude - 1.f) * Stacks;
				break;
			case EGameplayModOp::Division:
				// Divisors add up in the same way: two stacks of dividing by 2 give a divisor of 1
				// + 1 + 1 = 3, not 4.
				DivideBias += (Magnitude - 1.f) * Stacks;
				break;
			case EGameplayModOp::Override:
				// The override applied first wins, judged by ApplicationOrder and not by place in
				// the list. Within one effect the strict comparison keeps the first matching
				// modifier. Stacks do not scale an override.
				if (OldestOverride == nullptr || Effect.ApplicationOrder < OldestOverride->ApplicationOrder)
				{
					OldestOverride = &Effect;
					OverrideValue = Magnitude;
				}
				break;
			default:
				break;
			}
		}
	}
	// An override replaces the whole calculation: base, additions, multipliers and divisors are
	// then ignored.
	float NewValue = OverrideValue;
	if (OldestOverride == nullptr)
	{
		const float Divisor = 1.f + DivideBias;
		NewValue = (Data->GetBaseValue() + Additive) * (1.f + MultiplyBias);
		// A single divisor of 0 gives a bias of -1 and so a sum of 0; the value is then left
		// undivided.
		NewValue = Divisor != 0.f ? NewValue / Divisor : NewValue;
	}
	// The set may adjust the value by reference before it is stored. Only the current value is
	// written, so the base survives for the next calculation.
	Set->PreAttributeChange(Attribute, NewValue);
	Data->SetCurrentValue(NewValue);
}

// Handles each attribute once, however many modifiers touch it, so PreAttributeChange is not
// called again for the same result. It needs only the definition and therefore also works right
// after an effect has left the list.
void UAbilitySystemComponent::RecalculateAttributesOf(const UGameplayEffect* Def)
{
	TArray<FGameplayAttribute> Done;
	for (const FGameplayModifierInfo& Modifier : Def->Modifiers)
	{
		if (!Done.Contains(Modifier.Attribute))
		{
			Done.Add(Modifier.Attribute);
			RecalculateAttribute(Modifier.Attribute);
		}
	}
}

// Either adds a stack to a matching effect or appends a new one. When stacking, the existing
// effect keeps its own handle, level and application order.
FActiveGameplayEffectHandle UAbilitySystemComponent::AddActiveEffect(const FGameplayEffectSpec& Spec, FPredictionKey PredictionKey)
{
	if (Spec.Def->StackingType == EGameplayEffectStackingType::AggregateByTarget)
	{
		for (FActiveGameplayEffect& Existing : ActiveGameplayEffects)
		{
			// A client's prediction never stacks onto the authority's effect, which it cannot change.
			if (Existing.Spec.Def != Spec.Def || Existing.bFromAuthority)
			{
				continue;
			}
			// A limit of 0 or less means no limit. With a limit of 3, a fourth application leaves
			// the count at 3 but still restarts the duration.
			const int32 Limit = Spec.Def->StackLimitCount;
			if (Limit <= 0 || Existing.Spec.StackCount < Limit)
			{
				++Existing.Spec.StackCount;
			}
			// Each application restarts the duration.
			StartDurationTimer(Existing);
			bReplicatedEffectsDirty = true;
			// Copied first, because recalculating calls into attribute sets, which could change
			// the list and leave the reference dangling.
			const FActiveGameplayEffectHandle Handle = Existing.Handle;
			RecalculateAttributesOf(Spec.Def);
			return Handle;
		}
	}
	FActiveGameplayEffect& Added = ActiveGameplayEffects.AddDefaulted_GetRef();
	Added.Handle = FActiveGameplayEffectHandle::GenerateNewHandle();
	Added.Spec = Spec;
	Added.Spec.StackCount = 1;
	Added.PredictionKey = PredictionKey;
	// This number fixes which override is oldest and is also how a client recognizes the same
	// effect between updates.
	Added.ApplicationOrder = NextEffectApplicationOrder++;
	StartDurationTimer(Added);
	bReplicatedEffectsDirty = true;
	const FActiveGameplayEffectHandle Handle = Added.Handle;
	const UGameplayEffect* Def = Spec.Def;
	RecalculateAttributesOf(Def);
	// Tags are granted once per effect, not per stack, which matches the single decrement in
	// RemoveActiveEffectAt.
	UpdateTagMap(Def->GrantedTags, 1);
	return Handle;
}

// A negative duration means the effect does not expire: the start time is noted but no timer is
// set. For a restart, SetTimer replaces the timer already held in DurationTimer. A rate of 0 would
// set no timer at all, hence the small lower bound.
void UAbilitySystemComponent::StartDurationTimer(FActiveGameplayEffect& Effect)
{
	UWorld* World = GetWorld();
	Effect.StartWorldTime = World != nullptr ? float(World->GetTimeSeconds()) : 0.f;
	if (Effect.Spec.GetDuration() < 0.f || World == nullptr)
	{
		return;
	}
	const FActiveGameplayEffectHandle Handle = Effect.Handle;
	// The timer holds a weak pointer and a handle, not the effect itself, as the component may be
	// destroyed and list entries move when others are removed.
	TWeakObjectPtr<UAbilitySystemComponent> WeakThis(this);
	// A zero duration still expires through the timer, on the next frame, so the caller gets
	// its handle before the removal event.
	World->GetTimerManager().SetTimer(Effect.DurationTimer, [WeakThis, Handle]() {
		if (UAbilitySystemComponent* Component = WeakThis.Get())
		{
			Component->RemoveActiveGameplayEffect(Handle);
		}
	}, FMath::Max(Effect.Spec.GetDuration(), KINDA_SMALL_NUMBER), false);
}

int32 UAbilitySystemComponent::FindActiveEffectIndex(const FActiveGameplayEffectHandle& Handle) const
{
	return ActiveGameplayEffects.IndexOfByPredicate([&Handle](const FActiveGameplayEffect& Effect) { return Effect.Handle == Handle; });
}

// The pointer leads into the array and holds only until effects are next added or removed; keep
// the handle instead.
const FActiveGameplayEffect* UAbilitySystemComponent::GetActiveGameplayEffect(const FActiveGameplayEffectHandle Handle) const
{
	const int32 Index = FindActiveEffectIndex(Handle);
	return Index != INDEX_NONE ? &ActiveGameplayEffects[Index] : nullptr;
}

int32 UAbilitySystemComponent::GetCurrentStackCount(FActiveGameplayEffectHandle Handle) const
{
	const FActiveGameplayEffect* Effect = GetActiveGameplayEffect(Handle);
	return Effect != nullptr ? Effect->Spec.StackCount : 0;
}

// Removes the whole effect if StacksToRemove is 0, negative or at least the current count. From 3
// stacks, removing 1 leaves 2, while 3 or -1 ends the effect. False means that the handle is
// unknown or the effect belongs to the authority.
bool UAbilitySystemComponent::RemoveActiveGameplayEffect(FActiveGameplayEffectHandle Handle, int32 StacksToRemove)
{
	const int32 Index = FindActiveEffectIndex(Handle);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	FActiveGameplayEffect& Effect = ActiveGameplayEffects[Index];
	// Only the authority removes its own effects; a client's copy goes when the authority's does.
	if (Effect.bFromAuthority)
	{
		return false;
	}
	if (StacksToRemove > 0 && StacksToRemove < Effect.Spec.StackCount)
	{
		// Losing some stacks neither restarts the duration nor fires the removal event, and the
		// granted tags stay.
		Effect.Spec.StackCount -= StacksToRemove;
		bReplicatedEffectsDirty = true;
		RecalculateAttributesOf(Effect.Spec.Def);
		return true;
	}
	RemoveActiveEffectAt(Index);
	return true;
}

void UAbilitySystemComponent::RemoveActiveGameplayEffectBySourceEffect(TSubclassOf<UGameplayEffect> GameplayEffect, UAbilitySystemComponent* InstigatorAbilitySystemComponent,
	int32 StacksToRemove)
{
	UClass* EffectClass = GameplayEffect.Get();
	TArray<FActiveGameplayEffectHandle> Matching;
	for (const FActiveGameplayEffect& Effect : ActiveGameplayEffects)
	{
		// The class must match exactly, so derived effect classes are left alone. No class matches
		// nothing, whereas no instigator matches effects from anyone.
		const bool bClass = EffectClass != nullptr && Effect.Spec.Def->GetClass() == EffectClass;
		const bool bInstigator = InstigatorAbilitySystemComponent == nullptr || Effect.Spec.GetContext().GetInstigatorAbilitySystemComponent() == InstigatorAbilitySystemComponent;
		if (bClass && bInstigator)
		{
			Matching.Add(Effect.Handle);
		}
	}
	// Handlers of the removal event may change the list; each handle is looked up again.
	for (const FActiveGameplayEffectHandle& Handle : Matching)
	{
		RemoveActiveGameplayEffect(Handle, StacksToRemove);
	}
}

// The effect leaves the list before attributes are recalculated, or it would still count. The
// event comes last, when values and tags are already up to date.
void UAbilitySystemComponent::RemoveActiveEffectAt(int32 Index)
{
	// Moved out first, since RemoveAt destroys the entry while its timer, definition and event
	// data are still needed.
	FActiveGameplayEffect Removed = MoveTemp(ActiveGameplayEffects[Index]);
	ActiveGameplayEffects.RemoveAt(Index);
	bReplicatedEffectsDirty = true;
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(Removed.DurationTimer);
	}
	RecalculateAttributesOf(Removed.Spec.Def);
	UpdateTagMap(Removed.Spec.Def->GrantedTags, -1);
	OnAnyGameplayEffectRemoved.Broadcast(Removed);
}
