/*
 * Implements file access on POSIX calls and C streams. Reading and writing go through two archive
 * classes that each own one FILE*, and a stream reaches them only after AdoptRegularFile has
 * checked the open descriptor. Copy is built from one reader and one writer, and Move falls back
 * on it between disks. The searches and the recursive delete share ListDirectory. The manager
 * keeps no state, so answers come from the file system at the time of the call. Failures are
 * returned as null, false, a result code or an archive's error flag.
 */
#include "HAL/FileManagerGeneric.h"

#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "Serialization/Archive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	class FArchiveFileReaderGeneric : public FArchive
	{
	public:
		explicit FArchiveFileReaderGeneric(FILE* InFile) : File(InFile)
		{
			SetIsLoading(true);
			SetIsPersistent(true);
			// Read once at opening, so TotalSize keeps this answer even if the file grows later.
			struct stat Info;
			Size = fstat(fileno(File), &Info) == 0 ? (int64)Info.st_size : 0;
		}
		// Close clears File, so deleting an archive that was already closed, as Copy does, does
		// not close the stream twice.
		virtual ~FArchiveFileReaderGeneric() override { Close(); }

		virtual void Serialize(void* V, int64 Length) override
		{
			if (Length <= 0)
			{
				return;
			}
			// Tested from left to right: a closed or failed archive never touches the stream, and
			// its reads yield zeros.
			if (!File || IsError() || std::fread(V, 1, (SIZE_T)Length, File) != (SIZE_T)Length)
			{
				// A short read leaves zeros rather than stale memory.
				std::memset(V, 0, (SIZE_T)Length);
				SetError();
			}
		}
		virtual int64 Tell() override { return File ? (int64)ftello(File) : INDEX_NONE; }
		virtual int64 TotalSize() override { return Size; }
		virtual void Seek(int64 InPos) override
		{
			if (!File || fseeko(File, (off_t)InPos, SEEK_SET) != 0)
			{
				SetError();
			}
		}
		virtual bool Close() override
		{
			if (File)
			{
				std::fclose(File);
				File = nullptr;
			}
			// Reports whether any earlier read or seek failed, also when the stream was closed
			// before.
			return !IsError();
		}

	private:
		FILE* File;
		int64 Size = 0;
	};

	class FArchiveFileWriterGeneric : public FArchive
	{
	public:
		explicit FArchiveFileWriterGeneric(FILE* InFile) : File(InFile)
		{
			SetIsSaving(true);
			SetIsPersistent(true);
		}
		virtual ~FArchiveFileWriterGeneric() override { Close(); }

		virtual void Serialize(void* V, int64 Length) override
		{
			if (Length <= 0)
			{
				return;
			}
			// A partial write, for example on a full disk, counts as a failure of the whole call.
			if (!File || IsError() || std::fwrite(V, 1, (SIZE_T)Length, File) != (SIZE_T)Length)
			{
				SetError();
			}
		}
		virtual int64 Tell() override { return File ? (int64)ftello(File) : INDEX_NONE; }
		virtual int64 TotalSize() override
		{
			if (!File)
			{
				return INDEX_NONE;
			}
			// Written bytes may still sit in the stream's buffer, where fstat cannot see them;
			// flushing first makes the size include them.
			std::fflush(File);
			struct stat Info;
			return fstat(fileno(File), &Info) == 0 ? (int64)Info.st_size : INDEX_NONE;
		}
		virtual void Seek(int64 InPos) override
		{
			if (!File || fseeko(File, (off_t)InPos, SEEK_SET) != 0)
			{
				SetError();
			}
		}
		virtual void Flush() override
		{
			if (File && std::fflush(File) != 0)
			{
				SetError();
			}
		}
		// Data reaches the disk before Close reports success.
		virtual bool Close() override
		{
			if (File)
			{
				// The order matters: fflush hands the buffered bytes to the system and fsync then
				// sends them to the disk. Syncing first would miss what is still in the buffer.
				if (std::fflush(File) != 0 || fsync(fileno(File)) != 0)
				{
					SetError();
				}
				// Runs even after a failed flush, because the stream and its descriptor must be
				// released either way.
				if (std::fclose(File) != 0)
				{
					SetError();
				}
				File = nullptr;
			}
			return !IsError();
		}

	private:
		FILE* File;
	};

	bool StatPath(const TCHAR* Path, struct stat& Info)
	{
		// Null and empty paths answer false before stat is reached. Info is filled only when this
		// returns true, so callers test the result first. Symbolic links are followed.
		return Path && *Path && stat(Path, &Info) == 0;
	}

	void WarnNotRegular(const TCHAR* Path)
	{
		UE_LOG(LogCore, Warning, TEXT("%s: not a regular file, refused"), Path);
	}

	// Takes an open descriptor as a blocking stream when it is a regular file; anything else
	// (a directory answers nothing, other kinds are refused with a line) is closed.
	FILE* AdoptRegularFile(int32 Fd, const TCHAR* Path, const char* Mode)
	{
		// Owns Fd from here on: it is either closed or handed to the returned stream, so a caller
		// must not close it after a null result.
		struct stat Info;
		const bool bKnown = fstat(Fd, &Info) == 0;
		if (!bKnown || !S_ISREG(Info.st_mode))
		{
			if (bKnown && !S_ISDIR(Info.st_mode))
			{
				WarnNotRegular(Path);
			}
			close(Fd);
			return nullptr;
		}
		// O_NONBLOCK was needed only for the opening. The other flags, such as O_APPEND, are read
		// first and written back unchanged.
		const int32 Flags = fcntl(Fd, F_GETFL);
		if (Flags < 0 || fcntl(Fd, F_SETFL, Flags & ~O_NONBLOCK) != 0)
		{
			close(Fd);
			return nullptr;
		}
		FILE* File = fdopen(Fd, Mode);
		if (!File)
		{
			close(Fd);
		}
		return File;
	}

	// A destination a move may replace: nothing there yet, or a regular file.
	bool IsReplaceableTarget(const TCHAR* Path)
	{
		struct stat Info;
		if (stat(Path, &Info) != 0)
		{
			// Only ENOENT means that the place is free. After another error, such as a denied
			// path, it is unknown what stands there, so the move is refused.
			return errno == ENOENT;
		}
		return S_ISREG(Info.st_mode);
	}

	// Splits a search path into a folder and a name pattern: "Saves/Slot_*.sav" gives "Saves" and
	// "Slot_*.sav".
	void SplitPattern(const FString& Pattern, FString& Directory, FString& NamePattern)
	{
		FString Normalized = Pattern;
		FPaths::NormalizeFilename(Normalized);
		Directory = FPaths::GetPath(Normalized);
		NamePattern = FPaths::GetCleanFilename(Normalized);
		// To fnmatch, "*.*" demands a dot and would miss a name such as README, so it is widened
		// to "*".
		if (NamePattern.IsEmpty() || NamePattern == TEXT("*.*"))
		{
			// Moved in whole: GCC 12 at -O2 misreads assigning the literal as an overlapping copy.
			NamePattern = FString(TEXT("*"));
		}
		if (Directory.IsEmpty())
		{
			Directory = Normalized.StartsWith(TEXT("/")) ? FString(TEXT("/")) : FString(TEXT("."));
		}
	}

	// Entries of Directory matching NamePattern (ignoring case), sorted by name for a stable order.
	void ListDirectory(const FString& Directory, const FString& NamePattern, bool bFiles, bool bDirectories, TArray<FString>& OutNames, TArray<FString>* OutSubdirectories)
	{
		// A folder that cannot be opened gives no entries and no error, just like an empty one.
		DIR* Dir = opendir(*Directory);
		if (!Dir)
		{
			return;
		}
		struct FEntry
		{
			// The name is copied, since readdir may overwrite its entry on the next call.
			FString Name;
			unsigned char Type;
		};
		TArray<FEntry> Entries;
		while (dirent* Entry = readdir(Dir))
		{
			// Without this test a recursive walk would enter the same folder again through "." or
			// climb out through "..".
			if (std::strcmp(Entry->d_name, ".") != 0 && std::strcmp(Entry->d_name, "..") != 0)
			{
				Entries.Add({FString(Entry->d_name), Entry->d_type});
			}
		}
		closedir(Dir);
		// Compares bytes, so capitals sort first: "Zoo" comes before "apple", although the pattern
		// ignores case.
		Entries.Sort([](const FEntry& A, const FEntry& B) { return std::strcmp(*A.Name, *B.Name) < 0; });
		for (const FEntry& Entry : Entries)
		{
			const FString& Name = Entry.Name;
			const FString Full = FPaths::Combine(Directory, Name);
			// The listing tells folders and regular files apart itself (a content scan lists
			// thousands); links and whatever a file system leaves untyped are followed by stat.
			bool bIsDir = Entry.Type == DT_DIR;
			if (Entry.Type != DT_DIR && Entry.Type != DT_REG)
			{
				struct stat Info;
				// Skips a link whose target is missing and an entry removed since the listing.
				if (stat(*Full, &Info) != 0)
				{
					continue;
				}
				bIsDir = S_ISDIR(Info.st_mode);
			}
			// Collected with the full path and before the pattern test, so a search for "*.sav"
			// can still descend into a folder called "Saves".
			if (bIsDir && OutSubdirectories)
			{
				OutSubdirectories->Add(Full);
			}
			if (((bIsDir && bDirectories) || (!bIsDir && bFiles)) && fnmatch(*NamePattern, *Name, FNM_CASEFOLD) == 0)
			{
				OutNames.Add(Name);
			}
		}
	}
}

