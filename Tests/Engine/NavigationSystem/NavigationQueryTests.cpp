/*
 * Puts path, projection, random point, raycast and filter queries to a mesh that the fixture has
 * already built, so nothing here steps the world. A block stands in the middle of the floor and a
 * closed pocket off to one side, which gives the tests a detour, an unreachable goal and edges at
 * known places. Expected positions come from the sizes of the floor and block and the agent's
 * radius, with some slack because the mesh is made of cells.
 */
#include "NavigationTestWorld.h"

#include "NavFilters/NavigationQueryFilter.h"
#include "NavMesh/NavMeshPath.h"
#include "NavigationTestFilters.h"

#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationSystem.h"

#include <limits>

namespace
{
// The straight line between these two points runs through the block, so a path needs corners and a
// raycast needs to stop.
const FVector WestOfBlock(-1000.f, 0.f, 0.f);
const FVector EastOfBlock(1000.f, 0.f, 0.f);

// The agent's radius keeps paths this far from the block's faces, give or take a cell.
bool IsInsideBlockClearance(const FVector& Point)
{
	// Half the block's width plus the agent's radius, less the slack: 200 + 34 - 19 = 215. A point
	// counts as inside only if both axes are below that, so (-234, 0) is outside and (-200, 100)
	// inside.
	const float Clearance = 200.f + 34.f - 19.f;
	return FMath::Abs(Point.X) < Clearance && FMath::Abs(Point.Y) < Clearance;
}
}

TEST_F(FNavigationWorldTest, BuildsTheFloorIntoTilesOfPolygons)
{
	ASSERT_NE(NavMesh(), nullptr);
	EXPECT_GT(NavMesh()->GetNavMeshTilesCount(), 0);
	// More polygons than tiles means that at least one tile holds several.
	EXPECT_GT(NavMesh()->GetNavMeshPolysCount(), NavMesh()->GetNavMeshTilesCount());
	EXPECT_FALSE(NavSys()->IsNavigationDirty());
}

TEST_F(FNavigationWorldTest, PathGoesRoundTheBlockOnTheFloor)
{
	FPathFindingQuery Query(nullptr, *NavMesh(), WestOfBlock, EastOfBlock);
	const FPathFindingResult Result = NavSys()->FindPathSync(Query);
	ASSERT_TRUE(Result.IsSuccessful());
	ASSERT_TRUE(Result.Path.IsValid());
	EXPECT_FALSE(Result.IsPartial());
	const TArray<FNavPathPoint>& Points = Result.Path->GetPathPoints();
	// The start, the end and at least one corner between them.
	ASSERT_GE(Points.Num(), 3);

	// Engine space: the ends where they were asked for, every corner on the floor.
	EXPECT_NEAR(Points[0].Location.X, WestOfBlock.X, 1.f);
	EXPECT_NEAR(Points[0].Location.Y, WestOfBlock.Y, 1.f);
	EXPECT_NEAR(Points.Last().Location.X, EastOfBlock.X, 1.f);
	EXPECT_NEAR(Points.Last().Location.Y, EastOfBlock.Y, 1.f);
	for (const FNavPathPoint& Point : Points)
	{
		// The height gets slack because the mesh follows the floor only to within its cells.
		EXPECT_NEAR(Point.Location.Z, 0.f, 20.f) << *Point.Location.ToString();
		EXPECT_FALSE(IsInsideBlockClearance(Point.Location)) << *Point.Location.ToString();
		EXPECT_NE(Point.NodeRef, INVALID_NAVNODEREF);
	}
	// Corner kinds in the low byte, the default area's id (0) and flags (1) above it.
	EXPECT_EQ(Points[0].Flags, 0x00010001u);
	// 0x00010002 splits into area flags 1, area id 0 and kind 2, the end of the path; the start
	// has kind 1.
	EXPECT_EQ(Points.Last().Flags, 0x00010002u);
	for (int32 Index = 1; Index + 1 < Points.Num(); ++Index)
	{
		// Inner corners have no kind, so they are neither start, end nor link.
		EXPECT_EQ(FNavMeshNodeFlags(Points[Index].Flags).PathFlags, 0) << Index;
	}

	const float Length = Result.Path->GetLength();
	// The straight line is 2000 long. Round corners near (-234, 234) and (234, 234) the way is
	// about 801 + 468 + 801 = 2070, so 2010 tells a detour from a path through the block.
	EXPECT_GT(Length, 2000.f + 10.f);
	float QueriedLength = 0.f;
	float Cost = 0.f;
	EXPECT_EQ(NavSys()->GetPathLength(WestOfBlock, EastOfBlock, QueriedLength), ENavigationQueryResult::Success);
	EXPECT_NEAR(QueriedLength, Length, 1.f);
	EXPECT_EQ(NavSys()->GetPathCost(WestOfBlock, EastOfBlock, Cost), ENavigationQueryResult::Success);
	// Default ground costs its distance.
	EXPECT_NEAR(Cost, Length, 1.f);
	EXPECT_TRUE(NavSys()->TestPathSync(Query));
}

