/*
 * Compares the layout folders in the cache with the flag folders the biome tables ask for, and
 * writes the result as a data table. Main first collects one pattern per table row, then walks the
 * cache and credits layout counts to matching patterns, and last turns the patterns into report
 * rows. The order matters: ReportPatterns has to be filled before the walk, since a folder with
 * layouts but no pattern goes to UnmatchedLayouts. Matching goes by folder names, so the flag
 * strings built here must be spelled as the cache spells them.
 */
#include "Game/LevelGen/Util/BiolayoutReportCommandlet.h"

#include "Engine/DataTable.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/Util/LevelGenInfoBase.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	const TCHAR* const ReportFolder = TEXT("Maps/Generators/OfflineLevelGen");
	const TCHAR* const ReportName = TEXT("BiolayoutReport");

	// The sub-folders directly in Folder, by name.
	TArray<FString> SubFolders(const FString& Folder)
	{
		TArray<FString> Names;
		IFileManager::Get().FindFiles(Names, *(Folder / TEXT("*")), false, true);
		// Sorting makes the walk, and with it the order of unmatched folders in the report,
		// independent of the order the file system lists them in.
		Names.Sort();
		return Names;
	}

	// Whole or not at all: a temporary file renamed into place.
	bool WriteTextFile(const FString& Path, const FString& Text)
	{
		const FString Temp = Path + TEXT(".tmp");
		IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true);
		// The move replaces an existing report only after the new text was saved in full; if
		// either call fails, the temporary file is deleted.
		if (!FFileHelper::SaveStringToFile(Text, *Temp, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM) || !IFileManager::Get().Move(*Path, *Temp, true))
		{
			IFileManager::Get().Delete(*Temp, false, false, true);
			return false;
		}
		return true;
	}

	// One digit per flag in declaration order: for flags A, B, C and the set {A, C} the result is
	// "101". A record type without flags gives an empty string, which CatalogLayouts matches to
	// layouts lying directly in the archetype folder.
	FString FlagString(const TArray<FName>& FlagNames, const TArray<FName>& Combination)
	{
		FString Text;
		for (const FName& Flag : FlagNames)
		{
			Text.AppendChar(Combination.Contains(Flag) ? TEXT('1') : TEXT('0'));
		}
		return Text;
	}
}

int32 UBiolayoutReportCommandlet::Main(const FString& Params)
{
	CollectReportPatterns();
	CatalogBiolayoutCache();
	return CreateBiolayoutReport() ? 0 : 1;
}

void UBiolayoutReportCommandlet::CollectReportPatterns()
{
	const FString Folder = FPaths::ProjectContentDir() / TEXT("Biomes");
	TArray<FString> Files;
	IFileManager::Get().FindFiles(Files, *(Folder / TEXT("*.asset")), true, false);
	Files.Sort();
	for (const FString& File : Files)
	{
		// Content classes (a "Begin Class" asset) are no configs.
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *(Folder / File)) || Text.Contains(TEXT("Begin Class")))
		{
			continue;
		}
		const FString Name = FPaths::GetBaseFilename(File);
		const UBiomeConfig* Config = Cast<UBiomeConfig>(LoadObject<UObject>(nullptr, *FString::Printf(TEXT("/Game/Biomes/%s.%s"), *Name, *Name)));
		if (Config != nullptr)
		{
			ParseDataTable(Config->LevelGenInfoTable);
		}
	}
}

void UBiolayoutReportCommandlet::ParseDataTable(const UDataTable* Table)
{
	const UScriptStruct* RowType = Table != nullptr ? Table->GetRowStruct() : nullptr;
	if (RowType == nullptr || !RowType->IsChildOf(FLevelGenInfoBase::StaticStruct()))
	{
		return;
	}
	for (const FName& RowName : Table->GetRowNames())
	{
		const FLevelGenInfoBase* Row = Table->FindRow<FLevelGenInfoBase>(RowName, TEXT("BiolayoutReport"), false);
		if (Row == nullptr)
		{
			continue;
		}
		// Filed under the row's own biome rather than the config's; the cache side looks patterns
		// up by the biome found in the folder name.
		FReportPattern& Pattern = ReportPatterns.FindOrAdd(Row->Biome).AddDefaulted_GetRef();
		Pattern.TableName = Table->GetName();
		Pattern.RowName = RowName;
		if (Row->bChallengeMode)
		{
			Pattern.FlagStrings.Add(TEXT("Challenge"));
		}
		else
		{
			const TArray<FName> FlagNames = FLevelGenInfoBase::GetFlagNames(Row->ActualStaticStruct());
			for (const TArray<FName>& Combination : FLevelGenInfoBase::GetFlagCombinations(*Row))
			{
				Pattern.FlagStrings.Add(FlagString(FlagNames, Combination));
			}
		}
		// These arrays run parallel to FlagStrings: the same index in each belongs to the same
		// flag string. CatalogLayouts and MakeReportRows pass over a pattern whose TemplateCounts
		// differ in size.
		Pattern.TemplateCounts.SetNum(Pattern.FlagStrings.Num());
		Pattern.SeedFiles.SetNum(Pattern.FlagStrings.Num());
	}
}