IFileManager& IFileManager::Get()
{
	// Constructed on the first call; C++ guarantees that this happens once even when several
	// threads call together.
	static FFileManagerGeneric Instance;
	return Instance;
}

void IFileManager::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	FString Pattern = TEXT("*");
	if (FileExtension && *FileExtension)
	{
		// Both "sav" and ".sav" become "*.sav".
		Pattern = FString(TEXT("*")) + (FileExtension[0] == '.' ? FString(FileExtension) : FString(TEXT(".")) + FileExtension);
	}
	// The two flags select the virtual overload that takes a pattern: files only, no folders.
	FindFiles(FoundFiles, *FPaths::Combine(FString(Directory), Pattern), true, false);
}

FArchive* FFileManagerGeneric::CreateFileReader(const TCHAR* Filename, uint32 ReadFlags)
{
	if (!Filename || !*Filename)
	{
		return nullptr;
	}
	// Opened without blocking and checked on the open descriptor itself: a named pipe, a device or
	// a socket given for a file would otherwise block or stream for ever.
	const int32 Fd = open(Filename, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (Fd < 0)
	{
		return nullptr;
	}
	FILE* File = AdoptRegularFile(Fd, Filename, "rb");
	return File ? new FArchiveFileReaderGeneric(File) : nullptr;
}

FArchive* FFileManagerGeneric::CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags)
{
	if (!Filename || !*Filename)
	{
		return nullptr;
	}
	if ((WriteFlags & FILEWRITE_NoReplaceExisting) && FileExists(Filename))
	{
		return nullptr;
	}
	const FString Directory = FPaths::GetPath(FString(Filename));
	// A bare file name has no folder part, so nothing is created and the file goes to the current
	// folder.
	if (!Directory.IsEmpty() && !MakeDirectory(*Directory, true))
	{
		return nullptr;
	}
	if ((WriteFlags & FILEWRITE_EvenIfReadOnly) && FileExists(Filename))
	{
		// Gives the owner write permission. The result needs no check, since the open below
		// decides whether the file can be written.
		chmod(Filename, 0644);
	}
	// Not truncated before the check: only a regular file (new or existing) is written, never a
	// device, a pipe or a socket that happens to stand at the path.
	const bool bAppend = (WriteFlags & FILEWRITE_Append) != 0;
	const int32 Fd = open(Filename, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (bAppend ? O_APPEND : 0), 0644);
	if (Fd < 0)
	{
		// A non-blocking open for writing gives ENXIO for a pipe that has no reader, so this case
		// never gets as far as AdoptRegularFile.
		if (errno == ENXIO)
		{
			WarnNotRegular(Filename);
		}
		return nullptr;
	}
	FILE* File = AdoptRegularFile(Fd, Filename, bAppend ? "ab" : "wb");
	// The "wb" mode does not truncate when given to fdopen, so old contents are cut here, after
	// the file has been checked. Without this, a shorter new file would keep the tail of the old
	// one.
	if (File && !bAppend && ftruncate(fileno(File), 0) != 0)
	{
		std::fclose(File);
		return nullptr;
	}
	return File ? new FArchiveFileWriterGeneric(File) : nullptr;
}

