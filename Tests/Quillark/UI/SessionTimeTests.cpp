// The HUD's gameplay clock: hours, minutes, seconds and tenths, each cut, never rounded.
#include "UI/Social/SessionTimeWidget.h"

#include <gtest/gtest.h>

TEST(SessionTime, TheClockCutsEachPartAndPadsTheFirstThree)
{
	const TPair<float, const TCHAR*> Cases[] = {
		{3725.46f, TEXT("01:02:05.4")},
		{0.f, TEXT("00:00:00.0")},
		{59.99f, TEXT("00:00:59.9")},
		{60.f, TEXT("00:01:00.0")},
		{3599.95f, TEXT("00:59:59.9")},
		{360000.5f, TEXT("100:00:00.5")},
		{-3.f, TEXT("00:00:00.0")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(USessionTimeWidget::FormatGameplayTime(Case.Key), Case.Value) << Case.Key;
	}
}
