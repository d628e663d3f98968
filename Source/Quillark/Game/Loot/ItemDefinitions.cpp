/*
 * Turns the two JSON roots into definition records and answers look-ups over them. Loading
 * replaces one shared set of tables, reads each section through ReadSection and BuildDefinition,
 * links curses to the definitions that name them, then derives the skill nodes and challenge
 * modifiers. A record is one shared object that several tables can hold at once, so what linking
 * adds to it shows in each of them. The steps of a load depend on their order, since later ones
 * walk the tables that earlier ones filled. The find and get functions then only read those
 * tables.
 */
#include "Game/Loot/ItemDefinitions.h"

#include "BrenholtUtil.h"
#include "CorvainHelperLibrary.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Game/Pickups/ChallengeModifierSpawnInfo.h"
#include "Game/Pickups/SkillTreeNode.h"
#include "UObject/Enum.h"

const FName FMetaModifierDefinition::NameArg(TEXT("Name"));
const FName FMetaModifierDefinition::DescriptionArg(TEXT("Description"));
const FName FMetaModifierDefinition::Description2Arg(TEXT("Description2"));
const FName FMetaModifierDefinition::Icon1Arg(TEXT("Icon1"));
const FName FMetaModifierDefinition::Icon2Arg(TEXT("Icon2"));

namespace
{
	// Mutable here: linking completes the curses' records after every section is read.
	using FMutableDefinitionPtr = TSharedPtr<FMetaModifierDefinition, ESPMode::ThreadSafe>;
	using FDefinitionTable = TMap<FName, FMutableDefinitionPtr>;

	// Definitions holds the records of both files, and the narrower tables point to the same
	// objects; the last two maps hold separate values built from them.
	struct FItemDefinitionTables
	{
		FDefinitionTable Definitions;
		FDefinitionTable MetaModifiers;
		FDefinitionTable Curses;
		FDefinitionTable Parasites;
		FDefinitionTable WeaponVariations;
		TMap<FName, FChallengeModifierSpawnInfo> ChallengeModifiers;
		TMap<FName, FSkillTreeNode> SkillNodes;
	};

	FItemDefinitionTables& GetTables()
	{
		static FItemDefinitionTables Tables;
		return Tables;
	}

	// The fields the record reads, made once: a name made from text is a table look-up.
	const FName TypeArg(TEXT("Type"));
	const FName Part1Arg(TEXT("Part1"));
	const FName Part2Arg(TEXT("Part2"));
	const FName PartType1Arg(TEXT("PartType1"));
	const FName PartType2Arg(TEXT("PartType2"));
	const FName LevelArg(TEXT("Level"));
	const FName SpawnWeightArg(TEXT("SpawnWeight"));
	const FName ModTagsArg(TEXT("ModTags"));
	const FName ModBlockedTagsArg(TEXT("ModBlockedTags"));
	const FName ModRequiredTagsArg(TEXT("ModRequiredTags"));
	const FName ModIgnoredTagsArg(TEXT("ModIgnoredTags"));

	// Below this magnitude a weight means "never drawn", and the definition is left out.
	constexpr float MinSpawnWeight = 0.0001f;

	EMetaModifierType ReadType(const FMetaModifierDefinition& Definition)
	{
		const FSpawnArg* Arg = Definition.FindSpawnArg(TypeArg);
		if (Arg == nullptr || Arg->Type != ESpawnArgType::String)
		{
			return EMetaModifierType::Artefact;
		}
		// GetValueByNameString gives INDEX_NONE (-1) for an unknown name, which the lower bound
		// below turns into Artefact.
		const int64 Value = StaticEnum<EMetaModifierType>()->GetValueByNameString(Arg->StringValue);
		// COUNT is a bound, not a kind: a file naming it means nothing the game knows.
		return Value >= 0 && Value < static_cast<int64>(EMetaModifierType::COUNT) ? static_cast<EMetaModifierType>(Value) : EMetaModifierType::Artefact;
	}

