#pragma once

#include "CoreMinimal.h"

// A range of a string, [BeginIndex, EndIndex).
struct SLATE_API FTextRange
{
	FTextRange() = default;
	FTextRange(int32 InBegin, int32 InEnd)
		: BeginIndex(InBegin), EndIndex(InEnd)
	{
	}

	int32 Len() const { return EndIndex - BeginIndex; }
	bool IsEmpty() const { return EndIndex <= BeginIndex; }
	bool operator==(const FTextRange& Other) const { return BeginIndex == Other.BeginIndex && EndIndex == Other.EndIndex; }

	int32 BeginIndex = INDEX_NONE;
	int32 EndIndex = INDEX_NONE;
};

/**
 * One run of a line: its name (empty for plain text), the whole markup it came from, the range
 * of its content and the ranges of its metadata values by key. Ranges index the source text.
 */
struct SLATE_API FTextRunParseResults
{
	FString Name;
	FTextRange OriginalRange;
	FTextRange ContentRange;
	TMap<FString, FTextRange> MetaData;
};

struct SLATE_API FTextLineParseResults
{
	FTextRange Range;
	TArray<FTextRunParseResults> Runs;
};

/**
 * The rich-text markup: `<name key="value" ...>content</>` or `<name key="value"/>`, one level
 * deep, lines broken at '\n'. Names and keys are letters, digits, '_' and '.'; values are in
 * double quotes and hold no '"'. Anything that is not such a tag is plain text. One pass over
 * the text, so any input costs time in proportion to its length.
 */
class SLATE_API FDefaultRichTextMarkupParser
{
public:
	static TSharedRef<FDefaultRichTextMarkupParser> Create();

	// The runs of each line of Input; Output is the text shown (Input itself: ranges index it).
	void Process(TArray<FTextLineParseResults>& Results, const FString& Input, FString& Output) const;

	// The text a run shows, and the value of one of its metadata keys (empty when absent).
	static FString GetContent(const FString& Source, const FTextRunParseResults& Run);
	static FString GetMetaData(const FString& Source, const FTextRunParseResults& Run, const FString& Key);
};
