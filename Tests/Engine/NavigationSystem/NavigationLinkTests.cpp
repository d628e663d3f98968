/*
 * Joins a walled pocket to the floor outside it with custom links and checks which paths then
 * exist. The pocket cannot be reached without a link, so a complete path into it proves that the
 * link was used. SpawnLink registers a link and waits for the tiles, FindPath asks for complete
 * paths only, and LinkStarts picks the link points out of the answer. A changed link shows in
 * paths only once the tiles are rebuilt, while the lookup by id follows registration at once.
 */
#include "NavigationTestWorld.h"

#include "NavAreas/NavArea_Default.h"
#include "NavLinkCustomComponent.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationRelevantData.h"
#include "NavigationSystem.h"
#include "NavigationTestAreas.h"

namespace
{
// Either side of the pocket's west wall (x = 1200).
const FVector OutsidePocket(900.f, 1500.f, 0.f);
const FVector InsidePocket(1500.f, 1500.f, 0.f);
// Well away from the link's outer end, so a path has ground to walk before the link and the link
// start is not also the path's first point.
const FVector FarOutside(0.f, 1500.f, 0.f);
}

class FNavigationLinkTest : public FNavigationWorldTest
{
protected:
	// A custom link between two world points, on an actor of its own (no root: world frame).
	UNavLinkCustomComponent* SpawnLink(const FVector& Left, const FVector& Right, ENavLinkDirection::Type Direction,
		TSubclassOf<UNavArea> AreaClass = UNavArea_Default::StaticClass())
	{
		AActor* Owner = World->SpawnActor<AActor>();
		UNavLinkCustomComponent* Link = NewObject<UNavLinkCustomComponent>(Owner);
		// Ends, direction and area are set before registering, so the link joins the mesh complete
		// and a single wait for the tiles is enough.
		Link->SetLinkData(Left, Right, Direction);
		Link->SetEnabledArea(AreaClass);
		Link->RegisterComponent();
		StepUntilTilesBuilt();
		return Link;
	}

	FPathFindingResult FindPath(const FVector& From, const FVector& To) const
	{
		FPathFindingQuery Query(nullptr, *NavMesh(), From, To);
		// With partial paths allowed, a path that stops outside the wall would also count as
		// successful and hide a missing link.
		Query.SetAllowPartialPaths(false);
		return NavSys()->FindPathSync(Query);
	}

	// The path's link starts.
	static TArray<const FNavPathPoint*> LinkStarts(const FPathFindingResult& Result)
	{
		// The pointers lead into the result's own path points, so the result has to outlive the
		// returned array.
		TArray<const FNavPathPoint*> Starts;
		for (const FNavPathPoint& Point : Result.Path->GetPathPoints())
		{
			if (FNavMeshNodeFlags(Point.Flags).IsNavLink())
			{
				Starts.Add(&Point);
			}
		}
		return Starts;
	}
};

TEST_F(FNavigationLinkTest, ALinkIsCrossedOnlyTheWaysItAllows)
{
	struct FCase
	{
		ENavLinkDirection::Type Direction;
		bool bIn;
		bool bOut;
	};
	// Left is outside the pocket, right inside.
	const FCase Cases[] = {
		{ENavLinkDirection::BothWays, true, true},
		{ENavLinkDirection::LeftToRight, true, false},
		{ENavLinkDirection::RightToLeft, false, true},
	};
	// The baseline: without a link there is no way in.
	ASSERT_FALSE(FindPath(FarOutside, InsidePocket).IsSuccessful());
	for (const FCase& Case : Cases)
	{
		UNavLinkCustomComponent* Link = SpawnLink(OutsidePocket, InsidePocket, Case.Direction);
		EXPECT_EQ(FindPath(FarOutside, InsidePocket).IsSuccessful(), Case.bIn) << int32(Case.Direction);
		EXPECT_EQ(FindPath(InsidePocket, FarOutside).IsSuccessful(), Case.bOut) << int32(Case.Direction);
		// The link has to go before the next case, or a leftover two-way link would open the
		// direction that case expects to be shut.
		Link->GetOwner()->Destroy();
		StepUntilTilesBuilt();
		EXPECT_FALSE(FindPath(FarOutside, InsidePocket).IsSuccessful()) << "the link outlived its actor";
	}
}

