#include "ProfilingDebugging/CsvProfiler.h"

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

	TArray<FCsvProfiler::FEvent>& Events()
	{
		static TArray<FCsvProfiler::FEvent> Kept;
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
	TArray<FEvent>& Kept = Events();
	if (Kept.Num() >= MaxKept)
	{
		Kept.RemoveAt(0);
	}
	Kept.Add({GFrameCounter, Category, Text});
}

TArray<FCsvProfiler::FEvent> FCsvProfiler::GetRecentEvents() const
{
	FScopeLock Lock(&EventLock());
	return Events();
}

void FCsvProfiler::ResetEvents()
{
	FScopeLock Lock(&EventLock());
	Events().Reset();
}
