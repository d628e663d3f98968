#include "GameplayAbilityGrant.h"

#include "GameplayAbility.h"

void FGameplayAbilitySpecHandle::GenerateNewHandle()
{
	// Process-wide so a handle names one granted ability on every component; skips the invalid values on wrap.
	static int32 LastHandle = 0;
	LastHandle = LastHandle == MAX_int32 ? 1 : LastHandle + 1;
	Handle = LastHandle;
}

FGameplayAbilitySpec::FGameplayAbilitySpec(UGameplayAbility* InAbility, int32 InLevel, int32 InInputID, UObject* InSourceObject)
	: Ability(InAbility)
	, Level(InLevel)
	, InputID(InInputID)
	, SourceObject(InSourceObject)
{
	Handle.GenerateNewHandle();
}

FGameplayAbilitySpec::FGameplayAbilitySpec(TSubclassOf<UGameplayAbility> InAbilityClass, int32 InLevel, int32 InInputID, UObject* InSourceObject)
	: FGameplayAbilitySpec(InAbilityClass.Get() != nullptr ? InAbilityClass.Get()->GetDefaultObject<UGameplayAbility>() : nullptr, InLevel, InInputID, InSourceObject)
{
}

UGameplayAbility* FGameplayAbilitySpec::GetPrimaryInstance() const
{
	return Instance != nullptr ? Instance : Ability;
}
