// The teleport map screen in one world: the pads it lists, the focus it moves by steps, pages and
// panning, the map it drives, selecting and closing; the arrows, list and cursor content gives it.
#include "AkAudioEvent.h"
#include "AkAudioRecorder.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Game/Debug/DebugTeleportMenu.h"
#include "Components/InputComponent.h"
#include "Game/LevelObjects/Teleport.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/SpringArmComponent.h"
#include "PickupWorldTest.h"
#include "TeleportTestTypes.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"
#include "UI/Map/StaticMinimapIconSettings.h"
#include "ZRNScreenManager.h"

namespace
{
	class FTeleportMenuTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Go = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Teleport_Go"));
			Fail = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Teleport_Fail"));
			FocusLook = NewObject<UStaticMinimapIconSettings>(GetTransientPackage());
			FocusLook->Settings.SpriteScale = 3.f;
			Painter = AMinimapPainter::GetMinimapPainter(World);
		}

		// Count enabled pads in a row along X, 1000 apart, the first at the player.
		TArray<ATeleport*> EnabledPads(int32 Count)
		{
			TArray<ATeleport*> Pads;
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			for (int32 Index = 0; Index < Count; ++Index)
			{
				const FVector Where = HostCharacter()->GetActorLocation() + FVector(1000.f * Index, 5000.f, 0.f);
				ATeleport* Pad = World->SpawnActor<ATeleportTestPad>(ATeleportTestPad::StaticClass(), FTransform(Where), Params);
				Pad->EnableTeleport();
				Pads.Add(Pad);
			}
			return Pads;
		}

		UTeleportTestMenu* Open(ATeleport* Pad, int32 PerPage = 10, int32 Most = 10)
		{
			UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(World);
			UTeleportTestMenu* Menu = Cast<UTeleportTestMenu>(Screens->CreateScreen(UTeleportTestMenu::StaticClass(), Host));
			Menu->Configure(Go, Fail, PerPage, Most, FocusLook);
			Menu->SetActiveTeleport(Pad);
			if (Pad != nullptr)
			{
				Pad->InteractingPlayers.AddUnique(HostCharacter());
			}
			Screens->PushScreen(Menu);
			return Menu;
		}

		bool IsOpen(UTeleportMenu* Menu) const { return UZRNScreenManager::TryGetInstance(World)->HasScreen(Menu); }

		int32 Posted(const UAkAudioEvent* Event) const
		{
			int32 Count = 0;
			for (const FAkPostedEvent& Posted : UAkAudioRecorder::Get(World)->GetPostedEvents().ToArray())
			{
				Count += Posted.EventName == Event->GetName() ? 1 : 0;
			}
			return Count;
		}

		UAkAudioEvent* Go = nullptr;
		UAkAudioEvent* Fail = nullptr;
		UStaticMinimapIconSettings* FocusLook = nullptr;
		AMinimapPainter* Painter = nullptr;
	};
}

