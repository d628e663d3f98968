// The social manager's gates, each condition alone, and the net-travel fade of a joining client
// and of a host, with the engine's pending game as the world context holds it.
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Engine/Engine.h"
#include "Engine/PendingNetGame.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"
#include "Kismet/GameplayStatics.h"
#include "SocialNetTest.h"
#include "UObject/Package.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNScreenManager.h"

namespace
{
	// Puts the host's world in a state where messages and notifications are allowed, so that a
	// test can close a gate with one condition, and afterwards removes the pending games and the
	// screen fade that tests leave behind.
	class FSocialGateTest : public FSocialNetTest
	{
	protected:
		virtual void SetUp() override
		{
			FSocialNetTest::SetUp();
			if (UBiomeManager* Biomes = UBiomeManager::Get(ServerWorld))
			{
				// A booting biome holds notifications back, so the state is set to Running before
				// any test looks at the gates.
				Biomes->SetCurrentBiomeState(EBiomeState::Running);
			}
		}

		virtual void TearDown() override
		{
			for (UGameInstance* Instance : {ServerGameInstance, ClientGameInstance})
			{
				// The pending games were put into the contexts by hand, so they are taken out by
				// hand before the base fixture ends the game instances.
				Instance->GetWorldContext()->PendingNetGame = nullptr;
			}
			// The fade flag is set without naming a world, so it is reset here and not left to go
			// away with this test's worlds.
			UZRNScreenBlueprintLibrary::SetScreenFading(false);
			FSocialNetTest::TearDown();
		}

		ASocialTestGameMode* GameMode() const { return ServerWorld->GetAuthGameMode<ASocialTestGameMode>(); }
		USocialTestCinematicManager* Cinematic() const { return HostPC()->FindComponentByClass<USocialTestCinematicManager>(); }

		// A pending game of the instance that the host has welcomed.
		UPendingNetGame* MakeWelcomedPendingGame(UGameInstance* Instance)
		{
			// Nothing is browsed to, so this pending game has no connection of its own, a fact the
			// disconnect test at the end depends on.
			UPendingNetGame* Pending = NewObject<UPendingNetGame>(GetTransientPackage());
			Pending->bWelcomed = true;
			Instance->GetWorldContext()->PendingNetGame = Pending;
			return Pending;
		}

		// Clear has to undo all that Set did, because the cases run in turn on the same manager
		// and each one starts from what the last one left.
		struct FGateCase
		{
			const TCHAR* Name;
			TFunction<void()> Set;
			TFunction<void()> Clear;
		};
	};
}

TEST_F(FSocialGateTest, EachConditionAloneHoldsMessagesBack)
{
	USocialTestManager* Social = HostSocial();
	// If the gate were closed to begin with, finding it closed after each Set would prove nothing.
	ASSERT_TRUE(Social->CanShowMessages()) << "a running match shows messages";
	// The order matters for the waiting join: it counts only outside Online, and the row before it
	// leaves the state at Offline.
	const FGateCase Cases[] = {
		{TEXT("the match not in progress"), [&] { GameMode()->ForceMatchState(MatchState::WaitingPostMatch); }, [&] { GameMode()->ForceMatchState(MatchState::InProgress); }},
		{TEXT("joining a game session"), [&] { Social->SetMultiplayerState(ESocialMultiplayerState::JoiningGameSession); }, [&] { Social->SetMultiplayerState(ESocialMultiplayerState::Offline); }},
		{TEXT("a join waiting outside Online"), [&] { Social->PendingJoinAddress = TEXT("127.0.0.1:7777"); }, [&] { Social->PendingJoinAddress.Empty(); }},
		{TEXT("a tag"), [&] { Social->SetErrorMessagesEnabled(TEXT("GameTransition"), false); }, [&] { Social->SetErrorMessagesEnabled(TEXT("GameTransition"), true); }},
		{TEXT("the screen fading"), [] { UZRNScreenBlueprintLibrary::SetScreenFading(true); }, [] { UZRNScreenBlueprintLibrary::SetScreenFading(false); }},
		{TEXT("the loading screen"), [] { UZRNScreenBlueprintLibrary::LockLoadingScreen(); }, [] { UZRNScreenBlueprintLibrary::UnlockLoadingScreen(); }},
		{TEXT("a cinematic"), [&] { Cinematic()->bRunning = true; }, [&] { Cinematic()->bRunning = false; }},
	};
	for (const FGateCase& Case : Cases)
	{
		Case.Set();
		EXPECT_FALSE(Social->CanShowMessages()) << Case.Name;
		EXPECT_FALSE(Social->CanShowInviteNotfication()) << Case.Name;
		EXPECT_FALSE(Social->ShouldAllowNotifications()) << Case.Name;
		Case.Clear();
		// Asking again after Clear shows that the condition just removed was the one that closed
		// the gate, and that the next case starts with it open.
		EXPECT_TRUE(Social->CanShowMessages()) << "after " << Case.Name;
	}
	Social->SetMultiplayerState(ESocialMultiplayerState::Online);
	Social->PendingJoinAddress = TEXT("127.0.0.1:7777");
	EXPECT_TRUE(Social->CanShowMessages()) << "a join address while Online is no join under way";

	// The state is still Online and the address still set, which was just shown to leave messages
	// open, so only external handling can be what closes the invite gate.
	Social->SetExternalHandling(true);
	EXPECT_TRUE(Social->CanShowMessages());
	EXPECT_FALSE(Social->CanShowInviteNotfication()) << "invite notices wait for external handling";
}

