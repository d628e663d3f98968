// The label widgets' geometry and small widgets: the connector's layout and drawn part, the
// input-mode hint, the hook-shot marker's range events, the debug HUD's visibility.
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Engine/World.h"
#include "UI/CollectibleLabelWidget.h"
#include "UI/ConnectorLine.h"
#include "UI/DebugHUDWidget.h"
#include "UI/HookShotWidget.h"
#include "UITestTypes.h"

#include <gtest/gtest.h>

namespace
{
	// Gives each test a fresh game world and one connector line created in it. The world has to
	// exist first, because the widget is created through it.
	class FLabelWidgetTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("LabelWidgetMap"));
			Line = CreateWidget<UConnectorLine>(World, UConnectorLine::StaticClass());
		}

		virtual void TearDown() override
		{
			World->DestroyWorld(false);
			// The collection comes after the world is destroyed, so that the world and the widgets
			// of the test can be freed before the next test creates a world of the same name.
			CollectGarbage(RF_NoFlags);
		}

		// The collector does not see these raw pointers, so a test that collects garbage halfway
		// must not count on them to keep the widget alive.
		UWorld* World = nullptr;
		UConnectorLine* Line = nullptr;
	};
}

TEST_F(FLabelWidgetTest, TheConnectorMeetsTheNearestEdgeOfTheFrameWithAnElbow)
{
	// The frame reaches from 400 to 600 across and from 260 to 340 down, with y growing downwards.
	const FVector2D Centre(500.f, 300.f);
	const FVector2D Half(100.f, 40.f);
	struct FCase
	{
		const TCHAR* Name;
		FVector2D Target;
		FVector2D Connection;
		bool bFromSide;
		bool bFirstHorizontal;
		// The legs are counted from the target towards the label. A straight line still has two,
		// the first with length 0.
		float FirstLength;
		float SecondLength;
	};
	// A side connection moves at most 0.8 of the half height away from the centre, 0.8 * 40 = 32.
	// A target at y 360 therefore joins at 332, leaving 28 down the first leg and 800 - 600 = 200
	// along the second. The last row mirrors this upwards: it joins at 300 - 32 = 268, with legs
	// of 168 and 300.
	const FCase Cases[] = {
		{TEXT("right and level: the right side, vertical 0 first"), FVector2D(800.f, 300.f), FVector2D(600.f, 300.f), true, false, 0.f, 200.f},
		{TEXT("right and a little low: the side stops at 0.8 of the height"), FVector2D(800.f, 360.f), FVector2D(600.f, 332.f), true, false, 28.f, 200.f},
		{TEXT("above within the width: the top, horizontal first"), FVector2D(550.f, 100.f), FVector2D(550.f, 260.f), false, true, 0.f, 160.f},
		{TEXT("below within the width: the bottom"), FVector2D(450.f, 500.f), FVector2D(450.f, 340.f), false, true, 0.f, 160.f},
		{TEXT("inside the frame: no line"), FVector2D(520.f, 310.f), FVector2D(520.f, 310.f), false, true, 0.f, 0.f},
		{TEXT("left and high beyond the width: the left side"), FVector2D(100.f, 100.f), FVector2D(400.f, 268.f), true, false, 168.f, 300.f},
	};
	for (const FCase& Case : Cases)
	{
		// The same widget is laid out again for each row, so anything left over from the row
		// before would show as a failure.
		Line->LayoutConnector(Centre, Case.Target, Half, true, FVector(1.f, 2.f, 3.f));
		EXPECT_EQ(Line->ConnectionPosition, Case.Connection) << Case.Name;
		EXPECT_EQ(Line->LabelPosition, Case.Connection) << Case.Name;
		EXPECT_EQ(Line->bFromSide, Case.bFromSide) << Case.Name;
		// Has to stop the test on failure, since the lines below index both segments. Even the
		// target inside the frame keeps two segments, both of length 0.
		ASSERT_EQ(Line->GetSegments().Num(), 2);
		EXPECT_EQ(Line->GetSegments()[0].Horizontal, Case.bFirstHorizontal) << Case.Name;
		EXPECT_NEAR(Line->GetSegments()[0].Length, Case.FirstLength, 1e-3f) << Case.Name;
		EXPECT_NEAR(Line->GetSegments()[1].Length, Case.SecondLength, 1e-3f) << Case.Name;
		EXPECT_EQ(Line->GetSegments()[1].StartDistance, Line->GetSegments()[0].Length) << Case.Name;
		EXPECT_EQ(Line->TargetObjectPosition, Case.Target) << Case.Name;
		EXPECT_TRUE(Line->IsObscured());
	}
	// These three lines read what the last row of the table left behind, its target at (100, 100)
	// and its label at (400, 268); a row added after it would change what they should expect.
	EXPECT_TRUE(Line->bFromLeft) << "the last label lies right of its target";
	EXPECT_TRUE(Line->bFromUp);
	EXPECT_EQ(Line->GetSegments()[1].Direction, FVector2D(1.f, 0.f));
}

