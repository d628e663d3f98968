// A sweep takes its shape's bounds at the start from the bounds about the origin (which its
// broadphase walk needs anyway) moved to the start, instead of asking the library a second time:
// the two must be the same floats for every query shape, rotation and place.
#include "Math/RandomStream.h"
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
			// Unrotated (the identity basis), turned about the vertical, and turned anyhow.
			btMatrix3x3 Basis = btMatrix3x3::getIdentity();
			if (Index % 4 == 1)
			{
				Basis = btMatrix3x3(btQuaternion(btVector3(0.f, 0.f, 1.f), Random.FRandRange(-3.2f, 3.2f)));
			}
			else if (Index % 4 >= 2)
			{
				Basis = btMatrix3x3(btQuaternion(Random.FRandRange(-1.f, 1.f), Random.FRandRange(-1.f, 1.f), Random.FRandRange(-1.f, 1.f), Random.FRandRange(-1.f, 1.f)).normalized());
			}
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
