// The connection to the online services: the connection task's steps against the Steam and Epic
// stand-ins and a local services server, the connection status and what it changes, and the
// desktop back-end's login and network handlers.
#include "CorvainSaveGame.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Social/NetworkListEventSink.h"
#include "Http/HttpTestTicker.h"
#include "Http/LoopbackHttpServer.h"
#include "HttpModule.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "NetworkConnectivityWatcher.h"
#include "NimbrelSettings.h"
#include "OnlineSubsystemEpic.h"
#include "OnlineSubsystemModule.h"
#include "OnlineSubsystemSteam.h"
#include "SocialNetTest.h"
#include "SocialOnlineTestTypes.h"
#include "SteamStandInClient.h"
#include "ZRNSystemDialogManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
	constexpr float FrameSeconds = 0.1f;
	// One answer the sign-in, the link switch and the server configuration all read.
	const char* const ServicesAnswer = R"({"token":"session-1","account":{"id":"acc-7"},"registration":{"enabled":false}})";

	// A manager of the desktop back-end on a game instance of its own, with the Steam stand-in
	// (and the Epic one when asked) registered and a local services server.
	class FSocialConnectTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// The address below is stored under this file name, so it must not be empty. A name
			// that is already set stays, as it does when a table test runs SetUp again.
			if (GEngineIni.IsEmpty())
			{
				GEngineIni = TEXT("SocialTestsEngine.ini");
			}
			// The address goes into the settings before the instance and the manager are made, so
			// whatever they read from here on leads to the local server.
			GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("ServiceBaseUrl"), *FString(Server.GetBaseUrl()), GEngineIni);
			Instance = NewObject<USocialTestGameInstance>(GetTransientPackage());
			// The fixture's raw pointer does not hold the object against garbage collection. The
			// root set does, until TearDown takes the instance out again.
			Instance->AddToRoot();
			Instance->Init();
			Instance->GetSystemDialogManager()->AutoCloseSeconds = 0.0;
			// The default answers requests for which a test has queued nothing. A test that needs
			// another answer puts it in front with Enqueue.
			Server.SetDefault({200, ServicesAnswer});
		}

		virtual void TearDown() override
		{
			TickHttpFrames(5);
			for (const TCHAR* Name : {TEXT("Steam"), TEXT("Epic")})
			{
				// The registrations sit in a process-wide module, and their factories hold the
				// platforms alive. Left in place, a case without Steam would still find the one
				// before it. Both names are taken out, whether or not the test added them.
				FOnlineSubsystemModule::Get().UnregisterPlatformService(Name);
			}
			FSteamStandInClient::SetActive(nullptr);
			// In the first pass of a table test, TearDown runs before a manager has been made.
			if (Manager != nullptr)
			{
				Manager->RemoveFromRoot();
			}
			Instance->RemoveFromRoot();
		}

		// Registers a started Steam platform whose privilege check gives PrivilegeResult, 0 being
		// the granted case. Call it before MakeManager, so that the manager finds the platform
		// when it initializes.
		void AddSteam(uint32 PrivilegeResult)
		{
			FSteamStandInClient::FOptions Options;
			Options.Persona = TEXT("Alice");
			Options.BeaconPort = FLoopbackHttpServer::FindClosedPort();
			Options.BeaconPortCount = 1;
			Options.PrivilegeResult = PrivilegeResult;
			Steam = MakeShared<FOnlineSubsystemSteam, ESPMode::ThreadSafe>(Options);
			// A failing ASSERT here leaves only this helper. The calling test goes on, without a
			// registered platform.
			ASSERT_TRUE(Steam->Start());
			// The factory captures its own copy of the shared pointer, so the platform lives as
			// long as its registration, and giving Steam a new value later does not change what
			// the factory returns.
			TSharedPtr<FOnlineSubsystemSteam, ESPMode::ThreadSafe> Registered = Steam;
			FOnlineSubsystemModule::Get().RegisterPlatformService(TEXT("Steam"), [Registered](FName) -> IOnlineSubsystemPtr { return Registered; });
		}

		void AddEpic()
		{
			Epic = MakeShared<FOnlineSubsystemEpic, ESPMode::ThreadSafe>(FOnlineSubsystemEpic::FOptions());
			TSharedPtr<FOnlineSubsystemEpic, ESPMode::ThreadSafe> Registered = Epic;
			FOnlineSubsystemModule::Get().RegisterPlatformService(TEXT("Epic"), [Registered](FName) -> IOnlineSubsystemPtr { return Registered; });
		}

		// Made after the platforms, as the game makes it after its subsystems.
		USocialTestConnectManager* MakeManager()
		{
			Manager = NewObject<USocialTestConnectManager>(Instance);
			Manager->AddToRoot();
			Manager->Initialize();
			Recorder = NewObject<USocialTestConnectionRecorder>(Manager);
			// The recorder listens only from here on, after Initialize, so its counts hold what
			// the test itself sets off.
			Recorder->Watch(Manager);
			return Manager;
		}

		// One step of the whole setup. The manager goes first, so the platforms can work on what
		// it asked for in the same frame, and HTTP follows with what has been sent by then.
		void Frame()
		{
			Manager->Tick(FrameSeconds);
			if (Steam)
			{
				Steam->Tick(FrameSeconds);
			}
			if (Epic)
			{
				Epic->Tick(FrameSeconds);
			}
			FHttpModule::Get().Tick(0.005f);
			// The local server answers in real time while the frames are simulated. Without the
			// pause, 600 frames could be over before an answer has come through the socket.
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}

		// Frames until the attempt is over (at most MaxFrames).
		bool FrameUntilConnected(int32 MaxFrames = 600)
		{
			for (int32 Index = 0; Index < MaxFrames && Manager->IsConnecting(); ++Index)
			{
				Frame();
			}
			// True means only that the attempt has ended, by success or by failure, so callers
			// check IsConnectedToServers() as well. With the default limit it gives up after 600
			// frames of 0.1 s, 60 simulated seconds.
			return !Manager->IsConnecting();
		}

		UZRNSystemDialogManager* Dialogs() const { return Instance->GetSystemDialogManager(); }

		// One server serves the whole test and outlives the TearDown and SetUp between table
		// cases. A case that counts requests therefore compares with a number taken before its own
		// attempt.
		FLoopbackHttpServer Server;
		USocialTestGameInstance* Instance = nullptr;
		USocialTestConnectManager* Manager = nullptr;
		USocialTestConnectionRecorder* Recorder = nullptr;
		// Both platforms are null until a test adds them, and Frame() ticks only those that are
		// there.
		TSharedPtr<FOnlineSubsystemSteam, ESPMode::ThreadSafe> Steam;
		TSharedPtr<FOnlineSubsystemEpic, ESPMode::ThreadSafe> Epic;
	};
}

