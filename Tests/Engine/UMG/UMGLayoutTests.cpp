// Widgets on the viewport: canvas layout at two DPI scales, visibility and hits, the user
// widget's life, animation clocks and the route of keys.
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/TextBlock.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "UMGTestWidgets.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Gives each test a world and an engine with a viewport in GEngine. Tests make widgets with
	// MakeWidget, show them with AddToViewport and drive time through Viewport->Tick.
	class FUMGTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("UMGTestMap"));
			Engine = NewObject<UGameEngine>(GetTransientPackage());
			// Keeps the engine alive through garbage collection until TearDown removes it from the
			// root.
			Engine->AddToRoot();
			Previous = GEngine;
			GEngine = Engine;
			Viewport = NewObject<UGameViewportClient>(Engine);
			Engine->GameViewport = Viewport;
			FSlateApplication::Get().ResetUserState();
		}

		virtual void TearDown() override
		{
			// Widgets leave the viewport and focus is cleared while the engine is still in place.
			// GEngine is then put back and the engine unrooted before the collection, so that the
			// global never points at a collected object.
			Viewport->RemoveAllViewportWidgets();
			FSlateApplication::Get().ResetUserState();
			GEngine = Previous;
			Engine->RemoveFromRoot();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// A user widget whose root is a canvas.
		UUMGTestUserWidget* MakeWidget(const TCHAR* Name)
		{
			UUMGTestUserWidget* Widget = CreateWidget<UUMGTestUserWidget>(World, UUMGTestUserWidget::StaticClass(), FName(Name));
			// Set before the widget is shown, since what appears on screen is built from the
			// tree's root. The canvas is also what RootOf expects.
			Widget->WidgetTree->RootWidget = Widget->WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
			return Widget;
		}

		UCanvasPanel* RootOf(UUserWidget* Widget) { return Cast<UCanvasPanel>(Widget->WidgetTree->RootWidget); }

		UWorld* World = nullptr;
		UGameEngine* Engine = nullptr;
		UEngine* Previous = nullptr;
		UGameViewportClient* Viewport = nullptr;
	};
}

// With point anchors a child sits at anchor x parent + offset - alignment x size. Centred: 1920 x
// 0.5 - 0.5 x 100 = 910 and 1080 x 0.5 - 0.5 x 50 = 515. Stretched anchors turn Right and Bottom
// into margins: 1920 - 10 - 30 = 1880 and 1080 - 20 - 40 = 1020. Auto size ignores the given 100 x
// 50 and uses the wanted 24 x 12, so x is 960 - 12 = 948.
TEST_F(FUMGTest, CanvasSlotsPlaceChildrenByAnchorsAlignmentOffsetsAndAutoSizeAtTheDPIScale)
{
	struct FCase
	{
		const TCHAR* Name;
		FAnchors Anchors;
		FVector2D Alignment;
		FMargin Offsets;
		bool bAutoSize;
		FVector2D Position;
		FVector2D Size;
	};
	// Local units of a 1920x1080 layout; the text "abcd" at size 10 wants 24 x 12.
	const FCase Cases[] = {
		{TEXT("point"), FAnchors(0.f), FVector2D(0.f, 0.f), FMargin(10.f, 20.f, 100.f, 50.f), false, FVector2D(10.f, 20.f), FVector2D(100.f, 50.f)},
		{TEXT("centred"), FAnchors(0.5f), FVector2D(0.5f, 0.5f), FMargin(0.f, 0.f, 100.f, 50.f), false, FVector2D(910.f, 515.f), FVector2D(100.f, 50.f)},
		{TEXT("bottom right"), FAnchors(1.f), FVector2D(1.f, 1.f), FMargin(-10.f, -10.f, 100.f, 50.f), false, FVector2D(1810.f, 1020.f), FVector2D(100.f, 50.f)},
		{TEXT("stretched"), FAnchors(0.f, 0.f, 1.f, 1.f), FVector2D(0.f, 0.f), FMargin(10.f, 20.f, 30.f, 40.f), false, FVector2D(10.f, 20.f), FVector2D(1880.f, 1020.f)},
		{TEXT("auto size"), FAnchors(0.5f), FVector2D(0.5f, 0.f), FMargin(0.f, 0.f, 100.f, 50.f), true, FVector2D(948.f, 540.f), FVector2D(24.f, 12.f)},
	};
	// The same cases run at both resolutions: local results must not change, and absolute ones
	// must grow with the scale.
	for (const FIntPoint Resolution : {FIntPoint(1920, 1080), FIntPoint(3840, 2160)})
	{
		UUMGTestUserWidget* Widget = MakeWidget(Resolution.X == 1920 ? TEXT("Hud1080") : TEXT("Hud2160"));
		TArray<UTextBlock*> Texts;
		for (const FCase& Case : Cases)
		{
			UTextBlock* Text = Widget->WidgetTree->ConstructWidget<UTextBlock>();
			Text->SetText(FText::FromString(TEXT("abcd")));
			Text->Font.Size = 10;
			UCanvasPanelSlot* CanvasSlot = RootOf(Widget)->AddChildToCanvas(Text);
			CanvasSlot->SetAnchors(Case.Anchors);
			CanvasSlot->SetAlignment(Case.Alignment);
			CanvasSlot->SetOffsets(Case.Offsets);
			CanvasSlot->SetAutoSize(Case.bAutoSize);
			Texts.Add(Text);
		}
		Widget->AddToViewport();
		// The viewport's size comes from the local player: none here, so the fallback is asked
		// through the DPI rule directly.
		const float Scale = UGameViewportClient::GetDPIScaleForSize(Resolution);
		// The scale follows the height: 1 at 1080 and 2 at 2160.
		EXPECT_FLOAT_EQ(Scale, Resolution.Y / 1080.f);
		// Dividing by the scale gives a local root of 1920 x 1080 at both resolutions, which the
		// expected values rely on.
		const FGeometry Root(FVector2D(Resolution.X / Scale, Resolution.Y / Scale), FVector2D(0.f, 0.f), Scale);
		FHittestGrid Grid;
		// The prepass works out wanted sizes and must come before Arrange, because the auto-sized
		// slot takes its size from them.
		Widget->TakeWidget()->SlatePrepass(1.f);
		// Arranging stores each widget's geometry, which the loop below reads back through
		// GetCachedGeometry.
		Widget->TakeWidget()->Arrange(Root, FSlateRenderTransform(), Grid, true);
		for (int32 Index = 0; Index < Texts.Num(); ++Index)
		{
			const FGeometry& Geometry = Texts[Index]->GetCachedGeometry();
			EXPECT_EQ(Geometry.GetLocalSize(), Cases[Index].Size) << Cases[Index].Name << " at " << Resolution.Y;
			// At 2160 the centred text, locally at 910,515, must be at 1820,1030 in absolute
			// units.
			EXPECT_EQ(Geometry.GetAbsolutePosition(), Cases[Index].Position * Scale) << Cases[Index].Name << " at " << Resolution.Y;
			EXPECT_EQ(Geometry.GetAbsoluteSize(), Cases[Index].Size * Scale) << Cases[Index].Name;
		}
		Widget->RemoveFromParent();
	}
}

