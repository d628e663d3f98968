// Spheres and lines against boxes are answered in closed form, not by the collision library's
// searches: a sphere's sweep, its start inside a box (overlaps, sweeps' starts) and a line's
// crossing. Each answer must be the library's up to its own tolerance (its sweep stops within a
// thousandth of a unit of touching, its ray test within a thousandth of the face), hit for hit but
// for grazing passes and starts on the slop's border, over floors, walls, a turned box, one
// thinner than the library's margin and one far from the origin.
#include "CollisionTestWorld.h"

#include "Components/PrimitiveComponent.h"
#include "Math/RandomStream.h"
#include "Private/CollisionRoundedBox.h"
#include "Private/CollisionScene.h"
#include "Private/CollisionShapeGeometry.h"

#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
	// Closer than this inside a body is touching, not starting inside it (the scene's slop).
	constexpr float Slop = 0.01f;

	btTransform BulletPose(const FQuat& Rot, const FVector& Pos)
	{
		const btVector3 Origin(Pos.X, Pos.Y, Pos.Z);
		return Rot == FQuat::Identity ? btTransform(btMatrix3x3::getIdentity(), Origin) : btTransform(btQuaternion(Rot.X, Rot.Y, Rot.Z, Rot.W), Origin);
	}

	FVector FromBt(const btVector3& V) { return FVector(V.x(), V.y(), V.z()); }

	// One answer of the library for one body: Time -1 for none.
	struct FLibraryAnswer
	{
		float Time = -1.f;
		float Depth = 0.f;
		FVector Point = FVector::ZeroVector;
		FVector Normal = FVector::ZeroVector;
	};

	// The library's own answers for one box body, asked as the scene used to ask them.
	class FLibraryBox
	{
	public:
		explicit FLibraryBox(const UPrimitiveComponent& Body)
			: Shape(FCollisionScene::CreateShape(Body.GetCollisionShape())), Box(*static_cast<btBoxShape*>(Shape.Get()))
		{
			Object.setCollisionShape(Shape.Get());
			Object.setWorldTransform(BulletPose(Body.GetComponentQuat(), Body.GetComponentLocation()));
		}

		FLibraryAnswer Sweep(float Radius, const FVector& Start, const FVector& End)
		{
			struct FFirst : public btCollisionWorld::ConvexResultCallback
			{
				virtual btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool) override
				{
					Answer = {Result.m_hitFraction, 0.f, FromBt(Result.m_hitPointLocal), FromBt(Result.m_hitNormalLocal)};
					return 1.f;
				}
				FLibraryAnswer Answer;
			};
			btSphereShape Sphere(Radius);
			FFirst Found;
			btCollisionWorld::objectQuerySingle(&Sphere, BulletPose(FQuat::Identity, Start), BulletPose(FQuat::Identity, End), &Object, Shape.Get(),
				Object.getWorldTransform(), Found, 0.f);
			return Found.Answer;
		}

		// The deepest contact of a sphere at Centre, Time 0 when it is deeper than the slop.
		FLibraryAnswer Depth(float Radius, const FVector& Centre)
		{
			struct FDeepest : public btCollisionWorld::ContactResultCallback
			{
				virtual btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int, int) override
				{
					if (-Point.getDistance() > Answer.Depth)
					{
						Answer = {-Point.getDistance() > Slop ? 0.f : -1.f, -Point.getDistance(), FromBt(Point.getPositionWorldOnB()), FromBt(Point.m_normalWorldOnB)};
					}
					return 0.f;
				}
				FLibraryAnswer Answer{-1.f, -1e9f};
			};
			btSphereShape Sphere(Radius);
			btCollisionObject Query;
			Query.setCollisionShape(&Sphere);
			Query.setWorldTransform(BulletPose(FQuat::Identity, Centre));
			FDeepest Found;
			World.contactPairTest(&Query, &Object, Found);
			return Found.Answer;
		}

		FLibraryAnswer Line(const FVector& Start, const FVector& End)
		{
			btCollisionWorld::ClosestRayResultCallback Found(BulletPose(FQuat::Identity, Start).getOrigin(), BulletPose(FQuat::Identity, End).getOrigin());
			btCollisionWorld::rayTestSingle(BulletPose(FQuat::Identity, Start), BulletPose(FQuat::Identity, End), &Object, Shape.Get(), Object.getWorldTransform(),
				Found);
			return Found.hasHit() ? FLibraryAnswer{Found.m_closestHitFraction, 0.f, FVector::ZeroVector, FromBt(Found.m_hitNormalWorld)} : FLibraryAnswer{};
		}

		// Distance of a point from the box's core (the library's box less its margin), in double,
		// and the way out of the core there (world).
		double FromCore(const FVector& Point, FVector* OutOutward = nullptr) const
		{
			const btVector3 Local = Object.getWorldTransform().invXform(btVector3(Point.X, Point.Y, Point.Z));
			const btVector3 Core = Box.getHalfExtentsWithoutMargin();
			double Squared = 0.0;
			btVector3 Out(0.f, 0.f, 0.f);
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				const double Beyond = std::abs(double(Local[Axis])) - Core[Axis];
				if (Beyond > 0.0)
				{
					Squared += Beyond * Beyond;
					Out[Axis] = std::copysign(Beyond, double(Local[Axis]));
				}
			}
			if (OutOutward != nullptr)
			{
				*OutOutward = FromBt(Object.getWorldTransform().getBasis() * Out).GetSafeNormal();
			}
			return std::sqrt(Squared);
		}
		// The least distance of the path from the core (it is convex in the fraction).
		double LeastFromCore(const FVector& Start, const FVector& Move) const
		{
			double Low = 0.0;
			double High = 1.0;
			for (int32 Step = 0; Step < 80; ++Step)
			{
				const double Left = Low + (High - Low) / 3.0;
				const double Right = High - (High - Low) / 3.0;
				if (FromCore(Start + Move * Left) < FromCore(Start + Move * Right))
				{
					High = Right;
				}
				else
				{
					Low = Left;
				}
			}
			return FMath::Min3(FromCore(Start), FromCore(Start + Move), FromCore(Start + Move * (0.5 * (Low + High))));
		}
		float Margin() const { return Box.getMargin(); }

	private:
		TUniquePtr<btCollisionShape> Shape;
		btBoxShape& Box;
		btCollisionObject Object;
		btDefaultCollisionConfiguration Configuration;
		btCollisionDispatcher Dispatcher{&Configuration};
		btCollisionWorld World{&Dispatcher, nullptr, &Configuration};
	};

	class FCollisionRoundedBoxTest : public FCollisionWorldTest
	{
	protected:
		void SpawnScene()
		{
			Boxes.Add(RootOf(SpawnBox(World, TEXT("Floor"), FVector(0.f, 0.f, -10.f), FVector(400.f, 400.f, 10.f))));
			Boxes.Add(RootOf(SpawnBox(World, TEXT("Wall"), FVector(420.f, 0.f, 150.f), FVector(10.f, 300.f, 150.f))));
			AActor* Turned = SpawnBox(World, TEXT("Turned"), FVector(-150.f, 200.f, 90.f), FVector(60.f, 30.f, 80.f));
			Turned->SetActorRotation(FRotator(20.f, 35.f, 10.f));
			Boxes.Add(RootOf(Turned));
			// Thinner than the box margin the library gives other boxes.
			Boxes.Add(RootOf(SpawnBox(World, TEXT("Thin"), FVector(-250.f, -150.f, 80.f), FVector(0.02f, 80.f, 80.f))));
			Boxes.Add(RootOf(SpawnBox(World, TEXT("Small"), FVector(150.f, -150.f, 40.f), FVector(2.f, 3.f, 2.5f))));
			Boxes.Add(RootOf(SpawnBox(World, TEXT("Far"), FVector(20000.f, -15000.f, 300.f), FVector(60.f, 60.f, 60.f))));
			World->GetCollisionScene()->EndFrame();
			Filter.Channel = ECC_WorldDynamic;
			Filter.QueryResponses.SetAllChannels(ECR_Block);
		}

		// A point near a box's surface, Off out of its core grown by Reach (on a face, an edge or a
		// corner alike), or anywhere round it; and the outward direction there.
		FVector NearSurface(FRandomStream& Random, const UPrimitiveComponent& Box, float Reach, float Off, FVector& OutAway) const
		{
			const FVector Extent = Box.GetCollisionShape().GetBox();
			// The library's margin: 0.04, or a tenth of the smallest extent when that is less.
			const FVector Core = Extent - FVector(FMath::Min(0.04f, 0.1f * Extent.GetMin()));
			// A core point, pushed to its faces, edges and corners half the time.
			FVector Local(Random.FRandRange(-Core.X, Core.X), Random.FRandRange(-Core.Y, Core.Y), Random.FRandRange(-Core.Z, Core.Z));
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				if (Random.FRand() < 0.5f)
				{
					Local[Axis] = Random.FRand() < 0.5f ? -Core[Axis] : Core[Axis];
				}
			}
			OutAway = Random.GetUnitVector();
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				// Outward where the point is on the core's border, any way along it elsewhere.
				if (FMath::Abs(Local[Axis]) < Core[Axis])
				{
					OutAway[Axis] *= 0.f;
				}
				else if (Local[Axis] * OutAway[Axis] < 0.f)
				{
					OutAway[Axis] = -OutAway[Axis];
				}
			}
			if (OutAway.IsNearlyZero())
			{
				OutAway = FVector(0.f, 0.f, 1.f);
				Local.Z = Core.Z;
			}
			OutAway.Normalize();
			const FTransform Pose = Box.GetComponentTransform();
			OutAway = Pose.TransformVectorNoScale(OutAway);
			return Pose.TransformPositionNoScale(Local) + OutAway * (Reach + Off);
		}

		// The library's answers for each box, made once: its collision configuration clears
		// megabytes of pools when it is made.
		FLibraryBox& LibraryOf(const UPrimitiveComponent* Box)
		{
			if (Libraries.Num() == 0)
			{
				for (const UPrimitiveComponent* Each : Boxes)
				{
					Libraries.Add(MakeUnique<FLibraryBox>(*Each));
				}
			}
			return *Libraries[Boxes.IndexOfByKey(Box)];
		}

		TArray<UPrimitiveComponent*> Boxes;
		TArray<TUniquePtr<FLibraryBox>> Libraries;
		FCollisionSceneFilter Filter;
	};

	const FCollisionSceneHit* HitOf(const FCollisionSceneHits& Hits, const UPrimitiveComponent* Body, bool bInitial)
	{
		return Hits.FindByPredicate([Body, bInitial](const FCollisionSceneHit& Each) { return Each.Component == Body && Each.bStartPenetrating == bInitial; });
	}

	float DegreesBetween(const FVector& A, const FVector& B)
	{
		return FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(A.GetSafeNormal() | B.GetSafeNormal(), -1.f, 1.f)));
	}
}

