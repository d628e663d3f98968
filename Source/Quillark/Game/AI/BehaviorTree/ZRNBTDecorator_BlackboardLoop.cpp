/*
 * Repeats the decorated child by overriding which child its parent picks next. Counted loops
 * decide when a run ends, against a number read from the blackboard; infinite loops decide when a
 * run starts, against an optional time limit. Both share the per-node FLoopMemory, which
 * OnNodeActivation resets when the parent comes from a different child.
 */
#include "Game/AI/BehaviorTree/ZRNBTDecorator_BlackboardLoop.h"

#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "Engine/World.h"

namespace
{
// World time in seconds, or 0 without a world.
float NowOf(const UBehaviorTreeComponent& OwnerComp)
{
	const UWorld* World = OwnerComp.GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : 0.f;
}
} // namespace

UZRNBTDecorator_BlackboardLoop::UZRNBTDecorator_BlackboardLoop()
{
	NodeName = TEXT("BlackboardLoop");
	bAllowAbortNone = false;
	bAllowAbortLowerPri = false;
	bAllowAbortChildNodes = false;
	// These two flags make the tree call OnNodeActivation and OnNodeDeactivation, which carry the
	// loop.
	bNotifyActivation = true;
	bNotifyDeactivation = true;
}

void UZRNBTDecorator_BlackboardLoop::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
	if (const UBlackboardData* BlackboardAsset = GetBlackboardAsset())
	{
		NumLoopsKey.ResolveSelectedKey(*BlackboardAsset);
	}
}

int32 UZRNBTDecorator_BlackboardLoop::ReadCount(const UBehaviorTreeComponent& OwnerComp) const
{
	const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	// Read afresh at each call, so a count changed on the blackboard during the loop takes effect
	// at the next check. An unset key counts as 0, which keeps the branch from running.
	return Blackboard != nullptr && NumLoopsKey.IsSet() ? Blackboard->GetValue<UBlackboardKeyType_Int>(NumLoopsKey.GetSelectedKeyID()) : 0;
}

bool UZRNBTDecorator_BlackboardLoop::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return bInfiniteLoop || ReadCount(OwnerComp) > 0;
}

void UZRNBTDecorator_BlackboardLoop::OnNodeActivation(FBTNodeSearchData& SearchData)
{
	FLoopMemory* Memory = GetNodeMemory<FLoopMemory>(SearchData);
	const UBTCompositeNode* Parent = GetParentNode();
	const float Now = NowOf(SearchData.OwnerComp);
	// The parent's current child is still the one before: this child run again is no new loop.
	if (Parent->GetCurrentChild(SearchData.OwnerComp, SearchData.InstanceIdx) != GetChildIndex())
	{
		Memory->LoopsDone = 0;
		Memory->StartTime = Now;
	}
	if (bInfiniteLoop)
	{
		// Once a search: an infinite loop must not repeat within the search that runs it.
		if (Memory->SearchId != SearchData.SearchId && (InfiniteLoopTimeoutTime < 0.f || Now < Memory->StartTime + InfiniteLoopTimeoutTime))
		{
			Parent->SetChildOverride(SearchData, int8(GetChildIndex()));
		}
		Memory->SearchId = SearchData.SearchId;
	}
}

void UZRNBTDecorator_BlackboardLoop::OnNodeDeactivation(FBTNodeSearchData& SearchData, EBTNodeResult::Type NodeResult)
{
	// An aborted run is neither counted nor repeated, while a failed one counts like a success.
	// Infinite loops have already booked their repeat on activation.
	if (NodeResult == EBTNodeResult::Aborted || bInfiniteLoop || !NumLoopsKey.IsSet() || SearchData.OwnerComp.GetBlackboardComponent() == nullptr)
	{
		return;
	}
	FLoopMemory* Memory = GetNodeMemory<FLoopMemory>(SearchData);
	++Memory->LoopsDone;
	// Counted before the comparison, so the number is the total of runs: with 3, the first two
	// ends give 1 and 2 and book a repeat, and the third gives 3 and stops.
	if (Memory->LoopsDone < ReadCount(SearchData.OwnerComp))
	{
		GetParentNode()->SetChildOverride(SearchData, int8(GetChildIndex()));
	}
}

void UZRNBTDecorator_BlackboardLoop::DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, TArray<FString>& Values) const
{
	Super::DescribeRuntimeValues(OwnerComp, NodeMemory, Values);
	const FLoopMemory* Memory = reinterpret_cast<const FLoopMemory*>(NodeMemory);
	if (Memory == nullptr)
	{
		return;
	}
	if (bInfiniteLoop && InfiniteLoopTimeoutTime > 0.f)
	{
		// Limit minus elapsed time: 5 with a start at 10 shows 3 at time 12. It can fall below
		// zero while the last run is still going.
		Values.Add(FString::Printf(TEXT("time remaining: %s"), *FString::SanitizeFloat(InfiniteLoopTimeoutTime - (NowOf(OwnerComp) - Memory->StartTime))));
	}
	else if (!bInfiniteLoop)
	{
		Values.Add(FString::Printf(TEXT("loops done: %d"), Memory->LoopsDone));
	}
}

FString UZRNBTDecorator_BlackboardLoop::GetStaticDescription() const
{
	const FString Base = UBTDecorator::GetStaticDescription();
	if (bInfiniteLoop)
	{
		return InfiniteLoopTimeoutTime >= 0.f ? FString::Printf(TEXT("%s: loop for %s seconds"), *Base, *FString::SanitizeFloat(InfiniteLoopTimeoutTime))
											 : FString::Printf(TEXT("%s: infinite"), *Base);
	}
	return FString::Printf(TEXT("%s: %s"), *Base, *NumLoopsKey.SelectedKeyName.ToString());
}