TEST_F(FSocialGateTest, EachConditionAloneHoldsNotificationsBack)
{
	USocialTestManager* Social = HostSocial();
	ASSERT_TRUE(Social->ShouldAllowNotifications()) << "a running biome in play allows them";
	UZRNScreenManager* HostScreens = Screens(ServerWorld);
	const FGateCase Cases[] = {
		{TEXT("a screen open"), [&] { HostScreens->PushScreenByClass(USocialTestErrorScreen::StaticClass()); }, [&] { HostScreens->PopAllScreens(true); }},
		{TEXT("the game paused"), [&] { UGameplayStatics::SetGamePaused(ServerWorld, true); }, [&] { UGameplayStatics::SetGamePaused(ServerWorld, false); }},
		{TEXT("the biome booting"), [&] { UBiomeManager::Get(ServerWorld)->SetCurrentBiomeState(EBiomeState::Booting); }, [&] { UBiomeManager::Get(ServerWorld)->SetCurrentBiomeState(EBiomeState::Running); }},
		{TEXT("a lobby device in use"), [&] { Social->SetActiveLobbyDevice(ServerWorld->SpawnActor<ASocialTestLobbyDevice>()); }, [&] { Social->SetActiveLobbyDevice(nullptr); }},
		{TEXT("messages held"), [&] { Social->SetErrorMessagesEnabled(TEXT("Test"), false); }, [&] { Social->SetErrorMessagesEnabled(TEXT("Test"), true); }},
		{TEXT("a cinematic"), [&] { Cinematic()->bRunning = true; }, [&] { Cinematic()->bRunning = false; }},
	};
	for (const FGateCase& Case : Cases)
	{
		Case.Set();
		EXPECT_FALSE(Social->ShouldAllowNotifications()) << Case.Name;
		Case.Clear();
		// The message cases expect their gate to open at once, while here two frames pass first,
		// so a screen or a pause is not required to have cleared within the same frame.
		Frame(2);
		EXPECT_TRUE(Social->ShouldAllowNotifications()) << "after " << Case.Name;
	}
	// The same device closed the notification gate in the table above; used again here, it shows
	// that the two gates do not share every condition.
	Social->SetActiveLobbyDevice(ServerWorld->SpawnActor<ASocialTestLobbyDevice>());
	EXPECT_TRUE(Social->CanShowMessages()) << "a lobby device holds notifications only";
}

TEST_F(FSocialGateTest, MenusAreNoGameplayLevel)
{
	UClass* ScreenClass = USocialTestErrorScreen::StaticClass();
	for (const TCHAR* Name : {TEXT("MainMenu"), TEXT("Boot")})
	{
		UZRNScreenWidget* Menu = Screens(ServerWorld)->CreateScreen(ScreenClass);
		// This is the ordinary test screen. Its name alone makes it a menu, so the name is set
		// before the screen is pushed.
		Menu->ScreenName = FName(Name);
		Screens(ServerWorld)->PushScreen(Menu);
		EXPECT_FALSE(HostSocial()->InGameplayLevel()) << Name;
		Screens(ServerWorld)->PopAllScreens(true);
		Frame(2);
		EXPECT_TRUE(HostSocial()->InGameplayLevel()) << "without " << Name;
	}
}

