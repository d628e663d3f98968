#pragma once

#include "CoreMinimal.h"
#include "Animation/RootMotionMovementParams.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Engine/NetSerialization.h"
#include "GameFramework/Character.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/SavedMove_Character.h"
#include "Interfaces/NetworkPredictionInterface.h"
#include "CharacterMovementComponent.generated.h"

class ACharacter;
class FNetworkPredictionData_Client_Character;
class FNetworkPredictionData_Server_Character;
class FLogRateLimiter;
class UCharacterMovementComponent;
class UPrimitiveComponent;
struct FCollisionQueryParams;
struct FCollisionResponseParams;
struct FCollisionShape;
struct FNavLocation;

// Turns the frame's root motion, already in world space, into what the movement applies; bound
// by one object (the game's root-motion movement), which replaces any earlier binding.
DECLARE_DELEGATE_RetVal_TwoParams(FTransform, FOnProcessRootMotion, const FTransform&, UCharacterMovementComponent*);

// What is under the character: the floor search's hit and how far the capsule's base is above it.
USTRUCT(BlueprintType)
struct ENGINE_API FFindFloorResult
{
	GENERATED_BODY()

	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "CharacterFloor")
	uint32 bBlockingHit : 1;

	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "CharacterFloor")
	uint32 bWalkableFloor : 1;

	// The floor came from the line trace (the capsule sweep found nothing walkable).
	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "CharacterFloor")
	uint32 bLineTrace : 1;

	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "CharacterFloor")
	float FloorDist = 0.f;

	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "CharacterFloor")
	float LineDist = 0.f;

	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "CharacterFloor")
	FHitResult HitResult;

	FFindFloorResult()
		: bBlockingHit(false), bWalkableFloor(false), bLineTrace(false), HitResult(1.f)
	{
	}

	bool IsWalkableFloor() const { return bBlockingHit && bWalkableFloor; }
	void Clear();
	float GetDistanceToFloor() const { return bLineTrace ? LineDist : FloorDist; }
	void SetFromSweep(const FHitResult& InHit, float InSweepFloorDist, bool bIsWalkableFloor);
	void SetFromLineTrace(const FHitResult& InHit, float InSweepFloorDist, float InLineDist, bool bIsWalkableFloor);
};

// The floor a step-up ended on, so the walking step need not search it again.
struct ENGINE_API FStepDownResult
{
	uint32 bComputedFloor : 1;
	FFindFloorResult FloorResult;

	FStepDownResult()
		: bComputedFloor(false)
	{
	}
};

// What a floor check's answer depends on besides the collision scene: where the capsule is,
// its size, what it stands on, what its queries collide with, and the settings the check reads.
struct ENGINE_API FFloorCheckInputs
{
	FVector CapsuleLocation = FVector::ZeroVector;
	float Radius = 0.f;
	float HalfHeight = 0.f;
	float MaxStepHeight = 0.f;
	float PerchRadiusThreshold = 0.f;
	float PerchAdditionalHeight = 0.f;
	float WalkableFloorZ = 0.f;
	const AActor* Owner = nullptr;
	const UPrimitiveComponent* Base = nullptr;
	ECollisionChannel Channel = ECC_Pawn;
	FCollisionResponseContainer Responses;
	bool bMovingOnGround = false;
	bool bFlatBase = false;

	bool operator==(const FFloorCheckInputs& Other) const;
};

// The last floor check that swept: its inputs and answer, and the part of the collision scene
// its queries reached (a box, the bodies touching it and the scene's generation) as it was then.
struct ENGINE_API FSweptFloorCheck
{
	FFloorCheckInputs Inputs;
	FFindFloorResult Result;
	FBox QueryBounds;
	uint64 SceneId = 0;
	uint64 SceneGeneration = 0;
	int32 NumBodies = 0;
	uint32 IgnoredActorId = 0;
	bool bValid = false;
};

// The post-physics tick of the character movement (based movement that waits for its base).
struct ENGINE_API FCharacterMovementComponentPostPhysicsTickFunction : public FTickFunction
{
	UCharacterMovementComponent* Target = nullptr;

	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	virtual FString DiagnosticMessage() override { return TEXT("FCharacterMovementComponentPostPhysicsTickFunction"); }
};

