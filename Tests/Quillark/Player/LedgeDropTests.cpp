#include "Components/BoxComponent.h"
#include "CorvainGeometryUtil.h"
#include "Engine/World.h"
#include "Game/Player/LedgeDropData.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NavFloorCoopTest.h"
#include "Player/PlayerCharacterTestAccess.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

#include <gtest/gtest.h>

namespace
{
	// A platform whose top is at z 0 and whose +X edge is at x 200, over a floor 300 below; the
	// search stands 50 from that edge, 50 above the platform.
	class FLedgeDropTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Ledge(FVector(0.f, 0.f, -10.f), FVector(200.f, 200.f, 10.f));
			Ledge(FVector(0.f, 0.f, -310.f), FVector(2000.f, 2000.f, 10.f));
		}

		// Level geometry as the search sees it: it blocks the probes, the sweeps pass its faces.
		void Ledge(const FVector& Center, const FVector& HalfExtent)
		{
			APlayerTestBlock* Block = APlayerTestBlock::Spawn(World, Center, HalfExtent);
			Block->Box->SetCollisionResponseToChannel(ECC_GameTraceChannel17, ECR_Overlap);
		}

		// One call, then the frame in which its queries run.
		bool Call()
		{
			const bool bFound = UCorvainGeometryUtil::FindLedgeDrops(World, Origin, Params, Data, Drops, nullptr);
			Step();
			return bFound;
		}

		FVector Origin = FVector(150.f, 0.f, 50.f);
		FLedgeDropQueryParams Params;
		FLedgeDropsAsyncData Data;
		TArray<FLedgeDropData> Drops;
	};
}

TEST_F(FLedgeDropTest, TheFanSpreadsEvenlyRoundTheBaseYawWithoutRepeatingAFullCircle)
{
	struct FCase
	{
		float ArcAngle;
		int32 SectionCount;
		TArray<float> Offsets;
	};
	const FCase Cases[] = {
		{180.f, 0, {-90.f, 0.f, 90.f}},
		{360.f, 1, {-180.f, -90.f, 0.f, 90.f}},
		{90.f, 2, {-45.f, -30.f, -15.f, 0.f, 15.f, 30.f, 45.f}},
		{-180.f, 0, {-90.f, 0.f, 90.f}},
		{720.f, 0, {-180.f, 0.f}},
		{0.f, 3, {0.f}},
	};
	Params.BaseYaw = 30.f;
	for (const FCase& Case : Cases)
	{
		Params.ArcAngle = Case.ArcAngle;
		Params.SectionCount = Case.SectionCount;
		Data.ClearData();
		UCorvainGeometryUtil::FindLedgeDrops(World, Origin, Params, Data, Drops, nullptr);
		ASSERT_EQ(Data.SweepRequests.Num(), Case.Offsets.Num()) << Case.ArcAngle;
		for (int32 Index = 0; Index < Case.Offsets.Num(); ++Index)
		{
			const FLedgeSweepRequest& Sweep = Data.SweepRequests[Index];
			const float Yaw = FMath::RadiansToDegrees(FMath::Atan2(Sweep.Direction.Y, Sweep.Direction.X));
			EXPECT_NEAR(FRotator::NormalizeAxis(Yaw - 30.f - Case.Offsets[Index]), 0.f, 1e-2f) << Case.ArcAngle << " #" << Index;
			EXPECT_NEAR(Sweep.SweepStart.Z, Origin.Z - 36.5f, 1e-3f) << "the sweeps run half of 20 and the step height below the centre";
			EXPECT_NEAR(FVector::Dist2D(Sweep.SweepStart, Origin), Params.MaxDistance, 1e-2f) << "from the far end in";
		}
	}
}

TEST_F(FLedgeDropTest, AnEdgeNearTheCharacterBecomesADropOnTheThirdCall)
{
	EXPECT_FALSE(Call()) << "the sweeps are only queued";
	EXPECT_EQ(Data.SweepRequests.Num(), 3);
	EXPECT_NEAR(Data.GroundPoint.Z, 0.f, 1e-3f) << "the ground under the centre, found without a ground hit";
	EXPECT_FALSE(Call()) << "their hits queue the probes";
	ASSERT_EQ(Data.PendingSections.Num(), 1) << "only the sweep ahead meets an edge within reach";
	ASSERT_TRUE(Call());
	ASSERT_EQ(Drops.Num(), 1);
	const FLedgeDropData& Drop = Drops[0];
	EXPECT_TRUE(Drop.EdgeLocation.Equals(FVector(200.f, 0.f, 0.f), 1.f)) << *Drop.EdgeLocation.ToString();
	EXPECT_TRUE(Drop.EdgeNormal.Equals(FVector(1.f, 0.f, 0.f), 1e-3f));
	EXPECT_NEAR(Drop.EdgeDistance, 50.f, 1.f);
	EXPECT_NEAR(Drop.YawToEdge, 0.f, 0.5f);
	EXPECT_TRUE(Drop.DropLocation.Equals(Drop.EdgeLocation + FVector(51.f, 1.f, 1.f), 1e-3f)) << "a radius out along the normal, and one unit on every axis";
	EXPECT_NEAR(Drop.DropHeight, 301.f, 1.f) << "from a unit above the drop point down to the floor, less that unit";
	EXPECT_TRUE(Call()) << "every later call tells of two calls before";
}