TEST_F(FCollisionRoundedBoxTest, ASphereMeetsBoxesWhereTheLibraryDoes)
{
	SpawnScene();
	const FCollisionScene& Scene = *World->GetCollisionScene();
	FRandomStream Random(41);
	int32 Hits = 0;
	int32 Touching = 0;
	int32 Inside = 0;
	int32 Grazes = 0;
	for (int32 Sweep = 0; Sweep < 6000; ++Sweep)
	{
		const UPrimitiveComponent* Near = Boxes[Random.RandRange(0, Boxes.Num() - 1)];
		const float Radius = Sweep % 11 == 0 ? Random.FRandRange(0.02f, 0.3f) : Random.FRandRange(0.5f, 30.f);
		const FCollisionShape Shape = FCollisionShape::MakeSphere(Radius);
		const float Margin = FMath::Min(0.04f, 0.1f * Near->GetCollisionShape().GetBox().GetMin());
		// Touching, just off the slop's border either side, a little apart or well away.
		const int32 Kind = Sweep % 5;
		const float Off = Kind == 0 ? Random.FRandRange(-0.0008f, 0.0008f)
			: Kind == 1			   ? -Slop + Random.FRandRange(-0.004f, 0.004f)
			: Kind == 2			   ? Random.FRandRange(-Radius, 0.5f)
								   : Random.FRandRange(0.f, 120.f);
		FVector Away;
		const FVector Start = NearSurface(Random, *Near, Radius + Margin, Off, Away);
		// Along the surface, into it, or any way; zero, short, middling and long moves.
		const FVector Along = FVector::CrossProduct(Away, Random.GetUnitVector()).GetSafeNormal();
		const FVector Direction = Sweep % 3 == 0 && !Along.IsZero() ? Along : (Sweep % 3 == 1 ? (Random.GetUnitVector() - Away * 1.5f).GetSafeNormal() : Random.GetUnitVector());
		const float Length = Sweep % 97 == 0 ? 0.f : Sweep % 29 == 0 ? Random.FRandRange(500.f, 5000.f) : Sweep % 4 == 0 ? Random.FRandRange(0.001f, 0.5f) : Random.FRandRange(0.5f, 150.f);
		const FVector Move = Direction * Length;
		const FVector End = Start + Move;
		const FQuat Rot = Sweep % 2 == 0 ? FQuat::Identity : FRotator(Random.FRandRange(-80.f, 80.f), Random.FRandRange(-180.f, 180.f), 0.f).Quaternion();
		FCollisionSceneHits Found;
		Scene.Sweep(Shape, Rot, Start, End, Filter, true, Found);
		FCollisionSceneHits Overlaps;
		Scene.Overlap(Shape, Rot, Start, Filter, Overlaps, true);
		const float Rounding = 2e-3f + 4e-7f * Start.GetAbsMax();
		for (const UPrimitiveComponent* Body : Boxes)
		{
			FLibraryBox& Library = LibraryOf(Body);
			const FString Where = FString::Printf(TEXT("sweep %d of radius %g past %s"), Sweep, Radius, *Body->GetOwner()->GetName());
			const double Reach = double(Radius) + Library.Margin();
			// The start: the same bodies as the contact test's, but on the slop's border.
			const FLibraryAnswer Contact = Library.Depth(Radius, Start);
			const FCollisionSceneHit* Initial = HitOf(Found, Body, true);
			const FCollisionSceneHit* Overlap = HitOf(Overlaps, Body, true);
			ASSERT_EQ(Initial != nullptr, Overlap != nullptr) << TCHAR_TO_UTF8(*Where);
			const float StartDepth = float(Reach - Library.FromCore(Start));
			if (FMath::Abs(StartDepth - Slop) > Rounding)
			{
				ASSERT_EQ(Initial != nullptr, Contact.Time == 0.f) << TCHAR_TO_UTF8(*Where) << ": depth " << StartDepth << ", library " << Contact.Depth;
			}
			if (Initial != nullptr && Contact.Time == 0.f)
			{
				++Inside;
				// With the centre within a fiftieth of the box's core, the library's depth search takes
				// over from its distance search, on the box without its rounding: a sharp corner
				// stands out of the rounded one by (root 3 - 1) margins.
				// Spheres under half a unit (not the game's) are only checked against the geometry: the
				// library's search answers them with ways out as much as tens of degrees off. So are
				// starts in a box under a fifth of a unit thick, its core flat, where the search's way
				// out is off by degrees.
				const bool bLibraryDepthSearch = Library.FromCore(Start) <= 0.02 || Radius < 0.5f;
				const bool bThinBox = Library.Margin() < 0.01f;
				if (Library.FromCore(Start) > 0.0)
				{
					EXPECT_NEAR(Initial->PenetrationDepth, StartDepth, Rounding) << TCHAR_TO_UTF8(*Where);
				}
				EXPECT_NEAR(Initial->PenetrationDepth, Contact.Depth, bLibraryDepthSearch ? 0.03f + Rounding : Rounding) << TCHAR_TO_UTF8(*Where);
				EXPECT_NEAR(Overlap->PenetrationDepth, Initial->PenetrationDepth, 1e-6f) << TCHAR_TO_UTF8(*Where);
				// On the box's surface, the depth from the sphere's centre along the way out.
				EXPECT_NEAR(Library.FromCore(Initial->ImpactPoint), Library.Margin(), Rounding) << TCHAR_TO_UTF8(*Where);
				EXPECT_NEAR(((Initial->ImpactPoint - Start) | Initial->PenetrationNormal) + Radius, Initial->PenetrationDepth, Rounding) << TCHAR_TO_UTF8(*Where);
				// Deep inside, two faces may be as near as each other, either the way out; the
				// library's depth search's way out is only as good as that search.
				if (!bLibraryDepthSearch && !bThinBox)
				{
					EXPECT_LT(DegreesBetween(Initial->PenetrationNormal, Contact.Normal), 1.f) << TCHAR_TO_UTF8(*Where);
					// The library's point lies where its search stopped on the face: on its plane.
					EXPECT_LT(FMath::Abs((Initial->ImpactPoint - Contact.Point) | Contact.Normal), 0.02f) << TCHAR_TO_UTF8(*Where);
				}
			}
			if (Initial != nullptr || Contact.Time == 0.f)
			{
				continue;
			}
			// The sweep: hit for hit but for passes within a hundredth of touching, or starts that
			// touch and slide along.
			const FLibraryAnswer Expected = Library.Sweep(Radius, Start, End);
			const FCollisionSceneHit* Hit = HitOf(Found, Body, false);
			FVector Outward;
			const double StartGap = Library.FromCore(Start, &Outward) - Reach;
			const double Least = Library.LeastFromCore(Start, Move) - Reach;
			const bool bGrazing = FMath::Abs(Least) < 0.01 || (StartGap < 0.01 && FMath::Abs(Move | Outward) < 1e-3f * Move.Size() + 1e-6f);
			Grazes += bGrazing;
			if (!bGrazing)
			{
				ASSERT_EQ(Hit != nullptr, Expected.Time >= 0.f) << TCHAR_TO_UTF8(*Where) << " at " << (Hit ? Hit->Time : -1.f) << ", library " << Expected.Time
																<< ", least gap " << Least;
			}
			if (Hit == nullptr || Expected.Time < 0.f)
			{
				continue;
			}
			++Hits;
			Touching += Hit->Time == 0.f;
			// This touches (or starts within the library's thousandth); the library within its
			// thousandth, a thousandth apart along the normal at most.
			const double Gap = Library.FromCore(Start + Move * Hit->Time) - Reach;
			if (Hit->Time > 0.f)
			{
				EXPECT_NEAR(Gap, 0.0, Rounding) << TCHAR_TO_UTF8(*Where);
			}
			else
			{
				EXPECT_LE(Gap, 1e-3 + Rounding) << TCHAR_TO_UTF8(*Where);
			}
			EXPECT_LE(FMath::Abs(Hit->Time - Expected.Time) * FMath::Abs(Move | Expected.Normal), 1e-3f + Rounding) << TCHAR_TO_UTF8(*Where);
			// The normals of points a thousandth apart on a rounded edge of the reach's radius.
			EXPECT_LT(DegreesBetween(Hit->ImpactNormal, Expected.Normal), 0.5f + FMath::RadiansToDegrees((1e-3f + Rounding) / float(Reach)) * 2.f)
				<< TCHAR_TO_UTF8(*Where);
			EXPECT_LT(Hit->ImpactNormal | Move, 1e-3f * Move.Size()) << TCHAR_TO_UTF8(*Where);
			// On the box's surface, the sphere's radius from its centre along the normal.
			const FVector Centre = Start + Move * Hit->Time;
			EXPECT_NEAR(Library.FromCore(Hit->ImpactPoint), Library.Margin(), Rounding) << TCHAR_TO_UTF8(*Where);
			EXPECT_NEAR((Centre - Hit->ImpactPoint) | Hit->ImpactNormal, Radius + Gap, Rounding) << TCHAR_TO_UTF8(*Where);
			// Where the library's is but for the slide between the times; touching at the start,
			// its search stops at once, with a point anywhere on the touching face.
			if (Hit->Time > 0.f)
			{
				EXPECT_LT(FVector::Dist(Hit->ImpactPoint, Expected.Point), 0.02f + FMath::Abs(Hit->Time - Expected.Time) * Move.Size()) << TCHAR_TO_UTF8(*Where);
			}
			else
			{
				EXPECT_LT(FMath::Abs((Hit->ImpactPoint - Expected.Point) | Hit->ImpactNormal), 0.02f) << TCHAR_TO_UTF8(*Where);
			}
		}
	}
	// Enough of each answer that the comparison means something.
	EXPECT_GT(Hits, 1500);
	EXPECT_GT(Touching, 200);
	EXPECT_GT(Inside, 600);
	EXPECT_LT(Grazes, 1500);
}

