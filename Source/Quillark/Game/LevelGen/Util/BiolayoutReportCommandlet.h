#pragma once

#include "CoreMinimal.h"
#include "Commandlets/Commandlet.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/Util/BiolayoutReport.h"
#include "BiolayoutReportCommandlet.generated.h"

class UDataTable;

/**
 * The layout report ("-run=BiolayoutReport"): what the biome configs' level-gen tables ask the
 * offline generation for, set against the layouts the cache folders hold, written as the data
 * table "BiolayoutReport" under Maps/Generators/OfflineLevelGen/ of the content folder (the
 * asset and its rows file). Main answers 0 when the report was written, 1 otherwise (no config
 * with a usable table, or the files could not be written).
 */
UCLASS()
class QUILLARK_API UBiolayoutReportCommandlet : public UCommandlet
{
	GENERATED_BODY()

public:
	virtual int32 Main(const FString& Params) override;

	// The patterns of every biome config under the content folder's Biomes/.
	void CollectReportPatterns();
	// One pattern per row of a level-gen table: the flag folders the row fills.
	void ParseDataTable(const UDataTable* Table);
	// The layouts of every cache folder, counted against the patterns.
	void CatalogBiolayoutCache();
	// The rows of the report, the unmatched folders' last.
	TArray<FBiolayoutReport> MakeReportRows() const;
	// Writes the report's rows file and asset; false when nothing was collected or a file could
	// not be written.
	bool CreateBiolayoutReport() const;

	// The biome a cache folder is of: the longest biome name it contains, ignoring case, so that
	// "CitadelPast" is not Citadel; NoBiome for none.
	static EBiome DetermineBiomeOfDirectory(const FString& Name);

private:
	struct FReportPattern
	{
		FString TableName;
		FName RowName;
		TArray<FString> FlagStrings;
		// Per flag string: template folder (empty for the flag folder itself) to layouts.
		TArray<TMap<FString, int32>> TemplateCounts;
		// Per flag string: file name to the seeds in it.
		TArray<TMap<FString, TArray<uint32>>> SeedFiles;
	};

	static void GetLevelSeeds(const FString& Folder, TMap<FString, TArray<uint32>>& OutSeeds);
	void CatalogLayouts(const FString& Archetype, const FString& FlagFolder, const FString& TemplateFolder, const TMap<FString, TArray<uint32>>& Seeds);
	static FBiolayoutReport MakeRow(const FReportPattern& Pattern);

	TMap<EBiome, TArray<FReportPattern>> ReportPatterns;
	TArray<FString> UnmatchedLayouts;
	int32 UnmatchedLayoutCount = 0;
};
