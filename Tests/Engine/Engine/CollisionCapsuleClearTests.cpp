// Upright capsules among upright capsules are answered without the collision library's searches
// where the answer is clear: a sweep leaves out the capsules it is known to miss (too far off, or
// left along the normal at the start), and an overlap or a sweep's start tells how deep it is in
// a capsule away from the border of the slop. Every capsule left out must be one the library's
// search misses, the scene's hits its own, and the bodies a capsule starts inside those of the
// contact test, turned capsules and tiny moves included.
#include "CollisionTestWorld.h"

#include "Components/PrimitiveComponent.h"
#include "Math/RandomStream.h"
#include "Private/CollisionScene.h"
#include "Private/CollisionShapeGeometry.h"

#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

namespace
{
	btTransform BulletPose(const FQuat& Rot, const FVector& Pos)
	{
		const btVector3 Origin(Pos.X, Pos.Y, Pos.Z);
		return Rot == FQuat::Identity ? btTransform(btMatrix3x3::getIdentity(), Origin) : btTransform(btQuaternion(Rot.X, Rot.Y, Rot.Z, Rot.W), Origin);
	}

	// The library's sweep of one shape against one body, as the scene asks it: the time of the
	// hit, or -1 for none.
	float LibrarySweep(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End, const UPrimitiveComponent& Body)
	{
		struct FFirstHit : public btCollisionWorld::ConvexResultCallback
		{
			virtual btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool) override
			{
				Time = Result.m_hitFraction;
				return 1.f;
			}
			float Time = -1.f;
		};
		const TUniquePtr<btCollisionShape> Query(FCollisionScene::CreateShape(Shape));
		const TUniquePtr<btCollisionShape> Target(FCollisionScene::CreateShape(Body.GetCollisionShape()));
		const FTransform Pose = Body.GetComponentTransform();
		btCollisionObject Object;
		Object.setCollisionShape(Target.Get());
		Object.setWorldTransform(BulletPose(Pose.GetRotation(), Pose.GetLocation()));
		FFirstHit Hit;
		btCollisionWorld::objectQuerySingle(static_cast<btConvexShape*>(Query.Get()), BulletPose(Rot, Start), BulletPose(Rot, End), &Object, Target.Get(),
			Object.getWorldTransform(), Hit, 0.f);
		return Hit.Time;
	}

	TArray<const UPrimitiveComponent*> StartedInside(const FCollisionSceneHits& Hits)
	{
		TArray<const UPrimitiveComponent*> Found;
		for (const FCollisionSceneHit& Hit : Hits)
		{
			if (Hit.bStartPenetrating)
			{
				Found.AddUnique(Hit.Component);
			}
		}
		Found.Sort([](const UPrimitiveComponent& A, const UPrimitiveComponent& B) { return &A < &B; });
		return Found;
	}
}

