// A despawned actor whose minimap icon showed: its entry keeps the icon, the icon stays on the
// map detached, and a hidden proxy of the actor brings it back for a second.
#include "EngineUtils.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Spawning/MasterOverseer.h"
#include "RoomsTestTypes.h"
#include "RoomsWorldTest.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	// Follows one icon through the end of its door and the doors made from the door's entry. Each
	// test spawns a door in room 1 with an icon, takes its entry with GenerateRespawnInfo, which
	// also detaches the icon, and then destroys the door. One test then respawns the door, the
	// other asks the overseer for proxies. The GUID holds it together: the entry and the detached
	// icon both carry it, so a new door can find the old icon.
	class FMinimapProxyTest : public FRoomsWorldTest
	{
	protected:
		void SetUp() override
		{
			FRoomsWorldTest::SetUp();
			MakeRooms(2);
			StartBiome();
		}

		// A door in room 1 with its icon, as the painter would give it one.
		ARoomsTestMappedPersistable* SpawnDoorWithIcon(AMinimapIcon*& OutIcon)
		{
			FActorSpawnParameters Parameters;
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			ARoomsTestMappedPersistable* Door = World->SpawnActor<ARoomsTestMappedPersistable>(RoomCenter(1), FRotator::ZeroRotator, Parameters);
			FActorSpawnParameters IconParameters;
			IconParameters.Owner = AMinimapPainter::GetMinimapPainter(World);
			// Construction waits for FinishSpawning, so the icon already has its map object when
			// its own start-up runs.
			IconParameters.bDeferConstruction = true;
			OutIcon = World->SpawnActor<AMinimapIcon>(AMinimapIcon::StaticClass(), FTransform::Identity, IconParameters);
			OutIcon->MinimapObject = Door->Minimap;
			OutIcon->FinishSpawning(FTransform::Identity);
			// The link runs both ways, and a despawn has to clear both ends.
			Door->Minimap->IconActor = OutIcon;
			return Door;
		}

		TArray<ARoomsTestMappedPersistable*> LiveDoors() const
		{
			TArray<ARoomsTestMappedPersistable*> Doors;
			for (TActorIterator<ARoomsTestMappedPersistable> It(World); It; ++It)
			{
				if (!It->IsActorBeingDestroyed())
				{
					Doors.Add(*It);
				}
			}
			return Doors;
		}
	};
}

TEST_F(FMinimapProxyTest, ADespawnKeepsTheIconInTheEntryAndOnTheMap)
{
	AMinimapIcon* Icon = nullptr;
	ARoomsTestMappedPersistable* Door = SpawnDoorWithIcon(Icon);
	// Copied before the despawn, as the value the entry, the icon and the respawned door are
	// compared with.
	const FGuid IconGuid = Door->Minimap->IconGuid;
	ASSERT_TRUE(IconGuid.IsValid()) << "the object has its icon GUID from its initialisation";
	ASSERT_TRUE(Icon->IsIconVisible());

	const FDespawnedActorInfo Info = Door->Despawnable->GenerateRespawnInfo();
	EXPECT_TRUE(Info.bMinimapIconWasVisible);
	EXPECT_EQ(Info.IconGUID, IconGuid);
	EXPECT_EQ(Door->Minimap->IconActor, nullptr) << "the despawn let go of the icon";
	EXPECT_EQ(Icon->MinimapObject, nullptr);
	EXPECT_EQ(Icon->DetachedIconGuid, IconGuid) << "the icon stays on the map under the object's GUID";

	// The actor comes back from its entry: its state brings the GUID, and it claims its icon.
	Door->Destroy();
	ARoomsTestMappedPersistable* Respawned = Cast<ARoomsTestMappedPersistable>(UDespawnableActorComponent::Respawn(World, Info));
	ASSERT_NE(Respawned, nullptr);
	EXPECT_EQ(Respawned->Minimap->IconGuid, IconGuid);
	// The very same icon actor is expected, not a second one beside it.
	EXPECT_EQ(Respawned->Minimap->IconActor, Icon);
	EXPECT_EQ(Icon->MinimapObject, Respawned->Minimap);
	EXPECT_FALSE(Icon->DetachedIconGuid.IsValid());
}

TEST_F(FMinimapProxyTest, ProxiesOfOneSecondGoTogetherAndLeaveTheIconOnTheMap)
{
	AMinimapIcon* Icon = nullptr;
	ARoomsTestMappedPersistable* Door = SpawnDoorWithIcon(Icon);
	FDespawnedActorInfo Info = Door->Despawnable->GenerateRespawnInfo();
	Door->Destroy();
	Step();

	// The copy differs from the entry in the flag alone; its GUID stays valid, so the flag
	// decides.
	FDespawnedActorInfo Unseen = Info;
	Unseen.bMinimapIconWasVisible = false;
	Overseer()->HandlePossibleMinimapProxyActorSpawn_Internal(Unseen);
	EXPECT_TRUE(LiveDoors().IsEmpty()) << "an icon that did not show needs no proxy";

	// The proxies start at frames 0, 12 and 24, and the last step ends at frame 36.
	for (int32 Proxy = 0; Proxy < 3; ++Proxy)
	{
		Overseer()->HandlePossibleMinimapProxyActorSpawn_Internal(Info);
		EXPECT_FALSE(UDespawnableActorComponent::HackyInfo.UniqueActorGUID.IsValid()) << "the hand-over is cleared";
		Step(12);
	}
	const TArray<ARoomsTestMappedPersistable*> Proxies = LiveDoors();
	ASSERT_EQ(Proxies.Num(), 3) << "0.6 s after the first, all three stand";
	for (const ARoomsTestMappedPersistable* Proxy : Proxies)
	{
		EXPECT_TRUE(Proxy->IsHidden());
		EXPECT_FALSE(Proxy->GetActorEnableCollision());
		EXPECT_EQ(Proxy->FindComponentByClass<UDespawnableActorComponent>(), nullptr) << "a proxy is never captured";
	}
	// All three carry the same GUID, but the icon can belong to one object at a time.
	EXPECT_EQ(Proxies[0]->Minimap->IconActor, Icon) << "the first proxy claimed the detached icon";

	Step(12);
	EXPECT_EQ(LiveDoors().Num(), 3) << "0.2 s short of a second";
	// This is frame 62, just past a second for the first proxy. The second is only 50 frames old
	// and the third 38, so timers of their own would have left both standing.
	Step(14);
	EXPECT_TRUE(LiveDoors().IsEmpty()) << "all three go one second after the first";
	ASSERT_TRUE(IsValid(Icon));
	EXPECT_EQ(Icon->MinimapObject, nullptr);
	EXPECT_EQ(Icon->DetachedIconGuid, Info.IconGUID) << "the icon stays on the map";
}
