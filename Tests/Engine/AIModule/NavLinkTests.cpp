/*
 * Checks how navigation links are gathered from a proxy and how path following uses a smart link.
 * The crossing tests split the floor with a wall, put a smart link across it and send a character
 * from west to east. The link claims to move the agent itself, so the walk halts at its near end
 * until the test reports the crossing finished or aborts the move. The wall has to be built into
 * the navigation before a move means anything, and the link has to be in the mesh before a path
 * can use it.
 */
#include "AIMoveTestWorld.h"

#include "Engine/BlockingVolume.h"
#include "NavLinkCustomComponent.h"
#include "NavLinkTestTypes.h"
#include "Navigation/NavLinkProxy.h"
#include "Navigation/PathFollowingComponent.h"
#include "NavigationRelevantData.h"
#include "NavigationSystem.h"

namespace
{
// A wall across the whole floor at x = 500 splits it in two; the smart link crosses it.
const FVector WallCenter(500.f, 0.f, 150.f);
// Both ends lie 120 units from the wall's centre plane: 500 - 380 and 620 - 500.
const FVector LinkLeft(380.f, 0.f, 0.f);
const FVector LinkRight(620.f, 0.f, 0.f);
const FVector WestStart(-1000.f, 600.f, 0.f);
const FVector EastGoal(1500.f, 0.f, 0.f);
}

class FNavLinkProxyTest : public FAIMoveWorldTest
{
protected:
	// A move that only a complete path may start.
	static EPathFollowingRequestResult::Type MoveEast(AAIController& Controller)
	{
		// The last argument refuses partial paths. With it true, a move on the split floor could
		// start and merely walk up to the wall.
		return Controller.MoveToLocation(EastGoal, 50.f, false, true, false, true, nullptr, false);
	}

	void SplitTheFloor()
	{
		// The volume's centre is at x = 500, and its largest scale runs along y so that no way
		// round is left.
		World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, WallCenter, FVector(0.2f, 21.f, 1.5f)));
		// Building at once makes the wall count for the next path request without stepping any
		// frames.
		UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World)->Build();
	}

	AAITestNavLinkProxy* SpawnSmartLink()
	{
		FActorSpawnParameters Params;
		// Construction is deferred so that the links are in place before FinishSpawning. The
		// default point link is dropped to leave the smart link as the one way across.
		Params.bDeferConstruction = true;
		AAITestNavLinkProxy* Proxy = World->SpawnActor<AAITestNavLinkProxy>(Params);
		Proxy->PointLinks.Reset();
		Proxy->bSmartLinkIsRelevant = true;
		Proxy->GetSmartLinkComp()->SetLinkData(LinkLeft, LinkRight, ENavLinkDirection::BothWays);
		// With the identity transform the link's local ends are world positions too, so LinkLeft
		// and LinkRight hold as written.
		Proxy->FinishSpawning(FTransform::Identity);
		// The mesh round the link is built again in the background.
		Step(12);
		return Proxy;
	}
};

TEST_F(FNavLinkProxyTest, PointLinksAndTheSmartLinkTurnWithTheProxy)
{
	FActorSpawnParameters Params;
	ANavLinkProxy* Proxy = World->SpawnActor<ANavLinkProxy>(ANavLinkProxy::StaticClass(), FTransform(FRotator(0.f, 90.f, 0.f), FVector(1000.f, 1000.f, 0.f)), Params);
	ASSERT_NE(Proxy->GetSmartLinkComp(), nullptr);
	EXPECT_EQ(Proxy->GetSmartLinkComp()->GetFName(), FName(TEXT("SmartLinkComp")));
	ASSERT_EQ(Proxy->PointLinks.Num(), 1);
	Proxy->PointLinks[0].Left = FVector(-100.f, 0.f, 0.f);
	Proxy->PointLinks[0].Right = FVector(100.f, 0.f, 0.f);
	// A yaw of 90 turns local (x, y) into (-y, x) before the proxy's position is added. The left
	// end (0, -200) becomes (200, 0) and lands at (1200, 1000); the point link's (-100, 0) becomes
	// (0, -100) and lands at (1000, 900).
	Proxy->GetSmartLinkComp()->SetLinkData(FVector(0.f, -200.f, 0.f), FVector(0.f, 200.f, 0.f), ENavLinkDirection::LeftToRight);

	// The smart link is not part of navigation until it is made relevant.
	FNavigationRelevantData Data;
	NavigationHelper::GatherNavigationData(*Proxy, Data);
	ASSERT_EQ(Data.Modifiers.Links.Num(), 1);
	EXPECT_TRUE(Data.Modifiers.Links[0].Left.Equals(FVector(1000.f, 900.f, 0.f), 0.01f)) << *Data.Modifiers.Links[0].Left.ToString();
	EXPECT_TRUE(Data.Modifiers.Links[0].Right.Equals(FVector(1000.f, 1100.f, 0.f), 0.01f)) << *Data.Modifiers.Links[0].Right.ToString();
	EXPECT_EQ(Data.Modifiers.Links[0].UserId, 0u);

	Proxy->GetSmartLinkComp()->SetNavigationRelevancy(true);
	// A fresh container, so the count of 2 holds the point link and then the smart link, with
	// nothing left from the first gathering.
	FNavigationRelevantData WithSmartLink;
	NavigationHelper::GatherNavigationData(*Proxy, WithSmartLink);
	ASSERT_EQ(WithSmartLink.Modifiers.Links.Num(), 2);
	const FNavigationLink& Smart = WithSmartLink.Modifiers.Links[1];
	EXPECT_TRUE(Smart.Left.Equals(FVector(1200.f, 1000.f, 0.f), 0.01f)) << *Smart.Left.ToString();
	EXPECT_TRUE(Smart.Right.Equals(FVector(800.f, 1000.f, 0.f), 0.01f)) << *Smart.Right.ToString();
	EXPECT_EQ(Smart.Direction, ENavLinkDirection::LeftToRight);
	EXPECT_NE(Smart.UserId, 0u);
	EXPECT_EQ(Smart.UserId, Proxy->GetSmartLinkComp()->GetLinkId());
}

