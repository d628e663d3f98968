// The tier-unlock notice inside a generated level: it waits for a tier change and for the local
// player to stand in one of the rooms the manager lists, and shows once.
#include "ChallengeWorldTest.h"

#include "Collision/CollisionMesh.h"
#include "CorvainGameState.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "UI/CorvainHUD.h"

namespace
{
constexpr int32 ListedRoom = 0;
constexpr int32 UnlistedRoom = 1;
constexpr int32 NoRoom = -1;

class FChallengeTierNoticeTest : public FChallengeWorldTest
{
protected:
	// A boot map: the world counts as a generated level, so the room decides.
	virtual const TCHAR* MapName() const override { return TEXT("FastBoot_ChallengeTierNoticeTest"); }

	virtual void SetUp() override
	{
		FChallengeWorldTest::SetUp();
		ASSERT_TRUE(ACorvainGameState::Get(World)->IsGeneratedMap());
		UseRooms({TEXT("AF_Start_03"), TEXT("AF_Corridor_01")});
		UBiomeManager::Get(World)->SetCurrentBiome(EBiome::AlienForest);
		UBiomeManager::Get(World)->SetCurrentBiomeState(EBiomeState::Running);
		Host->ClientSetHUD(ACorvainHUD::StaticClass());
		HUD = Host->GetHUD<ACorvainHUD>();
		ASSERT_NE(HUD, nullptr);
		// Held where it is put: the rooms have no floor, and standing in the air would send the
		// player back to its safe place.
		APlayerCharacter* Player = Cast<APlayerCharacter>(Host->GetPawn());
		ASSERT_NE(Player, nullptr);
		Player->FindComponentByClass<UCharacterMovementComponent>()->SetMovementMode(MOVE_None);
		Player->EnableStuckCheck = false;
		Challenges->ChallengeTierUnlockWidget = TSoftClassPtr<UCorvainTutorialWidget>(UChallengeTestTierNotice::StaticClass());
		ASSERT_TRUE(Social->ShouldAllowNotifications());
	}

	// Rooms of those names side by side along X, each a cube of RoomExtent around its centre.
	void UseRooms(std::initializer_list<const TCHAR*> Names)
	{
		ULevelGenMapIngame* Ingame = NewObject<ULevelGenMapIngame>(World);
		Ingame->MapData = NewObject<ULevelGenMap>(Ingame);
		for (const TCHAR* Name : Names)
		{
			const int32 Index = Ingame->MapData->Rooms.Num();
			FLevelGenMapRoomInstance& Room = Ingame->MapData->Rooms.AddDefaulted_GetRef();
			Room.Room = NewObject<ULevelGenRoomInfo>(Ingame);
			Room.Room->RoomName = Name;
			Room.Collision.AABB = FBox(RoomCentre(Index) - FVector(RoomExtent), RoomCentre(Index) + FVector(RoomExtent));
			Room.Collision.Tris = FCollisionMesh::BoxTriangles(Room.Collision.AABB);
		}
		Ingame->RebuildSpatialStructures();
		UBiomeManager::Get(World)->SetCurrentBiomeMap(Ingame, nullptr);
	}

	static FVector RoomCentre(int32 Room) { return Room == NoRoom ? FVector(0.f, 10.f * RoomExtent, 0.f) : FVector(4.f * RoomExtent * Room, 0.f, 0.f); }

	void StandIn(int32 Room)
	{
		Host->GetPawn()->SetActorLocation(RoomCentre(Room));
		ASSERT_EQ(ARoomOverseer::GetActorRoomIndex(Host->GetPawn(), -1), Room);
	}

	void UnlockNextTier() { Save()->GameState.BiomesEntered.Add(EBiome::AlienForest); }

	// The notices the HUD was asked for, waiting, loading or on screen.
	int32 Notices() const { return HUD->CommunicationQueue.Num() + (HUD->ActiveTutorial != nullptr ? 1 : 0); }

	// Well past the manager's delay before the notice.
	static constexpr int32 PastTheDelay = 240;
	static constexpr float RoomExtent = 500.f;
	ACorvainHUD* HUD = nullptr;
};
}

TEST_F(FChallengeTierNoticeTest, WithoutATierChangeNothingShowsEvenInAListedRoom)
{
	StandIn(ListedRoom);
	StepChallenges(PastTheDelay);
	EXPECT_EQ(ARoomOverseer::GetActorRoomIndex(Host->GetPawn(), -1), ListedRoom) << "the player stayed";
	EXPECT_EQ(Notices(), 0);
	EXPECT_FALSE(Challenges->IsTierUnlockPending());
}

TEST_F(FChallengeTierNoticeTest, ANewTierWaitsOutsideTheListedRoomsAndShowsOnceInOne)
{
	StandIn(UnlistedRoom);
	StepChallenges(2);
	UnlockNextTier();
	for (const int32 Room : {UnlistedRoom, NoRoom, UnlistedRoom})
	{
		StandIn(Room);
		StepChallenges(PastTheDelay);
		EXPECT_EQ(ARoomOverseer::GetActorRoomIndex(Host->GetPawn(), -1), Room) << "the player stayed";
		EXPECT_EQ(Notices(), 0) << "room " << Room;
		EXPECT_TRUE(Challenges->IsTierUnlockPending()) << "room " << Room;
	}
	StandIn(ListedRoom);
	StepChallenges(1);
	EXPECT_EQ(Notices(), 1);
	EXPECT_FALSE(Challenges->IsTierUnlockPending());
	StepChallenges(PastTheDelay);
	EXPECT_LE(Notices(), 1) << "announced once";
	EXPECT_FALSE(Challenges->IsTierUnlockPending());
}
