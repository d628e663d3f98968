// The tutorial panel: the tutorial's counted show and hide requests, its end (completion once,
// then the screen popped), and the room change that ends it.
#include "ControllerWorldTest.h"

#include "Blueprint/WidgetTree.h"
#include "Components/SizeBox.h"
#include "UI/CorvainTutorialPanel.h"
#include "UI/CorvainTutorialWidget.h"
#include "ZRNScreenManager.h"

#include <gtest/gtest.h>

namespace
{
	// ProcessEvent reads the arguments straight from this memory, so the fields must match the
	// parameters of PlayerRoomChanged in order and type.
	struct FRoomChange
	{
		int32 RoomIndex = 0;
		bool bRoomCleared = false;
	};

	// A pushed panel with a tutorial widget in its content slot. Completions counts how often the
	// panel reports the end.
	class FTutorialPanelTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(true);
			Screens = UZRNScreenManager::TryGetInstance(World);
			Panel = Cast<UTestTutorialPanel>(Screens->PushScreenByClass(UTestTutorialPanel::StaticClass(), Controller));
			ASSERT_NE(Panel, nullptr);
			USizeBox* Slot = Panel->WidgetTree->ConstructWidget<USizeBox>();
			Panel->WidgetTree->RootWidget = Slot;
			Panel->SetContentSlot(Slot);
			Tutorial = CreateWidget<UTestTutorialWidget>(Controller, UTestTutorialWidget::StaticClass());
			// The panel and the widget find each other through this slot; a widget left out of it
			// has no panel.
			Slot->SetContent(Tutorial);
			Panel->OnTutorialComplete.AddLambda([this](UCorvainTutorialPanel*) { ++Completions; });
		}

		void ChangeRoom(int32 RoomIndex, bool bCleared)
		{
			FRoomChange Params{RoomIndex, bCleared};
			// Raises the room change by name, through reflection.
			Tutorial->ProcessEvent(Tutorial->FindFunction(TEXT("PlayerRoomChanged")), &Params);
		}

		UZRNScreenManager* Screens = nullptr;
		UTestTutorialPanel* Panel = nullptr;
		UTestTutorialWidget* Tutorial = nullptr;
		int32 Completions = 0;
	};
}

// The count goes 1, 0, 2 and, after three more hides, -1. A lone hide is thus remembered, and it
// takes two shows to get back to 1.
TEST_F(FTutorialPanelTest, ShowAndHideRequestsCountOnThePanelAndAWidgetOutsideOneChangesNothing)
{
	ASSERT_EQ(Panel->GetTutorialWidget(), Tutorial);
	EXPECT_EQ(Tutorial->GetPanel(), Panel);
	EXPECT_EQ(Panel->ShowCount, 1) << "shown from the start";
	Tutorial->HideTutorial();
	EXPECT_EQ(Panel->ShowCount, 0);
	Tutorial->ShowTutorial();
	Tutorial->ShowTutorial();
	EXPECT_EQ(Panel->ShowCount, 2);
	Tutorial->HideTutorial();
	Tutorial->HideTutorial();
	Tutorial->HideTutorial();
	EXPECT_EQ(Panel->ShowCount, -1) << "not clamped";

	// A widget in no slot: its requests must neither fail nor reach the panel.
	UTestTutorialWidget* Loose = CreateWidget<UTestTutorialWidget>(Controller, UTestTutorialWidget::StaticClass());
	EXPECT_EQ(Loose->GetPanel(), nullptr);
	Loose->HideTutorial();
	Loose->EndTutorial();
	EXPECT_EQ(Panel->ShowCount, -1);
	EXPECT_EQ(Completions, 0);
}

// The tutorial belongs to room 0. A change to room 4 ends it, even uncleared.
TEST_F(FTutorialPanelTest, ItsOwnRoomKeepsTheTutorialAnotherEndsItOnceAndPopsThePanel)
{
	ASSERT_EQ(Tutorial->GetTutorialRoomIndex(), 0);
	ChangeRoom(0, true);
	EXPECT_EQ(Completions, 0) << "its own room, cleared";
	EXPECT_EQ(Screens->GetNumScreens(), 1);
	ChangeRoom(4, false);
	EXPECT_EQ(Completions, 1);
	EXPECT_FALSE(Panel->OnTutorialComplete.IsBound()) << "its bindings are dropped";
	// The pop is checked after a tick, which lets it complete.
	World->Tick(LEVELTICK_All, 0.1f);
	EXPECT_EQ(Screens->GetNumScreens(), 0) << "the panel is popped";
	Panel->EndTutorial();
	EXPECT_EQ(Completions, 1) << "a second end reports nothing";
}
