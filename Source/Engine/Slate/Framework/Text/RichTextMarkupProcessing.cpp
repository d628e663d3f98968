/*
 * Splits rich text into lines and each line into plain and tagged runs, recorded as index ranges
 * into the source string. Process cuts the lines, ParseLine scans each one for tags, and the text
 * between tags goes through AddPlain. GetContent and GetMetaData later cut the strings out, so
 * they need the same source text that was parsed. Scanning is bounded by the line's end, so a tag
 * cannot span two lines.
 */
#include "Framework/Text/RichTextMarkupProcessing.h"

namespace
{
	bool IsMarkupNameChar(TCHAR C)
	{
		return FChar::IsAlnum(C) || C == TEXT('_') || C == TEXT('.');
	}

	// Returns the index just past the name; a result equal to Index means there is no name there.
	int32 ReadName(const FString& Text, int32 Index, int32 End)
	{
		while (Index < End && IsMarkupNameChar(Text[Index]))
		{
			++Index;
		}
		return Index;
	}

	int32 SkipSpaces(const FString& Text, int32 Index, int32 End)
	{
		while (Index < End && (Text[Index] == TEXT(' ') || Text[Index] == TEXT('\t')))
		{
			++Index;
		}
		return Index;
	}

	// Reads an opening tag at Index ('<'); false when it is not one. OutAfter is past its '>',
	// bOutSelfClosing for "/>".
	bool ReadOpeningTag(const FString& Text, int32 Index, int32 End, FTextRunParseResults& OutRun, int32& OutAfter, bool& bOutSelfClosing)
	{
		const int32 NameBegin = Index + 1;
		const int32 NameEnd = ReadName(Text, NameBegin, End);
		if (NameEnd == NameBegin)
		{
			return false;
		}
		// The name and metadata are written before the tag is known to be complete, so OutRun
		// holds meaningful values only when the result is true.
		OutRun.Name = Text.Mid(NameBegin, NameEnd - NameBegin);
		OutRun.MetaData.Reset();
		int32 Cursor = NameEnd;
		while (true)
		{
			const int32 AfterSpaces = SkipSpaces(Text, Cursor, End);
			if (AfterSpaces >= End)
			{
				return false;
			}
			if (Text[AfterSpaces] == TEXT('>'))
			{
				OutAfter = AfterSpaces + 1;
				bOutSelfClosing = false;
				return true;
			}
			if (Text[AfterSpaces] == TEXT('/') && AfterSpaces + 1 < End && Text[AfterSpaces + 1] == TEXT('>'))
			{
				OutAfter = AfterSpaces + 2;
				bOutSelfClosing = true;
				return true;
			}
			// key="value", separated from the name or the value before by a space.
			if (AfterSpaces == Cursor)
			{
				// In a="1"b="2" the second key follows the closing quote directly, so the whole
				// tag is rejected.
				return false;
			}
			const int32 KeyEnd = ReadName(Text, AfterSpaces, End);
			if (KeyEnd == AfterSpaces || KeyEnd + 1 >= End || Text[KeyEnd] != TEXT('=') || Text[KeyEnd + 1] != TEXT('"'))
			{
				return false;
			}
			const int32 ValueBegin = KeyEnd + 2;
			int32 ValueEnd = ValueBegin;
			while (ValueEnd < End && Text[ValueEnd] != TEXT('"'))
			{
				++ValueEnd;
			}
			if (ValueEnd >= End)
			{
				return false;
			}
			// Only the range between the quotes is stored. In <a k="v"> starting at 0, the key is
			// at 3, the value range is [6, 7) and the cursor moves to 8. A repeated key keeps its
			// last value.
			OutRun.MetaData.Add(Text.Mid(AfterSpaces, KeyEnd - AfterSpaces), FTextRange(ValueBegin, ValueEnd));
			Cursor = ValueEnd + 1;
		}
	}

