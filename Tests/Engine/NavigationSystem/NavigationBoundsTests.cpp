#include "NavigationTestWorld.h"

#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationSystem.h"

namespace
{
const FVector WestPoint(-1000.f, 500.f, 0.f);
const FVector EastPoint(1000.f, -500.f, 0.f);
}

TEST_F(FNavigationWorldTest, AMovedVolumeChangesNothingUntilItsBoundsAreUpdated)
{
	Bounds->SetActorLocation(FVector(0.f, 6000.f, 0.f));
	Step(2);
	EXPECT_FALSE(NavSys()->IsNavigationDirty());
	EXPECT_TRUE(IsOnMesh(WestPoint));

	NavSys()->OnNavigationBoundsUpdated(Bounds);
	EXPECT_TRUE(NavSys()->IsNavigationDirty());
	// Until the tiles are rebuilt the old mesh answers.
	EXPECT_TRUE(IsOnMesh(WestPoint));
	Step();
	EXPECT_FALSE(NavSys()->IsNavigationDirty());
	EXPECT_TRUE(IsOnMesh(WestPoint));
	StepUntilTilesBuilt();
	EXPECT_FALSE(IsOnMesh(WestPoint));
	EXPECT_EQ(NavMesh()->GetNavMeshTilesCount(), 0);
}

TEST_F(FNavigationWorldTest, AWithdrawnVolumeTakesItsAreaAway)
{
	// Two halves instead of one volume round everything.
	NavSys()->OnNavigationBoundsRemoved(Bounds);
	ANavMeshBoundsVolume* West = SpawnBounds(FVector(-1050.f, 0.f, 0.f), FVector(1050.f, 2100.f, 500.f));
	ANavMeshBoundsVolume* East = SpawnBounds(FVector(1050.f, 0.f, 0.f), FVector(1050.f, 2100.f, 500.f));
	Step();
	ASSERT_TRUE(IsOnMesh(WestPoint));
	ASSERT_TRUE(IsOnMesh(EastPoint));

	NavSys()->OnNavigationBoundsRemoved(East);
	StepUntilTilesBuilt();
	EXPECT_TRUE(IsOnMesh(WestPoint));
	EXPECT_FALSE(IsOnMesh(EastPoint));

	// A volume that ends play withdraws itself.
	West->Destroy();
	StepUntilTilesBuilt();
	EXPECT_FALSE(IsOnMesh(WestPoint));
}

TEST_F(FNavigationWorldTest, MeshStopsAtTheBoundsAndSkipsTilesWithoutGeometry)
{
	// Tiles of 10 m: the 40 m floor takes a few of them.
	NavMesh()->TileSizeUU = 1000.f;
	NavSys()->Build();
	const int32 TilesRoundTheFloor = NavMesh()->GetNavMeshTilesCount();
	ASSERT_GT(TilesRoundTheFloor, 4);
	// Bounds twice as wide as the floor: the ring of tiles outside it has nothing to build.
	NavSys()->OnNavigationBoundsRemoved(Bounds);
	SpawnBounds(FVector::ZeroVector, FVector(4200.f, 4200.f, 500.f));
	StepUntilTilesBuilt();
	EXPECT_EQ(NavMesh()->GetNavMeshTilesCount(), TilesRoundTheFloor);

	// Bounds over half the floor cut the ground at their face.
	NavSys()->OnNavigationBoundsRemoved(NavSys()->GetNavigationBounds()[0].Volume.Get());
	SpawnBounds(FVector(-1000.f, 0.f, 0.f), FVector(1000.f, 2100.f, 500.f));
	StepUntilTilesBuilt();
	FVector Hit(ForceInit);
	EXPECT_TRUE(UNavigationSystemV1::NavigationRaycast(World, FVector(-1000.f, -1000.f, 0.f), FVector(1000.f, -1000.f, 0.f), Hit));
	EXPECT_NEAR(Hit.X, 0.f, 25.f);
}

TEST_F(FNavigationWorldTest, TurnedGeometryKeepsItsPlace)
{
	// A long wall turned 45 degrees across the floor's west half: a path from one side to the
	// other has to go round one of its ends.
	SpawnBlock(FVector(-1000.f, 0.f, 150.f), FVector(1200.f, 20.f, 150.f), FRotator(0.f, 45.f, 0.f));
	NavSys()->OnNavigationBoundsUpdated(Bounds);
	StepUntilTilesBuilt();
	const FVector NorthWest(-1400.f, 400.f, 0.f);
	const FVector SouthEast(-600.f, -400.f, 0.f);
	FVector Hit(ForceInit);
	ASSERT_TRUE(UNavigationSystemV1::NavigationRaycast(World, NorthWest, SouthEast, Hit));
	// The wall's middle line is X - Y = -1000; the ray, square to it, stops the wall's half
	// thickness and the agent's radius short (X - Y grows by sqrt 2 per unit across the wall),
	// give or take the cells of a diagonal edge.
	EXPECT_NEAR(Hit.X - Hit.Y, -1000.f - (20.f + 34.f) * FMath::Sqrt(2.f), 60.f) << *Hit.ToString();
	FPathFindingQuery Query(nullptr, *NavMesh(), NorthWest, SouthEast);
	const FPathFindingResult Result = NavSys()->FindPathSync(Query);
	ASSERT_TRUE(Result.IsSuccessful());
	EXPECT_FALSE(Result.IsPartial());
	EXPECT_GT(Result.Path->GetLength(), 1500.f);
}
