// The game HUD widget and overlay: which canvas a pointer goes on, the overlay's toggle, the
// crosshair's pointer, the labels' combat fade on the widget's frame, and the pointer's range.
#include "ControllerWorldTest.h"

#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"
#include "UI/GameHUDWidget.h"
#include "UI/OnScreenThingPointer.h"
#include "UI/OverlayHUD_Base.h"
#include "World/HUDWidgetTestLayout.h"

#include <gtest/gtest.h>

namespace
{
	// Places pointers on the HUD widget and the overlay and runs the widget's frames by hand to
	// read its label fade. The fixture possesses a character and hands it to the widget, whose
	// frames then follow that character's firing flag. Tests that ask about positions need the
	// widget in the viewport and a layout pass after each change, since they work on the geometry
	// of the last layout. The last test replaces script events on whole classes to log the order
	// in which frames and labels are told about colours and targets.
	class FGameHUDWidgetTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(false);
			Viewport = NewObject<UGameViewportClient>(GEngine);
			GEngine->GameViewport = Viewport;
			Widget = HUDWidgetTestLayout::MakeGameHUDWidget<UTestGameHUDWidget>(Controller);
			Player = World->SpawnActor<APlayerCharacter>();
			Controller->Possess(Player);
			Widget->SetupPlayer(Player);
		}

		virtual void TearDown() override
		{
			Viewport->RemoveAllViewportWidgets();
			GEngine->GameViewport = nullptr;
			FControllerWorldTest::TearDown();
		}

		// Frames of a twentieth of a second, the player firing or not.
		void Frames(int32 Count, bool bFiring)
		{
			// The flag keeps its value after the frames have run, so each call states anew whether
			// the player fires.
			Player->bIsFiring = bFiring;
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Widget->RunFrame(0.05f);
			}
		}

		UGameViewportClient* Viewport = nullptr;
		UTestGameHUDWidget* Widget = nullptr;
		APlayerCharacter* Player = nullptr;
	};
}

TEST_F(FGameHUDWidgetTest, CombatPointersGoOnTheCombatCanvasOfTheHUDButOnTheOverlaysOneCanvas)
{
	UOnScreenThingPointer* Normal = Widget->AddOnScreenThingPointerAdvanced(UOnScreenThingPointer::StaticClass(), FVector(1.f, 2.f, 3.f), Player);
	// The class alone sends this pointer to the other canvas; the call is the same as for a normal
	// one.
	UOnScreenThingPointer* Combat = Widget->AddOnScreenThingPointer(UTestCombatPointer::StaticClass());
	ASSERT_NE(Normal, nullptr);
	EXPECT_EQ(Normal->GetParent(), Widget->IndicatorCanvas);
	EXPECT_EQ(Normal->TargetPoint, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Normal->TargetActor, Player);
	EXPECT_EQ(Normal->GetOwningPlayer(), Controller) << "made for the world's local player";
	EXPECT_EQ(Combat->GetParent(), Widget->CombatIndicatorCanvas);
	EXPECT_EQ(Widget->AddOnScreenThingPointer(nullptr), nullptr);

	UOverlayHUD_Base* Overlay = HUDWidgetTestLayout::MakeOverlayWidget(Controller);
	// The same combat class goes to the overlay's indicator canvas, so the choice of canvas lies
	// with the widget and not with the pointer.
	EXPECT_EQ(Overlay->AddOnScreenThingPointer(UTestCombatPointer::StaticClass())->GetParent(), Overlay->IndicatorCanvas);

	// With its canvas missing, a combat pointer is not put on the normal canvas instead; it stays
	// without a parent and the caller still gets it.
	Widget->CombatIndicatorCanvas = nullptr;
	UOnScreenThingPointer* Unplaced = Widget->AddOnScreenThingPointer(UTestCombatPointer::StaticClass());
	ASSERT_NE(Unplaced, nullptr) << "a layout without the canvas still makes the pointer";
	EXPECT_EQ(Unplaced->GetParent(), nullptr);
}

TEST_F(FGameHUDWidgetTest, TheOverlayToggleShowsOnlyACollapsedCanvas)
{
	UOverlayHUD_Base* Overlay = HUDWidgetTestLayout::MakeOverlayWidget(Controller);
	// A hidden canvas counts as shown: it goes to collapsed first, and a second toggle would make
	// it visible.
	const struct
	{
		ESlateVisibility From;
		ESlateVisibility To;
	} Cases[] = {
		{ESlateVisibility::Collapsed, ESlateVisibility::Visible},
		{ESlateVisibility::Hidden, ESlateVisibility::Collapsed},
		{ESlateVisibility::SelfHitTestInvisible, ESlateVisibility::Collapsed},
		{ESlateVisibility::Visible, ESlateVisibility::Collapsed},
	};
	for (const auto& Case : Cases)
	{
		Overlay->IndicatorCanvas->SetVisibility(Case.From);
		Overlay->ToggleIndicatorHUDVisibility();
		EXPECT_EQ(Overlay->IndicatorCanvas->GetVisibility(), Case.To) << int32(Case.From);
	}
}

