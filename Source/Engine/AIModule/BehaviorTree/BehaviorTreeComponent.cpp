/*
 * Finished tasks, decorators and restarts only queue requests; the component's tick turns them
 * into searches. A search walks the asset's shared composites and changes the run's memory, Commit
 * aborts the old task, and ApplyOutcome swaps the active services and decorators before starting
 * the new task. ActiveNode points to the asset's node, while per-run copies are found by execution
 * index and memory by offset. The last entry of InstanceStack is the run being driven, and a
 * stopped run moves to KnownInstances with its memory.
 */
#include "BehaviorTree/BehaviorTreeComponent.h"

#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/BehaviorTree.h"

UBehaviorTreeComponent::UBehaviorTreeComponent()
{
	// Queued requests are handled nowhere but in the tick, so without it no tree would get past
	// StartTree.
	PrimaryComponentTick.bCanEverTick = true;
}

void UBehaviorTreeComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (InstanceStack.IsEmpty())
	{
		return;
	}
	TickAuxNodes(DeltaTime);
	FBehaviorTreeInstance& Instance = InstanceStack.Last();
	if (Instance.ActiveNode != nullptr && Instance.ActiveNodeStatus == EBTTaskStatus::Active && Instance.ActiveNode->WantsTick())
	{
		Instance.ActiveNode->WrappedTickTask(*this, GetNodeMemory(Instance.ActiveNode, GetActiveInstanceIdx()), DeltaTime);
	}
	// Runs last, so whatever the services, decorators and the task asked for during this tick is
	// answered in the same tick.
	ProcessRequests();
}

void UBehaviorTreeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Cleanup();
	Super::EndPlay(EndPlayReason);
}

void UBehaviorTreeComponent::RestartLogic()
{
	RestartTree();
}

void UBehaviorTreeComponent::StopLogic(const FString& Reason)
{
	StopTree();
}

void UBehaviorTreeComponent::Cleanup()
{
	// Stopping first moves the running instance into KnownInstances, so the next call destroys its
	// memory along with the rest.
	StopTree();
	ForgetKnownInstances();
}

bool UBehaviorTreeComponent::IsRunning() const
{
	return !InstanceStack.IsEmpty();
}

bool UBehaviorTreeComponent::StartTree(UBehaviorTree& Asset)
{
	Asset.InitializeTree();
	// Checked before StopTree: an asset without a root leaves the tree that is already running
	// untouched.
	if (Asset.RootNode == nullptr)
	{
		UE_LOG(LogBehaviorTree, Warning, TEXT("%s has no root node; %s runs nothing"), *Asset.GetName(), *GetName());
		return false;
	}
	// Must come before CreateInstance, so that starting the running asset again finds its instance
	// among the known ones, and before QueueRequest, because stopping clears pending requests.
	StopTree();
	CreateInstance(Asset);
	QueueRequest(FExecutionRequest{ERequestKind::Restart});
	return true;
}

void UBehaviorTreeComponent::StopTree()
{
	if (InstanceStack.IsEmpty())
	{
		return;
	}
	FBehaviorTreeInstance& Instance = InstanceStack.Last();
	FBTNodeSearchData SearchData(*this);
	SearchData.SearchId = ++LastSearchId;
	SearchData.InstanceIdx = GetActiveInstanceIdx();
	if (const UBTTaskNode* Task = Instance.ActiveNode)
	{
		uint8* Memory = GetNodeMemory(Task, SearchData.InstanceIdx);
		// A latent abort cannot be waited for here: the task hears its abort once and is let go.
		if (Instance.ActiveNodeStatus == EBTTaskStatus::Active)
		{
			Task->WrappedAbortTask(*this, Memory);
		}
		// A task already aborting skips the abort call above but still gets its finish notice. One
		// that ended itself through FinishLatentTask during that call is Inactive by now and has
		// had its notice.
		if (Instance.ActiveNodeStatus != EBTTaskStatus::Inactive)
		{
			Instance.ActiveNodeStatus = EBTTaskStatus::Inactive;
			Task->WrappedOnTaskFinished(*this, Memory, EBTNodeResult::Aborted);
		}
		DeactivateActiveBranch(SearchData, nullptr, EBTNodeResult::Aborted);
	}
	// An empty path makes every active service and decorator cease relevance. This needs the
	// instance still on the stack, so it precedes StoreInstance.
	UpdateAuxNodes(nullptr);
	// Cleared after the callbacks above, since those may have queued requests for the tree that is
	// ending.
	PendingContinue = FExecutionRequest();
	PendingSwitch = FExecutionRequest();
	bWaitingForAbort = false;
	bAbortFinished = false;
	StoreInstance();
}

