#pragma once

#include "CoreMinimal.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Weapons/SpawnArg.h"

// A definition that names a curse in its "CurseId" or "OptionalCurseId", with its weight.
struct QUILLARK_API FMetaModifierCurseLink
{
	FName CodeName;
	float Weight = 1.f;
};

/*
 * The static description of one meta-modifier, read from the definition files by code name.
 * Every field of the file's object is kept as a spawn argument, in file order; the fields the
 * game itself interprets are also read into the record. The getters read any field by name and
 * answer their default when the definition has no such argument.
 */
struct QUILLARK_API FMetaModifierDefinition
{
	// Well-known argument names.
	static const FName NameArg;
	static const FName DescriptionArg;
	static const FName Description2Arg;
	static const FName Icon1Arg;
	static const FName Icon2Arg;

	// The first argument of that name, or null.
	const FSpawnArg* FindSpawnArg(FName ArgName) const;
	// The numeric value (a range's lower bound).
	float GetSpawnArgFloat(FName ArgName, float Default) const;
	// The numeric value truncated towards zero, held to the int32 range (NaN reads 0).
	int32 GetSpawnArgInt(FName ArgName, int32 Default) const;
	bool GetSpawnArgBool(FName ArgName, bool Default) const;
	// The string value as a name; an empty string reads None.
	FName GetSpawnArgName(FName ArgName, FName Default = NAME_None) const;
	// The string value made into localised text; empty without the argument.
	FText GetSpawnArgText(FName ArgName) const;
	// Empties Out, then adds each non-empty string child of the argument.
	void GetSpawnArgNameSet(FName ArgName, TSet<FName>& Out) const;
	// R, G, B and A from the arguments ArgName + "R", "G", "B", "A"; a missing channel keeps the default's.
	FLinearColor GetSpawnArgColor(FName ArgName, const FLinearColor& Default) const;

	TArray<FSpawnArg> SpawnArgs;
	FName CodeName;
	FName Part1;
	FName Part2;
	FName PartType1;
	FName PartType2;
	EMetaModifierType Type = EMetaModifierType::Artefact;
	// -1 when the file gives none; a weight of magnitude below 0.0001 keeps the definition out.
	float SpawnWeight = -1.f;
	TSet<FName> ModTags;
	TSet<FName> ModBlockedTags;
	TSet<FName> ModRequiredTags;
	TSet<FName> ModIgnoredTags;
	int32 Level = -1;
	// On a curse: the definitions whose "CurseId" / "OptionalCurseId" is the curse's Part1.
	TArray<FMetaModifierCurseLink> CurseLinks;
	TArray<FMetaModifierCurseLink> OptionalCurseLinks;
};

// The string value of the first argument of that name, or Default.
QUILLARK_API FString FindSpawnArgString(const TArray<FSpawnArg>& Args, FName ArgName, const FString& Default);
