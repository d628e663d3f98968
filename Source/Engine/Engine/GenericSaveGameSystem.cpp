#include "GenericSaveGameSystem.h"

#include "HAL/FileManager.h"
#include "HAL/FileManagerGeneric.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Misc/ScopeLock.h"

#include <cerrno>
#include <unistd.h>

namespace
{
thread_local uint32 GSaveGameLastError = ISaveGameSystem::ErrorNone;

// Test aid: each part file stops halfway through its write for this long, so that a test can
// kill the process while a write is in flight.
TAutoConsoleVariable<float> CVarTestWriteStallSeconds(TEXT("SaveGame.TestWriteStallSeconds"), 0.0f,
	TEXT("Seconds each save part write pauses halfway through its file (tests only; 0: no pause)."));

// A file writer that pauses halfway through the data it is given.
class FStallingFileWriter : public FArchive
{
public:
	FStallingFileWriter(FArchive* InInner, float InStallSeconds)
		: Inner(InInner)
		, StallSeconds(InStallSeconds)
	{
		SetIsSaving(true);
		SetIsPersistent(true);
	}
	virtual ~FStallingFileWriter() override { delete Inner; }

	virtual void Serialize(void* V, int64 Length) override
	{
		const int64 Half = Length / 2;
		Inner->Serialize(V, Half);
		Inner->Flush();
		FPlatformProcess::Sleep(StallSeconds);
		Inner->Serialize(static_cast<uint8*>(V) + Half, Length - Half);
		TakeInnerError();
	}
	virtual int64 Tell() override { return Inner->Tell(); }
	virtual int64 TotalSize() override { return Inner->TotalSize(); }
	virtual bool Close() override
	{
		if (!Inner->Close())
		{
			SetError();
		}
		return !IsError();
	}

private:
	void TakeInnerError()
	{
		if (Inner->IsError())
		{
			SetError();
		}
	}

	FArchive* Inner;
	float StallSeconds;
};

class FStallingFileManager : public FFileManagerGeneric
{
public:
	explicit FStallingFileManager(float InStallSeconds)
		: StallSeconds(InStallSeconds)
	{
	}

	virtual FArchive* CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags = FILEWRITE_None) override
	{
		FArchive* Inner = FFileManagerGeneric::CreateFileWriter(Filename, WriteFlags);
		return Inner ? new FStallingFileWriter(Inner, StallSeconds) : nullptr;
	}

private:
	float StallSeconds;
};

bool IsPlainName(const FString& Name)
{
	if (Name.IsEmpty() || Name[0] == TEXT('.'))
	{
		return false;
	}
	for (int32 Index = 0; Index < Name.Len(); ++Index)
	{
		const TCHAR Char = Name[Index];
		const bool bAllowed = (Char >= TEXT('a') && Char <= TEXT('z')) || (Char >= TEXT('A') && Char <= TEXT('Z'))
			|| (Char >= TEXT('0') && Char <= TEXT('9')) || Char == TEXT('_') || Char == TEXT('-') || Char == TEXT('.');
		if (!bAllowed)
		{
			return false;
		}
	}
	return true;
}

FString GetSaveGamesDir()
{
	return FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("SaveGames"));
}

// Why a write into Directory of Size bytes failed, in the platform's numbering.
uint32 ClassifyWriteFailure(const FString& Directory, int64 Size)
{
	uint64 TotalBytes = 0;
	uint64 FreeBytes = 0;
	if (FPlatformMisc::GetDiskTotalAndFreeSpace(Directory, TotalBytes, FreeBytes) && FreeBytes < static_cast<uint64>(Size))
	{
		return ISaveGameSystem::ErrorDiskFull;
	}
	if (access(TCHAR_TO_UTF8(*Directory), W_OK) != 0)
	{
		if (errno == EROFS)
		{
			return ISaveGameSystem::ErrorWriteProtect;
		}
		if (errno == EACCES || errno == EPERM)
		{
			return ISaveGameSystem::ErrorInvalidAccess;
		}
		if (errno == ENOENT || errno == ENOTDIR)
		{
			return ISaveGameSystem::ErrorFileNotFound;
		}
	}
	return ISaveGameSystem::ErrorGeneralFailure;
}
}

uint32 ISaveGameSystem::GetLastError()
{
	return GSaveGameLastError;
}

void ISaveGameSystem::SetLastError(uint32 ErrorCode)
{
	GSaveGameLastError = ErrorCode;
}

bool ISaveGameSystem::SaveGame(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<uint8>& Data)
{
	return SaveGameMultiPart(bAttemptToUseUI, Name, UserIndex, {NAME_None}, {Data});
}

bool ISaveGameSystem::LoadGame(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, TArray<uint8>& Data)
{
	TArray<TArray<uint8>> Parts;
	const bool bLoaded = LoadGameMultiPart(bAttemptToUseUI, Name, UserIndex, {NAME_None}, Parts, {true});
	Data = Parts.Num() > 0 ? MoveTemp(Parts[0]) : TArray<uint8>();
	return bLoaded;
}

FString FGenericSaveGameSystem::GetPartFilename(const TCHAR* SlotName, FName PartName)
{
	const FString Slot(SlotName ? SlotName : TEXT(""));
	if (!IsPlainName(Slot))
	{
		return FString();
	}
	if (PartName.IsNone())
	{
		return FPaths::Combine(GetSaveGamesDir(), Slot + TEXT(".sav"));
	}
	const FString Part = PartName.ToString();
	return IsPlainName(Part) ? FPaths::Combine(GetSaveGamesDir(), Slot + TEXT(".") + Part + TEXT(".sav")) : FString();
}