void UBehaviorTreeComponent::RestartTree()
{
	if (!InstanceStack.IsEmpty())
	{
		QueueRequest(FExecutionRequest{ERequestKind::Restart});
	}
}

void UBehaviorTreeComponent::CreateInstance(UBehaviorTree& Asset)
{
	const int32 KnownIdx = KnownInstances.IndexOfByPredicate([&Asset](const FBehaviorTreeInstance& Each) { return Each.TreeAsset == &Asset; });
	EBTMemoryInit::Type InitType = EBTMemoryInit::Initialize;
	FBehaviorTreeInstance Instance;
	if (KnownIdx != INDEX_NONE)
	{
		Instance = MoveTemp(KnownInstances[KnownIdx]);
		KnownInstances.RemoveAt(KnownIdx);
		InitType = EBTMemoryInit::RestoringSubtree;
	}
	else
	{
		Instance.TreeAsset = &Asset;
		// Sized by the totals from InitializeTree. Zeroed entries in NodeInstances stay null for
		// nodes that are shared between runs.
		Instance.InstanceMemory.SetNumZeroed(Asset.GetInstanceMemorySize());
		Instance.NodeInstances.SetNumZeroed(Asset.GetNodeCount());
		ReferencedObjects.AddUnique(&Asset);
		for (UBTNode* Node : Asset.GetNodes())
		{
			if (!Node->HasInstance())
			{
				continue;
			}
			// The asset's node serves as the template, so the copy starts with its property
			// values. The call below gives it the same index and offset, which lets lookups treat
			// the copy and the asset's node alike.
			UBTNode* Copy = NewObject<UBTNode>(this, Node->GetClass(), NAME_None, RF_NoFlags, Node);
			Copy->InitializeNode(&Asset, Node->GetParentNode(), Node->GetExecutionIndex(), Node->GetMemoryOffset(), Node->GetTreeDepth());
			Copy->bIsInstanced = true;
			if (UBTAuxiliaryNode* AuxCopy = Cast<UBTAuxiliaryNode>(Copy))
			{
				AuxCopy->ChildIndex = static_cast<const UBTAuxiliaryNode*>(Node)->GetChildIndex();
			}
			Instance.NodeInstances[Node->GetExecutionIndex()] = Copy;
			ReferencedObjects.Add(Copy);
		}
	}
	InstanceStack.Add(MoveTemp(Instance));
	FBehaviorTreeInstance& Added = InstanceStack.Last();
	for (UBTNode* Node : Asset.GetNodes())
	{
		// Restored copies already had their owner set and OnInstanceCreated called in their first
		// run. The instance is on the stack by now, so a node calling back into the component can
		// find its memory.
		if (InitType == EBTMemoryInit::Initialize)
		{
			if (UBTNode* Copy = Added.NodeInstances[Node->GetExecutionIndex()])
			{
				Copy->SetOwner(GetOwner());
				Copy->OnInstanceCreated(*this);
			}
		}
		Node->InitializeMemory(*this, Added.InstanceMemory.GetData() + Node->GetMemoryOffset(), InitType);
	}
}

void UBehaviorTreeComponent::StoreInstance()
{
	FBehaviorTreeInstance Instance = InstanceStack.Pop();
	for (UBTNode* Node : Instance.TreeAsset->GetNodes())
	{
		// The instance has left the stack, so nodes must use the pointer passed here;
		// GetNodeMemory no longer finds this run.
		Node->CleanupMemory(*this, Instance.InstanceMemory.GetData() + Node->GetMemoryOffset(), EBTMemoryClear::StoreSubtree);
	}
	Instance.ActiveNode = nullptr;
	Instance.ActiveNodeStatus = EBTTaskStatus::Inactive;
	Instance.ActiveAuxNodes.Reset();
	KnownInstances.Add(MoveTemp(Instance));
}

void UBehaviorTreeComponent::ForgetKnownInstances()
{
	for (FBehaviorTreeInstance& Instance : KnownInstances)
	{
		for (UBTNode* Node : Instance.TreeAsset->GetNodes())
		{
			Node->CleanupMemory(*this, Instance.InstanceMemory.GetData() + Node->GetMemoryOffset(), EBTMemoryClear::Destroy);
		}
	}
	// Reset only after the loop, which still reads the assets and their nodes; ReferencedObjects
	// is what keeps them alive for this component.
	KnownInstances.Reset();
	ReferencedObjects.Reset();
}

