#pragma once

#include "CoreMinimal.h"
#include "HAL/CriticalSection.h"
#include "SaveGameSystem.h"

// The save system of this platform: each part of a slot is one file under
// "<saved>/SaveGames/": "<slot>.sav" for the main part, "<slot>.<part>.sav" for the others.
// Every file is written to a temporary file, flushed to disk, renamed over the old one and the
// folder flushed too, so neither an interrupted write nor a power loss leaves less than the
// previous data whole. Temporary files of writes that were killed are removed by the next
// multi-part load of the slot. A part that cannot be written does not stop the others. Slot and
// part names must be plain names (letters, digits, '_', '-', '.'; no leading '.').
// A damaged part's bytes are kept as "<part file>.corrupt" (one copy, the newest).
// It keeps a record of the multi-part calls, and tests can make writes fail with an error code.
// Safe to call from any thread.
class ENGINE_API FGenericSaveGameSystem : public ISaveGameSystem
{
public:
	struct FRecordedCall
	{
		FString SlotName;
		int32 UserIndex = 0;
		bool bAttemptToUseUI = false;
		TArray<FName> PartNames;
		TArray<int32> PartSizes;
		TArray<bool> PartRequired;
		bool bSucceeded = false;
		// Saves: every written part's folder was flushed to disk after the rename.
		bool bFolderSynced = false;
	};

	// The largest part file read back; anything larger counts as unreadable.
	static constexpr int64 MaxPartFileSize = 256 * 1024 * 1024;

	virtual bool DoesSaveGameExist(const TCHAR* Name, const int32 UserIndex) override;
	virtual bool DeleteGame(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex) override;
	virtual bool SaveGameMultiPart(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<FName>& PartNames,
		const TArray<TArray<uint8>>& PartData) override;
	virtual bool LoadGameMultiPart(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<FName>& PartNames,
		TArray<TArray<uint8>>& OutPartData, const TArray<bool>& PartRequired, TArray<FPartReadResult>* OutPartResults = nullptr) override;
	virtual bool KeepDamagedPart(const TCHAR* Name, const int32 UserIndex, FName PartName, const TArray<uint8>& Data, FString& OutKeptAs) override;

	// The file of a part, or empty when a name is not allowed.
	static FString GetPartFilename(const TCHAR* SlotName, FName PartName);

	// Writes fail with this error code while it is not ErrorNone (nothing reaches the disk).
	void SetSimulatedWriteError(uint32 ErrorCode);

	TArray<FRecordedCall> GetRecordedSaves() const;
	TArray<FRecordedCall> GetRecordedLoads() const;
	void ResetRecording();

private:
	// ErrorNone, or the error with OutErrorText naming the file and the cause.
	uint32 WritePart(const FString& Filename, const TArray<uint8>& Data, bool& bOutFolderSynced, FString& OutErrorText);
	void Record(TArray<FRecordedCall>& Calls, FRecordedCall&& Call);

	mutable FCriticalSection Mutex;
	TArray<FRecordedCall> RecordedSaves;
	TArray<FRecordedCall> RecordedLoads;
	uint32 SimulatedWriteError = ErrorNone;
};
