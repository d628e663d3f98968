// The game instance's save parts: their names and labels, and marking a part dirty when its save game changes.
#include "CorvainGameInstance.h"

#include "Async/Async.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendDataJournal.h"
#include "HAL/Event.h"
#include "HAL/PlatformMisc.h"
#include "Misc/Paths.h"
#include "PlatformFeatures.h"
#include "ProfilingDebugging/ScopedTimers.h"
#include "Quillark.h"
#include "SaveGameSystem.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
// Keeps transient mode's block under its own id, so that turning the mode off leaves blocks held
// under other ids in place.
const TCHAR* const TransientSaveBlocker = TEXT("TransientSave");

// Feeds just the log text of a failed write; listeners of OnSaveError get the enum value itself.
const TCHAR* GetSaveErrorName(ESaveError Error)
{
	switch (Error)
	{
	case ESaveError::FileNotFound:
		return TEXT("FileNotFound");
	case ESaveError::OutOfMemory:
		return TEXT("OutOfMemory");
	case ESaveError::InvalidAccess:
		return TEXT("InvalidAccess");
	default:
		return TEXT("Unkown");
	}
}
}

// One background write of the save parts; the game thread can wait for it to end.
class FCorvainSaveWriteTask
{
public:
	// Called last by the background lambda, after it has queued the game-thread completion. A
	// released waiter therefore knows that the disk work has ended, not that OnSaveWriteComplete
	// has run.
	void MarkDone() { DoneEvent.Trigger(); }
	void Wait() { DoneEvent.Wait(); }

private:
	FEvent DoneEvent{true};
};

// The order is a contract: entry i belongs to mask bit 1 << i and to buffer i in
// WriteSaveGamesAsync, which swaps entry 1 for a name that carries the payload sequence.
TArray<FName> UCorvainGameInstance::GetSavePartNames()
{
	return {NAME_None, FName(TEXT("susres")), FName(TEXT("susresvalid"))};
}

// Turns a mask into log text, for example 5 (bits 0 and 2) into "main, susresvalid" and 0 into
// "none". Bits above the third are ignored.
FString UCorvainGameInstance::DescribeSaveParts(uint8 PartMask)
{
	FString Text;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		if (PartMask & (1 << Index))
		{
			Text += Text.IsEmpty() ? FString(GetSavePartLabel(Index)) : FString(TEXT(", ")) + GetSavePartLabel(Index);
		}
	}
	return Text.IsEmpty() ? FString(TEXT("none")) : Text;
}

const TCHAR* UCorvainGameInstance::GetSavePartLabel(int32 PartIndex)
{
	const TCHAR* const Labels[] = {TEXT("main"), TEXT("susres"), TEXT("susresvalid")};
	return PartIndex >= 0 && PartIndex < 3 ? Labels[PartIndex] : TEXT("?");
}

void UCorvainGameInstance::OnSaveGameChanged(ESavePriority SavePriority)
{
	MarkSavePartDirty(MainSavePart, SavePriority);
}

void UCorvainGameInstance::OnSusResSaveGameChanged(ESavePriority SavePriority)
{
	MarkSavePartDirty(SusResSavePart, SavePriority);
}

void UCorvainGameInstance::OnSusResValidSaveGameChanged(ESavePriority SavePriority)
{
	MarkSavePartDirty(SusResValidSavePart, SavePriority);
}

// Records what to write and how urgently, but starts nothing: UpdateSaveWriter picks the bits up
// from Tick.
void UCorvainGameInstance::MarkSavePartDirty(uint8 PartBit, ESavePriority Priority)
{
	// The request is dropped, not queued. A change made while a blocker is held reaches the disk
	// only if the part is marked again later.
	if (SavingBlockers.Num() > 0)
	{
		return;
	}
	// A part that is there but could not be read is never written over.
	if (PartBit & ProtectedSaveParts)
	{
		return;
	}
	// One priority covers all dirty parts, and a later, less urgent request cannot lower it. Zero
	// means that nothing is pending, which UpdateSaveWriter relies on.
	PendingSavePriority = FMath::Max(PendingSavePriority, static_cast<uint8>(Priority));
	DirtySaveParts |= PartBit;
}

void UCorvainGameInstance::SetSavingDisabledWithId(FName Id, bool bDisabled)
{
	// An unnamed blocker could not be told apart from another unnamed caller's, so it is ignored.
	if (Id.IsNone())
	{
		return;
	}
	if (bDisabled)
	{
		SavingBlockers.Add(Id);
	}
	else
	{
		SavingBlockers.Remove(Id);
	}
}

