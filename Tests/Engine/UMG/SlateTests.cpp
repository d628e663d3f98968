// Slate: when buttons click, the navigation rules, the rich-text markup and recorded launches.
#include "Framework/Application/SlateApplication.h"
#include "Framework/Text/RichTextMarkupProcessing.h"
#include "HAL/PlatformProcess.h"
#include "Widgets/Input/SButton.h"

#include <gtest/gtest.h>

namespace
{
	// Current and last position are the same point, so the event carries no movement. Touches also
	// name the left button; only bTouch tells them apart.
	FPointerEvent Mouse(const FVector2D& Where, bool bTouch = false)
	{
		return FPointerEvent(Where, Where, FKey(TEXT("LeftMouseButton")), 0.f, 0, bTouch);
	}

	// A focus target with one neighbour. It counts lost focus, so a test can see that a move
	// really left it.
	class FFocusableWidget : public SWidget
	{
	public:
		virtual bool SupportsKeyboardFocus() const override { return true; }
		virtual FNavigationReply OnNavigation(const FGeometry& MyGeometry, const FNavigationEvent& InNavigationEvent) override
		{
			// Both conditions must hold for the explicit move: the direction is down and a
			// neighbour is set. Any other case escapes, which names no target of its own.
			return InNavigationEvent.GetNavigationType() == EUINavigation::Down && Next.IsValid() ? FNavigationReply::Explicit(Next) : FNavigationReply::Escape();
		}
		virtual void OnFocusLost(const FFocusEvent& InFocusEvent) override { ++Lost; }

		TSharedPtr<SWidget> Next;
		int32 Lost = 0;
	};
}

TEST(SlateButton, ClicksByClickTouchAndPressMethod)
{
	struct FCase
	{
		const TCHAR* Name;
		EButtonClickMethod::Type Click;
		EButtonTouchMethod::Type Touch;
		bool bTouch;
		bool bReleaseOver;
		int32 ClicksAfterDown;
		int32 ClicksAfterUp;
	};
	// The mouse follows Click and a touch follows Touch. "touch down" shows the split: its click
	// method is down-and-up, yet it clicks on the press because the touch method says so. Counts
	// after up include those after down, so 1, 1 means that the release added nothing.
	const FCase Cases[] = {
		{TEXT("down and up, released over it"), EButtonClickMethod::DownAndUp, EButtonTouchMethod::DownAndUp, false, true, 0, 1},
		{TEXT("down and up, released outside"), EButtonClickMethod::DownAndUp, EButtonTouchMethod::DownAndUp, false, false, 0, 0},
		{TEXT("mouse down"), EButtonClickMethod::MouseDown, EButtonTouchMethod::DownAndUp, false, true, 1, 1},
		{TEXT("mouse up"), EButtonClickMethod::MouseUp, EButtonTouchMethod::DownAndUp, false, true, 0, 1},
		{TEXT("touch down"), EButtonClickMethod::DownAndUp, EButtonTouchMethod::Down, true, true, 1, 1},
		{TEXT("touch down and up"), EButtonClickMethod::DownAndUp, EButtonTouchMethod::DownAndUp, true, true, 0, 1},
	};
	for (const FCase& Case : Cases)
	{
		// A new button for each case, so no pressed state or bound handler carries over.
		const TSharedRef<SButton> Button = MakeShared<SButton>();
		int32 Clicks = 0;
		int32 Pressed = 0;
		int32 Released = 0;
		Button->OnClicked.BindLambda([&Clicks]() { ++Clicks; return FReply::Handled(); });
		Button->OnPressed.BindLambda([&Pressed]() { ++Pressed; });
		Button->OnReleased.BindLambda([&Released]() { ++Released; });
		Button->SetClickMethod(Case.Click);
		Button->SetTouchMethod(Case.Touch);
		// A 100 x 40 box at 10,10 covers x from 10 to 110 and y from 10 to 50. The points 20,20
		// and 30,30 are therefore inside, and 500,30 is outside.
		const FGeometry Box(FVector2D(100.f, 40.f), FVector2D(10.f, 10.f), 1.f);
		// The press is handled even when the click only comes with the release.
		EXPECT_TRUE(Button->OnMouseButtonDown(Box, Mouse(FVector2D(20.f, 20.f), Case.bTouch)).IsEventHandled()) << Case.Name;
		EXPECT_EQ(Clicks, Case.ClicksAfterDown) << Case.Name;
		Button->OnMouseButtonUp(Box, Mouse(Case.bReleaseOver ? FVector2D(30.f, 30.f) : FVector2D(500.f, 30.f), Case.bTouch));
		EXPECT_EQ(Clicks, Case.ClicksAfterUp) << Case.Name;
		// Pressed and released fire once in each case, even when the pointer is let go outside and
		// no click follows.
		EXPECT_EQ(Pressed, 1) << Case.Name;
		EXPECT_EQ(Released, 1) << Case.Name;
	}
}

