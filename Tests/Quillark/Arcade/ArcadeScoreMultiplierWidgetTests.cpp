// The score multiplier widget over a play mode: its text, change events and sounds as the
// multiplier moves, the style colours, and the tower mode's paused timer box.
#include "ArcadeTestTypes.h"
#include "ArcadeWorldTest.h"

#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "Game/Arcade/TimelessTowerPlayMode.h"
#include "Game/Player/PlayerCharacter.h"

#include <gtest/gtest.h>

namespace
{
	// Steps a multiplier widget by hand over a play mode and reads back its text, events, border
	// colours and posted sounds. Each test hands the widget what it needs, a mode through Use and
	// sounds or styles where they matter, then changes the mode and calls Step, which makes the
	// widget notice the difference from the value it last saw. The player's sound component keeps
	// a list of its calls, which Posted counts, so those counts run on through a test while the
	// widget's events can be reset.
	class FScoreMultiplierWidgetTest : public FArcadeWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FArcadeWorldTest::SetUp();
			Widget = CreateWidget<UTestScoreMultiplierWidget>(Host, UTestScoreMultiplierWidget::StaticClass());
			ASSERT_NE(Widget, nullptr);
		}

		// How often the event was posted on the player's sound component.
		int32 Posted(const TCHAR* Name) const
		{
			const UAkComponent* Sounds = Cast<APlayerCharacter>(Host->GetPawn())->Sounds;
			int32 Count = 0;
			for (int32 Index = 0; Index < Sounds->GetCalls().Num(); ++Index)
			{
				const FAkComponentCall& Call = Sounds->GetCalls()[Index];
				// The kind is compared too, so that another sort of call with the same name is not
				// counted.
				Count += Call.Kind == EAkComponentCallKind::PostEvent && Call.Name == Name ? 1 : 0;
			}
			return Count;
		}

		UTestScoreMultiplierWidget* Widget = nullptr;
	};
}

TEST_F(FScoreMultiplierWidgetTest, TheMultiplierShowsTwoDecimalsAndSoundsAFractionOrAWholeStepUp)
{
	ASSERT_NE(Cast<APlayerCharacter>(Host->GetPawn()), nullptr) << "the sounds play on the player";
	UAkAudioEvent* Up = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Multiplier_Up"));
	UAkAudioEvent* UpFraction = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Multiplier_UpFraction"));
	Widget->SetSounds(Up, UpFraction);
	UCorvainArcadePlayMode* Mode = NewObject<UCorvainArcadePlayMode>(GameInstance);
	Mode->MaxMultiplier = 100.f;
	Widget->Use(Mode);
	struct FStep
	{
		float Multiplier;
		const TCHAR* Text;
		const TCHAR* Event;
		int32 Fractions;
		int32 Wholes;
	};
	// Fractions and Wholes are running totals. 1.75 to 2.1 rises by only 0.35 but passes 2, so it
	// plays the whole-step sound and not the fraction one. Falling back to 1 is reported as a
	// change of 0.00 without a sound, and the first step repeats the value already shown, so it
	// has no event.
	const FStep Steps[] = {
		{1.f, TEXT("1.00"), nullptr, 0, 0},
		{1.25f, TEXT("1.25"), TEXT("change 0.25"), 1, 0},
		{1.75f, TEXT("1.75"), TEXT("change 0.50"), 2, 0},
		{2.1f, TEXT("2.10"), TEXT("change 0.35"), 2, 1},
		{1.f, TEXT("1.00"), TEXT("change 0.00"), 2, 1},
		{1234.5f, TEXT("1,234.50"), TEXT("change 1233.50"), 2, 2},
	};
	Mode->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Set, 1.f, 1);
	Widget->Step();
	EXPECT_EQ(Widget->Events, TArray<FString>({TEXT("change 0.00")})) << "a first 1.0 counts as a reset";
	for (const FStep& Step : Steps)
	{
		Widget->Events.Reset();
		// Raised above the 100 set earlier, or the last step's 1234.5 would be held at the limit
		// and its thousands separator would not be seen.
		Mode->MaxMultiplier = 10000.f;
		Mode->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Set, Step.Multiplier, 1);
		Widget->Step();
		EXPECT_EQ(Widget->Value(), FString(Step.Text)) << Step.Multiplier;
		EXPECT_EQ(Widget->Events, Step.Event != nullptr ? TArray<FString>({Step.Event}) : TArray<FString>()) << Step.Multiplier;
		EXPECT_EQ(Posted(TEXT("Multiplier_UpFraction")), Step.Fractions) << Step.Multiplier;
		EXPECT_EQ(Posted(TEXT("Multiplier_Up")), Step.Wholes) << Step.Multiplier;
	}
	EXPECT_TRUE(Widget->AreDeteriorationBoxesCollapsed()) << "not the tower: no deterioration boxes";
}

