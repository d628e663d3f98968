/*
 * Numbers resume points and tracks which numbers have reached the disk. TakeNextSequence picks the
 * number, its parity picks the file, CanWriteMarker gates the write, and OnPartsCommitted records
 * the outcome. After a restart, ChoosePayload finds the matching payload and ResetFromDisk
 * restores the counters.
 */
#include "Game/SuspendAndResume/SuspendDataJournal.h"

#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"

FName FSuspendDataJournal::GetPayloadPartName(int32 Sequence)
{
	// The lowest bit selects the file: 6 goes to "susres", 7 to "susres1".
	return GetPayloadPartNames()[Sequence & 1];
}

const TArray<FName>& FSuspendDataJournal::GetPayloadPartNames()
{
	// Even numbers keep the part's own name, so a slot without resume points looks as before.
	static const TArray<FName> Names = {FName(TEXT("susres")), FName(TEXT("susres1"))};
	return Names;
}

void FSuspendDataJournal::ResetFromDisk(int32 MarkerSequence, int32 PayloadSequence)
{
	DiskMarkerSequence = MarkerSequence;
	DiskPayloadSequence = PayloadSequence;
	LastTakenSequence = FMath::Max(MarkerSequence, PayloadSequence);
}

int32 FSuspendDataJournal::TakeNextSequence()
{
	int32 Next = FMath::Max(LastTakenSequence, DiskMarkerSequence) + 1;
	// Equal parity would overwrite the payload the disk's marker names. With 5 last taken and
	// marker 4 on disk, 6 shares 4's file, so 7 is used.
	if (((Next ^ DiskMarkerSequence) & 1) == 0)
	{
		++Next;
	}
	LastTakenSequence = Next;
	return Next;
}

bool FSuspendDataJournal::CanWriteMarker(const USusResValidSaveGame& Marker, const USusResSaveGame* PayloadInSameWrite) const
{
	if (!Marker.bSuspendAndResumeDataValid)
	{
		return true;
	}
	if (PayloadInSameWrite != nullptr && PayloadInSameWrite->PayloadSequence == Marker.PayloadSequence)
	{
		return true;
	}
	return DiskPayloadSequence == Marker.PayloadSequence;
}

void FSuspendDataJournal::OnPartsCommitted(int32 PayloadSequence, int32 MarkerSequence)
{
	if (PayloadSequence != INDEX_NONE)
	{
		DiskPayloadSequence = PayloadSequence;
	}
	if (MarkerSequence != INDEX_NONE)
	{
		DiskMarkerSequence = MarkerSequence;
	}
}

USusResSaveGame* FSuspendDataJournal::ChoosePayload(const USusResValidSaveGame* Marker, const TArray<USusResSaveGame*>& Payloads, FString& OutFault)
{
	// Without a marker the wanted number is 0, and finding none is not a fault.
	const int32 Wanted = Marker != nullptr ? Marker->PayloadSequence : 0;
	for (USusResSaveGame* Payload : Payloads)
	{
		if (Payload != nullptr && Payload->PayloadSequence == Wanted)
		{
			return Payload;
		}
	}
	if (Marker != nullptr && Marker->bSuspendAndResumeDataValid)
	{
		OutFault = FString::Printf(TEXT("the marker names payload %d, which is not on disk"), Wanted);
	}
	return nullptr;
}
