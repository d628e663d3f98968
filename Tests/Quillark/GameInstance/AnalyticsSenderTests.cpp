/*
 * Checks what reaches the analytics provider when game code sends an event with a loose list of
 * arguments. The fixture installs a fresh recording provider as the default one, the tests call
 * SendAnalyticsEvent, and the recorded events are compared attribute by attribute, order included.
 * The map name and level seed are static state that changes the outcome, so they are reset around
 * the tests. The last test needs no provider and checks how a position is turned into text.
 */
#include "CoreMinimal.h"
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "CorvainAnalytics.h"
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"

#include <gtest/gtest.h>

namespace
{
using FAttr = FAnalyticsEventAttribute;

class FAnalyticsSenderTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		Provider = MakeShared<FAnalyticsProviderRecording>();
		FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
		// A map name left over from another test would add a level id to each event and break the
		// exact comparisons.
		ACorvainGameState::StaticMapName.Empty();
		ACorvainGameState::StaticLevelGenRandomSeed = 0;
	}

	virtual void TearDown() override
	{
		FAnalytics::Get().ResetDefaultConfiguredProvider();
		ACorvainGameState::StaticMapName.Empty();
	}

	// Needs at least one recorded event, because Last() may not be called on an empty array.
	const TArray<FAttr>& LastAttributes() const { return Provider->Events.Last().Attributes; }

	TSharedPtr<FAnalyticsProviderRecording> Provider;
};
}

TEST_F(FAnalyticsSenderTest, ArgumentsAlternateAsKeysAndValuesOfTheArgumentsKind)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Send;
		TArray<FAttr> Expected;
	};
	const FName NameKey(TEXT("weapon_id"));
	// Arguments are read from left to right, with text waiting as a key until a value follows. For
	// 5, "A", "X" no key is waiting at 5, so it is dropped, then "A" becomes the key and "X" its
	// value. For "A", 1, "B" the pair A=1 is sent and "B" finds no value.
	const FCase Cases[] = {
		{TEXT("no arguments"), [] { SendAnalyticsEvent(TEXT("e")); }, {}},
		{TEXT("a trailing key is dropped"), [] { SendAnalyticsEvent(TEXT("e"), TEXT("A"), 1, TEXT("B")); }, {FAttr(TEXT("A"), 1.0)}},
		{TEXT("a number where a key is expected is dropped"), [] { SendAnalyticsEvent(TEXT("e"), 5, TEXT("A"), TEXT("X")); },
			{FAttr(TEXT("A"), TEXT("X"))}},
		{TEXT("an empty key leaves no key pending"), [] { SendAnalyticsEvent(TEXT("e"), TEXT(""), TEXT("A"), TEXT("X")); },
			{FAttr(TEXT("A"), TEXT("X"))}},
		{TEXT("the kind follows the argument, not the key"),
			[] { SendAnalyticsEvent(TEXT("e"), TEXT("int32:flag"), true, TEXT("{}:world_pos"), 3, TEXT("bool:x"), 2.5f); },
			{FAttr(TEXT("int32:flag"), true), FAttr(TEXT("{}:world_pos"), 3.0), FAttr(TEXT("bool:x"), 2.5)}},
		{TEXT("names and strings are text, in call order, duplicates kept"),
			[NameKey] { SendAnalyticsEvent(TEXT("e"), NameKey, FName(TEXT("Rifle")), FString(TEXT("level")), FString(), TEXT("level"), TEXT("x")); },
			{FAttr(TEXT("weapon_id"), TEXT("Rifle")), FAttr(TEXT("level"), TEXT("")), FAttr(TEXT("level"), TEXT("x"))}},
		{TEXT("wide integers are numbers"), [] { SendAnalyticsEvent(TEXT("e"), TEXT("int64:challenge_id"), int64(1) << 40); },
			{FAttr(TEXT("int64:challenge_id"), static_cast<double>(int64(1) << 40))}},
	};
	for (const FCase& Case : Cases)
	{
		// The recorder is shared by the cases, so it is emptied to let the count of one hold for
		// each.
		Provider->Events.Empty();
		Case.Send();
		ASSERT_EQ(Provider->Events.Num(), 1) << Case.Name;
		EXPECT_EQ(Provider->Events[0].EventName, TEXT("e")) << Case.Name;
		EXPECT_EQ(LastAttributes(), Case.Expected) << Case.Name;
	}
}

TEST_F(FAnalyticsSenderTest, TheLevelIdEndsEveryEventWhileAMapIsLoaded)
{
	ACorvainGameState::StaticMapName = TEXT("M");
	ACorvainGameState::StaticLevelGenRandomSeed = -7;
	SendAnalyticsEvent(TEXT("boss_phase"), TEXT("int32:phase"), 2);
	// The level id is the map name, a colon and the signed seed, here "M" and -7, and it follows
	// the caller's own attributes.
	EXPECT_EQ(LastAttributes(), TArray<FAttr>({FAttr(TEXT("int32:phase"), 2.0), FAttr(TEXT("level_id"), TEXT("M:-7"))}));

	SendAnalyticsEvent(TEXT("GameStart"));
	EXPECT_EQ(LastAttributes(), TArray<FAttr>({FAttr(TEXT("level_id"), TEXT("M:-7"))}));

	// The seed plays no part without a map name.
	ACorvainGameState::StaticMapName.Empty();
	SendAnalyticsEvent(TEXT("GameStart"));
	EXPECT_TRUE(LastAttributes().IsEmpty());
	EXPECT_EQ(ACorvainGameState::GetCurrentMapId(), TEXT(""));
}

TEST_F(FAnalyticsSenderTest, WithoutAProviderNothingHappens)
{
	// The fixture still holds the recorder after it stops being the default, so its empty list can
	// be checked.
	FAnalytics::Get().SetDefaultConfiguredProvider(nullptr);
	SendAnalyticsEvent(TEXT("e"), TEXT("A"), 1);
	EXPECT_TRUE(Provider->Events.IsEmpty());
}

TEST_F(FAnalyticsSenderTest, TheProviderDropsEventsWhileDisabledOrPaused)
{
	Provider->SetEnabled(false);
	SendAnalyticsEvent(TEXT("e"));
	Provider->SetEnabled(true);
	Provider->SetPaused(true);
	SendAnalyticsEvent(TEXT("e"));
	Provider->SetPaused(false);
	SendAnalyticsEvent(TEXT("e"));
	// Of the three sends only the last is recorded. The disabled one and the paused one are both
	// counted as dropped, not kept for later.
	EXPECT_EQ(Provider->Events.Num(), 1);
	EXPECT_EQ(Provider->DroppedEvents, 2);
}

TEST(FAnalyticsCoordinateTest, APositionIsAnObjectOfThreeWholeNumbers)
{
	struct FCase
	{
		FVector Position;
		const TCHAR* Expected;
	};
	// Halves go to the even neighbour, so 123456.5 gives 123456 and 0.5 gives 0, while -2.6 gives
	// -3. A small negative number keeps its sign: -0.4 is written as -0.
	const FCase Cases[] = {
		{FVector(1.4f, -2.6f, 0.0f), TEXT("\"float:x\":1,\"float:y\":-3,\"float:z\":0")},
		{FVector(123456.5f, 0.5f, -0.4f), TEXT("\"float:x\":123456,\"float:y\":0,\"float:z\":-0")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UCorvainHelperLibrary::ConvertCoordinateForAnalytics(Case.Position), Case.Expected) << Case.Expected;
	}
}
