#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/MetaModifierDefinition.h"
#include "Templates/SharedPointer.h"

class FJsonObject;
struct FChallengeModifierSpawnInfo;
struct FSkillTreeNode;

/*
 * The process-wide meta-modifier definitions, read afresh by LoadItemDefinitions from the content
 * folder's "RawData/Artefacts.json" and then "RawData/WeaponVariations.json".
 *
 * "Artefacts.json" is a JSON object with up to three members, read in this order: "MetaMods",
 * "Curses" and "Parasites"; "WeaponVariations.json" has one, "MetaMods". Each is an object of
 * code name -> definition object; other members, and members that are not objects, are skipped.
 * A code name beginning "BP_" (any case) gets "_C" appended (it names a Blueprint's class), and
 * members naming the same code name are gathered into one definition, in file order.
 *
 * Every field of a definition object becomes a spawn argument of the field's name (see
 * FSpawnArg::FromJsonValue). These fields are also read into the record:
 *   "Type"            an EMetaModifierType name; missing or unknown: Artefact
 *   "SpawnWeight"     number, -1 when missing; a weight of magnitude below 0.0001 leaves the
 *                     definition out of every table
 *   "ModTags", "ModBlockedTags", "ModRequiredTags", "ModIgnoredTags"   arrays of names
 *   "Part1", "Part2", "PartType1", "PartType2"                         names, None when missing
 *   "Level"           number truncated towards zero, -1 when missing
 * and, while linking curses: "CurseId"/"CurseWeight" and "OptionalCurseId"/"OptionalCurseWeight"
 * (weight 1 when missing) link the definition to each curse whose "Part1" is that id. Challenge
 * modifiers may carry "ModAlwaysPairWithTags" and "ModPreferPairWithTags". Display fields read by
 * name: "Name", "Description", "Description2" (string-table keys), "Icon1", "Icon2" (object paths).
 *
 * Example:
 *   { "MetaMods": { "MM_Lucky": { "Type": "Artefact", "SpawnWeight": 2, "Name": "MetaMods:Lucky",
 *                                 "CurseId": "Gloom", "ModTags": ["Luck"] } },
 *     "Curses":   { "C_Gloom": { "Type": "Curse", "Part1": "Gloom" } } }
 *
 * A missing or unreadable file contributes nothing; the tables are rebuilt whole on each call.
 * Game thread only. Raw pointers handed out stay valid until the next LoadItemDefinitions.
 */
using FMetaModifierDefinitionPtr = TSharedPtr<const FMetaModifierDefinition, ESPMode::ThreadSafe>;

// The tables a code-name listing can walk.
enum class EItemDefinitionTable : uint8
{
	// Every definition of both files.
	All,
	// The definitions of "Artefacts.json": its meta-modifiers, curses and parasites.
	MetaModifiers,
	Curses,
	Parasites,
	WeaponVariations,
};

QUILLARK_API void LoadItemDefinitions();
// The same from parsed roots (either may be null), for callers that hold the text already.
QUILLARK_API void LoadItemDefinitionsFromObjects(const FJsonObject* Artefacts, const FJsonObject* WeaponVariations);

// The definition of that code name, or null.
QUILLARK_API FMetaModifierDefinitionPtr FindMetaModifierDefinitionShared(FName CodeName);
QUILLARK_API const FMetaModifierDefinition* FindMetaModifierDefinition(FName CodeName);
// The first definition of the type whose four keys equal the given ones; a None key matches any.
QUILLARK_API FMetaModifierDefinitionPtr FindMetaModifierDefinitionByKeys(EMetaModifierType Type, FName Part1, FName Part2, FName PartType1, FName PartType2);
// Empties Out, then appends every definition of those types, in definition order.
QUILLARK_API void GetMetaModifierDefinitionsOfTypes(const TSet<EMetaModifierType>& Types, TArray<FMetaModifierDefinitionPtr>& Out);
QUILLARK_API void GetMetaModifierDefinitionsOfType(EMetaModifierType Type, TArray<FMetaModifierDefinitionPtr>& Out);
// Those of the type whose PartType1 and PartType2 equal the given ones that are not None.
QUILLARK_API void GetMetaModifierDefinitionsOfTypeMatching(EMetaModifierType Type, FName PartType1, FName PartType2, TArray<FMetaModifierDefinitionPtr>& Out);
// Empties Out, then appends the code names of the table's definitions of those types, in order.
QUILLARK_API void GetItemDefinitionCodeNames(EItemDefinitionTable Table, const TSet<EMetaModifierType>& Types, TArray<FName>& Out);

QUILLARK_API int32 GetNumItemDefinitions();
// Whether the code name is one of the curses of "Artefacts.json".
QUILLARK_API bool IsCurseDefinition(FName CodeName);
// Whether the code name is a challenge modifier of "Artefacts.json".
QUILLARK_API bool IsChallengeModifierDefinition(FName CodeName);
QUILLARK_API const TMap<FName, FChallengeModifierSpawnInfo>& GetChallengeModifierSpawnInfos();
// The skill tree: a node for each skill-tree definition of "Artefacts.json", by code name.
QUILLARK_API const TMap<FName, FSkillTreeNode>& GetSkillTreeNodes();
