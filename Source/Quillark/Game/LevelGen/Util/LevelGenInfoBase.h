#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "Game/Biomes/BiomeTypes.h"
#include "LevelGenInfoBase.generated.h"

class FProperty;

/**
 * A row of a biome's level-gen table: how many layouts offline generation makes, and (in the
 * fields of the biome's own record type, each a bool or an EFlagOption) the persistent flags its
 * layouts depend on. The flag names are those fields' names in declaration order.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenInfoBase : public FTableRowBase
{
	GENERATED_BODY()

	virtual ~FLevelGenInfoBase() = default;

	// The reflected struct of the concrete record type.
	virtual UScriptStruct* ActualStaticStruct() const { return StaticStruct(); }

	// The flag fields of a record type (its own fields, not the base's), in order.
	static TArray<FProperty*> GetFlagFields(const UScriptStruct* RecordType);
	static TArray<FName> GetFlagNames(const UScriptStruct* RecordType);
	/**
	 * The flag sets a row's layouts are made for: every flag set on (a true bool, ETrue) in each,
	 * and each EBoth flag on and off, so k EBoth flags give 2^k sets. For EBoth flags A then B
	 * the order is {A, B}, {A}, {B}, {}, each with the flags set on after them.
	 */
	static TArray<TArray<FName>> GetFlagCombinations(const FLevelGenInfoBase& Row);
	// The record type of a biome, null for one without flags.
	static UScriptStruct* GetRecordTypeOfBiome(EBiome Biome);

	// Not reflected: each record type's constructor sets it.
	EBiome Biome = EBiome::NoBiome;

	UPROPERTY(EditAnywhere, Category = "LevelGen")
	int32 NumberOfMaps = 0;

	UPROPERTY(EditAnywhere, Category = "LevelGen")
	bool bChallengeMode = false;
};
