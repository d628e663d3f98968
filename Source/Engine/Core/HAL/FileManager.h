#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/DateTime.h"

class FArchive;

enum EFileWrite
{
	FILEWRITE_None = 0x00,
	FILEWRITE_NoFail = 0x01,
	FILEWRITE_NoReplaceExisting = 0x02,
	FILEWRITE_EvenIfReadOnly = 0x04,
	FILEWRITE_Append = 0x08,
	FILEWRITE_AllowRead = 0x10,
	FILEWRITE_Silent = 0x20,
};

enum EFileRead
{
	FILEREAD_None = 0x00,
	FILEREAD_NoFail = 0x01,
	FILEREAD_Silent = 0x02,
	FILEREAD_AllowWrite = 0x04,
};

enum ECopyResult
{
	COPY_OK = 0,
	COPY_Fail = 1,
	COPY_Canceled = 2,
};

/**
 * File system access. Get() is the process's file manager over the local disk; tests may pass
 * their own implementation where an API takes an IFileManager*.
 */
class CORE_API IFileManager
{
public:
	virtual ~IFileManager() = default;

	static IFileManager& Get();

	/** Null when the file cannot be opened. The caller deletes the archive. */
	virtual FArchive* CreateFileReader(const TCHAR* Filename, uint32 ReadFlags = FILEREAD_None) = 0;
	/** Creates the directory tree when needed. Close() flushes to disk and reports failure. */
	virtual FArchive* CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags = FILEWRITE_None) = 0;

	virtual bool FileExists(const TCHAR* Filename) = 0;
	virtual bool DirectoryExists(const TCHAR* InDirectory) = 0;
	virtual bool IsReadOnly(const TCHAR* Filename) = 0;
	virtual bool Delete(const TCHAR* Filename, bool bRequireExists = false, bool bEvenReadOnly = false, bool bQuiet = false) = 0;
	/** Renames Src to Dest in one step when both are on the same disk. */
	virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool bReplace = true, bool bEvenIfReadOnly = false, bool bAttributes = false, bool bDoNotRetryOrError = false) = 0;
	virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool bReplace = true, bool bEvenIfReadOnly = false, bool bAttributes = false) = 0;
	virtual bool MakeDirectory(const TCHAR* Path, bool bTree = false) = 0;
	virtual bool DeleteDirectory(const TCHAR* Path, bool bRequireExists = false, bool bTree = false) = 0;
	/** -1 when the file is missing. */
	virtual int64 FileSize(const TCHAR* Filename) = 0;
	/** FDateTime::MinValue() when the file is missing. */
	virtual FDateTime GetTimeStamp(const TCHAR* Filename) = 0;
	/** Names (without path) matching a pattern of the name part (with * and ?), for example "Saves/Slot_*.sav". */
	virtual void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Filename, bool bFiles, bool bDirectories) = 0;
	/** From one listing of the folder: the names of its files that FindFiles(..., true, false) gives for the pattern, and of all its subfolders. */
	virtual void FindFilesAndDirectories(TArray<FString>& FoundFiles, TArray<FString>& FoundDirectories, const TCHAR* Filename) = 0;
	/** Full paths below StartDirectory whose name matches Filename, depth first. */
	virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool bFiles, bool bDirectories, bool bClearFileNames = true) = 0;

	/** Files of Directory with the extension (with or without its dot); all files when null. */
	void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension = nullptr);
};
