#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Spawning/MasterOverseer.h"
#include "PlayerTestTypes.h"
#include "World/RoomRecordsTestAccess.h"

namespace
{
	// The host's character with the rooms' readiness in the test's hands and the analytics recorded.
	class FPlayerRoomTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Provider = MakeShared<FAnalyticsProviderRecording>();
			FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			// As a client holds it: the host would put it in the test world's single room every frame.
			Character->SetRole(ROLE_SimulatedProxy);
			Character->BiomeStateChanged(EBiome::NoBiome, EBiomeState::Shutdown);
			Overseer = UMasterOverseer::Get(Character);
			ASSERT_NE(Overseer, nullptr);
		}

		virtual void TearDown() override
		{
			FAnalytics::Get().ResetDefaultConfiguredProvider();
			FPlayerWorldTest::TearDown();
		}

		void ArriveIn(int32 RoomIndex)
		{
			Character->ServerRoomIndex = RoomIndex;
			Character->OnRep_ServerRoomIndex();
		}

		TArray<int32> EnteredRooms() const
		{
			TArray<int32> Rooms;
			for (const FAnalyticsProviderRecording::FRecordedEvent* Event : Provider->FindEvents(TEXT("player_enter_room")))
			{
				Rooms.Add(FCString::Atoi(*Event->Attributes[0].GetValue()));
			}
			return Rooms;
		}

		ADoor* SpawnDoor(int32 RoomA, int32 RoomB, bool bOpened)
		{
			ADoor* Door = World->SpawnActor<ADoor>();
			Door->RadudSpawnInfo->SetRadudSpawnInfo(RoomA, RoomB, nullptr);
			Door->bHasBeenOpened = bOpened;
			return Door;
		}

		TSharedPtr<FAnalyticsProviderRecording> Provider;
		APlayerTestCharacter* Character = nullptr;
		UMasterOverseer* Overseer = nullptr;
	};
}

// Rooms that arrive before they are ready are entered later, in their order of arrival.
TEST_F(FPlayerRoomTest, RoomsArrivingBeforeTheyAreReadyAreEnteredInArrivalOrder)
{
	for (const int32 Room : {3, 5, 7})
	{
		RoomRecordsTestAccess::AddRoomRecord(*Overseer, Room);
	}
	ArriveIn(3);
	ArriveIn(5);
	Overseer->SetRoomGameReady(5, true);
	Character->UpdateRoomIndex();
	EXPECT_EQ(Character->GetCurrentRoomIndex(), -1) << "room 3 first";
	Overseer->SetRoomGameReady(3, true);
	Character->UpdateRoomIndex();
	EXPECT_EQ(EnteredRooms(), TArray<int32>({3, 5}));
	EXPECT_EQ(Character->GetCurrentRoomIndex(), 5);
	EXPECT_TRUE(FPlayerCharacterTestAccess::GetPendingRoomIndices(*Character).IsEmpty());
	// A ready room is entered at once.
	Overseer->SetRoomGameReady(7, true);
	ArriveIn(7);
	EXPECT_EQ(Character->GetCurrentRoomIndex(), 7);
}

// Walking from a room to the next marks the opened doors between the two as walked through; the
// same room again touches no door and sends nothing, but still counts as entered.
TEST_F(FPlayerRoomTest, EnteringANewRoomMarksTheOpenedDoorsFromTheLastOne)
{
	ADoor* Opened = SpawnDoor(5, 3, true);
	ADoor* Closed = SpawnDoor(3, 5, false);
	ADoor* Elsewhere = SpawnDoor(3, 8, true);
	Character->EnteredRoom(3);
	Character->EnteredRoom(5);
	EXPECT_TRUE(Opened->bTraversed) << "either order of its rooms";
	EXPECT_FALSE(Closed->bTraversed);
	EXPECT_FALSE(Elsewhere->bTraversed);
	Opened->bTraversed = false;
	Character->EnteredRoom(5);
	EXPECT_FALSE(Opened->bTraversed);
	EXPECT_EQ(EnteredRooms(), TArray<int32>({3, 5}));
	EXPECT_EQ(Character->GetCurrentRoomIndex(), 5);
}

TEST_F(FPlayerRoomTest, TheFirstRoomIsTheStartRoomAndLeavingItIsNotUndone)
{
	struct FStep
	{
		int32 Room;
		bool bLeft;
	};
	const FStep Steps[] = {{4, false}, {4, false}, {6, true}, {4, true}};
	for (const FStep& Step : Steps)
	{
		Character->EnteredRoom(Step.Room);
		EXPECT_EQ(Character->bHasLeftStartRoom, Step.bLeft) << Step.Room;
	}
	Character->BiomeStateChanged(EBiome::NoBiome, EBiomeState::Shutdown);
	EXPECT_EQ(Character->GetCurrentRoomIndex(), -1);
	EXPECT_EQ(Character->ServerRoomIndex, -1);
}

// The host's answer is taken only for a room of the map this machine has, and only while the
// character has no room yet.
TEST_F(FPlayerRoomTest, TheHostsRoomAnswerIsTakenOnlyForARoomOfTheMap)
{
	for (const int32 Index : {-7, 0, 3, 1 << 30})
	{
		Character->SendServerRoomIndex_Implementation(Index);
		EXPECT_EQ(Character->ServerRoomIndex, -1) << Index << ": no map here";
		EXPECT_TRUE(FPlayerCharacterTestAccess::GetPendingRoomIndices(*Character).IsEmpty()) << Index;
	}
}