TEST_F(FGameHUDWidgetTest, ThePointerUnderTheCrosshairIsTheOneWhoseBoxHoldsTheCentreWithinTheThreshold)
{
	Widget->AddToViewport(0);
	UOnScreenThingPointer* Aside = Widget->AddOnScreenThingPointer(UOnScreenThingPointer::StaticClass());
	UOnScreenThingPointer* Centred = Widget->AddOnScreenThingPointer(UOnScreenThingPointer::StaticClass());
	FVector2D Size;
	Viewport->GetViewportSize(Size);
	// Slot offsets are in units before DPI scaling, so pixels are divided by the scale: at a scale
	// of 2, 100 pixels are 50 units.
	const float Scale = Viewport->GetDPIScale();
	// 100 by 100 pixels: one with its corner 30 pixels right of the centre, one on it.
	Aside->GetCanvasSlot()->SetOffsets(FMargin((Size.X * 0.5f + 30.f) / Scale, Size.Y * 0.5f / Scale, 100.f / Scale, 100.f / Scale));
	Centred->GetCanvasSlot()->SetOffsets(FMargin((Size.X * 0.5f - 50.f) / Scale, (Size.Y * 0.5f - 50.f) / Scale, 100.f / Scale, 100.f / Scale));
	// Gives the two pointers their geometry; without a layout pass the new offsets would not yet
	// count.
	Viewport->LayoutWidgets();
	EXPECT_EQ(Widget->GetOnScreenThingPointerUnderCursor(nullptr, 0.f), Centred) << "threshold 0: inside its own box";
	Centred->RemoveFromParent();
	Viewport->LayoutWidgets();
	EXPECT_EQ(Widget->GetOnScreenThingPointerUnderCursor(nullptr, 0.f), nullptr);
	// The threshold is a fraction of the viewport's longer side. On a side of 1920, 40 pixels are
	// about 0.0208, and multiplied by 1920 that is 40 again.
	const float Threshold = 40.f / FMath::Max(Size.X, Size.Y);
	EXPECT_EQ(Widget->GetOnScreenThingPointerUnderCursor(nullptr, Threshold), Aside) << "30 pixels off, within 40";
	// Aside is in reach but of the plain class, and the filter takes pointers of the given class.
	EXPECT_EQ(Widget->GetOnScreenThingPointerUnderCursor(UTestCombatPointer::StaticClass(), Threshold), nullptr) << "another class";
}

TEST_F(FGameHUDWidgetTest, LabelsFadeOutWithinATenthOfAShotAndComeBackAfterOneAndAHalfSecondsWithout)
{
	Frames(4, false);
	EXPECT_FLOAT_EQ(Widget->Labels->GetRenderOpacity(), 1.f);
	// Two frames of 0.05 s are the whole 0.1 s fade.
	Frames(2, true);
	EXPECT_TRUE(Widget->AreLabelsHiddenForCombat());
	EXPECT_FLOAT_EQ(Widget->Labels->GetRenderOpacity(), 0.f) << "gone within 0.1 s";
	Frames(27, false);
	EXPECT_FLOAT_EQ(Widget->Labels->GetRenderOpacity(), 0.f) << "1.35 s after the shot";
	// 27 + 6 frames make 1.65 s without a shot, past the 1.5 s, so the fade back has begun but is
	// not required to be complete.
	Frames(6, false);
	EXPECT_FALSE(Widget->AreLabelsHiddenForCombat());
	EXPECT_GT(Widget->Labels->GetRenderOpacity(), 0.f) << "back once 1.5 s passed";
	Frames(2, false);
	EXPECT_FLOAT_EQ(Widget->Labels->GetRenderOpacity(), 1.f);

	IConsoleVariable* Control = IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.CombatLabelControl"));
	// A console variable holds for the whole process, so it is set back to true below before the
	// next part relies on it.
	Control->Set(false);
	Frames(4, true);
	EXPECT_FLOAT_EQ(Widget->Labels->GetRenderOpacity(), 1.f) << "off: the labels keep their opacity";
	Control->Set(true);
	// With the control on again and the firing flag set, the missing character is the one thing
	// left to stop the fade.
	Widget->SetupPlayer(nullptr);
	Frames(4, true);
	EXPECT_FLOAT_EQ(Widget->Labels->GetRenderOpacity(), 1.f) << "no character, no fade";
}

