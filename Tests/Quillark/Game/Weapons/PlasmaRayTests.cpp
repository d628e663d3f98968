#include "GadgetTestTypes.h"
#include "WeaponWorldTest.h"

// The plasma ray's chain: growth, sub-steps, contacts and turning.
namespace
{
	class FPlasmaRayTest : public FWeaponWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FWeaponWorldTest::SetUp();
			Owner = World->SpawnActor<AGadgetTestWall>(FVector(0.f, 0.f, 2000.f), FRotator::ZeroRotator);
			Owner->Box->SetCollisionEnabled(ECollisionEnabled::NoCollision);
			Ray = NewObject<UInspectedPlasmaRay>(Owner, TEXT("Ray"));
			Ray->RegisterComponent();
			Hits = NewObject<URayHitRecorder>();
			Hits->AddToRoot();
			Ray->OnRayHit.AddDynamic(Hits, &URayHitRecorder::Hit);
		}
		virtual void TearDown() override
		{
			Hits->RemoveFromRoot();
			FWeaponWorldTest::TearDown();
		}

		void Tick(float DeltaTime) { Ray->TickComponent(DeltaTime, LEVELTICK_All, nullptr); }

		// Long enough for the chain to reach its full length and settle.
		void Grow()
		{
			for (int32 Frame = 0; Frame < 900; ++Frame)
			{
				Tick(0.1f);
			}
		}

		static float AngleBetween(const FVector& A, const FVector& B)
		{
			return FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(FVector::DotProduct(A.GetSafeNormal(), B.GetSafeNormal()), -1.f, 1.f)));
		}

		AGadgetTestWall* Owner = nullptr;
		UInspectedPlasmaRay* Ray = nullptr;
		URayHitRecorder* Hits = nullptr;
	};
}

TEST_F(FPlasmaRayTest, StartingMakesTwoPointsAtTheStartAndStoppingEmptiesTheChain)
{
	Ray->StartFiring();
	EXPECT_EQ(Ray->GetSplinePoints(), (TArray<FVector>{Owner->GetActorLocation(), Owner->GetActorLocation()}));
	EXPECT_TRUE(Ray->IsComponentTickEnabled());
	Tick(0.5f);
	Ray->StopFiring();
	EXPECT_TRUE(Ray->GetSplinePoints().IsEmpty());
	EXPECT_FALSE(Ray->IsComponentTickEnabled());
}

TEST_F(FPlasmaRayTest, AStillChainGrowsToItsCountSpacedAlongTheStartDirection)
{
	Ray->StartFiring();
	Grow();
	const TArray<FVector> Points = Ray->GetSplinePoints();
	ASSERT_EQ(Points.Num(), Ray->ControlPointCount);
	for (int32 Index = 1; Index < Points.Num(); ++Index)
	{
		const FVector Expected = Owner->GetActorLocation() + FVector(100.f * Index, 0.f, 0.f);
		EXPECT_NEAR(FVector::Dist(Points[Index], Expected), 0.f, 1.f) << Index;
	}
}

TEST_F(FPlasmaRayTest, AWallCutsTheChainWhereTheSphereStopsEverySubStep)
{
	// Its face 250 ahead of the start.
	World->SpawnActor<AGadgetTestWall>(Owner->GetActorLocation() + FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	Ray->StartFiring();
	Grow();
	const TArray<FVector> Points = Ray->GetSplinePoints();
	ASSERT_GE(Points.Num(), 3);
	EXPECT_NEAR(Points.Last().X - Owner->GetActorLocation().X, 240.f, 0.5f) << "the sphere of 10 stops at the face";
	EXPECT_LE(Points.Num(), 4) << "no point beyond the cut segment";

	// A frame of 0.1 s is three sub-steps of 1/30 s (and a sliver more when rounding leaves one).
	Hits->Steps.Reset();
	Tick(0.1f);
	ASSERT_GE(Hits->Steps.Num(), 3);
	ASSERT_LE(Hits->Steps.Num(), 4);
	float Total = 0.f;
	for (int32 Index = 0; Index < Hits->Steps.Num(); ++Index)
	{
		Total += Hits->Steps[Index];
		if (Index < 3)
		{
			EXPECT_NEAR(Hits->Steps[Index], 1.f / 30.f, 1e-6f) << Index;
		}
	}
	EXPECT_NEAR(Total, 0.1f, 1e-5f);
}

TEST_F(FPlasmaRayTest, ATurnClosesToFiveDegreesInOneSubStepThenTurnsAtTheRotationSpeed)
{
	Ray->StartFiring();
	Grow();
	const TArray<FVector> Before = Ray->GetSplinePoints();
	Owner->SetActorRotation(FRotator(0.f, 90.f, 0.f));
	Tick(1.f / 30.f);
	const TArray<FVector> After = Ray->GetSplinePoints();
	ASSERT_EQ(After.Num(), Before.Num());
	// Point 0's direction: 90 - (85 + 45 / 30) = 3.5 degrees off; the next sub-step turns 1.5 more.
	const FVector Forward = FVector(0.f, 1.f, 0.f);
	for (int32 Index = 1; Index < After.Num(); ++Index)
	{
		// The locations trail at the move speed, faster further out (a point pulled back onto
		// its segment's length may move a little more).
		const float MaxMove = (2.f / Ray->ControlPointCount * Index + 1.f) * Ray->MoveSpeed / 30.f;
		EXPECT_LE(FVector::Dist(After[Index], Before[Index]), MaxMove * 1.01f) << Index;
	}
	// Every point closes on its predecessor's direction down to 5 degrees (point 0:
	// 90 - (85 + 45 / 30) = 3.5), then turns at most 45 degrees a second.
	TArray<FVector> Directions = Ray->GetDirections();
	EXPECT_NEAR(AngleBetween(Directions[0], Forward), 3.5f, 0.01f);
	for (int32 Index = 1; Index < Directions.Num(); ++Index)
	{
		EXPECT_LE(AngleBetween(Directions[Index], Directions[Index - 1]), 5.f + 1e-3f) << Index;
	}
	Tick(1.f / 30.f);
	Directions = Ray->GetDirections();
	EXPECT_NEAR(AngleBetween(Directions[0], Forward), 2.f, 0.01f);
}
