// A co-op client's map: the host hands it the rooms it has found, and the client shows them once
// its own rooms are built; what the host sends is held to the client's map.
#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "MinimapMesh.h"
#include "MinimapTestTypes.h"
#include "MinimapWorldTest.h"
#include "Net/NetPairTest.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	class FMinimapCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override { InOptions.GameModeClass = AMinimapNetTestGameMode::StaticClass(); }

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			HostPC()->Possess(ServerWorld->SpawnActor<APlayerCharacter>());
			ServerSidePC()->Possess(ServerWorld->SpawnActor<APlayerCharacter>());
			ASSERT_TRUE(StepUntil([&] { return ClientPC()->GetPawn() != nullptr && UCorvainMultiplayerStatics::IsMultiplayer(ServerWorld); }));
			HostPainter = AMinimapPainter::GetMinimapPainter(ServerWorld);
			ClientPainter = AMinimapPainter::GetMinimapPainter(ClientWorld);
			ASSERT_NE(HostPainter, nullptr);
			ASSERT_NE(ClientPainter, nullptr);
			// Each peer boots the same layout.
			FMinimapWorldTest::RunMap(*ServerWorld, FMinimapWorldTest::BuildMap(*ServerWorld, FMinimapWorldTest::NumberedRooms(10)), EBiome::AlienForest);
			FMinimapWorldTest::RunMap(*ClientWorld, FMinimapWorldTest::BuildMap(*ClientWorld, FMinimapWorldTest::NumberedRooms(10)), EBiome::AlienForest);
			ASSERT_TRUE(FMinimapWorldTest::WaitForGeometryOf(*HostPainter));
			ASSERT_TRUE(FMinimapWorldTest::WaitForGeometryOf(*ClientPainter));
		}

		virtual void TearDown() override
		{
			if (HostPainter != nullptr && ClientPainter != nullptr)
			{
				FMinimapWorldTest::WaitForGeometryOf(*HostPainter);
				FMinimapWorldTest::WaitForGeometryOf(*ClientPainter);
			}
			FNetPairTest::TearDown();
		}

		AServerRelay* RelayOnHost() const { return Cast<ACorvainPlayerController>(ServerSidePC())->GetServerRelay(); }

		static TArray<int32> Sorted(TArray<int32> Rooms)
		{
			Rooms.Sort();
			return Rooms;
		}

		AMinimapPainter* HostPainter = nullptr;
		AMinimapPainter* ClientPainter = nullptr;
	};
}

TEST_F(FMinimapCoopTest, AJoiningClientGetsTheHostsRoomsAndShowsThemAfterItsRebuild)
{
	const TArray<int32> Found = {1, 2, 3, 5, 8};
	for (const int32 Room : Found)
	{
		HostPainter->RevealHiddenRoom(Room);
	}
	HostPainter->MultiplayerStatusChanged();
	ASSERT_TRUE(StepUntil([&] { return ClientPainter->GetPendingRevealedRooms().Num() > 0; }));
	EXPECT_EQ(Sorted(ClientPainter->GetPendingRevealedRooms()), Found);
	EXPECT_TRUE(ClientPainter->GetRevealedRooms().IsEmpty()) << "shown only once its rooms are built again";

	ClientPainter->RebuildMinimapGeometry();
	ASSERT_TRUE(FMinimapWorldTest::WaitForGeometryOf(*ClientPainter));
	EXPECT_EQ(Sorted(ClientPainter->GetRevealedRooms().Array()), Found);
	for (int32 Room = 0; Room < 10; ++Room)
	{
		EXPECT_EQ(ClientPainter->GetFloorMesh().IsSectionVisible(ClientPainter->GetRoomSection(Room)), Found.Contains(Room)) << Room;
	}
}

TEST_F(FMinimapCoopTest, RoomsFromTheHostOutsideTheClientsMapAreDropped)
{
	TArray<int32> Rooms;
	for (int32 Index = 0; Index < 200; ++Index)
	{
		Rooms.Add(Index < 10 ? 9 - Index : (Index % 2 == 0 ? Index : -Index));
	}
	RelayOnHost()->ClientShowMapRooms(Rooms);
	ASSERT_TRUE(StepUntil([&] { return ClientPainter->GetPendingRevealedRooms().Num() > 0; }));
	EXPECT_EQ(Sorted(ClientPainter->GetPendingRevealedRooms()), (TArray<int32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
	ClientPainter->RebuildMinimapGeometry();
	ASSERT_TRUE(FMinimapWorldTest::WaitForGeometryOf(*ClientPainter));
	EXPECT_EQ(ClientPainter->GetRevealedRooms().Num(), 10);
}
