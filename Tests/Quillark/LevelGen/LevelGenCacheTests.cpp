/*
 * Checks the layout cache's batch files from both ends: pending layouts are flushed to disk and
 * read back, and files built in memory are damaged and read again. A file is a seed count, the
 * seeds, an offset count, the offsets, then one record per layout (a length word and its bytes),
 * with an eight-byte check trailer last. The disk tests share the cache's static folder and
 * pending lists, so their fixture resets these around each test.
 */
#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Crc.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
	TArray<uint8> Bytes(int32 Count, uint8 Fill)
	{
		TArray<uint8> Data;
		Data.Init(Fill, Count);
		return Data;
	}

	TArray<uint8> WriteFile(const TArray<uint32>& Seeds, const TArray<TArray<uint8>>& Datas)
	{
		TArray<uint8> File;
		FMemoryWriter Writer(File);
		ULevelGenCache::WriteBiolayoutFile(&Writer, Seeds, Datas);
		return File;
	}

	// The callback turns the file's seed list into an index; a seed that isn't listed gives
	// INDEX_NONE, and the read then returns 0.
	uint32 ReadBySeed(TArray<uint8>& File, uint32 Seed, TArray<uint8>& OutData)
	{
		FMemoryReader Reader(File);
		return ULevelGenCache::ReadBiolayoutLevelData(&Reader, [Seed](const TArray<uint32>& Seeds) { return Seeds.IndexOfByKey(Seed); }, OutData);
	}

	// Overwrites four bytes in place, so Offset + 4 must stay within the array. Copying bytes lets
	// Offset be unaligned.
	void PutInt(TArray<uint8>& File, int32 Offset, int32 Value) { std::memcpy(File.GetData() + Offset, &Value, 4); }

	// Files end in a check trailer: a word and the CRC-32 of the bytes before it.
	constexpr int32 CheckSize = 8;

	// The same file as the first version wrote it: the layouts without their check trailer.
	TArray<uint8> FirstVersionOf(TArray<uint8> File)
	{
		// File is the caller's array by value, so the original keeps its trailer.
		File.SetNum(File.Num() - CheckSize);
		return File;
	}

	// The same lookup as ReadBySeed, but it keeps the reason for a refusal instead of the data.
	FString FaultOf(TArray<uint8>& File, uint32 Seed)
	{
		FMemoryReader Reader(File);
		TArray<uint8> Data;
		FString Fault;
		ULevelGenCache::ReadBiolayoutLevelData(&Reader, [Seed](const TArray<uint32>& Seeds) { return Seeds.IndexOfByKey(Seed); }, Data, &Fault);
		return Fault;
	}

	class FLevelGenCacheFileTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The process id keeps test processes running at the same time out of each other's
			// files.
			Folder = FPaths::Combine(FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())), FString::Printf(TEXT("LevelGenCache-%u"), FPlatformProcess::GetCurrentProcessId()), TEXT("Batch"));
			// Deletes the parent of Batch with all its contents and accepts that it may not exist.
			// Folder is not made here, so a flush has to create it.
			IFileManager::Get().DeleteDirectory(*FPaths::GetPath(Folder), false, true);
			ULevelGenCache::AccumulatingFolder = Folder;
			ULevelGenCache::AccumulatingSeeds.Empty();
			ULevelGenCache::AccumulatingLevelDatas.Empty();
		}

		void TearDown() override
		{
			IFileManager::Get().DeleteDirectory(*FPaths::GetPath(Folder), false, true);
			ULevelGenCache::AccumulatingFolder.Empty();
			ULevelGenCache::AccumulatingSeeds.Empty();
			ULevelGenCache::AccumulatingLevelDatas.Empty();
		}

		// The two lists run in parallel: a seed and its data share an index, so both must be added
		// together.
		static void Pend(uint32 Seed, TArray<uint8> Data)
		{
			ULevelGenCache::AccumulatingSeeds.Add(Seed);
			ULevelGenCache::AccumulatingLevelDatas.Add(MoveTemp(Data));
		}

		TArray<FString> BatchFiles() const
		{
			TArray<FString> Files;
			IFileManager::Get().FindFiles(Files, *(FPaths::Combine(Folder, TEXT("*"))), true, false);
			// The file system promises no order, so the names are sorted before tests compare them
			// with a fixed list.
			Files.Sort();
			return Files;
		}

		FString Folder;
	};
}

