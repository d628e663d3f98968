#pragma once

#include "CoreMinimal.h"

class USusResSaveGame;
class USusResValidSaveGame;

/**
 * Keeps the two parts of a resume point in step on disk. The payload is kept in two files that
 * take turns; each point has its own sequence number, written into the payload and into the
 * marker that validates it. A write puts the payload down first and the marker last, and a new
 * payload always goes to the file the marker on disk does not name. So a process killed between
 * (or during) the two writes still finds the previous payload beside the previous marker, and a
 * marker never vouches for a payload that is not on disk.
 */
class QUILLARK_API FSuspendDataJournal
{
public:
	// The save part that holds the payload of a sequence number.
	static FName GetPayloadPartName(int32 Sequence);
	static const TArray<FName>& GetPayloadPartNames();

	// What the last start found on disk: the sequence the marker names and the payload that
	// matched it (none: 0).
	void ResetFromDisk(int32 MarkerSequence, int32 PayloadSequence);
	// The number of a new point: past every number used, in the file the disk's marker does not name.
	int32 TakeNextSequence();
	// Whether the marker may go into a write now: an invalid one always may; a valid one only
	// when its payload is on disk or goes first in the same write.
	bool CanWriteMarker(const USusResValidSaveGame& Marker, const USusResSaveGame* PayloadInSameWrite) const;
	// A write reached the disk with the payload and marker of these numbers (INDEX_NONE: the
	// part was not in it).
	void OnPartsCommitted(int32 PayloadSequence, int32 MarkerSequence);

	int32 GetDiskMarkerSequence() const { return DiskMarkerSequence; }
	int32 GetDiskPayloadSequence() const { return DiskPayloadSequence; }

	// Of the payloads read from disk, the one the marker names, or null; OutFault says why none
	// fits a valid marker.
	static USusResSaveGame* ChoosePayload(const USusResValidSaveGame* Marker, const TArray<USusResSaveGame*>& Payloads, FString& OutFault);

private:
	int32 DiskMarkerSequence = 0;
	int32 DiskPayloadSequence = 0;
	int32 LastTakenSequence = 0;
};