TEST_F(FSocialGateTest, IntroCinematicsAreSkippedByChallengeClientAndInvite)
{
	EXPECT_FALSE(HostSocial()->ShouldSkipIntroCinematics()) << "a host without reasons plays them";
	HostSocial()->bPendingInvite = true;
	EXPECT_TRUE(HostSocial()->ShouldSkipIntroCinematics()) << "a pending invite";
	// The invite is taken back before the challenge is forced, so that each reason is shown to be
	// enough by itself.
	HostSocial()->bPendingInvite = false;
	HostSocial()->GetChallengeManager()->SetForcedChallengeMode(true);
	EXPECT_TRUE(HostSocial()->ShouldSkipIntroCinematics()) << "a challenge";
	HostSocial()->GetChallengeManager()->SetForcedChallengeMode(false);

	EXPECT_TRUE(ClientSocial()->ShouldSkipIntroCinematics()) << "a client joining the host's run";
	// A pending invite was enough for the host above, and a client skips even without one. Getting
	// false with both in place shows that a restart together with the host outranks them.
	ClientSocial()->SetClientRestarting(true);
	ClientSocial()->bPendingInvite = true;
	EXPECT_FALSE(ClientSocial()->ShouldSkipIntroCinematics()) << "a client restarting with the host plays them, invite or not";
}

TEST_F(FSocialGateTest, ThePingTutorialIsShownOncePerSave)
{
	// With no class set nothing can be shown, so the flag must stay clear; otherwise the save
	// would count the tutorial as seen.
	HostSocial()->ShowPingTutorial();
	EXPECT_FALSE(UCorvainGameplayStatics::GetTutorialFlag(ServerWorld, TEXT("PingTutorial"))) << "no class, nothing";
	HostSocial()->PingTutorialClass = TSoftClassPtr<UCorvainTutorialWidget>(FSoftObjectPath(TEXT("/Game/UI/WBP_Tutorial_Test.WBP_Tutorial_Test_C")));
	HostSocial()->ShowPingTutorial();
	EXPECT_TRUE(UCorvainGameplayStatics::GetTutorialFlag(ServerWorld, TEXT("PingTutorial")));
}

TEST_F(FSocialGateTest, OnlyAClientOnItsWayInHasAFadeInToAskFor)
{
	// The answer is true only where a fade-in is waiting to be started, as in the joining test
	// below, where a client in WaitingForPlayer gets true.
	EXPECT_FALSE(HostSocial()->BP_BeginFadeInFromNetTravel()) << "a host";
	EXPECT_FALSE(ClientSocial()->BP_BeginFadeInFromNetTravel()) << "a client with nothing to fade";
}

TEST_F(FSocialGateTest, AJoiningClientWaitsForBlackThenFadesInWhenAskedOrAfterFiveSeconds)
{
	// Each round takes the same client through FadingOut, WaitingForTravel, WaitingForPlayer and
	// FadingIn back to Idle. The first asks for the fade-in and the second lets the wait run out;
	// starting the second from where the first ended also shows that Idle is a clean start.
	for (const bool bAsk : {true, false})
	{
		FWorldContext* Context = ClientGameInstance->GetWorldContext();
		MakeWelcomedPendingGame(ClientGameInstance);
		// The test asks this in the engine's place: true means that the travel has to wait, and
		// the answer may turn false only once the screen is black.
		EXPECT_TRUE(ClientInstance()->DelayPendingNetGameTravel()) << "travel waits while the screen is not black";
		// A screen is opened so that the count of 0 after the fade has something to prove.
		Screens(ClientWorld)->PushScreenByClass(USocialTestErrorScreen::StaticClass());
		Frame();
		EXPECT_EQ(ClientSocial()->GetNetTravelFadeState(), ENetTravelFadeState::FadingOut);
		// The fade-out takes about half a second: it is still running after 0.45 s and over after
		// 0.55 s.
		FrameFor(0.45f);
		EXPECT_TRUE(ClientInstance()->DelayPendingNetGameTravel()) << "still fading";
		FrameFor(0.1f);
		EXPECT_EQ(ClientSocial()->GetNetTravelFadeState(), ENetTravelFadeState::WaitingForTravel);
		EXPECT_FALSE(ClientInstance()->DelayPendingNetGameTravel()) << "black: the engine may travel";
		EXPECT_EQ(NumScreens(ClientWorld), 0) << "the screens go with the old world";
		Frame(3);
		EXPECT_EQ(ClientSocial()->GetNetTravelFadeState(), ENetTravelFadeState::WaitingForTravel) << "while the pending game waits";

		// Emptying the context stands for the travel being over. Until then the fade stays in
		// WaitingForTravel, however many frames pass.
		Context->PendingNetGame = nullptr;
		ASSERT_TRUE(FrameUntil([&] { return ClientSocial()->GetNetTravelFadeState() == ENetTravelFadeState::WaitingForPlayer; }, 120)) << "arrived, its player active";
		if (bAsk)
		{
			EXPECT_TRUE(ClientSocial()->BP_BeginFadeInFromNetTravel());
			Frame();
			EXPECT_EQ(ClientSocial()->GetNetTravelFadeState(), ENetTravelFadeState::FadingIn) << "on the next tick";
		}
		else
		{
			// The wait is counted from the moment the player became active, so 4.9 s falls short
			// of the five seconds and another 0.15 s goes past them.
			FrameFor(4.9f);
			EXPECT_EQ(ClientSocial()->GetNetTravelFadeState(), ENetTravelFadeState::WaitingForPlayer);
			FrameFor(0.15f);
			EXPECT_EQ(ClientSocial()->GetNetTravelFadeState(), ENetTravelFadeState::FadingIn) << "5.0 s after the player became active";
		}
		FrameFor(0.55f);
		EXPECT_EQ(ClientSocial()->GetNetTravelFadeState(), ENetTravelFadeState::Idle);
	}
}