TEST(SlateButton, AcceptKeysPressWhileEnabledAndADisabledButtonNeverClicks)
{
	const TSharedRef<SButton> Button = MakeShared<SButton>();
	int32 Clicks = 0;
	Button->OnClicked.BindLambda([&Clicks]() { ++Clicks; return FReply::Handled(); });
	const FGeometry Box(FVector2D(100.f, 40.f), FVector2D(0.f, 0.f), 1.f);
	// Each key's down and up together must make one click, which gives the 3 checked below.
	for (const TCHAR* Key : {TEXT("Enter"), TEXT("SpaceBar"), TEXT("Gamepad_FaceButton_Bottom")})
	{
		EXPECT_TRUE(Button->OnKeyDown(Box, FKeyEvent(FKey(Key))).IsEventHandled()) << Key;
		Button->OnKeyUp(Box, FKeyEvent(FKey(Key)));
	}
	EXPECT_EQ(Clicks, 3);
	EXPECT_FALSE(Button->OnKeyDown(Box, FKeyEvent(FKey(TEXT("A")))).IsEventHandled());
	// Once disabled, neither an accept key nor a mouse press inside the box may move the count
	// past 3.
	Button->SetEnabled(false);
	Button->OnKeyDown(Box, FKeyEvent(FKey(TEXT("Enter"))));
	Button->OnKeyUp(Box, FKeyEvent(FKey(TEXT("Enter"))));
	Button->OnMouseButtonDown(Box, Mouse(FVector2D(5.f, 5.f)));
	Button->OnMouseButtonUp(Box, Mouse(FVector2D(5.f, 5.f)));
	EXPECT_EQ(Clicks, 3);
}

TEST(SlateNavigation, KeyRulesAreReadableReplaceableAndEmptiableAndMoveFocusExplicitly)
{
	FSlateApplication& Slate = FSlateApplication::Get();
	// The application object is shared by the whole process, so focus left by another test is
	// cleared here, and this test's own focus is cleared at the end.
	Slate.ResetUserState();
	const TSharedRef<FFocusableWidget> First = MakeShared<FFocusableWidget>();
	const TSharedRef<FFocusableWidget> Second = MakeShared<FFocusableWidget>();
	First->Next = Second;
	ASSERT_TRUE(Slate.SetUserFocus(0, First));
	EXPECT_EQ(Slate.GetNavigationConfig()->GetNavigationDirectionFromKey(FKeyEvent(FKey(TEXT("Gamepad_DPad_Down")))), EUINavigation::Down);

	// The key rule turns Down into a direction, the focused widget's OnNavigation answers with
	// Next, and the focus moves there. First loses it exactly once.
	EXPECT_TRUE(Slate.ProcessKeyDownEvent(FKeyEvent(FKey(TEXT("Down")))));
	EXPECT_EQ(Slate.GetUserFocusedWidget(0), Second);
	EXPECT_EQ(First->Lost, 1);

	// Rules emptied: the same key moves nothing; a replaced rule moves on its own key.
	ASSERT_TRUE(Slate.SetUserFocus(0, First));
	// This changes the configuration in use, not a copy, so the next key already finds no rule.
	Slate.GetNavigationConfig()->KeyEventRules.Empty();
	EXPECT_FALSE(Slate.ProcessKeyDownEvent(FKeyEvent(FKey(TEXT("Down")))));
	EXPECT_EQ(Slate.GetUserFocusedWidget(0), First);
	const TSharedRef<FNavigationConfig> Custom = MakeShared<FNavigationConfig>();
	Custom->KeyEventRules.Empty();
	// The configuration starts with rules of its own; after emptying it, S is the only key that
	// navigates.
	Custom->KeyEventRules.Add(FKey(TEXT("S")), EUINavigation::Down);
	Slate.SetNavigationConfig(Custom);
	// First still has the focus, because the Down key above moved nothing; so S has to be what
	// takes it to Second.
	EXPECT_TRUE(Slate.ProcessKeyDownEvent(FKeyEvent(FKey(TEXT("S")))));
	EXPECT_EQ(Slate.GetUserFocusedWidget(0), Second);
	// Users have their own focus.
	EXPECT_FALSE(Slate.GetUserFocusedWidget(1).IsValid());
	Slate.ResetUserState();
}