void UCorvainGameInstance::SetTransientSave(bool bEnabled)
{
	// The block changes even without a save game. When the mode ends, it is lifted before the old
	// state is restored, so a change reported during the restore is no longer dropped.
	SetSavingDisabledWithId(TransientSaveBlocker, bEnabled);
	if (!SaveGame)
	{
		return;
	}
	if (bEnabled)
	{
		SaveGame->SnapshotOwnState();
	}
	else
	{
		SaveGame->RestoreOwnState();
	}
}

// The clock for all save delays and for LastSaveWorldTime. World real time keeps running while the
// game is paused, so pausing does not hold back a due save.
float UCorvainGameInstance::GetWorldRealTime() const
{
	const UWorld* World = GetWorld();
	return World ? World->GetRealTimeSeconds() : 0.0f;
}

// Moves a finished write back to Idle. Tick calls it just before UpdateSaveWriter, so a new write
// can start in the same frame if its delay allows.
void UCorvainGameInstance::FinishSaveWrite()
{
	if (SaveWriteState == ESaveWriteState::Succeeded)
	{
		LastSaveTime = FDateTime::Now();
	}
	if (SaveWriteState == ESaveWriteState::Succeeded || SaveWriteState == ESaveWriteState::Failed)
	{
		SaveWriteState = ESaveWriteState::Idle;
		// A failed write restarts the clock too, because the retry back-off is measured from here.
		LastSaveWorldTime = GetWorldRealTime();
	}
}

bool UCorvainGameInstance::IsSaveDelayOver() const
{
	// While the platform keeps failing, no priority retries sooner than the back-off allows.
	if (ConsecutiveSaveFailures > 0)
	{
		return GetWorldRealTime() - LastSaveWorldTime > GetSaveRetryDelay();
	}
	// A negative time stands for no earlier save to keep a distance from, so the write may go at
	// once.
	if (PendingSavePriority == static_cast<uint8>(ESavePriority::Immediate) || LastSaveWorldTime < 0.0f)
	{
		return true;
	}
	// SaveDelays is ordered by urgency: entry 0 for High, 1 for Medium and 2 for any other
	// priority that gets this far.
	float Delay = SaveDelays[2];
	if (PendingSavePriority == static_cast<uint8>(ESavePriority::High))
	{
		Delay = SaveDelays[0];
	}
	else if (PendingSavePriority == static_cast<uint8>(ESavePriority::Medium))
	{
		Delay = SaveDelays[1];
	}
	return GetWorldRealTime() - LastSaveWorldTime > Delay;
}

// Starts at most one write at a time: any state other than Idle returns early, so the in-flight
// fields always describe a single write.
void UCorvainGameInstance::UpdateSaveWriter()
{
	if (SavingBlockers.Num() > 0 || !IsValid(SaveGame) || PendingSavePriority == 0 || SaveWriteState != ESaveWriteState::Idle
		|| !IsSaveDelayOver())
	{
		return;
	}
	// With neither main nor "susres" dirty, the marker can go alone, without asking about
	// postponement or making a resume point.
	if ((DirtySaveParts & (MainSavePart | SusResSavePart)) == 0)
	{
		SaveGamesToMemory(DirtySaveParts);
		return;
	}
	if (SuspendAndResume->ShouldPostponeSaving())
	{
		// Restarting the delay and setting the priority to High means the next attempt comes after
		// SaveDelays[0]. Left at Immediate, the question would come up again every frame.
		LastSaveWorldTime = GetWorldRealTime();
		PendingSavePriority = static_cast<uint8>(ESavePriority::High);
		if ((DirtySaveParts & SusResValidSavePart) && SaveWriteState == ESaveWriteState::Idle)
		{
			SaveGamesToMemory(SusResValidSavePart);
		}
		return;
	}
	if (SuspendAndResume->ShouldCreateResumePointDuringSaving())
	{
		// Must come before the parts are serialised, so that whatever it changes in the save games
		// goes out with this write.
		SuspendAndResume->CreateResumePoint();
	}
	// The main part and "susres" always go together (unless one of them is protected).
	DirtySaveParts |= (MainSavePart | SusResSavePart) & ~ProtectedSaveParts;
	SaveGamesToMemory(DirtySaveParts);
}

