/*
 * Lets a branch run depending on how one blackboard entry compares with another. Both keys are
 * resolved when the tree asset is initialised and observed while the decorator is relevant; a
 * change to either goes through OnBlackboardKeyValueChange, which may request a new search.
 * EvaluateOnBlackboard makes the actual decision, both for the tree and for the debug text.
 */
#include "Game/AI/BehaviorTree/ZRNBTDecorator_BlackboardCmpBlackboard.h"

#include "BehaviorTree/Blackboard/BlackboardKeyType.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"

UZRNBTDecorator_BlackboardCmpBlackboard::UZRNBTDecorator_BlackboardCmpBlackboard()
{
	NodeName = TEXT("ZRN Blackboard Cmp Blackboard");
}

void UZRNBTDecorator_BlackboardCmpBlackboard::InitializeFromAsset(UBehaviorTree& Asset)
{
	Super::InitializeFromAsset(Asset);
	if (const UBlackboardData* BlackboardAsset = GetBlackboardAsset())
	{
		// The base class resolves only its own BlackboardKey, so the second key needs this step;
		// without it the key id used for observing and comparing would not be set.
		BlackboardKey2.ResolveSelectedKey(*BlackboardAsset);
	}
}

void UZRNBTDecorator_BlackboardCmpBlackboard::OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	Super::OnBecomeRelevant(OwnerComp, NodeMemory);
	if (UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent(); Blackboard != nullptr && BlackboardKey2.IsSet())
	{
		// The base call has registered the first key. This observer is registered under the same
		// owner, so the base class's removal of the owner's observers when relevance ends covers
		// it too.
		Blackboard->RegisterObserver(BlackboardKey2.GetSelectedKeyID(), this,
			FOnBlackboardChangeNotification::CreateUObject(this, &UZRNBTDecorator_BlackboardCmpBlackboard::OnBlackboardKeyValueChange));
	}
}

EBlackboardNotificationResult::Type UZRNBTDecorator_BlackboardCmpBlackboard::OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard, FBlackboard::FKey ChangedKeyID)
{
	UBehaviorTreeComponent* BehaviorComp = Cast<UBehaviorTreeComponent>(Blackboard.GetBrainComponent());
	if (BehaviorComp == nullptr)
	{
		// Without a behaviour tree component there is no search to request, so the observer takes
		// itself off.
		return EBlackboardNotificationResult::RemoveObserver;
	}
	if (ChangedKeyID == BlackboardKey.GetSelectedKeyID() || ChangedKeyID == BlackboardKey2.GetSelectedKeyID())
	{
		// ValueChange asks again on each change while the condition passes, the other setting only
		// when the result flips. With "greater" and a second value of 3, a first value going from
		// 5 to 6 restarts the branch under ValueChange but not under ResultChange.
		ConditionalFlowAbort(*BehaviorComp,
			NotifyObserver == EBTBlackboardRestart::ValueChange ? EBTDecoratorAbortRequest::ConditionPassing : EBTDecoratorAbortRequest::ConditionResultChanged);
	}
	return EBlackboardNotificationResult::ContinueObserving;
}

bool UZRNBTDecorator_BlackboardCmpBlackboard::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	return Blackboard != nullptr && EvaluateOnBlackboard(*Blackboard);
}

bool UZRNBTDecorator_BlackboardCmpBlackboard::EvaluateOnBlackboard(const UBlackboardComponent& Blackboard) const
{
	const FBlackboard::FKey First = BlackboardKey.GetSelectedKeyID();
	const FBlackboard::FKey Second = BlackboardKey2.GetSelectedKeyID();
	const UBlackboardKeyType* FirstType = Blackboard.GetKeyTypeObject(First);
	const UBlackboardKeyType* SecondType = Blackboard.GetKeyTypeObject(Second);
	const uint8* FirstValue = Blackboard.GetKeyRawData(First);
	const uint8* SecondValue = Blackboard.GetKeyRawData(Second);
	// Comes before the switch, so a key without type or data fails whatever the operation, "not
	// equal" included, and the second key is needed even for the test that reads the first alone.
	if (FirstType == nullptr || SecondType == nullptr || FirstValue == nullptr || SecondValue == nullptr)
	{
		return false;
	}
	switch (FirstType->GetTestOperation())
	{
	case EBlackboardKeyOperation::Basic:
		return FirstType->TestBasicOperation(Blackboard, FirstValue, EBasicKeyOperation::Type(OperationType));
	case EBlackboardKeyOperation::Arithmetic:
	{
		// Which operations hold for each outcome of the comparison.
		const EBlackboardCompare::Type Compared = FirstType->CompareValues(Blackboard, FirstValue, SecondType, SecondValue);
		// With 2 in the first key and 5 in the second the outcome is Less, which satisfies not
		// equal (1), less (2) and less or equal (3).
		switch (Compared)
		{
		case EBlackboardCompare::Less:
			return OperationType == 1 || OperationType == 2 || OperationType == 3;
		case EBlackboardCompare::Equal:
			return OperationType == 0 || OperationType == 3 || OperationType == 5;
		default:
			// Takes any outcome other than Less and Equal, so a type that reports just "not equal"
			// is treated like greater.
			return OperationType == 1 || OperationType == 4 || OperationType == 5;
		}
	}
	case EBlackboardKeyOperation::Text:
	{
		const bool bEqual = FirstType->CompareValues(Blackboard, FirstValue, SecondType, SecondValue) == EBlackboardCompare::Equal;
		return bEqual ? OperationType == 0 : OperationType == 1;
	}
	default:
		return false;
	}
}

void UZRNBTDecorator_BlackboardCmpBlackboard::DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, TArray<FString>& Values) const
{
	Super::DescribeRuntimeValues(OwnerComp, NodeMemory, Values);
	if (const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent())
	{
		// Shows the value of the first key only; pass or fail comes from the comparison of both.
		Values.Add(FString::Printf(TEXT("value: %s (%s)"), *Blackboard->DescribeKeyValue(BlackboardKey.GetSelectedKeyID()),
			EvaluateOnBlackboard(*Blackboard) ? TEXT("pass") : TEXT("fail")));
	}
}

FString UZRNBTDecorator_BlackboardCmpBlackboard::GetStaticDescription() const
{
	return FString::Printf(TEXT("%s: %s"), *UBTDecorator::GetStaticDescription(), *CachedDescription);
}
