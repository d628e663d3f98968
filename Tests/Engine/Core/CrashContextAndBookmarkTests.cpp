/*
 * Checks two process-wide diagnostic stores: the crash context's key and value entries, and the
 * bounded list of recent bookmarks. Both are static state that outlives a single test, so each
 * test resets its store before writing.
 */
#include "CoreMinimal.h"
#include "GenericPlatform/GenericPlatformCrashContext.h"
#include "ProfilingDebugging/MiscTrace.h"

#include <gtest/gtest.h>

TEST(CrashContextTest, AnEntryIsReplacedAndAnEmptyValueRemovesIt)
{
	FGenericCrashContext::ResetGameData();
	FGenericCrashContext::SetGameData(TEXT("Biome"), TEXT("Swamp"));
	FGenericCrashContext::SetGameData(TEXT("Biome"), TEXT("Citadel"));
	EXPECT_EQ(FGenericCrashContext::GetGameData(TEXT("Biome")), TEXT("Citadel"));
	FGenericCrashContext::SetGameData(TEXT("Biome"), FString());
	EXPECT_TRUE(FGenericCrashContext::GetGameData(TEXT("Biome")).IsEmpty());
}

TEST(BookmarkTest, KeepsTheLatestInOrderAndDropsTheOldest)
{
	FMiscTrace::ResetBookmarks();
	for (int32 Index = 0; Index < FMiscTrace::MaxKept + 2; ++Index)
	{
		// Writes indices 0 to MaxKept + 1, two more than fit, so 0 and 1 are dropped and the
		// oldest kept is 2.
		TRACE_BOOKMARK(TEXT("[Biome] %d"), Index);
	}
	const TArray<FMiscTrace::FBookmark> Kept = FMiscTrace::GetRecentBookmarks();
	ASSERT_EQ(Kept.Num(), FMiscTrace::MaxKept);
	EXPECT_EQ(Kept[0].Text, TEXT("[Biome] 2"));
	EXPECT_EQ(Kept.Last().Text, FString::Printf(TEXT("[Biome] %d"), FMiscTrace::MaxKept + 1));
	// Not strictly less, because two bookmarks may carry the same time.
	EXPECT_LE(Kept[0].Seconds, Kept.Last().Seconds);
}