// Doubles the High delay per failure in a row. With SaveDelays[0] = d, failures 1, 2 and 4 give d,
// 2d and 8d, up to MaxSaveRetryDelay. The clamp to 16 keeps the shift within int32 during a long
// run of failures.
float UCorvainGameInstance::GetSaveRetryDelay() const
{
	const int32 Doublings = FMath::Clamp(ConsecutiveSaveFailures - 1, 0, 16);
	return FMath::Min(SaveDelays[0] * static_cast<float>(1 << Doublings), MaxSaveRetryDelay);
}

// Serialises the selected parts on the calling thread, so the background task gets finished bytes
// and never reads the save objects.
void UCorvainGameInstance::SaveGamesToMemory(uint8 PartMask)
{
	PartMask &= ~ProtectedSaveParts;
	UZRNSaveGame* const Parts[3] = {SaveGame, SusResSaveGame, SusResValidSaveGame};
	const TCHAR* const Labels[3] = {
		TEXT("Corvain_SaveGameToMemory"), TEXT("Corvain_SusResSaveGameToMemory"), TEXT("Corvain_SusResValidSaveGameToMemory")};
	TArray<uint8> Buffers[3];
	uint8 SerialisedParts = 0;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		const uint8 PartBit = static_cast<uint8>(1 << Index);
		if (!(PartMask & PartBit) || !Parts[Index])
		{
			continue;
		}
		Parts[Index]->Validate();
		CONDITIONAL_SCOPE_LOG_TIME(true, Labels[Index]);
		if (Parts[Index]->WriteToMemory(Buffers[Index]))
		{
			SerialisedParts |= PartBit;
		}
		else
		{
			// The part stays dirty and goes with the next write.
			Buffers[Index].Empty();
			UE_LOG(LogQuillark, Error, TEXT("%s: the part could not be serialised"), Labels[Index]);
		}
	}
	// A valid marker goes only with its payload, or after it is on disk: it stays dirty meanwhile.
	if ((SerialisedParts & SusResValidSavePart) && SuspendAndResume
		&& !SuspendAndResume->GetJournal().CanWriteMarker(*SusResValidSaveGame, (SerialisedParts & SusResSavePart) ? SusResSaveGame : nullptr))
	{
		// Only the local mask loses the bit. DirtySaveParts keeps it, so the marker is offered
		// again with a later write.
		SerialisedParts &= ~SusResValidSavePart;
		Buffers[2].Empty();
	}
	// A selected part that does not exist has nothing to write.
	const uint8 MissingParts = PartMask & ((SaveGame ? 0 : MainSavePart) | (SusResSaveGame ? 0 : SusResSavePart)
		| (SusResValidSaveGame ? 0 : SusResValidSavePart));
	// Without this, the bit of an absent part would stay set and keep the writer busy with nothing
	// to write.
	DirtySaveParts &= ~MissingParts;
	if (SerialisedParts == 0)
	{
		// Restarting the delay keeps a part that cannot be serialised from being tried again every
		// frame at priorities below Immediate.
		LastSaveWorldTime = GetWorldRealTime();
		return;
	}
	WriteSaveGamesAsync(MoveTemp(Buffers[0]), MoveTemp(Buffers[1]), MoveTemp(Buffers[2]), SerialisedParts);
}

// Maps platform codes to the few reasons content can react to; a full disk counts as OutOfMemory.
// The free-space query is called only for codes not listed here.
ESaveError UCorvainGameInstance::ClassifySaveError(uint32 ErrorCode, int64 LastWriteBytes, TFunctionRef<bool(uint64& OutFreeBytes)> QueryFreeSpace)
{
	switch (ErrorCode)
	{
	case ISaveGameSystem::ErrorFileNotFound:
		return ESaveError::FileNotFound;
	case ISaveGameSystem::ErrorNotEnoughMemory:
	case ISaveGameSystem::ErrorOutOfMemory:
	case ISaveGameSystem::ErrorDiskFull:
		return ESaveError::OutOfMemory;
	case ISaveGameSystem::ErrorInvalidAccess:
	case ISaveGameSystem::ErrorWriteProtect:
		return ESaveError::InvalidAccess;
	default:
		break;
	}
	// An error the platform does not name may still be a full volume.
	uint64 FreeBytes = 0;
	// For a write of 5,000,000 bytes, 3,000,000 free gives OutOfMemory and 8,000,000 gives Unkown.
	// A failed query or a size of zero or less also gives Unkown.
	return QueryFreeSpace(FreeBytes) && FreeBytes < static_cast<uint64>(FMath::Max<int64>(LastWriteBytes, 0)) ? ESaveError::OutOfMemory : ESaveError::Unkown;
}