/**
 * The movement of a character: walking, falling, flying, custom modes and none (nav-walking
 * walks), predicted by its owning client and checked by the server.
 *
 * A tick consumes the pawn's movement input: Acceleration = ScaleInputAcceleration(
 * ConstrainInputAcceleration(input)), then PerformMovement on the authority (or
 * ReplicateMoveToServer on the owning client). PerformMovement: UpdateCharacterStateBeforeMovement,
 * the pending launch, ClearJumpInput, the mode's physics (StartNewPhysics), PhysicsRotation,
 * OnMovementUpdated, then the character's OnCharacterMovementUpdated, also for replayed and
 * server-side moves. Speeds and velocity (CharacterMovementVelocity.cpp, with jumps and launches):
 * GetMaxSpeed × AnalogInputModifier, at least GetMinAnalogSpeed.
 *
 * Walking (CharacterMovementWalking.cpp): MoveAlongFloor on the current floor, stepping up
 * barriers within MaxStepHeight, then FindFloor (CharacterMovementFloorCheck.cpp: a shrunk
 * capsule sweep, then a line trace) keeps the capsule MIN_FLOOR_DIST to MAX_FLOOR_DIST above a
 * walkable floor (normal Z at least WalkableFloorZ). Without a walkable floor it falls, unless a
 * ledge keeps it: when it may not walk off ledges (CanWalkOffLedges) or wants to walk on the
 * ledge (WantsToWalkOnLedge), it takes GetLedgeMove instead, and reverts without falling when
 * that is zero.
 * Falling (CharacterMovementFalling.cpp): gravity GetGravityZ (world gravity × GravityScale) by
 * NewFallVelocity, air control, a hit on a wall tries TryFallingStepUp first (its time consumed),
 * a walkable hit lands: one Landed, SetPostLandedPhysics, the ground mode.
 * Networking (CharacterMovementNetworking.cpp, CharacterMovementReplay.cpp): see there.
 * The hooks marked "neutral" do nothing unless a subclass overrides them.
 */
