/*
 * Starts screen fades through the blueprint library, steps the test world's time and reads the
 * alpha back: 0 is the bare picture, 1 the full fade colour.
 */
#include "Support/PresentationTestWorld.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNScreenManager.h"

namespace
{
	class FScreenFadeTest : public FPresentationWorldTest
	{
	protected:
		float Alpha() const { return UZRNScreenBlueprintLibrary::GetScreenFadeAlpha(World); }
	};
}

TEST_F(FScreenFadeTest, AFadeRunsAfterItsDelayOverItsDurationAndZeroTakesEffectAtOnce)
{
	EXPECT_FLOAT_EQ(Alpha(), 0.f) << "the picture before any fade";
	UZRNScreenBlueprintLibrary::FadeOutScreen(World, 0.4f, 0.2f, FLinearColor::White);
	Step(0.1f);
	EXPECT_FLOAT_EQ(Alpha(), 0.f) << "still in its delay";
	// The first 0.1 s of these steps ends the delay of 0.2 s; the other 0.2 s is half of the 0.4 s
	// fade, hence 0.5.
	Step(0.1f, 3);
	EXPECT_NEAR(Alpha(), 0.5f, 1e-3f);
	Step(0.1f, 3);
	EXPECT_FLOAT_EQ(Alpha(), 1.f);
	EXPECT_EQ(UZRNScreenManager::TryGetInstance(World)->GetFadeColour(), FLinearColor::White);

	UZRNScreenBlueprintLibrary::FadeInScreen(World, 0.f, 0.f);
	EXPECT_FLOAT_EQ(Alpha(), 0.f) << "a fade of 0 at once";
	UZRNScreenBlueprintLibrary::FadeOutScreen(World, 0.f, 0.f, FLinearColor::Black);
	EXPECT_FLOAT_EQ(Alpha(), 1.f);
}

TEST_F(FScreenFadeTest, AFadeInDuringAFadeOutTurnsBackFromWhatTheScreenShows)
{
	UZRNScreenBlueprintLibrary::FadeOutScreen(World, 1.f, 0.f, FLinearColor::Black);
	Step(0.1f, 5);
	const float Reached = Alpha();
	EXPECT_NEAR(Reached, 0.5f, 1e-3f);
	UZRNScreenBlueprintLibrary::FadeInScreen(World, 1.f, 0.f);
	EXPECT_FLOAT_EQ(Alpha(), Reached) << "no jump";
	Step(0.1f, 5);
	// The fade-in spreads the 0.5 it started from over its whole second, so half a second leaves
	// 0.25.
	EXPECT_NEAR(Alpha(), 0.25f, 1e-3f);
	// A null world context must be accepted without a crash.
	UZRNScreenBlueprintLibrary::FadeOutScreen(nullptr, 1.f, 0.f, FLinearColor::Black);
}