// The platform's side is upright: it is an edge's face only while upright faces are steeper than
// the walkable floor angle; a character that could walk up it finds no edge there.
TEST_F(FLedgeDropTest, AFaceTheCharacterCouldWalkOnIsNoEdge)
{
	const TPair<float, int32> Cases[] = {{89.f, 1}, {91.f, 0}};
	for (const TPair<float, int32>& Case : Cases)
	{
		Params.WalkableFloorAngle = Case.Key;
		Data.ClearData();
		Call();
		Call();
		EXPECT_EQ(Data.PendingSections.Num(), Case.Value) << "walkable floor angle " << Case.Key;
		EXPECT_EQ(Call(), Case.Value > 0) << "walkable floor angle " << Case.Key;
	}
}

TEST_F(FLedgeDropTest, NoDropWhereTheProbeBeyondTheEdgeIsNotFree)
{
	// A wall just past the edge fills the probe's place.
	Ledge(FVector(260.f, 0.f, 100.f), FVector(20.f, 300.f, 100.f));
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_FALSE(Call()) << Index;
	}
}

TEST_F(FLedgeDropTest, AClearedOrExpiredPipelineStartsAfresh)
{
	Params.HeightTraceLength = 0.f;
	Call();
	Call();
	ASSERT_TRUE(Call());
	EXPECT_EQ(Drops[0].DropHeight, -1.f) << "no height trace";
	EXPECT_EQ(Data.PendingSections[0].HeightTraceHandles.Num(), 0);

	Data.ClearData();
	EXPECT_FALSE(Call());
	EXPECT_FALSE(Call());
	EXPECT_TRUE(Call());

	// Two frames without a call: the queries waiting to be read have expired.
	Step();
	Step();
	EXPECT_FALSE(Call()) << "expired probes give no drops";
	EXPECT_FALSE(Call()) << "nor do sweeps whose results were never read";
	EXPECT_TRUE(Call()) << "the sweeps queued after the pause are read as usual";
}

// One section made by hand, its probe answered: the drop's yaw to the edge (an edge straight
// over the origin reads as 90 degrees) and the repeats that are left out.
TEST_F(FLedgeDropTest, ASectionGivesOneDropWithItsYawUnlessItRepeatsAnEdge)
{
	Params.BaseYaw = 30.f;
	Params.SectionCount = 2;
	Params.HeightTraceLength = 0.f;
	const FVector Ground(0.f, 0.f, 0.f);
	const auto MakeSection = [this](const FVector& Edge)
	{
		FLedgeDropHitsData Section;
		Section.Hits.AddDefaulted();
		Section.EdgePoints.Add(Edge);
		Section.DropPoints.Add(Edge + FVector(1.f));
		// High over everything: a free probe.
		Section.OverlapHandles.Add(World->AsyncOverlapByChannel(FVector(0.f, 0.f, 5000.f), FQuat::Identity, ECC_GameTraceChannel8, FCollisionShape::MakeSphere(10.f)));
		return Section;
	};
	struct FCase
	{
		const char* Name;
		FVector Edge;
		int32 SectionIndex;
		bool bAdded;
		float YawToEdge;
	};
	const FCase Cases[] = {
		{"due -Y", FVector(0.f, -100.f, 0.f), 0, true, 120.f},
		{"straight over the origin", FVector(0.f, 0.f, 20.f), 0, true, -60.f},
		{"wrapped once", FVector(-100.f, -1.f, 0.f), 0, true, -150.573f},
		{"the last one again", FVector(-100.5f, -1.5f, 0.f), 0, false, 0.f},
		{"the first one again in the last section", FVector(0.f, -100.5f, 0.f), 1, false, 0.f},
		{"the first one again, not in the last section", FVector(0.5f, -100.f, 0.f), 0, true, 119.714f},
		{"no distance", Ground, 0, false, 0.f},
	};
	TArray<FLedgeDropData> Results;
	for (const FCase& Case : Cases)
	{
		const FLedgeDropHitsData Section = MakeSection(Case.Edge);
		Step();
		const int32 Before = Results.Num();
		EXPECT_EQ(UCorvainGeometryUtil::ProcessSweepData(World, Ground, Section, Params, Case.SectionIndex, Results), Case.bAdded) << Case.Name;
		ASSERT_EQ(Results.Num(), Before + (Case.bAdded ? 1 : 0)) << Case.Name;
		if (Case.bAdded)
		{
			EXPECT_NEAR(Results.Last().YawToEdge, Case.YawToEdge, 0.01f) << Case.Name;
			EXPECT_EQ(Results.Last().DropHeight, -1.f) << Case.Name;
		}
	}
}

// Each machine searches for drops round its own player only (its camera is what reads them), and
// never round the other machine's player (the navigation tests' co-op pair stands on a floor).
TEST_F(FNavFloorCoopTest, EachMachineSearchesForDropsRoundItsOwnPlayerOnly)
{
	struct FRow
	{
		const TCHAR* What;
		const APlayerCharacter* Character;
		bool bSearches;
	};
	const FRow Rows[] = {
		{TEXT("the host's player on the host"), HostOnServer(), true},
		{TEXT("the client's player on the host"), ClientOnServer(), false},
		{TEXT("the client's player on the client"), ClientOnClient(), true},
	};
	const auto Grounded = [&Rows] {
		for (const FRow& Row : Rows)
		{
			if (Row.Character == nullptr || !Row.Character->GetCharacterMovement()->IsMovingOnGround())
			{
				return false;
			}
		}
		return true;
	};
	ASSERT_TRUE(StepUntil(Grounded)) << "every player stands on the floor";
	Step(2);
	for (const FRow& Row : Rows)
	{
		EXPECT_EQ(FPlayerCharacterTestAccess::GetQueuedLedgeSweeps(*Row.Character) > 0, Row.bSearches) << Row.What;
	}
}
