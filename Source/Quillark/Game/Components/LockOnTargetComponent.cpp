/*
 * Holds the target's side of a lock: the list of lockers, each told when its lock begins or ends,
 * while listeners get the new count. TryToLockOn adds a locker. EndLockOn drops one and only makes
 * it forget this target, whereas EndLockOnToAll empties the list and may let the lockers move on
 * to another target.
 */
#include "Game/Components/LockOnTargetComponent.h"

#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Components/LockOnComponent.h"

ULockOnTargetComponent::ULockOnTargetComponent()
	: ULockOnTargetComponent(true, true)
{
}

ULockOnTargetComponent::ULockOnTargetComponent(bool bInIsAllowed, bool bInIsAimAssistable)
	: UAimAssistTargetComponent(bInIsAimAssistable), bIsLockOnAllowed(bInIsAllowed)
{
	PrimaryComponentTick.bCanEverTick = false;
	// Without this flag the engine does not call InitializeComponent, and the serialisation
	// handler would never be bound.
	bWantsInitializeComponent = true;
	SetVisibility(false, true);
}

void ULockOnTargetComponent::InitializeComponent()
{
	Super::InitializeComponent();
	AActor* Owner = GetOwner();
	if (UDespawnableActorComponent* Despawnable = Owner != nullptr ? Owner->FindComponentByClass<UDespawnableActorComponent>() : nullptr)
	{
		Despawnable->OnSerializeState.AddUniqueDynamic(this, &ULockOnTargetComponent::HandleSerializeState);
	}
}

void ULockOnTargetComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// Cleared before the lockers are let go, so that an unforced TryToLockOn refuses one that
	// would come straight back.
	bIsLockOnAllowed = false;
	// Lockers that still want a lock move to the best other target.
	EndLockOnToAll(true);
	SetIsAimAssistable(false);
}

void ULockOnTargetComponent::HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	if (IDespawnableActorSerializer* Target = Serializer.GetInterface())
	{
		Target->SerializeBool(bIsLockOnAllowed);
	}
}

bool ULockOnTargetComponent::TryToLockOn(ULockOnComponent* Locker, bool bForce)
{
	if (!IsValid(Locker) || (!bIsLockOnAllowed && !bForce))
	{
		return false;
	}
	// A repeated request succeeds without a second notification, which would restart the locker's
	// lock-in.
	if (LockedByComponent.Contains(Locker))
	{
		return true;
	}
	LockedByComponent.Add(Locker);
	Locker->NotifyLockOnBegin(this);
	OnLockedByCountChanged.Broadcast(LockedByComponent.Num());
	return true;
}

void ULockOnTargetComponent::EndLockOn(ULockOnComponent* Locker)
{
	// A locker that is not listed is ignored, so a second call changes and broadcasts nothing.
	if (LockedByComponent.Remove(Locker) == 0)
	{
		return;
	}
	if (IsValid(Locker))
	{
		Locker->ForgetTarget();
	}
	OnLockedByCountChanged.Broadcast(LockedByComponent.Num());
}

void ULockOnTargetComponent::EndLockOnToAll(bool bAllowChangeTarget)
{
	// The list is taken first: a locker moving to another target changes no list of this one.
	const TArray<ULockOnComponent*> Lockers = MoveTemp(LockedByComponent);
	LockedByComponent.Reset();
	for (ULockOnComponent* Locker : Lockers)
	{
		if (IsValid(Locker))
		{
			Locker->NotifyLockOnEnd(this, bAllowChangeTarget);
		}
	}
	OnLockedByCountChanged.Broadcast(0);
}

void ULockOnTargetComponent::SetLockOnAllowed(bool bIsAllowed, bool bAllowChangeTarget, bool bAlsoDisableAimAssist)
{
	bIsLockOnAllowed = bIsAllowed;
	if (!bIsAllowed)
	{
		EndLockOnToAll(bAllowChangeTarget);
	}
	if (bAlsoDisableAimAssist)
	{
		// Works both ways: allowing the lock with the flag set also turns aim assist on.
		SetIsAimAssistable(bIsAllowed);
	}
}
