/*
 * Carries a lock's state over to the owning actor, where active means unlocked. Activate and
 * Deactivate pass real changes to SetLocked, which disables interaction and hides the owner and
 * its children's controllers. The disables are counted, so each lock needs exactly one matching
 * unlock; bLockInitialized and the active state together keep that balance. EndLock releases a
 * lock still held when the actor ends or goes back to its pool.
 */
#include "Game/Progression/ProgressionLockableComponent.h"

#include "ActorControllerComponent.h"
#include "ComponentUtil.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Progression/ProgressionLockComponent.h"
#include "GameFramework/Actor.h"
#include "ZRNActorActivatorComponent.h"

namespace
{
	const FName ProgressionLockTag(TEXT("ProgressionLock"));
}

UProgressionLockableComponent::UProgressionLockableComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	bAutoActivate = true;
	// The actor activator leaves governed actors to their lock.
	ComponentTags.Add(TEXT("ZRNActivatorIgnore"));
}

bool UProgressionLockableComponent::IsLockable() const
{
	return IsValid(LockComponent);
}

void UProgressionLockableComponent::RefreshLock()
{
	if (IsValid(LockComponent))
	{
		LockComponent->RefreshLockState();
	}
}

void UProgressionLockableComponent::Activate(bool bReset)
{
	const bool bWasActive = IsActive();
	Super::Activate(bReset);
	// An activation before any lock, such as the automatic one, has no disable to take back, so it
	// must not unlock.
	if (!bWasActive && IsActive() && bLockInitialized)
	{
		SetLocked(false, true);
	}
}

void UProgressionLockableComponent::Deactivate()
{
	const bool bWasActive = IsActive();
	Super::Deactivate();
	// A component that was never active must still lock the first time, which the second condition
	// allows. Later repeats find it inactive and initialized, and add no second disable.
	if (!IsActive() && (bWasActive || !bLockInitialized))
	{
		SetLocked(true, true);
	}
}

void UProgressionLockableComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	EndLock();
	Super::EndPlay(EndPlayReason);
}

void UProgressionLockableComponent::PoolEndPlay()
{
	EndLock();
	Super::PoolEndPlay();
}

void UProgressionLockableComponent::EndLock()
{
	if (bLockInitialized)
	{
		// Initialized and inactive means the owner is still locked. The release is silent, and
		// clearing the flag afterwards lets a reused actor start afresh.
		if (!IsActive())
		{
			SetLocked(false, false);
		}
		bLockInitialized = false;
	}
	LockComponent = nullptr;
	ActorControllers.Reset();
}

void UProgressionLockableComponent::SetLocked(bool bLocked, bool bBroadcast)
{
	bLockInitialized = true;
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	// Locking adds one counted disable to each kind, unlocking takes one away.
	if (UInteractableSphereComponent* Sphere = Owner->FindComponentByClass<UInteractableSphereComponent>())
	{
		// The argument is the inverse of bLocked: false requests the disable, true cancels it.
		Sphere->RequestTemporaryDisableOrCancel(!bLocked);
	}
	if (UInteractableComponent* Interactable = Owner->FindComponentByClass<UInteractableComponent>())
	{
		Interactable->RequestTemporaryDisableOrCancel(!bLocked);
	}
	HideOwner(bLocked);
	if (bLocked)
	{
		// Collected only when locking, so the unlock goes to the same controllers that were
		// hidden, even if the children have changed since.
		CollectChildControllers();
	}
	for (UActorControllerComponent* Controller : ActorControllers)
	{
		if (IsValid(Controller))
		{
			Controller->ModifyHiddenInGameByTag(ProgressionLockTag, bLocked);
		}
	}
	if (bBroadcast)
	{
		OnLockStateChanged.Broadcast(bLocked);
	}
}

void UProgressionLockableComponent::HideOwner(bool bLocked)
{
	AActor* Owner = GetOwner();
	// Only the first mechanism found is used: controller, then activator, then the actor's plain
	// hidden flag.
	if (UActorControllerComponent* Controller = Owner->FindComponentByClass<UActorControllerComponent>())
	{
		Controller->ModifyHiddenInGameByTag(ProgressionLockTag, bLocked);
	}
	else if (UZRNActorActivatorComponent* Activator = Owner->FindComponentByClass<UZRNActorActivatorComponent>())
	{
		Activator->SetCountedAlwaysDeactivated(bLocked);
	}
	else
	{
		Owner->SetActorHiddenInGame(bLocked);
	}
}

void UProgressionLockableComponent::CollectChildControllers()
{
	ActorControllers.Reset();
	AActor* Owner = GetOwner();
	TArray<AActor*> Children;
	FComponentUtil::GetChildActors(Owner, Children, true);
	for (AActor* Child : Children)
	{
		TArray<UActorControllerComponent*> Controllers;
		Child->GetComponents(Controllers);
		for (UActorControllerComponent* Controller : Controllers)
		{
			if (IsValid(Controller))
			{
				ActorControllers.Add(Controller);
			}
		}
	}
	// HideOwner already handles this controller, so it is kept out of the list.
	ActorControllers.Remove(Owner->FindComponentByClass<UActorControllerComponent>());
}