TEST_F(FUMGTest, VisibilityDecidesSpaceDrawingAndHits)
{
	struct FCase
	{
		ESlateVisibility Visibility;
		bool bTakesSpace;
		bool bHitsSelf;
		bool bHitsChild;
	};
	// The flags say whether it takes space, is hit itself and lets its child be hit. Hidden and
	// HitTestInvisible give the same three answers. Only SelfHitTestInvisible lets the child be
	// hit while the widget itself is not.
	const FCase Cases[] = {
		{ESlateVisibility::Visible, true, true, true},
		{ESlateVisibility::Collapsed, false, false, false},
		{ESlateVisibility::Hidden, true, false, false},
		{ESlateVisibility::HitTestInvisible, true, false, false},
		{ESlateVisibility::SelfHitTestInvisible, true, false, true},
	};
	for (const FCase& Case : Cases)
	{
		UUMGTestUserWidget* Widget = MakeWidget(*FString::Printf(TEXT("Hits%d"), static_cast<int32>(Case.Visibility)));
		UCanvasPanel* Inner = Widget->WidgetTree->ConstructWidget<UCanvasPanel>();
		UCanvasPanelSlot* InnerSlot = RootOf(Widget)->AddChildToCanvas(Inner);
		InnerSlot->SetOffsets(FMargin(100.f, 100.f, 200.f, 200.f));
		UTextBlock* Child = Widget->WidgetTree->ConstructWidget<UTextBlock>();
		UCanvasPanelSlot* ChildSlot = Inner->AddChildToCanvas(Child);
		// In canvas units the inner panel covers 100 to 300 on both axes and the child only 100 to
		// 150. The point 120,120 is therefore over both, and 250,250 over the panel alone.
		ChildSlot->SetOffsets(FMargin(0.f, 0.f, 50.f, 50.f));
		Inner->SetVisibility(Case.Visibility);
		Widget->AddToViewport();
		// Fills the hit-test grid that is searched next, so it must come after the visibility is
		// set and the widget is added.
		Viewport->LayoutWidgets();
		const TSharedPtr<SWidget> OverChild = Viewport->GetHittestGrid().FindTopmostWidget(FVector2D(120.f, 120.f));
		const TSharedPtr<SWidget> OverSelf = Viewport->GetHittestGrid().FindTopmostWidget(FVector2D(250.f, 250.f));
		const int32 Index = static_cast<int32>(Case.Visibility);
		EXPECT_EQ(OverChild == Child->GetCachedWidget(), Case.bHitsChild) << Index;
		EXPECT_EQ(OverSelf == Inner->GetCachedWidget(), Case.bHitsSelf) << Index;
		// Space is read from the wanted size: a collapsed widget asks for none, while a hidden one
		// still does.
		EXPECT_EQ(Inner->GetDesiredSize().X > 0.f, Case.bTakesSpace) << Index;
		Widget->RemoveFromParent();
	}
}

