/*
 * Carries an objective from its first outcome to its removal. The setters write SelfState alone;
 * UpdateObjective then updates the children, runs the tick hooks, combines the outcomes into
 * TotalState and counts down to DestroyObjective. Destruction goes through the children first,
 * then leaves the parent or the system, reports the end and may destroy the actor. The setters and
 * the begin, continue and end events do nothing without the owner's authority, and clients receive
 * the states by replication.
 */
#include "Game/Components/ObjectiveComponent.h"

#include "CorvainAnalytics.h"
#include "GameFramework/Actor.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Net/UnrealNetwork.h"

UObjectiveComponent::UObjectiveComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	bAutoActivate = true;
	SetIsReplicatedByDefault(true);
}

void UObjectiveComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UObjectiveComponent, ObjectiveName);
	DOREPLIFETIME(UObjectiveComponent, ParentObjectiveComponent);
	DOREPLIFETIME(UObjectiveComponent, ChildObjectiveComponents);
	DOREPLIFETIME(UObjectiveComponent, ObjectiveSystemComponent);
	DOREPLIFETIME(UObjectiveComponent, HUDDetailsData);
	DOREPLIFETIME(UObjectiveComponent, SelfState);
	DOREPLIFETIME(UObjectiveComponent, ChildState);
	DOREPLIFETIME(UObjectiveComponent, TotalState);
}

bool UObjectiveComponent::HasObjectiveAuthority() const
{
	const AActor* Owner = GetOwner();
	return Owner != nullptr && Owner->HasAuthority();
}

// A request made while blocked is dropped, not kept, so the caller has to repeat it after the
// unblock. A Success followed by a Failure stays Success.
void UObjectiveComponent::SetSelfStateFromTable(EObjectiveState Requested)
{
	if (!HasObjectiveAuthority() || bBlocked)
	{
		return;
	}
	// Pending takes any outcome; Success can still be completed; Failure and Complete are final.
	if (SelfState == EObjectiveState::Pending || (SelfState == EObjectiveState::Success && Requested == EObjectiveState::Complete))
	{
		SelfState = Requested;
	}
}

void UObjectiveComponent::SetSuccess()
{
	SetSelfStateFromTable(EObjectiveState::Success);
}

void UObjectiveComponent::SetFailure()
{
	SetSelfStateFromTable(EObjectiveState::Failure);
}

void UObjectiveComponent::SetComplete()
{
	SetSelfStateFromTable(EObjectiveState::Complete);
}

// This goes through the same table as the setters, so a saved outcome has to be applied before the
// objective is blocked.
void UObjectiveComponent::ApplySavedState(EObjectiveState State)
{
	if (State != EObjectiveState::Pending)
	{
		SetSelfStateFromTable(State);
	}
}

void UObjectiveComponent::SetBlocked(bool bNewBlocked)
{
	if (HasObjectiveAuthority() && bBlocked != bNewBlocked)
	{
		bBlocked = bNewBlocked;
		SetModified();
	}
}

void UObjectiveComponent::SetOptional(bool bNewOptional)
{
	if (HasObjectiveAuthority())
	{
		bOptional = bNewOptional;
	}
}

void UObjectiveComponent::SetModified()
{
	if (HasObjectiveAuthority())
	{
		BroadcastModified();
	}
}

void UObjectiveComponent::BroadcastModified()
{
	// Set before the broadcasts, so a listener that calls ClearModified leaves the flag cleared.
	bModified = true;
	OnObjectiveModified.Broadcast(this);
	if (ObjectiveSystemComponent != nullptr)
	{
		ObjectiveSystemComponent->OnObjectiveModified.Broadcast(ObjectiveSystemComponent, this);
	}
}

void UObjectiveComponent::ClearModified()
{
	if (HasObjectiveAuthority())
	{
		bModified = false;
	}
}