bool FFileManagerGeneric::FileExists(const TCHAR* Filename)
{
	struct stat Info;
	return StatPath(Filename, Info) && S_ISREG(Info.st_mode);
}

bool FFileManagerGeneric::DirectoryExists(const TCHAR* InDirectory)
{
	struct stat Info;
	return StatPath(InDirectory, Info) && S_ISDIR(Info.st_mode);
}

bool FFileManagerGeneric::IsReadOnly(const TCHAR* Filename)
{
	// A missing file is not read-only.
	return FileExists(Filename) && access(Filename, W_OK) != 0;
}

bool FFileManagerGeneric::Delete(const TCHAR* Filename, bool bRequireExists, bool bEvenReadOnly, bool bQuiet)
{
	if (!FileExists(Filename))
	{
		return !bRequireExists;
	}
	// unlink needs write permission on the folder, not on the file, so without this test read-only
	// files would be deleted too.
	if (IsReadOnly(Filename) && !bEvenReadOnly)
	{
		return false;
	}
	return unlink(Filename) == 0;
}

bool FFileManagerGeneric::Move(const TCHAR* Dest, const TCHAR* Src, bool bReplace, bool bEvenIfReadOnly, bool bAttributes, bool bDoNotRetryOrError)
{
	// Folders may be moved as well as files.
	if (!FileExists(Src) && !DirectoryExists(Src))
	{
		return false;
	}
	if (!bReplace && (FileExists(Dest) || DirectoryExists(Dest)))
	{
		return false;
	}
	// A rename would put the file in place of a device node or a pipe.
	if (FileExists(Src) && !IsReplaceableTarget(Dest))
	{
		WarnNotRegular(Dest);
		return false;
	}
	const FString Directory = FPaths::GetPath(FString(Dest));
	if (!Directory.IsEmpty() && !MakeDirectory(*Directory, true))
	{
		return false;
	}
	if (std::rename(Src, Dest) == 0)
	{
		return true;
	}
	// Across disks: copy, then remove the source.
	if (errno == EXDEV && Copy(Dest, Src, bReplace, bEvenIfReadOnly, bAttributes) == COPY_OK)
	{
		// Removes a read-only source too. Only files get here: Copy cannot open a folder for
		// reading, so moving a folder to another disk returns false. If the delete fails, both
		// files remain and the result is false.
		return Delete(Src, false, true, true);
	}
	return false;
}