void UBehaviorTreeComponent::RequestExecution(const UBTDecorator* RequestedBy)
{
	if (RequestedBy == nullptr || RequestedBy->GetParentNode() == nullptr || FindInstanceContainingNode(RequestedBy) == INDEX_NONE)
	{
		return;
	}
	EBTFlowAbortMode::Type Mode = RequestedBy->GetFlowAbortMode();
	if (Mode == EBTFlowAbortMode::None)
	{
		return;
	}
	const bool bExecutingBranch = IsExecutingBranch(RequestedBy, RequestedBy->GetChildIndex());
	if (Mode == EBTFlowAbortMode::Both)
	{
		// Both becomes one mode here: Self when the running task is in the decorator's slot,
		// LowerPriority otherwise.
		Mode = bExecutingBranch ? EBTFlowAbortMode::Self : EBTFlowAbortMode::LowerPriority;
	}
	if (Mode == EBTFlowAbortMode::Self)
	{
		if (bExecutingBranch)
		{
			// The parent composite is told that this slot failed and picks what comes next from
			// there. The last argument makes the search deactivate the branch, as its task is
			// still running.
			QueueRequest(FExecutionRequest{ERequestKind::Continue, RequestedBy->GetParentNode(), RequestedBy->GetChildIndex(), EBTNodeResult::Failed, RequestedBy, true});
		}
		return;
	}
	// Lower priority: only a branch after the decorator's can give way to it.
	const UBTTaskNode* Active = InstanceStack.Last().ActiveNode;
	// A decorator at index 2 can take over from a task at index 5, but not from one at index 1,
	// which comes earlier and so has priority.
	if (!bExecutingBranch && (Active == nullptr || Active->GetExecutionIndex() > RequestedBy->GetExecutionIndex()))
	{
		RequestBranchRestart(RequestedBy);
	}
}

void UBehaviorTreeComponent::RequestBranchRestart(const UBTDecorator* RequestedBy)
{
	if (RequestedBy != nullptr && RequestedBy->GetParentNode() != nullptr && FindInstanceContainingNode(RequestedBy) != INDEX_NONE)
	{
		QueueRequest(FExecutionRequest{ERequestKind::Switch, nullptr, BTSpecialChild::NotInitialized, EBTNodeResult::Aborted, RequestedBy});
	}
}

void UBehaviorTreeComponent::QueueRequest(const FExecutionRequest& Request)
{
	if (Request.Kind == ERequestKind::Switch)
	{
		// The highest-priority switch of a frame is the one tried.
		if (PendingSwitch.Kind == ERequestKind::None || Request.Decorator->GetExecutionIndex() < PendingSwitch.Decorator->GetExecutionIndex())
		{
			PendingSwitch = Request;
		}
		return;
	}
	// A restart replaces anything, and a pending restart is not displaced by a continue. Between
	// two continues the composite with the lower index wins: one for node 1 replaces one for node
	// 4. The restart test comes first because restarts carry no ExecuteNode.
	const bool bReplace = PendingContinue.Kind == ERequestKind::None || Request.Kind == ERequestKind::Restart
		|| (PendingContinue.Kind == ERequestKind::Continue && Request.ExecuteNode->GetExecutionIndex() < PendingContinue.ExecuteNode->GetExecutionIndex());
	if (bReplace)
	{
		PendingContinue = Request;
	}
}

void UBehaviorTreeComponent::ProcessRequests()
{
	if (bWaitingForAbort)
	{
		// Requests made while an abort is pending stay queued. They are looked at on the tick
		// after the waiting outcome is applied, because this path returns either way.
		if (!bAbortFinished)
		{
			return;
		}
		bWaitingForAbort = false;
		bAbortFinished = false;
		ApplyOutcome(PendingAfterAbort);
		return;
	}
	FSearchOutcome Outcome;
	if (PendingSwitch.Kind != ERequestKind::None)
	{
		const FExecutionRequest Request = PendingSwitch;
		// Cleared before searching, so a request queued during the search or commit is kept for
		// the next tick.
		PendingSwitch = FExecutionRequest();
		if (Search(Request, Outcome))
		{
			// The pending continue or restart concerned the path that the switch has just
			// replaced.
			PendingContinue = FExecutionRequest();
			Commit(Outcome);
			return;
		}
	}
	if (PendingContinue.Kind != ERequestKind::None)
	{
		const FExecutionRequest Request = PendingContinue;
		PendingContinue = FExecutionRequest();
		if (Search(Request, Outcome))
		{
			Commit(Outcome);
		}
		else if (InstanceStack.Last().ActiveNodeStatus == EBTTaskStatus::Inactive)
		{
			// Nothing runs: try again from the root on the next tick.
			QueueRequest(FExecutionRequest{ERequestKind::Restart});
		}
	}
}

