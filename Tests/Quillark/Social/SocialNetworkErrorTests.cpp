// Network-error screens between a host and a client: which screen a failure shows, that one of
// a kind is up at a time, the tags and conditions that hold errors back, the kicked flag, and the
// client's delayed disconnect back to its boot map while the host stays.
#include "CorvainOnlineSessionClient.h"
#include "Engine/Engine.h"
#include "Engine/NetDriver.h"
#include "SocialNetTest.h"
#include "ZRNScreenManager.h"

namespace
{
	class FSocialNetworkErrorTest : public FSocialNetTest
	{
	protected:
		UCorvainOnlineSessionClient* ClientSession() const { return Cast<UCorvainOnlineSessionClient>(ClientGameInstance->GetOnlineSession()); }
		// Closes the newest error screen only; others beneath it stay on the stack.
		void CloseErrorScreen(UWorld* World) { Screens(World)->PopScreen(ErrorScreen(World)); }
	};
}

// The conversion is static and needs no worlds, so this test does without the host and client
// fixture.
TEST(SocialNetworkErrors, EngineFailuresShowTheirScreens)
{
	struct FCase
	{
		int32 Failure;
		ESocialNetworkError Shown;
	};
	// Several failures share a screen: 0 to 2 are all driver errors, and 6, 7, 9 and 10 are all
	// version mismatches. Values without a screen of their own, such as 12 and 15, end in
	// GenericError.
	const FCase Cases[] = {
		{0, ESocialNetworkError::NetDriverError},
		{1, ESocialNetworkError::NetDriverError},
		{2, ESocialNetworkError::NetDriverError},
		{3, ESocialNetworkError::NetConnectionToHostLost},
		{4, ESocialNetworkError::NetConnectionToHostTimeout},
		{5, ESocialNetworkError::NetFailureReceived},
		{6, ESocialNetworkError::NetVersionMismatch},
		{7, ESocialNetworkError::NetVersionMismatch},
		{8, ESocialNetworkError::NetConnectionToHostFailed},
		{9, ESocialNetworkError::NetVersionMismatch},
		{10, ESocialNetworkError::NetVersionMismatch},
		{11, ESocialNetworkError::GameNotJoinable},
		{12, ESocialNetworkError::GenericError},
		{15, ESocialNetworkError::GenericError},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UCorvainSocialManager::ConvertNetworkFailureType(static_cast<ENetworkFailure::Type>(Case.Failure)), Case.Shown) << "failure " << Case.Failure;
	}
}

TEST_F(FSocialNetworkErrorTest, AClientShowsTheFailuresScreenAndAServerNothing)
{
	const int32 Failures[] = {7, 8, 11, 12};
	for (const int32 Failure : Failures)
	{
		const ENetworkFailure::Type Type = static_cast<ENetworkFailure::Type>(Failure);
		HostSocial()->HandleNetworkError(Type, true);
		EXPECT_EQ(ErrorScreen(ServerWorld), nullptr) << "a server shows nothing, failure " << Failure;
		ClientSocial()->HandleNetworkError(Type, false);
		UNetworkErrorTutorialWidget* Screen = ErrorScreen(ClientWorld);
		ASSERT_NE(Screen, nullptr) << "failure " << Failure;
		EXPECT_EQ(Screen->FailureType, UCorvainSocialManager::ConvertNetworkFailureType(Type));
		EXPECT_TRUE(ClientSocial()->HasNetworkErrorBeenShown());
		CloseErrorScreen(ClientWorld);
		// The manager learns of the closed screen over the following frames, not within the call
		// that closes it.
		Frame(2);
		EXPECT_FALSE(ClientSocial()->IsShowingNetworkError(true)) << "closing the screen frees its error, failure " << Failure;
	}
}

