// The arc throw indicator: its path predicted on a pool thread (bounces, stops, step rate), its
// cylinders and hit meshes placed on the game thread. The tsan preset runs these.
#include "EnemyTelegraphTestTypes.h"
#include "EnemyWorldTest.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"

#include <gtest/gtest.h>

namespace
{
	// A floor whose top is at height 0, and an indicator placed by the test's settings.
	class FEnemyArcThrowTest : public FEnemyWorldTest
	{
	protected:
		// SpawnWall takes a centre and half extents: centre -50 with half height 50 puts the top
		// at 0.
		virtual void SetUp() override
		{
			FEnemyWorldTest::SetUp();
			Floor = SpawnWall(FVector(0.f, 0.f, -50.f), FVector(5000.f, 5000.f, 50.f));
		}

		// Everything is set before RegisterComponent because the tests read the cylinders and hit
		// meshes straight after it. Settings changed later would not be reflected in the number of
		// pieces already made.
		UEnemyTestArcIndicator* AddArc(int32 NumPoints, TArray<FArcHitIndicatorData> HitIndicators = {})
		{
			AActor* Owner = World->SpawnActor<AActor>();
			UEnemyTestArcIndicator* Arc = NewObject<UEnemyTestArcIndicator>(Owner);
			Arc->NumPoints = NumPoints;
			Arc->StaticMesh = NewObject<UStaticMesh>();
			Arc->Material = NewObject<UMaterial>();
			Arc->ArcHitIndicators = MoveTemp(HitIndicators);
			Owner->SetRootComponent(Arc);
			Arc->RegisterComponent();
			return Arc;
		}

		// Points of the path closer than 0.2 to the one before: each bounce leaves one.
		static int32 CountBounces(const TArray<FVector>& Points)
		{
			int32 Bounces = 0;
			// Starts at 1 so that each point has one before it; an empty or single-point path
			// counts 0. Ordinary steps in these throws are far longer than 0.2, for example 600 /
			// 20 = 30 units along the floor.
			for (int32 Index = 1; Index < Points.Num(); ++Index)
			{
				Bounces += FVector::Dist(Points[Index], Points[Index - 1]) < 0.2f ? 1 : 0;
			}
			return Bounces;
		}

		AActor* Floor = nullptr;
	};
}

