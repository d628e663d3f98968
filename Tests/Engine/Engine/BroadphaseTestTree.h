#pragma once

// A broadphase of bare proxies as the collision scene keeps them (no pairs), for comparing walks
// of its trees with the library's own.
#include "Math/RandomStream.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

inline btVector3 RandomBroadphaseVector(FRandomStream& Random, float Reach)
{
	return btVector3(Random.FRandRange(-Reach, Reach), Random.FRandRange(-Reach, Reach), Random.FRandRange(-Reach, Reach));
}

// Where the walks are compared: by the origin, and far out, where the library's rounding is coarser.
struct FBroadphaseTestPlace
{
	const TCHAR* Name;
	btVector3 Origin;
};

inline TArray<FBroadphaseTestPlace> BroadphaseTestPlaces()
{
	return {{TEXT("at the origin"), btVector3(0.f, 0.f, 0.f)}, {TEXT("far from it"), btVector3(20000.f, -15000.f, 3000.f)}};
}

// Every leaf a ray walk handed over, in order.
struct FBroadphaseRecordingRay : public btBroadphaseRayCallback
{
	// The ray as the scene's sweeps set it up.
	FBroadphaseRecordingRay(const btVector3& From, const btVector3& To)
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

// A broadphase of the library's kind (the library's own by default) and its proxies.
template <typename FBroadphase = btDbvtBroadphase>
struct TBroadphaseTestTree
{
	TBroadphaseTestTree() { Broadphase.m_deferedcollide = true; }
	TBroadphaseTestTree(const TBroadphaseTestTree&) = delete;
	TBroadphaseTestTree& operator=(const TBroadphaseTestTree&) = delete;

	// The library's broadphase frees its trees but not the proxies made in it.
	~TBroadphaseTestTree()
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
		if constexpr (requires { Broadphase.Step(&Dispatcher); })
		{
			Broadphase.Step(&Dispatcher);
		}
		else
		{
			Broadphase.m_deferedcollide = false;
			Broadphase.collide(&Dispatcher);
			Broadphase.m_deferedcollide = true;
		}
	}

	// A crowd of 60 touching capsules' bounds (Character's half size) about Origin, a floor under
	// them, and 60 bodies of every size about them.
	void AddCrowd(FRandomStream& Random, const btVector3& Origin, const btVector3& Character)
	{
		for (int32 Index = 0; Index < 60; ++Index)
		{
			Add(CrowdPlace(Origin, Index), Character);
		}
		Add(Origin + btVector3(0.f, 0.f, -10.f), btVector3(2000.f, 2000.f, 10.f));
		for (int32 Index = 0; Index < 60; ++Index)
		{
			Add(Origin + RandomBroadphaseVector(Random, 1500.f), btVector3(Random.FRandRange(1.f, 200.f), Random.FRandRange(1.f, 200.f), Random.FRandRange(1.f, 200.f)));
		}
	}

	// A frame of pushes: some of the crowd moved (grown leaves, re-inserted ones), the rest left
	// at rest and set apart.
	void PushCrowd(FRandomStream& Random, const btVector3& Origin, const btVector3& Character, int32 Frame)
	{
		for (int32 Index = 0; Index < 60; Index += 1 + Frame)
		{
			Move(Index, CrowdPlace(Origin, Index) + RandomBroadphaseVector(Random, 20.f), Character);
		}
		EndFrame();
	}

	// The crowd about Origin, compared by Compare(Queries) as built (1,500 queries) and after each of
	// five frames of pushes (600 each); returns what Compare counted in all.
	template <typename FCompare>
	int32 CompareOverCrowdFrames(FRandomStream& Random, const btVector3& Origin, const btVector3& Character, FCompare&& Compare)
	{
		AddCrowd(Random, Origin, Character);
		int32 Handed = Compare(1500);
		for (int32 Frame = 0; Frame < 5; ++Frame)
		{
			PushCrowd(Random, Origin, Character, Frame);
			Handed += Compare(600);
		}
		return Handed;
	}

	static btVector3 CrowdPlace(const btVector3& Origin, int32 Index) { return Origin + btVector3((Index % 10) * 84.f, (Index / 10) * 84.f, 91.f); }

	btDefaultCollisionConfiguration Configuration;
	btCollisionDispatcher Dispatcher{&Configuration};
	btNullPairCache Pairs;
	FBroadphase Broadphase{&Pairs};
	TArray<btBroadphaseProxy*> Proxies;
};

using FBroadphaseTestTree = TBroadphaseTestTree<>;
