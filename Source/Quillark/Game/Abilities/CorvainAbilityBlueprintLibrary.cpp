/*
 * Pushes gameplay effects onto an actor's ability system and pops them again. The push overloads
 * all end in the one that takes a prediction key, which records the accepted classes in a handle;
 * PopGameplayEffects later pops what the handle lists, while the by-class pops need no handle.
 * Pushes and pops go through FindCorvainAbilitySystem first, so a missing or dying actor turns
 * them into no-ops.
 */
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"

#include "AbilitySystemInterface.h"
#include "GameFramework/Actor.h"
#include "GameplayEffect.h"

// Null is rejected here too, so unset array entries need no check of their own.
static bool IsEffectClass(const UClass* Class)
{
	return Class != nullptr && Class->IsChildOf(UGameplayEffect::StaticClass());
}

UCorvainAbilitySystemComponent* UCorvainAbilityBlueprintLibrary::FindCorvainAbilitySystem(AActor* AbilityActor)
{
	if (!IsValid(AbilityActor) || AbilityActor->IsActorBeingDestroyed())
	{
		return nullptr;
	}
	// The component is reached through the interface, so an actor that merely owns one without
	// implementing IAbilitySystemInterface yields null.
	const IAbilitySystemInterface* Owner = Cast<IAbilitySystemInterface>(AbilityActor);
	UCorvainAbilitySystemComponent* Component = Owner != nullptr ? Cast<UCorvainAbilitySystemComponent>(Owner->GetAbilitySystemComponent()) : nullptr;
	return IsValid(Component) && !Component->IsBeingDestroyed() ? Component : nullptr;
}

FCorvainGameplayEffectHandle UCorvainAbilityBlueprintLibrary::PushGameplayEffect(AActor* AbilityActor, TSubclassOf<UGameplayEffect> EffectClass, EGameplayEffectStackType StackType)
{
	return PushGameplayEffects(AbilityActor, TArray<TSubclassOf<UGameplayEffect>>{EffectClass}, StackType, FPredictionKey());
}

FCorvainGameplayEffectHandle UCorvainAbilityBlueprintLibrary::PushGameplayEffects(AActor* AbilityActor, const TArray<TSubclassOf<UGameplayEffect>>& EffectClasses,
	EGameplayEffectStackType StackType)
{
	return PushGameplayEffects(AbilityActor, EffectClasses, StackType, FPredictionKey());
}

FCorvainGameplayEffectHandle UCorvainAbilityBlueprintLibrary::PushGameplayEffects(AActor* AbilityActor, const TArray<TSubclassOf<UGameplayEffect>>& EffectClasses,
	EGameplayEffectStackType StackType, FPredictionKey PredictionKey)
{
	FCorvainGameplayEffectHandle Result;
	UCorvainAbilitySystemComponent* Component = FindCorvainAbilitySystem(AbilityActor);
	if (Component == nullptr || EffectClasses.Num() == 0)
	{
		return Result;
	}
	// Chosen once before the loop so that all effects of this call share a key. On the authority
	// the engine hands back an invalid key, as prediction belongs to clients.
	const FPredictionKey Key = PredictionKey.IsValidKey() ? PredictionKey : FPredictionKey::CreateNewPredictionKey(Component);
	for (const TSubclassOf<UGameplayEffect>& EffectClass : EffectClasses)
	{
		if (!IsEffectClass(EffectClass.Get()))
		{
			continue;
		}
		// A refused class is left out of the handle and so is not popped later. A class listed
		// twice and accepted twice is stored twice, and popped twice.
		if (Component->PushGameplayEffectClass(EffectClass, 1.f, Component->MakeEffectContext(), Key, StackType))
		{
			Result.EffectClasses.Add(EffectClass);
		}
	}
	// GameplayEffectHandle_IsValid tests only the actor, so leaving it unset makes a push that
	// applied nothing return an invalid handle.
	if (Result.EffectClasses.Num() > 0)
	{
		Result.AbilityActor = AbilityActor;
	}
	return Result;
}

void UCorvainAbilityBlueprintLibrary::PopGameplayEffects(FCorvainGameplayEffectHandle& Handle)
{
	if (UCorvainAbilitySystemComponent* Component = FindCorvainAbilitySystem(Handle.AbilityActor.Get()))
	{
		for (const TSubclassOf<UGameplayEffect>& EffectClass : Handle.EffectClasses)
		{
			Component->PopGameplayEffectClass(EffectClass, 1);
		}
	}
	// Cleared even when the ability system is gone, so popping the same handle again does nothing.
	Handle.AbilityActor.Reset();
	Handle.EffectClasses.Reset();
}

int32 UCorvainAbilityBlueprintLibrary::PopGameplayEffectByClass(AActor* AbilityActor, TSubclassOf<UGameplayEffect> EffectClass, int32 StacksToRemove)
{
	UCorvainAbilitySystemComponent* Component = FindCorvainAbilitySystem(AbilityActor);
	return Component != nullptr && IsEffectClass(EffectClass.Get()) ? Component->PopGameplayEffectClass(EffectClass, StacksToRemove) : 0;
}

void UCorvainAbilityBlueprintLibrary::PopGameplayEffectsByClass(AActor* AbilityActor, const TArray<TSubclassOf<UGameplayEffect>>& EffectClasses, int32 StacksToRemove)
{
	UCorvainAbilitySystemComponent* Component = FindCorvainAbilitySystem(AbilityActor);
	if (Component == nullptr)
	{
		return;
	}
	for (const TSubclassOf<UGameplayEffect>& EffectClass : EffectClasses)
	{
		if (IsEffectClass(EffectClass.Get()))
		{
			Component->PopGameplayEffectClass(EffectClass, StacksToRemove);
		}
	}
}

bool UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(const FCorvainGameplayEffectHandle& Handle)
{
	return Handle.AbilityActor.IsValid();
}

bool UCorvainAbilityBlueprintLibrary::GameplayEffectHasDurationAsPolicy(TSubclassOf<UGameplayEffect> EffectClass)
{
	const UClass* Class = EffectClass.Get();
	// The policy is read from the class default object, so no effect has to be created.
	return IsEffectClass(Class) && Class->GetDefaultObject<UGameplayEffect>()->DurationPolicy == EGameplayEffectDurationType::HasDuration;
}
