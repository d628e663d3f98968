#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

/**
 * The frame profiler's named events: moments a capture marks on its frame graph ("[Room]
 * Start_Pod"), each with the frame it happened in and its category. The last MaxKept are kept,
 * oldest first. Any thread.
 */
class CORE_API FCsvProfiler
{
public:
	struct FEvent
	{
		uint64 Frame = 0;
		FString Category;
		FString Text;
	};

	static constexpr int32 MaxKept = 256;

	static FCsvProfiler* Get();

	void RecordEvent(const FString& Category, const FString& Text);
	TArray<FEvent> GetRecentEvents() const;
	void ResetEvents();
};

// Records a named event of the category from a printf format.
#define CSV_EVENT(Category, Format, ...) FCsvProfiler::Get()->RecordEvent(TEXT(#Category), FString::Printf(Format, ##__VA_ARGS__))
