/*
 * Starts one configured animation request on entry and lets the request's own events end the run.
 * Enter finds the enemy's messaging component, resets the request's shared action data and submits
 * the request with this behaviour as its source; the event handler later sets the finished state.
 */
#include "Game/Enemies/Behaviors/BehaviorSendAnimationRequest.h"

#include "Game/Animation/AnimRequestRuntimeData_EnemyAction.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Enemies/EnemyBase.h"

void UBehaviorSendAnimationRequest::Enter()
{
	AEnemyBase* Enemy = TryGetEnemy();
	UAnimationMessagingComponent* Messaging = Enemy != nullptr ? Enemy->GetAnimationMessagingComponent() : nullptr;
	if (!IsValid(Messaging))
	{
		SetBehaviorRunState(EBehaviorRunState::Finished);
		return;
	}
	const FAnimationRequestDescriptor& Request = BehaviorSettings.Request;
	// Clear the location and target before submitting, so that values left in this data object do
	// not go along with the new request.
	if (UAnimRequestRuntimeData_EnemyAction* Action = Cast<UAnimRequestRuntimeData_EnemyAction>(Messaging->GetRuntimeDataOfClass(Request.RuntimeDataClass)))
	{
		Action->Location = FVector::ZeroVector;
		Action->TargetActor = nullptr;
	}
	// A request declined at once has already finished the run by the time the call returns.
	const bool bAccepted = Messaging->AddAnimationRequestFromDescriptor(this, Request, true);
	if (RunState != EBehaviorRunState::Finished)
	{
		SetBehaviorRunState(bAccepted ? EBehaviorRunState::KeepRunning : EBehaviorRunState::Finished);
	}
}

void UBehaviorSendAnimationRequest::HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType)
{
	// The begin notice leaves the run going; the other event types finish it.
	if (EventType != EAnimationRequestEventType::RequestBegan && bIsRunning)
	{
		RunState = EBehaviorRunState::Finished;
	}
}
