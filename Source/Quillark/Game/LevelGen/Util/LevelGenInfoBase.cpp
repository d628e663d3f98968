/*
 * Reads the flags of a level-gen row by reflection and expands them into the flag sets to generate
 * layouts for. GetFlagFields supplies the fields to both GetFlagNames and GetFlagCombinations, so
 * names and sets agree. The combination pass sorts the flags that are on from those that are open,
 * doubles the list for each further open flag, and appends the fixed flags at the end.
 */
#include "LevelGenInfoBase.h"

#include "Game/LevelGen/Util/AlienForestLevelGenInfo.h"
#include "Game/LevelGen/Util/SwampLevelGenInfo.h"
#include "Game/LevelGen/Util/CitadelLevelGenInfo.h"
#include "Game/LevelGen/Util/CrimsonDesertLevelGenInfo.h"
#include "Game/LevelGen/Util/UnderwaterRuinsLevelGenInfo.h"
#include "Game/LevelGen/Util/IceComplexLevelGenInfo.h"
#include "Game/LevelGen/Util/TimelessTowerLevelGenInfo.h"
#include "Game/LevelGen/Util/TimelessTower_OpenLevelGenInfo.h"
#include "Game/LevelGen/Util/NightmareLevelGenInfo.h"
#include "Game/LevelGen/Util/FlagOption.h"
#include "UObject/BoolProperty.h"
#include "UObject/EnumProperty.h"
#include "UObject/FieldIterator.h"
#include "UObject/NumericProperty.h"

TArray<FProperty*> FLevelGenInfoBase::GetFlagFields(const UScriptStruct* RecordType)
{
	TArray<FProperty*> Fields;
	// A biome for which GetRecordTypeOfBiome gives null thus has an empty flag list.
	if (RecordType == nullptr)
	{
		return Fields;
	}
	// Without ExcludeSuper, the base's NumberOfMaps and bChallengeMode would count as flags.
	for (TFieldIterator<FProperty> It(RecordType, EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		Fields.Add(*It);
	}
	return Fields;
}

TArray<FName> FLevelGenInfoBase::GetFlagNames(const UScriptStruct* RecordType)
{
	TArray<FName> Names;
	for (const FProperty* Field : GetFlagFields(RecordType))
	{
		Names.Add(Field->GetFName());
	}
	return Names;
}

TArray<TArray<FName>> FLevelGenInfoBase::GetFlagCombinations(const FLevelGenInfoBase& Row)
{
	TArray<FName> Fixed;
	TArray<FName> Both;
	for (const FProperty* Field : GetFlagFields(Row.ActualStaticStruct()))
	{
		const void* Value = Field->ContainerPtrToValuePtr<void>(&Row);
		// A field of some other property type keeps this value: it is listed among the flag names
		// but is in no set.
		int64 Option = static_cast<int64>(EFlagOption::EFalse);
		if (const FBoolProperty* Flag = CastField<FBoolProperty>(Field))
		{
			Option = static_cast<int64>(Flag->GetPropertyValue(Value) ? EFlagOption::ETrue : EFlagOption::EFalse);
		}
		else if (const FEnumProperty* Enum = CastField<FEnumProperty>(Field))
		{
			// An enum class property wraps an integer property, and the value is read through
			// that.
			Option = Enum->GetUnderlyingProperty()->GetSignedIntPropertyValue(Value);
		}
		else if (const FNumericProperty* Number = CastField<FNumericProperty>(Field))
		{
			Option = Number->GetSignedIntPropertyValue(Value);
		}
		if (Option == static_cast<int64>(EFlagOption::ETrue))
		{
			Fixed.Add(Field->GetFName());
		}
		else if (Option == static_cast<int64>(EFlagOption::EBoth))
		{
			Both.Add(Field->GetFName());
		}
	}
	TArray<TArray<FName>> Combinations;
	for (const FName& Flag : Both)
	{
		// The first open flag starts the list itself, since doubling an empty list would leave it
		// empty.
		if (Combinations.Num() == 0)
		{
			Combinations = {{Flag}, {}};
			continue;
		}
		TArray<TArray<FName>> Doubled;
		for (const TArray<FName>& Combination : Combinations)
		{
			Doubled.Add(Combination);
			Doubled.Last().Add(Flag);
			Doubled.Add(Combination);
		}
		Combinations = MoveTemp(Doubled);
	}
	// With no EBoth flag there is still one set, so the row is not lost; if only F is on, that set
	// becomes {F} below.
	if (Combinations.Num() == 0)
	{
		Combinations.AddDefaulted();
	}
	for (TArray<FName>& Combination : Combinations)
	{
		Combination.Append(Fixed);
	}
	return Combinations;
}

UScriptStruct* FLevelGenInfoBase::GetRecordTypeOfBiome(EBiome Biome)
{
	switch (Biome)
	{
	case EBiome::AlienForest:
		return FAlienForestLevelGenInfo::StaticStruct();
	case EBiome::Swamp:
		return FSwampLevelGenInfo::StaticStruct();
	case EBiome::Citadel:
		return FCitadelLevelGenInfo::StaticStruct();
	case EBiome::CrimsonDesert:
		return FCrimsonDesertLevelGenInfo::StaticStruct();
	case EBiome::UnderwaterRuins:
		return FUnderwaterRuinsLevelGenInfo::StaticStruct();
	case EBiome::IceComplex:
		return FIceComplexLevelGenInfo::StaticStruct();
	case EBiome::TimelessTower:
		return FTimelessTowerLevelGenInfo::StaticStruct();
	case EBiome::TimelessTower_Open:
		return FTimelessTower_OpenLevelGenInfo::StaticStruct();
	case EBiome::Nightmare:
		return FNightmareLevelGenInfo::StaticStruct();
	default:
		return nullptr;
	}
}
