#include "LevelGenCache.h"

#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenConsoleVariables.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "HAL/FileManager.h"
#include "Misc/Crc.h"
#include "Misc/Paths.h"
#include "Serialization/Archive.h"
#include "Serialization/MemoryWriter.h"

FString ULevelGenCache::AccumulatingFolder;
TArray<uint32> ULevelGenCache::AccumulatingSeeds;
TArray<TArray<uint8>> ULevelGenCache::AccumulatingLevelDatas;
TArray<ULevelGenCache::FLayoutBatch> ULevelGenCache::UnwrittenBatches;

namespace
{
	const TCHAR* const BiolayoutExtension = TEXT(".biolayout");

	// Files written since the check value came in end with these 8 bytes: the word below and the
	// CRC-32 of every byte before them. A file without them is of the first version and read as
	// before; the word never ends a file of that version but by chance (a record's last bytes).
	constexpr uint32 CheckedTrailerWord = 0x4B43424C;
	constexpr int64 CheckedTrailerSize = 8;

	// A count and that many uint32 values, refused (false, empty) when they cannot fit in the
	// bytes left before End, so a damaged count never drives an allocation.
	bool ReadBiolayoutList(FArchive& Ar, int64 End, TArray<uint32>& Out)
	{
		Out.Reset();
		int32 Count = 0;
		Ar << Count;
		if (Ar.IsError() || Count < 0 || (int64)Count * 4 > End - Ar.Tell())
		{
			return false;
		}
		Out.SetNumUninitialized(Count);
		Ar.Serialize(Out.GetData(), (int64)Count * 4);
		if (Ar.IsError())
		{
			Out.Reset();
			return false;
		}
		return true;
	}

	void WriteBiolayoutList(FArchive& Ar, const TArray<uint32>& Values)
	{
		int32 Count = Values.Num();
		Ar << Count;
		Ar.Serialize(const_cast<uint32*>(Values.GetData()), (int64)Count * 4);
	}

	// The records follow the header back to back: each offset past the previous record's length
	// field and inside the layouts' bytes. Empty when they do, else what is wrong.
	FString CheckBiolayoutOffsets(const TArray<uint32>& Seeds, const TArray<uint32>& Offsets, int64 ContentSize)
	{
		if (Seeds.Num() != Offsets.Num())
		{
			return FString::Printf(TEXT("it lists %d seeds but %d layout offsets"), Seeds.Num(), Offsets.Num());
		}
		int64 Earliest = 8 + 8 * (int64)Seeds.Num();
		for (int32 Index = 0; Index < Offsets.Num(); ++Index)
		{
			const int64 Offset = Offsets[Index];
			if (Offset < Earliest || Offset + 4 > ContentSize)
			{
				return FString::Printf(TEXT("layout %d starts at byte %lld, outside its records"), Index, (long long)Offset);
			}
			Earliest = Offset + 4;
		}
		return FString();
	}

	// The CRC-32 of the archive's bytes in [0, End), read a block at a time.
	uint32 CrcOfFirstBytes(FArchive& Ar, int64 End)
	{
		uint8 Block[16384];
		uint32 Crc = 0;
		Ar.Seek(0);
		for (int64 Done = 0; Done < End && !Ar.IsError();)
		{
			const int32 Length = (int32)FMath::Min<int64>(sizeof(Block), End - Done);
			Ar.Serialize(Block, Length);
			Crc = FCrc::MemCrc32(Block, Length, Crc);
			Done += Length;
		}
		return Crc;
	}

	// Where a file's layouts end (before a check trailer), or what is wrong with its check value.
	FString FindBiolayoutContentEnd(FArchive& Ar, int64& OutContentSize)
	{
		const int64 Size = Ar.TotalSize();
		OutContentSize = Size;
		if (Size < CheckedTrailerSize)
		{
			return FString();
		}
		Ar.Seek(Size - CheckedTrailerSize);
		uint32 Word = 0;
		uint32 Stored = 0;
		Ar << Word;
		Ar << Stored;
		if (Ar.IsError())
		{
			return TEXT("its end cannot be read");
		}
		if (Word != CheckedTrailerWord)
		{
			return FString();
		}
		OutContentSize = Size - CheckedTrailerSize;
		const uint32 Actual = CrcOfFirstBytes(Ar, OutContentSize);
		if (Ar.IsError())
		{
			return TEXT("it cannot be read whole");
		}
		return Actual == Stored ? FString() : FString::Printf(TEXT("its check value %08x does not match its contents (%08x)"), Stored, Actual);
	}