TEST_F(FCollisionRoundedBoxTest, ALineCrossesBoxesWhereTheLibraryDoes)
{
	SpawnScene();
	const FCollisionScene& Scene = *World->GetCollisionScene();
	const FCollisionShape Line;
	FRandomStream Random(59);
	int32 Hits = 0;
	int32 Short = 0;
	int32 LibraryFalseHits = 0;
	int32 NormalsAstray = 0;
	int32 LibraryMisses = 0;
	for (int32 Trace = 0; Trace < 6000; ++Trace)
	{
		const UPrimitiveComponent* Near = Boxes[Random.RandRange(0, Boxes.Num() - 1)];
		const FVector Extent = Near->GetCollisionShape().GetBox();
		const FTransform Pose = Near->GetComponentTransform();
		// Through the box, past its edges and corners, along a face's plane, from inside it; very
		// short to very long.
		FVector Away;
		const FVector Target = NearSurface(Random, *Near, 0.f, Trace % 4 == 0 ? Random.FRandRange(-0.002f, 0.002f) : Random.FRandRange(-5.f, 5.f), Away);
		const float Length = Trace % 9 == 0 ? Random.FRandRange(0.001f, 0.1f) : Trace % 13 == 0 ? Random.FRandRange(2000.f, 100000.f) : Random.FRandRange(1.f, 800.f);
		FVector Direction = Random.GetUnitVector();
		if (Trace % 5 == 0)
		{
			// In a face's plane (the box's local axes), sliding across it.
			const int32 Axis = Random.RandRange(0, 2);
			FVector Local = Pose.InverseTransformVectorNoScale(Direction);
			Local[Axis] = 0.f;
			Direction = Pose.TransformVectorNoScale(Local.GetSafeNormal());
		}
		const FVector Start = Trace % 7 == 0 ? Pose.GetLocation() + Pose.TransformVectorNoScale(Extent * Random.FRandRange(-0.9f, 0.9f)) : Target - Direction * Length * Random.FRandRange(0.f, 1.2f);
		const FVector End = Start + Direction * Length;
		FCollisionSceneHits Found;
		Scene.Sweep(Line, FQuat::Identity, Start, End, Filter, true, Found);
		// The library's search runs in single precision along the whole line: on a long one it
		// misjudges a pass by up to a hundred-thousandth of the line's length.
		const float Rounding = 2e-3f + 4e-7f * FMath::Max(Start.GetAbsMax(), End.GetAbsMax()) + 1e-5f * Length;
		for (const UPrimitiveComponent* Body : Boxes)
		{
			if (HitOf(Found, Body, true) != nullptr)
			{
				// Starting inside: the library's ray test finds nothing either.
				EXPECT_LT(LibraryOf(Body).Line(Start, End).Time, 0.f) << Trace;
				continue;
			}
			FLibraryBox& Library = LibraryOf(Body);
			const FLibraryAnswer Expected = Library.Line(Start, End);
			const FCollisionSceneHit* Hit = HitOf(Found, Body, false);
			const FString Where = FString::Printf(TEXT("trace %d past %s"), Trace, *Body->GetOwner()->GetName());
			// Within the library's thousandth of the box's faces (a graze, or an end just inside),
			// either answer is its rounding: the box a thousandth larger is met, a thousandth smaller missed.
			const FVector Local0 = Body->GetComponentTransform().InverseTransformPositionNoScale(Start);
			const FVector Local1 = Body->GetComponentTransform().InverseTransformPositionNoScale(End);
			const FVector BodyExtent = Body->GetCollisionShape().GetBox();
			const bool bGrazing = (SegmentToBoxDistance(Local0, Local1, BodyExtent + FVector(Rounding)) == 0.0) != (SegmentToBoxDistance(Local0, Local1, BodyExtent - FVector(Rounding)) == 0.0)
				|| SegmentToBoxDistance(Local0, Local1, BodyExtent) < Rounding;
			const double Passing = SegmentToBoxDistance(Local0, Local1, BodyExtent);
			if (!bGrazing)
			{
				// The exact answer; the library's search now and then reports a line that passes a
				// box, even by tens of units, as a hit on one of its faces' planes.
				ASSERT_EQ(Hit != nullptr, Passing == 0.0) << TCHAR_TO_UTF8(*Where) << " passing " << Passing;
				LibraryFalseHits += Hit == nullptr && Expected.Time >= 0.f;
				LibraryMisses += Hit != nullptr && Expected.Time < 0.f;
			}
			if (Hit == nullptr || Expected.Time < 0.f)
			{
				continue;
			}
			++Hits;
			// The library's search stops short of the face, never past it but for its rounding:
			// within its thousandth mostly, but now and then units short, its normal off too.
			// Where it did reach the face, away from the face's border, the normal is that face's
			// but for the direction of the search's last step, and now and then astray by tens of
			// degrees.
			const float Travel = FVector::Dist(Start, End);
			const FVector LibraryAt = Body->GetComponentTransform().InverseTransformPositionNoScale(Start + (End - Start) * Expected.Time);
			const double LibraryGap = SegmentToBoxDistance(LibraryAt, LibraryAt, BodyExtent);
			EXPECT_LE(Expected.Time * Travel, Hit->Time * Travel + 0.01f + Rounding) << TCHAR_TO_UTF8(*Where);
			const bool bLibraryOnFace = LibraryGap < 1e-3 + Rounding;
			Short += !bLibraryOnFace;
			if (bLibraryOnFace)
			{
				EXPECT_LE(FMath::Abs(Hit->Time - Expected.Time) * Travel * FMath::Abs(Hit->ImpactNormal | Direction), 1e-3f + 2.f * Rounding) << TCHAR_TO_UTF8(*Where);
			}
			EXPECT_TRUE(Hit->ImpactPoint.Equals(Start + (End - Start) * Hit->Time, 1e-3f)) << TCHAR_TO_UTF8(*Where);
			// On the face, its normal facing the start; the library's, but by an edge.
			EXPECT_LT(Hit->ImpactNormal | Direction, 0.f) << TCHAR_TO_UTF8(*Where);
			const FVector OnFace = Body->GetComponentTransform().InverseTransformPositionNoScale(Hit->ImpactPoint);
			EXPECT_NEAR((OnFace.GetAbs() / BodyExtent).GetMax(), 1.f, Rounding / BodyExtent.GetMin() + 1e-5f) << TCHAR_TO_UTF8(*Where);
			int32 NumOnBorder = 0;
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				NumOnBorder += FMath::Abs(FMath::Abs(OnFace[Axis]) - BodyExtent[Axis]) < 0.1f;
			}
			if (NumOnBorder == 1 && bLibraryOnFace)
			{
				NormalsAstray += DegreesBetween(Hit->ImpactNormal, Expected.Normal) > 3.f;
			}
		}
	}
	EXPECT_GT(Hits, 2000);
	// The library misses no line that meets a box; its false hits, short stops and stray normals
	// are rare (48, 350 and 7 of these traces' 36,000 pairs).
	EXPECT_EQ(LibraryMisses, 0);
	EXPECT_LT(LibraryFalseHits, 100);
	EXPECT_LT(Short, 500);
	EXPECT_LT(NormalsAstray, 20);
}

