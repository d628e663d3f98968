#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CorvainSaveGameTypes.h"
#include "Game/Player/PlayerInputInterface.h"
#include "LockOnComponent.generated.h"

class ACorvainPlayerController;
class APlayerCharacter;
class UAimAssistComponent;
class UAkAudioEvent;
class UCorvainSaveGame;
class ULockOnComponent;
class ULockOnTargetComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FLockOnSimpleSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLockOnLosingLineOfSightSignature, float, Phase);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FPlayerLockOnStateChangedSignature, bool, bIsLockedOn, bool, bIsPointingAtTarget, ULockOnComponent*, LockOnComponent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerLockOnTargetChangedSignature, ULockOnComponent*, LockOnComponent, ULockOnTargetComponent*, TargetComponent);

/*
 * Locks the player's aim onto one enemy. The controller's aim assist names the candidates; this
 * component decides, by the save game's style (hold, toggle or hybrid), when to lock, switch and
 * let go. While locked with the camera lock it turns the control rotation onto the target, first
 * in a timed lerp, then by tracking; the lock breaks at range, out of sight for too long, on a
 * too fast target or one that is no longer lockable. A client tells the host of its lock through
 * its relay; the host takes only a live target of its own aim assist within the break distance.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULockOnComponent : public UActorComponent, public IPlayerInputInterface
{
	GENERATED_BODY()

public:
	ULockOnComponent();
	explicit ULockOnComponent(const FObjectInitializer& ObjectInitializer);

	static const FName SwitchTargetLeft_InputActionName;
	static const FName SwitchTargetRight_InputActionName;
	static const FName LockOnToggle_InputActionName;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

	UFUNCTION(BlueprintCallable, Category = "LockOn")
	bool TryToLockOnToMainTarget();
	UFUNCTION(BlueprintCallable, Category = "LockOn")
	bool ChangeLockOnTo(ULockOnTargetComponent* NewTarget, bool bInIsSwitching);
	UFUNCTION(BlueprintCallable, Category = "LockOn")
	void SwitchLockTargetLeft();
	UFUNCTION(BlueprintCallable, Category = "LockOn")
	void SwitchLockTargetRight();
	UFUNCTION(BlueprintCallable, Category = "LockOn")
	void SetLockOnAllowed(bool bIsAllowed);

	UFUNCTION(BlueprintPure, Category = "LockOn")
	bool IsLockOnAllowed() const;
	UFUNCTION(BlueprintPure, Category = "LockOn")
	bool IsLockedOnToTarget() const;
	UFUNCTION(BlueprintPure, Category = "LockOn")
	bool GetIsPointingAtLockableTarget() const { return bIsPointingAtLockableTarget; }
	UFUNCTION(BlueprintPure, Category = "LockOn")
	ULockOnTargetComponent* GetLockOnTarget() const { return LockOnTarget; }
	// The locked target while it is live, else the aim assist's main lock-on target.
	UFUNCTION(BlueprintPure, Category = "LockOn")
	ULockOnTargetComponent* GetMainLockOnTarget() const;
	UFUNCTION(BlueprintPure, Category = "LockOn")
	ULockOnTargetComponent* GetSecondaryLockOnTarget(bool DirRight) const;
	UFUNCTION(BlueprintPure, Category = "LockOn")
	FVector GetLockOnTargetPosition() const;
	float GetManualOffsetMax() const;
	bool IsUsingCameraLock() const;
	const FRotator& GetLockOnAimOffset() const { return LockOnAimOffset; }
	bool WantsToLockOn() const { return bWantsToLockOnToTarget; }
	bool IsLockInFinished() const { return bLockInFinished; }

	// Ends the lock on a live target through the target.
	void EndLockOn();
	void NotifyLockOnBegin(ULockOnTargetComponent* Target);
	void NotifyLockOnEnd(ULockOnTargetComponent* Target, bool bAllowChangeTarget);
	// The host's side of a client's report (through its relay's ServerSendLockOnTarget): a new
	// target is taken, none keeps the lock; the two flags are stored.
	void ServerApplyLockOnTarget(ULockOnTargetComponent* Target, bool bIsPointing, bool bButtonHeld);
	void UpdateTargetLocking(float DeltaTime);
	bool ValidateTargetLock(float DeltaTime, const FVector& ViewLocation, const FVector& TargetLocation, float AngularSpeed);
	APlayerCharacter* GetOuterAPlayerCharacter() const;
	// Clears the target and, when the setting says so, the wish, and reports the change: what a
	// target does to a locker it lets go of.
	void ForgetTarget();
	void TargetChanged();

	UPROPERTY(BlueprintAssignable, Category = "LockOn")
	FLockOnSimpleSignature OnLostLineOfSight;
	UPROPERTY(BlueprintAssignable, Category = "LockOn")
	FLockOnLosingLineOfSightSignature OnLosingLineOfSight;
	UPROPERTY(BlueprintAssignable, Category = "LockOn")
	FPlayerLockOnStateChangedSignature OnPlayerLockOnStateChanged;
	UPROPERTY(BlueprintAssignable, Category = "LockOn")
	FPlayerLockOnTargetChangedSignature OnPlayerLockOnTargetChanged;
	UPROPERTY(BlueprintAssignable, Category = "LockOn")
	FLockOnSimpleSignature OnPlayerLockOnRequestFailed;

	UPROPERTY(EditAnywhere, Category = "LockOn", meta = (EditConst))
	ELockOnType LockOnType = ELockOnType::Hold;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LockOn")
	bool bIsLockOnAllowed = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LockOn")
	FRotator LockOnAimOffset = FRotator::ZeroRotator;
	UPROPERTY(Replicated, EditAnywhere, Category = "LockOn", meta = (EditConst))
	bool bWantsToLockOnToTarget = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LockOn", meta = (EditConst))
	bool bIsPointingAtLockableTarget = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Transient, Category = "LockOn", meta = (EditConst))
	APlayerCharacter* OwnerCharacter = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Transient, Category = "LockOn", meta = (EditConst))
	ACorvainPlayerController* OwnerPlayerController = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "LockOn")
	ULockOnTargetComponent* LockOnTarget = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "LockOn")
	UAimAssistComponent* CachedAimAssistComponent = nullptr;
	UPROPERTY(EditAnywhere, Category = "LockOn")
	UAkAudioEvent* LockOnActivatedSfx = nullptr;
	UPROPERTY(EditAnywhere, Category = "LockOn")
	UAkAudioEvent* LockOnBrokenSfx = nullptr;
	UPROPERTY(Replicated, Transient)
	bool bLockOnButtonHeld = false;
	UPROPERTY(Replicated, Transient)
	int32 AimTriggerStateIndex = 0;

protected:
	UFUNCTION()
	void OnAimTriggerStateChanged(int32 NewStateIndex);
	void OnLockOnPressed();
	void OnLockOnReleased();
	void OnLockOnToggle();
	UFUNCTION()
	void SaveGameLoaded(UCorvainSaveGame* SaveGame);
	void SetWantsToLockOn(bool bWants);

private:
	// The angle in degrees between two rotations, by the quaternion of their normalised difference.
	static float RotationAngle(const FRotator& A, const FRotator& B);
	// The rotation from the view to the target, less the aim offset.
	FRotator DesiredRotation(const FVector& ViewLocation, const FVector& TargetLocation) const;
	FRotator LockedRotation(const FRotator& Control, const FRotator& Desired, float DeltaTime);
	void UpdatePointing();
	void PostSound(UAkAudioEvent* Event) const;

	bool bLockOnInputReady = false;
	float NoLineOfSightTime = 0.f;
	float LockTryTime = 0.f;
	double LockStartTime = 0.0;
	float LockStartAngle = 0.f;
	FRotator LockStartRotation = FRotator::ZeroRotator;
	bool bIsSwitching = false;
	bool bLockInFinished = false;
};
