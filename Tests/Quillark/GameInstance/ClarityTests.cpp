/*
 * Checks how a change of clarity travels from the social manager into the save, to its listeners
 * and to analytics. The fixture starts a game instance and binds one listener to both clarity
 * delegates. Tests often write the starting value straight into the save, then call AdjustClarity
 * or SetClarity and compare all the places where the change should show. Limits, values that are
 * no number and the trophy signal have tests of their own.
 */
#include "CoreMinimal.h"
#include "CorvainSaveGame.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameInstanceTestFixture.h"
#include "GameInstanceTestTypes.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

namespace
{
class FClarityTest : public FGameInstanceTest
{
protected:
	virtual void SetUp() override
	{
		FGameInstanceTest::SetUp();
		StartInstance();
		Social = Instance->GetSocialManager();
		// A failed assertion in SetUp keeps the test body from running, so the tests can use these
		// pointers without checking them.
		ASSERT_NE(Social, nullptr);
		ASSERT_NE(Instance->SaveGame, nullptr);
		Listener = NewObject<UClarityTestListener>();
		Social->OnClarityChanged.AddDynamic(Listener, &UClarityTestListener::OnChanged);
		Social->OnUnlockClarityTrophy.AddDynamic(Listener, &UClarityTestListener::OnTrophy);
	}

	virtual void TearDown() override
	{
		// The tweakables live in a global registry. Without the reset, the crossed limits set by
		// one test would still apply in the next.
		FZRNTweakableRegistry::Get().ResetAllToDefaults();
		FGameInstanceTest::TearDown();
	}

	// A negative count is read as zero, so differences between two calls start from a plain zero.
	int32 Gained() const { return FMath::Max(Instance->SaveGame->GetThingStatsCount(TEXT("clarity_gained")), 0); }

	UCorvainSocialManager* Social = nullptr;
	UClarityTestListener* Listener = nullptr;
};
}

TEST_F(FClarityTest, ChangesAreClampedReportedAndCountedInTheSave)
{
	struct FCase
	{
		const TCHAR* Name;
		float Start;
		bool bSet;
		float Amount;
		float After;
		float ReportedDelta;
		int32 GainedDelta;
		bool bUsed;
	};
	// Adjusting reports and counts the amount asked for: 97 plus 5 stops at 99, yet the delta is
	// 5. Setting reports what was applied: 50 set to 120 stops at 99, so the delta is 49. Only a
	// loss marks clarity as used, and only whole points are counted as gained.
	const FCase Cases[] = {
		{TEXT("adjust past the top"), 97.f, false, 5.f, 99.f, 5.f, 5, false},
		{TEXT("adjust below the bottom"), 1.f, false, -3.f, 0.f, -3.f, 0, true},
		{TEXT("set past the top reports and counts what was applied"), 50.f, true, 120.f, 99.f, 49.f, 49, false},
		{TEXT("half a point moves clarity but counts nothing"), 10.f, false, 0.5f, 10.5f, 0.5f, 0, false},
	};
	for (const FCase& Case : Cases)
	{
		Instance->SaveGame->SocialPlayerState.Clarity = Case.Start;
		// The flag, the recordings and the gained count carry over between cases, so the first
		// three are cleared and the count is compared as a difference.
		Instance->SaveGame->ClearFlag(TEXT("clarity_used"));
		Listener->Changes.Reset();
		Analytics->Events.Reset();
		const int32 GainedBefore = Gained();
		const FDateTime Before = FDateTime::Now();

		if (Case.bSet)
		{
			Social->SetClarity(Case.Amount);
		}
		else
		{
			Social->AdjustClarity(Case.Amount);
		}

		EXPECT_FLOAT_EQ(Social->GetClarity(), Case.After) << Case.Name;
		EXPECT_FLOAT_EQ(Instance->SaveGame->SocialPlayerState.Clarity, Case.After) << Case.Name << ": the save's own record";
		EXPECT_GE(Instance->SaveGame->SocialPlayerState.LastClarityChangeTime, Before) << Case.Name;
		ASSERT_EQ(Listener->Changes.Num(), 1) << Case.Name;
		EXPECT_FLOAT_EQ(Listener->Changes[0].Key, Case.ReportedDelta) << Case.Name;
		EXPECT_FLOAT_EQ(Listener->Changes[0].Value, Case.After) << Case.Name;
		const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Events = Analytics->FindEvents(TEXT("clarity_change"));
		ASSERT_EQ(Events.Num(), 1) << Case.Name;
		// The first three attributes are the delta, the value before and the value after. More may
		// follow them.
		ASSERT_GE(Events[0]->Attributes.Num(), 3) << Case.Name;
		EXPECT_EQ(Events[0]->Attributes[0].AttrName, TEXT("float:clarity_delta")) << Case.Name;
		EXPECT_DOUBLE_EQ(Events[0]->Attributes[0].AttrValueNumber, Case.ReportedDelta) << Case.Name;
		EXPECT_DOUBLE_EQ(Events[0]->Attributes[1].AttrValueNumber, Case.Start) << Case.Name;
		EXPECT_DOUBLE_EQ(Events[0]->Attributes[2].AttrValueNumber, Case.After) << Case.Name;
		EXPECT_EQ(Gained() - GainedBefore, Case.GainedDelta) << Case.Name;
		EXPECT_EQ(Instance->SaveGame->GetFlag(TEXT("clarity_used")), Case.bUsed) << Case.Name;
	}
}

