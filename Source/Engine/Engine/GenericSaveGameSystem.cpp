/*
 * Stores each part of a save slot as its own file under the project's SaveGames folder, using
 * POSIX calls. A save goes through WritePart, which fills a temporary file, flushes it and renames
 * it over the part, so a killed write leaves the old part whole. A load first clears temporary
 * files whose writer is gone, then reads each part and reports its state separately. The
 * single-buffer calls are the same path with one unnamed part. The last error is kept per thread;
 * the recorded calls and the simulated error are shared between threads under Mutex.
 */
#include "GenericSaveGameSystem.h"

#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "Misc/ScopeLock.h"

#include <atomic>
#include <cerrno>
#include <signal.h>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Thread-local, so the outcome must be read on the thread that made the save or load; another
// thread's call does not overwrite it.
thread_local uint32 GSaveGameLastError = ISaveGameSystem::ErrorNone;
thread_local FString GSaveGameLastErrorText;

// Test aid: each part file stops halfway through its write for this long, so that a test can
// kill the process while a write is in flight.
TAutoConsoleVariable<float> CVarTestWriteStallSeconds(TEXT("SaveGame.TestWriteStallSeconds"), 0.0f,
	TEXT("Seconds each save part write pauses halfway through its file (tests only; 0: no pause)."));

// Accepts ASCII letters, digits, "_", "-" and "." only. With no slash allowed and no leading dot,
// a name cannot point outside the save folder or make a hidden file: "Slot-1" passes, "../x",
// "a/b" and an empty name do not.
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

// The platform's error code for an errno of a failed file operation; a failure without a
// clearer cause counts as a full disk when the folder has less room than the data.
uint32 ClassifyErrno(int Errno, const FString& Directory, int64 Size)
{
	// Errors with a clear cause map directly; the rest fall through to the free space check below.
	switch (Errno)
	{
	case ENOSPC:
	case EDQUOT:
		return ISaveGameSystem::ErrorDiskFull;
	case EACCES:
	case EPERM:
		return ISaveGameSystem::ErrorInvalidAccess;
	case EROFS:
		return ISaveGameSystem::ErrorWriteProtect;
	case ENOENT:
	case ENOTDIR:
		return ISaveGameSystem::ErrorFileNotFound;
	case ENOMEM:
		return ISaveGameSystem::ErrorOutOfMemory;
	default:
		break;
	}
	uint64 TotalBytes = 0;
	uint64 FreeBytes = 0;
	// The comparison is strict: 100 bytes free for 100 bytes of data is not counted as a full
	// disk.
	if (FPlatformMisc::GetDiskTotalAndFreeSpace(Directory, TotalBytes, FreeBytes) && FreeBytes < static_cast<uint64>(Size))
	{
		return ISaveGameSystem::ErrorDiskFull;
	}
	return ISaveGameSystem::ErrorGeneralFailure;
}

FString DescribeErrno(int Errno)
{
	return FString(UTF8_TO_TCHAR(std::strerror(Errno)));
}

// The temporary files of this process's writes in flight; all others of a dead or of this
// process are leftovers of killed writes.
FCriticalSection& GetInFlightMutex()
{
	static FCriticalSection Mutex;
	return Mutex;
}

// Full paths of the temporary files being written now. Hold GetInFlightMutex for every access.
TSet<FString>& GetInFlightTempFiles()
{
	static TSet<FString> Files;
	return Files;
}

std::atomic<int32> GSavePartTempCounter{0};

// The process id keeps processes apart and the atomic counter keeps threads apart, so two writes
// of one part never share a temporary file. In process 412 the third write gives
// "Slot1.sav.tmp412_3". IsLeftoverTempFile parses this form, so the two must change together.
FString MakeTempFilename(const FString& Filename)
{
	return FString::Printf(TEXT("%s.tmp%u_%d"), *Filename, FPlatformProcess::GetCurrentProcessId(), ++GSavePartTempCounter);
}