// Page steps go to the same place on the next page (or the first) and on the previous page (or
// the last, when it has that place); steps wrap at both ends.
TEST_F(FTeleportMenuTest, FocusStepsAndPageStepsMoveByTheListsPlaces)
{
	enum class EStep
	{
		Next,
		Previous,
		NextPage,
		PreviousPage
	};
	struct FCase
	{
		const TCHAR* Name;
		int32 Pads;
		int32 PerPage;
		int32 From;
		EStep Step;
		int32 To;
	};
	const FCase Cases[] = {
		{TEXT("next page from 3 of 15"), 15, 10, 3, EStep::NextPage, 13},
		{TEXT("next page from 7 of 15 goes to the first page"), 15, 10, 7, EStep::NextPage, 7},
		{TEXT("previous page from 3 of 15 goes to the last page"), 15, 10, 3, EStep::PreviousPage, 13},
		{TEXT("previous page from 7 of 15: the last page has no 7th place"), 15, 10, 7, EStep::PreviousPage, 7},
		{TEXT("previous page from 13 of 15"), 15, 10, 13, EStep::PreviousPage, 3},
		{TEXT("next page with exactly 10 comes back"), 10, 10, 4, EStep::NextPage, 4},
		{TEXT("previous page with exactly 10 does nothing"), 10, 10, 4, EStep::PreviousPage, 4},
		{TEXT("next after the last"), 10, 10, 9, EStep::Next, 0},
		{TEXT("previous before the first"), 10, 10, 0, EStep::Previous, 9},
		{TEXT("a page of 0 counts as 1"), 10, 0, 4, EStep::NextPage, 5},
		{TEXT("a page of 0 back"), 10, 0, 4, EStep::PreviousPage, 3},
	};
	TArray<ATeleport*> Pads = EnabledPads(15);
	for (const FCase& Case : Cases)
	{
		for (int32 Index = 0; Index < Pads.Num(); ++Index)
		{
			if (Index >= Case.Pads)
			{
				Pads[Index]->DisableTeleport();
			}
			else
			{
				Pads[Index]->EnableTeleport();
			}
		}
		UTeleportTestMenu* Menu = Open(Pads[0], Case.PerPage, 20);
		ASSERT_EQ(Menu->GetTeleports().Num(), Case.Pads) << Case.Name;
		Menu->SetFocusTeleportIndex(Case.From);
		switch (Case.Step)
		{
		case EStep::Next:
			Menu->FocusNextTeleport();
			break;
		case EStep::Previous:
			Menu->FocusPreviousTeleport();
			break;
		case EStep::NextPage:
			Menu->FocusNextPageTeleport();
			break;
		case EStep::PreviousPage:
			Menu->FocusPreviousPageTeleport();
			break;
		}
		EXPECT_EQ(Menu->GetTeleports().Find(Menu->GetFocusTeleport()), Case.To) << Case.Name;
		UZRNScreenManager::TryGetInstance(World)->PopScreen(Menu);
		Step();
	}
}

// The first MaxTeleports of the enabled pads, oldest enabled first; the map in Teleport mode with
// the screen's zoom bounds, the player's own pad hidden; closing without a choice puts it all
// back and cancels the pad's interaction.
TEST_F(FTeleportMenuTest, EnteringListsTheOldestPadsDrivesTheMapAndClosingPutsItBack)
{
	TArray<ATeleport*> Pads = EnabledPads(12);
	const float Stamps[] = {5.f, 3.f, 9.f, 1.f, 3.f, 7.f, 2.f, 8.f, 6.f, 4.f, 0.f, 0.f};
	for (int32 Index = 0; Index < Pads.Num(); ++Index)
	{
		Pads[Index]->EnableTimeStamp = Stamps[Index];
	}
	Painter->ZoomBounds = FVector2D(10.f, 300.f);
	ATeleport* Here = Pads[0];
	UTeleportTestMenu* Menu = Open(Here);
	const TArray<ATeleport*> Expected = {Pads[3], Pads[6], Pads[1], Pads[4], Pads[9], Pads[0], Pads[8], Pads[5], Pads[7], Pads[2]};
	ASSERT_EQ(Menu->GetTeleports().Num(), 10) << "pads 10 and 11 do not fit, although they are the oldest";
	EXPECT_EQ(Menu->GetTeleports(), Expected) << "1 and 4 share a stamp and keep their order";
	EXPECT_EQ(Menu->GetFocusTeleport(), Here);
	EXPECT_EQ(Painter->GetMinimapMode(), EMinimapMode::Teleport);
	EXPECT_EQ(Painter->GetZoomBounds(), FVector2D(-20.f, 500.f));
	EXPECT_FLOAT_EQ(Painter->SpringArmComponent->TargetArmLength, 120.f) << "the screen's zoom";
	EXPECT_EQ(Here->MinimapObject->VisibilityUpdateMode, EMinimapIconVisibilitySetting::TemporaryNotVisible);
	EXPECT_EQ(Painter->PathHighlightComponent->GetInstanceCount(), 0) << "no path to the own pad";

	Menu->FocusNextTeleport();
	EXPECT_GT(Painter->PathHighlightComponent->GetInstanceCount(), 1) << "a path to the focus";
	ATeleport* Focused = Menu->GetFocusTeleport();
	EXPECT_TRUE(Focused->MinimapObject->GetIconSettingsOverridden()) << "the focus wears the focus look";
	EXPECT_TRUE(Painter->ObjectivePoint.Equals(Painter->MapWorldToMinimap3d(Focused->GetActorLocation()), 1e-3f));

	UZRNScreenManager::TryGetInstance(World)->PopScreen(Menu);
	Step();
	EXPECT_EQ(Painter->GetMinimapMode(), EMinimapMode::Game);
	EXPECT_EQ(Painter->GetPauseMapOpenCount(), 0);
	EXPECT_EQ(Painter->GetZoomBounds(), FVector2D(10.f, 300.f));
	EXPECT_EQ(Here->MinimapObject->VisibilityUpdateMode, EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible);
	EXPECT_FALSE(Focused->MinimapObject->GetIconSettingsOverridden());
	EXPECT_EQ(Painter->ObjectivePoint, FVector::ZeroVector);
	EXPECT_FALSE(Painter->PathHighlightComponent->IsVisible());
	EXPECT_TRUE(Here->InteractingPlayers.IsEmpty()) << "closed without a choice: the interaction is cancelled";
}

