// An enemy whose room is nearly empty is held on a player: once the room holds no more than
// "corvain__enemy__force_aggro_percent" (30) of the enemies it spawned, on its target or else on
// the nearest player in the room.
#include "EnemyWorldTest.h"

#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"

#include <gtest/gtest.h>

namespace
{
	// A hand-made level is one room, room 0, with the player in it.
	class FEnemyForceAggroTest : public FEnemyWorldTest
	{
	protected:
		virtual const TCHAR* MapName() const override { return TEXT("Enemies"); }
	};
}

TEST_F(FEnemyForceAggroTest, ARoomDownToThirtyPercentHoldsItsEnemyOnThePlayerInIt)
{
	struct FCase
	{
		const TCHAR* What;
		int32 Spawned;
		int32 Remaining;
		bool bPlayerInRoom;
		bool bHeld;
	};
	const FCase Cases[] = {
		{TEXT("3 of 10 left: at the threshold"), 10, 3, true, true},
		{TEXT("1 of 10 left"), 10, 1, true, true},
		{TEXT("4 of 10 left: above it"), 10, 4, true, false},
		{TEXT("3 of 10 left, the player in another room"), 10, 3, false, false},
		{TEXT("nothing spawned: an empty share, not a full one"), 0, 0, true, true},
	};
	APlayerCharacter* Host = PlaceHost(FVector(-600.f, 0.f, 100.f));
	ASSERT_NE(Host, nullptr);
	for (const FCase& Case : Cases)
	{
		AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(600.f, 0.f, 100.f));
		ASSERT_NE(Enemy, nullptr) << Case.What;
		ASSERT_EQ(ARoomOverseer::GetActorRoomIndex(Enemy, -1), 0) << Case.What;
		Enemy->bForceAggroWhenRoomNearlyEmpty = true;
		FRoomPersistenceData& Record = UMasterOverseer::Get(World)->GetRoomPersistenceData(0);
		Record.RoomSpawns.Reset();
		if (Case.Spawned > 0)
		{
			Record.RoomSpawns.Add(AEnemyTestEnemy::StaticClass(), Case.Spawned);
		}
		Record.CachedEnemyCount = Case.Remaining;
		Host->EnteredRoom(Case.bPlayerInRoom ? 0 : 1);
		UCorvainEnemyPerceptionComponent* Perception = Enemy->GetEnemyController()->GetEnemyPerceptionComponent();
		Perception->ForgetAll();

		Enemy->ForceAggroIfRoomIsNearlyEmpty();
		EXPECT_EQ(Perception->GetForcedAggroTarget(), Case.bHeld ? static_cast<AActor*>(Host) : nullptr) << Case.What;
		if (Case.bHeld)
		{
			EXPECT_FLOAT_EQ(Perception->GetForcedAggroTargetTimer(), 2.f) << Case.What;
		}
		Enemy->Destroy();
	}
}