TEST_F(FNavigationWorldTest, UnreachablePocketGivesAPartialPathOnlyWhenAllowed)
{
	FPathFindingQuery Query(nullptr, *NavMesh(), WestOfBlock, PocketCenter);
	// The goal has ground of its own, so what fails below is the connection and not the projection
	// of the goal.
	ASSERT_TRUE(IsOnMesh(PocketCenter));

	const FPathFindingResult Partial = NavSys()->FindPathSync(Query);
	// A partial path still counts as successful; a caller that must arrive has to ask IsPartial as
	// well.
	ASSERT_TRUE(Partial.IsSuccessful());
	EXPECT_TRUE(Partial.IsPartial());
	const FVector End = Partial.Path->GetEndLocation();
	// An end within 300 of the centre on both axes would mean that the path got through the wall.
	EXPECT_FALSE(FMath::Abs(End.X - PocketCenter.X) < 300.f && FMath::Abs(End.Y - PocketCenter.Y) < 300.f) << *End.ToString();
	// The last point has the end kind even though the goal was not reached, so the kind does not
	// prove arrival.
	EXPECT_EQ(FNavMeshNodeFlags(Partial.Path->GetPathPoints().Last().Flags).PathFlags, 2);

	Query.SetAllowPartialPaths(false);
	EXPECT_EQ(NavSys()->FindPathSync(Query).Result, ENavigationQueryResult::Fail);
	EXPECT_FALSE(NavSys()->TestPathSync(Query));
	float Cost = 0.f;
	// The cost query fails here instead of giving the cost of the partial way.
	EXPECT_EQ(NavSys()->GetPathCost(WestOfBlock, PocketCenter, Cost), ENavigationQueryResult::Fail);
}