TEST_F(FClarityTest, NoNumberLeavesTheSavedClarityAlone)
{
	Instance->SaveGame->SocialPlayerState.Clarity = 7.f;
	// Comparisons with NaN are false, so a plain clamp could let it into the save. Both calls have
	// to ignore it and tell no listener.
	Social->AdjustClarity(NAN);
	Social->SetClarity(NAN);
	EXPECT_FLOAT_EQ(Social->GetClarity(), 7.f);
	EXPECT_TRUE(Listener->Changes.IsEmpty());
}

TEST_F(FClarityTest, CrossedLimitsAlwaysGiveTheLowerOne)
{
	SocialTweakables::MinClarity.GetMutable() = 10.f;
	SocialTweakables::MaxClarity.GetMutable() = 5.f;
	// With a minimum of 10 and a maximum of 5 the minimum wins for amounts below, between and
	// above the two, so the result does not depend on the input.
	for (const float Amount : {-50.f, 0.f, 3.f, 50.f})
	{
		Social->AdjustClarity(Amount);
		EXPECT_FLOAT_EQ(Social->GetClarity(), 10.f) << "adjust " << Amount;
		Social->SetClarity(Amount);
		EXPECT_FLOAT_EQ(Social->GetClarity(), 10.f) << "set " << Amount;
	}
}

TEST_F(FClarityTest, TheTrophyIsToldOnEveryCountedGainFromThreeOn)
{
	Social->AdjustClarity(1.f);
	EXPECT_EQ(Gained(), 1);
	EXPECT_EQ(Listener->Trophies, 0);

	// Of 2.5 only 2 whole points count, which takes the total from 1 to 3 and reaches the trophy.
	// The 0.5 that follows adds nothing to the count and so gives no new signal.
	Social->AdjustClarity(2.5f);
	EXPECT_EQ(Gained(), 3);
	EXPECT_EQ(Listener->Trophies, 1);

	Social->AdjustClarity(0.5f);
	EXPECT_EQ(Gained(), 3) << "no whole point";
	EXPECT_EQ(Listener->Trophies, 1);

	Social->AdjustClarity(1.f);
	EXPECT_EQ(Gained(), 4);
	EXPECT_EQ(Listener->Trophies, 2);
}

TEST_F(FClarityTest, EnoughClarityAsksForTheWholePartOfTheAmount)
{
	struct FCase
	{
		float Clarity;
		float Amount;
		bool bEnough;
	};
	// An amount of 2.9 asks for 2, which a clarity of 2 covers, while 3 is more than 2.9. NaN and
	// infinity are refused even at 99.
	const FCase Cases[] = {{2.f, 2.9f, true}, {2.9f, 3.f, false}, {0.f, -0.5f, true}, {99.f, NAN, false}, {99.f, INFINITY, false}};
	for (const FCase& Case : Cases)
	{
		Instance->SaveGame->SocialPlayerState.Clarity = Case.Clarity;
		EXPECT_EQ(Social->HasEnoughClarity(Case.Amount), Case.bEnough) << Case.Clarity << " for " << Case.Amount;
	}
}