TEST_F(FLevelGenCacheFileTest, OneLayoutMakesA120ByteFileAndItsCheckNamedAfterItsSeed)
{
	// 120 bytes are 4 for the seed count, 4 for the seed, 4 for the offset count, 4 for the
	// offset, 4 for the record's length and 100 of data.
	Pend(5, Bytes(100, 7));
	ASSERT_TRUE(ULevelGenCache::TryFlushAccumulator());
	EXPECT_TRUE(ULevelGenCache::AccumulatingSeeds.IsEmpty());
	EXPECT_TRUE(ULevelGenCache::AccumulatingLevelDatas.IsEmpty());
	// A flush empties the lists but keeps the folder, so later layouts go to the same place.
	EXPECT_EQ(ULevelGenCache::AccumulatingFolder, Folder);
	ASSERT_EQ(BatchFiles(), TArray<FString>({TEXT("5-1.biolayout")}));
	TArray<uint8> File;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(File, *(FPaths::Combine(Folder, TEXT("5-1.biolayout")))));
	ASSERT_EQ(File.Num(), 120 + CheckSize);
	// The only offset sits at bytes 12 to 15 and counts from the file's start: the record follows
	// 16 bytes of header.
	int32 Offset = 0;
	std::memcpy(&Offset, File.GetData() + 12, 4);
	EXPECT_EQ(Offset, 16);
	uint32 Check[2] = {};
	std::memcpy(Check, File.GetData() + 120, sizeof(Check));
	EXPECT_EQ(Check[0], 0x4B43424Cu);
	EXPECT_EQ(Check[1], FCrc::MemCrc32(File.GetData(), 120)) << "the CRC-32 of the bytes before it";
	TArray<uint32> Seeds;
	ULevelGenCache::ReadLevelSeeds(FPaths::Combine(Folder, TEXT("5-1.biolayout")), Seeds);
	EXPECT_EQ(Seeds, TArray<uint32>({5}));
}

TEST_F(FLevelGenCacheFileTest, BatchNamesAreUnsignedAndNeverReplaceAnEarlierBatch)
{
	// The top bit is set, so printing this seed as signed would put a minus sign into a name that
	// uses a dash as its separator.
	Pend(0x80000001u, Bytes(3, 1));
	Pend(9, Bytes(4, 2));
	ASSERT_TRUE(ULevelGenCache::TryFlushAccumulator());
	Pend(0x80000001u, Bytes(5, 3));
	Pend(10, Bytes(6, 4));
	ASSERT_TRUE(ULevelGenCache::TryFlushAccumulator());
	const TArray<FString> Files = BatchFiles();
	// Both batches start with the same seed and hold two layouts, so both want the name
	// 2147483649-2; the second gets _1 added.
	ASSERT_EQ(Files, TArray<FString>({TEXT("2147483649-2.biolayout"), TEXT("2147483649-2_1.biolayout")}));
	TArray<uint32> Seeds;
	ULevelGenCache::ReadLevelSeeds(FPaths::Combine(Folder, Files[0]), Seeds);
	EXPECT_EQ(Seeds, TArray<uint32>({0x80000001u, 9}));
	ULevelGenCache::ReadLevelSeeds(FPaths::Combine(Folder, Files[1]), Seeds);
	EXPECT_EQ(Seeds, TArray<uint32>({0x80000001u, 10}));
	EXPECT_EQ(ULevelGenCache::GetSeedNum(Files[1]), 2);
}

TEST_F(FLevelGenCacheFileTest, FlushingNothingOrIntoAnUnwritableFolderKeepsWhatIsPending)
{
	// With nothing pending the flush reports false and leaves no empty folder behind.
	EXPECT_FALSE(ULevelGenCache::TryFlushAccumulator());
	EXPECT_FALSE(IFileManager::Get().DirectoryExists(*Folder));

	// A file where the folder should be: nothing can be written below it.
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(Folder), true);
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("not a folder"), *Folder));
	Pend(17, Bytes(10, 1));
	EXPECT_FALSE(ULevelGenCache::TryFlushAccumulator());
	EXPECT_EQ(ULevelGenCache::AccumulatingSeeds, TArray<uint32>({17}));
	EXPECT_EQ(ULevelGenCache::AccumulatingLevelDatas.Num(), 1);
}

TEST(LevelGenCache, GetSeedNumReadsTheCountAfterTheLastDash)
{
	// Digits are read from the last dash up to the first other character, so 17-40_1 gives 40. No
	// dash or no digits gives 0, and a count too large for int32 stops at its maximum.
	const TPair<const TCHAR*, int32> Cases[] = {
		{TEXT("123-45.biolayout"), 45},
		{TEXT("7-12.biolayout"), 12},
		{TEXT("17-40_1.biolayout"), 40},
		{TEXT("layout.biolayout"), 0},
		{TEXT("7-0.biolayout"), 0},
		{TEXT("7-.biolayout"), 0},
		{TEXT("a-1-3.biolayout"), 3},
		{TEXT("1-99999999999.biolayout"), MAX_int32},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(ULevelGenCache::GetSeedNum(Case.Key), Case.Value) << Case.Key;
	}
}

