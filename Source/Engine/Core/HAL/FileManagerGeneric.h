/*
 * Declares the POSIX implementation of the file manager interface, the one that IFileManager::Get
 * returns. It adds no data members, only overrides, and the using declaration keeps the inherited
 * FindFiles overload for extensions visible, which the override of the same name would otherwise
 * hide.
 */
#pragma once

#include "HAL/FileManager.h"

/** The file manager over the local disk (POSIX). */
class CORE_API FFileManagerGeneric : public IFileManager
{
public:
	using IFileManager::FindFiles;

	/* Default arguments follow the static type of the caller's pointer, so those here must stay
	   equal to the interface's. */
	virtual FArchive* CreateFileReader(const TCHAR* Filename, uint32 ReadFlags = FILEREAD_None) override;
	virtual FArchive* CreateFileWriter(const TCHAR* Filename, uint32 WriteFlags = FILEWRITE_None) override;
	virtual bool FileExists(const TCHAR* Filename) override;
	virtual bool DirectoryExists(const TCHAR* InDirectory) override;
	virtual bool IsReadOnly(const TCHAR* Filename) override;
	/* A missing file counts as deleted unless bRequireExists is set. */
	virtual bool Delete(const TCHAR* Filename, bool bRequireExists = false, bool bEvenReadOnly = false, bool bQuiet = false) override;
	virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool bReplace = true, bool bEvenIfReadOnly = false, bool bAttributes = false, bool bDoNotRetryOrError = false) override;
	virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool bReplace = true, bool bEvenIfReadOnly = false, bool bAttributes = false) override;
	virtual bool MakeDirectory(const TCHAR* Path, bool bTree = false) override;
	/* Without bTree only an empty folder can be removed. */
	virtual bool DeleteDirectory(const TCHAR* Path, bool bRequireExists = false, bool bTree = false) override;
	virtual int64 FileSize(const TCHAR* Filename) override;
	virtual FDateTime GetTimeStamp(const TCHAR* Filename) override;
	virtual void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Filename, bool bFiles, bool bDirectories) override;
	virtual void FindFilesAndDirectories(TArray<FString>& FoundFiles, TArray<FString>& FoundDirectories, const TCHAR* Filename) override;
	virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool bFiles, bool bDirectories, bool bClearFileNames = true) override;
};