UCLASS(ClassGroup = (Engine))
class ENGINE_API UCharacterMovementComponent : public UPawnMovementComponent, public INetworkPredictionInterface
{
	GENERATED_BODY()

public:
	UCharacterMovementComponent();
	explicit UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer);
	virtual ~UCharacterMovementComponent() override;

	static constexpr float MIN_TICK_TIME = 1e-6f;
	static constexpr float MIN_FLOOR_DIST = 1.9f;
	static constexpr float MAX_FLOOR_DIST = 2.4f;
	static constexpr float BRAKE_TO_STOP_VELOCITY = 10.f;
	static constexpr float SWEEP_EDGE_REJECT_DISTANCE = 0.15f;

	// Settings.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float GravityScale = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking", meta = (ClampMin = "0", UIMin = "0"))
	float MaxStepHeight = 45.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float JumpZVelocity = 420.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float JumpOffJumpZFactor = 0.5f;

	UPROPERTY(Category = "Character Movement: MovementMode", BlueprintReadOnly)
	TEnumAsByte<EMovementMode> MovementMode = MOVE_None;

	UPROPERTY(Category = "Character Movement: MovementMode", BlueprintReadOnly)
	uint8 CustomMovementMode = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float GroundFriction = 8.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float MaxWalkSpeed = 600.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float MaxWalkSpeedCrouched = 300.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Swimming")
	float MaxSwimSpeed = 300.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Flying")
	float MaxFlySpeed = 600.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Custom Movement")
	float MaxCustomMovementSpeed = 600.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float MaxAcceleration = 2048.f;

	// The lowest speed analog input drives a walking character at.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float MinAnalogWalkSpeed = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float BrakingFrictionFactor = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float BrakingFriction = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	uint32 bUseSeparateBrakingFriction : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float BrakingDecelerationWalking = 2048.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float BrakingDecelerationFalling = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Swimming")
	float BrakingDecelerationSwimming = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Flying")
	float BrakingDecelerationFlying = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float AirControl = 0.05f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float AirControlBoostMultiplier = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float AirControlBoostVelocityThreshold = 25.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float FallingLateralFriction = 0.f;

	// The terminal speed of a fall (the default physics volume's).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float TerminalVelocity = 4000.f;

	// Friction of flying (half the default physics volume's fluid friction).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Flying")
	float FluidFriction = 0.3f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking", meta = (ClampMin = "0", UIMin = "0"))
	float PerchRadiusThreshold = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking", meta = (ClampMin = "0", UIMin = "0"))
	float PerchAdditionalHeight = 40.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking", meta = (ClampMin = "0", UIMin = "0"))
	float LedgeCheckThreshold = 4.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (Rotation Settings)")
	FRotator RotationRate = FRotator(0.f, 360.f, 0.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (Rotation Settings)")
	uint32 bUseControllerDesiredRotation : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (Rotation Settings)")
	uint32 bOrientRotationToMovement : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	uint32 bCanWalkOffLedges : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	uint32 bCanWalkOffLedgesWhenCrouching : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	uint32 bMaintainHorizontalGroundVelocity : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	uint32 bUseFlatBaseForFloorChecks : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	uint32 bAlwaysCheckFloor : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	uint32 bApplyGravityWhileJumping : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	uint32 bRunPhysicsWithNoController : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	uint32 bForceMaxAccel : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	uint32 bEnableScopedMovementUpdates : 1;

	UPROPERTY(Category = "Character Movement (General Settings)", VisibleInstanceOnly, BlueprintReadWrite)
	uint32 bWantsToCrouch : 1;

	UPROPERTY(Category = "Character Movement: Jumping / Falling", VisibleInstanceOnly, BlueprintReadWrite)
	uint32 bNotifyApex : 1;

	UPROPERTY(Category = "Character Movement (Networking)", EditDefaultsOnly, BlueprintReadWrite)
	uint32 bIgnoreClientMovementErrorChecksAndCorrection : 1;

	UPROPERTY(Category = "Character Movement (Networking)", EditDefaultsOnly, BlueprintReadWrite)
	uint32 bServerAcceptClientAuthoritativePosition : 1;

	// The server takes this client's location as it reports it, uncorrected.
	UPROPERTY(Category = "Character Movement (Networking)", Transient, BlueprintReadOnly)
	uint32 bTransformIsClientAuthorative : 1;

	// The local simulation decides; a received movement mode is for the subclass to judge.
	UPROPERTY(Category = "Character Movement (Networking)", Transient, BlueprintReadOnly)
	uint32 bLocalSimulationIsAuthorative : 1;

	uint32 bJustTeleported : 1;
	uint32 bForceNextFloorCheck : 1;
	uint32 bMovementInProgress : 1;
	uint32 bHasRequestedVelocity : 1;
	uint32 bRequestedMoveWithMaxSpeed : 1;
	uint32 bRequestedMoveUseAcceleration : 1;
	uint32 bNetworkSmoothingComplete : 1;
	uint32 bNetworkUpdateReceived : 1;
	uint32 bNetworkMovementModeChanged : 1;
	uint32 bDeferUpdateBasedMovement : 1;

	UPROPERTY(EditAnywhere, Category = "Character Movement: MovementMode")
	TEnumAsByte<EMovementMode> DefaultLandMovementMode = MOVE_Walking;

	UPROPERTY(EditAnywhere, Category = "Character Movement: MovementMode")
	TEnumAsByte<EMovementMode> DefaultWaterMovementMode = MOVE_Swimming;

	UPROPERTY(EditAnywhere, AdvancedDisplay, Category = "Character Movement (General Settings)", meta = (ClampMin = "0.0166", ClampMax = "0.50"))
	float MaxSimulationTimeStep = 0.05f;

	UPROPERTY(EditAnywhere, AdvancedDisplay, Category = "Character Movement (General Settings)", meta = (ClampMin = "1", ClampMax = "25"))
	int32 MaxSimulationIterations = 8;

	UPROPERTY(EditAnywhere, AdvancedDisplay, Category = "Character Movement (General Settings)")
	int32 MaxJumpApexAttemptsPerSimulation = 2;

	// Networking settings.
	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	float NetworkSimulatedSmoothLocationTime = 0.1f;

	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	float ListenServerNetworkSimulatedSmoothLocationTime = 0.04f;

	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	float NetworkMaxSmoothUpdateDistance = 256.f;

	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	float NetworkNoSmoothUpdateDistance = 384.f;

	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	float NetworkMinTimeBetweenClientAckGoodMoves = 0.1f;

	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	float NetworkMinTimeBetweenClientAdjustments = 0.1f;

	// The largest squared distance between client and server locations that needs no correction.
	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	float MaxPositionErrorSquared = 3.f;

	// The longest the client waits between two sends of moves it may hold back for combining.
	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	float ClientNetSendMoveDeltaTime = 0.0166f;

	// Client time stamps wrap after this long; a larger drop counts as the wrap.
	float MinTimeBetweenTimeStampResets = 240.f;

	// The speed-hack guard: a client's move time may run at most MaxTimeMargin seconds ahead of
	// the server's clock (moves beyond it are refused), and banks at most -MinTimeMargin seconds
	// while it is behind (a stall on the link), so a burst after a stall is still taken. The
	// server's clock counts DriftAllowance more, for two hosts whose frame pacing differs.
	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	bool bMovementTimeDiscrepancyDetection = true;

	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	float MovementTimeDiscrepancyMaxTimeMargin = 0.25f;

	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	float MovementTimeDiscrepancyMinTimeMargin = -0.25f;

	UPROPERTY(EditDefaultsOnly, Category = "Character Movement (Networking)")
	float MovementTimeDiscrepancyDriftAllowance = 0.05f;

	UPROPERTY(Category = "Character Movement: Walking", VisibleInstanceOnly, BlueprintReadOnly)
	FFindFloorResult CurrentFloor;

	FCharacterMovementComponentPostPhysicsTickFunction PostPhysicsTickFunction;

	// Component life.
	virtual void OnRegister() override;
	virtual void BeginPlay() override;
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void RegisterComponentTickFunctions(bool bRegister) override;
	virtual void SetComponentTickEnabled(bool bEnabled) override;
	virtual void PostPhysicsTickComponent(float DeltaTime, FCharacterMovementComponentPostPhysicsTickFunction& ThisTickFunction);
	// Inline: every step of a move asks it again, and it is only three checks.
	bool HasValidData() const { return UpdatedComponent != nullptr && IsValid(CharacterOwner) && IsValid(UpdatedComponent); }
	bool IsUpdatedSimulatingPhysics() const;
	ACharacter* GetCharacterOwner() const { return CharacterOwner; }

	// Modes.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|CharacterMovement")
	virtual void SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode = 0);
	virtual void SetDefaultMovementMode();
	void SetGroundMovementMode(EMovementMode NewGroundMovementMode);
	EMovementMode GetGroundMovementMode() const { return GroundMovementMode; }
	virtual bool IsMovingOnGround() const override;
	virtual bool IsFalling() const override;
	virtual bool IsFlying() const override;
	virtual bool IsSwimming() const override;
	virtual bool IsCrouching() const override { return false; }
	bool IsWalking() const { return IsMovingOnGround(); }
	virtual float GetGravityZ() const override;

	// A whole movement step.
	virtual void PerformMovement(float DeltaTime);
	virtual void StartNewPhysics(float DeltaTime, int32 Iterations);
	virtual void UpdateCharacterStateBeforeMovement(float DeltaSeconds) {}
	virtual void UpdateCharacterStateAfterMovement(float DeltaSeconds) {}
	virtual void PhysicsRotation(float DeltaTime);
	float GetSimulationTimeStep(float RemainingTime, int32 Iterations) const;

	// Input and speed.
	virtual FVector ScaleInputAcceleration(const FVector& InputAcceleration) const;
	virtual FVector ConstrainInputAcceleration(const FVector& InputAcceleration) const;
	virtual float ComputeAnalogInputModifier() const;
	float GetAnalogInputModifier() const { return AnalogInputModifier; }
	FVector GetCurrentAcceleration() const { return Acceleration; }
	virtual float GetMaxSpeed() const override;
	virtual float GetMaxAcceleration() const;
	virtual float GetMaxBrakingDeceleration() const;
	virtual float GetMinAnalogSpeed() const;
	virtual void CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration);
	virtual void ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration);
	// One step of this velocity (no Z while on the ground); path following.
	virtual void RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed) override;
	virtual void StopActiveMovement() override;
	virtual void StopMovementImmediately() override;
	virtual bool ApplyRequestedMove(float DeltaTime, float MaxAccel, float MaxSpeed, float Friction, float BrakingDeceleration, FVector& OutAcceleration, float& OutRequestedSpeed);

	// Jumping.
	virtual bool DoJump(bool bReplayingMoves);
	virtual bool CanAttemptJump() const;
	virtual bool IsJumpAllowed() const { return true; }
	virtual void Launch(const FVector& LaunchVel);
	virtual bool HandlePendingLaunch();

	// A displacement the next movement step carries besides its velocity (a lunge handed over
	// before the step): walking and falling fold it into the step's own sweep, so it costs no
	// sweep of its own and leaves the velocity alone; any other mode moves it on its own.
	void AddStepDisplacement(const FVector& Displacement) { PendingStepDisplacement += Displacement; }
	const FVector& GetPendingStepDisplacement() const { return PendingStepDisplacement; }

	// Walking (CharacterMovementWalking.cpp; the floor search in CharacterMovementFloorCheck.cpp).
	virtual void MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult = nullptr);
	virtual FVector ComputeGroundMovementDelta(const FVector& Delta, const FHitResult& RampHit, bool bHitFromLineTrace) const;
	virtual void FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult, bool bCanUseCachedLocation, const FHitResult* DownwardSweepResult = nullptr) const;
	virtual void ComputeFloorDist(const FVector& CapsuleLocation, float LineDistance, float SweepDistance, FFindFloorResult& OutFloorResult, float SweepRadius, const FHitResult* DownwardSweepResult = nullptr) const;
	virtual bool FloorSweepTest(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParam) const;
	virtual bool IsWalkable(const FHitResult& Hit) const;
	// Whether a walking character's floor check at CapsuleLocation (FindFloor, as this class makes
	// it) is certain to find walkable floor, told without its sweeps: a flat, level box top under
	// its centre within reach, and nothing else its sweeps could block on but upright capsules
	// beside it, clear of its thinner sweep. False means only that the check must be made. Pushes
	// in a crowd ask it after every move.
	bool IsWalkableFloorCertainAt(const FVector& CapsuleLocation) const;
	float GetWalkableFloorAngle() const { return WalkableFloorAngle; }
	float GetWalkableFloorZ() const { return WalkableFloorZ; }
	void SetWalkableFloorAngle(float InWalkableFloorAngle);
	void SetWalkableFloorZ(float InWalkableFloorZ);
	virtual bool StepUp(const FVector& GravDir, const FVector& Delta, const FHitResult& Hit, FStepDownResult* OutStepDownResult = nullptr);
	virtual bool CanStepUp(const FHitResult& Hit) const;
	virtual void AdjustFloorHeight();
	virtual bool IsWithinEdgeTolerance(const FVector& CapsuleLocation, const FVector& TestImpactPoint, float CapsuleRadius) const;
	virtual bool ShouldComputePerchResult(const FHitResult& InHit, bool bCheckRadius = true) const;
	virtual bool ComputePerchResult(float TestRadius, const FHitResult& InHit, float InMaxFloorDist, FFindFloorResult& OutPerchFloorResult) const;
	float GetPerchRadiusThreshold() const { return FMath::Max(0.f, PerchRadiusThreshold); }
	float GetValidPerchRadius() const;
	// Ledges: whether the character may step off; whether it would rather stay on this ledge
	// (neutral: no); the move that keeps it there (zero: stay where it was, no fall).
	virtual bool CanWalkOffLedges() const;
	virtual bool WantsToWalkOnLedge(const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const { return false; }
	virtual FVector GetLedgeMove(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const;
	virtual bool CheckLedgeDirection(const FVector& OldLocation, const FVector& SideStep, const FVector& GravDir) const;
	virtual void HandleWalkingOffLedge(const FVector& PreviousFloorImpactNormal, const FVector& PreviousFloorContactNormal, const FVector& PreviousLocation, float TimeDelta);
	virtual bool ShouldCatchAir(const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) { return false; }
	virtual void StartFalling(int32 Iterations, float RemainingTime, float TimeTick, const FVector& Delta, const FVector& SubLoc);
	virtual bool CheckFall(const FFindFloorResult& OldFloor, const FHitResult& Hit, const FVector& Delta, const FVector& OldLocation, float RemainingTime, float TimeTick, int32 Iterations, bool bMustJump);
	virtual void RevertMove(const FVector& OldLocation, UPrimitiveComponent* OldBase, const FVector& InOldBaseLocation, const FFindFloorResult& OldFloor, bool bFailMove);
	virtual void OnCharacterStuckInGeometry(const FHitResult* Hit);
	virtual void MaintainHorizontalGroundVelocity();
	// Floor and base after the character was moved outside its own physics (a correction).
	virtual void UpdateFloorFromAdjustment();
	void SetBaseFromFloor(const FFindFloorResult& FloorResult);

	// Surfaces.
	virtual float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit, bool bHandleImpact = false) override;
	virtual void TwoWallAdjust(FVector& Delta, const FHitResult& Hit, const FVector& OldHitNormal) const override;
	virtual FVector ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal, const FHitResult& Hit) const override;
	virtual FVector HandleSlopeBoosting(const FVector& SlideResult, const FVector& Delta, float Time, const FVector& Normal, const FHitResult& Hit) const;
	virtual void HandleImpact(const FHitResult& Hit, float TimeSlice = 0.f, const FVector& MoveDelta = FVector::ZeroVector) override;

	// Falling (CharacterMovementFalling.cpp).
	virtual FVector NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const;
	virtual FVector GetFallingLateralAcceleration(float DeltaTime);
	virtual FVector GetAirControl(float DeltaTime, float TickAirControl, const FVector& FallAcceleration);
	virtual float BoostAirControl(float DeltaTime, float TickAirControl, const FVector& FallAcceleration);
	virtual bool ShouldLimitAirControl(float DeltaTime, const FVector& FallAcceleration) const;
	virtual FVector LimitAirControl(float DeltaTime, const FVector& FallAcceleration, const FHitResult& HitResult, bool bCheckForValidLandingSpot);
	virtual bool IsValidLandingSpot(const FVector& CapsuleLocation, const FHitResult& Hit) const;
	virtual bool ShouldCheckForValidLandingSpot(float DeltaTime, const FVector& Delta, const FHitResult& Hit) const;
	virtual void ProcessLanded(const FHitResult& Hit, float RemainingTime, int32 Iterations);
	virtual void SetPostLandedPhysics(const FHitResult& Hit);
	// A falling character that hit a wall may climb it: the time of the step this consumed
	// (neutral: 0, no climb). OutFloor comes in as the walkable top of the wall within the step
	// height above the feet (FindFloorOnTopOfWall; empty when there is none) and goes out as the
	// floor the character stands on afterwards.
	virtual float TryFallingStepUp(float DeltaTime, const FVector& Delta, const FVector& GravDir, const FHitResult& Hit, FFindFloorResult& OutFloor) { return 0.f; }
	void FindFloorOnTopOfWall(const FHitResult& WallHit, FFindFloorResult& OutFloor) const;

	// Networking (CharacterMovementNetworking.cpp).
	virtual FNetworkPredictionData_Client* GetPredictionData_Client() const override;
	virtual FNetworkPredictionData_Server* GetPredictionData_Server() const override;
	FNetworkPredictionData_Client_Character* GetPredictionData_Client_Character() const;
	FNetworkPredictionData_Server_Character* GetPredictionData_Server_Character() const;
	virtual bool HasPredictionData_Client() const override;
	virtual bool HasPredictionData_Server() const override;
	virtual void ResetPredictionData_Client() override;
	virtual void ResetPredictionData_Server() override;
	virtual void SendClientAdjustment() override;
	virtual void SmoothCorrection(const FVector& OldLocation, const FQuat& OldRotation, const FVector& NewLocation, const FQuat& NewRotation) override;

	virtual void ReplicateMoveToServer(float DeltaTime, const FVector& NewAcceleration);
	virtual void CallServerMove(const FSavedMove_Character* NewMove, const FSavedMove_Character* OldMove);
	// ServerMoveOld for OldMove and for the moves of the last move call not yet acknowledged,
	// oldest first and each once: a move call sends these before its own moves.
	void SendOldMoves(const FSavedMove_Character* OldMove);
	// Sends one of those moves again (ServerMoveOld).
	virtual void CallServerMoveOld(const FSavedMove_Character* OldMove);
	// Whether a new move may wait to be combined with the next one.
	virtual bool CanDelaySendingMove(const FSavedMovePtr& NewMove) { return true; }
	virtual void MoveAutonomous(float ClientTimeStamp, float DeltaTime, uint32 CompressedFlags, const FVector& NewAccel);
	virtual void UpdateFromCompressedFlags(uint32 Flags);
	virtual bool VerifyClientTimeStamp(float TimeStamp, FNetworkPredictionData_Server_Character& ServerData);
	// An old move sent again: whether the server runs it (its stamp is new, the controller ready
	// for client data), and for how long.
	bool VerifyServerMoveOld(float OldTimeStamp, float& OutDeltaTime);
	virtual bool IsClientTimeStampValid(float TimeStamp, const FNetworkPredictionData_Server_Character& ServerData, bool& bTimeStampResetDetected) const;
	// The speed-hack guard for a move that advances the client's time by ClientDelta: false (and
	// logged) when that would put the client's move time ahead of the server's clock by more
	// than the margin; otherwise the move is counted.
	virtual bool ProcessClientTimeStampForTimeDiscrepancy(float ClientDelta, FNetworkPredictionData_Server_Character& ServerData);
	// A refused move call of this character's client, each kind logged at most once a second.
	void WarnRefusedMove(FLogRateLimiter& Limiter, const FString& Reason) const;
	void WarnNonFiniteMove();
	// A client-authoritative move's mode is taken when it is a ground or falling mode or the
	// server's own: flying, swimming and custom modes are the server's to enter.
	bool IsClientMovementModeGiven(uint8 ClientMovementMode) const;
	virtual void ServerMoveHandleClientError(float ClientTimeStamp, float DeltaTime, const FVector& Accel, const FVector& RelativeClientLocation, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode);
	virtual bool ServerCheckClientError(float ClientTimeStamp, float DeltaTime, const FVector& Accel, const FVector& ClientWorldLocation, const FVector& RelativeClientLocation, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode);
	virtual void ClientUpdatePositionAfterServerUpdate();
	// Around a correction replay of saved moves (neutral).
	virtual void PrepareStateBeforeReplay() {}
	virtual void RestoreStateAfterReplay() {}
	virtual uint8 PackNetworkMovementMode() const;
	static bool UnpackNetworkMovementMode(uint8 ReceivedMode, TEnumAsByte<EMovementMode>& OutMode, uint8& OutCustomMode, TEnumAsByte<EMovementMode>& OutGroundMode);
	virtual void ApplyNetworkMovementMode(uint8 ReceivedMode);
	// The pose tick that follows a move performed on the server (or by the owner).
	virtual void TickCharacterPose(float DeltaTime, bool bNeedsValidRootMotion = true);
	// Root motion of the mesh's montages: taken from the pose tick of each performed move, turned
	// into world space (and through ProcessRootMotionPostConvertToWorld), it replaces the velocity
	// of walking, falling (sideways) and flying for that move and turns the character after it.
	virtual bool HasAnimRootMotion() const { return RootMotionParams.bHasRootMotion; }
	FTransform ConvertLocalRootMotionToWorld(const FTransform& LocalRootMotionTransform);
	virtual FVector CalcAnimRootMotionVelocity(const FVector& RootMotionDeltaMove, float DeltaSeconds, const FVector& CurrentVelocity) const;
	virtual FVector ConstrainAnimRootMotionVelocity(const FVector& RootMotionVelocity, const FVector& CurrentVelocity) const;
	FOnProcessRootMotion ProcessRootMotionPostConvertToWorld;
	const FRootMotionMovementParams& GetRootMotionParams() const { return RootMotionParams; }


	// Simulated proxies (CharacterMovementSimulation.cpp).
	virtual void SimulatedTick(float DeltaSeconds);
	// The move's root motion from the pose tick, in world space, as its velocity.
	void TakeAnimRootMotion(float DeltaSeconds);
	void ApplyAnimRootMotionRotation();
	virtual void SimulateMovement(float DeltaTime);
	virtual void MoveSmooth(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult = nullptr);
	virtual void UpdateProxyAcceleration();
	virtual void SmoothClientPosition(float DeltaSeconds);

	// Remote calls. Compressed move flags are 32 bits wide.
	UFUNCTION(Unreliable, Server, WithValidation)
	void ServerMove(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode);
	virtual void ServerMove_Implementation(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode);
	virtual bool ServerMove_Validate(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode) { return true; }

	UFUNCTION(Unreliable, Server, WithValidation)
	void ServerMoveDual(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 View0, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode);
	virtual void ServerMoveDual_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 View0, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode);
	virtual bool ServerMoveDual_Validate(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 View0, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode) { return true; }

	UFUNCTION(Unreliable, Server, WithValidation)
	void ServerMoveDualHybridRootMotion(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 View0, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode);
	virtual void ServerMoveDualHybridRootMotion_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 View0, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode);
	virtual bool ServerMoveDualHybridRootMotion_Validate(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 View0, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode) { return true; }

	UFUNCTION(Unreliable, Server, WithValidation)
	void ServerMoveOld(float OldTimeStamp, FVector_NetQuantize10 OldAccel, uint32 OldMoveFlags);
	virtual void ServerMoveOld_Implementation(float OldTimeStamp, FVector_NetQuantize10 OldAccel, uint32 OldMoveFlags);
	virtual bool ServerMoveOld_Validate(float OldTimeStamp, FVector_NetQuantize10 OldAccel, uint32 OldMoveFlags) { return true; }

	UFUNCTION(Unreliable, Client)
	void ClientAckGoodMove(float TimeStamp);
	virtual void ClientAckGoodMove_Implementation(float TimeStamp);

	// The host's corrections this owning client has applied (a correction for a move it no
	// longer holds, or with numbers that are not finite, is dropped and not counted).
	int32 GetNumAppliedCorrections() const { return NumAppliedCorrections; }

	UFUNCTION(Unreliable, Client)
	void ClientAdjustPosition(float TimeStamp, FVector NewLoc, FVector NewVel, UPrimitiveComponent* NewBase, FName NewBaseBoneName, bool bHasBase, bool bBaseRelativePosition, uint8 ServerMovementMode);
	virtual void ClientAdjustPosition_Implementation(float TimeStamp, FVector NewLoc, FVector NewVel, UPrimitiveComponent* NewBase, FName NewBaseBoneName, bool bHasBase, bool bBaseRelativePosition, uint8 ServerMovementMode);

	UFUNCTION(Unreliable, Client)
	void ClientVeryShortAdjustPosition(float TimeStamp, FVector NewLoc, UPrimitiveComponent* NewBase, FName NewBaseBoneName, bool bHasBase, bool bBaseRelativePosition, uint8 ServerMovementMode);
	virtual void ClientVeryShortAdjustPosition_Implementation(float TimeStamp, FVector NewLoc, UPrimitiveComponent* NewBase, FName NewBaseBoneName, bool bHasBase, bool bBaseRelativePosition, uint8 ServerMovementMode);