// The old states are taken first, so a change made by the tick hook or its listeners during this
// update is still announced.
void UObjectiveComponent::UpdateObjective(float DeltaTime)
{
	const EObjectiveState OldSelf = SelfState;
	const EObjectiveState OldChild = ChildState;
	const EObjectiveState OldTotal = TotalState;
	// Without this, an optional child left pending would hold its parent's ChildState at Pending
	// after the parent's own success. The parent's SelfState is read, since its TotalState is
	// combined only after the children are updated.
	if (bOptional && SelfState == EObjectiveState::Pending && IsValid(ParentObjectiveComponent))
	{
		const EObjectiveState ParentState = ParentObjectiveComponent->SelfState;
		if (ParentState == EObjectiveState::Success || ParentState == EObjectiveState::Complete)
		{
			SetComplete();
		}
		else if (ParentState == EObjectiveState::Failure)
		{
			SetFailure();
		}
	}
	UpdateChildState(DeltaTime);
	TickObjective(DeltaTime);
	OnTickObjective.Broadcast(this, DeltaTime);
	// The objective's own Pending or Failure wins; otherwise the children decide. Own Success with
	// a pending child gives Pending, while a childless objective set to Success gets Complete.
	TotalState = SelfState == EObjectiveState::Pending || SelfState == EObjectiveState::Failure ? SelfState : ChildState;
	if ((SelfState != OldSelf || ChildState != OldChild || TotalState != OldTotal) && HasObjectiveAuthority())
	{
		BroadcastModified();
	}
	AdvanceDestroyTimer(DeltaTime);
}

void UObjectiveComponent::UpdateChildState(float DeltaTime)
{
	if (ChildObjectiveComponents.IsEmpty())
	{
		// Having no children counts as Complete, so a leaf's TotalState depends on its own outcome
		// alone.
		ChildState = EObjectiveState::Complete;
		return;
	}
	// The snapshot keeps its storage between updates: a finishing child leaves the list mid-walk.
	TArray<UObjectiveComponent*>& Children = UpdateSnapshot;
	Children.Reset();
	Children.Append(ChildObjectiveComponents);
	ChildState = EObjectiveState::Pending;
	// All children are updated before any outcome is read, so the walk below sees this update's
	// states.
	for (UObjectiveComponent* Child : Children)
	{
		if (IsValid(Child))
		{
			Child->UpdateObjective(DeltaTime);
		}
	}
	// Walked in order: a pending child hides the outcomes after it, except a mandatory failure.
	bool bPendingSeen = false;
	// The order of the list matters: Complete then Success gives Success, Failure then Complete
	// stays Failure, Failure then Success gives Success, and Failure then Pending gives Pending.
	for (const UObjectiveComponent* Child : Children)
	{
		if (!IsValid(Child))
		{
			continue;
		}
		switch (Child->TotalState)
		{
		case EObjectiveState::Pending:
			bPendingSeen = true;
			ChildState = EObjectiveState::Pending;
			break;
		case EObjectiveState::Success:
			ChildState = bPendingSeen ? ChildState : EObjectiveState::Success;
			break;
		case EObjectiveState::Failure:
			// After a pending child only a mandatory failure gets through; with none seen before
			// it, an optional failure counts too.
			ChildState = !Child->bOptional || !bPendingSeen ? EObjectiveState::Failure : ChildState;
			break;
		case EObjectiveState::Complete:
			ChildState = !bPendingSeen && ChildState != EObjectiveState::Failure ? EObjectiveState::Complete : ChildState;
			break;
		}
	}
}

void UObjectiveComponent::AdvanceDestroyTimer(float DeltaTime)
{
	if (!CanDestroyObjective())
	{
		// Going back to a state that may not be destroyed restarts the full second.
		DestroyTimer = 1.f;
		return;
	}
	// Updates of 0.3 seconds leave 0.7, 0.4, 0.1 and then -0.2, so the fourth destroys. A timer
	// already below zero does not fire again.
	if (DestroyTimer >= 0.f)
	{
		DestroyTimer -= DeltaTime;
		if (DestroyTimer < 0.f)
		{
			DestroyObjective();
		}
	}
}

