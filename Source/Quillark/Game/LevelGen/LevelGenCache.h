#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/Function.h"
#include "LevelGenCache.generated.h"

class ALevelGenBaseActor;
class FArchive;
class ULevelGenMap;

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
 */
UCLASS()
class QUILLARK_API ULevelGenCache : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	using FLayoutChooser = TFunctionRef<int32(const TArray<uint32>& Seeds)>;

	// Writes one file to an archive positioned at its start; nothing for no archive or no seeds.
	static void WriteBiolayoutFile(FArchive* Archive, const TArray<uint32>& Seeds, const TArray<TArray<uint8>>& LevelDatas);
	// Both lists from position 0; both empty when the header does not fit the file.
	static void ReadBiolayoutFileHeader(FArchive* Archive, TArray<uint32>& OutSeeds, TArray<uint32>& OutOffsets);
	// The blob of the layout the chooser picks from the seeds, and its seed; 0 and nothing read
	// for no archive, a bad header, an index outside the lists or a record that does not fit.
	static uint32 ReadBiolayoutLevelData(FArchive* Archive, FLayoutChooser Chooser, TArray<uint8>& OutData);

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
	 * is false and the batch is kept.
	 */
	static bool TryFlushAccumulator();

	// The pending batch: its folder and, index for index, the seeds and blobs saved so far.
	static FString AccumulatingFolder;
	static TArray<uint32> AccumulatingSeeds;
	static TArray<TArray<uint8>> AccumulatingLevelDatas;

protected:
	// The blob of the actor's finished map; empty while it is not finished or has no map.
	static TArray<uint8> SerializeGeneratedMap(ALevelGenBaseActor* Actor);
	// Fills Map, a new empty map, from Data; true only when the whole layout was read.
	static bool DeserializeGeneratedMap(TArray<uint8> Data, ULevelGenMap* Map);
};
