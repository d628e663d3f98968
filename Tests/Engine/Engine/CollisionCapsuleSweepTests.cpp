// Upright capsules (and spheres) among upright capsules are answered without the collision library's searches:
// a sweep's first contact in closed form, and how deep an overlap or a sweep's start is in a
// capsule away from the border of the slop. The sweep's answers must be the library's up to its
// own tolerance (it stops within a thousandth of a unit of touching), hit for hit away from
// grazing passes, and turned capsules must still get the library's answer; the bodies a capsule
// starts inside must be those of the contact test.
#include "CollisionTestWorld.h"

#include "Components/PrimitiveComponent.h"
#include "Math/RandomStream.h"
#include "Private/CollisionCapsuleSweep.h"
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

	struct FLibraryHit
	{
		// -1 for none.
		float Time = -1.f;
		FVector Point = FVector::ZeroVector;
		FVector Normal = FVector::ZeroVector;
	};

	// The library's sweep of one shape against one body, as the scene asked it.
	FLibraryHit LibrarySweep(const FCollisionShape& Shape, const FQuat& Rot, const FVector& Start, const FVector& End, const UPrimitiveComponent& Body)
	{
		struct FFirstHit : public btCollisionWorld::ConvexResultCallback
		{
			virtual btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool) override
			{
				Hit.Time = Result.m_hitFraction;
				Hit.Point = FVector(Result.m_hitPointLocal.x(), Result.m_hitPointLocal.y(), Result.m_hitPointLocal.z());
				Hit.Normal = FVector(Result.m_hitNormalLocal.x(), Result.m_hitNormalLocal.y(), Result.m_hitNormalLocal.z());
				return 1.f;
			}
			FLibraryHit Hit;
		};
		const TUniquePtr<btCollisionShape> Query(FCollisionScene::CreateShape(Shape));
		const TUniquePtr<btCollisionShape> Target(FCollisionScene::CreateShape(Body.GetCollisionShape()));
		const FTransform Pose = Body.GetComponentTransform();
		btCollisionObject Object;
		Object.setCollisionShape(Target.Get());
		Object.setWorldTransform(BulletPose(Pose.GetRotation(), Pose.GetLocation()));
		FFirstHit Found;
		btCollisionWorld::objectQuerySingle(static_cast<btConvexShape*>(Query.Get()), BulletPose(Rot, Start), BulletPose(Rot, End), &Object, Target.Get(),
			Object.getWorldTransform(), Found, 0.f);
		return Found.Hit;
	}

	// The distance between the two capsules' axes with the moving one a fraction T along, worked
	// by the engine's own segment distance.
	float AxisDistance(const FVector& Start, const FVector& Move, float T, float AxisHalfLength, const UPrimitiveComponent& Body, FVector* OutNormal = nullptr)
	{
		const FVector Centre = Start + Move * T;
		const FVector Up = Body.GetComponentQuat().GetAxisZ() * Body.GetCollisionShape().GetCapsuleAxisHalfLength();
		FVector OnMoving;
		FVector OnBody;
		FMath::SegmentDistToSegmentSafe(Centre - FVector(0.f, 0.f, AxisHalfLength), Centre + FVector(0.f, 0.f, AxisHalfLength), Body.GetComponentLocation() - Up,
			Body.GetComponentLocation() + Up, OnMoving, OnBody);
		if (OutNormal != nullptr)
		{
			*OutNormal = (OnMoving - OnBody).GetSafeNormal();
		}
		return FVector::Dist(OnMoving, OnBody);
	}

	// The least axis distance along the move (it is convex in the fraction).
	float LeastAxisDistance(const FVector& Start, const FVector& Move, float AxisHalfLength, const UPrimitiveComponent& Body)
	{
		float Low = 0.f;
		float High = 1.f;
		for (int32 Step = 0; Step < 60; ++Step)
		{
			const float Left = Low + (High - Low) / 3.f;
			const float Right = High - (High - Low) / 3.f;
			if (AxisDistance(Start, Move, Left, AxisHalfLength, Body) < AxisDistance(Start, Move, Right, AxisHalfLength, Body))
			{
				High = Right;
			}
			else
			{
				Low = Left;
			}
		}
		return FMath::Min3(AxisDistance(Start, Move, 0.f, AxisHalfLength, Body), AxisDistance(Start, Move, 1.f, AxisHalfLength, Body),
			AxisDistance(Start, Move, 0.5f * (Low + High), AxisHalfLength, Body));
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

TEST_F(FCollisionWorldTest, ACapsuleSweepAmongCapsulesFindsTheLibrarysContacts)
{
	// A crowd of characters a diameter apart, some turned, one shorter, two tilted, one far from
	// the origin.
	TArray<UPrimitiveComponent*> Crowd;
	for (int32 Index = 0; Index < 9; ++Index)
	{
		const FVector Place((Index % 3) * 68.f, (Index / 3) * 68.f, 89.f);
		AActor* Actor = SpawnCapsule(World, FString::Printf(TEXT("Capsule%d"), Index), Place, Index == 2 ? 20.f : 34.f, Index == 4 ? 50.f : 88.f);
		Actor->SetActorRotation(FRotator(Index == 6 || Index == 8 ? 25.f : 0.f, Index * 37.f, 0.f));
		Crowd.Add(RootOf(Actor));
	}
	Crowd.Add(RootOf(SpawnCapsule(World, TEXT("Far"), FVector(20000.f, -15000.f, 89.f), 34.f, 88.f)));
	const FCollisionScene& Scene = *World->GetCollisionScene();
	FCollisionSceneFilter Filter;
	Filter.Channel = ECC_Pawn;
	Filter.QueryResponses.SetAllChannels(ECR_Block);
	FRandomStream Random(73);
	int32 Hits = 0;
	int32 Touching = 0;
	int32 Tilted = 0;
	int32 Inside = 0;
	for (int32 Sweep = 0; Sweep < 6000; ++Sweep)
	{
		// A character's capsule, or now and then a bullet's sphere (an upright capsule without an
		// axis) flying through the crowd.
		const FCollisionShape Shape = Sweep % 3 == 2 ? FCollisionShape::MakeSphere(Random.FRandRange(2.f, 34.f)) : FCollisionShape::MakeCapsule(34.f, 88.f);
		const float Axis = Shape.GetCapsuleAxisHalfLength();
		const UPrimitiveComponent* Near = Crowd[Random.RandRange(0, Crowd.Num() - 1)];
		// Round a capsule of the crowd, inside it now and then, at times just off the slop's border,
		// above and below it.
		FVector Start = Near->GetComponentLocation() + FVector(Random.FRandRange(-80.f, 80.f), Random.FRandRange(-80.f, 80.f), Random.FRandRange(-6.f, 6.f));
		if (Sweep % 5 == 0)
		{
			const FVector Away = FVector(Random.GetUnitVector() * FVector(1.f, 1.f, 0.f)).GetSafeNormal();
			const float Off = Sweep % 10 == 0 ? Random.FRandRange(-0.012f, 0.003f) : Random.FRandRange(-0.05f, 0.05f);
			Start = Near->GetComponentLocation() + Away * (Shape.GetCapsuleRadius() + Near->GetCollisionShape().GetCapsuleRadius() - Off);
		}
		if (Sweep % 7 == 0)
		{
			Start.Z += Random.FRandRange(-260.f, 260.f);
		}
		// Pushes of a crowd (a fraction of a unit to twenty), a step now and then, rarely a long way.
		const float Length = Sweep % 50 == 0 ? 200.f : (Sweep % 3 == 0 ? Random.FRandRange(0.001f, 0.5f) : Random.FRandRange(0.5f, 20.f));
		const FVector Move = Random.GetUnitVector() * FVector(1.f, 1.f, Sweep % 4 == 0 || Sweep % 7 == 0 ? 1.f : 0.f) * Length;
		const FVector End = Start + Move;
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
			const FLibraryHit Expected = LibrarySweep(Shape, Rot, Start, End, *Body);
			const float Found = Hit != nullptr ? Hit->Time : -1.f;
			const FString Where = FString::Printf(TEXT("sweep %d past %s"), Sweep, *Body->GetOwner()->GetName());
			if (!IsUprightRotation(Body->GetComponentQuat()))
			{
				// Left to the library.
				EXPECT_EQ(Found, Expected.Time) << TCHAR_TO_UTF8(*Where);
				Tilted += Expected.Time >= 0.f;
				continue;
			}
			// Near the slop's border, or passing within a hundredth of touching, either answer is
			// the library's rounding.
			const float Radii = Shape.GetCapsuleRadius() + Body->GetCollisionShape().GetCapsuleRadius();
			const float Rounding = 2e-3f + 2e-7f * Start.GetAbsMax();
			const float Least = LeastAxisDistance(Start, Move, Axis, *Body);
			FVector StartNormal;
			const float StartGap = AxisDistance(Start, Move, 0.f, Axis, *Body, &StartNormal) - Radii;
			const bool bGrazing = FMath::Abs(Least - Radii) < 0.01f || (StartGap < 0.01f && FMath::Abs(Move | StartNormal) < 1e-3f * Move.Size() + 1e-6f);
			if (!bGrazing)
			{
				ASSERT_EQ(Found >= 0.f, Expected.Time >= 0.f) << TCHAR_TO_UTF8(*Where) << " at " << Found << ", library " << Expected.Time;
			}
			if (Found < 0.f || Expected.Time < 0.f)
			{
				continue;
			}
			++Hits;
			Touching += Found == 0.f;
			// Both touch: the library within its thousandth, this on the radii (or at once, within
			// that thousandth at the start).
			const float Contact = AxisDistance(Start, Move, Found, Axis, *Body);
			const float LibraryContact = AxisDistance(Start, Move, Expected.Time, Axis, *Body);
			EXPECT_LE(LibraryContact, Radii + 1e-3f + Rounding) << TCHAR_TO_UTF8(*Where);
			EXPECT_GE(LibraryContact, Expected.Time > 0.f ? Radii - Rounding : Radii - 0.02f) << TCHAR_TO_UTF8(*Where);
			if (Found > 0.f)
			{
				EXPECT_NEAR(Contact, Radii, Rounding) << TCHAR_TO_UTF8(*Where);
			}
			else
			{
				EXPECT_LE(Contact, Radii + 1e-3f + Rounding) << TCHAR_TO_UTF8(*Where);
			}
			// The times a thousandth apart along the normal at most.
			EXPECT_LE(FMath::Abs(Found - Expected.Time) * FMath::Abs(Move | Expected.Normal), 1e-3f + Rounding) << TCHAR_TO_UTF8(*Where);
			EXPECT_GE(Hit->ImpactNormal | Expected.Normal, FMath::Cos(FMath::DegreesToRadians(0.5f))) << TCHAR_TO_UTF8(*Where);
			// The point is on the resting capsule's surface, where the library's is but for the
			// height along a shared side.
			bool bInside = false;
			const FVector Local = Body->GetComponentTransform().InverseTransformPositionNoScale(Hit->ImpactPoint);
			const float Surface = FVector::Dist(ClosestLocalPoint(Body->GetCollisionShape(), Local, bInside), Local);
			EXPECT_LT(Surface, 0.01f) << TCHAR_TO_UTF8(*Where);
			EXPECT_LT(FVector::Dist2D(Hit->ImpactPoint, Expected.Point), 0.05f) << TCHAR_TO_UTF8(*Where);
		}
	}
	// Enough of each answer that the comparison means something.
	EXPECT_GT(Hits, 500);
	EXPECT_GT(Touching, 60);
	EXPECT_GT(Tilted, 20);
	EXPECT_GT(Inside, 1000);
}