// Runs on the background thread during a write, so it must not touch the game instance's state.
bool UCorvainGameInstance::QuerySaveDirectoryFreeSpace(uint64& OutFreeBytes)
{
	uint64 TotalBytes = 0;
	return FPlatformMisc::GetDiskTotalAndFreeSpace(FPaths::ConvertRelativePathToFull(FPaths::ProjectSavedDir()), TotalBytes, OutFreeBytes);
}

void UCorvainGameInstance::WriteSaveGamesAsync(
	TArray<uint8>&& MainBytes, TArray<uint8>&& SusResBytes, TArray<uint8>&& SusResValidBytes, uint8 PartMask)
{
	// The in-flight fields copy what this write contains, since the save objects may move on to a
	// newer sequence before it completes.
	PendingSaveBytes = static_cast<int64>(MainBytes.Num()) + SusResBytes.Num() + SusResValidBytes.Num();
	InFlightSaveParts = PartMask;
	InFlightSavePriority = PendingSavePriority;
	InFlightPayloadSequence = (PartMask & SusResSavePart) ? SusResSaveGame->PayloadSequence : INDEX_NONE;
	InFlightMarkerSequence = (PartMask & SusResValidSavePart) ? SusResValidSaveGame->PayloadSequence : INDEX_NONE;
	bInFlightMarkerValid = (PartMask & SusResValidSavePart) && SusResValidSaveGame->bSuspendAndResumeDataValid;
	// Cleared before the write starts, so a change made meanwhile sets the bit again and gets its
	// own write. ReportFailedSaveWrite puts the bits back on failure.
	DirtySaveParts &= ~PartMask;
	if (DirtySaveParts == 0)
	{
		PendingSavePriority = 0;
	}
	SaveWriteState = ESaveWriteState::Writing;

	TArray<FName> PartNames;
	TArray<TArray<uint8>> PartData;
	TArray<FName> AllNames = GetSavePartNames();
	if (InFlightPayloadSequence != INDEX_NONE)
	{
		AllNames[1] = FSuspendDataJournal::GetPayloadPartName(InFlightPayloadSequence);
	}
	TArray<uint8>* const Buffers[3] = {&MainBytes, &SusResBytes, &SusResValidBytes};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// Names and data are added in pairs, so skipping an empty buffer keeps the two arrays
		// aligned.
		if (Buffers[Index]->Num() > 0)
		{
			PartNames.Add(AllNames[Index]);
			PartData.Add(MoveTemp(*Buffers[Index]));
		}
	}
	// A valid marker written with its payload follows it in a write of its own, and only once the
	// payload is down: the platform writes the parts of one call independently.
	const bool bMarkerAfterPayload = InFlightPayloadSequence != INDEX_NONE && bInFlightMarkerValid;

	TSharedPtr<FCorvainSaveWriteTask> Task = MakeShared<FCorvainSaveWriteTask>();
	SaveWriteTask = Task;
	// The write may outlast the game instance, so the completion goes through a weak pointer and
	// is dropped if the instance is gone.
	TWeakObjectPtr<UCorvainGameInstance> WeakThis(this);
	FString Slot = SaveSlot;
	const int64 PendingBytes = PendingSaveBytes;
	ISaveGameSystem* SaveSystem = IPlatformFeaturesModule::Get().GetSaveGameSystem();
	AsyncTask(ENamedThreads::AnyBackgroundHiPriTask,
		[WeakThis, Task, SaveSystem, Slot = MoveTemp(Slot), PartNames = MoveTemp(PartNames), PartData = MoveTemp(PartData), PendingBytes,
			bMarkerAfterPayload]() mutable
		{
			bool bSucceeded = false;
			uint32 ErrorCode = ISaveGameSystem::ErrorGeneralFailure;
			FString ErrorText = SaveSystem ? TEXT("the save slot has no name") : TEXT("the platform has no save system");
			if (SaveSystem && !Slot.IsEmpty())
			{
				TArray<FName> MarkerName;
				TArray<TArray<uint8>> MarkerData;
				if (bMarkerAfterPayload)
				{
					// Parts were added in index order, so a marker in this write is the last entry
					// and Pop takes exactly it.
					MarkerName.Add(PartNames.Pop());
					MarkerData.Add(PartData.Pop());
				}
				bSucceeded = SaveSystem->SaveGameMultiPart(false, *Slot, 0, PartNames, PartData);
				if (bSucceeded && bMarkerAfterPayload)
				{
					bSucceeded = SaveSystem->SaveGameMultiPart(false, *Slot, 0, MarkerName, MarkerData);
				}
				ErrorCode = bSucceeded ? ISaveGameSystem::ErrorNone : ISaveGameSystem::GetLastError();
				ErrorText = bSucceeded ? FString() : ISaveGameSystem::GetLastErrorText();
			}
			// Classified here so that the disk query does not stall the game thread. After a
			// success the value is a placeholder that nothing reads.
			const ESaveError Error = bSucceeded ? ESaveError::Unkown : ClassifySaveError(ErrorCode, PendingBytes, &QuerySaveDirectoryFreeSpace);
			AsyncTask(ENamedThreads::GameThread,
				[WeakThis, bSucceeded, Error, ErrorText = MoveTemp(ErrorText)]()
				{
					if (UCorvainGameInstance* Instance = WeakThis.Get())
					{
						Instance->OnSaveWriteComplete(bSucceeded, Error, ErrorText);
					}
				});
			Task->MarkDone();
		});
}

