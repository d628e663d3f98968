/*
 * Drives one host character and its controller through visibility votes, cinematic mode and the
 * notices about a partner. The fixture takes both from the world its base class builds. Visibility
 * is read back from the character twice, in general and for enemies, since the two can differ.
 * Cinematic mode goes in at the controller and is checked at the character, the HUD and the input
 * blocks, while the last test calls the social manager directly and counts what lands in the HUD's
 * queue.
 */
#include "PlayerWorldTest.h"

#include "ActorControllerComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/CorvainSocialManager.h"
#include "GameFramework/HUD.h"
#include "PlayerTestTypes.h"
#include "UI/CorvainHUD.h"
#include "UI/NotificationWidget.h"

namespace
{
	class FPlayerVisibilityTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// Has to run first: it builds the world and the host that the next lines read.
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			Controller = Cast<ACorvainPlayerController>(Host);
			// A fatal failure in SetUp keeps gtest from running the test body, so the tests use
			// both pointers unchecked.
			ASSERT_NE(Character, nullptr);
			ASSERT_NE(Controller, nullptr);
		}

		APlayerTestCharacter* Character = nullptr;
		ACorvainPlayerController* Controller = nullptr;
	};
}

// Another reason to hide the character keeps it hidden when the character shows itself again.
TEST_F(FPlayerVisibilityTest, TheCharactersOwnVisibilityIsOneVoteAmongOthers)
{
	EXPECT_TRUE(Character->IsVisible());
	EXPECT_TRUE(Character->IsVisibleToEnemies());
	Character->SetVisibility(false);
	EXPECT_FALSE(Character->IsVisible());
	EXPECT_FALSE(Character->IsVisibleToEnemies());
	// Cast while the character's own vote is still against, so the next call withdraws one of two
	// votes.
	Character->ActorControllerComponent->ModifyVisibilityByTag(TEXT("Other"), false);
	Character->SetVisibility(true);
	EXPECT_FALSE(Character->IsVisible());
	Character->ActorControllerComponent->ModifyVisibilityByTag(TEXT("Other"), true);
	EXPECT_TRUE(Character->IsVisible());

	// Both votes are for showing again here, so this flag alone hides the character from enemies.
	Character->bCanBeSeenByEnemies = false;
	EXPECT_FALSE(Character->IsVisibleToEnemies());
}

// The controller's cinematic mode reaches its character, hides the HUD and blocks movement and
// turning; leaving it gives each block back once, however often the mode was entered.
TEST_F(FPlayerVisibilityTest, TheControllersCinematicModeReachesItsCharacterAndIsUndoneOnce)
{
	AHUD* HUD = Controller->GetHUD();
	ASSERT_NE(HUD, nullptr);
	// The engine counts requests to ignore input, so a second entry that added its own would leave
	// input blocked after the single exit below.
	Controller->SetCinematicMode(true, true, true, true, true);
	Controller->SetCinematicMode(true, true, true, true, true);
	EXPECT_TRUE(Controller->IsInCinematicMode(false));
	EXPECT_TRUE(Character->IsInCinematicMode());
	EXPECT_FALSE(Character->IsVisible());
	EXPECT_FALSE(Character->IsHidden()) << "the engine never hides the pawn itself";
	EXPECT_FALSE(Character->IsVisibleToEnemies());
	EXPECT_FALSE(HUD->bShowHUD);
	EXPECT_TRUE(Controller->IsMoveInputIgnored());
	EXPECT_TRUE(Controller->IsLookInputIgnored());

	Controller->SetCinematicMode(false, true, true, true, true);
	EXPECT_FALSE(Controller->IsInCinematicMode(true));
	EXPECT_FALSE(Character->IsInCinematicMode());
	EXPECT_TRUE(Character->IsVisible());
	EXPECT_TRUE(HUD->bShowHUD);
	EXPECT_FALSE(Controller->IsMoveInputIgnored());
	EXPECT_FALSE(Controller->IsLookInputIgnored());

	// Without the HUD and input flags only the mode itself changes.
	Controller->SetCinematicMode(true, false, false, false, false);
	EXPECT_TRUE(Character->IsInCinematicMode());
	EXPECT_TRUE(Character->IsVisible());
	EXPECT_TRUE(HUD->bShowHUD);
	EXPECT_FALSE(Controller->IsMoveInputIgnored());
}

TEST_F(FPlayerVisibilityTest, APartnerJoiningAndLeavingQueuesItsNoticesOnTheLocalHUD)
{
	Controller->ClientSetHUD(ACorvainHUD::StaticClass());
	ACorvainHUD* HUD = Controller->GetHUD<ACorvainHUD>();
	ASSERT_NE(HUD, nullptr);
	UCorvainSocialManager* Social = NewObject<UCorvainSocialManager>(GameInstance);

	Social->ClientJoined(Controller);
	Social->ClientLeft(Controller);
	EXPECT_TRUE(HUD->CommunicationQueue.IsEmpty()) << "no notice class configured";
	Social->PlayerJoinedNotification = UNotificationWidget::StaticClass();
	Social->ClientJoined(Controller);
	Social->ClientLeft(Controller);
	// Only the join has a notice class so far, so this pair queues one entry.
	EXPECT_EQ(HUD->CommunicationQueue.Num(), 1);
	Social->PlayerLeftNotification = UNotificationWidget::StaticClass();
	Social->ClientLeft(Controller);
	EXPECT_EQ(HUD->CommunicationQueue.Num(), 2);
	// Joins and leaves are counted with or without a notice class.
	EXPECT_EQ(Social->GetClientsJoined(), 2);
	EXPECT_EQ(Social->GetClientsLeft(), 3);
}
