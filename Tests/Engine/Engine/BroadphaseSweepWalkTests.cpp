// A sweep or a line walks the broadphase with box tests for its inner nodes and the library's ray
// test for its leaves: it must hand over exactly the bodies the library's own ray walk does, in
// the same order, whatever the trees look like (moved bodies, resting ones set apart, touching
// crowds, far from the origin, moves along an axis or barely moving, short moves, long ones across
// the whole crowd, lines). So must its walk of the trees' copies: of the whole trees, and of only
// the leaves that answer what the query wants, which hand over the library's bodies but the others.
#include "BroadphaseTestTree.h"
#include "Private/BroadphaseSweepWalk.h"

#include <gtest/gtest.h>

namespace
{
	using FRecordingRay = FBroadphaseRecordingRay;

	// A callback that meets each leaf before its ray test and turns some away (as a query's filter
	// does): it must be handed the library's bodies but those, having met each of them first.
	struct FChoosyRay : public FRecordingRay
	{
		using FRecordingRay::FRecordingRay;

		static bool IsWanted(const btBroadphaseProxy* Proxy) { return Proxy->m_uniqueId % 3 != 0; }

		bool Meets(const btBroadphaseProxy* Proxy, const btDbvtVolume&)
		{
			Met.Add(Proxy);
			return IsWanted(Proxy);
		}

		TArray<const btBroadphaseProxy*> Met;
	};

	// What each leaf answers in the copies: one of three bits, and a fourth most leaves answer (so
	// that whole subtrees are kept as they are).
	uint64 AnswerOf(const btBroadphaseProxy* Proxy) { return (uint64(1) << (Proxy->m_uniqueId % 3)) | (Proxy->m_uniqueId % 7 != 0 ? 8 : 0); }

	// Both trees copied whole, of the leaves answering the second bit, and of those answering the fourth.
	struct FCopies
	{
		explicit FCopies(const btDbvtBroadphase& Broadphase)
		{
			for (int32 Set = 0; Set < 2; ++Set)
			{
				Whole[Set].Copy(Broadphase.m_sets[Set], [](const btBroadphaseProxy* Proxy) { return AnswerOf(Proxy); });
				OfSecond[Set].CopyAnswering(Whole[Set], SecondBit);
				OfMost[Set].CopyAnswering(Whole[Set], MostBit);
			}
		}

		static constexpr uint64 SecondBit = 2;
		static constexpr uint64 MostBit = 8;
		FBroadphaseTreeCopy Whole[2];
		FBroadphaseTreeCopy OfSecond[2];
		FBroadphaseTreeCopy OfMost[2];
	};

	// The walks of the copies from the same sweep hand over Library's leaves, those of the copies
	// of some leaves but the others.
	void ExpectCopiesMeet(const FCopies& Copies, const TArray<const btBroadphaseProxy*>& Library, const btVector3& From, const btVector3& To, const btVector3& Bounds,
		int32 Sweep)
	{
		struct FWalk
		{
			const FBroadphaseTreeCopy* Copies;
			uint64 Wanted;
			const TCHAR* Name;
		};
		const FWalk Walks[] = {{Copies.Whole, ~uint64(0), TEXT("the whole trees")}, {Copies.OfSecond, FCopies::SecondBit, TEXT("the trees of some leaves")},
			{Copies.OfMost, FCopies::MostBit, TEXT("the trees of most leaves")}};
		for (const FWalk& Walk : Walks)
		{
			FRecordingRay Copied(From, To);
			FBroadphaseSweepWalk::Run(Walk.Copies, From, To, Copied, -Bounds, Bounds);
			TArray<const btBroadphaseProxy*> Wanted = Library;
			Wanted.RemoveAll([&Walk](const btBroadphaseProxy* Proxy) { return (AnswerOf(Proxy) & Walk.Wanted) == 0; });
			EXPECT_EQ(Copied.Seen, Wanted) << "sweep " << Sweep << " over " << Walk.Name;
		}
	}