protected:
	// Steps of a movement step.
	virtual void ControlledCharacterMove(const FVector& InputVector, float DeltaSeconds);
	virtual void OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode);
	virtual void OnMovementUpdated(float DeltaSeconds, const FVector& OldLocation, const FVector& OldVelocity) {}
	void CallMovementUpdateDelegate(float DeltaSeconds, const FVector& OldLocation, const FVector& OldVelocity);
	// Takes the pending step displacement out for the step that carries it.
	FVector TakeStepDisplacement();
	// Moves a displacement no step carried (another mode, a step too short to run) on its own.
	void ApplyLeftoverStepDisplacement();
	virtual void PhysWalking(float DeltaTime, int32 Iterations);
	// Walking on the navigation mesh instead of the collision floor: the walking velocity, the
	// height from the mesh under the new location, no sweep; walking again where there is no
	// navigation data or the mesh is not found under the character.
	virtual void PhysNavWalking(float DeltaTime, int32 Iterations);
	// The mesh under the capsule at CapsuleLocation; false without one.
	bool FindNavFloor(const FVector& CapsuleLocation, FNavLocation& OutNavFloor) const;
	virtual void PhysFalling(float DeltaTime, int32 Iterations);
	virtual void PhysFlying(float DeltaTime, int32 Iterations);
	virtual void PhysSwimming(float DeltaTime, int32 Iterations) { PhysFlying(DeltaTime, Iterations); }
	// The physics of custom modes (neutral).
	virtual void PhysCustom(float DeltaTime, int32 Iterations) {}
	virtual FRotator ComputeOrientToMovementRotation(const FRotator& CurrentRotation, float DeltaTime, FRotator& DeltaRotation) const;
	FRotator GetDeltaRotation(float DeltaTime) const;
	void InitCollisionParams(FCollisionQueryParams& OutParams, FCollisionResponseParams& OutResponseParam) const;
	FCollisionShape GetPawnCapsuleCollisionShape() const;
	void GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const;
	// Puts the updated component back where a failed sub-move began.
	void RevertStep(const FVector& Location, const FQuat& Rotation);
	void ServerMove_PerformMovement(float TimeStamp, const FVector& InAccel, const FVector& ClientLoc, uint32 MoveFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode);
	void SendServerMove(const FSavedMove_Character* NewMove, const FSavedMove_Character* PendingMove);
	// A move call with non-finite numbers is dropped untouched.
	static bool IsFiniteMove(float TimeStamp, const FVector& Accel, const FVector& Location);

	UPROPERTY(Transient, DuplicateTransient)
	ACharacter* CharacterOwner = nullptr;

	UPROPERTY(Category = "Character Movement: Walking", EditAnywhere, meta = (ClampMin = "0.0", ClampMax = "90.0", UIMin = "0.0", UIMax = "90.0", ForceUnits = "degrees"))
	float WalkableFloorAngle = 44.765083f;

	UPROPERTY(Category = "Character Movement: Walking", VisibleAnywhere)
	float WalkableFloorZ = 0.71f;

	UPROPERTY()
	TEnumAsByte<EMovementMode> GroundMovementMode = MOVE_Walking;

	UPROPERTY()
	FVector Acceleration = FVector::ZeroVector;

	UPROPERTY()
	float AnalogInputModifier = 0.f;

	FVector RequestedVelocity = FVector::ZeroVector;
	FVector PendingLaunchVelocity = FVector::ZeroVector;
	FVector PendingStepDisplacement = FVector::ZeroVector;
	FVector LastUpdateLocation = FVector::ZeroVector;
	FQuat LastUpdateRotation = FQuat::Identity;
	FVector LastUpdateVelocity = FVector::ZeroVector;
	// The move's root motion (world space once converted) and the velocity made of it.
	FRootMotionMovementParams RootMotionParams;
	FVector AnimRootMotionVelocity = FVector::ZeroVector;
	int32 NumJumpApexAttempts = 0;
	double ServerLastClientGoodMoveAckTime = -1.0;
	double ServerLastClientAdjustmentTime = -1.0;
	double LastTimeStampResetServerTime = 0.0;
	double LastStuckWarningTime = -1.0;

	mutable FNetworkPredictionData_Client_Character* ClientPredictionData = nullptr;
	mutable FNetworkPredictionData_Server_Character* ServerPredictionData = nullptr;

private:
	void InitCharacterMovementDefaults();

	// Floor checks of a character that stands still (CharacterMovementFloorCheck.cpp): the last
	// sweep's answer is reused while its inputs are the same and the collision scene did not
	// change where its queries reached; walkable slopes change through the component's setter.
	FFloorCheckInputs MakeFloorCheckInputs(const FVector& CapsuleLocation) const;
	bool ReuseSweptFloor(const FFloorCheckInputs& Inputs, FFindFloorResult& OutFloorResult) const;
	void RememberSweptFloor(const FFloorCheckInputs& Inputs, const FFindFloorResult& Result) const;
	// How far below the capsule a floor check sweeps, and the share of the capsule's cylinder its
	// first sweep keeps.
	float GetFloorSweepDistance() const;
	static constexpr float FloorSweepShrinkScale = 0.9f;
	// Grows FloorQueryBounds by a floor query's swept shape.
	void NoteFloorQuery(const FVector& Start, const FVector& End, const FCollisionShape& Shape) const;

	mutable FSweptFloorCheck LastSweptFloor;
	// The bounds of the queries of the floor check under way.
	mutable FBox FloorQueryBounds;

private:
	int32 NumAppliedCorrections = 0;
};
