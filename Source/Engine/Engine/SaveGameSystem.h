#pragma once

#include "CoreMinimal.h"

// The platform's store of save slots. A slot holds named parts, each a byte buffer; the empty
// name is the slot's main part, and a slot exists while its main part does.
class ENGINE_API ISaveGameSystem
{
public:
	// Error codes of the last failed operation on the calling thread (the platform's numbering).
	enum : uint32
	{
		ErrorNone = 0,
		ErrorFileNotFound = 2,
		ErrorNotEnoughMemory = 8,
		ErrorInvalidAccess = 12,
		ErrorOutOfMemory = 14,
		ErrorWriteProtect = 19,
		ErrorGeneralFailure = 31,
		ErrorInvalidName = 123,
		ErrorDiskFull = 112,
	};

	// What a multi-part load found of one part.
	enum class EPartReadState : uint8
	{
		Read,
		// The slot has no such part.
		Missing,
		// The part is there but could not be read (access, a directory of that name, an I/O
		// error, too large); its data is untouched and must not be written over.
		Unreadable,
	};

	struct FPartReadResult
	{
		EPartReadState State = EPartReadState::Missing;
		// Where the part lives, for messages.
		FString Location;
		// Why an unreadable part could not be read, in words; for a missing one, what is known
		// of it (a symbolic link to nothing), else empty.
		FString Reason;
	};

	virtual ~ISaveGameSystem() = default;

	virtual bool PlatformHasNativeUI() { return false; }
	virtual bool DoesSaveGameExist(const TCHAR* Name, const int32 UserIndex) = 0;
	virtual bool SaveGame(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<uint8>& Data);
	virtual bool LoadGame(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, TArray<uint8>& Data);
	virtual bool DeleteGame(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex) = 0;

	// Writes the given parts of a slot (PartData[i] under PartNames[i]); a part not named keeps
	// what the slot held. False when any part could not be written; a part that failed keeps
	// its previous data.
	virtual bool SaveGameMultiPart(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<FName>& PartNames,
		const TArray<TArray<uint8>>& PartData) = 0;

	// Reads the named parts into OutPartData (one buffer per name; a part not read stays empty).
	// PartRequired[i] set means the load fails without that part. False also for a missing slot.
	// OutPartResults, when given, gets one result per name, so a caller can tell a part that is
	// not there from one that is there but could not be read.
	virtual bool LoadGameMultiPart(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<FName>& PartNames,
		TArray<TArray<uint8>>& OutPartData, const TArray<bool>& PartRequired, TArray<FPartReadResult>* OutPartResults = nullptr) = 0;

	// Keeps a copy of a part's bytes that the game could not use, beside the part, replacing an
	// older copy; OutKeptAs names it. False when the platform keeps no such copies or the copy
	// failed.
	virtual bool KeepDamagedPart(const TCHAR* Name, const int32 UserIndex, FName PartName, const TArray<uint8>& Data, FString& OutKeptAs)
	{
		return false;
	}

	// The error of the calling thread's last failed operation, and what it was about in words
	// (the file and the cause; empty when the platform gives none).
	static uint32 GetLastError();
	static FString GetLastErrorText();
	static void SetLastError(uint32 ErrorCode, const FString& ErrorText = FString());
};
