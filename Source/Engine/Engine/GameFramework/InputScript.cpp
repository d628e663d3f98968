/*
 * Turns the text of an input script into a list of checked events, or into one error naming the
 * file or line at fault. LoadFile bounds the size and reads the file, then Parse splits it into
 * lines, strips comments and hands what remains to ParseLine. That reads the stamp first, then the
 * event kind, whose argument count picks the route for the remaining words. Parse itself keeps the
 * rules that span lines: stamps of one kind do not go back, and no event follows "end". The first
 * failure stops the parse, so Out is complete only after true.
 */
#include "GameFramework/InputScript.h"

#include "GameFramework/InputScriptConditions.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"

namespace InputScriptParsing
{
	// Also used for the words of a "wait", so a condition's argument cannot hold a sign or a
	// decimal point: "5" passes, "0.5" does not.
	bool IsKeyName(const FString& Text)
	{
		if (Text.IsEmpty())
		{
			return false;
		}
		for (const TCHAR C : Text)
		{
			if (!FChar::IsAlnum(C) && C != TEXT('_'))
			{
				return false;
			}
		}
		return true;
	}

	// "F<n>" or "T<seconds>".
	bool ParseStamp(const FString& Word, FInputScriptEvent& Event)
	{
		if (Word.Len() < 2)
		{
			return false;
		}
		const FString Number = Word.RightChop(1);
		const TCHAR Kind = FChar::ToUpper(Word[0]);
		if (Kind == TEXT('F'))
		{
			// Nine digits at most, leading zeros included: 999999999 still fits an int32, so Atoi
			// cannot overflow.
			if (Number.Len() > 9)
			{
				return false;
			}
			for (const TCHAR C : Number)
			{
				if (!FChar::IsDigit(C))
				{
					return false;
				}
			}
			Event.Frame = FCString::Atoi(*Number);
			return true;
		}
		// A minus sign is refused because negative values mark a stamp as unset: "T2.5" gives 2.5,
		// "T-1" fails.
		if (Kind == TEXT('T') && Number.IsNumeric() && !Number.StartsWith(TEXT("-")))
		{
			Event.Time = FCString::Atod(*Number);
			return FMath::IsFinite(Event.Time) && Event.Time < 1e7;
		}
		return false;
	}

	// Arguments -1: a name and any number of words after it.
	bool ParseKind(const FString& Word, FInputScriptEvent::EKind& Kind, int32& Arguments)
	{
		struct FEntry
		{
			const TCHAR* Name;
			FInputScriptEvent::EKind Kind;
			int32 Arguments;
		};
		// The counts leave out the stamp and the event word, so "axis" with 2 makes a line of four
		// words.
		static const FEntry Entries[] = {
			{TEXT("down"), FInputScriptEvent::EKind::Down, 1},
			{TEXT("up"), FInputScriptEvent::EKind::Up, 1},
			{TEXT("tap"), FInputScriptEvent::EKind::Tap, 1},
			{TEXT("axis"), FInputScriptEvent::EKind::Axis, 2},
			{TEXT("wait"), FInputScriptEvent::EKind::Wait, -1},
			{TEXT("exec"), FInputScriptEvent::EKind::Exec, -1},
			{TEXT("end"), FInputScriptEvent::EKind::End, 0},
		};
		for (const FEntry& Entry : Entries)
		{
			if (Word.Equals(Entry.Name, ESearchCase::IgnoreCase))
			{
				Kind = Entry.Kind;
				Arguments = Entry.Arguments;
				return true;
			}
		}
		return false;
	}

	// Seconds a frame stamp stands for cannot be known before the run, so order is checked within
	// each kind of stamp only.
	bool IsBefore(const FInputScriptEvent& Event, const FInputScriptEvent& Previous)
	{
		// Equal stamps are not "before", so several events may share one frame or time.
		if (Event.Frame >= 0 && Previous.Frame >= 0)
		{
			return Event.Frame < Previous.Frame;
		}
		if (Event.Time >= 0.0 && Previous.Time >= 0.0)
		{
			return Event.Time < Previous.Time;
		}
		return false;
	}