void UBiolayoutReportCommandlet::CatalogBiolayoutCache()
{
	const FString Root = ULevelGenCache::GetCacheRoot();
	TMap<FString, TArray<uint32>> Seeds;
	for (const FString& Archetype : SubFolders(Root))
	{
		for (const FString& Flags : SubFolders(Root / Archetype))
		{
			// Layouts may lie at three depths, so each level is counted after its sub-folders,
			// with empty names for the levels below it.
			for (const FString& Template : SubFolders(Root / Archetype / Flags))
			{
				GetLevelSeeds(Root / Archetype / Flags / Template, Seeds);
				CatalogLayouts(Archetype, Flags, Template, Seeds);
			}
			GetLevelSeeds(Root / Archetype / Flags, Seeds);
			CatalogLayouts(Archetype, Flags, FString(), Seeds);
		}
		GetLevelSeeds(Root / Archetype, Seeds);
		CatalogLayouts(Archetype, FString(), FString(), Seeds);
	}
}

void UBiolayoutReportCommandlet::GetLevelSeeds(const FString& Folder, TMap<FString, TArray<uint32>>& OutSeeds)
{
	// The walk reuses one map for all folders; without the reset a folder would also count the
	// previous one's layouts.
	OutSeeds.Reset();
	TArray<FString> Files;
	IFileManager::Get().FindFiles(Files, *(Folder / TEXT("*")), true, false);
	Files.Sort();
	for (const FString& File : Files)
	{
		TArray<uint32> FileSeeds;
		ULevelGenCache::ReadLevelSeeds(Folder / File, FileSeeds);
		OutSeeds.Add(File, MoveTemp(FileSeeds));
	}
}

void UBiolayoutReportCommandlet::CatalogLayouts(const FString& Archetype, const FString& FlagFolder, const FString& TemplateFolder,
	const TMap<FString, TArray<uint32>>& Seeds)
{
	int32 Sum = 0;
	for (const TPair<FString, TArray<uint32>>& File : Seeds)
	{
		Sum += File.Value.Num();
	}
	// A folder without seeds is reported neither as matched nor as unmatched.
	if (Sum == 0)
	{
		return;
	}
	TArray<FReportPattern>* Patterns = Archetype.IsEmpty() ? nullptr : ReportPatterns.Find(DetermineBiomeOfDirectory(Archetype));
	for (int32 Index = 0; Patterns != nullptr && Index < Patterns->Num(); ++Index)
	{
		FReportPattern& Pattern = (*Patterns)[Index];
		const int32 Variation = Pattern.TemplateCounts.Num() == Pattern.FlagStrings.Num()
			? Pattern.FlagStrings.IndexOfByPredicate([&FlagFolder](const FString& Flags) { return Flags.Equals(FlagFolder, ESearchCase::IgnoreCase); })
			: INDEX_NONE;
		// The first row of the biome with this flag string takes the layouts; a later row with the
		// same string gets none of them.
		if (Variation != INDEX_NONE)
		{
			Pattern.TemplateCounts[Variation].Add(TemplateFolder, Sum);
			Pattern.SeedFiles[Variation].Append(Seeds);
			return;
		}
	}
	// Empty levels keep their slashes, so layouts directly in an archetype folder X are listed as
	// "X//".
	UnmatchedLayouts.Add(Archetype + TEXT("/") + FlagFolder + TEXT("/") + TemplateFolder);
	UnmatchedLayoutCount += Sum;
}

EBiome UBiolayoutReportCommandlet::DetermineBiomeOfDirectory(const FString& Name)
{
	const UEnum* Biomes = StaticEnum<EBiome>();
	EBiome Found = EBiome::NoBiome;
	int32 FoundLength = 0;
	for (int64 Value = 0; Value < static_cast<int64>(EBiome::COUNT); ++Value)
	{
		const FString Biome = Biomes->GetNameStringByValue(Value);
		// The comparison is strict, so of two matching names of equal length the lower enum value
		// wins, and an empty name cannot match.
		if (Biome.Len() > FoundLength && Name.Contains(Biome, ESearchCase::IgnoreCase))
		{
			Found = static_cast<EBiome>(Value);
			FoundLength = Biome.Len();
		}
	}
	return Found;
}