bool UBehaviorTreeComponent::Search(const FExecutionRequest& Request, FSearchOutcome& OutOutcome)
{
	FBehaviorTreeInstance& Instance = InstanceStack.Last();
	FBTNodeSearchData SearchData(*this);
	SearchData.SearchId = ++LastSearchId;
	SearchData.InstanceIdx = GetActiveInstanceIdx();
	SearchData.MaxSteps = FMath::Max(2, Instance.TreeAsset->GetNodeCount() * 2);
	// Taken before any node is told about a deactivation, as those calls and the walk may write to
	// node memory. The copy is what a dropped search returns to.
	SearchRollbackMemory = Instance.InstanceMemory;
	const bool bTaskRunning = Instance.ActiveNode != nullptr && Instance.ActiveNodeStatus == EBTTaskStatus::Active;

	const UBTCompositeNode* Node = nullptr;
	int32 PrevChild = BTSpecialChild::NotInitialized;
	EBTNodeResult::Type Result = Request.Result;
	switch (Request.Kind)
	{
	case ERequestKind::Restart:
		Node = Instance.TreeAsset->RootNode;
		if (bTaskRunning)
		{
			// With no composite to stop at, the whole path up to the root is deactivated.
			DeactivateActiveBranch(SearchData, nullptr, EBTNodeResult::Aborted);
		}
		break;
	case ERequestKind::Continue:
		Node = Request.ExecuteNode;
		PrevChild = Request.ChildIdx;
		if (Request.bAbortBranch)
		{
			DeactivateActiveBranch(SearchData, Node, EBTNodeResult::Aborted);
		}
		else
		{
			// The task has already ended, so only its parent hears of it; the composites above
			// hear when the walk climbs to them.
			Node->OnChildDeactivation(SearchData, PrevChild, Result);
		}
		break;
	case ERequestKind::Switch:
	{
		const UBTCompositeNode* DecoratorParent = Request.Decorator->GetParentNode();
		// The walk starts at the lowest composite holding both the decorator and the active node,
		// so composites above it are not disturbed.
		Node = FindCommonParent(DecoratorParent, Instance.ActiveNode);
		SearchData.SearchStart = Request.Decorator;
		SearchData.SearchEnd = DecoratorParent->GetChildExecutionIndex(Request.Decorator->GetChildIndex() + 1);
		OutOutcome.DeactivateUpTo = Node;
		// A switch may find nothing to run, so the running branch is deactivated in Commit rather
		// than here.
		OutOutcome.bDeactivateOnCommit = bTaskRunning;
		break;
	}
	default:
		return false;
	}

	// Say root 0 holds composite 1, which holds tasks 2 and 3. When task 2 ends, the walk starts
	// at node 1 with PrevChild 0. An answer of 1 yields task 3; ReturnToParent moves the walk to
	// the root, with PrevChild 0 for composite 1's slot.
	while (true)
	{
		const int32 ChildIdx = Node->FindChildToExecute(SearchData, PrevChild, Result);
		if (SearchData.bCapReached)
		{
			// This only decides whether the error is logged; the search is dropped either way.
			if (Node->NoteSearchCapReached())
			{
				UE_LOG(LogBehaviorTree, Error, TEXT("%s: the search stopped in %s after %d steps; the tree never settles on a task there"),
					*Instance.TreeAsset->GetName(), *Node->GetNodeName(), SearchData.MaxSteps);
			}
			break;
		}
		if (SearchData.bSearchEndReached)
		{
			break;
		}
		if (ChildIdx == BTSpecialChild::ReturnToParent)
		{
			// The composite is finished, so its next entry must not resume from the child it had
			// reached.
			reinterpret_cast<FBTCompositeMemory*>(GetNodeMemory(Node, SearchData.InstanceIdx))->CurrentChild = BTSpecialChild::NotInitialized;
			const UBTCompositeNode* Parent = Node->GetParentNode();
			if (Parent == nullptr)
			{
				// A switch that climbs out of the root found no task, so it is dropped. For other
				// requests it means the tree has completed, which counts as a successful search
				// with a null task.
				if (Request.Kind == ERequestKind::Switch)
				{
					break;
				}
				OutOutcome.Task = nullptr;
				return true;
			}
			PrevChild = Parent->GetChildIndex(*Node);
			Parent->OnChildDeactivation(SearchData, PrevChild, Result);
			Node = Parent;
			continue;
		}
		const FBTCompositeChild& Child = Node->Children[ChildIdx];
		if (Child.ChildComposite != nullptr)
		{
			// A composite that returns before running any child has failed.
			Node = Child.ChildComposite;
			PrevChild = BTSpecialChild::NotInitialized;
			Result = EBTNodeResult::Failed;
			continue;
		}
		OutOutcome.Task = Child.ChildTask;
		return true;
	}
	// The search is dropped: the nodes' memory goes back to what it was before it.
	Instance.InstanceMemory = SearchRollbackMemory;
	return false;
}

