// Where loot appears: the furthest point over ground towards the player, the step away from an
// edge, and an enemy's drop point, worked out once.
#include "CorvainHelperLibrary.h"
#include "Game/Enemies/EnemyBase.h"
#include "LootSpawnTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	// A 4,000-unit floor, its top at Z 0 and its edges at X and Y of plus and minus 2,000.
	class FLootPlaceTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			const FTransform Where(FVector(0.f, 0.f, -50.f));
			APickupTestBlock* Floor = World->SpawnActor<APickupTestBlock>(APickupTestBlock::StaticClass(), Where, Params);
			Floor->Box->InitBoxExtent(FVector(2000.f, 2000.f, 50.f));
			Floor->FinishSpawning(Where);
		}
	};
}

TEST_F(FLootPlaceTest, TheDropPointMovesTowardsThePlayerOverGroundAndAwayFromAnEdge)
{
	using UHelper = UCorvainHelperLibrary;
	const FVector OffFloor(2300.f, 0.f, 50.f);
	EXPECT_EQ(UHelper::FindFurthestPositionOverGroundBetweenPointAndPlayer(World, OffFloor, OffFloor + FVector(30.f, 0.f, 0.f)), OffFloor) << "closer than 50";
	// From 2,300 towards the player at 1,300: samples 100 apart, the first over the floor at 2,000.
	EXPECT_TRUE(UHelper::FindFurthestPositionOverGroundBetweenPointAndPlayer(World, OffFloor, FVector(1300.f, 0.f, 50.f)).Equals(FVector(2000.f, 0.f, 50.f), 0.01f));
	EXPECT_EQ(UHelper::FindFurthestPositionOverGroundBetweenPointAndPlayer(World, FVector(3000.f, 0.f, 50.f), FVector(2800.f, 0.f, 50.f)), FVector(2800.f, 0.f, 50.f))
		<< "no sample over ground: the player's place";

	struct FCase
	{
		FVector Point;
		int32 Passes;
		FVector Expected;
	};
	const FCase Cases[] = {
		{FVector(0.f, 0.f, 50.f), 4, FVector(0.f, 0.f, 50.f)},
		{FVector(1950.f, 0.f, 50.f), 4, FVector(1875.f, 0.f, 50.f)},
		{FVector(1950.f, 0.f, 50.f), 0, FVector(1950.f, 0.f, 50.f)},
		// Off the floor on every side but one probe: no way out, the point itself.
		{FVector(2500.f, 2500.f, 50.f), 4, FVector(2500.f, 2500.f, 50.f)},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(UHelper::MovePointAwayFromEdge(World, Case.Point, 75.f, Case.Passes).Equals(Case.Expected, 0.01f)) << *Case.Point.ToString() << " " << Case.Passes;
	}
}

TEST_F(FLootPlaceTest, AnEnemysDropPointIsWorkedOutOnceWhoeverAsksLater)
{
	AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(500.f, 0.f, 100.f), FRotator::ZeroRotator);
	const FVector Start = Enemy->GetActorLocation();
	EXPECT_EQ(Enemy->GetLootDropLocation(nullptr), Start) << "no killer: its own place";
	AActor* Killer = World->SpawnActor<AActor>();
	Enemy->SetActorLocation(Start + FVector(300.f, 0.f, 0.f));
	EXPECT_EQ(Enemy->GetLootDropLocation(Killer), Start) << "the first answer stays";
}
