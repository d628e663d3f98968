#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraActor.h"
#include "Game/Camera/CameraStateInfo.h"
#include "Game/Camera/PlayerFollowCameraSettings.h"
#include "PlayerFollowCamera.generated.h"

class AEnemyBase;
class APlayerCharacter;
class UCurveFloat;
class UCurveVector;
struct FCollisionQueryParams;
struct FHitResult;

/*
 * The third-person camera that films one player character from the end of a virtual boom. It
 * never ticks: content calls DoCameraUpdate once a frame, which picks a camera state and preset,
 * follows the character with a lagging tracking point, places the camera with two sphere sweeps
 * against the world (collision zoom, obstruction bends, vertical-speed tilt), widens it for
 * nearby threats and turns the view gently towards the direction of travel.
 */
UCLASS(Blueprintable)
class QUILLARK_API APlayerFollowCamera : public ACameraActor
{
	GENERATED_BODY()

public:
	APlayerFollowCamera();
	explicit APlayerFollowCamera(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// Advances the whole camera by DeltaT seconds.
	UFUNCTION(BlueprintCallable, Category = "Camera")
	void DoCameraUpdate(float DeltaT);

	UFUNCTION(BlueprintPure, Category = "Camera")
	bool IsAccurateDependingOnShooting() const { return bOwnerFiring; }
	UFUNCTION(BlueprintCallable, Category = "Camera")
	void OptimizeTweakables() {}

	// ---- Presets, states and view points (PlayerFollowCameraPresets.cpp)

	UFUNCTION(BlueprintCallable, Category = "Camera")
	void ChangeCameraState(ECameraState TargetStat, float InterpSpeed);
	// Requests a preset with a blend of the caller's choice; the state machine keeps its state.
	UFUNCTION(BlueprintCallable, Category = "Camera")
	void ChangeToViewPoint(int32 TargetViewPoint, float Speed, bool LinearInterp);
	// Forces every follow camera onto the preset (through the process-wide override tweakable).
	UFUNCTION()
	void ForceViewPoint(int32 ViewPoint);
	// Binds the "ViewPoint0".."ViewPoint5" actions of the owner's controller.
	UFUNCTION(BlueprintCallable, Category = "Camera")
	void NotifyInitDone();

	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	uint8 bAimCameraEnabled : 1;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	uint8 bFireCameraEnabled : 1;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	uint8 bSprintCameraEnabled : 1;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	uint8 bHookShotCameraEnabled : 1;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	uint8 bEnemyCameraEnabled : 1;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	uint8 bAutoRotateCameraEnabled : 1;

protected:
	UPROPERTY()
	TArray<FPlayerFollowCameraSettings> TweakableSettings;

public:
	UPROPERTY(Replicated)
	int32 RequestedTweakableSet = 0;

protected:
	UPROPERTY()
	int32 CurrentlyActiveTweakableSet = 0;

public:
	// The live camera settings: blended towards the active preset, bent by the nearby threats.
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	FVector CurrentSocketOffset = FVector::ZeroVector;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	FVector CurrentTraceStartLocation = FVector::ZeroVector;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentTargetDistance = 0.f;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentTraceRadius = 0.f;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentCharacterTrackingSpeedXY = 0.f;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentCharacterTrackingSpeedZ = 0.f;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentTraceYawMod = 0.f;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentMaxVelocityZTilt = 0.f;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentTracePitchMod = 0.f;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentFOV = 0.f;

protected:
	// Speed of the blend towards the active preset; 0 or less: no blend in progress.
	UPROPERTY(Transient)
	float SettingsInterpSpeed = 0.f;
	// Blend at constant speed instead of exponentially.
	UPROPERTY(Transient)
	bool SettingsInterpConstant = true;

public:
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	FCameraStateInfo CameraStateInfo;

	UPROPERTY(Replicated, BlueprintReadWrite, Category = "Camera")
	bool bIsViewTarget = false;

	// Fraction of the boom the camera used last frame.
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float TracePercentLast = 1.f;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentAdjustYawMod = 0.f;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentAdjustPitchMod = 0.f;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentVelocityZTilt = 0.f;
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	float CurrentEnemiesAroundThreatWeight = 0.f;

	// Obstruction fraction to the bend amounts (Y: pitch, Z: yaw).
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	UCurveVector* AdjustAmounts = nullptr;
	// Control pitch to boom pitch.
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	UCurveFloat* PitchBoomApplyAmounts = nullptr;
	// Control pitch to a factor on the boom's length.
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	UCurveFloat* PitchBoomLengthMultiplier = nullptr;
	// Vertical speed to a tilt factor.
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	UCurveFloat* VelocityZTiltAmounts = nullptr;
	// Threat alpha to the alpha applied.
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	UCurveFloat* EnemiesAroundOffsetCurve = nullptr;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Camera", meta = (ExposeOnSpawn = "true"))
	APlayerCharacter* OwnerPlayer = nullptr;

	// The rotation the camera uses this frame; the partner's copy takes it from the owner's machine.
	UPROPERTY(Replicated, Transient)
	FRotator AppliedControlRotation = FRotator::ZeroRotator;

	// The lagging point that follows the character.
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	FVector TrackingLocation = FVector::ZeroVector;
	// The tracking point this frame's sweeps start from.
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Camera|State")
	FVector AcceptedTrackingLocation = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera|AutoRotation")
	float AutoRotationSpeedSmooth = 0.03f;
	// Largest auto-rotation step; 0 keeps the view from turning at all.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera|AutoRotation")
	float AutoRotationSpeedCap = 0.f;
	// Auto-rotation rate over the seconds it has run.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera|AutoRotation")
	UCurveFloat* AutoRotationRateCurve = nullptr;

	int32 GetCurrentlyActiveTweakableSet() const { return CurrentlyActiveTweakableSet; }
	float GetSettingsInterpSpeed() const { return SettingsInterpSpeed; }
	bool IsSettingsInterpConstant() const { return SettingsInterpConstant; }

protected:
	FRotator SmoothControlRotation(float DeltaT);
	FVector UpdateDesiredTrackingLocation(float DeltaT);
	bool DoCameraTrace(float YawMod, float PitchMod, FHitResult& OutHit, FCollisionQueryParams Params);
	float CalcTracePercent(const FHitResult& Hit, float DeltaT) const;

	void RebuildTweakableSettingsTable();
	UFUNCTION(BlueprintCallable, Category = "Camera")
	void ChangeSelectedTweakableSet(int32 Selection);
	UFUNCTION(BlueprintCallable, Category = "Camera")
	void ApplyTargetSettingsInstantly();

	// ---- Threat framing and auto-rotation (PlayerFollowCameraThreats.cpp)

	void ApplyModifierNearbyThreats(float& TargetDistance, float& FOV, float DeltaT);
	void AutoRotate(float DeltaT);
	bool WantsToRotate() const;

	// The preset the current values move to.
	const FPlayerFollowCameraSettings* ActiveTweakableSettings = nullptr;
	bool bOwnerFiring = false;
	bool bOwnerLockedOn = false;
	bool bOwnerSprinting = false;
	float AutoRotationTime = 0.f;
	float LastAutoRotationStep = 0.f;

private:
	void ConstructFollowCamera();
	bool IsOwnerValid() const;
	void UpdateOwnerFlags();
	void UpdateViewTargetFlag();
	void UpdateVelocityZTilt(float DeltaT);
	void UpdateCameraState();
	void ApplyPresetOverride();
	void InterpolateSettings(float DeltaT);
	void PlaceOnBoom(float DeltaT);
	// The boom's ends of the last sweep.
	FVector LastTraceStart = FVector::ZeroVector;
	FVector LastTraceEnd = FVector::ZeroVector;
	// The enemy query's result, kept so the frame allocates nothing once warm.
	TArray<AEnemyBase*> NearbyEnemies;
};