void UBehaviorTreeComponent::Commit(const FSearchOutcome& Outcome)
{
	FBehaviorTreeInstance& Instance = InstanceStack.Last();
	const UBTTaskNode* Old = Instance.ActiveNode;
	// Skipped when the old task finished by itself; its status is already Inactive and there is
	// nothing to abort.
	if (Old != nullptr && Instance.ActiveNodeStatus == EBTTaskStatus::Active)
	{
		if (Outcome.bDeactivateOnCommit)
		{
			FBTNodeSearchData SearchData(*this);
			SearchData.SearchId = LastSearchId;
			SearchData.InstanceIdx = GetActiveInstanceIdx();
			DeactivateActiveBranch(SearchData, Outcome.DeactivateUpTo, EBTNodeResult::Aborted);
		}
		// Set before the abort call: from here FinishLatentTask is ignored, and a
		// FinishLatentAbort made inside AbortTask is accepted.
		Instance.ActiveNodeStatus = EBTTaskStatus::Aborting;
		uint8* Memory = GetNodeMemory(Old, GetActiveInstanceIdx());
		// The status is tested again because a task may call FinishLatentAbort and still return
		// InProgress. Waiting then would never end, as the notice has already come.
		if (Old->WrappedAbortTask(*this, Memory) == EBTNodeResult::InProgress && Instance.ActiveNodeStatus == EBTTaskStatus::Aborting)
		{
			bWaitingForAbort = true;
			bAbortFinished = false;
			PendingAfterAbort = Outcome;
			return;
		}
		// Still Aborting means OnTaskAbortFinished has not run, so the finish notice is sent here
		// and the task gets it once.
		if (Instance.ActiveNodeStatus == EBTTaskStatus::Aborting)
		{
			Instance.ActiveNodeStatus = EBTTaskStatus::Inactive;
			Old->WrappedOnTaskFinished(*this, Memory, EBTNodeResult::Aborted);
		}
	}
	ApplyOutcome(Outcome);
}

void UBehaviorTreeComponent::ApplyOutcome(const FSearchOutcome& Outcome)
{
	// Done before the task starts, so its services and decorators are already relevant when
	// ExecuteTask runs.
	UpdateAuxNodes(Outcome.Task);
	if (Outcome.Task != nullptr)
	{
		ExecuteTask(Outcome.Task);
		return;
	}
	FBehaviorTreeInstance& Instance = InstanceStack.Last();
	Instance.ActiveNode = nullptr;
	Instance.ActiveNodeStatus = EBTTaskStatus::Inactive;
	// The root returned. ProcessRequests is done for this tick, so the restart waits for the next
	// one and a tree that completes at once cannot loop within a frame.
	QueueRequest(FExecutionRequest{ERequestKind::Restart});
}

void UBehaviorTreeComponent::ExecuteTask(const UBTTaskNode* Task)
{
	FBehaviorTreeInstance& Instance = InstanceStack.Last();
	Instance.ActiveNode = Task;
	// Set before the call so that a FinishLatentTask made inside it counts. If the task then also
	// returns a final result, the second report finds it Inactive and is dropped: the first result
	// stands.
	Instance.ActiveNodeStatus = EBTTaskStatus::Active;
	const EBTNodeResult::Type Result = Task->WrappedExecuteTask(*this, GetNodeMemory(Task, GetActiveInstanceIdx()));
	if (Result != EBTNodeResult::InProgress)
	{
		OnTaskFinished(Task, Result);
	}
}