	// "wait <condition> [word...]": a registered condition and plain words.
	bool ParseWait(const TArray<FString>& Words, FInputScriptEvent& Event, FString& Reason)
	{
		if (Words.Num() < 3)
		{
			Reason = TEXT("\"wait\" takes a condition");
			return false;
		}
		for (int32 Index = 2; Index < Words.Num(); ++Index)
		{
			if (!IsKeyName(Words[Index]))
			{
				Reason = FString::Printf(TEXT("\"%s\" is not a word of a condition"), *Words[Index]);
				return false;
			}
		}
		Event.Condition = FName(*Words[2]);
		// The lookup happens while the script is read, so a condition must be registered before
		// the parse. Only its name is kept in the event.
		if (FInputScriptConditions::Find(Event.Condition) == nullptr)
		{
			Reason = FString::Printf(TEXT("unknown condition \"%s\""), *Words[2]);
			return false;
		}
		Event.Arguments.Append(Words.GetData() + 3, Words.Num() - 3);
		return true;
	}

	// "exec <word...>": the rest of the line is the command.
	bool ParseExec(const TArray<FString>& Words, FInputScriptEvent& Event, FString& Reason)
	{
		if (Words.Num() < 3)
		{
			Reason = TEXT("\"exec\" takes a command");
			return false;
		}
		for (int32 Index = 2; Index < Words.Num(); ++Index)
		{
			// Words are rejoined with single spaces, so wider gaps in the line are lost. A ';'
			// cannot be part of a command, since Parse has already cut the line there.
			Event.Command += Index > 2 ? TEXT(" ") + Words[Index] : Words[Index];
		}
		return true;
	}

	bool ParseLine(const FString& Line, const TArray<FKey>& KnownKeys, FInputScriptEvent& Event, FString& Reason)
	{
		TArray<FString> Words;
		Line.ParseIntoArrayWS(Words);
		if (Words.Num() < 2 || !ParseStamp(Words[0], Event))
		{
			Reason = FString::Printf(TEXT("expected \"F<frame>\" or \"T<seconds>\" and an event, got \"%s\""), *Line);
			return false;
		}
		int32 Arguments = 0;
		if (!ParseKind(Words[1], Event.Kind, Arguments))
		{
			Reason = FString::Printf(TEXT("unknown event \"%s\" (down, up, tap, axis, wait, exec or end)"), *Words[1]);
			return false;
		}
		// Only "wait" and "exec" have a negative count; another such entry in the table would land
		// in ParseWait.
		if (Arguments < 0)
		{
			return Event.Kind == FInputScriptEvent::EKind::Exec ? ParseExec(Words, Event, Reason) : ParseWait(Words, Event, Reason);
		}
		if (Words.Num() != 2 + Arguments)
		{
			Reason = FString::Printf(TEXT("\"%s\" takes %d argument%s"), *Words[1], Arguments, Arguments == 1 ? TEXT("") : TEXT("s"));
			return false;
		}
		if (Arguments == 0)
		{
			return true;
		}
		if (!IsKeyName(Words[2]))
		{
			Reason = FString::Printf(TEXT("\"%s\" is not a key name"), *Words[2]);
			return false;
		}
		Event.Key = FKey(FName(*Words[2]));
		// An empty KnownKeys switches this check off, and any well-formed name passes.
		if (KnownKeys.Num() > 0 && !KnownKeys.Contains(Event.Key))
		{
			Reason = FString::Printf(TEXT("no input mapping uses the key %s"), *Words[2]);
			return false;
		}
		if (Arguments == 2)
		{
			Event.Value = Words[3].IsNumeric() ? FCString::Atof(*Words[3]) : 0.f;
			// IsNumeric judges only the text, so a digit string too large for a float is caught by
			// the finite test.
			if (!Words[3].IsNumeric() || !FMath::IsFinite(Event.Value))
			{
				Reason = FString::Printf(TEXT("\"%s\" is not an axis value"), *Words[3]);
				return false;
			}
		}
		return true;
	}
}