TEST_F(FLabelWidgetTest, TheDrawnPartGrowsAlongTheSegmentsFromTheTarget)
{
	// The target is 100 below the centre but the side is met at most 32 below it, at y 332, hence
	// 400 - 332 = 68 and 800 - 600 = 200.
	Line->LayoutConnector(FVector2D(500.f, 300.f), FVector2D(800.f, 400.f), FVector2D(100.f, 40.f), false, FVector::ZeroVector);
	// The target lies below and right: the line runs up 68 to the right side, then 200 left.
	const float Total = Line->GetTotaLineLength();
	EXPECT_NEAR(Total, 68.f + 200.f, 1e-3f);
	UUITestMenu* Holder = CreateWidget<UUITestMenu>(World, UUITestMenu::StaticClass());
	UCanvasPanel* Canvas = Holder->WidgetTree->ConstructWidget<UCanvasPanel>();
	TArray<UWidget*> Pieces;
	for (int32 Index = 0; Index < 2; ++Index)
	{
		UImage* Piece = Holder->WidgetTree->ConstructWidget<UImage>();
		// The height of 4 is the line's thickness, which the layout must leave alone; the width of
		// 1 is there to be overwritten by the drawn length.
		Canvas->AddChildToCanvas(Piece)->SetSize(FVector2D(1.f, 4.f));
		Pieces.Add(Piece);
	}
	// One widget cannot show two segments, so the call changes nothing and the fraction stays 0
	// although 1 was asked for.
	Line->SetupWidgets({Pieces[0]}, 1.f);
	EXPECT_EQ(Line->GetAnimAlpha(), 0.f) << "fewer widgets than segments: nothing";
	// Half of 268 is 134: the first piece is drawn in full with 68 and the second gets the
	// remaining 66.
	Line->SetupWidgets(Pieces, 0.5f);
	EXPECT_EQ(Line->GetAnimAlpha(), 0.5f);
	EXPECT_NEAR(Line->GetCurrentLineLength(), Total * 0.5f, 1e-3f);
	const UCanvasPanelSlot* First = Cast<UCanvasPanelSlot>(Pieces[0]->Slot);
	const UCanvasPanelSlot* Second = Cast<UCanvasPanelSlot>(Pieces[1]->Slot);
	EXPECT_EQ(First->GetPosition(), FVector2D(800.f, 400.f));
	EXPECT_NEAR(First->GetSize().X, 68.f, 1e-3f);
	EXPECT_EQ(First->GetSize().Y, 4.f);
	// Render angles turn clockwise on the screen and an unturned piece runs to the right, so 270
	// points up and 180 points left. Each piece starts at its segment's beginning, the target for
	// the first and the elbow at (800, 332) for the second.
	EXPECT_EQ(Pieces[0]->GetRenderTransformAngle(), 270.f) << "vertical, upwards";
	EXPECT_EQ(Second->GetPosition(), FVector2D(800.f, 332.f));
	EXPECT_NEAR(Second->GetSize().X, Total * 0.5f - 68.f, 1e-3f);
	EXPECT_EQ(Pieces[1]->GetRenderTransformAngle(), 180.f) << "horizontal, leftwards";

	FVector2D Position;
	float ToEdge = 0.f;
	// Both flags start with the opposite of what the first call should return, so the checks
	// cannot pass on a value that was never written.
	bool bHorizontal = false;
	bool bVisible = true;
	// The time is a share of the whole line, not of the drawn part: 1 is the label's end, 268
	// along, while 134 is drawn. The position is filled in even when it is not visible.
	Line->GetPositionAtTime(1.f, Position, ToEdge, bHorizontal, bVisible);
	EXPECT_FALSE(bVisible) << "the end is not drawn yet";
	EXPECT_EQ(Position, FVector2D(600.f, 332.f));
	EXPECT_TRUE(bHorizontal);
	Line->GetPositionAtTime(0.5f, Position, ToEdge, bHorizontal, bVisible);
	EXPECT_TRUE(bVisible);
	// 134 along the line is 66 past the elbow, so x is 800 - 66 = 734, and the distance returned
	// is those 66 back to the elbow.
	EXPECT_NEAR(Position.X, 800.f - (Total * 0.5f - 68.f), 1e-3f);
	EXPECT_NEAR(ToEdge, Total * 0.5f - 68.f, 1e-3f);
}