TEST_F(FScoreMultiplierWidgetTest, TheFirstValueSeenCountsFromMinusOneWithoutASound)
{
	UCorvainArcadePlayMode* Mode = NewObject<UCorvainArcadePlayMode>(GameInstance);
	Mode->MaxMultiplier = 100.f;
	Mode->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Set, 2.5f, 1);
	Widget->SetSounds(NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("First_Up")), NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("First_UpFraction")));
	Widget->Use(Mode);
	Widget->Step();
	// With no value seen before, the widget counts from -1: 2.5 + 1 = 3.50. Sounds are set, so the
	// silence checked next comes from this being the first value.
	EXPECT_EQ(Widget->Events, TArray<FString>({TEXT("change 3.50")}));
	EXPECT_EQ(Posted(TEXT("First_Up")) + Posted(TEXT("First_UpFraction")), 0);
}

TEST_F(FScoreMultiplierWidgetTest, AStyleGivesItsFirstColourAndNoneTheFallback)
{
	EXPECT_EQ(UArcadeScoreMultiplierWidget::GetStyleColor(NewObject<UTestTwoColourStyle>()), FLinearColor(0.1f, 0.2f, 0.3f, 1.f));
	EXPECT_EQ(UArcadeScoreMultiplierWidget::GetStyleColor(nullptr), FLinearColor(1.f, 0.33333334f, 1.f, 1.f));
	EXPECT_EQ(UArcadeScoreMultiplierWidget::GetStyleColor(NewObject<UArcadeRecorder>()), FLinearColor(1.f, 0.33333334f, 1.f, 1.f)) << "no colour of its own";
}

TEST_F(FScoreMultiplierWidgetTest, EachBorderTakesItsStylesColourAndAMissingOneIsSkipped)
{
	auto Style = [](const FLinearColor& Colour)
	{
		UTestTwoColourStyle* Made = NewObject<UTestTwoColourStyle>();
		Made->First = Colour;
		return Made;
	};
	// Each style gets a colour of its own, so a border painted from the wrong style shows up in
	// the comparison.
	const FLinearColor Active(0.1f, 0.f, 0.f, 1.f), Timer(0.f, 0.2f, 0.f, 1.f), Inactive(0.f, 0.f, 0.3f, 1.f);
	const FLinearColor Deteriorating(0.4f, 0.4f, 0.f, 1.f), Adrenaline(0.f, 0.5f, 0.5f, 1.f);
	const FLinearColor Fallback(1.f, 0.33333334f, 1.f, 1.f);

	// Content lays out no value, title nor adrenaline border: the rest are still painted.
	Widget->PaintWith({Style(Active), Style(Timer), Style(Inactive), nullptr, Style(Adrenaline)}, false);
	// The timer border and the frame take the active style's colour, not the timer style's, and
	// the missing deterioration style gives the fallback. The whole map is compared, so a border
	// painted beyond these four would fail as well.
	EXPECT_EQ(Widget->Painted(), (TMap<FString, FLinearColor>{{TEXT("Border_Timer"), Active}, {TEXT("Border_Frame"), Active},
		{TEXT("Border_DeteriorateSpeed"), Fallback}, {TEXT("Border_Inactive"), Inactive}}));

	Widget->PaintWith({Style(Active), Style(Timer), Style(Inactive), Style(Deteriorating), Style(Adrenaline)}, true);
	const TMap<FString, FLinearColor> Painted = Widget->Painted();
	EXPECT_EQ(Painted[TEXT("Border_Value")], Timer) << "the value takes the timer's colour";
	EXPECT_EQ(Painted[TEXT("Border_DeteriorateSpeed")], Deteriorating);
	EXPECT_EQ(Painted[TEXT("Border_Adrenaline")], Adrenaline) << "its brush";
}

TEST_F(FScoreMultiplierWidgetTest, APausedTowerShowsItsTimerInTheWarningColourBelowThirtyPercentLeft)
{
	UTestTwoColourStyle* Active = NewObject<UTestTwoColourStyle>();
	UTestTwoColourStyle* Warning = NewObject<UTestTwoColourStyle>();
	Warning->First = FLinearColor::Red;
	Widget->SetStyles(Active, Warning);
	UTimelessTowerPlayMode* Tower = NewObject<UTimelessTowerPlayMode>(GameInstance);
	Tower->MaxMultiplier = 100.f;
	Tower->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Set, 2.f, 1);
	Widget->Use(Tower);
	struct FCase
	{
		float Left;
		FLinearColor Colour;
	};
	// The two cases lie on either side of the 0.3 limit: with 0.25 left the warning colour shows,
	// with 0.35 the active one.
	for (const FCase& Case : {FCase{0.25f, FLinearColor::Red}, FCase{0.35f, Active->First}})
	{
		Tower->PauseDeterioration(10.f);
		// Runs the pause down in steps of 0.05 until no more than the wanted share is left. The
		// 400 ticks make 20 seconds, twice the pause, and keep the loop from running forever if
		// the share never falls.
		for (int32 Tick = 0; Tick < 400 && Tower->GetDeteriorationPauseAlpha() > Case.Left; ++Tick)
		{
			Tower->UpdateMultiplier(0.05f);
		}
		// The colours below hold for a paused tower, so a pause that had already run out must stop
		// the test here.
		ASSERT_EQ(Tower->GetDeteriorationState(), EDeteriorationState::Paused);
		Widget->Step();
		EXPECT_EQ(Widget->TimerColor(), Case.Colour) << Case.Left << " left";
		// Only the last event is looked at, because the list is not cleared between the cases.
		EXPECT_EQ(Widget->Events.Last(), FString(TEXT("inactive")));
	}
}