TEST_F(FUMGTest, AUserWidgetInitialisesOnceConstructsOnScreenTicksWhileShownAndIsAddedOnce)
{
	UUMGTestUserWidget* Widget = MakeWidget(TEXT("Life"));
	// Creating the widget initialises it, but construction waits until it is put on the screen.
	EXPECT_EQ(Widget->Initialized, 1);
	EXPECT_EQ(Widget->Constructed, 0);
	Widget->AddToViewport(3);
	// The second call must change nothing: one widget in the viewport and one construction.
	Widget->AddToViewport(3);
	EXPECT_EQ(Viewport->GetNumViewportWidgets(), 1);
	EXPECT_EQ(Widget->Constructed, 1);
	Viewport->Tick(0.1f);
	Viewport->Tick(0.1f);
	EXPECT_EQ(Widget->Ticks, 2);
	// Removing itself inside its own tick is safe and ends the ticks.
	Widget->OnTick = [Widget]() { Widget->RemoveFromParent(); };
	// The first of these ticks is the widget's third and removes it; the second must no longer
	// reach it, so the count stays at 3.
	Viewport->Tick(0.1f);
	Viewport->Tick(0.1f);
	EXPECT_EQ(Widget->Ticks, 3);
	EXPECT_EQ(Widget->Destructed, 1);
	EXPECT_EQ(Viewport->GetNumViewportWidgets(), 0);
	// Without this the hook would take the widget off again at its next tick.
	Widget->OnTick = nullptr;
	Widget->AddToViewport();
	// Coming back on screen constructs the widget again, but initialisation stays a single event
	// of its life.
	EXPECT_EQ(Widget->Constructed, 2);
	EXPECT_EQ(Widget->Initialized, 1);
}

TEST_F(FUMGTest, AnimationClocksPlayOnceReverseForEverAndFastWithOneEndEvent)
{
	UUMGTestUserWidget* Widget = MakeWidget(TEXT("Anim"));
	UWidgetAnimation* Fade = NewObject<UWidgetAnimation>(Widget->WidgetTree, TEXT("Fade"));
	// The track names no widget, and the opacity it drives is the user widget's own, as the checks
	// on GetRenderOpacity show.
	FWidgetAnimationTrack& Track = Fade->Tracks.AddDefaulted_GetRef();
	Track.Property = EWidgetAnimationProperty::RenderOpacity;
	// Opacity runs from 0 to 1 in one second, so going forward at speed 1 the value equals the
	// clock's time.
	Track.Keys = {FWidgetAnimationKey{0.f, 0.f}, FWidgetAnimationKey{1.f, 1.f}};
	EXPECT_FLOAT_EQ(Fade->GetEndTime(), 1.f);
	Widget->AddToViewport();
	struct FCase
	{
		const TCHAR* Name;
		int32 Loops;
		EUMGSequencePlayMode::Type Mode;
		float Speed;
		// Opacity after each quarter second, and the finished count after them.
		TArray<float> Opacity;
		int32 FinishedAfter;
	};
	// Zero loops means for ever: the fourth quarter second reaches 1, which wraps to 0, and the
	// fifth gives 0.25. At speed 2 each step moves the clock by 0.5. One ping-pong loop is the way
	// there and back, so at that speed it peaks at step two and is over at step four.
	const FCase Cases[] = {
		{TEXT("once"), 1, EUMGSequencePlayMode::Forward, 1.f, {0.25f, 0.5f, 0.75f, 1.f, 1.f}, 1},
		{TEXT("reverse"), 1, EUMGSequencePlayMode::Reverse, 1.f, {0.75f, 0.5f, 0.25f, 0.f, 0.f}, 1},
		{TEXT("for ever"), 0, EUMGSequencePlayMode::Forward, 1.f, {0.25f, 0.5f, 0.75f, 0.f, 0.25f}, 0},
		{TEXT("speed 2"), 1, EUMGSequencePlayMode::Forward, 2.f, {0.5f, 1.f, 1.f, 1.f, 1.f}, 1},
		{TEXT("ping-pong"), 1, EUMGSequencePlayMode::PingPong, 2.f, {0.5f, 1.f, 0.5f, 0.f, 0.f}, 1},
	};
	for (const FCase& Case : Cases)
	{
		Widget->StopAllAnimations();
		// Zeroed after the stop, so that an end raised by stopping the previous case is not
		// counted in this one.
		Widget->Finished = 0;
		Widget->PlayAnimation(Fade, 0.f, Case.Loops, Case.Mode, Case.Speed);
		for (int32 Step = 0; Step < Case.Opacity.Num(); ++Step)
		{
			Viewport->Tick(0.25f);
			EXPECT_NEAR(Widget->GetRenderOpacity(), Case.Opacity[Step], 1e-4f) << Case.Name << " step " << Step;
		}
		EXPECT_EQ(Widget->Finished, Case.FinishedAfter) << Case.Name;
		// Only the endless case is still playing after its five steps, and it is the one with no
		// end event.
		EXPECT_EQ(Widget->IsAnimationPlaying(Fade), Case.FinishedAfter == 0) << Case.Name;
	}

	// An end whose handler takes the widget off the screen.
	Widget->StopAllAnimations();
	Widget->Finished = 0;
	Widget->bRemoveOnEvent = true;
	Widget->PlayAnimation(Fade);
	// Two seconds pass the one-second end in a single tick, so the handler removes the widget
	// while that tick is still running.
	Viewport->Tick(2.f);
	EXPECT_EQ(Widget->Finished, 1);
	EXPECT_FALSE(Widget->IsInViewport());
	EXPECT_EQ(Widget->Destructed, 1);
	// One more tick, now that the widget has left the viewport from inside its own event.
	Viewport->Tick(0.1f);
}

