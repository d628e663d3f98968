// A short sweep walks the broadphase with box tests for its inner nodes and the library's ray test
// for its leaves: it must hand over exactly the bodies the library's own ray walk does, in the same
// order, whatever the trees look like (moved bodies, resting ones set apart, touching crowds, far
// from the origin, moves along an axis or barely moving).
#include "Math/RandomStream.h"
#include "Private/BroadphaseSweepWalk.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <gtest/gtest.h>

namespace
{
	// Every leaf handed over, in order.
	struct FRecordingRay : public btBroadphaseRayCallback
	{
		// The ray as the scene's sweeps set it up.
		FRecordingRay(const btVector3& From, const btVector3& To)
		{
			const btVector3 Move = To - From;
			const btVector3 Dir = Move.fuzzyZero() ? btVector3(0.f, 0.f, 0.f) : Move.normalized();
			for (int Axis = 0; Axis < 3; ++Axis)
			{
				m_rayDirectionInverse[Axis] = Dir[Axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / Dir[Axis];
				m_signs[Axis] = m_rayDirectionInverse[Axis] < btScalar(0);
			}
			m_lambda_max = Dir.dot(Move);
		}

		virtual bool process(const btBroadphaseProxy* Proxy) override
		{
			Seen.Add(Proxy);
			return true;
		}

		TArray<const btBroadphaseProxy*> Seen;
	};

	struct FBroadphase
	{
		FBroadphase() { Broadphase.m_deferedcollide = true; }

		// The library's broadphase frees its trees but not the proxies made in it.
		~FBroadphase()
		{
			for (btBroadphaseProxy* Proxy : Proxies)
			{
				Broadphase.destroyProxy(Proxy, &Dispatcher);
			}
		}

		void Add(const btVector3& Centre, const btVector3& Half) { Proxies.Add(Broadphase.createProxy(Centre - Half, Centre + Half, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, &Dispatcher)); }

		void Move(int32 Index, const btVector3& Centre, const btVector3& Half) { Broadphase.setAabb(Proxies[Index], Centre - Half, Centre + Half, &Dispatcher); }

		// The scene's frame step: resting bodies go to the second tree.
		void EndFrame()
		{
			Broadphase.m_deferedcollide = false;
			Broadphase.collide(&Dispatcher);
			Broadphase.m_deferedcollide = true;
		}

		btDefaultCollisionConfiguration Configuration;
		btCollisionDispatcher Dispatcher{&Configuration};
		btNullPairCache Pairs;
		btDbvtBroadphase Broadphase{&Pairs};
		TArray<btBroadphaseProxy*> Proxies;
	};

	btVector3 RandomVector(FRandomStream& Random, float Reach) { return btVector3(Random.FRandRange(-Reach, Reach), Random.FRandRange(-Reach, Reach), Random.FRandRange(-Reach, Reach)); }

	// A short move, now and then along an axis (the ray's other inverses then stand at the
	// library's large number), or barely one.
	btVector3 RandomShortMove(FRandomStream& Random, float Reach)
	{
		btVector3 Move = RandomVector(Random, Reach);
		switch (Random.RandRange(0, 5))
		{
		case 0:
			Move.setY(0.f);
			Move.setZ(0.f);
			break;
		case 1:
			Move.setZ(0.f);
			break;
		case 2:
			Move *= btScalar(0.001);
			break;
		default:
			break;
		}
		return Move;
	}

	// Both walks from the same sweeps; returns how many leaves they handed over in all.
	int32 ExpectSameLeaves(FBroadphase& Tree, FRandomStream& Random, const btVector3& Around, float Spread, const btVector3& Half, int32 Sweeps)
	{
		int32 Handed = 0;
		for (int32 Sweep = 0; Sweep < Sweeps; ++Sweep)
		{
			const btVector3 From = Around + RandomVector(Random, Spread);
			const btVector3 To = From + RandomShortMove(Random, Half[Half.minAxis()]);
			if (!FBroadphaseSweepWalk::IsShortMove(To - From, -Half, Half) || (To - From).fuzzyZero())
			{
				continue;
			}
			FRecordingRay Library(From, To);
			Tree.Broadphase.rayTest(From, To, Library, -Half, Half);
			FRecordingRay Walk(From, To);
			FBroadphaseSweepWalk::Run(Tree.Broadphase, From, To, Walk, -Half, Half);
			EXPECT_EQ(Walk.Seen, Library.Seen) << "sweep " << Sweep << " from (" << From.x() << ", " << From.y() << ", " << From.z() << ")";
			Handed += Library.Seen.Num();
		}
		return Handed;
	}
}

TEST(BroadphaseSweepWalkTests, AShortSweepMeetsTheLibrarysBodiesInItsOrder)
{
	struct FCase
	{
		const TCHAR* Name;
		btVector3 Origin;
	};
	const FCase Cases[] = {
		{TEXT("at the origin"), btVector3(0.f, 0.f, 0.f)},
		{TEXT("far from it"), btVector3(20000.f, -15000.f, 3000.f)},
	};
	for (const FCase& Case : Cases)
	{
		FRandomStream Random(73);
		FBroadphase Tree;
		// A crowd of touching capsules' bounds, a floor, and bodies of every size about them.
		const btVector3 Character(42.f, 42.f, 90.f);
		for (int32 Index = 0; Index < 60; ++Index)
		{
			Tree.Add(Case.Origin + btVector3((Index % 10) * 84.f, (Index / 10) * 84.f, 91.f), Character);
		}
		Tree.Add(Case.Origin + btVector3(0.f, 0.f, -10.f), btVector3(2000.f, 2000.f, 10.f));
		for (int32 Index = 0; Index < 60; ++Index)
		{
			Tree.Add(Case.Origin + RandomVector(Random, 1500.f), btVector3(Random.FRandRange(1.f, 200.f), Random.FRandRange(1.f, 200.f), Random.FRandRange(1.f, 200.f)));
		}
		int32 Handed = ExpectSameLeaves(Tree, Random, Case.Origin + btVector3(400.f, 200.f, 100.f), 500.f, Character, 1500);
		// Frames of pushes: the crowd moved (grown leaves, re-inserted ones), some bodies left at rest.
		for (int32 Frame = 0; Frame < 5; ++Frame)
		{
			for (int32 Index = 0; Index < 60; Index += 1 + Frame)
			{
				Tree.Move(Index, Case.Origin + btVector3((Index % 10) * 84.f, (Index / 10) * 84.f, 91.f) + RandomVector(Random, 20.f), Character);
			}
			Tree.EndFrame();
			Handed += ExpectSameLeaves(Tree, Random, Case.Origin + btVector3(400.f, 200.f, 100.f), 500.f, Character, 600);
		}
		EXPECT_GT(Handed, 3000) << Case.Name << ": the sweeps met bodies";
	}
}

TEST(BroadphaseSweepWalkTests, OnlyMovesWithinHalfTheShapesSmallestSizeAreShort)
{
	const btVector3 Half(40.f, 40.f, 90.f);
	EXPECT_TRUE(FBroadphaseSweepWalk::IsShortMove(btVector3(40.f, -40.f, 40.f), -Half, Half));
	EXPECT_FALSE(FBroadphaseSweepWalk::IsShortMove(btVector3(0.f, 0.f, 41.f), -Half, Half));
	EXPECT_FALSE(FBroadphaseSweepWalk::IsShortMove(btVector3(-41.f, 0.f, 0.f), -Half, Half));
}