	// Takes over Args and copies the fields that look-ups and filters compare into members, so
	// those need no search of the argument list.
	FMutableDefinitionPtr BuildDefinition(FName CodeName, TArray<FSpawnArg>&& Args)
	{
		FMutableDefinitionPtr Definition = MakeShared<FMetaModifierDefinition, ESPMode::ThreadSafe>();
		// Must come before the getters below, since each of them searches SpawnArgs.
		Definition->SpawnArgs = MoveTemp(Args);
		Definition->CodeName = CodeName;
		Definition->Part1 = Definition->GetSpawnArgName(Part1Arg);
		Definition->Part2 = Definition->GetSpawnArgName(Part2Arg);
		Definition->PartType1 = Definition->GetSpawnArgName(PartType1Arg);
		Definition->PartType2 = Definition->GetSpawnArgName(PartType2Arg);
		Definition->Level = Definition->GetSpawnArgInt(LevelArg, -1);
		Definition->Type = ReadType(*Definition);
		// The missing-weight default of -1 has magnitude 1, so a definition with no weight passes
		// ReadSection's threshold while one of 0 does not.
		Definition->SpawnWeight = Definition->GetSpawnArgFloat(SpawnWeightArg, -1.f);
		Definition->GetSpawnArgNameSet(ModTagsArg, Definition->ModTags);
		Definition->GetSpawnArgNameSet(ModBlockedTagsArg, Definition->ModBlockedTags);
		Definition->GetSpawnArgNameSet(ModRequiredTagsArg, Definition->ModRequiredTags);
		Definition->GetSpawnArgNameSet(ModIgnoredTagsArg, Definition->ModIgnoredTags);
		return Definition;
	}

	// Reads one section's definitions into its tables, the definition table last.
	void ReadSection(const FJsonObject& Root, const TCHAR* Member, std::initializer_list<FDefinitionTable*> SectionTables)
	{
		const TSharedPtr<FJsonObject>* Section = nullptr;
		if (!Root.TryGetObjectField(Member, Section) || Section == nullptr || !Section->IsValid())
		{
			return;
		}
		TMap<FName, TArray<FSpawnArg>> Gathered;
		ReadSpawnArgsFromJsonObject(**Section, Gathered);
		for (TPair<FName, TArray<FSpawnArg>>& Entry : Gathered)
		{
			FMutableDefinitionPtr Definition = BuildDefinition(Entry.Key, MoveTemp(Entry.Value));
			// NaN fails the test too, so a weight the file could not mean is never admitted.
			if (!(FMath::Abs(Definition->SpawnWeight) >= MinSpawnWeight))
			{
				continue;
			}
			// One pointer goes into every table. Add replaces the value under a name already
			// present, so for a name in two sections the one read later wins: a curse sharing a
			// meta-modifier's name takes its place in both MetaModifiers and Definitions.
			for (FDefinitionTable* Table : SectionTables)
			{
				Table->Add(Entry.Key, Definition);
			}
			GetTables().Definitions.Add(Entry.Key, Definition);
		}
	}

	// Appends {linking definition, weight} to every curse whose Part1 is the definition's id.
	void LinkCurses(const FName IdArg, const FName WeightArg, TArray<FMetaModifierCurseLink> FMetaModifierDefinition::*Links)
	{
		FItemDefinitionTables& Tables = GetTables();
		// Grouping the curses by Part1 first spares a scan of them for each meta-modifier. The raw
		// pointers hold because Tables owns the records and no table changes here.
		TMap<FName, TArray<FMetaModifierDefinition*, TInlineAllocator<2>>> CursesById;
		for (const TPair<FName, FMutableDefinitionPtr>& Curse : Tables.Curses)
		{
			CursesById.FindOrAdd(Curse.Value->Part1).Add(Curse.Value.Get());
		}
		for (const TPair<FName, FMutableDefinitionPtr>& Entry : Tables.MetaModifiers)
		{
			const FName CurseId = Entry.Value->GetSpawnArgName(IdArg);
			// Curses without a Part1 sit under None, so a definition that names no curse must not
			// be looked up, or it would be linked to all of them.
			const TArray<FMetaModifierDefinition*, TInlineAllocator<2>>* Linked = CurseId.IsNone() ? nullptr : CursesById.Find(CurseId);
			if (Linked == nullptr)
			{
				continue;
			}
			// With the id "Gloom" and no weight field, MM_Lucky gives {MM_Lucky, 1} to each curse
			// whose Part1 is Gloom; the member pointer selects which of the two lists receives it.
			const FMetaModifierCurseLink Link{Entry.Key, Entry.Value->GetSpawnArgFloat(WeightArg, 1.f)};
			for (FMetaModifierDefinition* Curse : *Linked)
			{
				(Curse->*Links).Add(Link);
			}
		}
	}

