/*
 * Keeps recent profiler events in one process-wide store that the methods reach through Events(),
 * holding EventLock() throughout. The profiler object itself has no state, and readers get their
 * own array, which they can walk without the lock.
 */
#include "ProfilingDebugging/CsvProfiler.h"

#include "Containers/RecordedCalls.h"
#include "CoreGlobals.h"
#include "HAL/CriticalSection.h"
#include "Misc/ScopeLock.h"

namespace
{
	FCriticalSection& EventLock()
	{
		static FCriticalSection Lock;
		return Lock;
	}

	TRecordedCalls<FCsvProfiler::FEvent>& Events()
	{
		static TRecordedCalls<FCsvProfiler::FEvent> Kept(FCsvProfiler::MaxKept);
		return Kept;
	}
}

FCsvProfiler* FCsvProfiler::Get()
{
	static FCsvProfiler Profiler;
	return &Profiler;
}

void FCsvProfiler::RecordEvent(const FString& Category, const FString& Text)
{
	FScopeLock Lock(&EventLock());
	// The frame number is the value of GFrameCounter when the event is recorded.
	Events().Add({GFrameCounter, Category, Text});
}

TArray<FCsvProfiler::FEvent> FCsvProfiler::GetRecentEvents() const
{
	FScopeLock Lock(&EventLock());
	return Events().ToArray();
}

void FCsvProfiler::ResetEvents()
{
	FScopeLock Lock(&EventLock());
	Events().Empty();
}