TEST(RichTextMarkup, RunsGiveNameMetadataAndContentRanges)
{
	struct FCase
	{
		const TCHAR* Input;
		// Per run: name, content and the "link" metadata ("" when none); runs of line 0 then 1.
		TArray<TArray<FString>> Runs;
	};
	// A tag counts as markup only when it is closed and its values are quoted. "a <b>unclosed" and
	// "<bad key=noquotes>x</>" each come back as one unnamed run with the characters kept, while
	// "See <url ...>the site</> now" splits into three runs. A self-closing tag gives a named run
	// with empty content.
	const FCase Cases[] = {
		{TEXT("plain"), {{TEXT(""), TEXT("plain"), TEXT("")}}},
		{TEXT("See <url link=\"https://a.b/c\" style=\"Big\">the site</> now"), {{TEXT(""), TEXT("See "), TEXT("")}, {TEXT("url"), TEXT("the site"), TEXT("https://a.b/c")}, {TEXT(""), TEXT(" now"), TEXT("")}}},
		{TEXT("<img id=\"x\"/>"), {{TEXT("img"), TEXT(""), TEXT("")}}},
		{TEXT("a <b>unclosed"), {{TEXT(""), TEXT("a <b>unclosed"), TEXT("")}}},
		{TEXT("<bad key=noquotes>x</>"), {{TEXT(""), TEXT("<bad key=noquotes>x</>"), TEXT("")}}},
		{TEXT("<Bold>one</>\n<Bold>two</>"), {{TEXT("Bold"), TEXT("one"), TEXT("")}, {TEXT("Bold"), TEXT("two"), TEXT("")}}},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FTextLineParseResults> Lines;
		FString Output;
		FDefaultRichTextMarkupParser::Create()->Process(Lines, Case.Input, Output);
		TArray<TArray<FString>> Runs;
		for (const FTextLineParseResults& Line : Lines)
		{
			for (const FTextRunParseResults& Run : Line.Runs)
			{
				// A run holds ranges, not text, and they index the original input. That is why
				// Case.Input is passed here and not the processed Output.
				Runs.Add({Run.Name, FDefaultRichTextMarkupParser::GetContent(Case.Input, Run), FDefaultRichTextMarkupParser::GetMetaData(Case.Input, Run, TEXT("link"))});
			}
		}
		EXPECT_EQ(Runs, Case.Runs) << Case.Input;
	}
}

TEST(PlatformProcess, LaunchURLRecordsWebAddressesAndRefusesOthers)
{
	// The list of launched addresses belongs to the process, so it is emptied before the test
	// counts on it and again afterwards.
	FPlatformProcess::ResetLaunchedURLs();
	FString Error;
	FPlatformProcess::LaunchURL(TEXT("https://example.org/a?b=1"), nullptr, &Error);
	EXPECT_TRUE(Error.IsEmpty());
	// Refused in turn: a file address, a web address with a space, a script address and an empty
	// string.
	for (const TCHAR* Refused : {TEXT("file:///etc/passwd"), TEXT("https://a b"), TEXT("javascript:alert(1)"), TEXT("")})
	{
		EXPECT_FALSE(FPlatformProcess::CanLaunchURL(Refused)) << Refused;
		FPlatformProcess::LaunchURL(Refused, nullptr, &Error);
		EXPECT_FALSE(Error.IsEmpty()) << Refused;
	}
	// Equality with a single entry also proves that none of the refused addresses was recorded.
	EXPECT_EQ(FPlatformProcess::GetLaunchedURLs(), TArray<FString>({TEXT("https://example.org/a?b=1")}));
	FPlatformProcess::ResetLaunchedURLs();
}
