// The ability system's pushed gameplay effects and their counts.
#include "Game/Components/CorvainAbilitySystemComponent.h"

#include "GameplayEffect.h"

int32 UCorvainAbilitySystemComponent::FindAppliedEffectEntry(const UClass* EffectClass) const
{
	for (int32 Index = 0; Index < AppliedGEClasses.Num(); ++Index)
	{
		if (AppliedGEClasses[Index].Get() == EffectClass)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int32 UCorvainAbilitySystemComponent::GetGameplayEffectPushCount(TSubclassOf<UGameplayEffect> EffectClass) const
{
	const int32 Index = FindAppliedEffectEntry(EffectClass.Get());
	return Index != INDEX_NONE ? AppliedGECounters[Index] : 0;
}

void UCorvainAbilitySystemComponent::CountPush(TSubclassOf<UGameplayEffect> EffectClass, bool bAppliedActiveEffect)
{
	int32 Index = FindAppliedEffectEntry(EffectClass.Get());
	if (Index == INDEX_NONE)
	{
		Index = AppliedGEClasses.Add(EffectClass);
		AppliedGECounters.Add(0);
		AppliedGELiveInstances.Add(0);
	}
	++AppliedGECounters[Index];
	if (bAppliedActiveEffect)
	{
		++AppliedGELiveInstances[Index];
	}
}

void UCorvainAbilitySystemComponent::RemoveAppliedEffectEntry(int32 Index)
{
	AppliedGEClasses.RemoveAtSwap(Index);
	AppliedGECounters.RemoveAtSwap(Index);
	AppliedGELiveInstances.RemoveAtSwap(Index);
}

bool UCorvainAbilitySystemComponent::PushGameplayEffectClass(TSubclassOf<UGameplayEffect> EffectClass, float Level, const FGameplayEffectContextHandle& EffectContext,
	FPredictionKey PredictionKey, EGameplayEffectStackType StackType)
{
	UClass* Class = EffectClass.Get();
	if (Class == nullptr || !Class->IsChildOf(UGameplayEffect::StaticClass()))
	{
		return false;
	}
	const bool bCounted = FindAppliedEffectEntry(Class) != INDEX_NONE;
	const bool bApply = StackType == EGameplayEffectStackType::DefaultStack || !bCounted;
	if (!bApply)
	{
		// A once-applied class only counts the push; a non-stacking one ignores it.
		if (StackType == EGameplayEffectStackType::StackButApplyOnce)
		{
			CountPush(EffectClass, false);
			return true;
		}
		return false;
	}
	const FActiveGameplayEffectHandle Applied = ApplyGameplayEffectToSelf(Class->GetDefaultObject<UGameplayEffect>(), Level, EffectContext, PredictionKey);
	if (!Applied.WasSuccessfullyApplied())
	{
		return false;
	}
	CountPush(EffectClass, Applied.IsValid());
	return true;
}

int32 UCorvainAbilitySystemComponent::PopGameplayEffectClass(TSubclassOf<UGameplayEffect> EffectClass, int32 StacksToRemove)
{
	const int32 Index = FindAppliedEffectEntry(EffectClass.Get());
	if (Index == INDEX_NONE || StacksToRemove == 0 || StacksToRemove < -1)
	{
		return 0;
	}
	// A pop takes at most what is counted: a counter never goes negative, so an over-pop
	// cannot leave the effect behind with an entry that later pushes would have to refill.
	const int32 Counted = AppliedGECounters[Index];
	const int32 Taken = StacksToRemove == -1 ? Counted : FMath::Min(StacksToRemove, Counted);
	AppliedGECounters[Index] = Counted - Taken;
	if (AppliedGECounters[Index] == 0)
	{
		// The entry goes first, so the removal events of its own effects find nothing to count.
		RemoveAppliedEffectEntry(Index);
		RemoveActiveGameplayEffectBySourceEffect(EffectClass, this, -1);
	}
	return Taken;
}

void UCorvainAbilitySystemComponent::HandleAnyGameplayEffectRemoved(const FActiveGameplayEffect& Removed)
{
	const UGameplayEffect* Def = Removed.Spec.Def;
	const int32 Index = Def != nullptr ? FindAppliedEffectEntry(Def->GetClass()) : INDEX_NONE;
	if (Index == INDEX_NONE)
	{
		return;
	}
	// Only effects this component applied were counted as live instances of a push.
	if (Removed.Spec.GetContext().GetInstigatorAbilitySystemComponent() == this && AppliedGELiveInstances[Index] > 0)
	{
		--AppliedGELiveInstances[Index];
	}
	// A timed effect that ran out gives its push back; an infinite one stays counted until popped.
	if (Removed.Spec.GetDuration() > 0.f)
	{
		--AppliedGECounters[Index];
	}
	// Nothing of the class is left active: the pushes still counted have nothing to pop, and a
	// later push must apply the effect again.
	if (AppliedGECounters[Index] <= 0 || AppliedGELiveInstances[Index] == 0)
	{
		RemoveAppliedEffectEntry(Index);
	}
}