TEST_F(FNavLinkProxyTest, PathFollowingCrossesASmartLinkOnceAndHearsItFinish)
{
	SplitTheFloor();
	AAITestCharacter* Character = Spawn(WestStart);
	AAIController* Controller = ControllerOf(Character);
	ASSERT_NE(Controller, nullptr);
	// This shows that the wall blocks the way. Without it, the later success would not prove that
	// the link was used.
	ASSERT_EQ(MoveEast(*Controller), EPathFollowingRequestResult::Failed) << "the wall splits the floor";

	AAITestNavLinkProxy* Proxy = SpawnSmartLink();
	UAITestNavLink* Link = Cast<UAITestNavLink>(Proxy->GetSmartLinkComp());
	ASSERT_NE(Link, nullptr) << "the proxy's smart link is the class its subclass asked for";
	// Taken after the failed request, so that the wait below ends on the new move and not on
	// something heard earlier.
	const int32 HeardBefore = Heard.Num();
	ASSERT_EQ(MoveEast(*Controller), EPathFollowingRequestResult::RequestSuccessful);
	UPathFollowingComponent* PathFollowing = Controller->GetPathFollowingComponent();

	ASSERT_TRUE(StepUntil([&] { return Link->Started > 0; }));
	EXPECT_EQ(Link->LastPathComp, PathFollowing);
	EXPECT_NEAR(Link->LastDestPoint.X, LinkRight.X, 1.f);
	EXPECT_NEAR(Link->LastDestPoint.Y, LinkRight.Y, 1.f);
	EXPECT_EQ(PathFollowing->GetCurrentCustomLinkOb(), Link);

	// The link moves the agent: path following drives it no more meanwhile (once it has
	// braked from its walk).
	Step(20);
	const FVector AtLink = Character->GetActorLocation();
	EXPECT_LT(FVector::Dist2D(AtLink, LinkLeft), 100.f) << *AtLink.ToString();
	Step(30);
	EXPECT_LT(FVector::Dist2D(Character->GetActorLocation(), AtLink), 5.f);
	EXPECT_EQ(Link->Finished, 0);

	// The test does the link's work by placing the character at the far end, raised 90 units
	// because LinkRight lies on the floor.
	Character->SetActorLocation(LinkRight + FVector(0.f, 0.f, 90.f));
	// Reporting the crossing done releases the link and lets path following walk the rest of the
	// way.
	PathFollowing->FinishUsingCustomLink(Link);
	EXPECT_EQ(Link->Finished, 1);
	EXPECT_EQ(PathFollowing->GetCurrentCustomLinkOb(), nullptr);
	ASSERT_TRUE(StepUntil([&] { return Heard.Num() > HeardBefore; }));
	EXPECT_TRUE(Heard.Last().Result.IsSuccess());
	// The acceptance radius is 50, which leaves 10 units of slack.
	EXPECT_LT(FVector::Dist2D(Character->GetActorLocation(), EastGoal), 60.f);
	EXPECT_EQ(Link->Started, 1);
	EXPECT_EQ(Link->Finished, 1) << "a crossing finishes once";
}

TEST_F(FNavLinkProxyTest, AnAbortedMoveFinishesTheLinkItWasCrossing)
{
	SplitTheFloor();
	AAITestCharacter* Character = Spawn(WestStart);
	AAIController* Controller = ControllerOf(Character);
	AAITestNavLinkProxy* Proxy = SpawnSmartLink();
	UAITestNavLink* Link = Cast<UAITestNavLink>(Proxy->GetSmartLinkComp());
	ASSERT_NE(Link, nullptr);
	ASSERT_EQ(MoveEast(*Controller), EPathFollowingRequestResult::RequestSuccessful);
	ASSERT_TRUE(StepUntil([&] { return Link->Started > 0; }));

	// No frame is stepped after this, so stopping must finish and release the link within the call
	// itself.
	Controller->StopMovement();
	EXPECT_EQ(Link->Finished, 1);
	EXPECT_EQ(Controller->GetPathFollowingComponent()->GetCurrentCustomLinkOb(), nullptr);
}