TEST_F(FTeleportMenuTest, SelectingTheOwnPadFailsAndStaysOpenAnotherPadTeleportsAndCloses)
{
	TArray<ATeleport*> Pads = EnabledPads(3);
	UTeleportTestMenu* Menu = Open(Pads[0]);
	Menu->SelectTeleport();
	EXPECT_EQ(Posted(Fail), 1);
	EXPECT_EQ(Posted(Go), 0);
	EXPECT_TRUE(IsOpen(Menu));
	EXPECT_FALSE(HostCharacter()->bTeleporting);

	Menu->FocusNextTeleport();
	Menu->SelectTeleport();
	EXPECT_EQ(Posted(Go), 1);
	EXPECT_TRUE(HostCharacter()->bTeleporting);
	Step();
	EXPECT_FALSE(IsOpen(Menu));
}

// Panning puts the focus on the listed pad nearest the camera's line of sight, never the own
// pad; with no other pad the focus, the path and the objective go.
TEST_F(FTeleportMenuTest, PanningFocusesThePadNearestTheLineOfSight)
{
	TArray<ATeleport*> Pads = EnabledPads(4);
	UTeleportTestMenu* Menu = Open(Pads[0]);
	const FVector Sight = Painter->GetMinimapRotation().Vector();
	struct FCase
	{
		const TCHAR* Name;
		FVector Focus;
		ATeleport* Expected;
	};
	const FCase Cases[] = {
		{TEXT("at pad 2"), Pads[2]->GetActorLocation(), Pads[2]},
		{TEXT("along the line of sight from pad 3"), Pads[3]->GetActorLocation() - Sight * 400.f, Pads[3]},
		{TEXT("at the own pad"), Pads[0]->GetActorLocation(), Pads[1]},
	};
	for (const FCase& Case : Cases)
	{
		Painter->SetMinimapFocusWorldLocation(Case.Focus);
		Menu->MinimapPanned();
		EXPECT_EQ(Menu->GetFocusTeleport(), Case.Expected) << Case.Name;
	}
	for (int32 Index = 1; Index < Pads.Num(); ++Index)
	{
		Pads[Index]->DisableTeleport();
	}
	UZRNScreenManager::TryGetInstance(World)->PopScreen(Menu);
	Step();
	UTeleportTestMenu* Alone = Open(Pads[0]);
	Alone->MinimapPanned();
	EXPECT_EQ(Alone->GetFocusTeleport(), nullptr);
	EXPECT_EQ(Painter->ObjectivePoint, FVector::ZeroVector);
	EXPECT_EQ(Painter->PathHighlightComponent->GetInstanceCount(), 0);
}

// Outside the screen's contract, guarded: without an activated pad it lists and browses, hides
// and saves nothing, selects nothing and cancels nothing.
TEST_F(FTeleportMenuTest, WithoutAnActivatedPadTheScreenListsAndBrowsesOnly)
{
	TArray<ATeleport*> Pads = EnabledPads(3);
	UTeleportTestMenu* Menu = Open(nullptr);
	EXPECT_EQ(Menu->GetTeleports().Num(), 3);
	EXPECT_EQ(Menu->GetFocusTeleport(), nullptr);
	Menu->FocusNextTeleport();
	EXPECT_EQ(Menu->GetFocusTeleport(), nullptr) << "no place to step from";
	Menu->SetFocusTeleportIndex(1);
	Menu->FocusNextTeleport();
	EXPECT_EQ(Menu->GetFocusTeleport(), Menu->GetTeleports()[2]);
	Menu->SelectTeleport();
	EXPECT_FALSE(HostCharacter()->bTeleporting);
	EXPECT_EQ(Posted(Fail), 1);
	for (const ATeleport* Pad : Pads)
	{
		EXPECT_NE(Pad->MinimapObject->VisibilityUpdateMode, EMinimapIconVisibilitySetting::TemporaryNotVisible);
	}
	UZRNScreenManager::TryGetInstance(World)->PopScreen(Menu);
	Step();
	EXPECT_EQ(Painter->GetMinimapMode(), EMinimapMode::Game);
}