// A key goes down from the root as a preview and then back up from the focused widget. The three
// rounds stop it nowhere, at the focus on the way up, and at the root on the way down.
TEST_F(FUMGTest, KeysArePreviewedFromTheRootBubbledFromTheFocusAndAHandledOneStops)
{
	UUMGTestUserWidget* Outer = MakeWidget(TEXT("Outer"));
	UUMGTestUserWidget* Inner = CreateWidget<UUMGTestUserWidget>(Outer, UUMGTestUserWidget::StaticClass(), TEXT("Inner"));
	RootOf(Outer)->AddChildToCanvas(Inner);
	Inner->SetFocusable(true);
	// On screen first, then the focus: Inner has to be focusable and part of a shown tree before
	// it can take the keyboard.
	Outer->AddToViewport();
	Inner->SetKeyboardFocus();
	ASSERT_TRUE(Inner->HasKeyboardFocus());
	EXPECT_TRUE(Outer->HasFocusedDescendants());

	// False means that no widget handled the key, so it is left for the game.
	EXPECT_FALSE(Viewport->InputKey(FInputKeyEventArgs(nullptr, 0, FKey(TEXT("Q")), IE_Pressed)));
	EXPECT_EQ(Outer->Keys, TArray<FString>({TEXT("Outer preview"), TEXT("Outer down")}));
	EXPECT_EQ(Inner->Keys, TArray<FString>({TEXT("Inner preview"), TEXT("Inner down")}));

	Outer->Keys.Reset();
	Inner->Keys.Reset();
	// Inner now handles the key when it arrives, after both previews. Outer therefore records its
	// preview but no "down".
	Inner->HandledKey = TEXT("Q");
	EXPECT_TRUE(Viewport->InputKey(FInputKeyEventArgs(nullptr, 0, FKey(TEXT("Q")), IE_Pressed))) << "handled: the game's input never sees it";
	EXPECT_EQ(Outer->Keys, TArray<FString>({TEXT("Outer preview")}));

	Outer->Keys.Reset();
	Outer->HandledKey = TEXT("Q");
	// Now Outer handles the key already in the preview. Inner would still handle Q, but its list
	// must stay empty because the key never gets that far.
	Outer->bHandlePreview = true;
	Inner->Keys.Reset();
	EXPECT_TRUE(Viewport->InputKey(FInputKeyEventArgs(nullptr, 0, FKey(TEXT("Q")), IE_Pressed)));
	EXPECT_TRUE(Inner->Keys.IsEmpty()) << "the preview at the root stopped it";

	// Focus on a widget taken off the screen and destroyed is simply gone.
	Outer->RemoveFromParent();
	// Marks the widget for destruction although the tree above still refers to it, so that the
	// collection below takes it while it is the last one to have had the focus.
	Inner->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(FSlateApplication::Get().GetKeyboardFocusedWidget().IsValid());
}
