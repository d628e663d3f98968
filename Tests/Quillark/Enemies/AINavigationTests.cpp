// The enemies' navigation areas and links: area flags, the proxy that turns its first point link
// into the enemy smart link, and the link's navigation data.
#include "EnemyWorldTest.h"

#include "Game/AI/CorvainNavLinkProxy.h"
#include "Game/AI/Navigation/CorvainNavArea.h"
#include "Game/AI/Navigation/NavArea_Jump.h"
#include "Game/Enemies/CorvainCustomNavLinkComponent.h"
#include "NavAreas/NavArea_Null.h"
#include "NavLinkCustomComponent.h"
#include "NavigationRelevantData.h"

#include <gtest/gtest.h>

namespace
{
using EFlags = ECorvainNavAreaFlags;

// Link builds a point link and SpawnProxy spawns a proxy already holding such links, at the
// identity transform unless a test passes another.
class FAINavigationTest : public FEnemyWorldTest
{
protected:
	// A proxy whose point links are set before it begins play.
	ACorvainNavLinkProxy* SpawnProxy(const TArray<FNavigationLink>& Links, const FTransform& Where = FTransform::Identity)
	{
		FActorSpawnParameters Params;
		// Deferred spawning holds the actor back until FinishSpawning, so the links assigned in
		// between are in place when the proxy initialises. Assigned after a normal spawn, they
		// would come too late for the conversion.
		Params.bDeferConstruction = true;
		ACorvainNavLinkProxy* Proxy = World->SpawnActor<ACorvainNavLinkProxy>(ACorvainNavLinkProxy::StaticClass(), Where, Params);
		Proxy->PointLinks = Links;
		Proxy->FinishSpawning(Where);
		return Proxy;
	}

	static FNavigationLink Link(const FVector& Left, const FVector& Right, ENavLinkDirection::Type Direction, TSubclassOf<UNavArea> Area = nullptr)
	{
		FNavigationLink Out(Left, Right);
		Out.Direction = Direction;
		Out.AreaClass = Area;
		return Out;
	}
};
} // namespace

TEST_F(FAINavigationTest, AnAreaCombinesItsFlagsWhenInitialised)
{
	UCorvainNavArea* Area = NewObject<UCorvainNavArea>(World);
	EXPECT_EQ(Area->GetCorvainAreaFlags(), EFlags::Traversable) << "traversable from construction";
	struct FCase
	{
		TArray<EFlags> Flags;
		uint8 Combined;
	};
	// The pairs are 16 + 2 and 8 + 1. One area serves all three cases, so the 0 after 18 also
	// shows that InitializeArea starts afresh: an empty set keeps nothing of the earlier flags.
	const FCase Cases[] = {{{EFlags::RequireJump, EFlags::RequireDrop}, 18}, {{}, 0}, {{EFlags::Traversable, EFlags::RequireFlight}, 9}};
	for (const FCase& Case : Cases)
	{
		Area->CorvainAreaFlags = TSet<EFlags>(Case.Flags);
		Area->InitializeArea();
		EXPECT_EQ(uint8(Area->GetCorvainAreaFlags()), Case.Combined);
		// The path points of the area carry the same flags.
		EXPECT_EQ(Area->GetAreaFlags(), Case.Combined);
	}
	Area->CorvainAreaFlags = {EFlags::RequireJump, EFlags::RequireDrop};
	Area->InitializeArea();
	EXPECT_FALSE(Area->HasFlags(EFlags::RequireClimb));
	// One shared flag is enough: the area requires a jump but no climb and still matches the pair,
	// so HasFlags asks for any of the flags, not for all of them.
	EXPECT_TRUE(Area->HasFlags(EFlags::RequireJump | EFlags::RequireClimb));
	EXPECT_FALSE(Area->HasFlags(EFlags::Untraversable));
}