bool WriteAll(int File, const uint8* Data, int64 Size)
{
	while (Size > 0)
	{
		// write may take fewer bytes than asked: if 4 of 10 go out, the pointer moves on by 4 and
		// the loop tries the other 6.
		const ssize_t Written = write(File, Data, static_cast<size_t>(Size));
		// A signal interrupted the call before anything was written, so the same bytes are tried
		// again.
		if (Written < 0 && errno == EINTR)
		{
			continue;
		}
		if (Written <= 0)
		{
			return false;
		}
		Data += Written;
		Size -= Written;
	}
	return true;
}

// The bytes, then (test aid) a pause halfway through.
bool WriteWithOptionalStall(int File, const TArray<uint8>& Data)
{
	const float StallSeconds = CVarTestWriteStallSeconds.GetValueOnAnyThread();
	if (StallSeconds <= 0.0f)
	{
		return WriteAll(File, Data.GetData(), Data.Num());
	}
	// An odd size puts the extra byte in the second half: 5 bytes are written as 2, then 3.
	const int64 Half = Data.Num() / 2;
	if (!WriteAll(File, Data.GetData(), Half))
	{
		return false;
	}
	FPlatformProcess::Sleep(StallSeconds);
	return WriteAll(File, Data.GetData() + Half, Data.Num() - Half);
}

