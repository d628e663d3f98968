// The spectator: which character it follows next, how the rate axes turn its view, and the name
// it shows.
#include "ControllerWorldTest.h"

#include "Camera/CameraActor.h"
#include "Camera/PlayerCameraManager.h"
#include "Game/Player/CorvainObserverPawn.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerState.h"
#include "ZRNCameraSpringArmComponent.h"

#include <gtest/gtest.h>

namespace
{
	// The controller's world without its own character, and the characters the test places.
	class FSpectatorPawnTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(true);
			if (APawn* Own = Controller->GetPawn())
			{
				Controller->UnPossess();
				World->DestroyActor(Own);
			}
		}

		APlayerCharacter* SpawnCharacter(float Y)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FVector(0.f, Y, 200.f), FRotator::ZeroRotator, Params);
		}

		ACorvainSpectatorPawn* SpawnSpectator()
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return World->SpawnActor<ACorvainSpectatorPawn>(ACorvainSpectatorPawn::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Params);
		}
	};
}

// A fresh spectator follows the last character; either action steps on in actor order and wraps
// round; alone with the followed character, or with none, nothing changes.
TEST_F(FSpectatorPawnTest, EitherActionStepsToTheNextCharacterAndAFreshOneFollowsTheLast)
{
	ACorvainSpectatorPawn* Lonely = SpawnSpectator();
	EXPECT_EQ(Lonely->GetSpectatedCharacter(), nullptr) << "no characters";

	APlayerCharacter* A = SpawnCharacter(0.f);
	APlayerCharacter* B = SpawnCharacter(300.f);
	APlayerCharacter* C = SpawnCharacter(600.f);
	ACorvainSpectatorPawn* Spectator = SpawnSpectator();
	EXPECT_EQ(Spectator->GetSpectatedCharacter(), C) << "the last of the walk";
	EXPECT_EQ(Spectator->GetAttachParentActor(), C);
	EXPECT_EQ(Spectator->CameraArm->GetAttachParent(), C->GetRootComponent());
	ASSERT_NE(Spectator->Camera, nullptr);
	EXPECT_EQ(Spectator->Camera->GetRootComponent()->GetAttachParent(), Spectator->CameraArm);

	Spectator->AttachTo(A);
	const APlayerCharacter* Expected[] = {B, C, A, B};
	for (int32 Press = 0; Press < 4; ++Press)
	{
		Press % 2 == 0 ? Spectator->OnInteractPressed() : Spectator->OnSecondaryInteractPressed();
		EXPECT_EQ(Spectator->GetSpectatedCharacter(), Expected[Press]) << "press " << Press;
	}

	World->DestroyActor(A);
	World->DestroyActor(C);
	Spectator->SpectateNextPlayer();
	EXPECT_EQ(Spectator->GetSpectatedCharacter(), B) << "alone with the followed character";
}

// The rate axes turn the view per tick past the dead zone; without the game's controller by
// plain addition, with it through the camera manager (which holds the pitch to its limits).
TEST_F(FSpectatorPawnTest, TheRateAxesTurnTheViewPerTickPastTheDeadZone)
{
	SpawnCharacter(0.f);
	ACorvainSpectatorPawn* Spectator = SpawnSpectator();
	struct FCase
	{
		float Turn;
		float LookUp;
		float Yaw;
		float Pitch;
	};
	const FCase Cases[] = {{0.05f, -0.05f, 0.f, 0.f}, {0.06f, 0.f, 0.18f, 0.f}, {-1.f, 0.5f, -3.f, 1.5f}};
	for (const FCase& Case : Cases)
	{
		const FRotator Before = Spectator->GetSpectatorViewRotation();
		Spectator->HandleTurnRateAxis(Case.Turn);
		Spectator->HandleLookUpRateAxis(Case.LookUp);
		Spectator->Tick(0.5f);
		EXPECT_NEAR(Spectator->GetSpectatorViewRotation().Yaw - Before.Yaw, Case.Yaw, 1e-4f) << Case.Turn;
		EXPECT_NEAR(Spectator->GetSpectatorViewRotation().Pitch - Before.Pitch, Case.Pitch, 1e-4f) << Case.LookUp;
	}
	EXPECT_NEAR(Spectator->CameraArm->GetComponentRotation().Yaw, Spectator->GetSpectatorViewRotation().Yaw, 1e-3f);

	Controller->Possess(Spectator);
	EXPECT_EQ(Spectator->GetPlayerController(), Controller);
	Spectator->HandleTurnRateAxis(0.f);
	Spectator->HandleLookUpRateAxis(1.f);
	for (int32 Frame = 0; Frame < 100; ++Frame)
	{
		Spectator->Tick(1.f / 60.f);
	}
	EXPECT_LE(Spectator->GetSpectatorViewRotation().Pitch, Controller->PlayerCameraManager->ViewPitchMax + 1e-3f) << "held to the camera's limits";
}

// Possessed, the spectator's camera is the view at once; the name shown is the followed player's.
TEST_F(FSpectatorPawnTest, TheFollowedPlayersNameAndCameraAreShown)
{
	APlayerCharacter* A = SpawnCharacter(0.f);
	APlayerCharacter* B = SpawnCharacter(300.f);
	ACorvainSpectatorPawn* Spectator = SpawnSpectator();
	Controller->Possess(Spectator);
	Spectator->AttachTo(A);
	EXPECT_EQ(Controller->GetViewTarget(), Spectator->Camera);
	EXPECT_TRUE(Spectator->GetSpectatedCharName().IsEmpty()) << "no player state";

	APlayerState* State = World->SpawnActor<APlayerState>();
	State->SetPlayerName(TEXT("Ada"));
	B->SetPlayerState(State);
	Spectator->SpectateNextPlayer();
	EXPECT_EQ(Spectator->GetSpectatedCharName().ToString(), TEXT("Ada"));
}