TEST_F(FAINavigationTest, TheProxyTurnsItsFirstPointLinkIntoTheEnemyLink)
{
	const FNavigationLink First = Link(FVector(-100.f, 0.f, 0.f), FVector(100.f, 0.f, 50.f), ENavLinkDirection::LeftToRight, UNavArea_Jump::StaticClass());
	const FNavigationLink Second = Link(FVector(0.f, -100.f, 0.f), FVector(0.f, 100.f, 0.f), ENavLinkDirection::BothWays);
	ACorvainNavLinkProxy* Proxy = SpawnProxy({First, Second});
	// The conversion takes the link out of the array, so Second moves up to index 0. Its right
	// end, (0, 100, 0), tells it apart from First.
	ASSERT_EQ(Proxy->PointLinks.Num(), 1);
	EXPECT_EQ(Proxy->PointLinks[0].Right, Second.Right);
	UCorvainCustomNavLinkComponent* Smart = Cast<UCorvainCustomNavLinkComponent>(Proxy->GetSmartLinkComp());
	ASSERT_NE(Smart, nullptr);
	// The engine's proxy creates its smart link component under this name, so the enemy link takes
	// that component's place instead of sitting beside it.
	EXPECT_EQ(Smart->GetFName(), FName(TEXT("SmartLinkComp")));
	FVector Left, Right;
	ENavLinkDirection::Type Direction;
	Smart->GetLinkData(Left, Right, Direction);
	EXPECT_EQ(Left, First.Left);
	EXPECT_EQ(Right, First.Right);
	EXPECT_EQ(Direction, ENavLinkDirection::LeftToRight);
	EXPECT_EQ(Smart->GetEnabledArea(), UNavArea_Jump::StaticClass());
	EXPECT_TRUE(Smart->IsEnabled());
	EXPECT_TRUE(Smart->IsNavigationRelevant());
	EXPECT_TRUE(Proxy->bSmartLinkIsRelevant);
	EXPECT_EQ(Smart->GetOwnerProxy(), Proxy);
	// Without point links nothing is converted, but the link still learns its proxy.
	ACorvainNavLinkProxy* Bare = SpawnProxy({});
	EXPECT_FALSE(Bare->bSmartLinkIsRelevant);
	EXPECT_EQ(Cast<UCorvainCustomNavLinkComponent>(Bare->GetSmartLinkComp())->GetOwnerProxy(), Bare);
	// With the conversion off the point links stay as they are.
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	ACorvainNavLinkProxy* Kept = World->SpawnActor<ACorvainNavLinkProxy>(ACorvainNavLinkProxy::StaticClass(), FTransform::Identity, Params);
	Kept->PointLinks = {First, Second};
	// Has to be set before FinishSpawning, as the links are converted by the time that call
	// returns.
	Kept->bConvertToSmartLinks = false;
	Kept->FinishSpawning(FTransform::Identity);
	EXPECT_EQ(Kept->PointLinks.Num(), 2);
}

TEST_F(FAINavigationTest, TheLinkDataTurnsWithTheProxy)
{
	// A yaw of 90 degrees turns +X into +Y: (100, 0, 0) becomes (0, 100, 0) and, moved by (1000,
	// 500, 0), ends at (1000, 600, 0). The right end goes from (300, 0, 20) to (1000, 800, 20),
	// its height untouched by the yaw.
	const FTransform Turned(FRotator(0.f, 90.f, 0.f), FVector(1000.f, 500.f, 0.f));
	const TPair<ENavLinkDirection::Type, int32> Directions[] = {{ENavLinkDirection::BothWays, 0}, {ENavLinkDirection::LeftToRight, 1}, {ENavLinkDirection::RightToLeft, -1}};
	for (const TPair<ENavLinkDirection::Type, int32>& Case : Directions)
	{
		ACorvainNavLinkProxy* Proxy = SpawnProxy({Link(FVector(100.f, 0.f, 0.f), FVector(300.f, 0.f, 20.f), Case.Key)}, Turned);
		FVector Left, Right;
		// 7 is none of the expected values, so a direction that is never written fails every case,
		// BothWays with its 0 included.
		int32 Direction = 7;
		Proxy->GetNavLinkData(Left, Right, Direction);
		EXPECT_TRUE(Left.Equals(FVector(1000.f, 600.f, 0.f), 1e-3f)) << TCHAR_TO_UTF8(*Left.ToString());
		EXPECT_TRUE(Right.Equals(FVector(1000.f, 800.f, 20.f), 1e-3f)) << TCHAR_TO_UTF8(*Right.ToString());
		EXPECT_EQ(Direction, Case.Value);
	}
}

TEST_F(FAINavigationTest, TheEnemyLinkSnapsWideAndNeverProjectsItsEnds)
{
	ACorvainNavLinkProxy* Proxy = SpawnProxy({Link(FVector(-100.f, 0.f, 0.f), FVector(100.f, 0.f, 0.f), ENavLinkDirection::BothWays)});
	FNavigationRelevantData Data;
	Proxy->GetSmartLinkComp()->GetNavigationData(Data);
	ASSERT_EQ(Data.Modifiers.Links.Num(), 1);
	const FNavigationLink& Out = Data.Modifiers.Links[0];
	// In the engine a project height or fall length above 0 drops the left or right end onto the
	// ground below; at 0 both ends stay where the link puts them.
	EXPECT_EQ(Out.LeftProjectHeight, 0.f);
	EXPECT_EQ(Out.MaxFallDownLength, 0.f);
	EXPECT_EQ(Out.SnapRadius, 300.f);
	EXPECT_TRUE(Data.Modifiers.Areas.IsEmpty());
}