// Spheres among spheres take the same closed form: small ones rolling over a big one (a pawn on
// its planet, one move a chord that dips into the planet by a fraction of a unit) and passing
// each other must meet where the library's search meets, and start inside the same bodies.
TEST_F(FCollisionWorldTest, ASphereSweepAmongSpheresFindsTheLibrarysContacts)
{
	TArray<UPrimitiveComponent*> Bodies;
	Bodies.Add(RootOf(SpawnSphere(World, TEXT("Planet"), FVector::ZeroVector, 500.f)));
	for (int32 Index = 0; Index < 8; ++Index)
	{
		const FVector Where = FRotator(Index * 20.f - 70.f, Index * 45.f, 0.f).Vector() * 550.0001f;
		Bodies.Add(RootOf(SpawnSphere(World, FString::Printf(TEXT("Pawn%d"), Index), Where, 50.f)));
	}
	Bodies.Add(RootOf(SpawnSphere(World, TEXT("Far"), FVector(20000.f, -15000.f, 300.f), 12.f)));
	const FCollisionScene& Scene = *World->GetCollisionScene();
	FCollisionSceneFilter Filter;
	Filter.Channel = ECC_Pawn;
	Filter.QueryResponses.SetAllChannels(ECR_Block);
	const FCollisionShape Shape = FCollisionShape::MakeSphere(50.f);
	FRandomStream Random(29);
	int32 Hits = 0;
	int32 Touching = 0;
	int32 Inside = 0;
	for (int32 Sweep = 0; Sweep < 4000; ++Sweep)
	{
		const UPrimitiveComponent* Near = Bodies[Random.RandRange(0, Bodies.Num() - 1)];
		const float NearRadius = Near->GetCollisionShape().GetSphereRadius();
		// On a body's surface at the planet's contact distance or just off the slop's border, at
		// times anywhere round it, inside it now and then.
		const FVector Away = Random.GetUnitVector();
		const float Off = Sweep % 3 == 0 ? 0.0001f : (Sweep % 3 == 1 ? Random.FRandRange(-0.05f, 0.05f) : Random.FRandRange(-60.f, 80.f));
		const FVector Start = Near->GetComponentLocation() + Away * (NearRadius + Shape.GetSphereRadius() + Off);
		// Along the surface (the planet's chords), or any way; short pushes and rare long moves.
		const float Length = Sweep % 50 == 0 ? 600.f : (Sweep % 4 == 0 ? Random.FRandRange(0.001f, 0.5f) : Random.FRandRange(0.5f, 25.f));
		const FVector Tangent = FVector::CrossProduct(Away, Random.GetUnitVector()).GetSafeNormal();
		const FVector Move = (Sweep % 2 == 0 && !Tangent.IsZero() ? Tangent : Random.GetUnitVector()) * Length;
		const FVector End = Start + Move;
		const FQuat Rot = FRotator(Random.FRandRange(-80.f, 80.f), Random.FRandRange(-180.f, 180.f), 0.f).Quaternion();
		FCollisionSceneHits Found;
		Scene.Sweep(Shape, Rot, Start, End, Filter, true, Found);
		FCollisionSceneHits Searched;
		Scene.Overlap(Shape, Rot, Start, Filter, Searched, true);
		ASSERT_EQ(StartedInside(Found), StartedInside(Searched)) << "start of sweep " << Sweep;
		Inside += StartedInside(Searched).Num();
		for (const UPrimitiveComponent* Body : Bodies)
		{
			const FCollisionSceneHit* Hit = Found.FindByPredicate([Body](const FCollisionSceneHit& Each) { return Each.Component == Body; });
			if (Hit != nullptr && Hit->bStartPenetrating)
			{
				continue;
			}
			const FLibraryHit Expected = LibrarySweep(Shape, Rot, Start, End, *Body);
			const float Time = Hit != nullptr ? Hit->Time : -1.f;
			const FString Where = FString::Printf(TEXT("sweep %d past %s"), Sweep, *Body->GetOwner()->GetName());
			const FVector Centre = Body->GetComponentLocation();
			const float Radii = Shape.GetSphereRadius() + Body->GetCollisionShape().GetSphereRadius();
			const float Rounding = 2e-3f + 2e-7f * Start.GetAbsMax();
			const float Along = FMath::Clamp(((Centre - Start) | Move) / Move.SizeSquared(), 0.f, 1.f);
			const float Least = FVector::Dist(Start + Move * Along, Centre);
			const FVector StartNormal = (Start - Centre).GetSafeNormal();
			const float StartGap = FVector::Dist(Start, Centre) - Radii;
			const bool bGrazing = FMath::Abs(Least - Radii) < 0.01f || (StartGap < 0.01f && FMath::Abs(Move | StartNormal) < 1e-3f * Move.Size() + 1e-6f);
			if (!bGrazing)
			{
				ASSERT_EQ(Time >= 0.f, Expected.Time >= 0.f) << TCHAR_TO_UTF8(*Where) << " at " << Time << ", library " << Expected.Time;
			}
			if (Time < 0.f || Expected.Time < 0.f)
			{
				continue;
			}
			++Hits;
			Touching += Time == 0.f;
			const float Contact = FVector::Dist(Start + Move * Time, Centre);
			if (Time > 0.f)
			{
				EXPECT_NEAR(Contact, Radii, Rounding) << TCHAR_TO_UTF8(*Where);
			}
			else
			{
				EXPECT_LE(Contact, Radii + 1e-3f + Rounding) << TCHAR_TO_UTF8(*Where);
			}
			EXPECT_LE(FMath::Abs(Time - Expected.Time) * FMath::Abs(Move | Expected.Normal), 1e-3f + Rounding) << TCHAR_TO_UTF8(*Where);
			EXPECT_GE(Hit->ImpactNormal | Expected.Normal, FMath::Cos(FMath::DegreesToRadians(0.5f))) << TCHAR_TO_UTF8(*Where);
			EXPECT_NEAR(FVector::Dist(Hit->ImpactPoint, Centre), Body->GetCollisionShape().GetSphereRadius(), 0.01f) << TCHAR_TO_UTF8(*Where);
			EXPECT_LT(FVector::Dist(Hit->ImpactPoint, Expected.Point), 0.05f) << TCHAR_TO_UTF8(*Where);
		}
	}
	// Enough of each answer that the comparison means something.
	EXPECT_GT(Hits, 500);
	EXPECT_GT(Touching, 100);
	EXPECT_GT(Inside, 300);
}