uint32 FFileManagerGeneric::Copy(const TCHAR* Dest, const TCHAR* Src, bool bReplace, bool bEvenIfReadOnly, bool bAttributes)
{
	if (!bReplace && FileExists(Dest))
	{
		return COPY_Fail;
	}
	// Opened before the writer, so a missing source fails while Dest is still untouched.
	FArchive* Reader = CreateFileReader(Src);
	if (!Reader)
	{
		return COPY_Fail;
	}
	FArchive* Writer = CreateFileWriter(Dest, bEvenIfReadOnly ? FILEWRITE_EvenIfReadOnly : FILEWRITE_None);
	if (!Writer)
	{
		delete Reader;
		return COPY_Fail;
	}
	TArray<uint8> Buffer;
	Buffer.SetNumUninitialized(64 * 1024);
	int64 Remaining = Reader->TotalSize();
	while (Remaining > 0 && !Reader->IsError() && !Writer->IsError())
	{
		// The last chunk is the remainder: 150000 bytes are copied as 65536, 65536 and 18928.
		const int64 Chunk = Remaining < Buffer.Num() ? Remaining : Buffer.Num();
		Reader->Serialize(Buffer.GetData(), Chunk);
		Writer->Serialize(Buffer.GetData(), Chunk);
		Remaining -= Chunk;
	}
	// Both are closed before either result is tested, so a failed read does not skip closing the
	// writer. The writer's Close can also reveal a late disk error.
	const bool bReadOk = Reader->Close();
	const bool bWriteOk = Writer->Close();
	delete Reader;
	delete Writer;
	if (!bReadOk || !bWriteOk)
	{
		// Removes the incomplete copy, so that it is not taken for a whole file.
		Delete(Dest, false, true, true);
		return COPY_Fail;
	}
	return COPY_OK;
}