void UBehaviorTreeComponent::OnTaskFinished(const UBTTaskNode* TaskNode, EBTNodeResult::Type TaskResult)
{
	const int32 InstanceIdx = FindInstanceContainingNode(TaskNode);
	if (TaskNode == nullptr || TaskResult == EBTNodeResult::InProgress || InstanceIdx == INDEX_NONE)
	{
		return;
	}
	FBehaviorTreeInstance& Instance = InstanceStack[InstanceIdx];
	const UBTTaskNode* Task = Instance.ActiveNode;
	// Indices are compared instead of pointers because TaskNode may be the per-run copy, while
	// ActiveNode is the asset's node.
	if (Task == nullptr || Task->GetExecutionIndex() != TaskNode->GetExecutionIndex() || Instance.ActiveNodeStatus != EBTTaskStatus::Active)
	{
		return;
	}
	// Changed before the notice, so a task that finishes itself again from OnTaskFinished is
	// ignored. ActiveNode stays set until the next outcome, which lets FindCommonParent and
	// IsExecutingBranch still place the path.
	Instance.ActiveNodeStatus = EBTTaskStatus::Inactive;
	Task->WrappedOnTaskFinished(*this, GetNodeMemory(Task, InstanceIdx), TaskResult);
	if (const UBTCompositeNode* Parent = Task->GetParentNode())
	{
		QueueRequest(FExecutionRequest{ERequestKind::Continue, Parent, Parent->GetChildIndex(*Task), TaskResult});
	}
	else
	{
		QueueRequest(FExecutionRequest{ERequestKind::Restart});
	}
}

void UBehaviorTreeComponent::OnTaskAbortFinished(const UBTTaskNode* TaskNode)
{
	const int32 InstanceIdx = FindInstanceContainingNode(TaskNode);
	if (TaskNode == nullptr || InstanceIdx == INDEX_NONE)
	{
		return;
	}
	FBehaviorTreeInstance& Instance = InstanceStack[InstanceIdx];
	const UBTTaskNode* Task = Instance.ActiveNode;
	if (Task == nullptr || Task->GetExecutionIndex() != TaskNode->GetExecutionIndex() || Instance.ActiveNodeStatus != EBTTaskStatus::Aborting)
	{
		return;
	}
	Instance.ActiveNodeStatus = EBTTaskStatus::Inactive;
	Task->WrappedOnTaskFinished(*this, GetNodeMemory(Task, InstanceIdx), EBTNodeResult::Aborted);
	// True only when Commit is already waiting, which makes the next tick apply the stored
	// outcome. During the abort call itself it stays false, and Commit carries on by itself.
	bAbortFinished = bWaitingForAbort;
}

void UBehaviorTreeComponent::DeactivateActiveBranch(FBTNodeSearchData& SearchData, const UBTCompositeNode* UpTo, EBTNodeResult::Type Result)
{
	const UBTNode* Node = InstanceStack.Last().ActiveNode;
	while (Node != nullptr && Node->GetParentNode() != nullptr)
	{
		const UBTCompositeNode* Parent = Node->GetParentNode();
		Parent->OnChildDeactivation(SearchData, Parent->GetChildIndex(*Node), Result);
		// UpTo is told that its child ended, but its CurrentChild is not reset here, since the
		// search goes on from it. The composites below it are left and start afresh next time.
		if (Parent == UpTo)
		{
			break;
		}
		reinterpret_cast<FBTCompositeMemory*>(GetNodeMemory(Parent, SearchData.InstanceIdx))->CurrentChild = BTSpecialChild::NotInitialized;
		Node = Parent;
	}
}