bool FInputScript::LoadFile(const FString& Filename, const TArray<FKey>& KnownKeys, FInputScript& Out, FString& OutError)
{
	// FileSize is negative for a file that does not exist; that passes the limit here and is
	// reported as unreadable below.
	const int64 Size = IFileManager::Get().FileSize(*Filename);
	if (Size > MaxFileBytes)
	{
		OutError = FString::Printf(TEXT("%s: %lld bytes, more than the %lld an input script may have"), *Filename, (long long)Size, (long long)MaxFileBytes);
		return false;
	}
	FString Text;
	if (Size < 0 || !FFileHelper::LoadFileToString(Text, *Filename))
	{
		OutError = FString::Printf(TEXT("%s: cannot read the input script"), *Filename);
		return false;
	}
	return Parse(Text, Filename, KnownKeys, Out, OutError);
}

bool FInputScript::Parse(const FString& Text, const FString& SourceName, const TArray<FKey>& KnownKeys, FInputScript& Out, FString& OutError)
{
	using namespace InputScriptParsing;
	// Clears the events of an earlier parse. After a failure Out may still hold the events read
	// before the faulty line.
	Out = FInputScript();
	Out.SourceName = SourceName;
	int32 NulAt = INDEX_NONE;
	if (Text.FindChar(TCHAR(0), NulAt))
	{
		// Whatever follows a NUL would be lost to the line splitting below.
		int32 NulLine = 1;
		for (int32 Index = 0; Index < NulAt; ++Index)
		{
			NulLine += Text[Index] == TEXT('\n') ? 1 : 0;
		}
		OutError = FString::Printf(TEXT("%s:%d: the line holds a NUL character"), *SourceName, NulLine);
		return false;
	}
	TArray<FString> Lines;
	// Empty lines are kept (false), so that Index + 1 is the line number in the file.
	Text.ParseIntoArrayLines(Lines, false);
	// The last event of each kind of stamp (indices: the array grows).
	int32 LastFrameStamped = INDEX_NONE;
	int32 LastTimeStamped = INDEX_NONE;
	for (int32 Index = 0; Index < Lines.Num(); ++Index)
	{
		FString Line = Lines[Index];
		int32 Comment = INDEX_NONE;
		// The cut comes before the empty test, so a line that starts with ';' is skipped as empty.
		// A '#' counts only at the start of the trimmed line.
		if (Line.FindChar(TEXT(';'), Comment))
		{
			Line = Line.Left(Comment);
		}
		Line = Line.TrimStartAndEnd();
		if (Line.IsEmpty() || Line.StartsWith(TEXT("#")))
		{
			continue;
		}
		FInputScriptEvent Event;
		Event.Line = Index + 1;
		FString Reason;
		if (!ParseLine(Line, KnownKeys, Event, Reason))
		{
			OutError = FString::Printf(TEXT("%s:%d: %s"), *SourceName, Event.Line, *Reason);
			return false;
		}
		if (Out.Events.Num() > 0 && Out.Events.Last().Kind == FInputScriptEvent::EKind::End)
		{
			OutError = FString::Printf(TEXT("%s:%d: an event after \"end\" (line %d)"), *SourceName, Event.Line, Out.Events.Last().Line);
			return false;
		}
		// Each kind of stamp has its own predecessor: in F10, T2, F5 the last is compared with F10
		// and refused, although T2 stands between.
		const int32 PreviousIndex = Event.Frame >= 0 ? LastFrameStamped : LastTimeStamped;
		const FInputScriptEvent* Previous = PreviousIndex != INDEX_NONE ? &Out.Events[PreviousIndex] : nullptr;
		if (Previous != nullptr && IsBefore(Event, *Previous))
		{
			OutError = FString::Printf(TEXT("%s:%d: the stamp goes back in time (line %d is later)"), *SourceName, Event.Line, Previous->Line);
			return false;
		}
		// Adding may move the array, so Previous must not be used after this. Event has been moved
		// from, hence the next line reads the stored copy.
		Out.Events.Add(MoveTemp(Event));
		(Out.Events.Last().Frame >= 0 ? LastFrameStamped : LastTimeStamped) = Out.Events.Num() - 1;
	}
	// A script of blanks and comments alone fails here, while a lone "end" counts as an event and
	// passes.
	if (Out.Events.Num() == 0)
	{
		OutError = FString::Printf(TEXT("%s: the input script has no events"), *SourceName);
		return false;
	}
	return true;
}
