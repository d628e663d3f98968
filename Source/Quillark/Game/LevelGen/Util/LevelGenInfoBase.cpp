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
#include "UObject/FieldIterator.h"

TArray<FProperty*> FLevelGenInfoBase::GetFlagFields(const UScriptStruct* RecordType)
{
	TArray<FProperty*> Fields;
	if (RecordType == nullptr)
	{
		return Fields;
	}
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