bool FFileManagerGeneric::MakeDirectory(const TCHAR* Path, bool bTree)
{
	if (!Path || !*Path)
	{
		return false;
	}
	// Existing folders count as success, which also ends the climb through the parents.
	if (DirectoryExists(Path))
	{
		return true;
	}
	if (bTree)
	{
		FString Parent = FPaths::GetPath(FString(Path));
		FPaths::NormalizeDirectoryName(Parent);
		// Parents come first: for "A/B/C" the calls create "A", then "A/B", then "A/B/C".
		// Comparing with Path stops the recursion at a path that is its own parent.
		if (!Parent.IsEmpty() && Parent != Path && !MakeDirectory(*Parent, true))
		{
			return false;
		}
	}
	// EEXIST covers a folder that someone else created since the check above; a file of that name
	// still fails.
	return mkdir(Path, 0755) == 0 || (errno == EEXIST && DirectoryExists(Path));
}

bool FFileManagerGeneric::DeleteDirectory(const TCHAR* Path, bool bRequireExists, bool bTree)
{
	if (!DirectoryExists(Path))
	{
		return !bRequireExists;
	}
	if (bTree)
	{
		TArray<FString> Names;
		TArray<FString> Subdirectories;
		// Names receives the entries that are not folders, Subdirectories the full paths of the
		// folders.
		ListDirectory(FString(Path), FString(TEXT("*")), true, false, Names, &Subdirectories);
		for (const FString& Name : Names)
		{
			unlink(*FPaths::Combine(FString(Path), Name));
		}
		for (const FString& Subdirectory : Subdirectories)
		{
			DeleteDirectory(*Subdirectory, false, true);
		}
	}
	// rmdir removes only an empty folder, so its result also reveals a failed unlink or nested
	// delete, whose own results are not looked at above.
	return rmdir(Path) == 0;
}

int64 FFileManagerGeneric::FileSize(const TCHAR* Filename)
{
	// Only a regular file has a size to read: a pipe or a device answers as no file.
	struct stat Info;
	if (!StatPath(Filename, Info) || !S_ISREG(Info.st_mode))
	{
		return INDEX_NONE;
	}
	return (int64)Info.st_size;
}

FDateTime FFileManagerGeneric::GetTimeStamp(const TCHAR* Filename)
{
	struct stat Info;
	// Has no test for a regular file, so folders have a time stamp too.
	if (!StatPath(Filename, Info))
	{
		return FDateTime::MinValue();
	}
	// The part below a second is added separately, cut to whole ticks.
	return FDateTime::FromUnixTimestamp((int64)Info.st_mtim.tv_sec) + FTimespan((int64)Info.st_mtim.tv_nsec / ETimespan::NanosecondsPerTick);
}

void FFileManagerGeneric::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Filename, bool bFiles, bool bDirectories)
{
	FString Directory, NamePattern;
	SplitPattern(FString(Filename), Directory, NamePattern);
	// Matches are appended; what FoundFiles already holds stays.
	ListDirectory(Directory, NamePattern, bFiles, bDirectories, FoundFiles, nullptr);
}

void FFileManagerGeneric::FindFilesAndDirectories(TArray<FString>& FoundFiles, TArray<FString>& FoundDirectories, const TCHAR* Filename)
{
	FString Directory, NamePattern;
	SplitPattern(FString(Filename), Directory, NamePattern);
	TArray<FString> Subdirectories;
	ListDirectory(Directory, NamePattern, true, false, FoundFiles, &Subdirectories);
	for (const FString& Subdirectory : Subdirectories)
	{
		// ListDirectory gives full paths for subfolders, while callers expect bare names here.
		FoundDirectories.Add(FPaths::GetCleanFilename(Subdirectory));
	}
}

void FFileManagerGeneric::FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool bFiles, bool bDirectories, bool bClearFileNames)
{
	if (bClearFileNames)
	{
		FileNames.Reset();
	}
	FString Start = StartDirectory;
	FPaths::NormalizeDirectoryName(Start);
	TArray<FString> Names;
	TArray<FString> Subdirectories;
	// Filename is matched against names only, so it must not contain a folder.
	ListDirectory(Start, FString(Filename), bFiles, bDirectories, Names, &Subdirectories);
	for (const FString& Name : Names)
	{
		// This folder's matches come first, followed by the whole tree of each subfolder in turn.
		FileNames.Add(FPaths::Combine(Start, Name));
	}
	for (const FString& Subdirectory : Subdirectories)
	{
		// Passes false for clearing; otherwise each subfolder would wipe the results gathered so
		// far.
		FindFilesRecursive(FileNames, *Subdirectory, Filename, bFiles, bDirectories, false);
	}
}
