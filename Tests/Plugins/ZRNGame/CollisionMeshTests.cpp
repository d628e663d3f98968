/*
 * Checks whether pairs of collision volumes intersect and where their world bounds lie. Volumes
 * are built from a box, which counts as solid, or from triangles, which form a hollow surface, and
 * are placed by a transform.
 */
#include "Collision/CollisionMesh.h"

#include <gtest/gtest.h>

// A solid unit-ish box against the other kinds of volume: rotated and scaled boxes, boxes inside
// boxes, triangle surfaces crossing it, enclosing it or held inside it.
TEST(CollisionMesh, MeshAgainstMeshIntersection)
{
	const FBox Cube(FVector(-100), FVector(100));
	const FCollisionMesh Solid(Cube, FTransform::Identity);
	// Has the same shape as Solid but no inside: a small box held within it without touching a
	// triangle does not intersect.
	const FCollisionMesh Surface(FCollisionMesh::BoxTriangles(Cube), FTransform::Identity);
	struct FCase
	{
		const TCHAR* Name;
		FCollisionMesh A;
		FCollisionMesh B;
		bool bExpected;
	};
	const FCase Cases[] = {
		{TEXT("boxes apart"), Solid, FCollisionMesh(Cube, FTransform(FVector(250, 0, 0))), false},
		{TEXT("boxes touching faces"), Solid, FCollisionMesh(Cube, FTransform(FVector(200, 0, 0))), true},
		{TEXT("rotated box reaching with its corner"), Solid, FCollisionMesh(Cube, FTransform(FRotator(0, 45, 0), FVector(230, 0, 0))), true},
		{TEXT("the same box unrotated falls short"), Solid, FCollisionMesh(Cube, FTransform(FVector(230, 0, 0))), false},
		{TEXT("scaled box reaching"), Solid, FCollisionMesh(Cube, FTransform(FRotator::ZeroRotator, FVector(400, 0, 0), FVector(3.5f, 1, 1))), true},
		{TEXT("small box inside a solid box"), Solid, FCollisionMesh(FBox(FVector(-5), FVector(5)), FTransform::Identity), true},
		{TEXT("solid box inside a larger one"), FCollisionMesh(FBox(FVector(-5), FVector(5)), FTransform::Identity), Solid, true},
		{TEXT("surface crossing a solid box"), FCollisionMesh(FBox(FVector(-5), FVector(5)), FTransform(FVector(100, 0, 0))), Surface, true},
		{TEXT("solid box inside a closed surface"), FCollisionMesh(FBox(FVector(-5), FVector(5)), FTransform::Identity), Surface, false},
		{TEXT("surfaces by bounds"), Surface, FCollisionMesh(FCollisionMesh::BoxTriangles(Cube), FTransform(FVector(150, 0, 0))), true},
		{TEXT("surfaces apart"), Surface, FCollisionMesh(FCollisionMesh::BoxTriangles(Cube), FTransform(FVector(300, 0, 0))), false},
		{TEXT("an invalid volume"), Solid, FCollisionMesh(), false},
	};
	// Turned by 45 degrees the cube reaches about 141 along X, so from 230 its corner comes to 89,
	// inside the face at 100; unrotated it stops at 130. Scaled by 3.5 it reaches 350, from 400
	// back to 50.
	for (const FCase& Case : Cases)
	{
		// Both orders are tried because the two volumes may be of different kinds and the answer
		// must not depend on which one asks.
		EXPECT_EQ(Case.A.Intersect(Case.B), Case.bExpected) << Case.Name;
		EXPECT_EQ(Case.B.Intersect(Case.A), Case.bExpected) << Case.Name << " (swapped)";
	}
}

TEST(CollisionMesh, WorldBoundsFollowTheTransform)
{
	const FCollisionMesh Box(FBox(FVector(0), FVector(10)), FTransform(FVector(100, 0, 0)));
	// The box starts at its own origin, so the translation moves its X range from 0..10 to
	// 100..110 and leaves Y and Z alone.
	EXPECT_EQ(Box.GetWorldBounds(), FBox(FVector(100, 0, 0), FVector(110, 10, 10)));
	EXPECT_FALSE(FCollisionMesh().GetWorldBounds().IsValid);
	EXPECT_FALSE(FCollisionMesh().IsValid());
}