// The closed form's own answers: first contacts side by side, end on end and end on side; a
// shape already touching; grazing, parallel and zero-length moves; tiny radii.
TEST(CollisionShapeGeometryTest, AnUprightCapsuleSweepMeetsAnotherWhereTheirSurfacesTouch)
{
	using ESweep = ECollisionCapsuleSweep;
	const struct
	{
		const char* Name;
		FVector Centre;
		FVector Move;
		float Radius;
		ESweep Answer;
		float Time;
		FVector Normal;
		FVector Point;
	} Cases[] = {
		{"side by side, level", FVector(100.f, 0.f, 0.f), FVector(-64.f, 0.f, 0.f), 34.f, ESweep::Hit, 0.5f, FVector(1.f, 0.f, 0.f), FVector(34.f, 0.f, 0.f)},
		{"side by side, higher: the middle of the shared heights", FVector(100.f, 0.f, 40.f), FVector(-64.f, 0.f, 0.f), 34.f, ESweep::Hit, 0.5f, FVector(1.f, 0.f, 0.f),
			FVector(34.f, 0.f, 20.f)},
		{"falling onto its top", FVector(0.f, 0.f, 200.f), FVector(0.f, 0.f, -200.f), 34.f, ESweep::Hit, 0.12f, FVector(0.f, 0.f, 1.f), FVector(0.f, 0.f, 88.f)},
		{"rising into its bottom", FVector(0.f, 0.f, -200.f), FVector(0.f, 0.f, 200.f), 34.f, ESweep::Hit, 0.12f, FVector(0.f, 0.f, -1.f), FVector(0.f, 0.f, -88.f)},
		{"end on end, askew", FVector(60.f, 0.f, 150.f), FVector(0.f, 0.f, -100.f), 34.f, ESweep::Hit, 0.1f, FVector(60.f, 0.f, 32.f) / 68.f, FVector(30.f, 0.f, 70.f)},
		{"sliding down beside it", FVector(80.f, 0.f, 50.f), FVector(-40.f, 0.f, -50.f), 34.f, ESweep::Hit, 0.3f, FVector(1.f, 0.f, 0.f), FVector(34.f, 0.f, 17.5f)},
		{"passing through", FVector(-200.f, 10.f, 0.f), FVector(400.f, 0.f, 0.f), 34.f, ESweep::Hit, (200.f - FMath::Sqrt(68.f * 68.f - 100.f)) / 400.f,
			FVector(-FMath::Sqrt(68.f * 68.f - 100.f), 10.f, 0.f) / 68.f, FVector(-FMath::Sqrt(68.f * 68.f - 100.f), 10.f, 0.f) / 2.f},
		{"touching, pushed into it", FVector(68.f, 0.f, 0.f), FVector(-16.f, 0.f, 0.f), 34.f, ESweep::Hit, 0.f, FVector(1.f, 0.f, 0.f), FVector(34.f, 0.f, 0.f)},
		{"a hair off touching, pushed into it", FVector(68.0005f, 0.f, 0.f), FVector(-16.f, 0.f, 0.f), 34.f, ESweep::Hit, 0.f, FVector(1.f, 0.f, 0.f),
			FVector(34.f, 0.f, 0.f)},
		{"touching, pushed away", FVector(68.f, 0.f, 0.f), FVector(16.f, 0.f, 0.f), 34.f, ESweep::Miss},
		{"touching, pushed along it", FVector(68.f, 0.f, 0.f), FVector(0.f, 16.f, 0.f), 34.f, ESweep::Miss},
		{"touching, not moving", FVector(68.f, 0.f, 0.f), FVector::ZeroVector, 34.f, ESweep::Miss},
		{"apart, not moving", FVector(100.f, 0.f, 0.f), FVector::ZeroVector, 34.f, ESweep::Miss},
		{"a tenth apart, pushed along it", FVector(68.1f, 0.f, 0.f), FVector(0.f, 16.f, 0.f), 34.f, ESweep::Miss},
		{"grazing past", FVector(-200.f, 68.f, 0.f), FVector(400.f, 0.f, 0.f), 34.f, ESweep::Miss},
		{"straight up beside it", FVector(69.f, 0.f, -100.f), FVector(0.f, 0.f, 200.f), 34.f, ESweep::Miss},
		{"touching just as the move ends", FVector(100.f, 0.f, 0.f), FVector(-32.f, 0.f, 0.f), 34.f, ESweep::Miss},
		{"stopping short", FVector(100.f, 0.f, 0.f), FVector(-31.f, 0.f, 0.f), 34.f, ESweep::Miss},
		{"one axis on the other", FVector(0.f, 0.f, 10.f), FVector(16.f, 0.f, 0.f), 34.f, ESweep::Unanswered},
		{"tiny radii", FVector(1.f, 0.f, 0.f), FVector(-2.f, 0.f, 0.f), 0.01f, ESweep::Hit, 0.49f, FVector(1.f, 0.f, 0.f), FVector(0.01f, 0.f, 0.f)},
		{"radii under a thousandth", FVector(1.f, 0.f, 0.f), FVector(-2.f, 0.f, 0.f), 4e-4f, ESweep::Unanswered},
	};
	for (const auto& Case : Cases)
	{
		FCollisionCapsuleSweepHit Hit;
		const ESweep Answer = SweepUprightCapsuleAgainstCapsule({Case.Centre, Case.Radius, 54.f}, Case.Move, {FVector::ZeroVector, Case.Radius, 54.f}, Hit);
		ASSERT_EQ(Answer, Case.Answer) << Case.Name;
		if (Answer == ESweep::Hit)
		{
			EXPECT_NEAR(Hit.Time, Case.Time, 1e-5f) << Case.Name;
			EXPECT_TRUE(Hit.Normal.Equals(Case.Normal, 1e-5f)) << Case.Name << ": " << TCHAR_TO_UTF8(*Hit.Normal.ToString());
			EXPECT_TRUE(Hit.Point.Equals(Case.Point, 1e-3f)) << Case.Name << ": " << TCHAR_TO_UTF8(*Hit.Point.ToString());
		}
	}
}
