/*
 * Collects received bytes and hands them out again as whole command texts. Append adds bytes at
 * the end; Next skips separators from Start, finds where the document ends and moves Start past
 * it. Consumed bytes stay in the buffer until Compact or Reset removes them. The scan fields
 * describe only the unfinished document at Start, so whatever moves Start must adjust or clear
 * them.
 */
#include "Game/Automation/QPACommandFraming.h"

#include <cstring>

namespace
{
	const ANSICHAR EndOfCommand[] = "{EOC}";
	// Leaves out the literal's closing NUL; a NUL received after the marker is skipped as a
	// separator of its own.
	constexpr int32 EndOfCommandLength = 5;

	bool IsOpening(ANSICHAR Character)
	{
		return Character == '{' || Character == '[';
	}
}

bool FQPACommandFraming::Append(const uint8* Data, int32 Count)
{
	if (Count <= 0 || Data == nullptr)
	{
		return Count == 0;
	}
	// Only unconsumed bytes count, added in 64 bits so the sum cannot overflow. With 1048570 bytes
	// waiting, 6 more are accepted and 7 are refused.
	if (static_cast<int64>(GetBufferedBytes()) + Count > MaxBytes)
	{
		return false;
	}
	Compact();
	const int32 Old = Buffer.Num();
	Buffer.AddUninitialized(Count);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Buffer[Old + Index] = Data[Index] < 0x80 ? static_cast<ANSICHAR>(Data[Index]) : '?';
	}
	return true;
}

void FQPACommandFraming::Reset()
{
	Buffer.Reset();
	Start = 0;
	ScanPos = 0;
	ScanDepth = 0;
	bScanInString = false;
	bScanEscaped = false;
}

void FQPACommandFraming::Compact()
{
	if (Start == 0)
	{
		return;
	}
	const int32 Remaining = Buffer.Num() - Start;
	if (Remaining > 0)
	{
		std::memmove(Buffer.GetData(), Buffer.GetData() + Start, Remaining);
	}
	Buffer.SetNum(Remaining, false);
	// Keeps the saved scan on the same byte: Start 10 and ScanPos 14 become 0 and 4. A ScanPos of
	// 0 turns negative, which FindDocumentEnd treats as no saved scan.
	ScanPos -= Start;
	Start = 0;
}

int32 FQPACommandFraming::SkipSeparators(int32 From) const
{
	int32 Index = From;
	while (Index < Buffer.Num())
	{
		const ANSICHAR Character = Buffer[Index];
		if (Character == ' ' || Character == '\t' || Character == '\r' || Character == '\n' || Character == '\0')
		{
			++Index;
		}
		else if (Buffer.Num() - Index >= EndOfCommandLength && std::memcmp(&Buffer[Index], EndOfCommand, EndOfCommandLength) == 0)
		{
			Index += EndOfCommandLength;
		}
		else
		{
			break;
		}
	}
	return Index;
}

// From must be at an opening character, or the depth would never return to 0 correctly. In
// {"a":"}"} the brace at index 6 is inside a string and is ignored; the one at index 8 brings the
// depth to 0, so 9 is returned. Braces and brackets share one depth and are not matched by kind.
int32 FQPACommandFraming::FindDocumentEnd(int32 From)
{
	// Resumes where the last scan of this document stopped.
	int32 Index = From;
	int32 Depth = 0;
	bool bInString = false;
	bool bEscaped = false;
	if (ScanPos > From)
	{
		Index = ScanPos;
		Depth = ScanDepth;
		bInString = bScanInString;
		bEscaped = bScanEscaped;
	}
	for (; Index < Buffer.Num(); ++Index)
	{
		const ANSICHAR Character = Buffer[Index];
		if (bInString)
		{
			if (bEscaped)
			{
				bEscaped = false;
			}
			else if (Character == '\\')
			{
				bEscaped = true;
			}
			else if (Character == '"')
			{
				bInString = false;
			}
			continue;
		}
		if (Character == '"')
		{
			bInString = true;
		}
		else if (IsOpening(Character))
		{
			++Depth;
		}
		else if (Character == '}' || Character == ']')
		{
			if (--Depth == 0)
			{
				return Index + 1;
			}
		}
	}
	ScanPos = Index;
	ScanDepth = Depth;
	bScanInString = bInString;
	bScanEscaped = bEscaped;
	return INDEX_NONE;
}

bool FQPACommandFraming::Next(FString& OutCommand)
{
	// Runs on every call because a marker can arrive split: "{EO" is first scanned as an
	// unfinished document, and once "C}" follows it is recognised here and skipped, with its saved
	// scan dropped.
	const int32 First = SkipSeparators(Start);
	if (First != Start)
	{
		// Separators are consumed even when no document follows yet.
		Start = First;
		ScanPos = 0;
	}
	if (Start >= Buffer.Num())
	{
		Reset();
		return false;
	}
	int32 End = INDEX_NONE;
	if (IsOpening(Buffer[Start]))
	{
		End = FindDocumentEnd(Start);
		if (End == INDEX_NONE)
		{
			return false;
		}
	}
	else
	{
		// Stray text: up to the next document or separator, refused by the protocol as one text.
		End = Start + 1;
		// Stray text is not held back for more bytes, and spaces do not end it: "help me" comes
		// out as one text.
		while (End < Buffer.Num() && !IsOpening(Buffer[End]) && Buffer[End] != '\0')
		{
			++End;
		}
	}
	OutCommand = FString(End - Start, Buffer.GetData() + Start);
	Start = End;
	ScanPos = 0;
	ScanDepth = 0;
	bScanInString = false;
	bScanEscaped = false;
	return true;
}