bool SyncFolder(const FString& Directory)
{
	// O_DIRECTORY makes the open fail if the path is something other than a folder.
	const int Folder = open(TCHAR_TO_UTF8(*Directory), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (Folder < 0)
	{
		return false;
	}
	const bool bSynced = fsync(Folder) == 0;
	close(Folder);
	return bSynced;
}

// Whether a temporary file of a part (".tmp<pid>_<n>" after the part file's name) belongs to a
// write that can no longer finish.
bool IsLeftoverTempFile(const FString& Path, const FString& Suffix)
{
	// Parsing stops at the underscore, so "412_3" gives 412. A suffix that does not start with a
	// number gives 0 and counts as a leftover.
	const uint32 Pid = static_cast<uint32>(FCString::Atoi64(*Suffix));
	if (Pid == 0)
	{
		return true;
	}
	if (Pid == FPlatformProcess::GetCurrentProcessId())
	{
		FScopeLock Lock(&GetInFlightMutex());
		// A write of this process is alive exactly while its path is in the set. The lookup
		// compares strings, so the path must be spelled as WritePart registered it.
		return !GetInFlightTempFiles().Contains(Path);
	}
	// Signal 0 delivers nothing and only asks whether the process exists. ESRCH means it does not;
	// a refusal for lack of permission means it is alive, so its file stays.
	return kill(static_cast<pid_t>(Pid), 0) != 0 && errno == ESRCH;
}

// Removes the leftovers of killed writes of these files (parts and their damaged copies).
void RemoveLeftoverTempFiles(const TArray<FString>& Filenames)
{
	if (Filenames.IsEmpty())
	{
		return;
	}
	// The folder of the first name is the only one searched, so all names passed in must share it.
	const FString Directory = FPaths::GetPath(Filenames[0]);
	DIR* Folder = opendir(TCHAR_TO_UTF8(*Directory));
	if (!Folder)
	{
		return;
	}
	TArray<FString> Leftovers;
	while (const dirent* Entry = readdir(Folder))
	{
		const FString EntryName(UTF8_TO_TCHAR(Entry->d_name));
		for (const FString& Filename : Filenames)
		{
			const FString Prefix = FPaths::GetCleanFilename(Filename) + TEXT(".tmp");
			const FString Path = FPaths::Combine(Directory, EntryName);
			// The prefix includes the whole part file name, so "Slot1.sav" does not match the
			// temporary file "Slot1.sav.corrupt.tmp412_3"; damaged copies have to be listed by
			// their own names.
			if (EntryName.StartsWith(Prefix, ESearchCase::CaseSensitive) && IsLeftoverTempFile(Path, EntryName.RightChop(Prefix.Len())))
			{
				Leftovers.Add(Path);
			}
		}
	}
	closedir(Folder);
	// Deleting waits until the listing is closed, so the folder does not change while it is being
	// read.
	for (const FString& Leftover : Leftovers)
	{
		unlink(TCHAR_TO_UTF8(*Leftover));
	}
}

// A part that is a symbolic link to nothing is missing too, but worth naming as such.
void DescribeDanglingLink(const FString& Filename, FString& OutReason)
{
	char Target[4096];
	// readlink adds no terminator, so one byte of the buffer is held back for it. On a path that
	// is not a link it returns -1 and OutReason stays as it was.
	const ssize_t Length = readlink(TCHAR_TO_UTF8(*Filename), Target, sizeof(Target) - 1);
	if (Length >= 0)
	{
		Target[Length] = 0;
		OutReason = FString::Printf(TEXT("it is a symbolic link to %s, which does not exist"), UTF8_TO_TCHAR(Target));
	}
}

// Reads one part file; a file that is not there is Missing, one that is there but cannot be
// read (or is no plain file, or is too large) is Unreadable with the cause.
ISaveGameSystem::EPartReadState ReadPartFile(const FString& Filename, int64 MaxSize, TArray<uint8>& OutData, FString& OutReason)
{
	// Without blocking: a pipe standing in a part's place is refused below instead of waiting for
	// a writer (reads of a regular file never block).
	const int File = open(TCHAR_TO_UTF8(*Filename), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (File < 0)
	{
		if (errno == ENOENT)
		{
			DescribeDanglingLink(Filename, OutReason);
			return ISaveGameSystem::EPartReadState::Missing;
		}
		OutReason = DescribeErrno(errno);
		return ISaveGameSystem::EPartReadState::Unreadable;
	}
	struct stat Info;
	// Starts as Unreadable, so the refusing branches below only have to give a reason.
	ISaveGameSystem::EPartReadState State = ISaveGameSystem::EPartReadState::Unreadable;
	// Asks the open file rather than the path, so the type and size belong to the very file that
	// is read afterwards, even if a save renames a new one into place meanwhile.
	if (fstat(File, &Info) != 0)
	{
		OutReason = DescribeErrno(errno);
	}
	else if (S_ISDIR(Info.st_mode))
	{
		OutReason = TEXT("it is a directory");
	}
	else if (!S_ISREG(Info.st_mode))
	{
		OutReason = TEXT("it is not a plain file");
	}
	else if (Info.st_size > MaxSize)
	{
		OutReason = FString::Printf(TEXT("%lld bytes, more than the %lld a part may have"), static_cast<long long>(Info.st_size),
			static_cast<long long>(MaxSize));
	}
	else
	{
		OutData.SetNumUninitialized(static_cast<int32>(Info.st_size));
		int64 Done = 0;
		// An empty file skips the loop and still counts as Read, with no data. A short read
		// continues from Done.
		while (Done < Info.st_size)
		{
			const ssize_t Read = read(File, OutData.GetData() + Done, static_cast<size_t>(Info.st_size - Done));
			if (Read < 0 && errno == EINTR)
			{
				continue;
			}
			// 0 means the end came before the size fstat gave, as when the file shrank after the
			// check.
			if (Read <= 0)
			{
				OutReason = Read < 0 ? DescribeErrno(errno) : FString(TEXT("the file ended early"));
				break;
			}
			Done += Read;
		}
		State = Done == Info.st_size ? ISaveGameSystem::EPartReadState::Read : ISaveGameSystem::EPartReadState::Unreadable;
	}
	close(File);
	if (State != ISaveGameSystem::EPartReadState::Read)
	{
		// Drops a partly filled buffer, so callers get the whole part or nothing.
		OutData.Empty();
	}
	return State;
}
}

uint32 ISaveGameSystem::GetLastError()
{
	return GSaveGameLastError;
}

FString ISaveGameSystem::GetLastErrorText()
{
	return GSaveGameLastErrorText;
}

void ISaveGameSystem::SetLastError(uint32 ErrorCode, const FString& ErrorText)
{
	GSaveGameLastError = ErrorCode;
	GSaveGameLastErrorText = ErrorText;
}

bool ISaveGameSystem::SaveGame(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<uint8>& Data)
{
	// NAME_None selects the slot's unnamed part, the same file that LoadGame reads.
	return SaveGameMultiPart(bAttemptToUseUI, Name, UserIndex, {NAME_None}, {Data});
}

bool ISaveGameSystem::LoadGame(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, TArray<uint8>& Data)
{
	TArray<TArray<uint8>> Parts;
	const bool bLoaded = LoadGameMultiPart(bAttemptToUseUI, Name, UserIndex, {NAME_None}, Parts, {true});
	// Data is replaced in either case, so a failed read leaves it empty instead of holding the
	// caller's old bytes.
	Data = Parts.Num() > 0 ? MoveTemp(Parts[0]) : TArray<uint8>();
	return bLoaded;
}

// Slot "Slot1" gives "Slot1.sav" for the unnamed part and "Slot1.World.sav" for the part "World".
// An empty result means the slot or part name was refused, and callers must check for it before
// touching the disk.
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

// The slot counts as existing when its unnamed part's file is there; named parts alone are not
// enough.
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
	// Lists of different lengths fail the call before any part is written, since data could not be
	// paired with names.
	uint32 Error = PartNames.Num() == PartData.Num() ? ErrorNone : ErrorGeneralFailure;
	FString ErrorText = Error == ErrorNone ? FString() : FString(TEXT("the part names and the part data do not match"));
	bool bAllFoldersSynced = Error == ErrorNone;
	uint32 SimulatedError = ErrorNone;
	{
		FScopeLock Lock(&Mutex);
		// Read once under the lock, so every part of this save sees the same setting even if
		// another thread changes it midway.
		SimulatedError = SimulatedWriteError;
	}
	// Each part on its own: one that cannot be written keeps its old data and stops no other.
	const int32 NumParts = PartNames.Num() == PartData.Num() ? PartNames.Num() : 0;
	for (int32 Index = 0; Index < NumParts; ++Index)
	{
		Call.PartSizes.Add(PartData[Index].Num());
		const FString Filename = GetPartFilename(Name, PartNames[Index]);
		uint32 PartError = ErrorNone;
		FString PartErrorText;
		bool bFolderSynced = false;
		if (Filename.IsEmpty())
		{
			// The name is checked before the simulated error, so a bad name is reported as such
			// even while that error is set.
			PartError = ErrorInvalidName;
			PartErrorText = FString::Printf(TEXT("\"%s\" / \"%s\": not a plain slot or part name"), Name ? Name : TEXT(""), *PartNames[Index].ToString());
		}
		else if (SimulatedError != ErrorNone)
		{
			PartError = SimulatedError;
			PartErrorText = FString::Printf(TEXT("%s: write refused with the simulated error %u"), *Filename, SimulatedError);
		}
		else
		{
			PartError = WritePart(Filename, PartData[Index], bFolderSynced, PartErrorText);
		}
		// A part that was refused or failed leaves bFolderSynced false, which clears the flag for
		// the whole save.
		bAllFoldersSynced = bAllFoldersSynced && bFolderSynced;
		// The first failure is the one reported; later parts are still attempted but do not
		// replace its code or text.
		if (PartError != ErrorNone && Error == ErrorNone)
		{
			Error = PartError;
			ErrorText = PartErrorText;
		}
	}
	const bool bSucceeded = Error == ErrorNone;
	SetLastError(Error, ErrorText);
	Call.bSucceeded = bSucceeded;
	Call.bFolderSynced = bSucceeded && bAllFoldersSynced;
	// Failed saves are recorded too, with bSucceeded telling them apart.
	Record(RecordedSaves, MoveTemp(Call));
	return bSucceeded;
}

