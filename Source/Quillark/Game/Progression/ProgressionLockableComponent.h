#pragma once

#include "CoreMinimal.h"
#include "ZRNPooledActorComponent.h"
#include "ProgressionLockableComponent.generated.h"

class UActorControllerComponent;
class UProgressionLockComponent;
class UProgressionLockableComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FProgressionLockableLockSignature, UProgressionLockableComponent*, LockableComp, UProgressionLockComponent*, LockComp);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FProgressionLockStateChanged, bool, bLocked);

/*
 * An actor governed by a progression lock (created on it by the lock when missing). Inactive
 * means locked: the actor is hidden or kept deactivated, its interactables carry one temporary
 * disable each, and its child actors' controllers hide them too. Active means open.
 *
 * Contract: a lockable first told it is open never touches its actor; after the first lock every
 * change of its active state locks or unlocks once, so the interactables' disable counts stay
 * balanced. Leaving play while locked restores the actor without a broadcast.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UProgressionLockableComponent : public UZRNPooledActorComponent
{
	GENERATED_BODY()

public:
	UProgressionLockableComponent();

	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void PoolEndPlay() override;

	UFUNCTION(BlueprintPure, Category = "Progression")
	UProgressionLockComponent* GetLock() const { return LockComponent; }
	UFUNCTION(BlueprintPure, Category = "Progression")
	bool IsLockable() const;
	// Re-applies the governing lock.
	UFUNCTION(BlueprintCallable, Category = "Progression")
	void RefreshLock();

	void SetLocked(bool bLocked, bool bBroadcast);
	bool IsLockInitialized() const { return bLockInitialized; }

	// Content adds further actors to the lock's group here (UProgressionLockComponent::AddProgressionActor).
	UPROPERTY(BlueprintAssignable, Category = "Progression")
	FProgressionLockableLockSignature OnGatherProgressionActors;
	UPROPERTY(BlueprintAssignable, Category = "Progression")
	FProgressionLockStateChanged OnLockStateChanged;

	UPROPERTY(Transient)
	UProgressionLockComponent* LockComponent = nullptr;

private:
	void HideOwner(bool bLocked);
	void CollectChildControllers();
	void EndLock();

	// The controllers of the owner's child actors, taken at the last lock: unlocking uses them.
	UPROPERTY(Transient)
	TArray<UActorControllerComponent*> ActorControllers;
	UPROPERTY(Transient)
	bool bLockInitialized = false;
};
