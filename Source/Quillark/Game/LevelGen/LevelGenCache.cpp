#include "LevelGenCache.h"

#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenConsoleVariables.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "Serialization/Archive.h"

FString ULevelGenCache::AccumulatingFolder;
TArray<uint32> ULevelGenCache::AccumulatingSeeds;
TArray<TArray<uint8>> ULevelGenCache::AccumulatingLevelDatas;
TArray<ULevelGenCache::FLayoutBatch> ULevelGenCache::UnwrittenBatches;

namespace
{
	const TCHAR* const BiolayoutExtension = TEXT(".biolayout");

	// A count and that many uint32 values, refused (false, empty) when they cannot fit in the
	// bytes left, so a damaged count never drives an allocation.
	bool ReadBiolayoutList(FArchive& Ar, TArray<uint32>& Out)
	{
		Out.Reset();
		int32 Count = 0;
		Ar << Count;
		if (Ar.IsError() || Count < 0 || (int64)Count * 4 > Ar.TotalSize() - Ar.Tell())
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
	// field and inside the file.
	bool AreBiolayoutOffsetsPlausible(const TArray<uint32>& Seeds, const TArray<uint32>& Offsets, int64 FileSize)
	{
		if (Seeds.Num() != Offsets.Num())
		{
			return false;
		}
		int64 Earliest = 8 + 8 * (int64)Seeds.Num();
		for (const uint32 Offset : Offsets)
		{
			if ((int64)Offset < Earliest || (int64)Offset + 4 > FileSize)
			{
				return false;
			}
			Earliest = (int64)Offset + 4;
		}
		return true;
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
	FArchive& Ar = *Archive;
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
}

void ULevelGenCache::ReadBiolayoutFileHeader(FArchive* Archive, TArray<uint32>& OutSeeds, TArray<uint32>& OutOffsets)
{
	if (Archive == nullptr)
	{
		return;
	}
	OutSeeds.Reset();
	OutOffsets.Reset();
	Archive->Seek(0);
	if (!ReadBiolayoutList(*Archive, OutSeeds) || !ReadBiolayoutList(*Archive, OutOffsets)
		|| !AreBiolayoutOffsetsPlausible(OutSeeds, OutOffsets, Archive->TotalSize()))
	{
		OutSeeds.Reset();
		OutOffsets.Reset();
	}
}

uint32 ULevelGenCache::ReadBiolayoutLevelData(FArchive* Archive, FLayoutChooser Chooser, TArray<uint8>& OutData)
{
	OutData.Reset();
	if (Archive == nullptr)
	{
		return 0;
	}
	TArray<uint32> Seeds;
	TArray<uint32> Offsets;
	ReadBiolayoutFileHeader(Archive, Seeds, Offsets);
	const int32 Index = Chooser(Seeds);
	if (!Seeds.IsValidIndex(Index) || !Offsets.IsValidIndex(Index))
	{
		return 0;
	}
	Archive->Seek(Offsets[Index]);
	int32 Length = 0;
	*Archive << Length;
	if (Archive->IsError() || Length < 0 || (int64)Length > Archive->TotalSize() - Archive->Tell())
	{
		return 0;
	}
	OutData.SetNumUninitialized(Length);
	Archive->Serialize(OutData.GetData(), Length);
	if (Archive->IsError())
	{
		OutData.Reset();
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
