#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "LockOnComponent.generated.h"

class ULockOnComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerLockOnStateChangedSignature, bool, bIsLockedOn, bool, bIsPointingAtTarget, ULockOnComponent*, LockOnComponent);

// Locks the player's aim onto a target; the player character follows its state changes.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULockOnComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "LockOn")
	bool IsLockedOnToTarget() const { return bIsLockedOn; }

	// Broadcast whenever the lock or the pointing at a lockable target changes.
	UPROPERTY(BlueprintAssignable, Category = "LockOn")
	FPlayerLockOnStateChangedSignature OnPlayerLockOnStateChanged;

	// The view points at a target that could be locked on to.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "LockOn")
	bool bIsPointingAtLockableTarget = false;

protected:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "LockOn")
	bool bIsLockedOn = false;
};
