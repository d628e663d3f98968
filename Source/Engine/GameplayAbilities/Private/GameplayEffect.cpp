#include "GameplayEffect.h"

#include "AbilitySystemComponent.h"

float UGameplayEffect::GetDuration(float Level) const
{
	switch (DurationPolicy)
	{
	case EGameplayEffectDurationType::Infinite:
		return -1.f;
	case EGameplayEffectDurationType::HasDuration:
		return DurationMagnitude.GetValueAtLevel(Level);
	default:
		return 0.f;
	}
}

FGameplayEffectSpec::FGameplayEffectSpec(const UGameplayEffect* InDef, const FGameplayEffectContextHandle& InContext, float InLevel)
	: Def(InDef)
	, EffectContext(InContext)
	, Level(InLevel)
	, Duration(InDef != nullptr ? InDef->GetDuration(InLevel) : 0.f)
{
}

FActiveGameplayEffectHandle FActiveGameplayEffectHandle::GenerateNewHandle()
{
	static int32 LastHandle = 0;
	LastHandle = LastHandle == MAX_int32 ? 0 : LastHandle + 1;
	FActiveGameplayEffectHandle Result;
	Result.Handle = LastHandle;
	return Result;
}

void FGameplayEffectContext::AddInstigator(AActor* InInstigator, AActor* InEffectCauser)
{
	Instigator = InInstigator;
	EffectCauser = InEffectCauser;
}
