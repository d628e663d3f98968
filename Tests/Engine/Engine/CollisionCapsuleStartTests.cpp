// Overlaps of a capsule and sweeps that report no initial overlaps answer which boxes a capsule
// starts inside without the collision library's depth search: they must name the same bodies,
// and the sweeps the same hits, as the contact test they replace.
#include "CollisionTestWorld.h"

#include "Components/PrimitiveComponent.h"
#include "Private/CollisionScene.h"
#include "Private/CollisionShapeGeometry.h"

#include <gtest/gtest.h>

namespace
{
	class FCollisionCapsuleStartTest : public FCollisionWorldTest
	{
	protected:
		void SpawnScene()
		{
			Boxes.Add(RootOf(SpawnBox(World, TEXT("Floor"), FVector(0.f, 0.f, -10.f), FVector(400.f, 400.f, 10.f))));
			AActor* Turned = SpawnBox(World, TEXT("Turned"), FVector(0.f, 250.f, 90.f), FVector(60.f, 30.f, 80.f));
			Turned->SetActorRotation(FRotator(20.f, 35.f, 10.f));
			Boxes.Add(RootOf(Turned));
			// Thinner than the box margin the library gives other boxes.
			Boxes.Add(RootOf(SpawnBox(World, TEXT("Thin"), FVector(-250.f, 0.f, 80.f), FVector(0.02f, 80.f, 80.f))));
			// Not a box: still the contact test.
			SpawnSphere(World, TEXT("Ball"), FVector(250.f, 0.f, 60.f), 40.f);
			World->GetCollisionScene()->EndFrame();
		}

		static TArray<const UPrimitiveComponent*> Bodies(const FCollisionSceneHits& Hits, bool bInitial)
		{
			TArray<const UPrimitiveComponent*> Found;
			for (const FCollisionSceneHit& Hit : Hits)
			{
				if (Hit.bStartPenetrating == bInitial)
				{
					Found.AddUnique(Hit.Component);
				}
			}
			Found.Sort([](const UPrimitiveComponent& A, const UPrimitiveComponent& B) { return &A < &B; });
			return Found;
		}

		// Whether the capsule's surface lies within a tenth of a unit of a box's: there the
		// library's rounded box edges and its search's tolerance may answer either way.
		bool IsOnABoxSurface(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Pos) const
		{
			const FVector Axis = Rot.RotateVector(FVector(0.f, 0.f, Shape.GetCapsuleAxisHalfLength()));
			for (const UPrimitiveComponent* Box : Boxes)
			{
				const FTransform Pose = Box->GetComponentTransform();
				const double Distance = SegmentToBoxDistance(Pose.InverseTransformPositionNoScale(Pos - Axis), Pose.InverseTransformPositionNoScale(Pos + Axis),
					Box->GetCollisionShape().GetBox());
				if (FMath::Abs(Distance - Shape.GetCapsuleRadius()) < 0.1)
				{
					return true;
				}
			}
			return false;
		}

		TArray<const UPrimitiveComponent*> Boxes;
	};
}

TEST_F(FCollisionCapsuleStartTest, TheBodiesACapsuleStartsInsideAreThoseOfTheContactTest)
{
	SpawnScene();
	const FCollisionScene& Scene = *World->GetCollisionScene();
	FCollisionSceneFilter Filter;
	Filter.Channel = ECC_Pawn;
	Filter.QueryResponses.SetAllChannels(ECR_Block);
	const FCollisionShape Shapes[] = {FCollisionShape::MakeCapsule(34.f, 88.f), FCollisionShape::MakeCapsule(20.f, 20.f), FCollisionShape::MakeCapsule(10.f, 60.f)};
	const FQuat Rotations[] = {FQuat::Identity, FRotator(30.f, 0.f, 15.f).Quaternion(), FRotator(90.f, 45.f, 0.f).Quaternion()};
	const FVector Moves[] = {FVector(300.f, 0.f, 0.f), FVector(0.f, -200.f, -150.f)};
	int32 Compared = 0;
	int32 Inside = 0;
	int32 SweepHits = 0;
	for (const FCollisionShape& Shape : Shapes)
	{
		for (const FQuat& Rot : Rotations)
		{
			for (float X = -330.f; X <= 330.f; X += 23.7f)
			{
				for (float Y = -90.f; Y <= 340.f; Y += 27.3f)
				{
					for (float Z = -40.f; Z <= 200.f; Z += 31.9f)
					{
						const FVector Pos(X, Y, Z);
						if (IsOnABoxSurface(Shape, Rot, Pos))
						{
							continue;
						}
						++Compared;
						FCollisionSceneHits Searched;
						FCollisionSceneHits Answered;
						Scene.Overlap(Shape, Rot, Pos, Filter, Searched, true);
						Scene.Overlap(Shape, Rot, Pos, Filter, Answered, false);
						const TArray<const UPrimitiveComponent*> Expected = Bodies(Searched, true);
						ASSERT_EQ(Bodies(Answered, true), Expected) << "overlap at " << TCHAR_TO_UTF8(*Pos.ToString());
						Inside += Expected.Num() > 0;
						const FVector& Move = Moves[Compared % 2];
						FCollisionSceneHits WithInitial;
						FCollisionSceneHits WithoutInitial;
						Scene.Sweep(Shape, Rot, Pos, Pos + Move, Filter, true, WithInitial);
						Scene.Sweep(Shape, Rot, Pos, Pos + Move, Filter, false, WithoutInitial);
						ASSERT_EQ(Bodies(WithoutInitial, false), Bodies(WithInitial, false)) << "sweep from " << TCHAR_TO_UTF8(*Pos.ToString());
						EXPECT_EQ(Bodies(WithoutInitial, true).Num(), 0);
						for (const FCollisionSceneHit& Hit : WithoutInitial)
						{
							const FCollisionSceneHit* Same = WithInitial.FindByPredicate([&Hit](const FCollisionSceneHit& Other) { return Other.Component == Hit.Component && !Other.bStartPenetrating; });
							ASSERT_NE(Same, nullptr);
							EXPECT_EQ(Hit.Time, Same->Time);
							EXPECT_EQ(Hit.ImpactPoint, Same->ImpactPoint);
						}
						SweepHits += WithoutInitial.Num();
					}
				}
			}
		}
	}
	// Enough of each answer that the comparison means something.
	EXPECT_GT(Compared, 10000);
	EXPECT_GT(Inside, 2000);
	EXPECT_GT(SweepHits, 2000);
}