	// Both lists of a file and the size of its layouts' bytes, or what is wrong with it.
	FString ReadBiolayoutHeader(FArchive& Ar, TArray<uint32>& OutSeeds, TArray<uint32>& OutOffsets, int64& OutContentSize)
	{
		OutSeeds.Reset();
		OutOffsets.Reset();
		FString Fault = FindBiolayoutContentEnd(Ar, OutContentSize);
		if (Fault.IsEmpty())
		{
			Ar.Seek(0);
			if (!ReadBiolayoutList(Ar, OutContentSize, OutSeeds))
			{
				Fault = TEXT("its seed list does not fit the file");
			}
			else if (!ReadBiolayoutList(Ar, OutContentSize, OutOffsets))
			{
				Fault = TEXT("its layout offsets do not fit the file");
			}
			else if (OutSeeds.Num() == 0)
			{
				Fault = TEXT("it holds no layout");
			}
			else
			{
				Fault = CheckBiolayoutOffsets(OutSeeds, OutOffsets, OutContentSize);
			}
		}
		if (!Fault.IsEmpty())
		{
			OutSeeds.Reset();
			OutOffsets.Reset();
		}
		return Fault;
	}

	FString BiolayoutBatchName(uint32 FirstSeed, int32 Count, int32 Variant)
	{
		return Variant == 0 ? FString::Printf(TEXT("%u-%u%s"), FirstSeed, (uint32)Count, BiolayoutExtension)
							: FString::Printf(TEXT("%u-%u_%d%s"), FirstSeed, (uint32)Count, Variant, BiolayoutExtension);
	}

	// One batch as a file in Folder, through a temporary file renamed into place; a file of the
	// same name is never replaced.
	bool WriteBatchFile(const FString& Folder, const TArray<uint32>& Seeds, const TArray<TArray<uint8>>& LevelDatas)
	{
		IFileManager& Files = IFileManager::Get();
		Files.MakeDirectory(*Folder, true);
		FString Path;
		for (int32 Variant = 0; Path.IsEmpty() || Files.FileExists(*Path); ++Variant)
		{
			Path = FPaths::Combine(Folder, BiolayoutBatchName(Seeds[0], Seeds.Num(), Variant));
		}
		const FString TempPath = Path + TEXT(".tmp");
		TUniquePtr<FArchive> Writer(Files.CreateFileWriter(*TempPath));
		if (!Writer)
		{
			return false;
		}
		ULevelGenCache::WriteBiolayoutFile(Writer.Get(), Seeds, LevelDatas);
		const bool bWritten = Writer->Close() && !Writer->IsError();
		Writer.Reset();
		if (!bWritten || !Files.Move(*Path, *TempPath, false))
		{
			Files.Delete(*TempPath, false, false, true);
			return false;
		}
		return true;
	}
}

void ULevelGenCache::WriteBiolayoutFile(FArchive* Archive, const TArray<uint32>& Seeds, const TArray<TArray<uint8>>& LevelDatas)
{
	if (Archive == nullptr || Seeds.Num() == 0)
	{
		return;
	}
	// Made in memory first: the check value covers every byte, offsets included, and a file
	// writer cannot be read back.
	TArray<uint8> Bytes;
	FMemoryWriter Ar(Bytes);
	WriteBiolayoutList(Ar, Seeds);
	const int64 OffsetsPosition = Ar.Tell();
	// Reserves the offsets list: same count, same size.
	WriteBiolayoutList(Ar, Seeds);
	TArray<uint32> Offsets;
	for (const TArray<uint8>& Data : LevelDatas)
	{
		Offsets.Add((uint32)Ar.Tell());
		int32 Length = Data.Num();
		Ar << Length;
		Ar.Serialize(const_cast<uint8*>(Data.GetData()), Length);
	}
	const int64 End = Ar.Tell();
	Ar.Seek(OffsetsPosition);
	WriteBiolayoutList(Ar, Offsets);
	Ar.Seek(End);
	uint32 Word = CheckedTrailerWord;
	uint32 Crc = FCrc::MemCrc32(Bytes.GetData(), Bytes.Num());
	Ar << Word;
	Ar << Crc;
	Archive->Serialize(Bytes.GetData(), Bytes.Num());
}

void ULevelGenCache::ReadBiolayoutFileHeader(FArchive* Archive, TArray<uint32>& OutSeeds, TArray<uint32>& OutOffsets)
{
	if (Archive == nullptr)
	{
		return;
	}
	int64 ContentSize = 0;
	ReadBiolayoutHeader(*Archive, OutSeeds, OutOffsets, ContentSize);
}

uint32 ULevelGenCache::ReadBiolayoutLevelData(FArchive* Archive, FLayoutChooser Chooser, TArray<uint8>& OutData, FString* OutFault)
{
	OutData.Reset();
	FString Fault;
	const uint32 Seed = Archive != nullptr ? ReadChosenLayout(*Archive, Chooser, OutData, Fault) : 0;
	if (OutFault != nullptr)
	{
		*OutFault = Archive != nullptr ? Fault : FString(TEXT("no archive"));
	}
	return Seed;
}

