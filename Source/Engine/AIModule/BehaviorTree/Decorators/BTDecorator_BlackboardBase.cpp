/*
 * Ties a decorator to one blackboard key. The key's name is resolved when the tree asset
 * initializes the node, an observer is registered when the node becomes relevant, and each
 * reported change of that key goes on to ConditionalFlowAbort until the node ceases to be
 * relevant.
 */
#include "BehaviorTree/Decorators/BTDecorator_BlackboardBase.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"

UBTDecorator_BlackboardBase::UBTDecorator_BlackboardBase()
{
	NodeName = TEXT("BlackboardBase");
	// Both notifications are needed as a pair: the first registers the observer, the second
	// removes it.
	bNotifyBecomeRelevant = true;
	bNotifyCeaseRelevant = true;
}

void UBTDecorator_BlackboardBase::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
	if (const UBlackboardData* BlackboardAsset = GetBlackboardAsset())
	{
		BlackboardKey.ResolveSelectedKey(*BlackboardAsset);
	}
}

void UBTDecorator_BlackboardBase::OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	// An unresolved key has no id to observe, so no observer is registered for it.
	if (UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent(); Blackboard != nullptr && BlackboardKey.IsSet())
	{
		Blackboard->RegisterObserver(BlackboardKey.GetSelectedKeyID(), this,
			FOnBlackboardChangeNotification::CreateUObject(this, &UBTDecorator_BlackboardBase::OnBlackboardKeyValueChange));
	}
}

void UBTDecorator_BlackboardBase::OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	if (UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent())
	{
		// Removes by owner, matching the object passed to RegisterObserver, so no handle has to be
		// stored.
		Blackboard->UnregisterObserversFrom(this);
	}
}

EBlackboardNotificationResult::Type UBTDecorator_BlackboardBase::OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard, FBlackboard::FKey ChangedKeyID)
{
	UBehaviorTreeComponent* BehaviorComp = Cast<UBehaviorTreeComponent>(Blackboard.GetBrainComponent());
	if (BehaviorComp == nullptr)
	{
		// Without a behavior tree component there is no flow to abort, so the observer drops
		// itself.
		return EBlackboardNotificationResult::RemoveObserver;
	}
	if (BlackboardKey.GetSelectedKeyID() == ChangedKeyID)
	{
		ConditionalFlowAbort(*BehaviorComp, EBTDecoratorAbortRequest::ConditionResultChanged);
	}
	return EBlackboardNotificationResult::ContinueObserving;
}