// Lines stepped along a path that meets a face exactly where a step ends (a projectile's steps of
// 50 towards a wall 550 away): the step that ends on the face hits it, at its end, and the next
// step starts inside; a step ending short of the face, or one only touching it edgeways, misses.
TEST_F(FCollisionRoundedBoxTest, ALineEndingOnAFaceMeetsIt)
{
	const UPrimitiveComponent* Wall = RootOf(SpawnBox(World, TEXT("Wall"), FVector(600.f, 0.f, 500.f), FVector(50.f, 500.f, 500.f)));
	World->GetCollisionScene()->EndFrame();
	Filter.Channel = ECC_WorldDynamic;
	Filter.QueryResponses.SetAllChannels(ECR_Block);
	const struct
	{
		const char* Name;
		FVector Start;
		FVector End;
		bool bHit;
		bool bStartsInside;
		float Time;
	} Cases[] = {
		{"ending on the face", FVector(500.f, 0.f, 487.5f), FVector(550.f, 0.f, 484.875f), true, false, 1.f},
		{"going on from it", FVector(550.f, 0.f, 484.875f), FVector(600.f, 0.f, 482.f), false, true, 0.f},
		{"ending short of it", FVector(500.f, 0.f, 487.5f), FVector(549.99f, 0.f, 484.875f), false, false, 0.f},
		{"crossing it", FVector(500.f, 0.f, 487.5f), FVector(600.f, 0.f, 482.f), true, false, 0.5f},
		{"along its top edge, outside", FVector(500.f, 0.f, 1000.01f), FVector(540.f, 0.f, 1000.01f), false, false, 0.f},
	};
	for (const auto& Case : Cases)
	{
		FCollisionSceneHits Found;
		World->GetCollisionScene()->Sweep(FCollisionShape(), FQuat::Identity, Case.Start, Case.End, Filter, true, Found);
		const FCollisionSceneHit* Hit = HitOf(Found, Wall, false);
		ASSERT_EQ(Hit != nullptr, Case.bHit) << Case.Name;
		EXPECT_EQ(HitOf(Found, Wall, true) != nullptr, Case.bStartsInside) << Case.Name;
		if (Hit != nullptr)
		{
			EXPECT_NEAR(Hit->Time, Case.Time, 1e-6f) << Case.Name;
			EXPECT_TRUE(Hit->ImpactNormal.Equals(FVector(-1.f, 0.f, 0.f), 1e-6f)) << Case.Name;
		}
	}
}