	// A move within Reach, now and then along an axis (the ray's other inverses then stand at the
	// library's large number), or barely one.
	btVector3 RandomMove(FRandomStream& Random, float Reach)
	{
		btVector3 Move = RandomBroadphaseVector(Random, Reach);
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

	// The kinds of query compared: a character's short moves, bullets' long ones, lines.
	enum class EMoveKind
	{
		Short,
		Long,
		Line,
	};

	// A move within half the shape's smallest size: its box stays close to the ray's own reach.
	bool IsShortMove(const btVector3& Move, const btVector3& Half)
	{
		const btVector3 Reach = Move.absolute();
		return Reach[Reach.maxAxis()] <= Half[Half.minAxis()];
	}

	// Both walks from the same sweeps of a shape of half size Half (a line: none); returns how
	// many leaves they handed over in all.
	int32 ExpectSameLeaves(FBroadphaseTestTree& Tree, FRandomStream& Random, const btVector3& Around, float Spread, const btVector3& Half, EMoveKind Kind,
		int32 Sweeps)
	{
		const btVector3 Bounds = Kind == EMoveKind::Line ? btVector3(0.f, 0.f, 0.f) : Half;
		const FCopies Copies(Tree.Broadphase);
		EXPECT_LT(Copies.OfSecond[0].NumNodes() + Copies.OfSecond[1].NumNodes(), Copies.Whole[0].NumNodes() + Copies.Whole[1].NumNodes());
		int32 Handed = 0;
		for (int32 Sweep = 0; Sweep < Sweeps; ++Sweep)
		{
			const btVector3 From = Around + RandomBroadphaseVector(Random, Spread);
			const btVector3 To = From + RandomMove(Random, Kind == EMoveKind::Short ? Half[Half.minAxis()] : 1200.f);
			if ((Kind == EMoveKind::Short) != IsShortMove(To - From, Bounds) || (To - From).fuzzyZero())
			{
				continue;
			}
			FRecordingRay Library(From, To);
			Tree.Broadphase.rayTest(From, To, Library, -Bounds, Bounds);
			FRecordingRay Walk(From, To);
			FBroadphaseSweepWalk::Run(Tree.Broadphase, From, To, Walk, -Bounds, Bounds);
			EXPECT_EQ(Walk.Seen, Library.Seen) << "sweep " << Sweep << " from (" << From.x() << ", " << From.y() << ", " << From.z() << ")";
			ExpectCopiesMeet(Copies, Library.Seen, From, To, Bounds, Sweep);
			Handed += Library.Seen.Num();
			FChoosyRay Choosy(From, To);
			FBroadphaseSweepWalk::Run(Tree.Broadphase, From, To, Choosy, -Bounds, Bounds);
			TArray<const btBroadphaseProxy*> Wanted = Library.Seen;
			Wanted.RemoveAll([](const btBroadphaseProxy* Proxy) { return !FChoosyRay::IsWanted(Proxy); });
			EXPECT_EQ(Choosy.Seen, Wanted) << "sweep " << Sweep << ", turning some away";
			for (const btBroadphaseProxy* Proxy : Library.Seen)
			{
				EXPECT_TRUE(Choosy.Met.Contains(Proxy)) << "sweep " << Sweep << ": handed a leaf it did not meet";
			}
		}
		return Handed;
	}
}

TEST(BroadphaseSweepWalkTests, ShortAndLongSweepsAndLinesMeetTheLibrarysBodiesInItsOrder)
{
	struct FCase
	{
		const TCHAR* Name;
		EMoveKind Kind;
		btVector3 Half;
		// Leaves the library hands over in all, at least: the queries met bodies.
		int32 MinHanded;
	};
	const FCase Cases[] = {
		{TEXT("bullets' spheres"), EMoveKind::Long, btVector3(8.f, 8.f, 8.f), 1000},
		{TEXT("characters' long moves"), EMoveKind::Long, btVector3(42.f, 42.f, 90.f), 3000},
		{TEXT("lines"), EMoveKind::Line, btVector3(0.f, 0.f, 0.f), 1000},
	};
	for (const FBroadphaseTestPlace& Place : BroadphaseTestPlaces())
	{
		for (const FCase& Case : Cases)
		{
			FRandomStream Random(91);
			FBroadphaseTestTree Tree;
			const btVector3 Character(42.f, 42.f, 90.f);
			const btVector3 Around = Place.Origin + btVector3(400.f, 200.f, 100.f);
			const int32 Handed = Tree.CompareOverCrowdFrames(Random, Place.Origin, Character,
				[&](int32 Sweeps) { return ExpectSameLeaves(Tree, Random, Around, 900.f, Case.Half, Case.Kind, Sweeps); });
			EXPECT_GT(Handed, Case.MinHanded) << Place.Name << ", " << Case.Name;
		}
	}
}

TEST(BroadphaseSweepWalkTests, AShortSweepMeetsTheLibrarysBodiesInItsOrder)
{
	for (const FBroadphaseTestPlace& Case : BroadphaseTestPlaces())
	{
		FRandomStream Random(73);
		FBroadphaseTestTree Tree;
		const btVector3 Character(42.f, 42.f, 90.f);
		const btVector3 Around = Case.Origin + btVector3(400.f, 200.f, 100.f);
		const int32 Handed = Tree.CompareOverCrowdFrames(Random, Case.Origin, Character,
			[&](int32 Sweeps) { return ExpectSameLeaves(Tree, Random, Around, 500.f, Character, EMoveKind::Short, Sweeps); });
		EXPECT_GT(Handed, 3000) << Case.Name << ": the sweeps met bodies";

		// Sweeps starting exactly on a leaf's bounds grown by the shape's, moving out, along and
		// in: on the border the ray test decides (leaving at once is no hit), inside it passes.
		int32 OnBorder = 0;
		const FCopies Copies(Tree.Broadphase);
		for (btBroadphaseProxy* Proxy : Tree.Proxies)
		{
			const btDbvtVolume& Volume = static_cast<btDbvtProxy*>(Proxy)->leaf->volume;
			const btVector3 High = Volume.Maxs() - (-Character);
			const btVector3 Centre = (Volume.Mins() + Volume.Maxs()) * btScalar(0.5);
			const btVector3 Moves[] = {btVector3(5.f, 0.f, 0.f), btVector3(0.f, 5.f, 0.f), btVector3(-5.f, 0.f, 0.f), btVector3(3.f, -4.f, 0.f)};
			for (const btVector3& Move : Moves)
			{
				const btVector3 From(High.x(), Centre.y(), Centre.z());
				FRecordingRay Library(From, From + Move);
				Tree.Broadphase.rayTest(From, From + Move, Library, -Character, Character);
				FRecordingRay Walk(From, From + Move);
				FBroadphaseSweepWalk::Run(Tree.Broadphase, From, From + Move, Walk, -Character, Character);
				EXPECT_EQ(Walk.Seen, Library.Seen) << Case.Name << ": from a border, moving (" << Move.x() << ", " << Move.y() << ")";
				ExpectCopiesMeet(Copies, Library.Seen, From, From + Move, Character, OnBorder);
				OnBorder += Library.Seen.Contains(Proxy) ? 0 : 1;
			}
		}
		EXPECT_GT(OnBorder, 0) << Case.Name << ": some sweeps leave a border at once";
	}
}
