// The in-house progress bar: a change shows at once or waits its delay, then the fill moves at
// its speed to the new percent.
#include "ZRNBaseProgressBar.h"

#include <gtest/gtest.h>

TEST(ZRNBaseProgressBar, AChangeWaitsItsDelayThenTheFillMovesAtItsSpeed)
{
	UZRNBaseProgressBar* Bar = NewObject<UZRNBaseProgressBar>();
	Bar->ModificationInterpolationDelay = 0.5f;
	Bar->ModificationInterpolationSpeed = 1.f;
	Bar->SetPercent(0.8f, true);
	EXPECT_FLOAT_EQ(Bar->GetPercent(), 0.8f);

	Bar->SetPercent(0.3f, false);
	Bar->AdvanceInterpolation(0.4f);
	EXPECT_FLOAT_EQ(Bar->GetPercent(), 0.8f) << "within the delay";
	Bar->AdvanceInterpolation(0.2f);
	EXPECT_NEAR(Bar->GetPercent(), 0.7f, 1e-5f) << "the time past the delay moves it";
	Bar->SetPercent(0.2f, false);
	Bar->AdvanceInterpolation(0.1f);
	EXPECT_NEAR(Bar->GetPercent(), 0.6f, 1e-5f) << "a change while it moves does not wait again";
	Bar->AdvanceInterpolation(5.f);
	EXPECT_FLOAT_EQ(Bar->GetPercent(), 0.2f) << "it stops at the target";

	Bar->SetModificationInterpolationDelay(0.f, true);
	Bar->SetPercent(0.6f, false);
	Bar->AdvanceInterpolation(0.1f);
	EXPECT_NEAR(Bar->GetPercent(), 0.3f, 1e-5f) << "no delay: it moves at once";
	Bar->SetPercent(3.f, true);
	EXPECT_FLOAT_EQ(Bar->GetPercent(), 1.f) << "held to 0..1";
	EXPECT_FLOAT_EQ(Bar->GetTargetPercent(), 1.f);
}
