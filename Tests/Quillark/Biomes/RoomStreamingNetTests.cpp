#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenNetworkActor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "Net/NetPairTest.h"
#include "UObject/NumericProperty.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	class FWaitWarnings : public FOutputDevice
	{
	public:
		FWaitWarnings() { GLog->AddOutputDevice(this); }
		virtual ~FWaitWarnings() override { GLog->RemoveOutputDevice(this); }
		using FOutputDevice::Serialize;
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (Category == TEXT("Streaming") && FString(V).Contains(TEXT("waited")))
			{
				Lines.Add(V);
			}
		}
		TArray<FString> Lines;
	};

	/*
	 * One room of one map on the host and on its client, each peer with its own room actor (as
	 * each peer builds its rooms from the shared map), the host's network actor replicated to the
	 * client. The room's level is a shipped room map.
	 */
	class FRoomStreamingNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& Options) override { Options.DeltaSeconds = 0.1f; }

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			SavedContentDir = FPaths::ProjectContentDir();
			SavedDelay = LevelRuntimeConsoleVariables::CVarClientLevelLoadDelay.GetValueOnGameThread();
			FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
			Map.Reset(NewObject<ULevelGenMap>());
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map.Get());
			Info->RoomName = TEXT("Corner_Small");
			Info->StreamInfo.StreamName = TEXT("/Game/Rooms/Corner_Small");
			Info->StreamInfo.BaseFileName = TEXT("Corner_Small");
			Info->StreamInfo.LongPackageName = Info->StreamInfo.StreamName;
			Map->Rooms.AddDefaulted_GetRef().Room = Info;
			ServerNetwork = SpawnOnServer<ALevelGenNetworkActor>();
			ClientNetwork = ReplicateToClient<ALevelGenNetworkActor>(ServerNetwork);
			ASSERT_NE(ClientNetwork, nullptr);
			ServerRoom = ALevelGenRoomStreamingActor::Spawn(HostPC(), FTransform::Identity, Map.Get(), nullptr, 0, 0, false, false, false, ServerNetwork);
			ClientRoom = ALevelGenRoomStreamingActor::Spawn(ClientPC(), FTransform::Identity, Map.Get(), nullptr, 0, 0, false, false, false, nullptr);
			ASSERT_TRUE(ServerRoom != nullptr && ClientRoom != nullptr);
		}

		virtual void TearDown() override
		{
			LevelRuntimeConsoleVariables::CVarClientLevelLoadDelay->Set(SavedDelay);
			FPaths::SetProjectContentDir(SavedContentDir);
			Map.Reset();
			FNetPairTest::TearDown();
		}

		void SetDelay(float Seconds) { LevelRuntimeConsoleVariables::CVarClientLevelLoadDelay->Set(Seconds); }

		TStrongObjectPtr<ULevelGenMap> Map;
		ALevelGenNetworkActor* ServerNetwork = nullptr;
		ALevelGenNetworkActor* ClientNetwork = nullptr;
		ALevelGenRoomStreamingActor* ServerRoom = nullptr;
		ALevelGenRoomStreamingActor* ClientRoom = nullptr;
		FString SavedContentDir;
		float SavedDelay = 0.f;
	};
}

TEST_F(FRoomStreamingNetTest, AClientRoomWaitsForTheHostsDecisionsAndWaitsAgainAfterTheHostUnloads)
{
	const FWaitWarnings Warnings;
	ClientRoom->ModifyActiveCount(ClientPC(), true, TEXT("Test"));
	AdvanceTime(31.f);
	EXPECT_TRUE(ClientRoom->IsUnloaded()) << "nothing decided by the host yet";
	EXPECT_EQ(ClientRoom->GetNumTimesLoaded(), 0);
	EXPECT_EQ(Warnings.Lines.Num(), 1) << "one diagnostic after 30 s";

	ServerRoom->ModifyActiveCount(HostPC(), true, TEXT("Test"));
	EXPECT_TRUE(ServerRoom->IsLoading()) << "the host never waits";
	ASSERT_TRUE(StepUntil([&] { return ClientRoom->IsShown(); }));
	EXPECT_TRUE(ServerRoom->IsShown());
	EXPECT_TRUE(ClientNetwork->CanLoadRoom(0));

	// The host's unload makes its choices stale: the client's next load waits for new ones.
	ServerRoom->ModifyActiveCount(HostPC(), false, TEXT("Test"));
	ASSERT_TRUE(StepUntil([&] { return ServerRoom->IsUnloaded() && !ClientNetwork->CanLoadRoom(0); }));
	ClientRoom->ModifyActiveCount(ClientPC(), false, TEXT("Test"));
	ASSERT_TRUE(StepUntil([&] { return ClientRoom->IsUnloaded(); }));
	ClientRoom->IncrementActiveCount(ClientPC(), TEXT("Again"));
	Step(20);
	EXPECT_TRUE(ClientRoom->IsUnloaded());
	ServerRoom->ModifyActiveCount(HostPC(), true, TEXT("Test"));
	EXPECT_TRUE(StepUntil([&] { return ClientRoom->IsResident(); }));
	EXPECT_EQ(ClientRoom->GetNumTimesLoaded(), 2);
}

TEST_F(FRoomStreamingNetTest, TheClientDelayHoldsAClientLoadOnlyAndCountsFromWhenTheRoomWasWanted)
{
	SetDelay(2.f);
	ServerRoom->ModifyActiveCount(HostPC(), true, TEXT("Test"));
	EXPECT_TRUE(ServerRoom->IsLoading()) << "no delay on the host";
	ASSERT_TRUE(StepUntil([&] { return ClientNetwork->CanLoadRoom(0); }));
	ASSERT_TRUE(StepUntil([&] { return ClientWorld->GetTimeSeconds() >= 10.0; }, 400));
	const double WantedAt = ClientWorld->GetTimeSeconds();
	ClientRoom->IncrementActiveCount(ClientPC(), TEXT("Test"));
	EXPECT_FALSE(ClientRoom->IsLoading());
	while (ClientWorld->GetTimeSeconds() < WantedAt + 2.0 - 1e-4)
	{
		ASSERT_FALSE(ClientRoom->IsLoading() || ClientRoom->IsResident()) << ClientWorld->GetTimeSeconds();
		Step();
	}
	EXPECT_TRUE(ClientRoom->IsLoading() || ClientRoom->IsResident()) << "the first tick at or after the delay loads";
}

TEST_F(FRoomStreamingNetTest, TheLoadCountReachesTheClientAndNeverGoesBack)
{
	ServerRoom->SetReplicates(true);
	ServerRoom->ModifyActiveCount(HostPC(), true, TEXT("Test"));
	ALevelGenRoomStreamingActor* Copy = ReplicateToClient<ALevelGenRoomStreamingActor>(ServerRoom);
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->GetNumTimesLoaded(), 1);

	// A late value below the one already held is stale.
	FIntProperty* Loads = CastField<FIntProperty>(ALevelGenRoomStreamingActor::StaticClass()->FindPropertyByName(TEXT("NumTimesLoaded")));
	ASSERT_NE(Loads, nullptr);
	Loads->SetPropertyValue_InContainer(Copy, 0);
	int32 OldValue = 1;
	Copy->ProcessEvent(Copy->FindFunction(TEXT("OnRep_NumTimesLoaded")), &OldValue);
	EXPECT_EQ(Copy->GetNumTimesLoaded(), 1);
}
