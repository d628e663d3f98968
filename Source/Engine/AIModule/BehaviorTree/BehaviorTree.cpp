/*
 * Lays a tree out once for all its runs: a depth-first walk gives each node its execution index
 * and the offset of its record in a run's memory. Components size their instances from the totals,
 * so node order and memory sizes must stay fixed afterwards.
 */
#include "BehaviorTree/BehaviorTree.h"

#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/BlackboardData.h"

namespace
{
	// Deeper than any tree content builds; a composite listed inside itself would recurse for ever.
	constexpr uint8 MaxTreeDepth = 200;
}

void UBehaviorTree::InitializeTree()
{
	if (bInitialized)
	{
		return;
	}
	bInitialized = true;
	Nodes.Reset();
	InstanceMemorySize = 0;
	if (RootNode != nullptr)
	{
		PlaceComposite(*RootNode, nullptr, 0);
	}
	NodeCount = Nodes.Num();
	for (UBTNode* Node : Nodes)
	{
		Node->InitializeFromAsset(*this);
	}
}

void UBehaviorTree::PlaceNode(UBTNode& Node, UBTCompositeNode* Parent, uint8 Depth)
{
	// Every record starts on an 8-byte boundary, so node memory may hold any plain type.
	const int32 Offset = (InstanceMemorySize + 7) & ~7;
	// With 13 bytes used so far, the next record starts at 16, and a node needing 4 bytes brings
	// the size to 20.
	InstanceMemorySize = Offset + Node.GetInstanceMemorySize();
	Node.InitializeNode(this, Parent, uint16(Nodes.Num()), uint16(Offset), Depth);
	Nodes.Add(&Node);
}

void UBehaviorTree::PlaceComposite(UBTCompositeNode& Composite, UBTCompositeNode* Parent, uint8 Depth)
{
	PlaceNode(Composite, Parent, Depth);
	for (UBTService* Service : Composite.Services)
	{
		if (Service != nullptr)
		{
			PlaceNode(*Service, &Composite, Depth);
		}
	}
	for (int32 ChildIdx = 0; ChildIdx < Composite.Children.Num(); ++ChildIdx)
	{
		FBTCompositeChild& Child = Composite.Children[ChildIdx];
		for (UBTDecorator* Decorator : Child.Decorators)
		{
			if (Decorator != nullptr)
			{
				PlaceNode(*Decorator, &Composite, uint8(Depth + 1));
				Decorator->ChildIndex = ChildIdx;
			}
		}
		if (Child.ChildComposite != nullptr)
		{
			// PlaceNode lists a composite before its children are walked, so Contains catches a
			// loop at its first repeat. The depth limit also keeps Depth + 1 within uint8.
			if (Depth + 1 >= MaxTreeDepth || Nodes.Contains(Child.ChildComposite))
			{
				UE_LOG(LogBehaviorTree, Error, TEXT("%s: %s is placed twice or too deep; its slot stays empty"), *GetName(), *Child.ChildComposite->GetNodeName());
				Child.ChildComposite = nullptr;
				continue;
			}
			PlaceComposite(*Child.ChildComposite, &Composite, uint8(Depth + 1));
		}
		else if (Child.ChildTask != nullptr)
		{
			PlaceNode(*Child.ChildTask, &Composite, uint8(Depth + 1));
			for (UBTService* Service : Child.ChildTask->Services)
			{
				if (Service != nullptr)
				{
					PlaceNode(*Service, &Composite, uint8(Depth + 1));
					Service->ChildIndex = ChildIdx;
				}
			}
		}
	}
	// Nodes now ends with this subtree. A composite at index 3 with two plain tasks gets 5; one
	// with nothing under it gets its own index.
	Composite.LastExecutionIndex = uint16(Nodes.Num() - 1);
}