TEST_F(FCollisionWorldTest, ASweepLeavesOutOnlyTheCapsulesTheLibrarysSearchMisses)
{
	// A crowd of characters a diameter apart, some turned, one shorter, one far from the origin.
	TArray<UPrimitiveComponent*> Crowd;
	for (int32 Index = 0; Index < 9; ++Index)
	{
		const FVector Place((Index % 3) * 68.f, (Index / 3) * 68.f, 89.f);
		AActor* Actor = SpawnCapsule(World, FString::Printf(TEXT("Capsule%d"), Index), Place, 34.f, Index == 4 ? 50.f : 88.f);
		Actor->SetActorRotation(FRotator(0.f, Index * 37.f, 0.f));
		Crowd.Add(RootOf(Actor));
	}
	Crowd.Add(RootOf(SpawnCapsule(World, TEXT("Far"), FVector(20000.f, -15000.f, 89.f), 34.f, 88.f)));
	const FCollisionScene& Scene = *World->GetCollisionScene();
	FCollisionSceneFilter Filter;
	Filter.Channel = ECC_Pawn;
	Filter.QueryResponses.SetAllChannels(ECR_Block);
	const FCollisionShape Shape = FCollisionShape::MakeCapsule(34.f, 88.f);
	FRandomStream Random(73);
	int32 LeftOut = 0;
	int32 Asked = 0;
	int32 Hits = 0;
	int32 Inside = 0;
	for (int32 Sweep = 0; Sweep < 6000; ++Sweep)
	{
		const UPrimitiveComponent* Near = Crowd[Random.RandRange(0, Crowd.Num() - 1)];
		// Round a capsule of the crowd, inside it now and then, at times just off the slop's border.
		FVector Start = Near->GetComponentLocation() + FVector(Random.FRandRange(-80.f, 80.f), Random.FRandRange(-80.f, 80.f), Random.FRandRange(-6.f, 6.f));
		if (Sweep % 5 == 0)
		{
			const FVector Away = FVector(Random.GetUnitVector() * FVector(1.f, 1.f, 0.f)).GetSafeNormal();
			Start = Near->GetComponentLocation() + Away * (Shape.GetCapsuleRadius() + Near->GetCollisionShape().GetCapsuleRadius() - Random.FRandRange(-0.05f, 0.05f));
		}
		// Pushes of a crowd (a fraction of a unit to twenty), a step now and then, rarely a long way.
		const float Length = Sweep % 50 == 0 ? 200.f : (Sweep % 3 == 0 ? Random.FRandRange(0.001f, 0.5f) : Random.FRandRange(0.5f, 20.f));
		const FVector End = Start + Random.GetUnitVector() * FVector(1.f, 1.f, Sweep % 4 == 0 ? 1.f : 0.f) * Length;
		const FQuat Rot = Sweep % 2 == 0 ? FQuat::Identity : FRotator(0.f, Random.FRandRange(-180.f, 180.f), 0.f).Quaternion();
		FCollisionSceneHits Found;
		Scene.Sweep(Shape, Rot, Start, End, Filter, true, Found);
		FCollisionSceneHits Searched;
		FCollisionSceneHits Answered;
		Scene.Overlap(Shape, Rot, Start, Filter, Searched, true);
		Scene.Overlap(Shape, Rot, Start, Filter, Answered, false);
		ASSERT_EQ(StartedInside(Answered), StartedInside(Searched)) << "overlap of sweep " << Sweep;
		ASSERT_EQ(StartedInside(Found), StartedInside(Searched)) << "start of sweep " << Sweep;
		Inside += StartedInside(Searched).Num();
		for (const UPrimitiveComponent* Body : Crowd)
		{
			const FCollisionSceneHit* Hit = Found.FindByPredicate([Body](const FCollisionSceneHit& Each) { return Each.Component == Body; });
			if (Hit != nullptr && Hit->bStartPenetrating)
			{
				continue;
			}
			const float Expected = LibrarySweep(Shape, Rot, Start, End, *Body);
			const bool bClear = IsCapsuleSweepClearOfCapsule({Start, Shape.GetCapsuleRadius(), Shape.GetCapsuleAxisHalfLength()}, End - Start,
				{Body->GetComponentLocation(), Body->GetCollisionShape().GetCapsuleRadius(), Body->GetCollisionShape().GetCapsuleAxisHalfLength()});
			ASSERT_FALSE(bClear && Expected >= 0.f) << "a hit left out, sweep " << Sweep << " past " << TCHAR_TO_UTF8(*Body->GetOwner()->GetName());
			EXPECT_EQ(Hit != nullptr ? Hit->Time : -1.f, Expected) << "sweep " << Sweep << " past " << TCHAR_TO_UTF8(*Body->GetOwner()->GetName());
			(bClear ? LeftOut : Asked) += 1;
			Hits += Expected >= 0.f;
		}
	}
	// Enough of each answer that the comparison means something.
	EXPECT_GT(LeftOut, 20000);
	EXPECT_GT(Asked, 600);
	EXPECT_GT(Hits, 500);
	EXPECT_GT(Inside, 1000);
}

// The two ways a sweep is known to miss, and where it must still be asked.
TEST(CollisionShapeGeometryTest, WhenACapsuleSweepIsClearOfACapsule)
{
	const FCollisionUprightCapsule Other{FVector(0.f, 0.f, 0.f), 34.f, 54.f};
	const struct
	{
		const char* Name;
		FVector Centre;
		FVector Move;
		bool bClear;
	} Cases[] = {
		{"a diagonal neighbour, pushed past", FVector(68.f, 68.f, 0.f), FVector(0.f, -16.f, 0.f), true},
		{"touching, pushed away", FVector(68.f, 0.f, 0.f), FVector(16.f, 0.f, 0.f), true},
		{"touching, pushed away askew", FVector(68.f, 0.f, 0.f), FVector(10.f, 12.f, 0.f), true},
		{"touching, pushed into it", FVector(68.f, 0.f, 0.f), FVector(-16.f, 0.f, 0.f), false},
		{"touching, pushed along it", FVector(68.f, 0.f, 0.f), FVector(0.f, 16.f, 0.f), false},
		{"touching, leaving by less than a turn could bring back", FVector(68.f, 0.f, 0.f), FVector(0.05f, 0.f, 0.f), false},
		{"a gap of a tenth, pushed along it", FVector(68.1f, 0.f, 0.f), FVector(0.f, 16.f, 0.f), false},
		{"far above", FVector(0.f, 0.f, 300.f), FVector(0.f, 0.f, -50.f), true},
		{"above, falling onto it", FVector(0.f, 0.f, 200.f), FVector(0.f, 0.f, -200.f), false},
		{"passing through it", FVector(-200.f, 10.f, 0.f), FVector(400.f, 0.f, 0.f), false},
		{"one axis on the other", FVector(0.f, 0.f, 0.f), FVector(16.f, 0.f, 0.f), false},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(IsCapsuleSweepClearOfCapsule({Case.Centre, 34.f, 54.f}, Case.Move, Other), Case.bClear) << Case.Name;
	}
}