TEST_F(FSocialGateTest, TheTravelHoldAndAHostsOwnPendingGame)
{
	HostSocial()->SetDelayPendingNetGameTravel(true);
	MakeWelcomedPendingGame(ServerGameInstance);
	Frame(3);
	EXPECT_EQ(HostSocial()->GetNetTravelFadeState(), ENetTravelFadeState::Idle) << "held by the lobby device";
	// No frame runs between this call and the check, so releasing the hold must start the fade
	// itself and not leave it to the next tick.
	HostSocial()->SetDelayPendingNetGameTravel(false);
	EXPECT_EQ(HostSocial()->GetNetTravelFadeState(), ENetTravelFadeState::FadingOut) << "let go, the fade starts at once";
	FrameFor(0.55f);
	ASSERT_EQ(HostSocial()->GetNetTravelFadeState(), ENetTravelFadeState::WaitingForTravel);

	// The travel ended in this peer's own world: nobody to wait for.
	ServerGameInstance->GetWorldContext()->PendingNetGame = nullptr;
	// The host never left its world, so one frame takes it straight from WaitingForTravel to
	// FadingIn, without the WaitingForPlayer step that a joining client goes through.
	Frame();
	EXPECT_EQ(HostSocial()->GetNetTravelFadeState(), ENetTravelFadeState::FadingIn);
}

TEST_F(FSocialGateTest, ARunningTransitionHoldsMessagesAndNotificationsBack)
{
	UGameTransitionScreenComponent* Transition = ServerGameState<ACorvainGameState>()->GetGameTransitionScreen();
	ASSERT_NE(Transition, nullptr);
	Transition->StartTransition(EGameTransitionMode::Boot, nullptr);
	// The transition has to be running at this point, or closed gates would say nothing about it.
	ASSERT_TRUE(Transition->IsGameTransitionActive());
	EXPECT_FALSE(HostSocial()->CanShowMessages());
	EXPECT_FALSE(HostSocial()->ShouldAllowNotifications());
}

TEST_F(FSocialGateTest, AHostsGameModeCallsOffItsPendingGameAndStays)
{
	MakeWelcomedPendingGame(ServerGameInstance);
	// The match is put in a state other than the InProgress it was running in, so that the last
	// check can tell an untouched state from one that was set anew.
	GameMode()->ForceMatchState(MatchState::LeavingMap);
	// The driver passed in is the host's own listening driver, yet only the pending game may go:
	// the driver, the map and the match state all have to be left alone.
	GameMode()->HandleDisconnect(ServerWorld, ServerWorld->GetNetDriver());
	EXPECT_EQ(ServerGameInstance->GetWorldContext()->PendingNetGame, nullptr) << "the pending game is called off";
	EXPECT_TRUE(ServerGameInstance->GetWorldContext()->TravelURL.IsEmpty()) << "the host stays in its map";
	EXPECT_NE(ServerWorld->GetNetDriver(), nullptr) << "and goes on listening";
	EXPECT_EQ(GameMode()->GetMatchState(), MatchState::LeavingMap) << "a pending game without a connection of its own leaves the match as it was";
}
