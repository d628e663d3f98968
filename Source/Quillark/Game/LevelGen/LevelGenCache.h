#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelGenParameters.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/Function.h"
#include "LevelGenCache.generated.h"

class ALevelGenBaseActor;
class FArchive;
class UBiomeManager;
class ULevelGenMap;
struct FOfflineLevelGenPattern;

/**
 * Stored layouts. A ".biolayout" file holds a batch of map blobs with the seeds they were
 * generated from; all integers little-endian:
 *
 *   0        int32    N, the number of layouts (never below 1)
 *   4        uint32   N seeds, in saving order
 *   4 + 4N   int32    N again
 *   8 + 4N   uint32   N offsets: the file position of each layout's record
 *   8 + 8N   records  per layout: int32 length, then the map blob (FLevelGenMapBlob)
 *
 * A file is named "<first seed>-<N>.biolayout" (unsigned decimal); the count after the last '-'
 * is the file's weight when one is picked. Saved layouts collect in a process-wide batch, the
 * accumulator, until it is flushed as one file. Game thread only.
 *
 * Files are read as outside input: a header that does not fit the file, offsets that do not rise
 * or point outside it, or a record longer than the bytes left read as nothing.
 *
 * Where layouts live: <content>/LevelGen/<archetype>/<flag string>[/<template string>] for normal
 * runs, <content>/LevelGen/<archetype>/Challenge for daily challenges, and the whole archetype
 * folder while "ZRN.ForceIdenticalLevelGen" is on. The flag string has one '0' or '1' per flag
 * field of the biome's flag record; the template string one index per template set ("x" for a
 * negative one). A load leaves one status text (GetLastLoadStatus): "Error-A" (no actor),
 * "Error-F:<folder>" (no file), "Error-L:<file>/<seed>" (not opened), "Error-N:<file>/<seed>"
 * (nothing read), "Error-D:<file>/<seed>" (not decoded), or "<short folder>/<seed>" on success.
 */
UCLASS()
class QUILLARK_API ULevelGenCache : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	using FLayoutChooser = TFunctionRef<int32(const TArray<uint32>& Seeds)>;

	// Writes one file to an archive positioned at its start, ending in the check trailer (its
	// word and the CRC-32 of the bytes before it); nothing for no archive or no seeds.
	static void WriteBiolayoutFile(FArchive* Archive, const TArray<uint32>& Seeds, const TArray<TArray<uint8>>& LevelDatas);
	// Both lists from position 0; both empty when the header does not fit the file or a file
	// with a check trailer does not match it (files without one are of the first version).
	static void ReadBiolayoutFileHeader(FArchive* Archive, TArray<uint32>& OutSeeds, TArray<uint32>& OutOffsets);
	// The blob of the layout the chooser picks from the seeds, and its seed; 0 and nothing read
	// for no archive, a bad header or check value, an index outside the lists or a record that
	// does not fit, with what is wrong in OutFault when given (empty on success).
	static uint32 ReadBiolayoutLevelData(FArchive* Archive, FLayoutChooser Chooser, TArray<uint8>& OutData, FString* OutFault = nullptr);

	// The seeds of a file; empty when it cannot be read.
	static void ReadLevelSeeds(const FString& Path, TArray<uint32>& OutSeeds);
	// The number right after the last '-' of a file name (7-12.biolayout: 12); 0 when there is
	// none or it is not positive.
	static int32 GetSeedNum(const FString& Name);

	/**
	 * The index of the layout a load takes from a file holding Seeds: the first while
	 * "ZRN.ForceIdenticalLevelGen" is set; for a load locked to a seed the first equal to
	 * LockedSeed (-1 when the file has none); otherwise the fraction of one stream step from
	 * Base, spread evenly over the seeds (0 for no seeds).
	 */
	static int32 ChooseLayoutIndex(const TArray<uint32>& Seeds, uint32 Base, bool bLockToSeed, uint32 LockedSeed);
	// Whether a load that finds no layout for the player's flags resets them to the fallback
	// flags and looks again ("ZRN.LevelGenFlagFallback").
	static bool IsFlagFallbackEnabled();

	/**
	 * Writes the pending batch as one file in AccumulatingFolder, through a temporary file
	 * renamed into place. A batch file of the same name is never replaced: the new one is named
	 * "<first seed>-<N>_<k>.biolayout" with the first free k. On success the batch empties and
	 * the answer is true; with nothing pending, or when the file cannot be written, the answer
	 * is false and the batch is kept. The unwritten batches of earlier folders are tried first.
	 */
	static bool TryFlushAccumulator();
	// Layouts saved but not yet in a file: the pending batch or an unwritten one.
	static bool HasUnwrittenLayouts();

	/**
	 * Loads a stored layout for the actor's biome and the parameters' flags into Destination and
	 * rebases it onto the boot environment's start room. With no file for the flags (and
	 * "ZRN.LevelGenFlagFallback" on) the biome's fallback flags are tried; the player's saved
	 * flags change only when that finds a layout.
	 */
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	static bool LoadLevelGen(ULevelGenMap* Destination, ALevelGenBaseActor* LevelGenActor, FLevelGenParameters Parameters, bool LockToSeed);
	// The layout generated from Seed, searched in every template folder of the current flags.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	static bool LoadSpecificSeed(ULevelGenMap* Destination, ALevelGenBaseActor* LevelGenActor, FLevelGenParameters Parameters, int32 Seed);
	// The layout of Seed in one file (a resumed run's). The path comes from a save: only a
	// ".biolayout" file under the cache root is opened.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	static bool LoadSpecificLayout(ULevelGenMap* Destination, ALevelGenBaseActor* LevelGenActor, FString LayoutPath, int32 Seed);
	// A resume point names its layout relative to the cache root, never by a path of the machine:
	// the name of a loaded layout file (empty for one outside the cache), whether a name read
	// from a save is such a name (relative, no "..", no backslash, a ".biolayout"), and the file
	// a checked name stands for (empty for one that is not).
	static FString MakeStoredLayoutName(const FString& LayoutFile);
	static bool IsStoredLayoutName(const FString& Name);
	static FString ResolveStoredLayoutName(const FString& Name);
	// Adds the actor's finished map to the pending batch of its folder, first flushing a batch of
	// another folder; true means pending (or flushed), not yet written. False when that flush
	// failed: the other folder's batch is kept among the unwritten ones.
	static bool SaveLevelGen(ALevelGenBaseActor* LevelGenActor, const FLevelGenParameters& Parameters, const FOfflineLevelGenPattern& Pattern);
	// The names of the flags set in FlagString, each followed by ", "; an error text first when
	// the string's length is not the biome's flag count.
	UFUNCTION(BlueprintPure, Category = "LevelGen")
	static FString GetFlagNames(EBiome Biome, FString FlagString);
	// The last status; an error status has a line feed and the last flag names appended.
	UFUNCTION(BlueprintPure, Category = "LevelGen")
	static FString GetLastLoadStatus();
	static void SetLastLoadStatus(const FString& Status) { LastLoadStatus = Status; }
	// <content>/LevelGen: every layout path a load opens lies below it.
	static FString GetCacheRoot();

	// The pending batch: its folder and, index for index, the seeds and blobs saved so far.
	static FString AccumulatingFolder;
	static TArray<uint32> AccumulatingSeeds;
	static TArray<TArray<uint8>> AccumulatingLevelDatas;
	// Batches whose file could not be written when the next save changed folder, oldest first:
	// kept whole, never mixed into another folder's batch.
	struct FLayoutBatch
	{
		FString Folder;
		TArray<uint32> Seeds;
		TArray<TArray<uint8>> LevelDatas;
	};
	static TArray<FLayoutBatch> UnwrittenBatches;