	// Finds the first "</>" that lies wholly before End. Opening tags on the way are not counted,
	// so in <a><b>x</></> the content of a is "<b>x" and the final "</>" becomes plain text.
	int32 FindClosingTag(const FString& Text, int32 Index, int32 End)
	{
		for (; Index + 2 < End; ++Index)
		{
			if (Text[Index] == TEXT('<') && Text[Index + 1] == TEXT('/') && Text[Index + 2] == TEXT('>'))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	void AddPlain(FTextLineParseResults& Line, int32 Begin, int32 End)
	{
		if (End <= Begin)
		{
			return;
		}
		// Plain text next to plain text is one run.
		if (Line.Runs.Num() > 0 && Line.Runs.Last().Name.IsEmpty() && Line.Runs.Last().OriginalRange.EndIndex == Begin)
		{
			Line.Runs.Last().OriginalRange.EndIndex = End;
			Line.Runs.Last().ContentRange.EndIndex = End;
			return;
		}
		FTextRunParseResults& Run = Line.Runs.AddDefaulted_GetRef();
		Run.OriginalRange = FTextRange(Begin, End);
		Run.ContentRange = FTextRange(Begin, End);
	}

	void ParseLine(const FString& Text, int32 Begin, int32 End, FTextLineParseResults& Line)
	{
		Line.Range = FTextRange(Begin, End);
		int32 Cursor = Begin;
		int32 PlainBegin = Begin;
		// Reused for each tag: ReadOpeningTag refills the name and metadata, the ranges are set
		// below, and Runs.Add stores a copy.
		FTextRunParseResults Run;
		while (Cursor < End)
		{
			int32 After = 0;
			bool bSelfClosing = false;
			if (Text[Cursor] != TEXT('<') || !ReadOpeningTag(Text, Cursor, End, Run, After, bSelfClosing))
			{
				++Cursor;
				continue;
			}
			const int32 Closing = bSelfClosing ? After : FindClosingTag(Text, After, End);
			if (Closing == INDEX_NONE)
			{
				// An opening tag without a closing one stays plain text. Moving on by one
				// character, not past the tag, leaves its characters in the pending plain stretch
				// that starts at PlainBegin.
				++Cursor;
				continue;
			}
			AddPlain(Line, PlainBegin, Cursor);
			// For <a>x</> at 0, After is 3 and Closing is 4, so the run covers [0, 7) and its
			// content [3, 4). For <a/> the run is [0, 4) and its content the empty range [4, 4).
			const int32 RunEnd = bSelfClosing ? After : Closing + 3;
			Run.OriginalRange = FTextRange(Cursor, RunEnd);
			Run.ContentRange = bSelfClosing ? FTextRange(After, After) : FTextRange(After, Closing);
			Line.Runs.Add(Run);
			Cursor = RunEnd;
			PlainBegin = RunEnd;
		}
		AddPlain(Line, PlainBegin, End);
	}
}

TSharedRef<FDefaultRichTextMarkupParser> FDefaultRichTextMarkupParser::Create()
{
	return MakeShared<FDefaultRichTextMarkupParser>();
}

void FDefaultRichTextMarkupParser::Process(TArray<FTextLineParseResults>& Results, const FString& Input, FString& Output) const
{
	Results.Reset();
	Output = Input;
	int32 LineBegin = 0;
	const int32 Length = Input.Len();
	// Runs one step past the last character so that the final line is closed too. Empty input
	// gives one line without runs, and "a\n" gives the lines [0, 1) and [2, 2).
	for (int32 Index = 0; Index <= Length; ++Index)
	{
		if (Index == Length || Input[Index] == TEXT('\n'))
		{
			ParseLine(Input, LineBegin, Index, Results.AddDefaulted_GetRef());
			LineBegin = Index + 1;
		}
	}
}

FString FDefaultRichTextMarkupParser::GetContent(const FString& Source, const FTextRunParseResults& Run)
{
	return Run.ContentRange.IsEmpty() ? FString() : Source.Mid(Run.ContentRange.BeginIndex, Run.ContentRange.Len());
}

// A missing key and a key with an empty value both give an empty string; look in Run.MetaData to
// tell them apart.
FString FDefaultRichTextMarkupParser::GetMetaData(const FString& Source, const FTextRunParseResults& Run, const FString& Key)
{
	const FTextRange* Range = Run.MetaData.Find(Key);
	return Range == nullptr || Range->IsEmpty() ? FString() : Source.Mid(Range->BeginIndex, Range->Len());
}
