// The game's viewport client: keyboard keys reach every local player, and the gamepad's top face
// button on the boot screen asks for the developer boot menu.
#include "ControllerWorldTest.h"

#include "CorvainViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNScreenManager.h"

#include <gtest/gtest.h>

namespace
{
	// Runs two local players whose controllers record the keys they receive, and sends keys
	// through a viewport client made by hand. SetUp relies on GameModeClass: with any other
	// controller class both casts give null and the asserts stop the test.
	class FViewportKeyTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(true);
			FString Error;
			// The false holds back the player's controller, which SpawnPlayActor then creates in
			// the running world.
			ULocalPlayer* Second = GameInstance->CreateLocalPlayer(1, Error, false);
			ASSERT_NE(Second, nullptr) << *Error;
			Second->SpawnPlayActor(MapName(), Error, World);
			First = Cast<AKeyRecordingController>(Controller);
			Other = Cast<AKeyRecordingController>(Second->PlayerController);
			ASSERT_NE(First, nullptr);
			ASSERT_NE(Other, nullptr);
			Viewport = NewObject<UCorvainViewportClient>(GameInstance);
			Viewport->Init(World, GameInstance);
		}

		virtual void TearDown() override
		{
			// Developer mode is a static switch that outlives the world, so it is turned off here
			// even if a test stopped early.
			UZRNGameBlueprintLibrary::SetDeveloperMode(false);
			FControllerWorldTest::TearDown();
		}

		virtual UClass* GameModeClass() const override { return AKeyRecordingTestGameMode::StaticClass(); }

		// Every key is sent for controller 0, the first player. The default amount of 0.5 tells
		// the original event from the copy, which arrives as 1.
		void Send(const TCHAR* Key, EInputEvent Event, float Amount = 0.5f) { Viewport->InputKey(FInputKeyEventArgs(nullptr, 0, FKey(Key), Event, Amount)); }
		EBootMenuState BootMenu() const { return Cast<UCorvainGameInstance>(GameInstance)->GetBootMenuState(); }

		AKeyRecordingController* First = nullptr;
		AKeyRecordingController* Other = nullptr;
		UCorvainViewportClient* Viewport = nullptr;
	};
}

TEST_F(FViewportKeyTest, AKeyboardKeyReachesEveryLocalPlayerOnceAndPadAndMouseKeysOnlyTheirOwn)
{
	Send(TEXT("SpaceBar"), IE_Pressed);
	EXPECT_EQ(First->Keys, TArray<FString>({TEXT("SpaceBar 0 0.5")}));
	EXPECT_EQ(Other->Keys, TArray<FString>({TEXT("SpaceBar 0 1")})) << "a copy, fully pressed";
	Send(TEXT("Gamepad_FaceButton_Bottom"), IE_Pressed);
	Send(TEXT("LeftMouseButton"), IE_Released);
	// The first player has the space bar, the pad button and the mouse button; the second still
	// has only the space bar.
	EXPECT_EQ(First->Keys.Num(), 3);
	EXPECT_EQ(Other->Keys.Num(), 1);
}

TEST_F(FViewportKeyTest, TheTopFaceButtonOnTheBootScreenAsksForTheBootMenuInDeveloperModeOnly)
{
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(World);
	Screens->PushScreenByClass(UBoot::StaticClass());
	Send(TEXT("Gamepad_FaceButton_Top"), IE_Pressed);
	EXPECT_EQ(BootMenu(), EBootMenuState::None) << "not in developer mode";
	UZRNGameBlueprintLibrary::SetDeveloperMode(true);
	Send(TEXT("Gamepad_FaceButton_Top"), IE_Released);
	EXPECT_EQ(BootMenu(), EBootMenuState::None) << "a release";
	Send(TEXT("Gamepad_FaceButton_Top"), IE_Pressed);
	EXPECT_EQ(BootMenu(), EBootMenuState::Pending);
	Cast<UCorvainGameInstance>(GameInstance)->SetBootMenuState(EBootMenuState::Active);
	// The state was set to Active by hand, so a press that asked again without checking would pull
	// it back to Pending.
	Send(TEXT("Gamepad_FaceButton_Top"), IE_Pressed);
	EXPECT_EQ(BootMenu(), EBootMenuState::Active) << "a later state stays";

	// Back to None, so that a new request would show. Developer mode is still on and the boot
	// screen still lies underneath, which leaves the screen on top as the only difference.
	Cast<UCorvainGameInstance>(GameInstance)->SetBootMenuState(EBootMenuState::None);
	Screens->PushScreenByClass(UTestFocusLostWidget::StaticClass());
	Send(TEXT("Gamepad_FaceButton_Top"), IE_Pressed);
	EXPECT_EQ(BootMenu(), EBootMenuState::None) << "another screen on top";
}
