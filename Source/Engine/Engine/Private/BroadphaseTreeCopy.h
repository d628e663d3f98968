#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

#include "Private/BroadphaseBoxWalk.h"

// One of the broadphase's trees copied into one array in the order its walk visits the nodes
// (depth first, a node's second child before its first), each node with the index past its
// subtree: a walk reads the nodes one after another and skips a subtree by one jump, with no
// pointers to follow and no stack. Each node also holds what its leaves answer (the bits of
// Answers below, or-ed over its subtree), from which a copy of only the leaves a query can get a
// response from is made: in the arena's frame nine in ten of the leaves a bullet's sweep or a
// sight line reached were characters' bodies that ignore its channel, spread all over the tree of
// resting bodies. A copy is good only while its tree stays as it was copied: its owner copies
// again after a change.
class ENGINE_API FBroadphaseTreeCopy
{
public:
	// What a leaf answers: a bit for each thing a query may ask of it. A query whose bits none
	// of a leaf's match passes over that leaf at once, leaving nothing changed.
	using FAnswersOf = TFunctionRef<uint64(const btBroadphaseProxy* Proxy)>;

	void Copy(const btDbvt& Tree, FAnswersOf AnswersOf);
	// Copies of Whole only the leaves that answer one of Wanted's bits, in their order, under
	// inner nodes whose bounds hold those leaves alone: an inner node of the tree with no such
	// leaf on one side gives way to the other side. A query that wants only those bits walks
	// fewer and smaller nodes to the same leaves. Each bound of the tree holds those of the
	// nodes below it, and so does each of the copy's, so a leaf the copy keeps is met exactly
	// when the tree's walk meets it.
	void CopyAnswering(const FBroadphaseTreeCopy& Whole, uint64 Wanted);

	// Calls Leaf(Proxy, Volume) for every leaf of the copy whose bounds touch the box (bounds are
	// closed), in the order of the library's walk of the tree: the walk of the tree itself would
	// hand over the same leaves, and those the copy left out. Built into its caller: a frame's
	// short sweeps walk both trees' copies thousands of times.
	template <typename FLeaf>
	FORCEINLINE void Walk(const FBroadphaseBoxWalk::FBounds& Box, FLeaf& Leaf) const
	{
		const FNode* Nodes = Copied.GetData();
		const int32 Num = Copied.Num();
		for (int32 Index = 0; Index < Num;)
		{
			const FNode& Node = Nodes[Index];
			if (Box.Touches(Node.Volume))
			{
				if (Node.Proxy != nullptr)
				{
					Leaf(Node.Proxy, Node.Volume);
				}
				++Index;
			}
			else
			{
				Index = Node.Next;
			}
		}
	}

	int32 NumNodes() const { return Copied.Num(); }

private:
	// A cache line each.
	struct alignas(64) FNode
	{
		// The node's bounds as the tree keeps them.
		btDbvtVolume Volume;
		// What some of its leaves answer, and what all of them do.
		uint64 Answers;
		uint64 AllAnswer;
		// A leaf's proxy; none for an inner node.
		const btBroadphaseProxy* Proxy;
		// The index past the node's subtree.
		int32 Next;
	};

	// Keeps the subtree of Whole's node at Index, which answers Wanted.
	void KeepAnswering(const FNode* Nodes, int32 Index, uint64 Wanted);

	struct FStacked
	{
		const btDbvtNode* Node;
		int32 Parent;
	};

	TArray<FNode> Copied;
	// While copying: each node's parent, and the nodes still to copy.
	TArray<int32> Parents;
	TArray<FStacked> Stack;
};