	// The skill tree's nodes are the artefact file's definitions of that type.
	void BuildSkillNodes()
	{
		FItemDefinitionTables& Tables = GetTables();
		Tables.SkillNodes.Empty();
		for (const TPair<FName, FMutableDefinitionPtr>& Entry : Tables.Definitions)
		{
			if (Entry.Value->Type == EMetaModifierType::SkillTreeNode)
			{
				Tables.SkillNodes.Add(Entry.Key, BuildSkillTreeNode(*Entry.Value));
			}
		}
	}

	// Derives the challenge table from the artefact file's records, copying tags and arguments so
	// that an entry stands without its definition. It adds to the map without emptying it, relying
	// on the load having replaced the tables.
	void IndexChallengeModifiers()
	{
		FItemDefinitionTables& Tables = GetTables();
		for (const TPair<FName, FMutableDefinitionPtr>& Entry : Tables.MetaModifiers)
		{
			const FMetaModifierDefinition& Definition = *Entry.Value;
			if (Definition.Type != EMetaModifierType::Challenge_Positive && Definition.Type != EMetaModifierType::Challenge_Negative)
			{
				continue;
			}
			FChallengeModifierSpawnInfo& Info = Tables.ChallengeModifiers.Add(Entry.Key);
			Info.Name = Entry.Key;
			Info.Type = Definition.Type;
			Info.ModTags = Definition.ModTags;
			Info.ModBlockedTags = Definition.ModBlockedTags;
			Definition.GetSpawnArgNameSet(TEXT("ModAlwaysPairWithTags"), Info.ModAlwaysPairWithTags);
			Definition.GetSpawnArgNameSet(TEXT("ModPreferPairWithTags"), Info.ModPreferPairWithTags);
			Info.SpawnArgs = Definition.SpawnArgs;
		}
	}

	const FDefinitionTable& TableOf(EItemDefinitionTable Table)
	{
		FItemDefinitionTables& Tables = GetTables();
		switch (Table)
		{
		case EItemDefinitionTable::MetaModifiers:
			return Tables.MetaModifiers;
		case EItemDefinitionTable::Curses:
			return Tables.Curses;
		case EItemDefinitionTable::Parasites:
			return Tables.Parasites;
		case EItemDefinitionTable::WeaponVariations:
			return Tables.WeaponVariations;
		default:
			return Tables.Definitions;
		}
	}
}

const FSpawnArg* FMetaModifierDefinition::FindSpawnArg(FName ArgName) const
{
	return ::FindSpawnArg(SpawnArgs, ArgName);
}

// Default stands in only for an absent argument; a present one returns its Value whatever its
// type.
float FMetaModifierDefinition::GetSpawnArgFloat(FName ArgName, float Default) const
{
	const FSpawnArg* Arg = FindSpawnArg(ArgName);
	return Arg ? static_cast<float>(Arg->Value) : Default;
}

int32 FMetaModifierDefinition::GetSpawnArgInt(FName ArgName, int32 Default) const
{
	const FSpawnArg* Arg = FindSpawnArg(ArgName);
	if (Arg == nullptr)
	{
		return Default;
	}
	// A number beyond int32, or NaN, from a file would make the conversion undefined.
	const double Value = FMath::IsNaN(Arg->Value) ? 0.0 : FMath::Clamp(Arg->Value, static_cast<double>(MIN_int32), static_cast<double>(MAX_int32));
	// The cast drops the fraction: 3.9 gives 3 and -3.9 gives -3.
	return static_cast<int32>(Value);
}

bool FMetaModifierDefinition::GetSpawnArgBool(FName ArgName, bool Default) const
{
	const FSpawnArg* Arg = FindSpawnArg(ArgName);
	return Arg ? Arg->Value != 0.0 : Default;
}