TEST(LevelGenCache, EveryLayoutReadsBackBySeed)
{
	// Covers the largest seed and a layout of no bytes, which must still be found and return its
	// seed.
	const TArray<uint32> Seeds = {40, 3, 0xFFFFFFFFu, 8};
	const TArray<TArray<uint8>> Datas = {Bytes(10, 1), Bytes(0, 0), Bytes(300, 3), Bytes(1, 4)};
	TArray<uint8> File = WriteFile(Seeds, Datas);
	// Seed count, four seeds, offset count, four offsets, four length words, then 10 + 0 + 300 + 1
	// bytes of data.
	EXPECT_EQ(File.Num(), 4 + 16 + 4 + 16 + 16 + 311 + CheckSize);
	for (int32 Index = 0; Index < Seeds.Num(); ++Index)
	{
		// Starts with stale bytes, so the empty layout passes only if the read clears what was
		// there.
		TArray<uint8> Data = Bytes(2, 9);
		EXPECT_EQ(ReadBySeed(File, Seeds[Index], Data), Seeds[Index]);
		EXPECT_EQ(Data, Datas[Index]) << Index;
	}
	TArray<uint8> Data;
	EXPECT_EQ(ReadBySeed(File, 12345, Data), 0u);
	EXPECT_TRUE(Data.IsEmpty());
	// The callback would pick index 0, so the 0 returned here comes from the null reader.
	EXPECT_EQ(ULevelGenCache::ReadBiolayoutLevelData(nullptr, [](const TArray<uint32>&) { return 0; }, Data), 0u);
}

TEST(LevelGenCache, DamagedFilesReadAsNothing)
{
	// Files of the first version (no check trailer) are still read, so their own checks stand.
	const TArray<uint32> Seeds = {1, 2, 3};
	const TArray<TArray<uint8>> Datas = {Bytes(8, 1), Bytes(8, 2), Bytes(8, 3)};
	const TArray<uint8> Good = FirstVersionOf(WriteFile(Seeds, Datas));
	// The offsets start at byte 20 and end at 32. Each record takes 4 + 8 bytes, so the offsets
	// are 32, 44 and 56 and the file is 68 bytes long. The falling case sets the third to 40,
	// below the second's 44.
	constexpr int32 OffsetsAt = 4 + 12 + 4;
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(TArray<uint8>&)> Damage;
	};
	const FCase Cases[] = {
		{TEXT("ends after the seeds"), [](TArray<uint8>& F) { F.SetNum(16); }},
		{TEXT("header larger than the file"), [](TArray<uint8>& F) { PutInt(F, 0, 1000000); }},
		{TEXT("negative count"), [](TArray<uint8>& F) { PutInt(F, 0, -1); }},
		{TEXT("offsets count differs"), [](TArray<uint8>& F) { PutInt(F, 16, 2); }},
		{TEXT("offset inside the header"), [](TArray<uint8>& F) { PutInt(F, OffsetsAt, 8); }},
		{TEXT("offsets falling"), [](TArray<uint8>& F) { PutInt(F, OffsetsAt + 8, 40); }},
		{TEXT("offset past the end"), [](TArray<uint8>& F) { PutInt(F, OffsetsAt + 8, 100000); }},
	};
	for (const FCase& Case : Cases)
	{
		TArray<uint8> File = Good;
		Case.Damage(File);
		FMemoryReader Reader(File);
		// Filled beforehand to show that a refused header empties both lists rather than leaving
		// them alone.
		TArray<uint32> ReadSeeds = {99};
		TArray<uint32> Offsets = {99};
		ULevelGenCache::ReadBiolayoutFileHeader(&Reader, ReadSeeds, Offsets);
		EXPECT_TRUE(ReadSeeds.IsEmpty()) << Case.Name;
		EXPECT_TRUE(Offsets.IsEmpty()) << Case.Name;
		TArray<uint8> Data;
		EXPECT_EQ(ReadBySeed(File, 2, Data), 0u) << Case.Name;
		EXPECT_TRUE(Data.IsEmpty()) << Case.Name;
	}
	// A record longer than the bytes left is not read, the others still are.
	TArray<uint8> Long = Good;
	// The last record's length word is 12 bytes from the end; it now claims 9 bytes where 8
	// remain. The header is still valid, so only seed 3 is lost.
	PutInt(Long, Long.Num() - 12, 9);
	TArray<uint8> Data;
	EXPECT_EQ(ReadBySeed(Long, 3, Data), 0u);
	EXPECT_EQ(ReadBySeed(Long, 1, Data), 1u);
	EXPECT_EQ(Data, Datas[0]);
}

