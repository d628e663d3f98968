#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Weapons/SpawnArg.h"

// The static description of one meta-modifier, read from the definition files by code name.
struct QUILLARK_API FMetaModifierDefinition
{
	// The first argument of that name, or null.
	const FSpawnArg* FindSpawnArg(FName ArgName) const;

	EMetaModifierType Type = EMetaModifierType::None;
	TSet<FName> ModTags;
	TSet<FName> ModBlockedTags;
	TArray<FSpawnArg> SpawnArgs;
};
