#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "HAL/FileManager.h"

/**
 * Whole-file loads and saves. A save writes a temporary file beside the target, flushes it to
 * disk and renames it over the target, so the previous file survives a failed or interrupted
 * write; a failed save returns false and leaves the old file as it was.
 */
struct CORE_API FFileHelper
{
	enum class EEncodingOptions
	{
		/** UTF-8 without a byte-order mark. */
		AutoDetect,
		ForceAnsi,
		/** UTF-16 little endian with a byte-order mark. */
		ForceUnicode,
		/** UTF-8 with a byte-order mark. */
		ForceUTF8,
		ForceUTF8WithoutBOM,
	};

	enum class EHashOptions
	{
		None = 0,
	};

	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags = FILEREAD_None);
	/** Decodes a UTF-8 or UTF-16 byte-order mark; text without one is read as UTF-8. */
	static bool LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags = EHashOptions::None, uint32 ReadFlags = FILEREAD_None);
	/** One entry per line ("\n" or "\r\n"); empty lines are kept, a final line break adds none. */
	static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);
	/** Decodes bytes as LoadFileToString does. */
	static void BufferToString(FString& Result, const uint8* Buffer, int32 Size);

	static bool SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = FILEWRITE_None);
	static bool SaveArrayToFile(const uint8* Data, int64 Size, const TCHAR* Filename, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = FILEWRITE_None);
	static bool SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = FILEWRITE_None);
	/** Each line followed by "\n". */
	static bool SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect, IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = FILEWRITE_None);
};