// Content's logic of the screen: the arrows step the focus, the list names the pads with the focus
// marked, and the cursor hides while the focused pad's icon is out of the map's view.
TEST_F(FTeleportMenuTest, TheArrowsStepTheFocusTheListMarksItAndTheCursorHidesOutOfView)
{
	UDebugTeleportMenu::InstallContentLogic();
	TArray<ATeleport*> Pads = EnabledPads(3);
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(World);
	UDebugTeleportMenu* Menu = Cast<UDebugTeleportMenu>(Screens->CreateScreen(UDebugTeleportMenu::StaticClass(), Host));
	UCanvasPanel* Canvas = NewObject<UCanvasPanel>(Menu);
	Menu->TeleportList = NewObject<UVerticalBox>(Menu);
	Menu->PauseMap = NewObject<UImage>(Menu);
	Menu->Cursor = NewObject<UImage>(Menu);
	UCanvasPanelSlot* MapSlot = Canvas->AddChildToCanvas(Menu->PauseMap);
	MapSlot->SetPosition(FVector2D(100.f, 50.f));
	MapSlot->SetSize(FVector2D(800.f, 600.f));
	Canvas->AddChildToCanvas(Menu->Cursor);
	Menu->Cursor->SetVisibility(ESlateVisibility::HitTestInvisible);
	Menu->SetActiveTeleport(Pads[0]);
	Pads[0]->InteractingPlayers.AddUnique(HostCharacter());
	Screens->PushScreen(Menu);

	auto Marked = [&] {
		TArray<FString> Names;
		for (const UTextBlock* Entry : Menu->GetEntries())
		{
			const bool bFocus = Entry->ColorAndOpacity.GetSpecifiedColor() == Menu->FocusEntryColor;
			Names.Add(FString::Printf(TEXT("%s%s"), bFocus ? TEXT("*") : TEXT(""), *Entry->GetText().ToString()));
		}
		return FString::Join(Names, TEXT(" "));
	};
	// The pads' names in list order, the one at Focus marked.
	auto Expected = [&](int32 Focus) {
		TArray<FString> Names;
		for (int32 Index = 0; Index < Pads.Num(); ++Index)
		{
			Names.Add(FString::Printf(TEXT("%s%s"), Index == Focus ? TEXT("*") : TEXT(""), *Pads[Index]->GetName()));
		}
		return FString::Join(Names, TEXT(" "));
	};
	EXPECT_EQ(Marked(), Expected(0)) << "the focus starts on the own pad";

	// The screen's own press of an action, as the controller's input stack runs it.
	auto Press = [&](FName Action) {
		UInputComponent* Input = Menu->GetInputComponent();
		for (int32 Index = 0; Input != nullptr && Index < Input->GetNumActionBindings(); ++Index)
		{
			const FInputActionBinding& Binding = Input->GetActionBinding(Index);
			if (Binding.ActionName == Action && Binding.KeyEvent == IE_Pressed && Binding.bExecuteWhenPaused)
			{
				Binding.ActionDelegate.ExecuteIfBound();
			}
		}
	};
	const struct
	{
		const TCHAR* Action;
		int32 Focus;
	} Steps[] = {{TEXT("MenuNavigateRight"), 1}, {TEXT("MenuNavigateDown"), 2}, {TEXT("MenuNavigateRight"), 0}, {TEXT("MenuNavigateLeft"), 2}, {TEXT("MenuNavigateUp"), 1}};
	for (const auto& Case : Steps)
	{
		SCOPED_TRACE(Case.Action);
		Press(Case.Action);
		Step();
		EXPECT_EQ(Menu->GetFocusTeleport(), Pads[Case.Focus]);
		EXPECT_EQ(Marked(), Expected(Case.Focus));
		// This world's map has no view of the pads: the cursor hides rather than sit at (-2, -2).
		EXPECT_EQ(Menu->GetFocusTeleportProjectedPosition(), FVector2D(-2.f, -2.f));
		EXPECT_EQ(Menu->Cursor->GetVisibility(), ESlateVisibility::Collapsed);
	}
	Screens->PopScreen(Menu);
	Step();
}
