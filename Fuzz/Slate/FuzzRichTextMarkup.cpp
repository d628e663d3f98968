/*
 * Hands each input to the default markup parser and traps on the first run whose ranges break the
 * rules, which the fuzzer records as a crash.
 */
#include "CoreMinimal.h"
#include "Framework/Text/RichTextMarkupProcessing.h"

#include <cstddef>
#include <cstdint>

// Parses arbitrary text as rich-text markup and checks every range lies inside the text, in
// order, with contents inside their runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	GLog->SetStdOutEnabled(false);
	// The length is passed because the input has no terminating zero.
	const FString Text(static_cast<int32>(Size), reinterpret_cast<const char*>(Data));
	TArray<FTextLineParseResults> Lines;
	FString Output;
	FDefaultRichTextMarkupParser::Create()->Process(Lines, Text, Output);
	// Carried across lines too: after a run 0..5 the next may begin at 5 or, leaving a gap, at 6,
	// but not at 4.
	int32 Previous = 0;
	for (const FTextLineParseResults& Line : Lines)
	{
		for (const FTextRunParseResults& Run : Line.Runs)
		{
			const bool bOrdered = Run.OriginalRange.BeginIndex >= Previous && Run.OriginalRange.EndIndex <= Text.Len() && Run.OriginalRange.BeginIndex <= Run.OriginalRange.EndIndex;
			const bool bContentInside = Run.ContentRange.BeginIndex >= Run.OriginalRange.BeginIndex && Run.ContentRange.EndIndex <= Run.OriginalRange.EndIndex;
			if (!bOrdered || !bContentInside)
			{
				__builtin_trap();
			}
			for (const TPair<FString, FTextRange>& Meta : Run.MetaData)
			{
				if (Meta.Value.BeginIndex < Run.OriginalRange.BeginIndex || Meta.Value.EndIndex > Run.OriginalRange.EndIndex)
				{
					__builtin_trap();
				}
			}
			// Reached only with checked ranges; the result is dropped, as only the call itself is
			// exercised.
			FDefaultRichTextMarkupParser::GetContent(Text, Run);
			Previous = Run.OriginalRange.EndIndex;
		}
	}
	return 0;
}