// Just inside and just outside each face, edge and corner of each box, where the library takes
// a box as a smaller one with rounded edges: the same answers.
TEST_F(FCollisionCapsuleStartTest, AtTheFacesEdgesAndCornersOfABoxTheAnswerIsTheContactTests)
{
	SpawnScene();
	const FCollisionScene& Scene = *World->GetCollisionScene();
	FCollisionSceneFilter Filter;
	Filter.Channel = ECC_Pawn;
	Filter.QueryResponses.SetAllChannels(ECR_Block);
	const FCollisionShape Ball = FCollisionShape::MakeCapsule(20.f, 20.f);
	// How far the capsule's surface is from the box's along the way out (negative: inside).
	const float Offsets[] = {-0.06f, -0.035f, 0.02f, 0.5f};
	int32 Inside = 0;
	int32 Outside = 0;
	for (const UPrimitiveComponent* Box : Boxes)
	{
		const FTransform Pose = Box->GetComponentTransform();
		const FVector E = Box->GetCollisionShape().GetBox();
		for (int32 Code = 0; Code < 27; ++Code)
		{
			const FVector Side(Code % 3 - 1, Code / 3 % 3 - 1, Code / 9 - 1);
			if (Side.IsZero())
			{
				continue;
			}
			for (const float Offset : Offsets)
			{
				const FVector Local = Side * E + Side.GetSafeNormal() * (Ball.GetCapsuleRadius() + Offset);
				const FVector Pos = Pose.TransformPositionNoScale(Local);
				FCollisionSceneHits Searched;
				FCollisionSceneHits Answered;
				Scene.Overlap(Ball, FQuat::Identity, Pos, Filter, Searched, true);
				Scene.Overlap(Ball, FQuat::Identity, Pos, Filter, Answered, false);
				const bool bInside = Bodies(Searched, true).Contains(Box);
				EXPECT_EQ(Bodies(Answered, true).Contains(Box), bInside) << TCHAR_TO_UTF8(*Box->GetOwner()->GetName()) << " side " << TCHAR_TO_UTF8(*Side.ToString()) << " offset " << Offset;
				(bInside ? Inside : Outside) += 1;
			}
		}
	}
	EXPECT_GT(Inside, 50);
	EXPECT_GT(Outside, 50);
}

// The distance of a segment to a box, where it passes a face, an edge or a corner, or crosses it.
TEST(CollisionShapeGeometryTest, ASegmentsDistanceToABox)
{
	const FVector Extent(10.f, 20.f, 30.f);
	const struct
	{
		const char* Name;
		FVector A;
		FVector B;
		double Distance;
	} Cases[] = {
		{"along a face", FVector(15.f, -50.f, 0.f), FVector(15.f, 50.f, 0.f), 5.0},
		{"past an edge", FVector(13.f, 24.f, -100.f), FVector(13.f, 24.f, 100.f), 5.0},
		{"towards a corner", FVector(13.f, 24.f, 42.f), FVector(113.f, 124.f, 142.f), 13.0},
		{"through it", FVector(-50.f, 0.f, 0.f), FVector(50.f, 0.f, 0.f), 0.0},
		{"ending inside", FVector(0.f, 0.f, 0.f), FVector(0.f, 0.f, 100.f), 0.0},
		{"a point", FVector(0.f, 0.f, 40.f), FVector(0.f, 0.f, 40.f), 10.0},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_NEAR(SegmentToBoxDistance(Case.A, Case.B, Extent), Case.Distance, 1e-4) << Case.Name;
	}
	// Askew over a corner, where the closest point is neither end nor above the box: against a
	// fine walk along the segment.
	const FVector A(-30.f, -30.f, 40.f);
	const FVector B(30.f, 45.f, 50.f);
	double Walked = 1e9;
	for (int32 Step = 0; Step <= 100000; ++Step)
	{
		const FVector P = FMath::Lerp(A, B, Step / 100000.f);
		const FVector Gap(FMath::Max(FMath::Abs(P.X) - Extent.X, 0.f), FMath::Max(FMath::Abs(P.Y) - Extent.Y, 0.f), FMath::Max(FMath::Abs(P.Z) - Extent.Z, 0.f));
		Walked = FMath::Min(Walked, double(Gap.Size()));
	}
	EXPECT_NEAR(SegmentToBoxDistance(A, B, Extent), Walked, 1e-3);
}