// An argument that is present but empty yields None and not Default, so a blank field still
// overrides the default.
FName FMetaModifierDefinition::GetSpawnArgName(FName ArgName, FName Default) const
{
	const FSpawnArg* Arg = FindSpawnArg(ArgName);
	return Arg ? (Arg->StringValue.IsEmpty() ? NAME_None : FName(*Arg->StringValue)) : Default;
}

FText FMetaModifierDefinition::GetSpawnArgText(FName ArgName) const
{
	const FSpawnArg* Arg = FindSpawnArg(ArgName);
	return Arg ? FBrenholtUtil::LocalizeText(Arg->StringValue, true) : FText();
}

// Out is emptied even when the argument is missing, so nothing is left from an earlier call.
// Children that are not strings or are empty are skipped, and repeated names collapse in the set.
void FMetaModifierDefinition::GetSpawnArgNameSet(FName ArgName, TSet<FName>& Out) const
{
	Out.Empty();
	const FSpawnArg* Arg = FindSpawnArg(ArgName);
	if (Arg == nullptr)
	{
		return;
	}
	for (const FSpawnArg& Child : Arg->Children)
	{
		if (Child.Type == ESpawnArgType::String && !Child.StringValue.IsEmpty())
		{
			Out.Add(FName(*Child.StringValue));
		}
	}
}

// A colour is spread over four arguments named after it: for "Tint" they are TintR, TintG, TintB
// and TintA. Each missing channel takes its own default, so a file may give only some. The names
// are made from text on each call.
FLinearColor FMetaModifierDefinition::GetSpawnArgColor(FName ArgName, const FLinearColor& Default) const
{
	const FString Base = ArgName.ToString();
	auto Channel = [&](const TCHAR* Suffix, float ChannelDefault) { return GetSpawnArgFloat(FName(*(Base + Suffix)), ChannelDefault); };
	return FLinearColor(Channel(TEXT("R"), Default.R), Channel(TEXT("G"), Default.G), Channel(TEXT("B"), Default.B), Channel(TEXT("A"), Default.A));
}

FString FindSpawnArgString(const TArray<FSpawnArg>& Args, FName ArgName, const FString& Default)
{
	const FSpawnArg* Arg = FindSpawnArg(Args, ArgName);
	return Arg ? Arg->StringValue : Default;
}

void LoadItemDefinitions()
{
	const TSharedPtr<FJsonObject> Artefacts = UCorvainHelperLibrary::LoadJsonFile(TEXT("Artefacts.json"));
	const TSharedPtr<FJsonObject> WeaponVariations = UCorvainHelperLibrary::LoadJsonFile(TEXT("WeaponVariations.json"));
	// The loader only borrows the roots, which these shared pointers keep alive until it returns;
	// a null one simply adds nothing.
	LoadItemDefinitionsFromObjects(Artefacts.Get(), WeaponVariations.Get());
}

void LoadItemDefinitionsFromObjects(const FJsonObject* Artefacts, const FJsonObject* WeaponVariations)
{
	FItemDefinitionTables& Tables = GetTables();
	// Assigning fresh tables releases the old records: raw pointers to them go stale unless
	// someone still holds a shared one, while the reference to the tables stays good.
	Tables = FItemDefinitionTables();
	if (Artefacts != nullptr)
	{
		ReadSection(*Artefacts, TEXT("MetaMods"), {&Tables.MetaModifiers});
		ReadSection(*Artefacts, TEXT("Curses"), {&Tables.MetaModifiers, &Tables.Curses});
		ReadSection(*Artefacts, TEXT("Parasites"), {&Tables.MetaModifiers, &Tables.Parasites});
		static const FName CurseId(TEXT("CurseId"));
		static const FName CurseWeight(TEXT("CurseWeight"));
		static const FName OptionalCurseId(TEXT("OptionalCurseId"));
		static const FName OptionalCurseWeight(TEXT("OptionalCurseWeight"));
		// Linking waits until all three sections are in, because the linking definition may come
		// from any of them.
		LinkCurses(CurseId, CurseWeight, &FMetaModifierDefinition::CurseLinks);
		LinkCurses(OptionalCurseId, OptionalCurseWeight, &FMetaModifierDefinition::OptionalCurseLinks);
	}
	// Must run before the weapon variations are read: Definitions then holds the artefact file
	// alone, and a SkillTreeNode entry in the other file cannot become a node.
	BuildSkillNodes();
	if (WeaponVariations != nullptr)
	{
		ReadSection(*WeaponVariations, TEXT("MetaMods"), {&Tables.WeaponVariations});
	}
	IndexChallengeModifiers();
}

