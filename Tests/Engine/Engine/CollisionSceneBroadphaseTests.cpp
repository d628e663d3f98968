// The scene's broadphase counts the changes to its trees and keeps copies of them for a frame's
// queries. A copy it hands out must walk to the library's own leaves in the library's order after
// every kind of change: bodies added, moved while moving or resting, removed, frame steps (which
// reorder the trees and set resting bodies apart), rebuilt trees. None may be handed out for a tree
// that changed since it was copied, and a channel's copies come with the next copy after the
// channel was first asked for.
#include "BroadphaseTestTree.h"
#include "Private/BroadphaseSweepWalk.h"
#include "Private/CollisionSceneBroadphase.h"

#include <gtest/gtest.h>

namespace
{
	using FCountedTree = TBroadphaseTestTree<FCollisionSceneBroadphase>;

	// Each leaf answers one of three channels.
	uint64 AnswerOf(const btBroadphaseProxy* Proxy) { return uint64(1) << (Proxy->m_uniqueId % 3); }

	void CopyTrees(FCountedTree& Tree)
	{
		Tree.Broadphase.CopyTrees([](const btBroadphaseProxy* Proxy) { return AnswerOf(Proxy); });
	}

	bool IsResting(const btBroadphaseProxy* Proxy) { return static_cast<const btDbvtProxy*>(Proxy)->stage == btDbvtBroadphase::STAGECOUNT; }

	// A proxy in the resting tree (or not), or -1.
	int32 FindProxy(const FCountedTree& Tree, bool bResting, FRandomStream& Random)
	{
		const int32 Start = Random.RandRange(0, Tree.Proxies.Num() - 1);
		for (int32 Step = 0; Step < Tree.Proxies.Num(); ++Step)
		{
			const int32 Index = (Start + Step) % Tree.Proxies.Num();
			if (IsResting(Tree.Proxies[Index]) == bResting)
			{
				return Index;
			}
		}
		return -1;
	}

	// Sweeps across the crowd over the copies handed out for Wanted (a channel's bit): the library's
	// leaves in its order, but those not answering the channel. Returns how many were handed over.
	int32 ExpectCopiesWalkAsTheLibrary(FCountedTree& Tree, FRandomStream& Random, uint64 Wanted, const TCHAR* After)
	{
		const FBroadphaseTreeCopy* Copies = Tree.Broadphase.GetCopies(Wanted);
		EXPECT_NE(Copies, nullptr) << "after " << After;
		if (Copies == nullptr)
		{
			return 0;
		}
		const btVector3 Half(20.f, 20.f, 20.f);
		int32 Handed = 0;
		for (int32 Sweep = 0; Sweep < 200; ++Sweep)
		{
			const btVector3 From = btVector3(400.f, 200.f, 100.f) + RandomBroadphaseVector(Random, 900.f);
			const btVector3 To = From + RandomBroadphaseVector(Random, Sweep % 2 == 0 ? 100.f : 1500.f);
			FBroadphaseRecordingRay Library(From, To);
			Tree.Broadphase.rayTest(From, To, Library, -Half, Half);
			Library.Seen.RemoveAll([Wanted](const btBroadphaseProxy* Proxy) { return (AnswerOf(Proxy) & Wanted) == 0; });
			FBroadphaseRecordingRay Copied(From, To);
			FBroadphaseSweepWalk::Run(Copies, From, To, Copied, -Half, Half);
			EXPECT_EQ(Copied.Seen, Library.Seen) << "after " << After << ", sweep " << Sweep;
			Handed += Library.Seen.Num();
		}
		return Handed;
	}
}

