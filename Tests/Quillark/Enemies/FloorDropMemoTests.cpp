// The enemies' path checks share their capsule drops below the players while nothing near a drop
// changed: a kept drop must answer as a new sweep would, and only an unchanged world may skip it.
#include "EnemyWorldTest.h"

#include "CollisionShape.h"
#include "Engine/WorldCollisionStats.h"
#include "Game/Enemies/FloorDropMemo.h"

#include <gtest/gtest.h>

namespace
{
	constexpr float DropDistance = 700.f;

	class FFloorDropMemoTest : public FEnemyWorldTest
	{
	};
}

TEST_F(FFloorDropMemoTest, AKeptDropAnswersAsANewSweepAndOnlyAnUnchangedWorldKeepsIt)
{
	struct FCase
	{
		const char* Name;
		// Changes the world around Origin after the first drop; may replace the capsule dropped next.
		TFunction<void(const FVector& Origin, AActor& Floor, FCollisionShape& Capsule)> Change;
		bool bSweepsAgain;
	};
	const FCase Cases[] = {
		{"nothing changed", [](const FVector&, AActor&, FCollisionShape&) {}, false},
		{"a box far away", [this](const FVector& Origin, AActor&, FCollisionShape&) { SpawnWall(Origin + FVector(2000.f, 0.f, 0.f), FVector(50.f)); }, false},
		{"the floor raised", [](const FVector&, AActor& Floor, FCollisionShape&) { Floor.SetActorLocation(Floor.GetActorLocation() + FVector(0.f, 0.f, 120.f)); },
			true},
		{"a box below the place", [this](const FVector& Origin, AActor&, FCollisionShape&) { SpawnWall(Origin + FVector(0.f, 0.f, 100.f), FVector(40.f)); }, true},
		{"the floor gone", [](const FVector&, AActor& Floor, FCollisionShape&) { Floor.Destroy(); }, true},
		{"a wider capsule", [](const FVector&, AActor&, FCollisionShape& Capsule) { Capsule = FCollisionShape::MakeCapsule(60.f, 90.f); }, true},
	};
	int32 Row = 0;
	for (const FCase& Case : Cases)
	{
		// Each case on its own floor, far from the others and from the host.
		const FVector Origin(10000.f * ++Row, 0.f, 0.f);
		const FVector Place = Origin + FVector(0.f, 0.f, 300.f);
		AActor* Floor = SpawnWall(Origin - FVector(0.f, 0.f, 50.f), FVector(500.f, 500.f, 50.f));
		FCollisionShape Capsule = FCollisionShape::MakeCapsule(34.f, 88.f);
		FFloorDropMemo Memo;
		ASSERT_TRUE(Memo.Drop(*World, Place, Capsule, DropDistance).bHit) << Case.Name;
		Case.Change(Origin, *Floor, Capsule);
		const uint64 QueriesBefore = GetWorldCollisionQueryCount();
		const FFloorDrop Kept = Memo.Drop(*World, Place, Capsule, DropDistance);
		const bool bSwept = GetWorldCollisionQueryCount() != QueriesBefore;
		const FFloorDrop Fresh = FFloorDropMemo::Sweep(*World, Place, Capsule, DropDistance);
		EXPECT_EQ(bSwept, Case.bSweepsAgain) << Case.Name;
		EXPECT_EQ(Kept.bHit, Fresh.bHit) << Case.Name;
		EXPECT_EQ(Kept.ImpactPoint, Fresh.ImpactPoint) << Case.Name;
	}
}
