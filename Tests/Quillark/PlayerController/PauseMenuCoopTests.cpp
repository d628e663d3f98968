// A pausing menu in co-op, between a listen server and its client: the shared world never
// pauses, the menu freezes its own player's pawn, and once the partner has gone the menu pauses
// as in single play. Photo mode opens on neither peer.
#include "ControllerWorldTest.h"

#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Player/PlayerCharacter.h"
#include "CorvainGameplayStatics.h"
#include "Net/NetPairTest.h"
#include "PhotoModeTestTypes.h"
#include "UI/CorvainHUD.h"
#include "UI/CorvainScreenManager.h"
#include "ZRNScreenManager.h"

#include <gtest/gtest.h>

namespace
{
	class FPauseMenuCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override { InOptions.GameModeClass = APlayerStateControllerTestGameMode::StaticClass(); }

		virtual void SetUp() override
		{
			UZRNScreenManager::SetManagerClass(UCorvainScreenManager::StaticClass());
			FNetPairTest::SetUp();
			HostCharacter = ServerWorld->SpawnActor<APlayerCharacter>();
			HostPC()->Possess(HostCharacter);
			ClientCharacter = ServerWorld->SpawnActor<APlayerCharacter>();
			ServerSidePC()->Possess(ClientCharacter);
			ServerGameState<ACorvainGameState>()->SetCurrentGameState(EGameState::Game);
			ASSERT_TRUE(StepUntil([&] {
				const ACorvainGameState* ClientState = ClientGameState<ACorvainGameState>();
				return ClientPC()->GetPawn() != nullptr && ClientState != nullptr && ClientState->GetCurrentGameState() == EGameState::Game
					&& UCorvainMultiplayerStatics::IsMultiplayer(ClientWorld) && UCorvainMultiplayerStatics::IsMultiplayer(ServerWorld);
			}));
		}

		virtual void TearDown() override
		{
			FNetPairTest::TearDown();
			UZRNScreenManager::SetManagerClass(nullptr);
		}

		// The player's own HUD, made where the player is local, with a pausing menu to open.
		static ACorvainHUD* GiveHUD(APlayerController* Controller)
		{
			Controller->ClientSetHUD(ACorvainHUD::StaticClass());
			ACorvainHUD* HUD = Controller->GetHUD<ACorvainHUD>();
			if (HUD != nullptr)
			{
				HUD->PauseMenuClass = UTestPausingMenu::StaticClass();
				HUD->bHUDGameplayActive = true;
			}
			return HUD;
		}

		static UPauseMenu* TopMenu(UWorld* World)
		{
			const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(World);
			return Screens != nullptr ? Cast<UPauseMenu>(Screens->GetTopmostScreen().Get()) : nullptr;
		}

		APlayerCharacter* HostCharacter = nullptr;
		APlayerCharacter* ClientCharacter = nullptr;
	};
}

TEST_F(FPauseMenuCoopTest, TheClientsMenuFreezesItsOwnPawnWhileTheHostRunsOn)
{
	ACorvainHUD* HUD = GiveHUD(ClientPC());
	ASSERT_NE(HUD, nullptr);
	ASSERT_TRUE(UZRNScreenManager::TryGetInstance(ClientWorld)->IsA<UCorvainScreenManager>());
	ASSERT_TRUE(HUD->OpenPauseMenu());
	APawn* ClientPawn = ClientPC()->GetPawn();
	EXPECT_FALSE(ClientPawn->InputEnabled()) << "the client's own pawn is frozen";
	EXPECT_FALSE(ClientWorld->IsPaused());

	const double HostTime = ServerWorld->GetTimeSeconds();
	Step(30);
	EXPECT_GT(ServerWorld->GetTimeSeconds(), HostTime + 0.4) << "the host runs on";
	EXPECT_FALSE(ServerWorld->IsPaused());
	EXPECT_FALSE(ClientWorld->IsPaused());
	EXPECT_TRUE(HostCharacter->InputEnabled()) << "the host's player is not frozen by the client's menu";
	EXPECT_FALSE(ClientPawn->InputEnabled());

	TopMenu(ClientWorld)->InputAction_CloseMenu();
	EXPECT_TRUE(ClientPawn->InputEnabled()) << "closing gives the input back";
	EXPECT_EQ(HUD->GetHUDDisableCount(), 0);
}

TEST_F(FPauseMenuCoopTest, TheHostsMenuPausesAsInSinglePlayOnceThePartnerHasLeft)
{
	ACorvainHUD* HUD = GiveHUD(HostPC());
	ASSERT_NE(HUD, nullptr);
	ASSERT_TRUE(HUD->OpenPauseMenu());
	EXPECT_FALSE(ServerWorld->IsPaused()) << "the client still plays";
	EXPECT_FALSE(HostCharacter->InputEnabled());

	ServerSide()->Close();
	ASSERT_TRUE(StepUntil([&] { return !UCorvainMultiplayerStatics::IsMultiplayer(ServerWorld); }));
	// What the menu does when the social layer reports the change of multiplayer status.
	UPauseMenu* Menu = TopMenu(ServerWorld);
	ASSERT_NE(Menu, nullptr);
	Menu->ProcessEvent(Menu->FindFunction(TEXT("MultiplayerStatusChanged")), nullptr);
	EXPECT_TRUE(ServerWorld->IsPaused()) << "alone: the menu pauses the game";

	Menu->InputAction_CloseMenu();
	EXPECT_FALSE(ServerWorld->IsPaused());
	EXPECT_TRUE(HostCharacter->InputEnabled()) << "the input taken in co-op comes back";
}

// Photo mode is a single-player feature: with a partner connected, neither peer's HUD opens it.
TEST_F(FPauseMenuCoopTest, PhotoModeDoesNotOpenOnEitherPeer)
{
	for (APlayerController* Controller : {static_cast<APlayerController*>(HostPC()), static_cast<APlayerController*>(ClientPC())})
	{
		ACorvainHUD* HUD = GiveHUD(Controller);
		ASSERT_NE(HUD, nullptr);
		HUD->PhotoModeMenuClass = UTestPhotoModeMenu::StaticClass();
		EXPECT_TRUE(UCorvainGameplayStatics::IsPhotoModeRestricted(Controller));
		EXPECT_FALSE(HUD->OpenPhotoModeMenu()) << *Controller->GetName();
		EXPECT_EQ(TopMenu(Controller->GetWorld()), nullptr);
	}
}
