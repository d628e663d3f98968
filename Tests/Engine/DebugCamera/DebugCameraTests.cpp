/*
 * Switches a debug camera on and off through the console and checks who holds the local player,
 * the pawns and the spectator at each stage; two further tests cover how raw axis input is shaped.
 * The fixture possesses a rooted pawn and creates a cheat manager, and Toggle runs the console
 * command followed by a frame. Control passes from Host to the camera controller and back, while
 * Host's cheat manager keeps the reference to the camera that Camera() reads.
 */
#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "Engine/DebugCameraController.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/ObserverPawn.h"
#include "Logging/CapturedLog.h"
#include "Misc/OutputDeviceNull.h"
#include "World/GameWorldTest.h"

namespace
{
	class FDebugCameraTest : public FGameWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FGameWorldTest::SetUp();
			LocalPlayer = Cast<ULocalPlayer>(Host->Player);
			ASSERT_NE(LocalPlayer, nullptr);
			Pawn = World->SpawnActor<APawn>();
			// The root must be in place before the transform is set, since an actor's location is
			// that of its root component. TheSpectatorFliesWhereTheCameraLooks later compares the
			// pawn with this same location.
			USceneComponent* Root = NewObject<USceneComponent>(Pawn, TEXT("Root"));
			Pawn->SetRootComponent(Root);
			Root->RegisterComponent();
			Pawn->SetActorLocationAndRotation(FVector(100.f, 200.f, 300.f), FRotator(0.f, 90.f, 0.f));
			Host->Possess(Pawn);
			Host->AddCheats(true);
			// A fatal failure in SetUp keeps the test body from running, so the tests use
			// LocalPlayer and the cheat manager without checking them again.
			ASSERT_NE(Host->CheatManager, nullptr);
			Step();
		}

		// Typed at the console, which belongs to whichever controller has the local player.
		void Toggle()
		{
			FOutputDeviceNull Ignored;
			GEngine->Exec(World, TEXT("ToggleDebugCamera"), Ignored);
			Step();
		}

		// Reads through Host, so a test that destroys Host has to fetch the camera first.
		ADebugCameraController* Camera() const { return Host->CheatManager->DebugCameraControllerRef; }

		ULocalPlayer* LocalPlayer = nullptr;
		APawn* Pawn = nullptr;
	};
}

TEST_F(FDebugCameraTest, TogglingTwiceHandsThePlayerOverAndBackWithItsControllerAndPawnUntouched)
{
	// Taken before the first toggle, while Host still has the view. It serves both rounds because
	// Host's pawn does not move in between.
	const FVector ViewLocation = Host->PlayerCameraManager->GetCameraLocation();
	ASpectatorPawn* FirstSpectator = nullptr;
	for (int32 Round = 0; Round < 2; ++Round)
	{
		SCOPED_TRACE(Round);
		Toggle();
		ADebugCameraController* DebugCamera = Camera();
		ASSERT_NE(DebugCamera, nullptr);
		EXPECT_TRUE(DebugCamera->IsActive());
		EXPECT_EQ(LocalPlayer->PlayerController, DebugCamera);
		EXPECT_EQ(DebugCamera->Player, LocalPlayer);
		EXPECT_EQ(Host->Player, nullptr);
		EXPECT_EQ(DebugCamera->OriginalControllerRef, Host);
		EXPECT_EQ(DebugCamera->OriginalPlayer, LocalPlayer);
		EXPECT_EQ(DebugCamera->PlayerState, nullptr) << "the camera is no player of the game";
		// The replaced controller keeps its pawn; the camera flies a spectator of its own.
		EXPECT_EQ(Host->GetPawn(), Pawn);
		EXPECT_EQ(Pawn->GetController(), Host);
		ASpectatorPawn* Spectator = DebugCamera->GetSpectatorPawn();
		ASSERT_NE(Spectator, nullptr);
		EXPECT_EQ(DebugCamera->GetPawn(), Spectator);
		EXPECT_TRUE(Spectator->GetActorLocation().Equals(ViewLocation, 1.f)) << *Spectator->GetActorLocation().ToString();
		// Round 0 records the spectator, so the comparison below says something only in round 1,
		// when a newly spawned one would differ.
		if (Round == 0)
		{
			FirstSpectator = Spectator;
		}
		EXPECT_EQ(Spectator, FirstSpectator) << "the camera and its spectator are reused";

		Toggle();
		EXPECT_FALSE(DebugCamera->IsActive());
		EXPECT_EQ(LocalPlayer->PlayerController, Host);
		EXPECT_EQ(Host->Player, LocalPlayer);
		EXPECT_EQ(DebugCamera->Player, nullptr);
		EXPECT_EQ(Host->GetPawn(), Pawn);
		// Switching off leaves the reference set; that is how the next round finds the same
		// controller.
		EXPECT_EQ(Camera(), DebugCamera);
	}
}