TEST_F(FSocialNetworkErrorTest, OneScreenOfAKindAtATime)
{
	ClientSocial()->ShowNetworkError(ESocialNetworkError::NetConnectionToHostLost);
	// Both calls come without a frame between them, so the second must be dropped on the spot. An
	// error that nothing holds back is shown within the call itself.
	ClientSocial()->ShowNetworkError(ESocialNetworkError::NetConnectionToHostLost);
	EXPECT_EQ(NumScreens(ClientWorld), 1) << "the same error while its screen is up is dropped";
	ClientSocial()->ShowNetworkError(ESocialNetworkError::PartyJoinFailed);
	EXPECT_EQ(NumScreens(ClientWorld), 2) << "errors of different kinds stack";
	EXPECT_EQ(ClientSocial()->GetShownNetworkErrors(), TArray<ESocialNetworkError>({ESocialNetworkError::NetConnectionToHostLost, ESocialNetworkError::PartyJoinFailed}));

	Screens(ClientWorld)->PopAllScreens(true);
	Frame(2);
	EXPECT_FALSE(ClientSocial()->IsShowingNetworkError(false));
	ClientSocial()->ShowNetworkError(ESocialNetworkError::NetConnectionToHostLost);
	EXPECT_EQ(NumScreens(ClientWorld), 1) << "a closed screen's error may be shown again";
}

TEST_F(FSocialNetworkErrorTest, HeldErrorsWaitAndOnlyTheLastIsShown)
{
	// An empty tag is ignored; it names no holder, so the messages stay enabled.
	ClientSocial()->SetErrorMessagesEnabled(NAME_None, false);
	EXPECT_TRUE(ClientSocial()->AreErrorMessagesEnabled()) << "no tag does nothing";

	// Each tag holds the errors back on its own, and releasing one must not undo the other.
	ClientSocial()->SetErrorMessagesEnabled(TEXT("GameTransition"), false);
	ClientSocial()->SetErrorMessagesEnabled(TEXT("Other"), false);
	ClientSocial()->ShowNetworkError(ESocialNetworkError::SessionJoinFailed);
	ClientSocial()->ShowNetworkError(ESocialNetworkError::NetConnectionToHostLost);
	Frame(2);
	EXPECT_EQ(NumScreens(ClientWorld), 0);
	// The argument decides whether a waiting error counts: false asks only for errors on screen,
	// true includes the one that is held back.
	EXPECT_FALSE(ClientSocial()->IsShowingNetworkError(false));
	EXPECT_TRUE(ClientSocial()->IsShowingNetworkError(true));

	ClientSocial()->SetErrorMessagesEnabled(TEXT("GameTransition"), true);
	Frame(2);
	EXPECT_EQ(NumScreens(ClientWorld), 0) << "every tag must let go";
	ClientSocial()->SetErrorMessagesEnabled(TEXT("Other"), true);
	// Releasing the last tag shows nothing by itself. The waiting error appears in the next frame,
	// so code that lets go of a tag must not expect a screen at once.
	EXPECT_EQ(NumScreens(ClientWorld), 0) << "the waiting error is the tick's to show";
	Frame();
	ASSERT_EQ(NumScreens(ClientWorld), 1);
	EXPECT_EQ(ErrorScreen(ClientWorld)->FailureType, ESocialNetworkError::NetConnectionToHostLost) << "one slot: the later error replaced the earlier";
}

TEST_F(FSocialNetworkErrorTest, TheKickedFlagGoesToTheNextScreenOnly)
{
	ClientSocial()->SetWasKicked();
	ClientSocial()->ShowNetworkError(ESocialNetworkError::NetConnectionToHostLost);
	ClientSocial()->ShowNetworkError(ESocialNetworkError::GenericError);
	ASSERT_EQ(NumScreens(ClientWorld), 2);
	// ErrorScreen returns the newest screen, so the second one is looked at first and has to be
	// popped to reach the one that took the flag.
	EXPECT_FALSE(ErrorScreen(ClientWorld)->bWasKicked) << "the second screen";
	Screens(ClientWorld)->PopScreen(ErrorScreen(ClientWorld));
	Frame(2);
	EXPECT_TRUE(ErrorScreen(ClientWorld)->bWasKicked) << "the first screen";
}

TEST_F(FSocialNetworkErrorTest, ALobbyDeviceInUseIsCancelledAndTheErrorWaits)
{
	ASocialTestLobbyDevice* Device = ClientWorld->SpawnActor<ASocialTestLobbyDevice>();
	ClientSocial()->SetActiveLobbyDevice(Device);
	ClientSocial()->ShowNetworkError(ESocialNetworkError::PartyJoinFailed);
	Frame(2);
	// One cancellation over two frames: the waiting error doesn't cancel the device again on each
	// tick.
	EXPECT_EQ(Device->Cancellations, 1);
	EXPECT_EQ(NumScreens(ClientWorld), 0);
	EXPECT_TRUE(ClientSocial()->IsShowingNetworkError(true));
	// The device holds the error back for as long as it is the active one, even after it was
	// cancelled. Clearing it lets the next frame show the error.
	ClientSocial()->SetActiveLobbyDevice(nullptr);
	Frame();
	EXPECT_EQ(NumScreens(ClientWorld), 1);
}