uint32 ULevelGenCache::ReadChosenLayout(FArchive& Ar, FLayoutChooser Chooser, TArray<uint8>& OutData, FString& OutFault)
{
	TArray<uint32> Seeds;
	TArray<uint32> Offsets;
	int64 ContentSize = 0;
	OutFault = ReadBiolayoutHeader(Ar, Seeds, Offsets, ContentSize);
	const int32 Index = Chooser(Seeds);
	if (!OutFault.IsEmpty())
	{
		return 0;
	}
	if (!Seeds.IsValidIndex(Index) || !Offsets.IsValidIndex(Index))
	{
		OutFault = TEXT("it holds no layout of the seed asked for");
		return 0;
	}
	Ar.Seek(Offsets[Index]);
	int32 Length = 0;
	Ar << Length;
	if (Ar.IsError() || Length < 0 || (int64)Length > ContentSize - Ar.Tell())
	{
		OutFault = FString::Printf(TEXT("layout %d's record of %d bytes runs past its end"), Index, Length);
		return 0;
	}
	OutData.SetNumUninitialized(Length);
	Ar.Serialize(OutData.GetData(), Length);
	if (Ar.IsError())
	{
		OutData.Reset();
		OutFault = FString::Printf(TEXT("layout %d cannot be read"), Index);
		return 0;
	}
	return Seeds[Index];
}

void ULevelGenCache::ReadLevelSeeds(const FString& Path, TArray<uint32>& OutSeeds)
{
	OutSeeds.Reset();
	TUniquePtr<FArchive> Reader(IFileManager::Get().CreateFileReader(*Path));
	if (!Reader)
	{
		return;
	}
	TArray<uint32> Offsets;
	ReadBiolayoutFileHeader(Reader.Get(), OutSeeds, Offsets);
	Reader->Close();
}

int32 ULevelGenCache::GetSeedNum(const FString& Name)
{
	int32 Dash = INDEX_NONE;
	if (!Name.FindLastChar(TEXT('-'), Dash))
	{
		return 0;
	}
	int64 Number = 0;
	for (int32 Index = Dash + 1; Index < Name.Len() && FChar::IsDigit(Name[Index]); ++Index)
	{
		Number = FMath::Min<int64>(Number * 10 + (Name[Index] - TEXT('0')), MAX_int32);
	}
	return (int32)Number;
}

int32 ULevelGenCache::ChooseLayoutIndex(const TArray<uint32>& Seeds, uint32 Base, bool bLockToSeed, uint32 LockedSeed)
{
	if (LevelGenConsoleVariables::CVarForceIdenticalLevelGen.GetValueOnGameThread())
	{
		return 0;
	}
	if (bLockToSeed)
	{
		return Seeds.IndexOfByKey(LockedSeed);
	}
	if (Seeds.Num() == 0)
	{
		return 0;
	}
	FRandomStream Stream((int32)Base);
	// The float product can round up to the count itself for a fraction just below 1.
	return FMath::Min((int32)(Stream.GetFraction() * Seeds.Num()), Seeds.Num() - 1);
}

bool ULevelGenCache::IsFlagFallbackEnabled()
{
	return LevelGenConsoleVariables::CVarLevelGenFlagFallback.GetValueOnGameThread();
}

bool ULevelGenCache::TryFlushAccumulator()
{
	for (int32 Index = 0; Index < UnwrittenBatches.Num();)
	{
		const FLayoutBatch& Batch = UnwrittenBatches[Index];
		if (WriteBatchFile(Batch.Folder, Batch.Seeds, Batch.LevelDatas))
		{
			UnwrittenBatches.RemoveAt(Index);
		}
		else
		{
			++Index;
		}
	}
	if (AccumulatingSeeds.Num() == 0 || !WriteBatchFile(AccumulatingFolder, AccumulatingSeeds, AccumulatingLevelDatas))
	{
		return false;
	}
	AccumulatingSeeds.Empty();
	AccumulatingLevelDatas.Empty();
	return true;
}

bool ULevelGenCache::HasUnwrittenLayouts()
{
	return AccumulatingSeeds.Num() > 0 || UnwrittenBatches.Num() > 0;
}

TArray<uint8> ULevelGenCache::SerializeGeneratedMap(ALevelGenBaseActor* Actor)
{
	TArray<uint8> Blob;
	if (Actor == nullptr || !Actor->IsFinished() || Actor->FinishedMap == nullptr || Actor->FinishedMap->MapData == nullptr)
	{
		return Blob;
	}
	if (!FLevelGenMapBlob::Write(Actor->FinishedMap->MapData, Blob))
	{
		Blob.Empty();
	}
	return Blob;
}

bool ULevelGenCache::DeserializeGeneratedMap(TArray<uint8> Data, ULevelGenMap* Map)
{
	return FLevelGenMapBlob::Read(Data, Map);
}
