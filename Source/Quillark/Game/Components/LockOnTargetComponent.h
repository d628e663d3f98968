#pragma once

#include "CoreMinimal.h"
#include "Game/Components/AimAssistTargetComponent.h"
#include "UObject/ScriptInterface.h"
#include "LockOnTargetComponent.generated.h"

class IDespawnableActorSerializer;
class ULockOnComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLockedByCountChangedSignature, int32, LockedByCount);

// Where the player's lock-on takes hold of an actor; an aim-assist target as well. It keeps the
// lock-on components locked onto it and lets them go when it may no longer be locked or ends.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULockOnTargetComponent : public UAimAssistTargetComponent
{
	GENERATED_BODY()

public:
	ULockOnTargetComponent();
	ULockOnTargetComponent(bool bInIsAllowed, bool bInIsAimAssistable);

	virtual void InitializeComponent() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Adds Locker unless it is locked on already; false when the target may not be locked onto
	// (unless forced).
	bool TryToLockOn(ULockOnComponent* Locker, bool bForce);
	void EndLockOn(ULockOnComponent* Locker);

	UFUNCTION(BlueprintCallable, Category = "LockOn")
	void SetLockOnAllowed(bool bIsAllowed, bool bAllowChangeTarget, bool bAlsoDisableAimAssist);
	// Lets every locker go; those that still want a lock may move to the best other target.
	UFUNCTION(BlueprintCallable, Category = "LockOn")
	void EndLockOnToAll(bool bAllowChangeTarget);
	UFUNCTION(BlueprintPure, Category = "LockOn")
	bool IsLockOnActive() const { return !LockedByComponent.IsEmpty(); }
	UFUNCTION(BlueprintPure, Category = "LockOn")
	bool IsLockOnAllowed() const { return bIsLockOnAllowed; }

	UPROPERTY(BlueprintAssignable, Category = "LockOn")
	FLockedByCountChangedSignature OnLockedByCountChanged;

	// Whether the target may be locked onto; kept with the actor's despawn state.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LockOn")
	bool bIsLockOnAllowed = true;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "LockOn")
	TArray<ULockOnComponent*> LockedByComponent;

private:
	UFUNCTION()
	void HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);
};
