/*
 * Parses the definition files into process-wide tables and answers lookups by code name or type.
 * LoadItemDefinitions empties the tables, reads both files through ReadDefinitionsFile, then
 * derives the challenge modifiers from the finished result. Curses share the main table with the
 * other definitions and are also recorded in a set of their own, so a curse can be found by the
 * general lookup too. Lookups made before a load find nothing.
 */
#include "Game/Pickups/ItemDefinitions.h"

#include "CorvainHelperLibrary.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "UObject/Enum.h"

namespace
{
struct FItemDefinitionTables
{
	TMap<FName, TSharedPtr<const FMetaModifierDefinition>> Definitions;
	TSet<FName> Curses;
	TSet<FName> ChallengeModifiers;
};

FItemDefinitionTables& GetTables()
{
	// Built on first use, so it does not depend on the order in which other statics are
	// initialised.
	static FItemDefinitionTables Tables;
	return Tables;
}

// Deep argument lists come only from broken or hostile files; they stop here.
constexpr int32 MaxSpawnArgDepth = 16;

TSet<FName> ReadNameSet(const FJsonObject& Object, const TCHAR* Field)
{
	TSet<FName> Names;
	const TArray<TSharedPtr<FJsonValue>>* Values = nullptr;
	if (Object.TryGetArrayField(Field, Values) && Values)
	{
		for (const TSharedPtr<FJsonValue>& Value : *Values)
		{
			FString Text;
			if (Value.IsValid() && Value->TryGetString(Text) && !Text.IsEmpty())
			{
				Names.Add(FName(*Text));
			}
		}
	}
	return Names;
}

TArray<FSpawnArg> ReadSpawnArgs(const FJsonObject& Object, const TCHAR* Field, int32 Depth)
{
	TArray<FSpawnArg> Args;
	const TArray<TSharedPtr<FJsonValue>>* Values = nullptr;
	// Depth starts at 0, so lists at depths 0 to 16 are read, 17 levels in all. An argument at
	// depth 16 is still kept, but its own children at depth 17 come back empty.
	if (Depth > MaxSpawnArgDepth || !Object.TryGetArrayField(Field, Values) || Values == nullptr)
	{
		return Args;
	}
	for (const TSharedPtr<FJsonValue>& Value : *Values)
	{
		const TSharedPtr<FJsonObject>* ArgObject = nullptr;
		if (!Value.IsValid() || !Value->TryGetObject(ArgObject) || ArgObject == nullptr || !ArgObject->IsValid())
		{
			continue;
		}
		// The reference stays valid through the recursive call below, which fills a separate
		// array; adding to Args while Arg is in use could move it.
		FSpawnArg& Arg = Args.AddDefaulted_GetRef();
		FString Name;
		(*ArgObject)->TryGetStringField(TEXT("Name"), Name);
		Arg.Name = FName(*Name);
		(*ArgObject)->TryGetNumberField(TEXT("Value"), Arg.Value);
		(*ArgObject)->TryGetStringField(TEXT("String"), Arg.StringValue);
		Arg.Children = ReadSpawnArgs(**ArgObject, TEXT("Children"), Depth + 1);
	}
	return Args;
}

EMetaModifierType ReadType(const FJsonObject& Object)
{
	FString TypeName;
	// A missing or unknown name gives INDEX_NONE (-1), which the range test below turns into None;
	// COUNT itself is refused too.
	const int64 Value = Object.TryGetStringField(TEXT("Type"), TypeName) ? StaticEnum<EMetaModifierType>()->GetValueByNameString(TypeName) : INDEX_NONE;
	return Value >= 0 && Value < static_cast<int64>(EMetaModifierType::COUNT) ? static_cast<EMetaModifierType>(Value) : EMetaModifierType::None;
}

TSharedPtr<const FMetaModifierDefinition> ReadDefinition(const FJsonObject& Object)
{
	TSharedPtr<FMetaModifierDefinition> Definition = MakeShared<FMetaModifierDefinition>();
	Definition->Type = ReadType(Object);
	Definition->ModTags = ReadNameSet(Object, TEXT("ModTags"));
	Definition->ModBlockedTags = ReadNameSet(Object, TEXT("ModBlockedTags"));
	Definition->SpawnArgs = ReadSpawnArgs(Object, TEXT("SpawnArgs"), 0);
	return Definition;
}

// Reads the object's definitions; the names read are added to OutNames when given.
void ReadDefinitionObject(const FJsonObject& Root, TSet<FName>* OutNames, const TCHAR* SkippedKey)
{
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Entry : Root.Values)
	{
		const TSharedPtr<FJsonObject>* Definition = nullptr;
		// The skipped key keeps the "Curses" container, itself an object, from being stored as a
		// definition of that name.
		if ((SkippedKey && Entry.Key == SkippedKey) || !Entry.Value.IsValid() || !Entry.Value->TryGetObject(Definition) || !Definition || !Definition->IsValid())
		{
			continue;
		}
		const FName CodeName(*Entry.Key);
		// ReadDefinition always returns a valid pointer, which is why the table's readers use
		// entries without a null check.
		GetTables().Definitions.Add(CodeName, ReadDefinition(**Definition));
		if (OutNames)
		{
			OutNames->Add(CodeName);
		}
	}
}