TEST_F(FEnemyArcThrowTest, ItsCylindersFollowThePathAndTheRestHide)
{
	// 16 points have 15 segments between them, one cylinder each. Offset falls evenly along the
	// arc: cylinder 0 has 15/15 and cylinder 12 has (15 - 12)/15 = 3/15.
	UEnemyTestArcIndicator* Arc = AddArc(16);
	const TArray<UStaticMeshComponent*>& Cylinders = Arc->GetCylinders();
	ASSERT_EQ(Cylinders.Num(), 15);
	EXPECT_EQ(Cylinders[3]->GetName(), TEXT("Cylinder3"));
	EXPECT_FLOAT_EQ(Cast<UMaterialInstanceDynamic>(Cylinders[0]->GetMaterial(0))->K2_GetScalarParameterValue(TEXT("Offset")), 1.f);
	EXPECT_FLOAT_EQ(Cast<UMaterialInstanceDynamic>(Cylinders[12]->GetMaterial(0))->K2_GetScalarParameterValue(TEXT("Offset")), 3.f / 15.f);
	EXPECT_EQ(Cylinders[0]->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_FALSE(Cylinders[0]->IsVisible()) << "hidden until placed";

	// 0.44 s at 20 steps a second, high above the floor: 10 points.
	Arc->Update(FVector(0.f, 0.f, 1000.f), FVector(500.f, 0.f, 0.f), 0.44f, 0.f, -1000.f);
	// Update only starts the prediction, so Finish must come before the points or the cylinders
	// are read. 0.44 x 20 = 8.8 steps is rounded up to 9, which makes the 10 points.
	Arc->Finish();
	const TArray<FVector> Points = Arc->GetPoints();
	ASSERT_EQ(Points.Num(), 10);
	for (int32 Index = 0; Index < Cylinders.Num(); ++Index)
	{
		// 10 points need 9 cylinders, 0 to 8; the other six must stay hidden.
		EXPECT_EQ(Cylinders[Index]->IsVisible(), Index < 9) << Index;
	}
	// The mesh's Z axis along the first segment, as long as it and twice the radius wide.
	const FVector Segment = Points[1] - Points[0];
	EXPECT_TRUE(Cylinders[0]->GetComponentLocation().Equals(Points[0], 1e-2f));
	EXPECT_TRUE(Cylinders[0]->GetComponentTransform().GetUnitAxis(EAxis::Z).Equals(Segment.GetSafeNormal(), 1e-3f));
	// Scale 1 stands for 100 units. At 500 a second a step of 1/20 s covers about 25 units, so the
	// Z scale is about 0.25, and 0.1 is a width of 10.
	EXPECT_TRUE(Cylinders[0]->GetComponentScale().Equals(FVector(0.1f, 0.1f, Segment.Size() / 100.f), 1e-3f)) << TCHAR_TO_UTF8(*Cylinders[0]->GetComponentScale().ToString());

	Arc->SetArcVisibility(false);
	EXPECT_FALSE(Cylinders[0]->IsVisible());
	Arc->SetArcVisibility(true);
	EXPECT_FALSE(Cylinders[0]->IsVisible()) << "shown again only by the next placement";
}

TEST_F(FEnemyArcThrowTest, TheStepRateRisesWithGravityPastTwoThousand)
{
	// 100 points are far more than the 14 expected at most, so the step rate decides the count and
	// not the limit.
	UEnemyTestArcIndicator* Arc = AddArc(100);
	struct FCase
	{
		float Gravity;
		int32 Points;
	};
	// 0.32 s of flight: 7 steps at 20 a second, 10 at 30, 13 at 40.
	for (const FCase& Case : {FCase{0.f, 8}, FCase{-1000.f, 8}, FCase{-3000.f, 11}, FCase{-5000.f, 14}})
	{
		// From a height of 3000 even a gravity of -5000 drops the path only about 256 in 0.32 s,
		// so the floor never cuts it short. A part step counts as a whole one: 0.32 x 30 = 9.6
		// becomes 10 steps, hence 11 points.
		Arc->Update(FVector(0.f, 0.f, 3000.f), FVector(100.f, 0.f, 0.f), 0.32f, 0.f, Case.Gravity);
		Arc->Finish();
		EXPECT_EQ(Arc->GetPoints().Num(), Case.Points) << "gravity " << Case.Gravity;
	}
}

TEST_F(FEnemyArcThrowTest, APathBouncesAtMostItsBouncesAndStopsOnTheClassesItIsGiven)
{
	// Room for three predictions of 10 s each at 20 steps a second, about 600 points, so the limit
	// cannot end a path before its last bounce.
	UEnemyTestArcIndicator* Arc = AddArc(1000);
	const FVector Start(0.f, 0.f, 200.f);
	const FVector Throw(600.f, 0.f, 0.f);

	// Falling 200 under a gravity of 1000 takes about 0.63 s, so it is the floor that ends this
	// path, long before the 10 s are up.
	Arc->Update(Start, Throw, 10.f, 0.f, -1000.f);
	Arc->Finish();
	TArray<FVector> Points = Arc->GetPoints();
	EXPECT_EQ(CountBounces(Points), 0) << "Update never bounces";
	EXPECT_NEAR(Points.Last().Z, 0.f, 1.5f) << "it ends on the floor";
	EXPECT_TRUE(Arc->GetImpactPoint().Equals(Points.Last(), 1.f));

	// Two bounces make three predictions, each starting where the one before ended. That leaves
	// the pairs of nearly equal points CountBounces looks for.
	Arc->UpdateWithBounce(Start, Throw, {}, 10.f, 2, 0.5f, 0.f, -1000.f);
	Arc->Finish();
	Points = Arc->GetPoints();
	EXPECT_EQ(CountBounces(Points), 2) << "three predictions";
	EXPECT_NEAR(Points.Last().Z, 0.f, 1.5f);
	// The first bounce leaves at half the impact speed, mirrored: its first step rises.
	int32 Bounce = 1;
	// Stops at the first point of the second prediction; Bounce - 1 is then the impact on the
	// floor. If no bounce is found the index runs to the end, and the fatal check below keeps the
	// reads in range.
	while (Bounce < Points.Num() && FVector::Dist(Points[Bounce], Points[Bounce - 1]) >= 0.2f)
	{
		++Bounce;
	}
	ASSERT_LT(Bounce + 1, Points.Num());
	EXPECT_GT(Points[Bounce + 1].Z, Points[Bounce].Z);
	// Skips the step that ends at Bounce - 1, which the floor cuts short, and measures the whole
	// one before it. The expected lengths are 600 / 20 = 30 before the bounce and 15 after it.
	const float StepBefore = FVector::Dist2D(Points[Bounce - 2], Points[Bounce - 3]);
	const float StepAfter = FVector::Dist2D(Points[Bounce + 1], Points[Bounce]);
	EXPECT_NEAR(StepAfter / StepBefore, 0.5f, 0.05f) << "half the speed along the floor";

	// The same throw as before except for the list of classes, so the missing bounces can come
	// only from the floor's class being in it.
	Arc->UpdateWithBounce(Start, Throw, {Floor->GetClass()}, 10.f, 2, 0.5f, 0.f, -1000.f);
	Arc->Finish();
	EXPECT_EQ(CountBounces(Arc->GetPoints()), 0) << "the floor's class stops it";
}

TEST_F(FEnemyArcThrowTest, HitMeshesMarkTheEndOfThePathEachByItsOwnEntry)
{
	FArcHitIndicatorData NoMesh;
	FArcHitIndicatorData Facing;
	Facing.IndicatorMesh = NewObject<UStaticMesh>();
	Facing.bRotateToImpactNormal = true;
	FArcHitIndicatorData Hidden;
	Hidden.IndicatorMesh = NewObject<UStaticMesh>();
	Hidden.bShowIndicator = false;
	FArcHitIndicatorData Lifted;
	Lifted.IndicatorMesh = NewObject<UStaticMesh>();
	Lifted.IndicatorTransform = FTransform(FVector(10.f, 0.f, 0.f));
	// The entry without a mesh gets no component, so the positions shift: Meshes[0] belongs to
	// Facing, [1] to Hidden and [2] to Lifted. The component's name keeps the entry's own index,
	// hence ArcHitMesh1 for Meshes[0].
	UEnemyTestArcIndicator* Arc = AddArc(200, {NoMesh, Facing, Hidden, Lifted});
	const TArray<UStaticMeshComponent*>& Meshes = Arc->GetArcHitMeshes();
	ASSERT_EQ(Meshes.Num(), 3) << "one for each entry with a mesh";
	EXPECT_EQ(Meshes[0]->GetName(), TEXT("ArcHitMesh1"));
	EXPECT_EQ(Meshes[0]->GetStaticMesh(), Facing.IndicatorMesh);

	// Thrown at a wall: the path ends on its face, whose normal points back along -X.
	SpawnWall(FVector(600.f, 0.f, 500.f), FVector(50.f, 500.f, 500.f));
	Arc->SetArcVisibility(true);
	Arc->Update(FVector(0.f, 0.f, 500.f), FVector(1000.f, 0.f, 0.f), 2.f, 0.f, -100.f);
	Arc->Finish();
	const FVector End = Arc->GetPoints().Last();
	// The wall's centre at 600 less its half width of 50. The throw arrives after about 0.55 s of
	// its 2 s, having dropped some 15 units, well within the wall's height.
	EXPECT_NEAR(End.X, 550.f, 0.5f);
	EXPECT_TRUE(Meshes[0]->IsVisible());
	EXPECT_TRUE(Meshes[0]->GetComponentLocation().Equals(End, 1e-2f));
	EXPECT_TRUE(Meshes[0]->GetForwardVector().Equals(FVector(-1.f, 0.f, 0.f), 1e-3f)) << "along the wall's normal";
	EXPECT_FALSE(Meshes[1]->IsVisible()) << "its entry shows nothing";
	EXPECT_TRUE(Meshes[2]->IsVisible());
	EXPECT_TRUE(Meshes[2]->GetForwardVector().Equals(FVector::UpVector, 1e-3f)) << "facing up";
	// Facing up turns the marker's X axis to the world's Z, so its offset of (10, 0, 0) becomes 10
	// units upwards instead of 10 along the throw.
	EXPECT_TRUE(Meshes[2]->GetComponentLocation().Equals(End + FVector(0.f, 0.f, 10.f), 1e-2f)) << "its own transform, in its frame";

	// A path that hits nothing still ends with its markers, facing up.
	Arc->Update(FVector(-3000.f, 0.f, 3000.f), FVector(100.f, 0.f, 0.f), 0.2f, 0.f, -100.f);
	Arc->Finish();
	// The entry asks to be turned to the impact normal, but with no impact it takes the upward
	// facing, and the turn from the wall before must not linger.
	EXPECT_TRUE(Meshes[0]->GetComponentLocation().Equals(Arc->GetPoints().Last(), 1e-2f));
	EXPECT_TRUE(Meshes[0]->GetForwardVector().Equals(FVector::UpVector, 1e-3f));
	Arc->SetArcVisibility(false);
	EXPECT_FALSE(Meshes[0]->IsVisible());
}

TEST_F(FEnemyArcThrowTest, ACalculationInFlightIsWaitedForAndNothingHappensOnceTheComponentIsGone)
{
	UEnemyTestArcIndicator* Arc = AddArc(64);
	// Twenty throws without a Finish between them, so a new request can arrive while the last
	// prediction is still running on the pool thread. The final Finish must still leave a usable
	// path.
	for (int32 Throw = 0; Throw < 20; ++Throw)
	{
		Arc->UpdateWithBounce(FVector(0.f, 0.f, 200.f), FVector(100.f + Throw * 20.f, 0.f, 0.f), {}, 3.f, 2, 0.5f, 5.f, -1000.f);
	}
	Arc->Finish();
	EXPECT_GT(Arc->GetPoints().Num(), 2);
	// Starts one more prediction and destroys the owner without waiting for it.
	Arc->UpdateWithBounce(FVector(0.f, 0.f, 200.f), FVector(300.f, 0.f, 0.f), {}, 3.f, 2, 0.5f, 5.f, -1000.f);
	Arc->GetOwner()->Destroy();
	// Runs whatever the prediction has queued for the game thread now that the owner is destroyed,
	// then steps the world once more. There is no expectation after this: getting through both
	// calls is the check.
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	Step();
}