FBiolayoutReport UBiolayoutReportCommandlet::MakeRow(const FReportPattern& Pattern)
{
	FBiolayoutReport Row;
	Row.LevelGenTable = Pattern.TableName;
	Row.LevelGenRow = Pattern.RowName;
	Row.NumFlagVariations = Pattern.FlagStrings.Num();
	for (int32 Variation = 0; Variation < Pattern.FlagStrings.Num(); ++Variation)
	{
		// A seed in two files of one variation: both files are named.
		TMap<uint32, FString> FileOfSeed;
		TSet<FString> Conflicting;
		for (const TPair<FString, TArray<uint32>>& File : Pattern.SeedFiles[Variation])
		{
			for (const uint32 Seed : File.Value)
			{
				if (const FString* Earlier = FileOfSeed.Find(Seed))
				{
					// FileOfSeed keeps the first file seen with a seed, and the set lists a file
					// once per variation however many seeds it shares.
					Conflicting.Add(*Earlier);
					Conflicting.Add(File.Key);
				}
				else
				{
					FileOfSeed.Add(Seed, File.Key);
				}
			}
		}
		Row.SeedConflicts.Append(Conflicting.Array());
		for (const TPair<FString, int32>& Template : Pattern.TemplateCounts[Variation])
		{
			Row.NumLayouts += Template.Value;
			++Row.NumFlagTemplateVariations;
			const FString Name = Pattern.FlagStrings[Variation] + TEXT("/") + Template.Key;
			// Counts of 5, 3 and 3 run like this: 5 starts the list, the first 3 replaces it and
			// the second joins it, leaving a lowest count of 3 with two names. A flag string
			// without layouts has no entry here and does not lower the count to 0.
			if (Row.LowestVariations.Num() == 0 || Template.Value < Row.LowestVariationCount)
			{
				Row.LowestVariationCount = Template.Value;
				Row.LowestVariations = {Name};
			}
			else if (Template.Value == Row.LowestVariationCount)
			{
				Row.LowestVariations.Add(Name);
			}
		}
	}
	// When all folders tie, as with 4, 4 and 4, the list holds all three names and is emptied,
	// while LowestVariationCount stays 4. A single folder ends the same way.
	if (Row.LowestVariations.Num() == Row.NumFlagTemplateVariations)
	{
		Row.LowestVariations.Reset();
	}
	return Row;
}

TArray<FBiolayoutReport> UBiolayoutReportCommandlet::MakeReportRows() const
{
	TArray<FBiolayoutReport> Rows;
	for (const TPair<EBiome, TArray<FReportPattern>>& Biome : ReportPatterns)
	{
		for (const FReportPattern& Pattern : Biome.Value)
		{
			if (Pattern.TemplateCounts.Num() == Pattern.FlagStrings.Num() && Pattern.SeedFiles.Num() == Pattern.FlagStrings.Num())
			{
				Rows.Add(MakeRow(Pattern));
			}
		}
	}
	FBiolayoutReport& Unmatched = Rows.AddDefaulted_GetRef();
	Unmatched.LevelGenTable = TEXT("Unmatched Layouts");
	Unmatched.NumLayouts = UnmatchedLayoutCount;
	Unmatched.LowestVariations = UnmatchedLayouts;
	return Rows;
}

bool UBiolayoutReportCommandlet::CreateBiolayoutReport() const
{
	if (ReportPatterns.Num() == 0)
	{
		UE_LOG(LevelGen, Error, TEXT("BiolayoutReport: no biome config with a level-gen table; no report"));
		return false;
	}
	UDataTable* Table = NewObject<UDataTable>(GetTransientPackage(), ReportName);
	Table->RowStruct = FBiolayoutReport::StaticStruct();
	const TArray<FBiolayoutReport> Rows = MakeReportRows();
	for (int32 Index = 0; Index < Rows.Num(); ++Index)
	{
		Table->AddRow(*FString::FromInt(Index + 1), Rows[Index]);
	}
	const FString RowsFile = FString(ReportFolder) / ReportName + TEXT(".csv");
	const FString Asset = FString::Printf(TEXT("; The layout report: the layouts of the cache against what the biomes' level-gen tables ask for,\n")
											 TEXT("; written by the host's -run=BiolayoutReport.\n")
											 TEXT("Begin Object Class=/Script/Engine.DataTable\n\tRowStruct=/Script/Quillark.BiolayoutReport\n\tRowsFile=\"%s\"\nEnd Object\n"),
		*RowsFile);
	const FString ContentDir = FPaths::ProjectContentDir();
	// The rows file goes first, and && stops there on failure, so the asset is not written to
	// point at rows that were not saved.
	const bool bWritten = WriteTextFile(ContentDir / RowsFile, Table->GetTableAsCSV()) && WriteTextFile(ContentDir / ReportFolder / ReportName + TEXT(".asset"), Asset);
	Table->MarkAsGarbage();
	if (!bWritten)
	{
		UE_LOG(LevelGen, Error, TEXT("BiolayoutReport: the report could not be written under %s"), *(ContentDir / ReportFolder));
		return false;
	}
	UE_LOG(LevelGen, Log, TEXT("BiolayoutReport: %d rows, %d layouts in unmatched folders"), Rows.Num(), UnmatchedLayoutCount);
	return true;
}