TEST_F(FDebugCameraTest, DisablingWithoutAnActiveCameraChangesNothing)
{
	// No camera has been made yet, and disabling must not make one.
	Host->CheatManager->DisableDebugCamera();
	EXPECT_EQ(Camera(), nullptr);
	EXPECT_EQ(LocalPlayer->PlayerController, Host);

	// Two toggles leave a camera that exists but is inactive, the second state in which disabling
	// must do nothing.
	Toggle();
	Toggle();
	ADebugCameraController* DebugCamera = Camera();
	ASSERT_NE(DebugCamera, nullptr);
	ASSERT_NE(DebugCamera->CheatManager, nullptr) << "the camera's console can always switch it off";
	DebugCamera->CheatManager->DisableDebugCamera();
	EXPECT_EQ(LocalPlayer->PlayerController, Host);
	EXPECT_EQ(Host->Player, LocalPlayer);
	EXPECT_EQ(Host->GetPawn(), Pawn);
}

TEST_F(FDebugCameraTest, AReplacedControllerDestroyedMeanwhileLeavesThePlayerWithoutAPawn)
{
	Toggle();
	ADebugCameraController* DebugCamera = Camera();
	ASSERT_NE(DebugCamera, nullptr);
	// Both pointers are fetched while Host is alive, because Camera() goes through Host.
	ASpectatorPawn* Spectator = DebugCamera->GetSpectatorPawn();
	Host->Destroy();
	Step();

	// Created before the toggle so that it is in place when the message is logged.
	FCapturedLog Log(TEXT("LogCheatManager"));
	Toggle();
	EXPECT_EQ(Log.CountLinesWith("the controller it replaced is gone"), 1);
	EXPECT_FALSE(DebugCamera->IsActive());
	// With no controller to hand back to, the player stays with the inactive camera, which gives
	// up its spectator.
	EXPECT_EQ(LocalPlayer->PlayerController, DebugCamera);
	EXPECT_EQ(DebugCamera->GetPawn(), nullptr);
	EXPECT_EQ(DebugCamera->GetSpectatorPawn(), nullptr);
	EXPECT_FALSE(IsValid(Spectator));
}

TEST_F(FDebugCameraTest, TheSpectatorFliesWhereTheCameraLooks)
{
	Toggle();
	ADebugCameraController* DebugCamera = Camera();
	ASSERT_NE(DebugCamera, nullptr);
	ASpectatorPawn* Spectator = DebugCamera->GetSpectatorPawn();
	ASSERT_NE(Spectator, nullptr);
	DebugCamera->SetControlRotation(FRotator(0.f, 90.f, 0.f));
	const FVector Start = Spectator->GetActorLocation();
	DebugCamera->InputKey(FKey(TEXT("W")), IE_Pressed, 1.f, false);
	Step(30);
	DebugCamera->InputKey(FKey(TEXT("W")), IE_Released, 0.f, false);
	Step(5);
	const FVector Moved = Spectator->GetActorLocation() - Start;
	// Yaw 90 looks along +Y; 30 frames of input at 1200 units a second, give or take the frame
	// the input and the pawn's tick take to meet.
	EXPECT_NEAR(Moved.X, 0.f, 1.f);
	// A step counts as a sixtieth of a second here: 1200 * 30 / 60 is 600 units, with 40 units, or
	// two frames of 20, allowed either way.
	EXPECT_NEAR(Moved.Y, 1200.f * 30.f / 60.f, 1200.f * 2.f / 60.f);
	EXPECT_EQ(Pawn->GetActorLocation(), FVector(100.f, 200.f, 300.f)) << "the player's pawn stays put";
}

