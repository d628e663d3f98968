#pragma once

#include "CoreMinimal.h"

/**
 * Cuts the command documents out of what a tool sent over one connection. A tool writes JSON
 * documents back to back with no terminator, and TCP delivers them in pieces of its own choosing:
 * two in one read, or one split over several. The received bytes are kept (7-bit: a byte of
 * 0x80 or above becomes '?'), and each complete document, its braces and brackets balanced
 * outside of strings, is taken out whole. White space, NUL and "{EOC}" between documents are
 * skipped; text between documents that starts no document is taken as one command text up to
 * the next document, for the protocol to refuse. The kept bytes are bounded: Append refuses what
 * would pass MaxBytes.
 */
class QUILLARK_API FQPACommandFraming
{
public:
	static constexpr int32 MaxBytes = 1024 * 1024;

	// False (nothing kept) when the bytes would take the buffer past MaxBytes.
	bool Append(const uint8* Data, int32 Count);
	// The next complete command text; false when none is complete yet.
	bool Next(FString& OutCommand);
	void Reset();
	int32 GetBufferedBytes() const { return Buffer.Num() - Start; }

private:
	// The end (one past) of the document starting at From, INDEX_NONE while it is incomplete.
	int32 FindDocumentEnd(int32 From);
	int32 SkipSeparators(int32 From) const;
	void Compact();

	TArray<ANSICHAR> Buffer;
	// Everything before Start is consumed.
	int32 Start = 0;
	// How far the scan of an incomplete document at Start got, and its state there, so a
	// document arriving in many pieces is scanned once, not once a piece.
	int32 ScanPos = 0;
	int32 ScanDepth = 0;
	bool bScanInString = false;
	bool bScanEscaped = false;
};