// Every damaged copy of a checked file is refused, each with what is wrong: a one-bit flip
// anywhere (a seed word, an offset, a length, the blob, the check itself) fails the check value;
// a first-version file still reads; a copy cut short reads as that version and is refused by its
// own checks.
TEST(LevelGenCache, ACheckedFileRefusesEveryDamagedCopyAndSaysWhy)
{
	const TArray<uint32> Seeds = {2, 7, 11};
	const TArray<TArray<uint8>> Datas = {Bytes(40, 1), Bytes(33, 2), Bytes(50, 3)};
	const TArray<uint8> Good = WriteFile(Seeds, Datas);
	{
		TArray<uint8> File = Good;
		EXPECT_EQ(FaultOf(File, 7), FString());
		TArray<uint8> Old = FirstVersionOf(Good);
		TArray<uint8> Data;
		EXPECT_EQ(ReadBySeed(Old, 7, Data), 7u) << "the first version is still read";
		EXPECT_EQ(Data, Datas[1]);
	}
	int32 Refused = 0;
	// Seven shares no factor with eight, so the steps reach every bit position within a byte. The
	// 167 bytes before the trailer give 191 flips.
	for (int32 Bit = 0; Bit < (Good.Num() - CheckSize) * 8; Bit += 7)
	{
		TArray<uint8> File = Good;
		File[Bit / 8] ^= uint8(1u << (Bit % 8));
		TArray<uint8> Data;
		EXPECT_EQ(ReadBySeed(File, 7, Data), 0u) << "bit " << Bit;
		EXPECT_TRUE(FaultOf(File, 7).Contains(TEXT("check value"))) << "bit " << Bit << ": " << TCHAR_TO_UTF8(*FaultOf(File, 7));
		++Refused;
	}
	EXPECT_GT(Refused, 100);
	// The seed word of a layout made 0x7ffffff0: refused, not reported as another seed.
	TArray<uint8> Seed = Good;
	// Byte 8 holds the second seed, 7. Asking for the new value would find a match in the list, so
	// only the check value can expose the change.
	PutInt(Seed, 8, 0x7ffffff0);
	EXPECT_TRUE(FaultOf(Seed, 0x7ffffff0).Contains(TEXT("check value")));
	// The stored check itself damaged.
	TArray<uint8> Check = Good;
	// Changes the stored CRC and leaves the trailer's first word intact, so the file still counts
	// as a checked one.
	Check.Last() ^= 0x10;
	EXPECT_TRUE(FaultOf(Check, 7).Contains(TEXT("check value")));

	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(TArray<uint8>&)> Damage;
		const TCHAR* Fault;
	};
	// The first three cuts also remove the trailer. The seeds end at byte 16 and the offsets at
	// 32, so lengths 10 and 22 stop inside each list. Taking 20 bytes off the end removes the
	// trailer and 12 bytes of the last record. Eight zero bytes are two counts of 0, a header that
	// fits but lists nothing.
	const FCase Cases[] = {
		{TEXT("cut inside the seeds"), [](TArray<uint8>& F) { F.SetNum(10); }, TEXT("seed list does not fit")},
		{TEXT("cut inside the offsets"), [](TArray<uint8>& F) { F.SetNum(22); }, TEXT("layout offsets do not fit")},
		{TEXT("cut inside the last record"), [](TArray<uint8>& F) { F.SetNum(F.Num() - 20); }, TEXT("runs past its end")},
		{TEXT("empty"), [](TArray<uint8>& F) { F.Reset(); }, TEXT("seed list does not fit")},
		{TEXT("no layout"), [](TArray<uint8>& F) { F = Bytes(8, 0); }, TEXT("holds no layout")},
	};
	for (const FCase& Case : Cases)
	{
		TArray<uint8> File = Good;
		Case.Damage(File);
		// Seed 11 owns the last record, the one the third cut shortens; the header faults come up
		// whichever seed is asked for.
		const FString Fault = FaultOf(File, 11);
		EXPECT_TRUE(Fault.Contains(Case.Fault)) << Case.Name << ": " << TCHAR_TO_UTF8(*Fault);
	}
	TArray<uint8> File = Good;
	// An intact file also gives a reason when the seed is absent, worded differently from damage.
	EXPECT_TRUE(FaultOf(File, 12345).Contains(TEXT("no layout of the seed"))) << "a seed the file does not hold";
}
