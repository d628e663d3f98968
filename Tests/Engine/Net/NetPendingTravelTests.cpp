// A client's way into a host over loopback UDP: the pending game, its travel hold and its failures.
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameMapsSettings.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetDriver.h"
#include "Engine/PendingNetGame.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "HAL/PlatformProcess.h"
#include "Net/IpNetDriver.h"
#include "NetFailureTestTypes.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Two game instances share one engine: the host listens on a real UDP port, while the client
	// starts without a world and gets one by browsing to that port.
	class FPendingTravelTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			ProcessNewlyLoadedUObjects();
			// An engine is made only if none exists, and OwnEngine remembers that, so teardown
			// clears the global only when this fixture set it.
			if (GEngine == nullptr)
			{
				OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
				OwnEngine->AddToRoot();
				GEngine = OwnEngine;
			}
			Host = MakeInstance();
			Client = MakeInstance();
			FURL URL(nullptr, TEXT("NetMap?listen"), TRAVEL_Absolute);
			// Port 0 lets the system pick a free port. The number actually bound is read back from
			// the driver below, and tests join through it.
			URL.Port = 0;
			FString Error;
			ASSERT_TRUE(GEngine->LoadMap(*Host->GetWorldContext(), URL, Error)) << *Error;
			UIpNetDriver* Driver = Cast<UIpNetDriver>(Host->GetWorld()->GetNetDriver());
			ASSERT_NE(Driver, nullptr);
			HostPort = Driver->GetLocalPort();
		}

		virtual void TearDown() override
		{
			for (UNetFailureTestGameInstance* Instance : {Client, Host})
			{
				// Teardown also runs after a failed setup, when an instance may not have been made
				// yet.
				if (Instance == nullptr)
				{
					continue;
				}
				// A test can end in the middle of a join, so a pending game is cancelled before
				// the world is shut down.
				GEngine->CancelPending(*Instance->GetWorldContext());
				GEngine->ShutdownWorld(*Instance->GetWorldContext(), EEndPlayReason::Quit);
				Instance->Shutdown();
				Instance->RemoveFromRoot();
			}
			if (OwnEngine != nullptr)
			{
				// Cleared only after the loop, which still calls the engine, and before the
				// collection, so the global never points at a freed object.
				GEngine = nullptr;
				OwnEngine->RemoveFromRoot();
			}
			CollectGarbage(RF_NoFlags);
		}

		UNetFailureTestGameInstance* MakeInstance()
		{
			UNetFailureTestGameInstance* Instance = NewObject<UNetFailureTestGameInstance>(GEngine);
			// The fixture holds its instances by raw pointers, which do not keep an object alive,
			// so each one is rooted at once.
			Instance->AddToRoot();
			Instance->InitializeStandalone();
			FString Error;
			Instance->CreateLocalPlayer(0, Error, false);
			return Instance;
		}

		// One engine frame of both processes: travel, then the worlds (each runs its driver).
		void Frame(float DeltaSeconds = 1.f / 60.f)
		{
			for (UNetFailureTestGameInstance* Instance : {Host, Client})
			{
				FWorldContext& Context = *Instance->GetWorldContext();
				GEngine->TickPendingNetGame(Context, DeltaSeconds);
				// Runs after the pending game's tick, so a join that becomes ready can travel in
				// the same frame. The world is read from the context only afterwards, because
				// travel may have replaced it.
				GEngine->TickWorldTravel(Context);
				if (UWorld* World = Context.World())
				{
					World->Tick(LEVELTICK_All, DeltaSeconds);
				}
			}
		}

		// A listen server's datagrams come through its receive thread: short frames with a pause
		// each give it wall time (at least 3 s in all) while the frame time stays below the
		// connection's 10 s login time-out, however loaded the machine.
		bool FramesUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames = 3000)
		{
			// At 1/600 s a frame, the default 3000 frames add up to 5 s of frame time, half of the
			// login time-out.
			for (int32 Index = 0; Index < MaxFrames && !Predicate(); ++Index)
			{
				Frame(1.f / 600.f);
				FPlatformProcess::Sleep(0.001f);
			}
			return Predicate();
		}

		void Join(int32 Port)
		{
			FString Error;
			const FURL URL(nullptr, *FString::Printf(TEXT("127.0.0.1:%d"), Port), TRAVEL_Absolute);
			// A failed assertion returns from this helper only, and the calling test goes on to
			// its own checks.
			ASSERT_EQ(GEngine->Browse(*Client->GetWorldContext(), URL, Error), EBrowseReturnVal::Pending) << *Error;
		}

		bool ClientIsIn() const
		{
			UWorld* World = Client->GetWorld();
			// A client world exists before its player controller has arrived, so both are
			// required.
			return World != nullptr && World->GetNetMode() == NM_Client && World->GetFirstPlayerController() != nullptr;
		}

		UEngine* OwnEngine = nullptr;
		UNetFailureTestGameInstance* Host = nullptr;
		UNetFailureTestGameInstance* Client = nullptr;
		uint16 HostPort = 0;
	};
}

