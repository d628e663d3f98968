// A co-op client's map: the host hands it the rooms it has found, and the client shows them once
// its own rooms are built; what the host sends is held to the client's map.
#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "MinimapMesh.h"
#include "MinimapTestTypes.h"
#include "MinimapWorldTest.h"
#include "Net/NetPairTest.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	// Host and client worlds live in one process. SetUp gives both the same ten-room map and waits
	// for both painters' geometry, so a test starts with matching room numbers and no build under
	// way. A test then acts on the host's painter or relay, steps the pair until the client has
	// caught up, and reads the client's side. Actors are matched across the worlds by GUID, since
	// each world has its own copies.
	class FMinimapCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override { InOptions.GameModeClass = AMinimapNetTestGameMode::StaticClass(); }

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			// Both pawns are possessed on the server. The client's pawn reaches it by replication,
			// which is why the next step waits for it.
			HostPC()->Possess(ServerWorld->SpawnActor<APlayerCharacter>());
			ServerSidePC()->Possess(ServerWorld->SpawnActor<APlayerCharacter>());
			ASSERT_TRUE(StepUntil([&] { return ClientPC()->GetPawn() != nullptr && UCorvainMultiplayerStatics::IsMultiplayer(ServerWorld); }));
			HostPainter = AMinimapPainter::GetMinimapPainter(ServerWorld);
			ClientPainter = AMinimapPainter::GetMinimapPainter(ClientWorld);
			ASSERT_NE(HostPainter, nullptr);
			ASSERT_NE(ClientPainter, nullptr);
			// Each peer boots the same layout.
			FMinimapWorldTest::RunMap(*ServerWorld, FMinimapWorldTest::BuildMap(*ServerWorld, FMinimapWorldTest::NumberedRooms(10)), EBiome::AlienForest);
			// Rooms cross the network as bare indices, so both maps need the same rooms in the
			// same order for 5 to name the same room on each machine.
			FMinimapWorldTest::RunMap(*ClientWorld, FMinimapWorldTest::BuildMap(*ClientWorld, FMinimapWorldTest::NumberedRooms(10)), EBiome::AlienForest);
			ASSERT_TRUE(FMinimapWorldTest::WaitForGeometryOf(*HostPainter));
			ASSERT_TRUE(FMinimapWorldTest::WaitForGeometryOf(*ClientPainter));
		}

		virtual void TearDown() override
		{
			// TearDown also runs after a failed assertion in SetUp, when a painter may still be
			// null. The waits let the worker jobs end before the worlds go.
			if (HostPainter != nullptr && ClientPainter != nullptr)
			{
				FMinimapWorldTest::WaitForGeometryOf(*HostPainter);
				FMinimapWorldTest::WaitForGeometryOf(*ClientPainter);
			}
			FNetPairTest::TearDown();
		}

		// The icons of a world that show Guid: an object's or a detached one.
		static TArray<AMinimapIcon*> IconsWith(UWorld* InWorld, const FGuid& Guid)
		{
			// All matches are returned, not the first, so that a count of 1 shows both that the
			// icon exists and that there is no duplicate.
			TArray<AMinimapIcon*> Icons;
			for (TActorIterator<AMinimapIcon> It(InWorld); It; ++It)
			{
				if (IsValid(*It) && It->GetShownGuid() == Guid)
				{
					Icons.Add(*It);
				}
			}
			return Icons;
		}

		AMinimapTestChest* ClientCopyOf(const FGuid& Guid) const
		{
			// Null means the copy has not arrived yet or is already gone, so callers can wait for
			// either.
			for (TActorIterator<AMinimapTestChest> It(ClientWorld); It; ++It)
			{
				if (IsValid(*It) && It->Minimap->IconGuid == Guid)
				{
					return *It;
				}
			}
			return nullptr;
		}

		// ServerSidePC is the host's controller for the joined player, so a client call made on
		// its relay runs on the client's machine.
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
		// The reveals come before the status change, as for a client that joins a run in which
		// rooms are already found.
		HostPainter->RevealHiddenRoom(Room);
	}
	HostPainter->MultiplayerStatusChanged();
	ASSERT_TRUE(StepUntil([&] { return ClientPainter->GetPendingRevealedRooms().Num() > 0; }));
	EXPECT_EQ(Sorted(ClientPainter->GetPendingRevealedRooms()), Found);
	EXPECT_TRUE(ClientPainter->GetRevealedRooms().IsEmpty()) << "shown only once its rooms are built again";

	// The rebuild is what turns pending rooms into revealed ones, and its geometry must finish
	// before the sections can be asked for their visibility.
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
		// The first ten entries are 9 down to 0, the whole map in reverse. After them even entries
		// are too high and odd ones negative: 10, -11, 12, up to 198, -199.
		Rooms.Add(Index < 10 ? 9 - Index : (Index % 2 == 0 ? Index : -Index));
	}
	RelayOnHost()->ClientShowMapRooms(Rooms);
	ASSERT_TRUE(StepUntil([&] { return ClientPainter->GetPendingRevealedRooms().Num() > 0; }));
	EXPECT_EQ(Sorted(ClientPainter->GetPendingRevealedRooms()), (TArray<int32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
	ClientPainter->RebuildMinimapGeometry();
	ASSERT_TRUE(FMinimapWorldTest::WaitForGeometryOf(*ClientPainter));
	EXPECT_EQ(ClientPainter->GetRevealedRooms().Num(), 10);
}

// Each machine makes its own icon for a host object, linked by the replicated GUID. A despawn on
// the host leaves a detached icon on both machines (the client's made permanent by the host's
// call); the respawned object claims it back by the GUID on both; a client that joins later gets
// the detached icons in the host's record.
TEST_F(FMinimapCoopTest, AHostObjectsIconIsOnBothMachinesAndSurvivesADespawnOnBoth)
{
	HostPainter->MultiplayerStatusChanged();
	AMinimapTestChest* Chest = ServerWorld->SpawnActor<AMinimapTestChest>(AMinimapTestChest::StaticClass(), FTransform(FMinimapWorldTest::RoomCentre(2)));
	const FGuid Guid = Chest->Minimap->IconGuid;
	ASSERT_TRUE(Guid.IsValid());
	ASSERT_TRUE(StepUntil([&] { return IconsWith(ClientWorld, Guid).Num() == 1 && IconsWith(ServerWorld, Guid).Num() == 1; }));
	AMinimapTestChest* Copy = ClientCopyOf(Guid);
	ASSERT_NE(Copy, nullptr);
	// This pointer is kept through the despawn and respawn to show that the same actor is reused,
	// not replaced by a new icon with an equal GUID.
	AMinimapIcon* ClientIcon = IconsWith(ClientWorld, Guid)[0];
	EXPECT_EQ(ClientIcon->MinimapObject, Copy->Minimap);
	EXPECT_EQ(ClientIcon->GetOwner(), ClientPainter);

	// The info has to be taken while the chest exists: it is all that Respawn gets later, and the
	// GUID comes back through it.
	const FDespawnedActorInfo Info = Chest->Despawnable->GenerateRespawnInfo();
	Chest->Destroy();
	ASSERT_TRUE(StepUntil([&] { return ClientCopyOf(Guid) == nullptr; }));
	// These steps run past the grace period, so an icon that was merely lingering would be gone by
	// the count below.
	Step(40);
	ASSERT_EQ(IconsWith(ClientWorld, Guid).Num(), 1) << "outlives the 0.4 s grace: made permanent";
	ASSERT_EQ(IconsWith(ServerWorld, Guid).Num(), 1);
	EXPECT_EQ(IconsWith(ClientWorld, Guid)[0], ClientIcon);
	EXPECT_EQ(ClientIcon->MinimapObject, nullptr);
	EXPECT_EQ(ClientIcon->DetachedIconGuid, Guid);
	// A lifetime of 0 means no time limit, not one that has run out.
	EXPECT_FLOAT_EQ(ClientIcon->DetachedLifetime, 0.f);

	AMinimapTestChest* Back = Cast<AMinimapTestChest>(UDespawnableActorComponent::Respawn(ServerWorld, Info));
	ASSERT_NE(Back, nullptr);
	EXPECT_EQ(Back->Minimap->IconGuid, Guid);
	// The order of the checks matters: the predicate runs while the copy may still be missing, and
	// the last comparison dereferences both the icon and the copy.
	ASSERT_TRUE(StepUntil([&] { return ClientCopyOf(Guid) != nullptr && IsValid(ClientIcon) && ClientIcon->MinimapObject == ClientCopyOf(Guid)->Minimap; }));
	// A few more steps give an unwanted second icon time to appear before the counts.
	Step(4);
	EXPECT_EQ(IconsWith(ClientWorld, Guid).Num(), 1) << "claimed, no second icon";
	EXPECT_EQ(IconsWith(ServerWorld, Guid).Num(), 1);
	EXPECT_EQ(IconsWith(ServerWorld, Guid)[0]->MinimapObject, Back->Minimap);

	// The host's record of its detached icons reaches the client's relay.
	AMinimapIcon* HostIcon = IconsWith(ServerWorld, Guid)[0];
	HostIcon->DetachFromMinimapObject();
	HostPainter->MultiplayerStatusChanged();
	// One record is expected because the first detachment ended when the respawned chest claimed
	// its icon; only the detachment just made remains.
	ASSERT_TRUE(StepUntil([&] { return RelayOnHost()->DetachedMinimapIcons.Num() == 1; }));
	EXPECT_EQ(RelayOnHost()->DetachedMinimapIcons[0].DetachedIconGuid, Guid);
}
