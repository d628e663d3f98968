/*
 * Forwards a service's activation, tick and deactivation to events written in content. The
 * constructor records which versions of each event the class implements, SetOwner supplies the
 * actor they receive, and each callback then picks at most one version to call.
 */
#include "BehaviorTree/Services/BTService_BlueprintBase.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlueprintNodeHelpers.h"

UBTService_BlueprintBase::UBTService_BlueprintBase()
{
	// The owner pointers are members, so each run needs its own copy of the node.
	bCreateNodeInstance = true;
	ReceiveActivationImplementations = FBTNodeBPImplementationHelper::CheckEventImplementationVersion(TEXT("ReceiveActivation"), TEXT("ReceiveActivationAI"), *this);
	ReceiveDeactivationImplementations = FBTNodeBPImplementationHelper::CheckEventImplementationVersion(TEXT("ReceiveDeactivation"), TEXT("ReceiveDeactivationAI"), *this);
	ReceiveTickImplementations = FBTNodeBPImplementationHelper::CheckEventImplementationVersion(TEXT("ReceiveTick"), TEXT("ReceiveTickAI"), *this);
	bNotifyBecomeRelevant = true;
	bNotifyCeaseRelevant = true;
	// Ticks are requested only when content implements a tick event.
	bNotifyTick = ReceiveTickImplementations != FBTNodeBPImplementationHelper::NoImplementation;
}

void UBTService_BlueprintBase::SetOwner(AActor* InActorOwner)
{
	ActorOwner = InActorOwner;
	// Null when the owner is not an AI controller, which sends the callbacks to the generic
	// versions.
	AIOwner = Cast<AAIController>(InActorOwner);
}

void UBTService_BlueprintBase::OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	// The AI version wins when both are implemented, and the generic one is then not called.
	if (AIOwner != nullptr && (ReceiveActivationImplementations & FBTNodeBPImplementationHelper::AISpecific))
	{
		ReceiveActivationAI(AIOwner, AIOwner->GetPawn());
	}
	else if (ReceiveActivationImplementations & FBTNodeBPImplementationHelper::Generic)
	{
		ReceiveActivation(ActorOwner);
	}
}

void UBTService_BlueprintBase::OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	// Cancelled before the deactivation event, so a delay left from activation or a tick cannot
	// resume after it.
	BlueprintNodeHelpers::AbortLatentActions(OwnerComp, *this);
	if (AIOwner != nullptr && (ReceiveDeactivationImplementations & FBTNodeBPImplementationHelper::AISpecific))
	{
		ReceiveDeactivationAI(AIOwner, AIOwner->GetPawn());
	}
	else if (ReceiveDeactivationImplementations & FBTNodeBPImplementationHelper::Generic)
	{
		ReceiveDeactivation(ActorOwner);
	}
}

void UBTService_BlueprintBase::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	if (AIOwner != nullptr && (ReceiveTickImplementations & FBTNodeBPImplementationHelper::AISpecific))
	{
		ReceiveTickAI(AIOwner, AIOwner->GetPawn(), DeltaSeconds);
	}
	else if (ReceiveTickImplementations & FBTNodeBPImplementationHelper::Generic)
	{
		ReceiveTick(ActorOwner, DeltaSeconds);
	}
}
