// The helper library's text: rich-text lines wrapped in a span, the type-writer reveal, a
// switch with hysteresis and small conversions.
#include "CorvainHelperLibrary.h"

#include "GameFramework/Actor.h"

namespace CorvainHelperLibraryText
{
	// The lines of a text, empty ones kept; a CR before a line break is no part of its line.
	TArray<FString> SplitLines(const FString& Text)
	{
		TArray<FString> Lines;
		Text.ParseIntoArray(Lines, TEXT("\n"), false);
		if (Lines.Num() == 0)
		{
			Lines.AddDefaulted();
		}
		for (FString& Line : Lines)
		{
			Line.RemoveFromEnd(TEXT("\r"));
		}
		return Lines;
	}

	// Where a markup starting at Start ends (one past its Closer), or the line's end without one.
	int32 MarkupEnd(const FString& Line, int32 Start, const TCHAR* Closer)
	{
		const int32 Found = Line.Find(Closer, ESearchCase::CaseSensitive, ESearchDir::FromStart, Start + 1);
		return Found == INDEX_NONE ? Line.Len() : Found + FCString::Strlen(Closer);
	}

	void AppendWithoutMarkup(const FString& Line, int32 From, FString& Output)
	{
		for (int32 Index = From; Index < Line.Len();)
		{
			if (Line[Index] == TEXT('<'))
			{
				Index = MarkupEnd(Line, Index, TEXT(">"));
				continue;
			}
			Output.AppendChar(Line[Index++]);
		}
	}

	void TagLine(const FString& Line, const FString& Open, FString& Output)
	{
		Output += Open;
		for (int32 Index = 0; Index < Line.Len();)
		{
			if (Line[Index] != TEXT('<'))
			{
				Output.AppendChar(Line[Index++]);
				continue;
			}
			// Inline markup stays outside the span: close it, copy the element, reopen.
			const int32 End = FMath::Min(Line.Len(), MarkupEnd(Line, Index - 1, TEXT("/>")));
			Output += TEXT("</>");
			Output.AppendChars(*Line + Index, End - Index);
			Output += Open;
			Index = End;
		}
		Output += TEXT("</>");
	}

	// Copies Line from its start while Count is below Limit; the index reached, and whether the
	// last markup copied opened a span.
	int32 RevealLine(const FString& Line, int32 Limit, int32& Count, bool& bOpenedSpan, FString& Output)
	{
		int32 Index = 0;
		while (Count < Limit && Index < Line.Len())
		{
			if (Line[Index] == TEXT('<'))
			{
				const int32 End = MarkupEnd(Line, Index, TEXT(">"));
				bOpenedSpan = Index + 1 < Line.Len() && Line[Index + 1] != TEXT('/');
				Output.AppendChars(*Line + Index, End - Index);
				Index = End;
				continue;
			}
			Output.AppendChar(Line[Index++]);
			++Count;
		}
		return Index;
	}
}

FText UCorvainHelperLibrary::TagTextLines(const FText& Text, const FString& Tag)
{
	using namespace CorvainHelperLibraryText;
	const FString Open = TEXT("<") + Tag + TEXT(">");
	FString Output;
	for (const FString& Line : SplitLines(Text.ToString()))
	{
		if (!Output.IsEmpty())
		{
			Output += TEXT("\n");
		}
		TagLine(Line, Open, Output);
	}
	return FText::FromString(Output);
}

void UCorvainHelperLibrary::TextWriterHelper(const FString& Input, const FString& HideTag, int32 VisibleLimit, FString& Output)
{
	using namespace CorvainHelperLibraryText;
	const TArray<FString> Lines = SplitLines(Input);
	Output.Reset();
	Output.Reserve(Input.Len() + 20);
	int32 Count = 0;
	for (int32 LineIndex = 0; LineIndex < Lines.Num(); ++LineIndex)
	{
		const FString& Line = Lines[LineIndex];
		bool bOpenedSpan = false;
		const int32 Reached = RevealLine(Line, VisibleLimit, Count, bOpenedSpan, Output);
		if (Reached < Line.Len())
		{
			// The hidden rest keeps its place in the layout, without its markup.
			Output += bOpenedSpan ? TEXT("</><") : TEXT("<");
			Output += HideTag;
			Output += TEXT(">");
			AppendWithoutMarkup(Line, Reached, Output);
			Output += TEXT("</>");
		}
		if (LineIndex + 1 < Lines.Num())
		{
			Output += TEXT("\n");
		}
	}
}

bool UCorvainHelperLibrary::HasStatusChanged(bool& bStatus, float Value, const FVector2D& Thresholds)
{
	// Off below X, on from Y: between the two the status stays as it was. NaN compares false.
	const bool bNewStatus = bStatus ? Value > Thresholds.X : Value >= Thresholds.Y;
	const bool bChanged = bNewStatus != bStatus;
	bStatus = bNewStatus;
	return bChanged;
}

FString UCorvainHelperLibrary::Integer64ToString(int64 Duration)
{
	return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Duration));
}

ENetRole UCorvainHelperLibrary::GetLocalRole(const AActor* Target)
{
	return IsValid(Target) ? Target->GetLocalRole() : ROLE_None;
}