TEST_F(FNavigationLinkTest, ThePathMarksTheLinkStartWithItsIdAndArea)
{
	UNavLinkCustomComponent* Link = SpawnLink(OutsidePocket, InsidePocket, ENavLinkDirection::BothWays, UNavigationTestArea_Jump::StaticClass());
	// Id 0 stands for no custom link: ordinary path points carry it, and looking it up gives null.
	ASSERT_NE(Link->GetLinkId(), 0u);
	EXPECT_EQ(NavSys()->GetCustomLink(Link->GetLinkId()), Link);

	const FPathFindingResult Result = FindPath(FarOutside, InsidePocket);
	ASSERT_TRUE(Result.IsSuccessful());
	const TArray<const FNavPathPoint*> Starts = LinkStarts(Result);
	ASSERT_EQ(Starts.Num(), 1);
	const FNavPathPoint& Start = *Starts[0];
	EXPECT_EQ(Start.CustomLinkId, Link->GetLinkId());
	EXPECT_NEAR(Start.Location.X, OutsidePocket.X, 1.f);
	EXPECT_NEAR(Start.Location.Y, OutsidePocket.Y, 1.f);
	// The area's flags as its init hook settled them, in the upper 16 bits.
	EXPECT_EQ(FNavMeshNodeFlags(Start.Flags).AreaFlags, 1 | 2);
	// The area id is the one this mesh gave the class, so it is asked for instead of written as a
	// number.
	EXPECT_EQ(FNavMeshNodeFlags(Start.Flags).Area, uint8(NavMesh()->GetAreaID(UNavigationTestArea_Jump::StaticClass())));
	// The next corner is the link's other end.
	const int32 StartIndex = int32(Starts[0] - Result.Path->GetPathPoints().GetData());
	// The index is the distance between two pointers into the same array, which holds because
	// LinkStarts returns addresses and not copies.
	EXPECT_NEAR(Result.Path->GetPathPoints()[StartIndex + 1].Location.X, InsidePocket.X, 1.f);
	for (const FNavPathPoint& Point : Result.Path->GetPathPoints())
	{
		if (&Point != &Start)
		{
			EXPECT_EQ(Point.CustomLinkId, 0u);
		}
	}
}

TEST_F(FNavigationLinkTest, ADisabledLinkLeavesTheMeshAndAGoneOneLeavesTheRegistry)
{
	UNavLinkCustomComponent* Link = SpawnLink(OutsidePocket, InsidePocket, ENavLinkDirection::BothWays);
	ASSERT_TRUE(FindPath(FarOutside, InsidePocket).IsSuccessful());

	Link->SetEnabled(false);
	EXPECT_TRUE(FindPath(FarOutside, InsidePocket).IsSuccessful()) << "queries answer from the old tiles until the new ones are in";
	StepUntilTilesBuilt();
	EXPECT_FALSE(FindPath(FarOutside, InsidePocket).IsSuccessful());
	Link->SetEnabled(true);
	StepUntilTilesBuilt();
	EXPECT_TRUE(FindPath(FarOutside, InsidePocket).IsSuccessful());

	// Read while the link is still registered, so the lookup afterwards asks for the id it really
	// had.
	const uint32 Id = Link->GetLinkId();
	Link->UnregisterComponent();
	EXPECT_EQ(NavSys()->GetCustomLink(Id), nullptr);
	StepUntilTilesBuilt();
	EXPECT_FALSE(FindPath(FarOutside, InsidePocket).IsSuccessful());
}

TEST_F(FNavigationLinkTest, ALinkRegisteringUnderATakenIdGetsANewOne)
{
	UNavLinkCustomComponent* First = SpawnLink(OutsidePocket, InsidePocket, ENavLinkDirection::BothWays);
	AActor* Owner = World->SpawnActor<AActor>();
	UNavLinkCustomComponent* Second = NewObject<UNavLinkCustomComponent>(Owner);
	// The clash is set up before registering, because registration is where it gets settled: the
	// newcomer changes its id and the first link keeps its own. Second has no ends set and no
	// tiles are awaited, since only the lookup by id matters here.
	Second->UpdateLinkId(First->GetLinkId());
	Second->RegisterComponent();
	EXPECT_NE(Second->GetLinkId(), First->GetLinkId());
	EXPECT_EQ(NavSys()->GetCustomLink(First->GetLinkId()), First);
	EXPECT_EQ(NavSys()->GetCustomLink(Second->GetLinkId()), Second);
	EXPECT_EQ(NavSys()->GetCustomLink(0), nullptr);
}