TEST_F(FNavigationWorldTest, ProjectionFindsAPolygonOnlyWithinTheExtent)
{
	struct FCase
	{
		const TCHAR* What;
		FVector Point;
		FVector Extent;
		bool bFound;
		float ExpectedZ;
	};
	// INVALID_NAVEXTENT asks for the default extent, which by these rows reaches 200 down but not
	// 400. The mesh ends the agent's radius inside the floor's edge, at x = -1966: -2080 is 114
	// away and within 200, while -2300 is 334 away and too far for the default. In the last row
	// the floor's mesh starts near y = 234 and the block's top lies at 200, both outside the small
	// box round (0, 100, 0).
	const FCase Cases[] = {
		{TEXT("above the floor, default extent"), FVector(-1000.f, 500.f, 200.f), INVALID_NAVEXTENT, true, 0.f},
		{TEXT("too high for the default extent"), FVector(-1000.f, 500.f, 400.f), INVALID_NAVEXTENT, false, 0.f},
		{TEXT("too high for a small extent"), FVector(-1000.f, 500.f, 100.f), FVector(50.f, 50.f, 50.f), false, 0.f},
		{TEXT("beside the floor, within a wide extent"), FVector(-2080.f, 500.f, 0.f), FVector(200.f, 200.f, 50.f), true, 0.f},
		{TEXT("beside the floor, default extent"), FVector(-2300.f, 500.f, 0.f), INVALID_NAVEXTENT, false, 0.f},
		{TEXT("on top of the block"), FVector(0.f, 0.f, 250.f), INVALID_NAVEXTENT, true, 200.f},
		{TEXT("inside the block's clearance at floor height"), FVector(0.f, 100.f, 0.f), FVector(10.f, 10.f, 50.f), false, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		FNavLocation Location;
		EXPECT_EQ(NavSys()->ProjectPointToNavigation(Case.Point, Location, Case.Extent), Case.bFound) << Case.What << " " << *Location.Location.ToString();
		// On a miss the location is not looked at, and the row's ExpectedZ has no meaning.
		if (Case.bFound)
		{
			EXPECT_NEAR(Location.Location.Z, Case.ExpectedZ, 15.f) << Case.What;
			EXPECT_TRUE(Location.HasNodeRef()) << Case.What;
		}
	}
}

TEST_F(FNavigationWorldTest, RandomReachablePointsStayWithinTheRadiusAndOutOfThePocket)
{
	struct FCase
	{
		const TCHAR* What;
		FVector Origin;
		float Radius;
	};
	// Beside the pocket's wall a wide circle covers polygons inside it, which are not reachable.
	const FCase Cases[] = {
		{TEXT("small circle on the open floor"), FVector(-1000.f, -1000.f, 50.f), 150.f},
		{TEXT("wide circle over the pocket"), FVector(1500.f, 900.f, 0.f), 900.f},
		{TEXT("zero radius"), FVector(-1000.f, 500.f, 0.f), 0.f},
	};
	// A fixed seed makes the draws the same on each run, so a failure can be repeated.
	FMath::RandInit(4711);
	for (const FCase& Case : Cases)
	{
		FNavLocation Start;
		// Distances are measured from the origin's place on the mesh, because the origin itself
		// may float above it, as the first row's does by 50.
		ASSERT_TRUE(NavSys()->ProjectPointToNavigation(Case.Origin, Start)) << Case.What;
		for (int32 Draw = 0; Draw < 40; ++Draw)
		{
			FNavLocation Point;
			// A radius of 0 is valid and has to succeed too; the distance check then leaves only
			// the start itself, within 1 unit.
			ASSERT_TRUE(NavSys()->GetRandomReachablePointInRadius(Case.Origin, Case.Radius, Point)) << Case.What;
			EXPECT_LE(FVector::Dist(Point.Location, Start.Location), Case.Radius + 1.f) << Case.What << " " << *Point.Location.ToString();
			EXPECT_TRUE(IsOnMesh(Point.Location)) << Case.What;
			EXPECT_FALSE(FMath::Abs(Point.Location.X - PocketCenter.X) < 280.f && FMath::Abs(Point.Location.Y - PocketCenter.Y) < 280.f)
				<< Case.What << " reached into the pocket at " << *Point.Location.ToString();
		}
	}
	FNavLocation Unused;
	// At 2000 up the origin is far out of the default extent's reach, so there is no polygon to
	// start from.
	EXPECT_FALSE(NavSys()->GetRandomReachablePointInRadius(FVector(-1000.f, 0.f, 2000.f), 500.f, Unused)) << "an origin off the mesh";
	EXPECT_FALSE(NavSys()->GetRandomReachablePointInRadius(WestOfBlock, -1.f, Unused)) << "a negative radius";
}

TEST_F(FNavigationWorldTest, RaycastStopsAtTheMeshEdge)
{
	struct FCase
	{
		const TCHAR* What;
		FVector Start;
		FVector End;
		bool bHit;
		FVector Expected;
		float Tolerance;
	};
	// The mesh edge lies the agent's radius off the geometry: -(200 + 34) = -234 at the block and
	// -(2000 - 34) = -1966 at the floor's edge. A clear ray reports its own end as the hit point,
	// and a ray that starts off the mesh counts as a hit at its start; both are exact, hence the
	// tolerance of 0.
	const FCase Cases[] = {
		{TEXT("into the block"), WestOfBlock, EastOfBlock, true, FVector(-234.f, 0.f, 0.f), 25.f},
		{TEXT("off the floor's edge"), WestOfBlock, FVector(-3000.f, 0.f, 0.f), true, FVector(-1966.f, 0.f, 0.f), 25.f},
		{TEXT("clear along the floor"), FVector(-1000.f, -1000.f, 0.f), FVector(-1000.f, 1000.f, 0.f), false, FVector(-1000.f, 1000.f, 0.f), 0.f},
		{TEXT("from off the mesh"), FVector(-3000.f, 0.f, 0.f), WestOfBlock, true, FVector(-3000.f, 0.f, 0.f), 0.f},
	};
	for (const FCase& Case : Cases)
	{
		FVector Hit(ForceInit);
		EXPECT_EQ(UNavigationSystemV1::NavigationRaycast(World, Case.Start, Case.End, Hit), Case.bHit) << Case.What;
		EXPECT_NEAR(Hit.X, Case.Expected.X, Case.Tolerance) << Case.What;
		EXPECT_NEAR(Hit.Y, Case.Expected.Y, Case.Tolerance) << Case.What;
	}
}

TEST_F(FNavigationWorldTest, NonFiniteInputAnswersNoResult)
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const float Inf = std::numeric_limits<float>::infinity();
	// One bad component in each, on a different axis, so a check that leaves out an axis shows up.
	const FVector Bad[] = {FVector(NaN, 0.f, 0.f), FVector(0.f, Inf, 0.f), FVector(0.f, 0.f, -Inf)};
	for (const FVector& Point : Bad)
	{
		FNavLocation Location;
		EXPECT_FALSE(NavSys()->ProjectPointToNavigation(Point, Location)) << *Point.ToString();
		// The same values go in as the extent, with a good point, since either argument can spoil
		// the search box.
		EXPECT_FALSE(NavSys()->ProjectPointToNavigation(WestOfBlock, Location, Point)) << "extent " << *Point.ToString();
		FPathFindingQuery Query(nullptr, *NavMesh(), WestOfBlock, Point);
		EXPECT_FALSE(NavSys()->FindPathSync(Query).IsSuccessful()) << *Point.ToString();
		EXPECT_FALSE(NavSys()->TestPathSync(Query)) << *Point.ToString();
		float Cost = 0.f;
		// Any answer but Success will do; which kind of failure it is stays open.
		EXPECT_NE(NavSys()->GetPathCost(Point, EastOfBlock, Cost), ENavigationQueryResult::Success) << *Point.ToString();
		FVector Hit(ForceInit);
		// A bad end gives false, unlike a start off the mesh, which gives true.
		EXPECT_FALSE(UNavigationSystemV1::NavigationRaycast(World, WestOfBlock, Point, Hit)) << *Point.ToString();
	}
}