void UBehaviorTreeComponent::UpdateAuxNodes(const UBTTaskNode* Task)
{
	FBehaviorTreeInstance& Instance = InstanceStack.Last();
	const int32 InstanceIdx = GetActiveInstanceIdx();
	NewAuxNodes.Reset();
	AuxPath.Reset();
	for (const UBTNode* Node = Task; Node != nullptr; Node = Node->GetParentNode())
	{
		// The path runs from the task at index 0 to the root at the end. A null task gives an
		// empty path and so an empty new list.
		AuxPath.Add(Node);
	}
	auto AddAux = [this](const UBTAuxiliaryNode* Aux) {
		if (Aux != nullptr)
		{
			NewAuxNodes.Add(FBTActiveAuxNode{Aux});
		}
	};
	// Root first: each composite's services, the decorators watching to take over from
	// the path (earlier slots with a lower-priority abort), and the path's own slot's decorators.
	for (int32 PathIdx = AuxPath.Num() - 1; PathIdx > 0; --PathIdx)
	{
		const UBTCompositeNode* Composite = static_cast<const UBTCompositeNode*>(AuxPath[PathIdx]);
		for (const UBTService* Service : Composite->Services)
		{
			AddAux(Service);
		}
		const int32 PathChild = Composite->GetChildIndex(*AuxPath[PathIdx - 1]);
		// With the path in slot 2, slots 0 and 1 add only decorators that may abort lower
		// priorities, and slot 2 adds all of its own. Later slots add none.
		for (int32 ChildIdx = 0; ChildIdx <= PathChild; ++ChildIdx)
		{
			for (const UBTDecorator* Decorator : Composite->Children[ChildIdx].Decorators)
			{
				if (Decorator != nullptr
					&& (ChildIdx == PathChild || Decorator->GetFlowAbortMode() == EBTFlowAbortMode::LowerPriority || Decorator->GetFlowAbortMode() == EBTFlowAbortMode::Both))
				{
					AddAux(Decorator);
				}
			}
		}
	}
	if (Task != nullptr)
	{
		for (const UBTService* Service : Task->Services)
		{
			AddAux(Service);
		}
	}
	// Nodes leaving the path are told before new ones join. ActiveAuxNodes keeps the old list
	// until the swap, so IsAuxNodeActive answers for the old path during these callbacks.
	for (const FBTActiveAuxNode& Old : Instance.ActiveAuxNodes)
	{
		if (!NewAuxNodes.ContainsByPredicate([&Old](const FBTActiveAuxNode& Each) { return Each.Node == Old.Node; }))
		{
			Old.Node->WrappedOnCeaseRelevant(*this, GetNodeMemory(Old.Node, InstanceIdx));
		}
	}
	for (FBTActiveAuxNode& New : NewAuxNodes)
	{
		if (const FBTActiveAuxNode* Kept = Instance.ActiveAuxNodes.FindByPredicate([&New](const FBTActiveAuxNode& Each) { return Each.Node == New.Node; }))
		{
			// A node on both paths keeps its timer and gets no callback, so moving between sibling
			// tasks does not restart a service's interval.
			New = *Kept;
			continue;
		}
		uint8* Memory = GetNodeMemory(New.Node, InstanceIdx);
		New.Node->WrappedOnBecomeRelevant(*this, Memory);
		if (New.Node->WantsTick() && New.Node->TicksOnBecomingRelevant())
		{
			New.Node->WrappedTickNode(*this, Memory, 0.f);
		}
		New.NextTickRemaining = New.Node->GetNextTickInterval();
	}
	Swap(Instance.ActiveAuxNodes, NewAuxNodes);
}

void UBehaviorTreeComponent::TickAuxNodes(float DeltaTime)
{
	FBehaviorTreeInstance& Instance = InstanceStack.Last();
	const int32 InstanceIdx = GetActiveInstanceIdx();
	for (int32 Index = 0; Index < Instance.ActiveAuxNodes.Num(); ++Index)
	{
		FBTActiveAuxNode& Entry = Instance.ActiveAuxNodes[Index];
		if (!Entry.Node->WantsTick())
		{
			continue;
		}
		Entry.AccumulatedDelta += DeltaTime;
		Entry.NextTickRemaining -= DeltaTime;
		if (Entry.NextTickRemaining <= 0.f)
		{
			// With a steady wait of 0.5 and frames of 0.2, the node ticks on the third frame with
			// a delta of 0.6. The next wait is a full 0.5; the overshoot of 0.1 is not carried
			// over.
			const float Delta = Entry.AccumulatedDelta;
			Entry.AccumulatedDelta = 0.f;
			Entry.NextTickRemaining = Entry.Node->GetNextTickInterval();
			Entry.Node->WrappedTickNode(*this, GetNodeMemory(Entry.Node, InstanceIdx), Delta);
		}
	}
}

const UBTCompositeNode* UBehaviorTreeComponent::FindCommonParent(const UBTNode* A, const UBTNode* B) const
{
	const UBTCompositeNode* Composite = Cast<UBTCompositeNode>(const_cast<UBTNode*>(A));
	if (Composite == nullptr)
	{
		Composite = A->GetParentNode();
	}
	if (B == nullptr)
	{
		return Composite;
	}
	for (; Composite != nullptr; Composite = Composite->GetParentNode())
	{
		// For a composite at 1 whose last index is 4, a node at 3 lies inside and one at 5 does
		// not, so the loop climbs to the parent.
		if (B->GetExecutionIndex() > Composite->GetExecutionIndex() && B->GetExecutionIndex() <= Composite->GetLastExecutionIndex())
		{
			return Composite;
		}
	}
	return InstanceStack.Last().TreeAsset->RootNode;
}