// The shared pointer keeps its record alive through a later load, though the tables no longer hold
// it by then.
FMetaModifierDefinitionPtr FindMetaModifierDefinitionShared(FName CodeName)
{
	const FMutableDefinitionPtr* Found = GetTables().Definitions.Find(CodeName);
	return Found ? FMetaModifierDefinitionPtr(*Found) : nullptr;
}

const FMetaModifierDefinition* FindMetaModifierDefinition(FName CodeName)
{
	const FMutableDefinitionPtr* Found = GetTables().Definitions.Find(CodeName);
	return Found ? Found->Get() : nullptr;
}

FMetaModifierDefinitionPtr FindMetaModifierDefinitionByKeys(EMetaModifierType Type, FName Part1, FName Part2, FName PartType1, FName PartType2)
{
	// A None key accepts anything, so with all four None the first definition of the type is
	// returned. FName equality ignores case.
	auto Matches = [](FName Wanted, FName Held) { return Wanted.IsNone() || Wanted == Held; };
	for (const TPair<FName, FMutableDefinitionPtr>& Entry : GetTables().Definitions)
	{
		const FMetaModifierDefinition& Definition = *Entry.Value;
		if (Definition.Type == Type && Matches(Part1, Definition.Part1) && Matches(Part2, Definition.Part2) && Matches(PartType1, Definition.PartType1)
			&& Matches(PartType2, Definition.PartType2))
		{
			return Entry.Value;
		}
	}
	return nullptr;
}

void GetMetaModifierDefinitionsOfTypes(const TSet<EMetaModifierType>& Types, TArray<FMetaModifierDefinitionPtr>& Out)
{
	// Reset, not Empty: a caller that reserved for the whole registry keeps its one allocation.
	Out.Reset();
	for (const TPair<FName, FMutableDefinitionPtr>& Entry : GetTables().Definitions)
	{
		if (Types.Contains(Entry.Value->Type))
		{
			Out.Add(Entry.Value);
		}
	}
}

void GetMetaModifierDefinitionsOfType(EMetaModifierType Type, TArray<FMetaModifierDefinitionPtr>& Out)
{
	GetMetaModifierDefinitionsOfTypes(TSet<EMetaModifierType>{Type}, Out);
}

void GetMetaModifierDefinitionsOfTypeMatching(EMetaModifierType Type, FName PartType1, FName PartType2, TArray<FMetaModifierDefinitionPtr>& Out)
{
	GetMetaModifierDefinitionsOfType(Type, Out);
	// Works on the gathered list; RemoveAll keeps the remaining order, and with both keys None it
	// removes nothing.
	Out.RemoveAll([PartType1, PartType2](const FMetaModifierDefinitionPtr& Definition) {
		return (!PartType1.IsNone() && Definition->PartType1 != PartType1) || (!PartType2.IsNone() && Definition->PartType2 != PartType2);
	});
}

void GetItemDefinitionCodeNames(EItemDefinitionTable Table, const TSet<EMetaModifierType>& Types, TArray<FName>& Out)
{
	Out.Empty();
	for (const TPair<FName, FMutableDefinitionPtr>& Entry : TableOf(Table))
	{
		if (Types.Contains(Entry.Value->Type))
		{
			Out.Add(Entry.Key);
		}
	}
}

// A code name found in several sections counts once.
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

const TMap<FName, FChallengeModifierSpawnInfo>& GetChallengeModifierSpawnInfos()
{
	return GetTables().ChallengeModifiers;
}

const TMap<FName, FSkillTreeNode>& GetSkillTreeNodes()
{
	return GetTables().SkillNodes;
}