TEST(InputAxisProperties, ShapeTheRawValue)
{
	struct FCase
	{
		FInputAxisProperties Properties;
		float Raw;
		float Expected;
	};
	auto Make = [](float DeadZone, float Sensitivity, float Exponent, bool bInvert) {
		FInputAxisProperties Properties;
		Properties.DeadZone = DeadZone;
		Properties.Sensitivity = Sensitivity;
		Properties.Exponent = Exponent;
		Properties.bInvert = bInvert;
		return Properties;
	};
	const FCase Cases[] = {
		{Make(0.25f, 1.f, 1.f, false), 0.2f, 0.f},
		{Make(0.25f, 1.f, 1.f, false), -0.25f, 0.f},
		{Make(0.25f, 1.f, 1.f, false), 0.625f, 0.5f},
		{Make(0.25f, 1.f, 1.f, false), -1.f, -1.f},
		{Make(0.f, 1.f, 2.f, false), -0.5f, -0.25f},
		{Make(0.f, 2.f, 1.f, true), 0.3f, -0.6f},
		{Make(1.f, 1.f, 1.f, false), 1.f, 0.f},
	};
	// With a dead zone of 0.25, a raw 0.625 gives (0.625 - 0.25) / (1 - 0.25) = 0.5, and -0.25 on
	// the edge gives 0. The exponent works on the magnitude and keeps the sign, so -0.5 squared is
	// -0.25. A dead zone of 1 leaves no range to rescale and must give 0.
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(Case.Properties.Apply(Case.Raw), Case.Expected, 1e-5f) << "dead zone " << Case.Properties.DeadZone << ", raw " << Case.Raw;
	}
}

TEST_F(FDebugCameraTest, ADeadZoneChangedAtRunTimeTakesEffectOnceTheKeyMapsAreRebuilt)
{
	UInputSettings* Settings = UInputSettings::GetInputSettings();
	const TArray<FInputAxisConfigEntry> Saved = Settings->AxisConfig;
	const FKey Stick(TEXT("Gamepad_LeftX"));
	UPlayerInput* Input = Host->PlayerInput;
	ASSERT_NE(Input, nullptr);
	// Feeds one raw value and runs a frame so that the input is processed, then returns the value
	// the player input holds for the stick.
	auto Sample = [&](float Raw) {
		Host->InputAxis(Stick, Raw, 1.f / 60.f, 1, true);
		Step();
		return Input->GetKeyValue(Stick);
	};
	// Without configured entries the stick's value passes through unshaped, which gives the
	// baseline of 0.4.
	Settings->AxisConfig.Reset();
	Settings->ForceRebuildKeymaps();
	EXPECT_NEAR(Sample(0.4f), 0.4f, 1e-5f);

	FInputAxisConfigEntry Entry;
	Entry.AxisKeyName = Stick.GetFName();
	Entry.AxisProperties.DeadZone = 0.5f;
	Settings->AxisConfig.Add(Entry);
	EXPECT_NEAR(Sample(0.4f), 0.4f, 1e-5f) << "nothing changes before the rebuild";
	Settings->ForceRebuildKeymaps();
	EXPECT_NEAR(Sample(0.4f), 0.f, 1e-5f);
	// (0.75 - 0.5) / (1 - 0.5) is 0.5.
	EXPECT_NEAR(Sample(0.75f), 0.5f, 1e-5f);

	// The settings object outlives this test, so the saved entries go back and the key maps are
	// rebuilt from them. The checks since the first change are non-fatal, so a failed one still
	// reaches this point.
	Settings->AxisConfig = Saved;
	Settings->ForceRebuildKeymaps();
}