bool FGenericSaveGameSystem::DoesSaveGameExist(const TCHAR* Name, const int32 UserIndex)
{
	const FString Filename = GetPartFilename(Name, NAME_None);
	return !Filename.IsEmpty() && IFileManager::Get().FileExists(*Filename);
}

bool FGenericSaveGameSystem::DeleteGame(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex)
{
	const FString Filename = GetPartFilename(Name, NAME_None);
	return !Filename.IsEmpty() && IFileManager::Get().Delete(*Filename, true, true, true);
}

bool FGenericSaveGameSystem::SaveGameMultiPart(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<FName>& PartNames,
	const TArray<TArray<uint8>>& PartData)
{
	FRecordedCall Call{FString(Name ? Name : TEXT("")), UserIndex, bAttemptToUseUI, PartNames};
	bool bSucceeded = PartNames.Num() == PartData.Num();
	uint32 Error = bSucceeded ? ErrorNone : ErrorGeneralFailure;
	for (int32 Index = 0; bSucceeded && Index < PartNames.Num(); ++Index)
	{
		Call.PartSizes.Add(PartData[Index].Num());
		const FString Filename = GetPartFilename(Name, PartNames[Index]);
		{
			FScopeLock Lock(&Mutex);
			Error = SimulatedWriteError;
		}
		if (Filename.IsEmpty())
		{
			Error = ErrorInvalidName;
		}
		else if (Error == ErrorNone && !WritePart(Filename, PartData[Index]))
		{
			Error = ClassifyWriteFailure(FPaths::GetPath(Filename), PartData[Index].Num());
		}
		bSucceeded = Error == ErrorNone;
	}
	SetLastError(Error);
	Call.bSucceeded = bSucceeded;
	Record(RecordedSaves, MoveTemp(Call));
	return bSucceeded;
}

bool FGenericSaveGameSystem::WritePart(const FString& Filename, const TArray<uint8>& Data)
{
	IFileManager& FileManager = IFileManager::Get();
	const FString Directory = FPaths::GetPath(Filename);
	if (!FileManager.DirectoryExists(*Directory) && !FileManager.MakeDirectory(*Directory, true))
	{
		return false;
	}
	const float StallSeconds = CVarTestWriteStallSeconds.GetValueOnAnyThread();
	if (StallSeconds > 0.0f)
	{
		FStallingFileManager StallingFileManager(StallSeconds);
		return FFileHelper::SaveArrayToFile(Data, *Filename, &StallingFileManager);
	}
	return FFileHelper::SaveArrayToFile(Data, *Filename);
}

bool FGenericSaveGameSystem::LoadGameMultiPart(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<FName>& PartNames,
	TArray<TArray<uint8>>& OutPartData, const TArray<bool>& PartRequired)
{
	FRecordedCall Call{FString(Name ? Name : TEXT("")), UserIndex, bAttemptToUseUI, PartNames};
	Call.PartRequired = PartRequired;
	OutPartData.SetNum(PartNames.Num());
	bool bSucceeded = DoesSaveGameExist(Name, UserIndex);
	uint32 Error = bSucceeded ? ErrorNone : ErrorFileNotFound;
	IFileManager& FileManager = IFileManager::Get();
	for (int32 Index = 0; Index < PartNames.Num(); ++Index)
	{
		OutPartData[Index].Empty();
		const FString Filename = GetPartFilename(Name, PartNames[Index]);
		const int64 Size = Filename.IsEmpty() ? -1 : FileManager.FileSize(*Filename);
		const bool bRead = Size >= 0 && Size <= MaxPartFileSize && FFileHelper::LoadFileToArray(OutPartData[Index], *Filename);
		if (!bRead)
		{
			OutPartData[Index].Empty();
			if (PartRequired.IsValidIndex(Index) && PartRequired[Index])
			{
				bSucceeded = false;
				Error = Size < 0 ? ErrorFileNotFound : ErrorGeneralFailure;
			}
		}
		Call.PartSizes.Add(OutPartData[Index].Num());
	}
	SetLastError(bSucceeded ? ErrorNone : Error);
	Call.bSucceeded = bSucceeded;
	Record(RecordedLoads, MoveTemp(Call));
	return bSucceeded;
}

void FGenericSaveGameSystem::SetSimulatedWriteError(uint32 ErrorCode)
{
	FScopeLock Lock(&Mutex);
	SimulatedWriteError = ErrorCode;
}

TArray<FGenericSaveGameSystem::FRecordedCall> FGenericSaveGameSystem::GetRecordedSaves() const
{
	FScopeLock Lock(&Mutex);
	return RecordedSaves;
}

TArray<FGenericSaveGameSystem::FRecordedCall> FGenericSaveGameSystem::GetRecordedLoads() const
{
	FScopeLock Lock(&Mutex);
	return RecordedLoads;
}

void FGenericSaveGameSystem::ResetRecording()
{
	FScopeLock Lock(&Mutex);
	RecordedSaves.Empty();
	RecordedLoads.Empty();
}

void FGenericSaveGameSystem::Record(TArray<FRecordedCall>& Calls, FRecordedCall&& Call)
{
	FScopeLock Lock(&Mutex);
	Calls.Add(MoveTemp(Call));
}