TEST_F(FNavigationWorldTest, QueriesRunWithTheFilterOfTheGivenClass)
{
	// The first filter shuts out default ground altogether; the second leaves it open at three
	// times the cost.
	const FSharedConstNavQueryFilter NoDefault = UNavigationQueryFilter::GetQueryFilter<UNavigationTestFilter_NoDefaultFlag>(*NavMesh());
	const FSharedConstNavQueryFilter Costly = UNavigationQueryFilter::GetQueryFilter<UNavigationTestFilter_CostlyGround>(*NavMesh());
	// A null class falls back to the mesh's own default filter.
	EXPECT_EQ(UNavigationQueryFilter::GetQueryFilter(*NavMesh(), nullptr), NavMesh()->GetDefaultQueryFilter());
	// Made once per data and class.
	EXPECT_EQ(UNavigationQueryFilter::GetQueryFilter<UNavigationTestFilter_NoDefaultFlag>(*NavMesh()), NoDefault);

	FNavLocation Location;
	EXPECT_TRUE(NavSys()->ProjectPointToNavigation(WestOfBlock, Location, INVALID_NAVEXTENT, NavMesh(), Costly));
	EXPECT_FALSE(NavSys()->ProjectPointToNavigation(WestOfBlock, Location, INVALID_NAVEXTENT, NavMesh(), NoDefault));
	EXPECT_FALSE(NavSys()->FindPathSync(FPathFindingQuery(nullptr, *NavMesh(), WestOfBlock, EastOfBlock, NoDefault)).IsSuccessful());
	FVector Hit(ForceInit);
	// The same ray is clear under the default filter; here it reports a hit because the filter
	// leaves it no ground to cross.
	EXPECT_TRUE(UNavigationSystemV1::NavigationRaycast(World, FVector(-1000.f, -1000.f, 0.f), FVector(-1000.f, 1000.f, 0.f), Hit,
		UNavigationTestFilter_NoDefaultFlag::StaticClass()));

	float PlainCost = 0.f;
	float CostlyCost = 0.f;
	ASSERT_EQ(NavSys()->GetPathCost(WestOfBlock, EastOfBlock, PlainCost), ENavigationQueryResult::Success);
	ASSERT_EQ(NavSys()->GetPathCost(WestOfBlock, EastOfBlock, CostlyCost, NavMesh(), Costly), ENavigationQueryResult::Success);
	// All the ground on the way costs three times as much, so the route stays and the cost
	// triples: about 2070 becomes about 6210, with 1% of the plain cost as slack.
	EXPECT_NEAR(CostlyCost, PlainCost * 3.f, PlainCost * 0.01f);
}