TEST_F(FPendingTravelTest, AHeldPendingGameTravelsTheFrameAfterTheHoldEnds)
{
	Client->bHoldTravel = true;
	Join(HostPort);
	UPendingNetGame* Pending = Client->GetWorldContext()->PendingNetGame;
	ASSERT_NE(Pending, nullptr);
	ASSERT_TRUE(FramesUntil([&] { return Pending->bTravelHeld; }));
	// Held for 3 s: the driver keeps hearing the host, the map waits.
	for (int32 Index = 0; Index < 180; ++Index)
	{
		Frame();
	}
	// The same pending object must still be there, neither replaced nor started anew during the
	// hold.
	EXPECT_EQ(Client->GetWorldContext()->PendingNetGame, Pending);
	EXPECT_EQ(Client->GetWorld(), nullptr);
	EXPECT_FALSE(Pending->bFailed);

	Client->bHoldTravel = false;
	// A single frame is enough, since the pending game is ticked before world travel.
	Frame();
	EXPECT_EQ(Client->GetWorldContext()->PendingNetGame, nullptr);
	ASSERT_NE(Client->GetWorld(), nullptr);
	EXPECT_EQ(Client->GetWorld()->GetNetDriver()->NetDriverName, NAME_GameNetDriver);
	EXPECT_TRUE(FramesUntil([&] { return ClientIsIn(); }));
	EXPECT_TRUE(Client->Heard.IsEmpty());
}

TEST_F(FPendingTravelTest, AHostThatQuitsOrNeverListenedSendsTheClientHome)
{
	Join(HostPort);
	ASSERT_TRUE(FramesUntil([&] { return ClientIsIn(); }));

	// The host's process ends: its socket closes with its world.
	GEngine->ShutdownWorld(*Host->GetWorldContext(), EEndPlayReason::Quit);
	// 120 short frames are 0.2 s of frame time, so the loss has to come from the host's closing
	// and not from the login time-out.
	ASSERT_TRUE(FramesUntil([&] { return !Client->Heard.IsEmpty(); }, 120));
	ASSERT_EQ(Client->Heard.Num(), 1);
	EXPECT_EQ(Client->Heard[0].Type, ENetworkFailure::ConnectionLost);
	EXPECT_FALSE(Client->Heard[0].bIsServer);
	EXPECT_TRUE(Host->Heard.IsEmpty());
	// World travel comes before the world tick within a frame, so a journey asked for during a
	// tick takes place in the next one.
	Frame();
	ASSERT_NE(Client->GetWorld(), nullptr);
	EXPECT_EQ(Client->GetWorld()->GetNetMode(), NM_Standalone);
	const FString DefaultMap = UGameMapsSettings::GetGameDefaultMap();
	EXPECT_EQ(Client->GetWorld()->GetMapName(), DefaultMap.IsEmpty() ? FString(TEXT("Untitled")) : DefaultMap);
	EXPECT_TRUE(Client->GetWorldContext()->LastURL.HasOption(TEXT("closed")));

	// Nothing listens on the port now: the system says so at once.
	Client->Heard.Reset();
	Join(HostPort);
	ASSERT_TRUE(FramesUntil([&] { return !Client->Heard.IsEmpty(); }, 120));
	EXPECT_EQ(Client->Heard[0].Type, ENetworkFailure::PendingConnectionFailure);
	EXPECT_EQ(Client->GetWorldContext()->PendingNetGame, nullptr);
	Frame();
	// One more frame must not report the same failure a second time.
	EXPECT_EQ(Client->Heard.Num(), 1);
}

TEST_F(FPendingTravelTest, ListeningOnATakenPortIsAServersListenFailure)
{
	UWorld* Second = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("SecondHost")));
	// The second world borrows the client's game instance, so its failure lands in the client's
	// Heard list while the host keeps the port occupied.
	Second->SetGameInstance(Client);
	Client->GetWorldContext()->SetCurrentWorld(Second);
	FURL URL(nullptr, TEXT("NetMap"), TRAVEL_Absolute);
	URL.Port = HostPort;
	EXPECT_FALSE(Second->Listen(URL));
	ASSERT_EQ(Client->Heard.Num(), 1);
	EXPECT_EQ(Client->Heard[0].Type, ENetworkFailure::NetDriverListenFailure);
	EXPECT_TRUE(Client->Heard[0].bIsServer);
	// A failed listen asks for no travel, unlike a lost connection.
	EXPECT_TRUE(Client->GetWorldContext()->TravelURL.IsEmpty());
}
