#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "LockOnComponent.generated.h"

class ULockOnComponent;
class ULockOnTargetComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerLockOnStateChangedSignature, bool, bIsLockedOn, bool, bIsPointingAtTarget, ULockOnComponent*, LockOnComponent);

// Locks the player's aim onto a target; the player character follows its state changes.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULockOnComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "LockOn")
	bool IsLockedOnToTarget() const { return bIsLockedOn; }

	// The locked target while it is live; null otherwise.
	UFUNCTION(BlueprintPure, Category = "LockOn")
	ULockOnTargetComponent* GetMainLockOnTarget() const;
	// Releases the lock; the listeners hear of it when it was held.
	void EndLockOn()
	{
		if (bIsLockedOn)
		{
			bIsLockedOn = false;
			OnPlayerLockOnStateChanged.Broadcast(false, bIsPointingAtLockableTarget, this);
		}
	}

	// Broadcast whenever the lock or the pointing at a lockable target changes.
	UPROPERTY(BlueprintAssignable, Category = "LockOn")
	FPlayerLockOnStateChangedSignature OnPlayerLockOnStateChanged;

	// The view points at a target that could be locked on to.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "LockOn")
	bool bIsPointingAtLockableTarget = false;

	// Holds Target (null releases the lock) and tells the listeners when the lock changed.
	UFUNCTION(BlueprintCallable, Category = "LockOn")
	void SetLockOnTarget(ULockOnTargetComponent* Target);

	// The target the lock holds.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "LockOn")
	ULockOnTargetComponent* LockedTarget = nullptr;

	// The lock turns the camera itself (the aim then follows the view).
	UFUNCTION(BlueprintPure, Category = "LockOn")
	bool IsUsingCameraLock() const { return bUseCameraLock; }
	// How far the aim stick may move the aim off the locked target, in units; 0: not at all.
	UFUNCTION(BlueprintPure, Category = "LockOn")
	float GetManualOffsetMax() const { return ManualOffsetMax; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LockOn")
	bool bUseCameraLock = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LockOn")
	float ManualOffsetMax = 0.f;

protected:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "LockOn")
	bool bIsLockedOn = false;
};
