#pragma once

#include "CoreMinimal.h"
#include "Game/Characters/CorvainFlyingMovementTypes.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "CorvainFlyingMovementComponent.generated.h"

class AEnemyBase;
class UAnimMontage;

/*
 * The movement of every enemy, and the flight of flying ones. Behaviours post one request a frame
 * (a direction, a location to move to, a forced velocity or a forced speed towards a point); in
 * the flying mode the component turns it into velocity with per-axis limits, keeps the enemy in a
 * height band between the sensed ground and ceiling (and, when asked, above the player), and
 * works out tilt values for the animation. Co-op clients get the request, the effective limits
 * and, for enemies the engine does not replicate the movement of, the location and rotation.
 * In any other mode it is the game's character movement; a walking enemy's move-towards request
 * still steers it over the ground (the ground behaviours share these requests), never past the
 * floor's end.
 * Sections: requests and parameters here, velocity and height in ...Velocity.cpp, tilt, sync and
 * the flight-path probe in ...Tilt.cpp.
 */
UCLASS(Config = Engine, ClassGroup = (Corvain))
class QUILLARK_API UCorvainFlyingMovementComponent : public UCorvainMovementComponent
{
	GENERATED_BODY()

public:
	UCorvainFlyingMovementComponent();
	explicit UCorvainFlyingMovementComponent(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// ---- Requests: valid for the frame they are made in, unless persistent.
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void RequestMoveWithTargetVelocityDir(const FVector& TargetVelocityDir, bool bNormalizeInput);
	// Towards Location; asked to stop there, the enemy brakes to rest at the point.
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void RequestMoveTowardsLocation(const FVector& Location, bool bTryToStopAtLocation);
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void RequestPersistentMoveTowardsLocation(const FVector& Location, bool bTryToStopAtLocation);
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void EndPersistentMoveRequest() { bPersistentRequest = false; }
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void RequestForceVelocity(const FVector& ForcedVelocity);
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void RequestForceSpeedTowardsLocation(float ForcedSpeed, const FVector& Target);
	// The height band follows the player during the next tick.
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void FocusPlayer() { bFocusPlayerRequested = true; }

	// ---- Parameters
	UFUNCTION(BlueprintPure, Category = "Flying")
	float GetMovementParameterValue(EFlyingMovementParameter Param, bool bGetBase = false) const;
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void SetMovementParameterValue(EFlyingMovementParameter Param, float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void OverrideMovementParameterValue(EFlyingMovementParameter Param, float NewValue, float OverrideTime);
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void SetAllMovementParameterValues(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void ScaleAllMovementParameterValues(float Multiplier);
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void ApplySettings(FFlyingMovementSettings Settings);
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void OverrideAllMovementParameterValues(FFlyingMovementSettings Settings, float OverrideTime);

	// ---- Queries
	UFUNCTION(BlueprintPure, Category = "Flying")
	float GetCachedHeightAboveGround() const;
	UFUNCTION(BlueprintPure, Category = "Flying")
	float GetTimeUnableToReachFocusHeight() const { return TimeUnableToReachFocusHeightBand; }
	// The band of world heights (X low, Y high) the last height correction held the enemy in;
	// zero before the first.
	const FVector2D& GetLastHeightBand() const { return LastHeightBand; }
	// Whether the enemy is inside its height band; like a tick of no time, it advances the focus
	// band's timers.
	UFUNCTION(BlueprintPure, Category = "Flying")
	bool IsAtDesiredHeight();
	UFUNCTION(BlueprintPure, Category = "Flying")
	void GetTiltValues(float& OutForward, float& OutSide, float& OutRot) const;
	// Whether the enemy can fly straight to TargetPosition, or by one point 45 degrees off the
	// line; bVisualLog draws nothing here.
	UFUNCTION(BlueprintCallable, Category = "Flying")
	void GetFlightPathToLocation(const FVector& TargetPosition, bool& bOutFoundPath, bool& bOutNeedIntermediatePosition, FVector& OutIntermediatePosition,
		bool CapsuleTrace, bool bVisualLog) const;
	bool IsStoppingAtTarget() const { return bStoppingAtTarget; }
	EFlyingMovementRequest GetCurrentRequest() const { return CurrentRequest; }

	// A client takes only finite values from the host; anything else keeps what it had.
	UFUNCTION()
	void OnRep_SyncedLocation(FVector OldLocation);
	UFUNCTION()
	void OnRep_SyncedRotation(FRotator OldRotation);
	UFUNCTION()
	void OnRep_SyncedMovementValues(const TArray<float>& OldValues);
	// The engine refuses a value the enum does not define; the count past the last request is
	// defined but no request, so it keeps the previous one too.
	UFUNCTION()
	void OnRep_CurrentRequest(EFlyingMovementRequest OldRequest);

	UPROPERTY(EditAnywhere, Category = "Flying")
	TMap<EFlyingMovementParameter, FOverridableFlyingMovementParameter> MovementParams;

	UPROPERTY(Transient)
	TArray<FOverridableFlyingMovementParameter> MovementParamLookup;

	// The host's effective value of every parameter, by index.
	UPROPERTY(ReplicatedUsing = OnRep_SyncedMovementValues)
	TArray<float> SyncedMovementValues;

	UPROPERTY(Transient)
	AEnemyBase* EnemyOwner = nullptr;

	// For content; the component does not read it.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Flying")
	bool OnFlightPath = false;

	UPROPERTY(EditDefaultsOnly, Category = "Flying")
	float MinHeightAboveGround = 200.f;
	UPROPERTY(EditDefaultsOnly, Category = "Flying")
	float MinHeightBelowCeiling = 200.f;
	UPROPERTY(EditDefaultsOnly, Category = "Flying")
	FMinMaxFloat HeightAboveFocus{100.f, 900.f};
	// Elevation angles, seen from the focus, that bound its band further.
	UPROPERTY(EditDefaultsOnly, Category = "Flying")
	FMinMaxFloat AngleFromFocusInDegrees{1.f, 80.f};
	// How long the enemy may stay outside the focus band before it heads for it.
	UPROPERTY(BlueprintReadWrite, Category = "Flying")
	float ReactionTime = 0.f;
	// Prepared for a hover drift (random phase, varied periods); nothing moves the enemy by it.
	UPROPERTY(EditDefaultsOnly, Category = "Flying")
	FFlyingDriftSettings DriftSettings;
	// Scale the velocity by the locomotion animation's root-motion speed.
	UPROPERTY(EditDefaultsOnly, Category = "Flying")
	bool bUseRootMotionVelocityMultiplier = false;
	UPROPERTY(EditDefaultsOnly, Category = "Flying")
	float NetLocationSnapDistance = 300.f;

	UPROPERTY(Transient)
	float HeightSensingTimer = 0.f;
	UPROPERTY(Transient)
	float GroundHeight = 0.f;
	UPROPERTY(Transient)
	float CeilingHeight = 0.f;
	UPROPERTY(Transient)
	float TimeOutsideFocusHeightBand = 0.f;
	// Drawn when settings are applied (see ApplySettings).
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Flying")
	FVector2D DriftPhase = FVector2D::ZeroVector;

	UPROPERTY(BlueprintReadWrite, Category = "Flying")
	FFlyingTiltSettings TiltSettings;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Flying")
	float TiltForwardRaw = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Flying")
	float TiltSideRaw = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Flying")
	float TiltTurnRaw = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Flying")
	float TiltAccelForwardRaw = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Flying")
	float TiltAccelSideRaw = 0.f;

	UPROPERTY(ReplicatedUsing = OnRep_CurrentRequest)
	EFlyingMovementRequest CurrentRequest = EFlyingMovementRequest::None;
	UPROPERTY(Replicated)
	FVector RequestedVector = FVector::ZeroVector;
	UPROPERTY(Transient)
	float RequestedSpeed = 0.f;
	UPROPERTY(Replicated)
	FVector RequestedDestination = FVector::ZeroVector;
	UPROPERTY(Transient)
	bool bFocusPlayer = false;
	UPROPERTY(Transient)
	bool bFocusPlayerRequested = false;
	UPROPERTY(Transient)
	float TimeUnableToReachFocusHeightBand = 0.f;
	FVector2D LastHeightBand = FVector2D::ZeroVector;
	UPROPERTY(ReplicatedUsing = OnRep_SyncedLocation)
	FVector SyncedLocation = FVector::ZeroVector;
	UPROPERTY(ReplicatedUsing = OnRep_SyncedRotation)
	FRotator SyncedRotation = FRotator::ZeroRotator;
	UPROPERTY(Replicated)
	bool bPersistentRequest = false;

	// Frames the raw stop state must disagree with the published one before it changes.
	static constexpr int32 StoppingStateFrameThreshold = 3;

private:
	void InitFlyingDefaults();
	void InitialiseMovementParams();
	float GetEffectiveParam(EFlyingMovementParameter Param) const;
	void SenseHeights(float DeltaTime);
	void UpdateSyncedMovementValues();
	bool IsClientWithoutMovementReplication() const;

	// ---- Velocity (CorvainFlyingMovementComponentVelocity.cpp)
	void TickVelocity(float DeltaTime);
	FVector GetHeightCorrectionVelocity(float DeltaTime, float& OutDesiredHeight);
	bool TryGetFocusLocation(FVector& OutLocation) const;
	void MoveWithTargetVelocityDir(const FVector& Dir, float DeltaTime);
	float GetRootMotionVelocityMultiplier();
	FVector GetTargetVelocity(const FVector& Dir, float& OutSpeedXY, float& OutSpeedZ) const;
	void MoveAxes(const FVector& Dir, const FVector& TargetVelocity, float SpeedXY, float SpeedZ, float DeltaTime);
	void UpdateStoppingState(bool bRawStopping);
	void SetTargetLocomotionVelocity(const FVector& WorldVelocity) const;
	// The ground behaviours' move-towards request, for an enemy that is not flying: it keeps to
	// the walkable floor, stopping where that ends short of the point.
	void SteerOverGround(const FVector& Location, bool bTryToStopAtLocation);
	// How far apart a steer's floor checks ahead are.
	float GetSteerProbeStep() const;
	// How far ahead a steer at Speed looks for the floor's end.
	float GetSteerProbeReach(float Speed, float Braking) const;
	// Whether a walking enemy's floor ends along Direction within Reach; if so, OutFloorAhead is
	// how far it may walk and keep it under its centre.
	bool FindFloorEndAhead(const FVector& Direction, float Reach, float& OutFloorAhead) const;

	// ---- Tilt (CorvainFlyingMovementComponentTilt.cpp)
	void TickTilt(float DeltaTime);

	FVector PreviousLocation = FVector::ZeroVector;
	FRotator PreviousRotation = FRotator::ZeroRotator;
	FVector2D PreviousLocalPlanarVelocity = FVector2D::ZeroVector;
	bool bStoppingAtTarget = false;
	int32 StoppingStateFrames = 0;
	TWeakObjectPtr<UAnimMontage> LastLocomotionMontage;
	float LastLocomotionMontagePosition = 0.f;
	FVector SavedUnscaledVelocity = FVector::ZeroVector;
};