void ReadDefinitionsFile(const TCHAR* FileName, bool bWithCurses)
{
	const TSharedPtr<FJsonObject> Root = UCorvainHelperLibrary::LoadJsonFile(FileName);
	// An unreadable file adds nothing, and the caller still goes on to the next one.
	if (!Root.IsValid())
	{
		return;
	}
	ReadDefinitionObject(*Root, nullptr, bWithCurses ? TEXT("Curses") : nullptr);
	const TSharedPtr<FJsonObject>* Curses = nullptr;
	if (bWithCurses && Root->TryGetObjectField(TEXT("Curses"), Curses) && Curses && Curses->IsValid())
	{
		// Runs after the top-level entries, so a curse sharing a code name with an artefact
		// replaces that artefact's definition.
		ReadDefinitionObject(**Curses, &GetTables().Curses, nullptr);
	}
}
}

const FSpawnArg* FMetaModifierDefinition::FindSpawnArg(FName ArgName) const
{
	return SpawnArgs.FindByPredicate([ArgName](const FSpawnArg& Arg) { return Arg.Name == ArgName; });
}

void LoadItemDefinitions()
{
	FItemDefinitionTables& Tables = GetTables();
	// Starting from empty tables drops names no longer in the files. Definitions handed out
	// earlier live on for as long as their holders keep the shared pointer.
	Tables = FItemDefinitionTables();
	ReadDefinitionsFile(TEXT("Artefacts.json"), true);
	ReadDefinitionsFile(TEXT("WeaponVariations.json"), false);
	// Done after both files so that the final definitions decide: a name that is
	// Challenge_Positive in the first file but Artefact in the second is not listed.
	for (const TPair<FName, TSharedPtr<const FMetaModifierDefinition>>& Entry : Tables.Definitions)
	{
		if (Entry.Value->Type == EMetaModifierType::Challenge_Positive || Entry.Value->Type == EMetaModifierType::Challenge_Negative)
		{
			Tables.ChallengeModifiers.Add(Entry.Key);
		}
	}
}

TSharedPtr<const FMetaModifierDefinition> FindMetaModifierDefinition(FName CodeName)
{
	const TSharedPtr<const FMetaModifierDefinition>* Found = GetTables().Definitions.Find(CodeName);
	return Found ? *Found : nullptr;
}

TArray<TPair<FName, TSharedPtr<const FMetaModifierDefinition>>> GetMetaModifierDefinitionsOfTypes(const TSet<EMetaModifierType>& Types)
{
	TArray<TPair<FName, TSharedPtr<const FMetaModifierDefinition>>> Found;
	for (const TPair<FName, TSharedPtr<const FMetaModifierDefinition>>& Entry : GetTables().Definitions)
	{
		if (Types.Contains(Entry.Value->Type))
		{
			// Copies the pair, so the result shares ownership of the definition and outlasts a
			// reload.
			Found.Add(Entry);
		}
	}
	return Found;
}

int32 GetNumItemDefinitions()
{
	return GetTables().Definitions.Num();
}

bool IsCurseDefinition(FName CodeName)
{
	return GetTables().Curses.Contains(CodeName);
}

bool IsChallengeModifierDefinition(FName CodeName)
{
	return GetTables().ChallengeModifiers.Contains(CodeName);
}