int32 UBehaviorTreeComponent::FindInstanceContainingNode(const UBTNode* Node) const
{
	if (Node == nullptr)
	{
		return INDEX_NONE;
	}
	for (int32 Index = InstanceStack.Num() - 1; Index >= 0; --Index)
	{
		// Matching by asset also resolves per-run copies, which were initialised with the same
		// tree.
		if (InstanceStack[Index].TreeAsset == Node->GetTreeAsset())
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

uint8* UBehaviorTreeComponent::GetNodeMemory(const UBTNode* Node, int32 InstanceIdx) const
{
	if (Node == nullptr || !InstanceStack.IsValidIndex(InstanceIdx) || InstanceStack[InstanceIdx].TreeAsset != Node->GetTreeAsset())
	{
		return nullptr;
	}
	// Null above means the instance does not run this node's tree; an offset from one tree would
	// point at unrelated bytes in another's memory.
	return const_cast<uint8*>(InstanceStack[InstanceIdx].InstanceMemory.GetData()) + Node->GetMemoryOffset();
}

UBTNode* UBehaviorTreeComponent::GetNodeInstance(const UBTNode* Node, int32 InstanceIdx) const
{
	if (Node == nullptr || !InstanceStack.IsValidIndex(InstanceIdx) || InstanceStack[InstanceIdx].TreeAsset != Node->GetTreeAsset())
	{
		return nullptr;
	}
	const TArray<UBTNode*>& Instances = InstanceStack[InstanceIdx].NodeInstances;
	return Instances.IsValidIndex(Node->GetExecutionIndex()) ? Instances[Node->GetExecutionIndex()] : nullptr;
}

bool UBehaviorTreeComponent::IsExecutingBranch(const UBTNode* Node, int32 ChildIndex) const
{
	const int32 InstanceIdx = FindInstanceContainingNode(Node);
	if (InstanceIdx == INDEX_NONE || InstanceStack[InstanceIdx].ActiveNode == nullptr)
	{
		return false;
	}
	const uint16 Active = InstanceStack[InstanceIdx].ActiveNode->GetExecutionIndex();
	const UBTCompositeNode* Composite = Cast<UBTCompositeNode>(const_cast<UBTNode*>(Node));
	if (ChildIndex == INDEX_NONE)
	{
		return Composite != nullptr ? (Active >= Composite->GetExecutionIndex() && Active <= Composite->GetLastExecutionIndex()) : Active == Node->GetExecutionIndex();
	}
	// For a composite, ChildIndex names one of its own slots; for any other node, a slot of its
	// parent. A decorator therefore asks about the branch it guards by passing its own ChildIndex.
	const UBTCompositeNode* Parent = Composite != nullptr ? Composite : Node->GetParentNode();
	if (Parent == nullptr || !Parent->Children.IsValidIndex(ChildIndex))
	{
		return false;
	}
	return Active >= Parent->GetChildExecutionIndex(ChildIndex) && Active <= Parent->GetChildBranchLastIndex(ChildIndex);
}

bool UBehaviorTreeComponent::IsAuxNodeActive(const UBTAuxiliaryNode* AuxNode) const
{
	const int32 InstanceIdx = FindInstanceContainingNode(AuxNode);
	// Compared by index, so a per-run copy can ask about itself although the list holds the
	// asset's nodes.
	return InstanceIdx != INDEX_NONE
		&& InstanceStack[InstanceIdx].ActiveAuxNodes.ContainsByPredicate([AuxNode](const FBTActiveAuxNode& Each) { return Each.Node->GetExecutionIndex() == AuxNode->GetExecutionIndex(); });
}

const UBTTaskNode* UBehaviorTreeComponent::GetActiveNode() const
{
	return InstanceStack.IsEmpty() ? nullptr : InstanceStack.Last().ActiveNode;
}

EBTTaskStatus::Type UBehaviorTreeComponent::GetTaskStatus(const UBTTaskNode* TaskNode) const
{
	const int32 InstanceIdx = FindInstanceContainingNode(TaskNode);
	if (InstanceIdx == INDEX_NONE)
	{
		return EBTTaskStatus::Inactive;
	}
	const FBehaviorTreeInstance& Instance = InstanceStack[InstanceIdx];
	// A task other than the active one is Inactive, and so is one that has just finished but is
	// still held in ActiveNode.
	return Instance.ActiveNode != nullptr && Instance.ActiveNode->GetExecutionIndex() == TaskNode->GetExecutionIndex() ? Instance.ActiveNodeStatus : EBTTaskStatus::Inactive;
}

UBehaviorTree* UBehaviorTreeComponent::GetCurrentTree() const
{
	return InstanceStack.IsEmpty() ? nullptr : InstanceStack.Last().TreeAsset;
}
