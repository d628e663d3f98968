// Rows of the hostile-client table for the server relay's map transfer and persistent flags.
#include "HostileClientTest.h"

#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ServerRelay.h"
#include "Logging/CapturedLog.h"

HOSTILE_CLIENT_ROW(AServerRelay, ServerGetGeneratedMapDataSize);
HOSTILE_CLIENT_ROW(AServerRelay, ServerGetGeneratedMapDataBytes);
HOSTILE_CLIENT_ROW(AServerRelay, ServerSetPersistentGameplayFlag);
HOSTILE_CLIENT_ROW(AServerRelay, ServerClearPersistentGameplayFlag);

namespace
{
	const TCHAR* const RelayLog = TEXT("LogServerRelay");

	class FHostileRelayTest : public FHostileClientTest
	{
	protected:
		virtual void TearDown() override
		{
			AServerRelay::StaticClass()->ClearScriptOverride(TEXT("ClientSetGeneratedMapDataBytes"));
			AServerRelay::StaticClass()->ClearScriptOverride(TEXT("ClientSetGeneratedMapDataSize"));
			FHostileClientTest::TearDown();
		}

		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }
		AServerRelay* OwnRelayOnHost() const { return Cast<ACorvainPlayerController>(ServerSidePC())->ServerRelay; }

		// A generated map of a few rooms in the host's game state; its length in bytes.
		int32 GiveTheHostAMapBuffer()
		{
			ULevelGenMapIngame* Map = NewObject<ULevelGenMapIngame>(ServerWorld);
			Map->MapData = NewObject<ULevelGenMap>(Map);
			Map->MapData->Rooms.SetNum(3);
			ACorvainGameState* State = ServerGameState<ACorvainGameState>();
			State->GetBiomeManager()->SetCurrentBiomeMap(Map, nullptr);
			State->SerializeGeneratedMap();
			return State->GetGeneratedMapData().Num();
		}

		// Counts the answers named Call that reach the client instead of running them.
		void CountAnswersOnTheClient(const TCHAR* Call, int32& Count)
		{
			AServerRelay::StaticClass()->SetScriptOverride(Call, [this, &Count](UObject* Context, void*) { Count += Context->GetWorld() == ClientWorld ? 1 : 0; });
		}
	};
}

TEST_F(FHostileRelayTest, MapRequestsOutsideTheBufferAreRefused)
{
	const int32 Length = GiveTheHostAMapBuffer();
	ASSERT_GT(Length, 0);
	int32 Answers = 0;
	CountAnswersOnTheClient(TEXT("ClientSetGeneratedMapDataBytes"), Answers);
	const auto AnswersSent = [&] { return FString::FromInt(Answers); };
	const FHostileCall Cases[] = {
		{TEXT("bytes past the buffer's end"), RelayLog, "outside the map buffer", [&] { OwnRelay()->ServerGetGeneratedMapDataBytes(Length, 16); }, AnswersSent},
		{TEXT("bytes before its start"), RelayLog, "outside the map buffer", [&] { OwnRelay()->ServerGetGeneratedMapDataBytes(-1, 16); }, AnswersSent},
		{TEXT("more bytes than it has"), RelayLog, "outside the map buffer", [&] { OwnRelay()->ServerGetGeneratedMapDataBytes(0, Length + 1); },
			AnswersSent},
	};
	ExpectEachRefused(Cases);
}

// A client fetches the map once, polling for its size once a second; asking again and again
// would pile the host's answers up in its reliable backlog.
TEST_F(FHostileRelayTest, TheHostAnswersAClientsMapRequestsAtTheRateOfAnHonestFetch)
{
	const int32 Length = GiveTheHostAMapBuffer();
	int32 Sizes = 0;
	int32 Chunks = 0;
	CountAnswersOnTheClient(TEXT("ClientSetGeneratedMapDataSize"), Sizes);
	CountAnswersOnTheClient(TEXT("ClientSetGeneratedMapDataBytes"), Chunks);
	OwnRelay()->ServerGetGeneratedMapDataSize();
	OwnRelay()->ServerGetGeneratedMapDataBytes(0, Length);
	Step(3);
	ASSERT_EQ(Sizes, 1);
	ASSERT_EQ(Chunks, 1);

	FCapturedLog Log(RelayLog);
	for (int32 Frame = 0; Frame < 90; ++Frame)
	{
		for (int32 Call = 0; Call < 3; ++Call)
		{
			OwnRelay()->ServerGetGeneratedMapDataSize();
			OwnRelay()->ServerGetGeneratedMapDataBytes(0, Length);
		}
		Step();
	}
	Step(3);
	// 1.5 s of requests: at most a size each half second and the whole buffer once a second.
	EXPECT_LE(Sizes, 1 + 3);
	EXPECT_LE(Chunks, 1 + 2);
	EXPECT_EQ(Log.CountLinesWith("ServerGetGeneratedMapDataSize dropped"), 2);
	EXPECT_EQ(Log.CountLinesWith("more than the whole map in a second"), 2);
	EXPECT_TRUE(IsJoined());
}

TEST_F(FHostileRelayTest, FlagsOutsideTheRelayedFamiliesOrBeyondTheSessionsBoundAreRefused)
{
	AServerRelay* Relay = OwnRelay();
	for (int32 Index = 0; Index < AServerRelay::MaxClientSetFlags; ++Index)
	{
		Relay->ServerSetPersistentGameplayFlag(FName(*FString::Printf(TEXT("Discovery_%d"), Index)));
	}
	Step(3);
	ASSERT_EQ(OwnRelayOnHost()->GetClientSetFlagCount(), AServerRelay::MaxClientSetFlags);
	// A flag set before may be set again.
	Relay->ServerSetPersistentGameplayFlag(TEXT("Discovery_7"));
	Step(3);

	int32 Next = 0;
	const auto FlagCount = [&] { return FString::FromInt(OwnRelayOnHost()->GetClientSetFlagCount()); };
	const FHostileCall Cases[] = {
		{TEXT("a flag of no relayed family"), RelayLog, "not a family routed between players",
			[&] { Relay->ServerSetPersistentGameplayFlag(TEXT("GodMode")); }, FlagCount},
		{TEXT("a clear of a flag of no relayed family"), RelayLog, "not a family routed between players",
			[&] { Relay->ServerClearPersistentGameplayFlag(TEXT("GodMode")); }, FlagCount},
		{TEXT("one flag more than a session may set"), RelayLog, "flags already",
			[&] { Relay->ServerSetPersistentGameplayFlag(FName(*FString::Printf(TEXT("Discovery_New%d"), Next++))); }, FlagCount},
	};
	ExpectEachRefused(Cases);
}