// Runs on the game thread. It leaves the state at Succeeded or Failed, and FinishSaveWrite returns
// it to Idle on a later Tick.
void UCorvainGameInstance::OnSaveWriteComplete(bool bSucceeded, ESaveError Error, const FString& ErrorText)
{
	SaveWriteState = bSucceeded ? ESaveWriteState::Succeeded : ESaveWriteState::Failed;
	if (bSucceeded)
	{
		// The journal must hear of the commit before the in-flight sequences are reset below.
		SuspendAndResume->GetJournal().OnPartsCommitted(InFlightPayloadSequence, InFlightMarkerSequence);
		if (InFlightMarkerSequence != INDEX_NONE && bInFlightMarkerValid)
		{
			UE_LOG(LogQuillark, Log, TEXT("SuspendAndResume: resume point %d on disk"), InFlightMarkerSequence);
		}
	}
	InFlightPayloadSequence = INDEX_NONE;
	InFlightMarkerSequence = INDEX_NONE;
	if (bSucceeded)
	{
		if (ConsecutiveSaveFailures > 0)
		{
			UE_LOG(LogQuillark, Log, TEXT("Save write succeeded again after %d failed attempts"), ConsecutiveSaveFailures);
		}
		ConsecutiveSaveFailures = 0;
	}
	else
	{
		// Reads InFlightSaveParts, so that mask may be cleared only after this call.
		ReportFailedSaveWrite(Error, ErrorText);
	}
	InFlightSaveParts = 0;
	SaveWriteTask.Reset();
}

void UCorvainGameInstance::ReportFailedSaveWrite(ESaveError Error, const FString& ErrorText)
{
	// Nothing is dropped: the parts of the failed write are dirty again and retried with a delay
	// that doubles while the platform keeps failing.
	DirtySaveParts |= InFlightSaveParts;
	// A failed Immediate write comes back as High, while a new Immediate request made during the
	// write keeps its rank.
	PendingSavePriority = FMath::Max(PendingSavePriority, FMath::Min(InFlightSavePriority, static_cast<uint8>(ESavePriority::High)));
	++ConsecutiveSaveFailures;
	// Content hears of a run of failures once, not at every retry.
	if (ConsecutiveSaveFailures > 1)
	{
		UE_LOG(LogQuillark, Verbose, TEXT("Save write failed again (%d in a row): %s; next try in %.0f s"), ConsecutiveSaveFailures, *ErrorText,
			GetSaveRetryDelay());
		return;
	}
	UE_LOG(LogQuillark, Warning, TEXT("Save write of %s failed: %s (reason %s); the data stays in memory and the write is retried"),
		*DescribeSaveParts(InFlightSaveParts), *ErrorText, GetSaveErrorName(Error));
	OnSaveError.Broadcast(Error);
}

// Blocks until the background work ends, or returns at once if none is running. The local pointer
// keeps the task alive while waiting. The completion is still queued for the game thread, so
// SaveWriteState has not changed on return.
void UCorvainGameInstance::WaitForSaveWrite()
{
	if (TSharedPtr<FCorvainSaveWriteTask> Task = SaveWriteTask)
	{
		Task->Wait();
	}
}
