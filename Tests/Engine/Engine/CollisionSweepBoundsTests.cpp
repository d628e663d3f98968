// Sweeps and overlaps take their shape's bounds at the start from the bounds about the origin
// (which a sweep's broadphase walk needs anyway) moved to the start, and a capsule's bounds about
// the origin from the library's own sums without making its shape: each must be the same floats
// as the library's for every query shape, size, rotation and place.
#include "Math/RandomStream.h"
#include "Private/CollisionQueryShape.h"
#include "Private/CollisionScene.h"

#include <btBulletCollisionCommon.h>

#include <cstring>

#include <gtest/gtest.h>

namespace
{
	struct FShapeBounds
	{
		btVector3 Min;
		btVector3 Max;
	};

	FShapeBounds LibraryBounds(const btCollisionShape& Shape, const btTransform& Pose)
	{
		FShapeBounds Bounds;
		Shape.getAabb(Pose, Bounds.Min, Bounds.Max);
		return Bounds;
	}

	bool SameFloats(const btVector3& A, const btVector3& B) { return std::memcmp(&A.x(), &B.x(), 3 * sizeof(btScalar)) == 0; }

	// Unrotated (the identity basis), turned about the vertical, and turned anyhow.
	btMatrix3x3 RandomBasis(FRandomStream& Random, int32 Index)
	{
		if (Index % 4 == 0)
		{
			return btMatrix3x3::getIdentity();
		}
		if (Index % 4 == 1)
		{
			return btMatrix3x3(btQuaternion(btVector3(0.f, 0.f, 1.f), Random.FRandRange(-3.2f, 3.2f)));
		}
		return btMatrix3x3(btQuaternion(Random.FRandRange(-1.f, 1.f), Random.FRandRange(-1.f, 1.f), Random.FRandRange(-1.f, 1.f), Random.FRandRange(-1.f, 1.f)).normalized());
	}
}

TEST(CollisionSweepBoundsTests, AShapesBoundsAtAPoseAreItsBoundsAboutTheOriginMovedThere)
{
	const FCollisionShape Shapes[] = {
		FCollisionShape::MakeCapsule(42.f, 90.f),
		FCollisionShape::MakeCapsule(0.5f, 0.5f),
		FCollisionShape::MakeSphere(7.25f),
		FCollisionShape::MakeBox(FVector(30.f, 0.02f, 12.5f)),
	};
	FRandomStream Random(74);
	int32 Compared = 0;
	for (const FCollisionShape& Desc : Shapes)
	{
		alignas(16) unsigned char Memory[FCollisionScene::ShapeMemorySize];
		btCollisionShape* Shape = FCollisionScene::CreateShape(Desc, Memory);
		ASSERT_NE(Shape, nullptr);
		for (int32 Index = 0; Index < 2000; ++Index)
		{
			const float Reach = Index % 3 == 0 ? 100.f : 30000.f;
			const btVector3 Origin(Random.FRandRange(-Reach, Reach), Random.FRandRange(-Reach, Reach), Random.FRandRange(-Reach, Reach));
			const btMatrix3x3 Basis = RandomBasis(Random, Index);
			const FShapeBounds AtPose = LibraryBounds(*Shape, btTransform(Basis, Origin));
			const FShapeBounds AboutOrigin = LibraryBounds(*Shape, btTransform(Basis, btVector3(0.f, 0.f, 0.f)));
			EXPECT_TRUE(SameFloats(AtPose.Min, Origin + AboutOrigin.Min)) << "shape " << (int32)Desc.ShapeType << ", pose " << Index;
			EXPECT_TRUE(SameFloats(AtPose.Max, Origin + AboutOrigin.Max)) << "shape " << (int32)Desc.ShapeType << ", pose " << Index;
			++Compared;
		}
		Shape->~btCollisionShape();
	}
	EXPECT_EQ(Compared, 8000);
}

TEST(CollisionSweepBoundsTests, ACapsulesBoundsAreTheLibrarysWithoutItsShape)
{
	FRandomStream Random(75);
	for (int32 Index = 0; Index < 4000; ++Index)
	{
		// Characters' sizes, odd sizes, tiny ones and a sphere-like capsule with no axis.
		const float Radius = Index % 7 == 0 ? Random.FRandRange(0.001f, 0.1f) : Random.FRandRange(1.f, 300.f);
		const float HalfHeight = Index % 5 == 0 ? Radius : Radius + Random.FRandRange(0.f, 400.f);
		const FCollisionShape Desc = FCollisionShape::MakeCapsule(Radius, HalfHeight);
		const btMatrix3x3 Basis = RandomBasis(Random, Index);
		alignas(16) unsigned char Memory[FCollisionScene::ShapeMemorySize];
		btCollisionShape* Shape = FCollisionScene::CreateShape(Desc, Memory);
		const FShapeBounds Library = LibraryBounds(*Shape, btTransform(Basis, btVector3(0.f, 0.f, 0.f)));
		Shape->~btCollisionShape();

		FShapeBounds Worked;
		FCollisionQueryShape::CapsuleBoundsAboutOrigin(Basis, Desc.GetCapsuleRadius(), Desc.GetCapsuleAxisHalfLength(), Worked.Min, Worked.Max);
		EXPECT_TRUE(SameFloats(Worked.Min, Library.Min)) << "capsule " << Radius << " by " << HalfHeight << ", basis " << Index;
		EXPECT_TRUE(SameFloats(Worked.Max, Library.Max)) << "capsule " << Radius << " by " << HalfHeight << ", basis " << Index;
		// And through a query's shape, which makes none for it.
		const btTransform Pose(Basis, btVector3(1.f, 2.f, 3.f));
		FCollisionQueryShape Query(Desc, Pose);
		FShapeBounds Asked;
		Query.GetBoundsAboutOrigin(Asked.Min, Asked.Max);
		EXPECT_TRUE(SameFloats(Asked.Min, Library.Min) && SameFloats(Asked.Max, Library.Max)) << "basis " << Index;
	}
}

TEST(CollisionSweepBoundsTests, ASpheresBoundsAreTheLibrarysWithoutItsShape)
{
	FRandomStream Random(76);
	// Bullets' sizes, large ones, tiny ones and none (a sphere of no size is still asked for its bounds).
	const float Fixed[] = {0.f, 1e-6f, 0.5f, 5.f, 12.5f, 1000.f};
	for (int32 Index = 0; Index < 2000; ++Index)
	{
		const float Radius = Index < int32(UE_ARRAY_COUNT(Fixed)) ? Fixed[Index] : Random.FRandRange(0.01f, 600.f);
		const FCollisionShape Desc = FCollisionShape::MakeSphere(Radius);
		const btMatrix3x3 Basis = RandomBasis(Random, Index);
		alignas(16) unsigned char Memory[FCollisionScene::ShapeMemorySize];
		btCollisionShape* Shape = FCollisionScene::CreateShape(Desc, Memory);
		const FShapeBounds Library = LibraryBounds(*Shape, btTransform(Basis, btVector3(0.f, 0.f, 0.f)));
		Shape->~btCollisionShape();

		const btTransform Pose(Basis, btVector3(-4.f, 2.f, 9.f));
		FCollisionQueryShape Query(Desc, Pose);
		FShapeBounds Asked;
		Query.GetBoundsAboutOrigin(Asked.Min, Asked.Max);
		EXPECT_TRUE(SameFloats(Asked.Min, Library.Min) && SameFloats(Asked.Max, Library.Max)) << "sphere " << Radius << ", basis " << Index;
	}
}
