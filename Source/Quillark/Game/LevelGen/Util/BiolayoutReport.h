#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "BiolayoutReport.generated.h"

// One row of the layout report: what the layout cache holds for one row of a biome's level-gen
// table ("Unmatched Layouts" in the last row: cache folders no row asks for).
USTRUCT(BlueprintType)
struct QUILLARK_API FBiolayoutReport : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Report")
	FString LevelGenTable;
	UPROPERTY(EditAnywhere, Category = "Report")
	FName LevelGenRow;
	UPROPERTY(EditAnywhere, Category = "Report")
	int32 NumLayouts = 0;
	// The row's flag combinations (1 for a challenge row).
	UPROPERTY(EditAnywhere, Category = "Report")
	int32 NumFlagVariations = 0;
	// Flag-and-template folders found with layouts.
	UPROPERTY(EditAnywhere, Category = "Report")
	int32 NumFlagTemplateVariations = 0;
	UPROPERTY(EditAnywhere, Category = "Report")
	int32 LowestVariationCount = 0;
	// Files holding a seed another file of the same flag variation holds.
	UPROPERTY(EditAnywhere, Category = "Report")
	TArray<FString> SeedConflicts;
	// The folders with the fewest layouts (flag string + "/" + template folder); empty when all
	// have as many. In the last row: the unmatched folders.
	UPROPERTY(EditAnywhere, Category = "Report")
	TArray<FString> LowestVariations;
};