// Replaces one part file in a fixed order: create the temporary file, write, fsync, close, rename,
// sync the folder. A failure up to the rename removes the temporary file and leaves the old part
// as it was. Returns ErrorNone or the code for the step that failed.
uint32 FGenericSaveGameSystem::WritePart(const FString& Filename, const TArray<uint8>& Data, bool& bOutFolderSynced, FString& OutErrorText)
{
	bOutFolderSynced = false;
	const FString Directory = FPaths::GetPath(Filename);
	IFileManager& FileManager = IFileManager::Get();
	if (!FileManager.DirectoryExists(*Directory) && !FileManager.MakeDirectory(*Directory, true))
	{
		// Copied at once, because the calls that build the message may change errno.
		const int Errno = errno;
		OutErrorText = FString::Printf(TEXT("%s: cannot create the folder: %s"), *Directory, *DescribeErrno(Errno));
		return ClassifyErrno(Errno, Directory, Data.Num());
	}
	const FString TempFilename = MakeTempFilename(Filename);
	{
		FScopeLock Lock(&GetInFlightMutex());
		// Registered before the file exists; otherwise a load on another thread could see it, take
		// it for a leftover and delete it in the middle of the write.
		GetInFlightTempFiles().Add(TempFilename);
	}
	// Step names the operation being tried, so the error text below can say which one failed.
	const TCHAR* Step = TEXT("cannot create the temporary file");
	int Errno = 0;
	// O_EXCL refuses a file that already has this name instead of writing into it.
	const int File = open(TCHAR_TO_UTF8(*TempFilename), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
	if (File < 0)
	{
		Errno = errno;
	}
	else
	{
		// The data reaches the disk before the rename makes it the part.
		Step = TEXT("cannot write");
		bool bOk = WriteWithOptionalStall(File, Data);
		if (bOk)
		{
			Step = TEXT("cannot flush to disk");
			bOk = fsync(File) == 0;
		}
		// Saved before close, which may overwrite errno.
		Errno = bOk ? 0 : errno;
		// A close error counts only if writing and flushing went well, so the first cause is the
		// one kept.
		if (close(File) != 0 && bOk)
		{
			Errno = errno;
			Step = TEXT("cannot close");
		}
		// The temporary file lies in the part's own folder, so rename swaps it in as one step: a
		// reader opens either the whole old part or the whole new one.
		if (Errno == 0 && rename(TCHAR_TO_UTF8(*TempFilename), TCHAR_TO_UTF8(*Filename)) != 0)
		{
			Errno = errno;
			Step = TEXT("cannot replace the part");
		}
	}
	if (Errno != 0)
	{
		unlink(TCHAR_TO_UTF8(*TempFilename));
	}
	{
		FScopeLock Lock(&GetInFlightMutex());
		// Unregistered only after the rename or unlink has been tried, so the name is protected
		// for as long as the write needs it.
		GetInFlightTempFiles().Remove(TempFilename);
	}
	if (Errno != 0)
	{
		OutErrorText = FString::Printf(TEXT("%s: %s: %s"), *Filename, Step, *DescribeErrno(Errno));
		return ClassifyErrno(Errno, Directory, Data.Num());
	}
	// The rename itself lives in the folder; without this a power loss can undo it.
	bOutFolderSynced = SyncFolder(Directory);
	// A folder that could not be synced does not fail the write; the caller learns of it through
	// bOutFolderSynced.
	return ErrorNone;
}

// Succeeds when the slot's unnamed part exists and every part marked required was read. All parts
// are tried even after a failure, and OutPartData and OutPartResults follow the order of
// PartNames, with empty data for a part that was not read.
bool FGenericSaveGameSystem::LoadGameMultiPart(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<FName>& PartNames,
	TArray<TArray<uint8>>& OutPartData, const TArray<bool>& PartRequired, TArray<FPartReadResult>* OutPartResults)
{
	FRecordedCall Call{FString(Name ? Name : TEXT("")), UserIndex, bAttemptToUseUI, PartNames};
	Call.PartRequired = PartRequired;
	OutPartData.SetNum(PartNames.Num());
	if (OutPartResults)
	{
		OutPartResults->SetNum(PartNames.Num());
	}
	TArray<FString> Filenames;
	for (const FName& PartName : PartNames)
	{
		const FString Filename = GetPartFilename(Name, PartName);
		if (!Filename.IsEmpty())
		{
			Filenames.Add(Filename);
			// KeepDamagedPart writes its copies through temporary files as well, so their
			// leftovers are looked for too.
			Filenames.Add(Filename + TEXT(".corrupt"));
		}
	}
	RemoveLeftoverTempFiles(Filenames);

	// Checked even when PartNames does not ask for the unnamed part: without that file the load
	// fails, though the parts found are still returned.
	bool bSucceeded = DoesSaveGameExist(Name, UserIndex);
	uint32 Error = bSucceeded ? ErrorNone : ErrorFileNotFound;
	for (int32 Index = 0; Index < PartNames.Num(); ++Index)
	{
		OutPartData[Index].Empty();
		const FString Filename = GetPartFilename(Name, PartNames[Index]);
		FPartReadResult Result;
		Result.Location = Filename;
		if (Filename.IsEmpty())
		{
			Result.State = EPartReadState::Unreadable;
			Result.Reason = TEXT("not a plain slot or part name");
		}
		else
		{
			Result.State = ReadPartFile(Filename, MaxPartFileSize, OutPartData[Index], Result.Reason);
		}
		// An index beyond the end of PartRequired counts as optional, so a short or empty list is
		// allowed. The state of an optional part shows only in OutPartResults.
		if (Result.State != EPartReadState::Read && PartRequired.IsValidIndex(Index) && PartRequired[Index])
		{
			bSucceeded = false;
			Error = Result.State == EPartReadState::Missing ? ErrorFileNotFound : ErrorGeneralFailure;
		}
		// Taken after the read, so a part that was not read is recorded with size 0.
		Call.PartSizes.Add(OutPartData[Index].Num());
		if (OutPartResults)
		{
			(*OutPartResults)[Index] = MoveTemp(Result);
		}
	}
	SetLastError(bSucceeded ? ErrorNone : Error);
	Call.bSucceeded = bSucceeded;
	Record(RecordedLoads, MoveTemp(Call));
	return bSucceeded;
}

// Writes the given bytes beside the part as "Slot1.sav.corrupt", replacing an earlier copy, and
// leaves the part itself alone. OutKeptAs is set before the write, so it is meaningful only when
// this returns true.
bool FGenericSaveGameSystem::KeepDamagedPart(const TCHAR* Name, const int32 UserIndex, FName PartName, const TArray<uint8>& Data, FString& OutKeptAs)
{
	const FString Filename = GetPartFilename(Name, PartName);
	if (Filename.IsEmpty())
	{
		return false;
	}
	OutKeptAs = Filename + TEXT(".corrupt");
	bool bFolderSynced = false;
	FString ErrorText;
	// The error text stays local: this call does not change the thread's last error.
	return WritePart(OutKeptAs, Data, bFolderSynced, ErrorText) == ErrorNone;
}

// Any code but ErrorNone makes later saves refuse their parts without touching the disk, until
// ErrorNone is set again. Loads and KeepDamagedPart are not affected.
void FGenericSaveGameSystem::SetSimulatedWriteError(uint32 ErrorCode)
{
	FScopeLock Lock(&Mutex);
	SimulatedWriteError = ErrorCode;
}

TArray<FGenericSaveGameSystem::FRecordedCall> FGenericSaveGameSystem::GetRecordedSaves() const
{
	FScopeLock Lock(&Mutex);
	// Returns a copy made under the lock, so the caller can walk it while other threads go on
	// saving.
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

// Calls must be RecordedSaves or RecordedLoads, the lists this lock guards.
void FGenericSaveGameSystem::Record(TArray<FRecordedCall>& Calls, FRecordedCall&& Call)
{
	FScopeLock Lock(&Mutex);
	Calls.Add(MoveTemp(Call));
}