TEST_F(FNavigationWorldTest, OffsetFromCornersPullsTheCornersOffTheBlock)
{
	const FPathFindingResult Result = NavSys()->FindPathSync(FPathFindingQuery(nullptr, *NavMesh(), WestOfBlock, EastOfBlock));
	ASSERT_TRUE(Result.IsSuccessful());
	// The path belongs to Result, which has to stay alive as long as this pointer is used.
	FNavMeshPath* Path = Result.Path->AsNavMeshPath();
	ASSERT_NE(Path, nullptr);
	// Neighbouring polygons of the corridor share one edge, so there is one edge fewer than
	// polygons.
	EXPECT_EQ(Path->GetPathCorridorEdges().Num(), Path->PathCorridor.Num() - 1);
	// A copy, because the offset moves the points in place and After refers to the path's own
	// array.
	const TArray<FNavPathPoint> Before = Path->GetPathPoints();

	Path->OffsetFromCorners(80.f);
	const TArray<FNavPathPoint>& After = Path->GetPathPoints();
	// The comparison by index below needs the same number of points before and after.
	ASSERT_EQ(After.Num(), Before.Num());
	EXPECT_EQ(After[0].Location, Before[0].Location);
	EXPECT_EQ(After.Last().Location, Before.Last().Location);
	// Corners at the block's clearance move out from it, and stay on the mesh.
	for (int32 Index = 1; Index + 1 < After.Num(); ++Index)
	{
		// The larger of |X| and |Y| is half the side of the square round the origin that the point
		// lies on, and the block is centred there. A corner at (-234, 234) gives 234; moved 80
		// outwards along the diagonal it gains about 57 on each axis and gives about 291, well
		// past the 20 asked for.
		const auto Outside = [](const FVector& Point) { return FMath::Max(FMath::Abs(Point.X), FMath::Abs(Point.Y)); };
		EXPECT_GT(Outside(After[Index].Location), Outside(Before[Index].Location) + 20.f) << Index;
		EXPECT_LE(FVector::Dist(After[Index].Location, Before[Index].Location), 80.f + KINDA_SMALL_NUMBER) << Index;
		EXPECT_TRUE(IsOnMesh(After[Index].Location)) << Index;
	}
}