// A required patch or system update ends the attempt unconnected, a chat restriction connects but
// marks the player restricted, and another refusal connects like a grant.
TEST_F(FSocialConnectTest, TheStepsEndAsThePlatformAndTheServicesAnswer)
{
	struct FCase
	{
		const char* Name;
		uint32 PrivilegeResult;
		// In the pairs of cases with the same privilege result this changes only the dialog:
		// ChatRestriction connects and restricts both times, but shows its message only when this
		// is false.
		bool bAccessingMultiplayer;
		bool bConnected;
		bool bRestricted;
		// The full text of the one dialog expected, or null when none may appear.
		const char* Dialog;
	};
	const FCase Cases[] = {
		{"granted", 0, false, true, false, nullptr},
		{"a patch, shown", EPrivilegeResults::RequiredPatchAvailable, false, false, false, "message A game update is available.\n\nPlease install update to access network features."},
		{"a patch, joining multiplayer", EPrivilegeResults::RequiredPatchAvailable, true, false, false, nullptr},
		{"a system update", EPrivilegeResults::RequiredSystemUpdate, true, false, false, nullptr},
		{"chat restricted, shown", EPrivilegeResults::ChatRestriction, false, true, true, "communication restriction"},
		{"chat restricted, joining multiplayer", EPrivilegeResults::ChatRestriction, true, true, true, nullptr},
		{"another refusal is no restriction", EPrivilegeResults::OnlinePlayRestricted, false, true, false, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The test framework has already run SetUp before the body, so each case first takes down
		// what is there. The last case is left to the framework's own TearDown.
		TearDown();
		SetUp();
		AddSteam(Case.PrivilegeResult);
		MakeManager();
		ASSERT_TRUE(Manager->IsReadyToConnect());
		Manager->BeginConnecting(false, Case.bAccessingMultiplayer);
		Manager->BeginConnecting(false, Case.bAccessingMultiplayer);
		EXPECT_EQ(Manager->GetNumPendingTasks(), 1) << "a second begin while connecting does nothing";
		// FrameUntilConnected() presses no dialog buttons, so this test runs its own loop. Buttons
		// are pressed at indexes 4, 9, 14 and so on, also when no dialog is up.
		for (int32 Index = 0; Index < 600 && Manager->IsConnecting(); ++Index)
		{
			Frame();
			// The player presses the dialog's button a few frames after it came up.
			if (Index % 5 == 4)
			{
				Dialogs()->CloseDialogs();
			}
		}
		ASSERT_FALSE(Manager->IsConnecting());
		EXPECT_EQ(Manager->IsConnectedToServers(), Case.bConnected);
		EXPECT_EQ(Manager->AreMultiplayerFeaturesAvailable(), Case.bConnected);
		EXPECT_EQ(Manager->IsPlayerCommunicationRestricted(), Case.bRestricted);
		// An attempt reports its finish once however it ends, while a connection is reported only
		// when it succeeds.
		EXPECT_EQ(Recorder->Finishes, 1);
		EXPECT_EQ(Recorder->Connections, Case.bConnected ? 1 : 0);
		const TArray<FString>& Shown = Dialogs()->GetShownDialogs();
		if (Case.Dialog != nullptr)
		{
			// The ASSERT guards the read of Shown[0] below.
			ASSERT_EQ(Shown.Num(), 1);
			EXPECT_EQ(Shown[0], FString(UTF8_TO_TCHAR(Case.Dialog)));
		}
		else
		{
			EXPECT_EQ(Shown.Num(), 0);
		}
		if (Case.bConnected)
		{
			EXPECT_EQ(Manager->GetAccountId(), TEXT("acc-7"));
			// The name joins two sources: the account id comes from ServicesAnswer and "Alice"
			// from the persona set in AddSteam.
			EXPECT_EQ(Manager->GetResolvedUsernames().FindRef(TEXT("acc-7")), TEXT("Alice"));
		}
		const std::vector<FRecordedHttpRequest> Requests = Server.GetRequests();
		ASSERT_GE(Requests.size(), 1u);
		EXPECT_NE(Requests[0].Body.find("\"STEAM\""), std::string::npos) << Requests[0].Body;
	}
}

TEST_F(FSocialConnectTest, AnAttemptThatCannotSignInFails)
{
	struct FCase
	{
		const char* Name;
		bool bSteam;
		bool bDebugFails;
		bool bReady;
		// Queued only for the cases that get as far as the sign-in. In the first and the last row
		// it merely fills the field.
		FCannedHttpResponse SignIn;
		const char* Dialog;
	};
	const FCase Cases[] = {
		{"no Steam client within 5 s", false, false, true, {200, ServicesAnswer}, "error 3"},
		{"the services refuse the sign-in", true, false, true, {401, "denied"}, nullptr},
		{"the services never answer", true, false, true, {200, "", {}, true}, nullptr},
		{"the debug switch, before the back-end is ready", true, true, false, {200, ServicesAnswer}, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TearDown();
		SetUp();
		if (Case.bSteam)
		{
			AddSteam(0);
		}
		MakeManager();
		// A short limit for each step lets the case with the silent services end well within the
		// 300 frames, 30 simulated seconds, of the loop below.
		Manager->ConnectStepTimeoutSeconds = 2.0f;
		Manager->SetReady(Case.bReady);
		Manager->bDebugConnectionAlwaysFails = Case.bDebugFails;
		const size_t RequestsBefore = Server.GetRequestCount();
		if (Case.bSteam && !Case.bDebugFails)
		{
			// The queued answer goes to the next request, which is the sign-in. Where no sign-in
			// is sent it would stay in the queue and reach a later case.
			Server.Enqueue(Case.SignIn);
		}
		// Multiplayer access is on in each case, yet the missing Steam client still shows "error
		// 3". Unlike the privilege messages, this dialog is not held back by it.
		Manager->BeginConnecting(false, true);
		for (int32 Index = 0; Index < 300 && Manager->IsConnecting(); ++Index)
		{
			Frame();
			// By index 80 about 8 simulated seconds have passed, so the 5 s wait for Steam is over
			// and its dialog can be closed.
			if (Index == 80)
			{
				Dialogs()->CloseDialogs();
			}
		}
		EXPECT_FALSE(Manager->IsConnecting());
		EXPECT_FALSE(Manager->IsConnectedToServers());
		EXPECT_EQ(Recorder->Finishes, 1);
		const TArray<FString>& Shown = Dialogs()->GetShownDialogs();
		EXPECT_EQ(Shown.Num(), Case.Dialog != nullptr ? 1 : 0);
		// The EXPECT above does not stop the test, so the count is checked again before Shown[0]
		// is read.
		if (Case.Dialog != nullptr && Shown.Num() == 1)
		{
			EXPECT_EQ(Shown[0], FString(Case.Dialog));
		}
		if (Case.bDebugFails)
		{
			// The debug switch fails the attempt before anything is sent to the services.
			EXPECT_EQ(Server.GetRequestCount(), RequestsBefore);
		}
	}
}

TEST_F(FSocialConnectTest, TheEpicSignInComesBetweenSteamAndTheServicesWhenThereIsEpic)
{
	AddSteam(0);
	AddEpic();
	MakeManager();
	Manager->BeginConnecting(false, true);
	ASSERT_TRUE(FrameUntilConnected());
	EXPECT_TRUE(Manager->IsConnectedToServers());
	EXPECT_EQ(Epic->GetIdentityInterface()->GetLoginStatus(0), ELoginStatus::LoggedIn);
	EXPECT_EQ(Epic->bLinkAccountRequested, 0);

	// Signed in to both already: neither is asked again.
	const int32 EpicCalls = Epic->GetCalls().Num();
	// This drops only the manager's own status. Both platforms stay signed in, so the second
	// attempt has to reach the services without adding to Epic's call list.
	Manager->SetConnectionStatus(false);
	Manager->BeginConnecting(false, true);
	ASSERT_TRUE(FrameUntilConnected());
	EXPECT_TRUE(Manager->IsConnectedToServers());
	EXPECT_EQ(Epic->GetCalls().Num(), EpicCalls);

}

TEST_F(FSocialConnectTest, ALinkEnabledConnectionReadsTheRegisteredAccount)
{
	AddSteam(0);
	MakeManager();
	// Queued answers are handed out in order: the sign-in, the link switch, then the registered
	// account. The last one is a 404, and the link still counts as enabled.
	Server.Enqueue({200, ServicesAnswer});
	Server.Enqueue({200, R"({"registration":{"enabled":true}})"});
	Server.Enqueue({404, R"({"code":5,"message":"not registered"})"});
	Manager->BeginConnecting(false, true);
	ASSERT_TRUE(FrameUntilConnected());
	EXPECT_TRUE(Manager->IsKLNLinkEnabled());
	// The attempt can end before the account request has arrived, so HTTP is ticked until the
	// third request is on record. Without the wait, index 2 below might not exist.
	ASSERT_TRUE(TickHttpUntil([&] { return Server.GetRequestCount() >= 3; }));
	EXPECT_EQ(Server.GetRequests()[2].Path(), "/gs-quillark/accounts/v1/ns/main:registeredAccount");
}

TEST_F(FSocialConnectTest, TheDesktopBackEndFollowsTheLoginAndTheInternet)
{
	AddSteam(0);
	MakeManager();
	EXPECT_TRUE(Manager->IsReadyToConnect()) << "logged in from the start, the network counted as known";
	EXPECT_TRUE(Manager->IsNetworkWatched());

	Manager->SetConnected(true);
	// Only local user 0 matters to the connection: user 1's logout leaves it up, and the same
	// change for user 0 takes it down.
	Manager->OnLoginStatusChanged(1, ELoginStatus::LoggedIn, ELoginStatus::NotLoggedIn, FUniqueNetId());
	EXPECT_TRUE(Manager->IsConnectedToServers()) << "another local user's logout";
	Manager->OnLoginStatusChanged(0, ELoginStatus::LoggedIn, ELoginStatus::NotLoggedIn, FUniqueNetId());
	EXPECT_FALSE(Manager->IsConnectedToServers());

	// The internet lost while connected comes back with a connection attempt of its own.
	Manager->SetConnected(true);
	Manager->OnNetworkStatusChanged(false);
	EXPECT_FALSE(Manager->IsConnectedToServers());
	// The two are user 0's logout and the lost network. User 1's logout added none.
	EXPECT_EQ(Recorder->Disconnections, 2);
	Manager->OnNetworkStatusChanged(true);
	EXPECT_TRUE(Manager->IsConnecting());
	// The wish to reconnect is used up when the attempt starts, so one loss leads to one attempt.
	EXPECT_FALSE(Manager->WillReconnectWhenOnline());

	// Lost while not connected: its return starts nothing.
	USocialTestConnectManager* Other = MakeManager();
	Other->OnNetworkStatusChanged(false);
	Other->OnNetworkStatusChanged(true);
	EXPECT_FALSE(Other->IsConnecting());
}

TEST(SocialNetworkListTest, OnlyInternetCountsAsOnlineAndAnyNetworkAsConnected)
{
	struct FCase
	{
		uint32 Flags;
		bool bInternet;
	};
	// Either 0x40 or 0x400 is enough, whatever else is set: 0x61 is 0x40 + 0x20 + 0x1 and counts,
	// while 0x20 or 0x200 alone does not.
	const FCase Cases[] = {{0x0, false}, {0x1, false}, {0x20, false}, {0x200, false}, {0x40, true}, {0x400, true}, {0x440, true}, {0x61, true}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(USocialManager_PC::HasInternet(Case.Flags), Case.bInternet) << Case.Flags;
	}
	EXPECT_EQ(USocialManager_PC::GetInternalTimestampEpoch(), 1609459200.0);

	// The sink hands the flags on and answers only its two interfaces.
	uint32 Heard = 0;
	// The sink lives by its COM reference count: 1 from its creation, 2 after the query that
	// succeeds, then 1 and 0 by the two Releases. The refused query adds nothing. The callback
	// writes to the local Heard, so the sink must be gone before the test returns.
	FNetworkListEventSink* Sink = new FNetworkListEventSink([&Heard](uint32 Flags) { Heard = Flags; });
	void* Object = nullptr;
	EXPECT_EQ(Sink->QueryInterface(IID_IConnectionPointContainer, &Object), E_NOINTERFACE);
	EXPECT_EQ(Object, nullptr);
	ASSERT_EQ(Sink->QueryInterface(IID_INetworkListManagerEvents, &Object), S_OK);
	EXPECT_EQ(Sink->GetReferenceCount(), 2u);
	EXPECT_EQ(Sink->Release(), 1u);
	Sink->ConnectivityChanged(NLM_CONNECTIVITY_IPV4_LOCALNETWORK);
	EXPECT_EQ(Heard, 0x20u);
	EXPECT_EQ(Sink->Release(), 0u);
}

TEST_F(FSocialConnectTest, ALocalNetworkWithoutInternetStillCountsAsConnected)
{
	MakeManager();
	FNetworkConnectivityWatcher& Watcher = FNetworkConnectivityWatcher::Get();
	Watcher.SetOverride(NLM_CONNECTIVITY_IPV4_LOCALNETWORK);
	// The same flag is no internet to HasInternet(), which refuses 0x20. This query is the wider
	// one and is false only once the network is disconnected.
	EXPECT_TRUE(Manager->IsConnectedToInternet());
	Watcher.SetOverride(NLM_CONNECTIVITY_DISCONNECTED);
	EXPECT_FALSE(Manager->IsConnectedToInternet());
	// An empty optional lifts the override. The watcher is shared by the whole process, so an
	// override left behind would reach later tests.
	Watcher.SetOverride(TOptional<uint32>());
	EXPECT_FALSE(Manager->IsReadyToConnect()) << "no platform: the login status is never known";
}

namespace
{
	// A joined host and client whose connection status the tests set by hand, with a recorder
	// counting the changes on the host's side.
	class FSocialConnectionStatusTest : public FSocialNetTest
	{
	protected:
		virtual void SetUp() override
		{
			// The return listens on the default port: here any free one, as 7777 may be held by
			// whatever else runs on this machine (and the listen would fail).
			SavedCommandLine = FCommandLine::Get();
			// The switch is added behind the saved command line, so the other switches stay in
			// force, and it is set before the base SetUp so that whatever that starts already sees
			// it.
			FCommandLine::Set(*(SavedCommandLine + TEXT(" -port=0")));
			FSocialNetTest::SetUp();
			Recorder = NewObject<USocialTestConnectionRecorder>(HostSocial());
			Recorder->Watch(HostSocial());
		}

		virtual void TearDown() override
		{
			FSocialNetTest::TearDown();
			// Restored only after the games are down, so they run under the same command line from
			// start to end.
			FCommandLine::Set(*SavedCommandLine);
		}

		USocialTestConnectionRecorder* Recorder = nullptr;
		FString SavedCommandLine;
	};
}

TEST_F(FSocialConnectionStatusTest, ALossTakesTheListenServerDownAndTheReturnListensOnce)
{
	USocialTestManager* Social = HostSocial();
	Social->SetConnectionStatus(true);
	// Setting the same status again is no change and is not reported, which is why one connection
	// is counted.
	Social->SetConnectionStatus(true);
	EXPECT_EQ(Recorder->Connections, 1);

	ASSERT_NE(ServerWorld->GetNetDriver(), nullptr);
	// This gives the loss a task to cancel.
	Social->CreateMatch(TEXT("match"));
	Social->SetConnectionStatus(false);
	EXPECT_EQ(Recorder->Disconnections, 1);
	EXPECT_EQ(ServerWorld->GetNetDriver(), nullptr) << "the listen driver is destroyed";
	EXPECT_EQ(ErrorScreen(ServerWorld)->FailureType, ESocialNetworkError::NetDriverError);
	// The cancelled task leaves the lists in a poll, so one of zero seconds comes before the
	// count.
	Social->PollTasks(0.f);
	EXPECT_EQ(Social->GetNumPendingTasks() + Social->GetNumActiveTasks(), 0) << "every task is cancelled";

	Social->SetConnectionStatus(true);
	UNetDriver* Relistened = ServerWorld->GetNetDriver();
	ASSERT_NE(Relistened, nullptr);
	EXPECT_TRUE(Relistened->IsServer());
	EXPECT_FALSE(Social->WillRelisten());
	Social->SetConnectionStatus(true);
	// An unchanged driver pointer shows that the repeated status did not open a second listen
	// driver.
	EXPECT_EQ(ServerWorld->GetNetDriver(), Relistened) << "listened once";
}

TEST_F(FSocialConnectionStatusTest, ExternalHandlingHidesTheErrorButStillCancels)
{
	USocialTestManager* Social = HostSocial();
	Social->SetConnectionStatus(true);
	Social->SetExternalHandling(true);
	bool bCancelled = false;
	// The callback proves that the task was really cancelled and did not merely vanish from the
	// lists.
	Social->CreateMatch(TEXT("match")).OnCancelled([&bCancelled] { bCancelled = true; });
	Social->SetConnectionStatus(false);
	Social->PollTasks(0.f);
	EXPECT_TRUE(bCancelled);
	EXPECT_EQ(ErrorScreen(ServerWorld), nullptr);
}

TEST_F(FSocialConnectionStatusTest, DisconnectClearsTheNoticesAndMarksTheLeave)
{
	USocialTestManager* Social = HostSocial();
	Social->SetConnectionStatus(true);
	// Sets the notice first, so that the check below shows Disconnect() clearing it.
	Social->NotifyGameDisconnect();
	bool bDone = false;
	Social->Disconnect().OnSuccess([&bDone](const FSocialDisconnectResult&) { bDone = true; });
	ASSERT_TRUE(FrameUntil([&] { return bDone; }, 10));
	EXPECT_FALSE(Social->IsConnectedToServers());
	EXPECT_FALSE(Social->WasGameDisconnectNotified());
	EXPECT_TRUE(Social->WasRecentlyDisconnected());
}

TEST_F(FSocialConnectionStatusTest, TheHostAndClientQueriesNeedTheServicesAndAnOpenConnection)
{
	// The pair has already joined at this point, so it is only the missing services that make both
	// queries false.
	EXPECT_FALSE(HostSocial()->IsConnectedToClient()) << "not connected to the services";
	EXPECT_FALSE(ClientSocial()->IsConnectedToHost());
	HostSocial()->SetConnectionStatus(true);
	ClientSocial()->SetConnectionStatus(true);
	EXPECT_TRUE(HostSocial()->IsConnectedToClient());
	EXPECT_FALSE(HostSocial()->IsClientConnecting()) << "the client has joined";
	EXPECT_TRUE(ClientSocial()->IsConnectedToHost());
	EXPECT_FALSE(ClientSocial()->IsConnectedToClient());
	EXPECT_FALSE(ClientSocial()->IsConnectingToHost()) << "no pending net game";
}