TEST(LabelWidgets, TheInputModeHintSitsByThePivotLessTheOverhang)
{
	const struct
	{
		float Screen;
		float Pivot;
		float Width;
		float Expected;
	} Cases[] = {{1920.f, 400.f, 1000.f, 1470.f}, {1920.f, 400.f, 500.f, 1010.f}, {1920.f, 0.f, 960.f, 1870.f}};
	// All three results equal the screen width less the pivot, less 50, less the amount by which
	// the label is narrower than half the screen. A width of 500 is 460 short of 960, so 1920 -
	// 400 - 50 - 460 = 1010; a width of 1000 is not short, and nothing is added for the excess,
	// giving 1470.
	for (const auto& Case : Cases)
	{
		EXPECT_FLOAT_EQ(UCollectibleLabelWidget::SetupInputMode(Case.Screen, Case.Pivot, Case.Width), Case.Expected) << Case.Width;
	}
}

TEST_F(FLabelWidgetTest, TheHookShotMarkerTellsOnlyOfRangeChanges)
{
	UHookShotWidget* Marker = CreateWidget<UHookShotWidget>(World, UHookShotWidget::StaticClass());
	EXPECT_TRUE(Marker->RemoveOnDeath);
	EXPECT_TRUE(Marker->ManualTargetPoint);
	TArray<FString> Heard;
	UClass* Class = UHookShotWidget::StaticClass();
	// The overrides sit on the class and not on this one marker, and they hold a reference to the
	// local list. They have to be cleared before the test ends, or a later marker would write to a
	// list that no longer exists.
	Class->SetScriptOverride(TEXT("OnInteractableInRange"), [&Heard](UObject*, void*) { Heard.Add(TEXT("in")); });
	Class->SetScriptOverride(TEXT("OnInteractableOutRange"), [&Heard](UObject*, void*) { Heard.Add(TEXT("out")); });
	// The first 1 tells "in" and its repeat nothing. 0 has no event but is remembered, so the next
	// 1 counts as a change and tells "in" again; -1 tells "out" once, and 5 is stored in silence.
	for (int32 Value : {1, 1, 0, 1, -1, -1, 5})
	{
		Marker->SetInRange(Value);
	}
	Class->ClearScriptOverride(TEXT("OnInteractableInRange"));
	Class->ClearScriptOverride(TEXT("OnInteractableOutRange"));
	EXPECT_EQ(Heard, TArray<FString>({TEXT("in"), TEXT("in"), TEXT("out")})) << "repeats and unknown values fire nothing";
	EXPECT_EQ(Marker->InRange, 5);
}

TEST_F(FLabelWidgetTest, TheDebugHUDShowsAndHidesAndTellsOfEachChange)
{
	UDebugHUDWidget* Debug = CreateWidget<UDebugHUDWidget>(World, UDebugHUDWidget::StaticClass());
	UUITestVisibilityListener* Listener = NewObject<UUITestVisibilityListener>();
	Debug->OnDebugHudVisibilityChanged.AddDynamic(Listener, &UUITestVisibilityListener::Heard);
	// The first toggle shows the widget, which means that it starts out hidden.
	Debug->ToggleVisibility();
	EXPECT_EQ(Debug->GetVisibility(), ESlateVisibility::Visible);
	Debug->ChangeVisibility(false);
	EXPECT_EQ(Debug->GetVisibility(), ESlateVisibility::Collapsed);
	// Nothing changes on this call, yet the listener hears it, so a listener must cope with the
	// same value twice in a row.
	Debug->ChangeVisibility(false);
	EXPECT_EQ(Listener->Values, TArray<bool>({true, false, false})) << "every call tells";
}
