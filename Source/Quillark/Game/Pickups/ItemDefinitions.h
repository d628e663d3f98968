#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/MetaModifierDefinition.h"

/*
 * The process-wide meta-modifier definitions, read afresh by LoadItemDefinitions from
 * "Artefacts.json" and then "WeaponVariations.json" (in that order, which is the order of every
 * listing). Each file is a JSON object keyed by code name; a definition is an object with
 * "Type" (an EMetaModifierType name, "None" when missing or unknown), "ModTags" and
 * "ModBlockedTags" (arrays of names) and "SpawnArgs", an array of arguments, each
 * { "Name", "Value" (number), "String", "Children" (arguments) }, every field optional. The
 * artefacts' object "Curses" holds the curse definitions in the same form. Entries that are not
 * objects are skipped; a later file's definition replaces an earlier one of the same name.
 */
QUILLARK_API void LoadItemDefinitions();

// The definition read under that code name, or null.
QUILLARK_API TSharedPtr<const FMetaModifierDefinition> FindMetaModifierDefinition(FName CodeName);
// The code names and definitions of those types, in definition order.
QUILLARK_API TArray<TPair<FName, TSharedPtr<const FMetaModifierDefinition>>> GetMetaModifierDefinitionsOfTypes(const TSet<EMetaModifierType>& Types);
QUILLARK_API int32 GetNumItemDefinitions();
// Whether the code name is one of the curses.
QUILLARK_API bool IsCurseDefinition(FName CodeName);
// Whether the code name is a challenge modifier (a definition of a challenge type).
QUILLARK_API bool IsChallengeModifierDefinition(FName CodeName);