TEST(CollisionSceneBroadphaseTests, CopiesAreHandedOutOnlyAsTheTreesAreAndWalkAsTheLibraryAfterEveryChange)
{
	FRandomStream Random(5);
	FCountedTree Tree;
	const btVector3 Character(42.f, 42.f, 90.f);
	Tree.AddCrowd(Random, btVector3(0.f, 0.f, 0.f), Character);
	const uint64 Channels[] = {1, 2, 4};
	for (uint64 Channel : Channels)
	{
		EXPECT_EQ(Tree.Broadphase.GetCopies(Channel), nullptr) << "copies before any was made";
	}
	struct FChange
	{
		const TCHAR* Name;
		TFunction<void(FCountedTree&, FRandomStream&)> Make;
	};
	auto MoveOne = [](bool bResting)
	{
		return [bResting](FCountedTree& Tree, FRandomStream& Random)
		{
			const int32 Index = FindProxy(Tree, bResting, Random);
			ASSERT_GE(Index, 0) << "no body there to move";
			Tree.Move(Index, RandomBroadphaseVector(Random, 1000.f), btVector3(Random.FRandRange(5.f, 100.f), 30.f, 30.f));
		};
	};
	auto RemoveOne = [](bool bResting)
	{
		return [bResting](FCountedTree& Tree, FRandomStream& Random)
		{
			const int32 Index = FindProxy(Tree, bResting, Random);
			ASSERT_GE(Index, 0) << "no body there to remove";
			Tree.Broadphase.destroyProxy(Tree.Proxies[Index], &Tree.Dispatcher);
			Tree.Proxies.RemoveAt(Index);
		};
	};
	const FChange Changes[] = {
		{TEXT("frame steps setting bodies apart"), [](FCountedTree& Tree, FRandomStream&) { for (int32 Step = 0; Step <= btDbvtBroadphase::STAGECOUNT; ++Step) { Tree.EndFrame(); } }},
		{TEXT("a body added"), [](FCountedTree& Tree, FRandomStream& Random) { Tree.Add(RandomBroadphaseVector(Random, 1000.f), btVector3(50.f, 50.f, 50.f)); }},
		{TEXT("a moving body moved"), MoveOne(false)},
		{TEXT("a resting body moved"), MoveOne(true)},
		{TEXT("a frame step"), [](FCountedTree& Tree, FRandomStream&) { Tree.EndFrame(); }},
		{TEXT("a moving body removed"), RemoveOne(false)},
		{TEXT("a resting body removed"), RemoveOne(true)},
		{TEXT("the moving tree rebuilt"), [](FCountedTree& Tree, FRandomStream&) { Tree.Broadphase.RebuildTree(0, 8); }},
		{TEXT("the resting tree rebuilt"), [](FCountedTree& Tree, FRandomStream&) { Tree.Broadphase.RebuildTree(1, 8); }},
	};
	int32 Handed = 0;
	for (int32 Round = 0; Round < 3; ++Round)
	{
		for (const FChange& Change : Changes)
		{
			CopyTrees(Tree);
			Change.Make(Tree, Random);
			for (uint64 Channel : Channels)
			{
				EXPECT_EQ(Tree.Broadphase.GetCopies(Channel), nullptr) << "a copy handed out after " << Change.Name;
			}
			CopyTrees(Tree);
			for (uint64 Channel : Channels)
			{
				Handed += ExpectCopiesWalkAsTheLibrary(Tree, Random, Channel, Change.Name);
			}
		}
	}
	EXPECT_GT(Handed, 1000) << "the sweeps met bodies";
}

TEST(CollisionSceneBroadphaseTests, FramesOfPushesKeepTheCopiesAsTheTrees)
{
	// Frame after frame some bodies move and the step reorders the trees and sets the resting
	// ones apart; most frames leave the resting tree as it was and its copy is kept.
	FRandomStream Random(17);
	FCountedTree Tree;
	const btVector3 Origin(0.f, 0.f, 0.f);
	const btVector3 Character(42.f, 42.f, 90.f);
	Tree.AddCrowd(Random, Origin, Character);
	int32 Handed = 0;
	for (int32 Frame = 0; Frame < 40; ++Frame)
	{
		const int32 NumPushed = Frame % 10 < 5 ? 0 : 1 + Frame % 3;
		for (int32 Push = 0; Push < NumPushed; ++Push)
		{
			const int32 Index = Random.RandRange(0, 59);
			Tree.Move(Index, FCountedTree::CrowdPlace(Origin, Index) + RandomBroadphaseVector(Random, 20.f), Character);
		}
		Tree.EndFrame();
		Tree.Broadphase.GetCopies(2);
		CopyTrees(Tree);
		Handed += ExpectCopiesWalkAsTheLibrary(Tree, Random, 2, TEXT("a frame of pushes"));
	}
	EXPECT_GT(Handed, 1000) << "the sweeps met bodies";
}