TEST_F(FSocialNetworkErrorTest, ErrorsAreDroppedWhileSomethingElseHandlesTheConnection)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(USocialTestManager&, bool)> Set;
	};
	const FCase Cases[] = {
		{TEXT("external connection handling"), [](USocialTestManager& Social, bool bOn) { Social.SetExternalHandling(bOn); }},
		{TEXT("act 1 finished as a client"), [](USocialTestManager& Social, bool bOn) { Social.SetFinishedAct1AsClient(bOn); }},
	};
	for (const FCase& Case : Cases)
	{
		Case.Set(*ClientSocial(), true);
		ClientSocial()->ShowNetworkError(ESocialNetworkError::NetConnectionToHostLost);
		Frame(2);
		// Asked with true, so a waiting error would be found as well. Under these conditions the
		// error is discarded, not put off as it is with a tag or a lobby device.
		EXPECT_FALSE(ClientSocial()->IsShowingNetworkError(true)) << Case.Name;
		// Switched off again so that the next case rests on its own condition alone.
		Case.Set(*ClientSocial(), false);
	}
}

TEST_F(FSocialNetworkErrorTest, AClientThatLosesItsHostFadesAndReturnsToItsBootMap)
{
	ClientGameInstance->GetWorldContext()->LastURL = FURL(nullptr, TEXT("NetMap"), TRAVEL_Absolute);
	// Closes the server's end of this one connection. The server keeps its net driver and goes on
	// listening, as checked at the end.
	ServerSide()->Close();
	ASSERT_TRUE(FrameUntil([&] { return ErrorScreen(ClientWorld) != nullptr; }));
	EXPECT_EQ(ErrorScreen(ClientWorld)->FailureType, ESocialNetworkError::NetConnectionToHostLost);
	EXPECT_EQ(NumScreens(ClientWorld), 1) << "one screen";
	EXPECT_TRUE(ClientSocial()->WasGameDisconnectNotified());
	ASSERT_TRUE(ClientSession()->IsDisconnecting()) << "the error holds the engine's handling";
	EXPECT_EQ(ClientWorld->GetNetDriver(), nullptr) << "the host's connection is gone at once";

	// Twice the 1.5 s disconnect wait, so a countdown that ran on behind the open error would have
	// finished by now.
	FrameFor(3.0f);
	EXPECT_TRUE(ClientSession()->IsDisconnecting()) << "it waits while the error is up";
	EXPECT_FALSE(ClientSession()->IsDisconnectFading());
	EXPECT_TRUE(ClientGameInstance->GetWorldContext()->TravelURL.IsEmpty());

	CloseErrorScreen(ClientWorld);
	Frame();
	EXPECT_TRUE(ClientSession()->IsDisconnectFading());
	// The frame that starts the fade takes nothing off the wait yet, so the delay still has its
	// full length.
	EXPECT_FLOAT_EQ(ClientSession()->GetDisconnectDelay(), UCorvainOnlineSessionClient::DisconnectWaitSeconds);
	FrameFor(1.0f);
	EXPECT_GT(Screens(ClientWorld)->GetFadeAlpha(), 0.9f) << "black after the 1.0 s fade";
	EXPECT_TRUE(ClientSession()->IsDisconnecting()) << "the wait is 1.5 s";
	// Together with the 1.0 s above this makes 1.55 s, just past the wait of 1.5 s.
	FrameFor(0.55f);
	EXPECT_FALSE(ClientSession()->IsDisconnecting());
	// What is checked is the travel request, not a loaded map. The options tell the boot map that
	// it is entered after a disconnect and from multiplayer.
	EXPECT_EQ(ClientGameInstance->GetWorldContext()->TravelURL, TEXT("boot?listen?disconnected?ReturningFromMP"));
	// The client's return must not pull the host along, so no travel may be pending on the
	// server's side.
	EXPECT_TRUE(ServerGameInstance->GetWorldContext()->TravelURL.IsEmpty()) << "the host stays in its map";
	EXPECT_EQ(ErrorScreen(ServerWorld), nullptr) << "and shows nothing";
	EXPECT_NE(ServerWorld->GetNetDriver(), nullptr) << "still listening";
}
