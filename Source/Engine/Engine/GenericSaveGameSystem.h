#pragma once

#include "CoreMinimal.h"
#include "HAL/CriticalSection.h"
#include "SaveGameSystem.h"

// The save system of this platform: each part of a slot is one file under
// "<saved>/SaveGames/": "<slot>.sav" for the main part, "<slot>.<part>.sav" for the others.
// Every file is written to a temporary file and then renamed over the old one, so an
// interrupted write leaves the previous data whole. Slot and part names must be plain names
// (letters, digits, '_', '-', '.'; no leading '.').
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
	};

	// The largest part file read back; anything larger counts as unreadable.
	static constexpr int64 MaxPartFileSize = 256 * 1024 * 1024;

	virtual bool DoesSaveGameExist(const TCHAR* Name, const int32 UserIndex) override;
	virtual bool DeleteGame(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex) override;
	virtual bool SaveGameMultiPart(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<FName>& PartNames,
		const TArray<TArray<uint8>>& PartData) override;
	virtual bool LoadGameMultiPart(bool bAttemptToUseUI, const TCHAR* Name, const int32 UserIndex, const TArray<FName>& PartNames,
		TArray<TArray<uint8>>& OutPartData, const TArray<bool>& PartRequired) override;

	// The file of a part, or empty when a name is not allowed.
	static FString GetPartFilename(const TCHAR* SlotName, FName PartName);

	// Writes fail with this error code while it is not ErrorNone (nothing reaches the disk).
	void SetSimulatedWriteError(uint32 ErrorCode);

	TArray<FRecordedCall> GetRecordedSaves() const;
	TArray<FRecordedCall> GetRecordedLoads() const;
	void ResetRecording();

private:
	bool WritePart(const FString& Filename, const TArray<uint8>& Data);
	void Record(TArray<FRecordedCall>& Calls, FRecordedCall&& Call);

	mutable FCriticalSection Mutex;
	TArray<FRecordedCall> RecordedSaves;
	TArray<FRecordedCall> RecordedLoads;
	uint32 SimulatedWriteError = ErrorNone;
};
