#include "Private/BroadphaseTreeCopy.h"

void FBroadphaseTreeCopy::Copy(const btDbvt& Tree, FAnswersOf AnswersOf)
{
	Copied.Reset();
	Parents.Reset();
	Stack.Reset();
	Copied.Reserve(2 * Tree.m_leaves);
	Parents.Reserve(2 * Tree.m_leaves);
	if (Tree.m_root != nullptr)
	{
		Stack.Add({Tree.m_root, INDEX_NONE});
	}
	// Depth first, the first child kept below the second so that the second comes out first.
	while (Stack.Num() > 0)
	{
		const FStacked Stacked = Stack.Pop(false);
		const btDbvtNode* Node = Stacked.Node;
		const int32 Index = Copied.Num();
		FNode& Made = Copied.AddDefaulted_GetRef();
		Made.Volume = Node->volume;
		Made.Proxy = Node->isleaf() ? static_cast<const btBroadphaseProxy*>(Node->data) : nullptr;
		Made.Answers = Made.Proxy != nullptr ? AnswersOf(Made.Proxy) : 0;
		Made.AllAnswer = Made.Proxy != nullptr ? Made.Answers : ~uint64(0);
		Made.Next = 1;
		Parents.Add(Stacked.Parent);
		if (Node->isinternal())
		{
			Stack.Add({Node->childs[0], Index});
			Stack.Add({Node->childs[1], Index});
		}
	}
	// A node's subtree follows it, so going backwards every child is done before its parent: each
	// hands its parent its size (counted in Next meanwhile) and its answers.
	for (int32 Index = Copied.Num() - 1; Index > 0; --Index)
	{
		FNode& Parent = Copied[Parents[Index]];
		Parent.Next += Copied[Index].Next;
		Parent.Answers |= Copied[Index].Answers;
		Parent.AllAnswer &= Copied[Index].AllAnswer;
	}
	for (int32 Index = 0; Index < Copied.Num(); ++Index)
	{
		Copied[Index].Next += Index;
	}
}

void FBroadphaseTreeCopy::CopyAnswering(const FBroadphaseTreeCopy& Whole, uint64 Wanted)
{
	Copied.Reset();
	// Never more nodes than the whole: nothing moves while the copy grows.
	Copied.Reserve(Whole.Copied.Num());
	if (Whole.Copied.Num() > 0 && (Whole.Copied[0].Answers & Wanted) != 0)
	{
		KeepAnswering(Whole.Copied.GetData(), 0, Wanted);
	}
}

void FBroadphaseTreeCopy::KeepAnswering(const FNode* Nodes, int32 Index, uint64 Wanted)
{
	const FNode& Node = Nodes[Index];
	if ((Node.AllAnswer & Wanted) != 0)
	{
		// Every leaf below is kept: the subtree as it is, its skips moved along with it.
		const int32 Moved = Copied.Num() - Index;
		Copied.Append(Nodes + Index, Node.Next - Index);
		for (int32 Kept = Index + Moved; Kept < Copied.Num(); ++Kept)
		{
			Copied[Kept].Next += Moved;
		}
		return;
	}
	// The side walked first follows the node; the other starts past it. One of them answers.
	const int32 WalkedFirst = Index + 1;
	const int32 WalkedSecond = Nodes[WalkedFirst].Next;
	const bool bFirstAnswers = (Nodes[WalkedFirst].Answers & Wanted) != 0;
	const bool bSecondAnswers = (Nodes[WalkedSecond].Answers & Wanted) != 0;
	if (bFirstAnswers != bSecondAnswers)
	{
		KeepAnswering(Nodes, bFirstAnswers ? WalkedFirst : WalkedSecond, Wanted);
		return;
	}
	const int32 Made = Copied.Num();
	Copied.AddUninitialized(1);
	KeepAnswering(Nodes, WalkedFirst, Wanted);
	const int32 Second = Copied.Num();
	KeepAnswering(Nodes, WalkedSecond, Wanted);
	FNode& Inner = Copied[Made];
	// The library's own merge of two bounds.
	Merge(Copied[Made + 1].Volume, Copied[Second].Volume, Inner.Volume);
	Inner.Answers = Copied[Made + 1].Answers | Copied[Second].Answers;
	Inner.Proxy = nullptr;
	Inner.Next = Copied.Num();
}
