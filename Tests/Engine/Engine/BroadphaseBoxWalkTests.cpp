// The box walk must hand over exactly the leaves the library's aabbTest does, in its order, on
// every kind of tree: a crowd with its floor, moved and resting bodies, far from the origin, and a
// tree deeper than the walk's stack; and for every kind of box: points, thin slabs, boxes that
// only touch a leaf's face, boxes holding everything, and boxes with a non-number in them.
#include "BroadphaseTestTree.h"
#include "Private/BroadphaseBoxWalk.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
	// Every leaf handed over, in order.
	struct FRecordingBox : public btBroadphaseAabbCallback
	{
		virtual bool process(const btBroadphaseProxy* Proxy) override
		{
			Seen.Add(Proxy);
			return true;
		}

		TArray<const btBroadphaseProxy*> Seen;
	};

	// A box about Around: of any size, a point, a slab thin on one axis, or one whose face lies
	// on a leaf's (the bounds are closed on both walks).
	void RandomBox(FRandomStream& Random, const FBroadphaseTestTree& Tree, const btVector3& Around, float Spread, btVector3& OutMin, btVector3& OutMax)
	{
		const btVector3 Centre = Around + RandomBroadphaseVector(Random, Spread);
		btVector3 Half(Random.FRandRange(0.f, 150.f), Random.FRandRange(0.f, 150.f), Random.FRandRange(0.f, 150.f));
		switch (Random.RandRange(0, 5))
		{
		case 0:
			Half = btVector3(0.f, 0.f, 0.f);
			break;
		case 1:
			Half.setZ(0.f);
			break;
		case 2:
		{
			btVector3 LeafMin;
			btVector3 LeafMax;
			Tree.Broadphase.getAabb(Tree.Proxies[Random.RandRange(0, Tree.Proxies.Num() - 1)], LeafMin, LeafMax);
			OutMin = btVector3(LeafMax.x(), LeafMin.y() - 10.f, LeafMin.z());
			OutMax = OutMin + btVector3(50.f, 20.f, 5.f);
			return;
		}
		default:
			break;
		}
		OutMin = Centre - Half;
		OutMax = Centre + Half;
	}

	// Returns how many leaves the library handed over.
	int32 ExpectSameLeaves(const FBroadphaseTestTree& Tree, const btVector3& Min, const btVector3& Max, const TCHAR* What)
	{
		FRecordingBox Library;
		const_cast<btDbvtBroadphase&>(Tree.Broadphase).aabbTest(Min, Max, Library);
		FRecordingBox Walk;
		FBroadphaseBoxWalk::Run(Tree.Broadphase, Min, Max, Walk);
		EXPECT_EQ(Walk.Seen, Library.Seen) << What << ": box (" << Min.x() << ", " << Min.y() << ", " << Min.z() << ") - (" << Max.x() << ", " << Max.y()
										   << ", " << Max.z() << ")";
		return Library.Seen.Num();
	}

	// Both walks over random boxes; returns how many leaves they handed over in all.
	int32 ExpectSameLeaves(const FBroadphaseTestTree& Tree, FRandomStream& Random, const btVector3& Around, float Spread, int32 Boxes, const TCHAR* What)
	{
		int32 Handed = 0;
		for (int32 Box = 0; Box < Boxes; ++Box)
		{
			btVector3 Min;
			btVector3 Max;
			RandomBox(Random, Tree, Around, Spread, Min, Max);
			Handed += ExpectSameLeaves(Tree, Min, Max, What);
		}
		return Handed;
	}
}

TEST(BroadphaseBoxWalkTests, ABoxMeetsTheLibrarysBodiesInItsOrder)
{
	for (const FBroadphaseTestPlace& Case : BroadphaseTestPlaces())
	{
		FRandomStream Random(74);
		FBroadphaseTestTree Tree;
		const btVector3 Character(42.f, 42.f, 90.f);
		const btVector3 Around = Case.Origin + btVector3(400.f, 200.f, 100.f);
		const int32 Handed = Tree.CompareOverCrowdFrames(Random, Case.Origin, Character,
			[&](int32 Boxes) { return ExpectSameLeaves(Tree, Random, Around, 900.f, Boxes, Case.Name); });
		EXPECT_GT(Handed, 1500) << Case.Name << ": the boxes met bodies";
		EXPECT_NE(Tree.Broadphase.m_sets[1].m_root, nullptr) << Case.Name << ": some bodies rest in the second tree";

		// Everything, nothing, and boxes the comparisons cannot place.
		const float NaN = std::numeric_limits<float>::quiet_NaN();
		const float Inf = std::numeric_limits<float>::infinity();
		ExpectSameLeaves(Tree, btVector3(-Inf, -Inf, -Inf), btVector3(Inf, Inf, Inf), TEXT("everything"));
		ExpectSameLeaves(Tree, Around + btVector3(1.f, 1.f, 1.f), Around, TEXT("an inside-out box"));
		ExpectSameLeaves(Tree, btVector3(NaN, -Inf, -Inf), btVector3(Inf, Inf, Inf), TEXT("a non-number low"));
		ExpectSameLeaves(Tree, btVector3(-Inf, -Inf, -Inf), btVector3(Inf, Inf, NaN), TEXT("a non-number high"));
	}
}

TEST(BroadphaseBoxWalkTests, ATreeDeeperThanTheWalksStackIsWalkedInTheLibrarysOrder)
{
	// Bodies added along a line, each a little larger than the last, nest into a chain that the
	// tree does not rebalance until a frame step.
	FBroadphaseTestTree Tree;
	for (int32 Index = 0; Index < 300; ++Index)
	{
		Tree.Add(btVector3(Index * 3.f, 0.f, 0.f), btVector3(1.f + Index * 2.f, 20.f, 20.f));
	}
	ASSERT_GT(btDbvt::maxdepth(Tree.Broadphase.m_sets[0].m_root), 130) << "the tree is deep enough to fill the stack twice";
	FRandomStream Random(75);
	const int32 Handed = ExpectSameLeaves(Tree, Random, btVector3(450.f, 0.f, 0.f), 700.f, 400, TEXT("a deep tree"));
	EXPECT_GT(Handed, 5000);
	ExpectSameLeaves(Tree, btVector3(-1e9f, -1e9f, -1e9f), btVector3(1e9f, 1e9f, 1e9f), TEXT("all of a deep tree"));
}