protected:
	// The file (and the folder searched) a load takes for the actor; empty when none fits.
	static void ChooseBiolayoutFile(UBiomeManager* BiomeManager, ALevelGenBaseActor* Actor, const FLevelGenParameters& Parameters, bool LockToSeed,
		FString& OutFile, FString& OutFolder);
	// Weighted by the batch size in each name ("9-3.biolayout" weighs 3; none or below 1: 10).
	static FString ChooseEvenChanceFilename(const TArray<FString>& Files, FRandomStream& Stream);
	static FString ChooseForceIdenticalFilename(const TArray<FString>& Files);
	static FString ChooseLockSeedFilename(const TArray<FString>& Files, const FLevelGenParameters& Parameters);
	static FString GetArchetypeFolderPath(const ALevelGenBaseActor* Actor);
	static FString GetChallengeFolderPath(const ALevelGenBaseActor* Actor);
	static FString GetForceIdenticalFolderPath(const ALevelGenBaseActor* Actor);
	static FString GetRegularFolderPath(const ALevelGenBaseActor* Actor, const FLevelGenParameters& Parameters, const TArray<int32>& Templates);
	static FString GetGameFlagString(const FLevelGenParameters& Parameters, EBiome Biome);
	static FString GetTemplateString(const TArray<int32>& Templates);
	static TArray<int32> GetTemplates(ALevelGenBaseActor* Actor);
	static TArray<int32> GetTemplates(const FOfflineLevelGenPattern& Pattern);
	// The parameters with the biome's layout flags replaced by its fallback flags; the save game
	// is not touched. False when the biome has no fallback (no config, table or rows).
	static bool GetFallbackParameters(UBiomeManager* BiomeManager, const FLevelGenParameters& Parameters, FLevelGenParameters& OutParameters, TArray<FName>& OutCleared);
	// Writes the fallback into the save game and the game state's parameters.
	static void SetFallbackFlags(UBiomeManager* BiomeManager, const TArray<FName>& Cleared, FLevelGenParameters& Parameters);
	static bool LoadLevelGen_Internal(ULevelGenMap* Destination, ALevelGenBaseActor* Actor, const FLevelGenParameters& Parameters, bool LockToSeed,
		const FString& File, const FString& Folder);
	static void RebaseToBootEnvironment(ULevelGenMap* Destination, ALevelGenBaseActor* Actor);
	static uint32 ReadChosenLayout(FArchive& Ar, FLayoutChooser Chooser, TArray<uint8>& OutData, FString& OutFault);

	static FString LastLoadStatus;
	static FString LastFlagNames;

	// The blob of the actor's finished map; empty while it is not finished or has no map.
	static TArray<uint8> SerializeGeneratedMap(ALevelGenBaseActor* Actor);
	// Fills Map, a new empty map, from Data; true only when the whole layout was read.
	static bool DeserializeGeneratedMap(TArray<uint8> Data, ULevelGenMap* Map);
};
