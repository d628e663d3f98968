/*
 * Keeps a bounded, process-wide list of timestamped bookmarks, with BookmarkLock() held around
 * each use of Bookmarks().
 */
#include "ProfilingDebugging/MiscTrace.h"

#include "HAL/CriticalSection.h"
#include "HAL/PlatformTime.h"
#include "Misc/ScopeLock.h"

namespace
{
	FCriticalSection& BookmarkLock()
	{
		static FCriticalSection Lock;
		return Lock;
	}

	TArray<FMiscTrace::FBookmark>& Bookmarks()
	{
		static TArray<FMiscTrace::FBookmark> Kept;
		return Kept;
	}
}

void FMiscTrace::OutputBookmark(const FString& Text)
{
	FScopeLock Lock(&BookmarkLock());
	TArray<FBookmark>& Kept = Bookmarks();
	if (Kept.Num() >= MaxKept)
	{
		// Dropping the oldest entry before adding keeps the list within MaxKept and in recording
		// order.
		Kept.RemoveAt(0);
	}
	Kept.Add({FPlatformTime::Seconds(), Text});
}

TArray<FMiscTrace::FBookmark> FMiscTrace::GetRecentBookmarks()
{
	FScopeLock Lock(&BookmarkLock());
	// The copy is made before Lock is released.
	return Bookmarks();
}

void FMiscTrace::ResetBookmarks()
{
	FScopeLock Lock(&BookmarkLock());
	Bookmarks().Reset();
}