TEST_F(FGameHUDWidgetTest, APlayerExactlyAtTheRangeIsWithinIt)
{
	UOnScreenThingPointer* Pointer = Widget->AddOnScreenThingPointer(UOnScreenThingPointer::StaticClass());
	// The distance is measured from the controller's acknowledged pawn, which is set by hand here.
	Controller->AcknowledgedPawn = Player;
	Pointer->TargetPoint = Player->GetActorLocation() + FVector(300.f, 0.f, 0.f);
	EXPECT_FLOAT_EQ(Pointer->DistanceToPlayer(), 300.f);
	EXPECT_TRUE(Pointer->IsPlayerWithinRange(300.f));
	EXPECT_FALSE(Pointer->IsPlayerWithinRange(299.f));
	Controller->AcknowledgedPawn = nullptr;
	// Without a pawn the distance is 0 and not some large value, so a caller cannot tell it from
	// standing on the target.
	EXPECT_EQ(Pointer->DistanceToPlayer(), 0.f) << "no pawn";
}

TEST_F(FGameHUDWidgetTest, LabelColoursReachEveryFrameThenEveryLabelOfTheWorldAndAFrameHearsOnlyItsContentsTargets)
{
	TArray<FString> Log;
	UClass* Container = UTestLabelContainer::StaticClass();
	UClass* Label = UTestHUDLabelWidget::StaticClass();
	// The overrides sit on the classes and write to the local log by reference, so they are
	// cleared at the end of the test, before the log is gone.
	Container->SetScriptOverride(TEXT("ReceiveUpdateColors"), [&Log](UObject* Self, void*) { Log.Add(TEXT("colours ") + Self->GetName()); });
	Label->SetScriptOverride(TEXT("ReceiveUpdateColors"), [&Log](UObject* Self, void*) { Log.Add(TEXT("colours ") + Self->GetName()); });
	Container->SetScriptOverride(TEXT("ReceiveSetTargetObject"), [&Log](UObject* Self, void*) { Log.Add(TEXT("target ") + Self->GetName()); });
	Container->SetScriptOverride(TEXT("NotifyContentWidgetChanged"), [&Log](UObject* Self, void*) { Log.Add(TEXT("content ") + Self->GetName()); });

	UTestHUDLabelWidget* First = NewObject<UTestHUDLabelWidget>(World, TEXT("FirstLabel"));
	UTestHUDLabelWidget* Second = NewObject<UTestHUDLabelWidget>(World, TEXT("SecondLabel"));
	UTestLabelContainer* Frame = CreateWidget<UTestLabelContainer>(Controller, Container, TEXT("Frame"));
	UWorld* OtherWorld = UWorld::CreateWorld(EWorldType::Game, false, TEXT("OtherLabelWorld"));
	// A label in a second world; were it reached as well, the log would hold seven entries instead
	// of six.
	NewObject<UTestHUDLabelWidget>(OtherWorld, TEXT("ElsewhereLabel"));
	Frame->SetContentWidget(First);
	// Replacing the content notifies the frame again and unbinds it from the first label, so the
	// first label's callback below does nothing.
	Frame->SetContentWidget(Second);
	EXPECT_EQ(Frame->GetContentWidget(), Second);
	First->TargetSetCallback.ExecuteIfBound(Player, Player, Player);
	Second->TargetSetCallback.ExecuteIfBound(Player, Player, Player);
	Widget->UpdateLabelColors();

	const FString Seen = FString::Join(Log, TEXT(", "));
	// Two content changes, one target, and one colour entry each for the frame and its two labels.
	ASSERT_EQ(Log.Num(), 6) << *Seen;
	// Just the first four entries are compared in order, as the last two may come either way
	// round.
	EXPECT_EQ(TArray<FString>(Log.GetData(), 4), TArray<FString>({TEXT("content Frame"), TEXT("content Frame"), TEXT("target Frame"), TEXT("colours Frame")}))
		<< "the replaced content's target reaches the frame no more; frames take their colours first: " << *Seen;
	// The labels among themselves come in no particular order; those of another world never.
	EXPECT_TRUE(Log.Contains(TEXT("colours FirstLabel")) && Log.Contains(TEXT("colours SecondLabel"))) << *Seen;
	for (const TCHAR* Event : {TEXT("ReceiveUpdateColors"), TEXT("ReceiveSetTargetObject"), TEXT("NotifyContentWidgetChanged")})
	{
		Container->ClearScriptOverride(Event);
	}
	Label->ClearScriptOverride(TEXT("ReceiveUpdateColors"));
	OtherWorld->DestroyWorld(false);
}