bool UObjectiveComponent::CanDestroyObjective_Implementation() const
{
	if (TotalState == EObjectiveState::Pending)
	{
		return false;
	}
	return bDestroyAsChild || !IsValid(ParentObjectiveComponent);
}

void UObjectiveComponent::TickObjective_Implementation(float DeltaTime)
{
}

bool UObjectiveComponent::SerializeObjectiveData_Implementation(FSerializedObjectiveComponent& ObjectiveData, bool bSave)
{
	return true;
}

void UObjectiveComponent::SendObjectiveAnalytics(const TCHAR* EventName, bool bWithState) const
{
	const FString Type = GetClass()->GetName();
	if (bWithState)
	{
		SendAnalyticsEvent(EventName, TEXT("objective_type"), Type, TEXT("objective_name"), ObjectiveName, TEXT("int32:objective_state"),
			static_cast<int32>(SelfState));
		return;
	}
	SendAnalyticsEvent(EventName, TEXT("objective_type"), Type, TEXT("objective_name"), ObjectiveName);
}

void UObjectiveComponent::BeginObjective()
{
	if (HasObjectiveAuthority())
	{
		BP_BeginObjective();
		SendObjectiveAnalytics(TEXT("objective_begin"), false);
		OnBeginObjective.Broadcast(this);
	}
}

void UObjectiveComponent::ContinueObjective()
{
	if (HasObjectiveAuthority())
	{
		BP_ContinueObjective();
		SendObjectiveAnalytics(TEXT("objective_continue"), false);
	}
}

void UObjectiveComponent::EndObjective()
{
	if (HasObjectiveAuthority())
	{
		BP_EndObjective();
		SendObjectiveAnalytics(TEXT("objective_end"), true);
		OnEndObjective.Broadcast(this);
	}
}

void UObjectiveComponent::DestroyObjective()
{
	// A copy, because each child takes itself out of the parent's list while it is destroyed.
	const TArray<UObjectiveComponent*> Children = ChildObjectiveComponents;
	for (UObjectiveComponent* Child : Children)
	{
		if (IsValid(Child))
		{
			Child->DestroyObjective();
		}
	}
	ChildObjectiveComponents.Reset();
	bool bBelonged = false;
	if (IsValid(ParentObjectiveComponent))
	{
		DetachFromParent();
		bBelonged = true;
	}
	else if (IsValid(ObjectiveSystemComponent))
	{
		ObjectiveSystemComponent->RemoveObjective(this);
		bBelonged = true;
	}
	// An objective that never joined anything has nothing to end.
	if (bBelonged)
	{
		EndObjective();
		// With both links null, a second call finds nothing to leave and does not end the
		// objective again. That call does come: destroying the owner below leads to EndPlay.
		ParentObjectiveComponent = nullptr;
		ObjectiveSystemComponent = nullptr;
	}
	AActor* Owner = GetOwner();
	if (bDestroyOwner && IsValid(Owner))
	{
		Owner->Destroy();
	}
}

// The caller has checked that the parent is valid. Without authority the parent's list is left
// alone, as it arrives by replication.
void UObjectiveComponent::DetachFromParent()
{
	UObjectiveComponent* Parent = ParentObjectiveComponent;
	const AActor* ParentOwner = Parent->GetOwner();
	if (ParentOwner == nullptr || !ParentOwner->HasAuthority() || !Parent->ChildObjectiveComponents.Contains(this))
	{
		return;
	}
	Parent->DetachChild(this);
}

void UObjectiveComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// An objective whose actor is removed from outside, or whose level ends, still leaves its
	// parent or system and reports its end.
	DestroyObjective();
	Super::EndPlay(EndPlayReason);
}

void UObjectiveComponent::DestroyComponent(bool bPromoteChildren)
{
	// With bDestroyOwner set, removing just the component destroys its actor as well. If it had
	// begun play, the Super call leads on to EndPlay, which finds the links already cleared.
	DestroyObjective();
	Super::DestroyComponent(bPromoteChildren);
}
