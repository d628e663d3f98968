#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

/**
 * Bookmarks: named moments a profiler capture shows on its timeline ("[Biome] Swamp"). The last
 * MaxKept are kept, oldest first, with the platform time they were recorded at. Any thread.
 */
struct CORE_API FMiscTrace
{
	struct FBookmark
	{
		double Seconds = 0.0;
		FString Text;
	};

	static constexpr int32 MaxKept = 256;

	static void OutputBookmark(const FString& Text);
	static TArray<FBookmark> GetRecentBookmarks();
	static void ResetBookmarks();
};

// Records a bookmark from a printf format.
#define TRACE_BOOKMARK(Format, ...) FMiscTrace::OutputBookmark(FString::Printf(Format, ##__VA_ARGS__))
