/*
 * Turns a stored trait into a live meta-modifier object and compares traits by value, where the
 * same arguments in a different order make two traits unequal.
 */
#include "Game/Components/WeaponCollectibleMetaModifier.h"

#include "Game/Components/MetaModifierComponent.h"

UMetaModifierComponent* FWeaponCollectibleMetaModifier::MakeComponent(UObject* Outer) const
{
	UMetaModifierComponent* MetaModifier = NewObject<UMetaModifierComponent>(Outer);
	MetaModifier->CodeName = CodeName;
	for (const FSpawnArg& Arg : SpawnArgs)
	{
		Arg.ApplyToObject(MetaModifier);
	}
	return MetaModifier;
}

bool FWeaponCollectibleMetaModifier::operator==(const FWeaponCollectibleMetaModifier& Other) const
{
	return CodeName == Other.CodeName && SpawnArgs == Other.SpawnArgs;
}
