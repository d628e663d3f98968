// The challenge run's date: a calendar date of today or of the days the calendar keeps before it
// gives its day offset; anything else is refused with why.
#include "CoreMinimal.h"
#include "Game/Debug/RunChallengeReport.h"

#include <gtest/gtest.h>

TEST(RunChallengeDate, ADateGivesItsDayOffsetWithinTheCalendarAndIsRefusedOutsideIt)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bAccepted;
		int32 DaysBack;
		const TCHAR* ErrorPart;
	};
	// Today is 2027-01-02 (mid-morning): the calendar holds 2026-12-30 to 2027-01-02.
	const FCase Cases[] = {
		{TEXT("2027-01-02"), true, 0, nullptr},
		{TEXT("2027-01-01"), true, 1, nullptr},
		{TEXT("2026-12-30"), true, 3, nullptr},
		{TEXT("2026-12-29"), false, 0, TEXT("holds 2026-12-30 to 2027-01-02")},
		{TEXT("2027-01-03"), false, 0, TEXT("no daily challenge of that day")},
		{TEXT("2027-02-29"), false, 0, TEXT("not a date")},
		{TEXT("2027-1-02"), false, 0, TEXT("not a date")},
		{TEXT("02-01-2027"), false, 0, TEXT("not a date")},
		{TEXT("2027-01-0x"), false, 0, TEXT("not a date")},
		{TEXT("2027-01-021"), false, 0, TEXT("not a date")},
		{TEXT(""), false, 0, TEXT("not a date")},
	};
	const FDateTime Today(2027, 1, 2, 9, 30, 0);
	for (const FCase& Case : Cases)
	{
		int32 DaysBack = -1;
		FString Error;
		const bool bAccepted = URunChallengeReport::ParseChallengeDate(Case.Text, Today, 3, DaysBack, Error);
		EXPECT_EQ(bAccepted, Case.bAccepted) << *FString(Case.Text);
		if (Case.bAccepted)
		{
			EXPECT_EQ(DaysBack, Case.DaysBack) << *FString(Case.Text);
			continue;
		}
		EXPECT_TRUE(Error.Contains(Case.ErrorPart)) << *FString(Case.Text) << ": " << *Error;
	}
}
