#include "GameFramework/CharacterMovementComponent.h"

#include "Components/SkeletalMeshComponent.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/Controller.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"
#include "GameFramework/NetworkPredictionData_Server_Character.h"
#include "HAL/IConsoleManager.h"

namespace CharacterMovementCVars
{
	// Whether the owning client may hold a move back to combine it with the next one.
	static int32 NetEnableMoveCombining = 1;
	static FAutoConsoleVariableRef CVarNetEnableMoveCombining(
		TEXT("p.NetEnableMoveCombining"),
		NetEnableMoveCombining,
		TEXT("Whether to enable move combining on the client to reduce bandwidth by combining similar moves.\n0: Disable, 1: Enable"),
		ECVF_Default);
}

int32 GetNetEnableMoveCombining()
{
	return CharacterMovementCVars::NetEnableMoveCombining;
}

void FFindFloorResult::Clear()
{
	bBlockingHit = false;
	bWalkableFloor = false;
	bLineTrace = false;
	FloorDist = 0.f;
	LineDist = 0.f;
	HitResult.Reset(1.f, false);
}

void FFindFloorResult::SetFromSweep(const FHitResult& InHit, float InSweepFloorDist, bool bIsWalkableFloor)
{
	bBlockingHit = InHit.IsValidBlockingHit();
	bWalkableFloor = bIsWalkableFloor;
	bLineTrace = false;
	FloorDist = InSweepFloorDist;
	LineDist = 0.f;
	HitResult = InHit;
}

void FFindFloorResult::SetFromLineTrace(const FHitResult& InHit, float InSweepFloorDist, float InLineDist, bool bIsWalkableFloor)
{
	// The line trace keeps the sweep's hit for its location; only the floor surface changes.
	if (HitResult.bBlockingHit && InHit.bBlockingHit)
	{
		const FHitResult OldHit(HitResult);
		HitResult = InHit;
		HitResult.Time = OldHit.Time;
		HitResult.ImpactPoint = OldHit.ImpactPoint;
		HitResult.Location = OldHit.Location;
		HitResult.TraceStart = OldHit.TraceStart;
		HitResult.TraceEnd = OldHit.TraceEnd;
		bLineTrace = true;
		FloorDist = InSweepFloorDist;
		LineDist = InLineDist;
		bWalkableFloor = bIsWalkableFloor;
	}
}

void FCharacterMovementComponentPostPhysicsTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (Target != nullptr && IsValid(Target))
	{
		Target->PostPhysicsTickComponent(DeltaTime, *this);
	}
}

UCharacterMovementComponent::UCharacterMovementComponent()
{
	InitCharacterMovementDefaults();
}

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UPawnMovementComponent(ObjectInitializer)
{
	InitCharacterMovementDefaults();
}

UCharacterMovementComponent::~UCharacterMovementComponent()
{
	delete ClientPredictionData;
	delete ServerPredictionData;
}

void UCharacterMovementComponent::InitCharacterMovementDefaults()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	PostPhysicsTickFunction.bCanEverTick = true;
	PostPhysicsTickFunction.bStartWithTickEnabled = false;
	PostPhysicsTickFunction.TickGroup = TG_PostPhysics;
	bUseSeparateBrakingFriction = false;
	bUseControllerDesiredRotation = false;
	bOrientRotationToMovement = false;
	bCanWalkOffLedges = true;
	bCanWalkOffLedgesWhenCrouching = false;
	bMaintainHorizontalGroundVelocity = true;
	bUseFlatBaseForFloorChecks = false;
	bAlwaysCheckFloor = true;
	bApplyGravityWhileJumping = true;
	bRunPhysicsWithNoController = false;
	bForceMaxAccel = false;
	bEnableScopedMovementUpdates = true;
	bWantsToCrouch = false;
	bNotifyApex = false;
	bIgnoreClientMovementErrorChecksAndCorrection = false;
	bServerAcceptClientAuthoritativePosition = false;
	bTransformIsClientAuthorative = false;
	bLocalSimulationIsAuthorative = false;
	bJustTeleported = true;
	bForceNextFloorCheck = true;
	bMovementInProgress = false;
	bHasRequestedVelocity = false;
	bRequestedMoveWithMaxSpeed = false;
	bRequestedMoveUseAcceleration = true;
	bNetworkSmoothingComplete = true;
	bNetworkUpdateReceived = false;
	bNetworkMovementModeChanged = false;
	bDeferUpdateBasedMovement = false;
	bWantsInitializeComponent = true;
	bAutoActivate = true;
	SetIsReplicatedByDefault(true);
	SetWalkableFloorAngle(WalkableFloorAngle);
}

void UCharacterMovementComponent::OnRegister()
{
	Super::OnRegister();
	SetWalkableFloorAngle(WalkableFloorAngle);
}

void UCharacterMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	if (MovementMode == MOVE_None && UpdatedComponent != nullptr)
	{
		SetDefaultMovementMode();
	}
}

void UCharacterMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	Super::SetUpdatedComponent(NewUpdatedComponent);
	CharacterOwner = Cast<ACharacter>(PawnOwner);
}

bool UCharacterMovementComponent::HasValidData() const
{
	return UpdatedComponent != nullptr && IsValid(CharacterOwner) && IsValid(UpdatedComponent);
}

bool UCharacterMovementComponent::IsUpdatedSimulatingPhysics() const
{
	return UpdatedPrimitive != nullptr && UpdatedPrimitive->IsSimulatingPhysics();
}

void UCharacterMovementComponent::RegisterComponentTickFunctions(bool bRegister)
{
	Super::RegisterComponentTickFunctions(bRegister);
	if (bRegister && PostPhysicsTickFunction.bCanEverTick && GetOwner() != nullptr && GetOwner()->GetLevel() != nullptr)
	{
		PostPhysicsTickFunction.Target = this;
		PostPhysicsTickFunction.RegisterTickFunction(GetOwner()->GetLevel());
		PostPhysicsTickFunction.SetTickFunctionEnable(PostPhysicsTickFunction.bStartWithTickEnabled);
		PostPhysicsTickFunction.AddPrerequisite(this, PrimaryComponentTick);
	}
	else if (!bRegister && PostPhysicsTickFunction.IsTickFunctionRegistered())
	{
		PostPhysicsTickFunction.UnRegisterTickFunction();
	}
}

void UCharacterMovementComponent::SetComponentTickEnabled(bool bEnabled)
{
	Super::SetComponentTickEnabled(bEnabled);
}

void UCharacterMovementComponent::PostPhysicsTickComponent(float DeltaTime, FCharacterMovementComponentPostPhysicsTickFunction& ThisTickFunction)
{
	// Movement on a base that moves in physics waits for it; no such bases exist yet, so this
	// only ends a deferred request.
	bDeferUpdateBasedMovement = false;
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	const FVector InputVector = ConsumeInputVector();
	if (!HasValidData())
	{
		return;
	}
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!HasValidData() || IsUpdatedSimulatingPhysics())
	{
		return;
	}
	const ENetRole Role = CharacterOwner->GetLocalRole();
	if (Role > ROLE_SimulatedProxy)
	{
		// A correction that arrived since the last tick is replayed before the new move.
		if (Role == ROLE_AutonomousProxy && IsNetMode(NM_Client))
		{
			FNetworkPredictionData_Client_Character* ClientData = GetPredictionData_Client_Character();
			if (ClientData != nullptr && ClientData->bUpdatePosition)
			{
				ClientUpdatePositionAfterServerUpdate();
			}
		}
		const bool bNoController = CharacterOwner->GetController() == nullptr;
		if (CharacterOwner->IsLocallyControlled() || (bNoController && bRunPhysicsWithNoController))
		{
			ControlledCharacterMove(InputVector, DeltaTime);
		}
		else if (CharacterOwner->GetRemoteRole() == ROLE_AutonomousProxy && !bNetworkSmoothingComplete && IsNetMode(NM_ListenServer))
		{
			// The host's view of a remote client's character between its moves.
			SmoothClientPosition(DeltaTime);
		}
	}
	else if (Role == ROLE_SimulatedProxy)
	{
		SimulatedTick(DeltaTime);
	}
}

void UCharacterMovementComponent::ControlledCharacterMove(const FVector& InputVector, float DeltaSeconds)
{
	// The jump is checked first so that acceleration already sees a new falling state.
	CharacterOwner->CheckJumpInput(DeltaSeconds);
	Acceleration = ScaleInputAcceleration(ConstrainInputAcceleration(InputVector));
	AnalogInputModifier = ComputeAnalogInputModifier();
	if (CharacterOwner->GetLocalRole() == ROLE_Authority)
	{
		PerformMovement(DeltaSeconds);
	}
	else if (CharacterOwner->GetLocalRole() == ROLE_AutonomousProxy && IsNetMode(NM_Client))
	{
		ReplicateMoveToServer(DeltaSeconds, Acceleration);
	}
}

void UCharacterMovementComponent::PerformMovement(float DeltaSeconds)
{
	const UWorld* World = GetWorld();
	if (!HasValidData() || World == nullptr)
	{
		return;
	}
	if (MovementMode == MOVE_None || UpdatedComponent->Mobility != EComponentMobility::Movable || IsUpdatedSimulatingPhysics())
	{
		PendingLaunchVelocity = FVector::ZeroVector;
		PendingStepDisplacement = FVector::ZeroVector;
		return;
	}
	// Something else moved the character since the last step: its floor is stale.
	bForceNextFloorCheck |= (IsMovingOnGround() && UpdatedComponent->GetComponentLocation() != LastUpdateLocation);

	FVector OldVelocity;
	FVector OldLocation;
	{
		FScopedMovementUpdate ScopedMovementUpdate(UpdatedComponent, bEnableScopedMovementUpdates ? EScopedUpdate::DeferredUpdates : EScopedUpdate::ImmediateUpdates);
		OldVelocity = Velocity;
		OldLocation = UpdatedComponent->GetComponentLocation();
		UpdateCharacterStateBeforeMovement(DeltaSeconds);
		HandlePendingLaunch();
		// Jump input is cleared now, so movement events may set it again for the next step.
		CharacterOwner->ClearJumpInput(DeltaSeconds);
		NumJumpApexAttempts = 0;
		TakeAnimRootMotion(DeltaSeconds);
		StartNewPhysics(DeltaSeconds, 0);
		if (!HasValidData())
		{
			return;
		}
		ApplyLeftoverStepDisplacement();
		UpdateCharacterStateAfterMovement(DeltaSeconds);
		if (HasAnimRootMotion())
		{
			ApplyAnimRootMotionRotation();
		}
		else
		{
			PhysicsRotation(DeltaSeconds);
		}
		// A requested velocity serves one step.
		bHasRequestedVelocity = false;
		OnMovementUpdated(DeltaSeconds, OldLocation, OldVelocity);
	}
	// After the scope closed, so listeners see the overlaps of the new place.
	CallMovementUpdateDelegate(DeltaSeconds, OldLocation, OldVelocity);
	if (!HasValidData())
	{
		return;
	}
	UpdateComponentVelocity();
	LastUpdateLocation = UpdatedComponent->GetComponentLocation();
	LastUpdateRotation = UpdatedComponent->GetComponentQuat();
	LastUpdateVelocity = Velocity;
}

void UCharacterMovementComponent::TakeAnimRootMotion(float DeltaSeconds)
{
	RootMotionParams.Clear();
	AnimRootMotionVelocity = FVector::ZeroVector;
	USkeletalMeshComponent* Mesh = CharacterOwner->GetMesh();
	if (Mesh == nullptr)
	{
		return;
	}
	// The pose is ticked here for a character playing root motion whose pose has not ticked since
	// the last move, so that this move uses it; the mesh's own tick then leaves it once.
	if (CharacterOwner->IsPlayingRootMotion() && !Mesh->bOnlyAllowAutonomousTickPose && !Mesh->HasPoseTickedSinceRootMotionTaken())
	{
		TickCharacterPose(DeltaSeconds, true);
		Mesh->bPoseTickedByMovement = true;
	}
	RootMotionParams.Accumulate(Mesh->ConsumeRootMotion());
	if (!HasAnimRootMotion() || DeltaSeconds <= 0.f)
	{
		RootMotionParams.Clear();
		return;
	}
	RootMotionParams.Set(ConvertLocalRootMotionToWorld(RootMotionParams.GetRootMotionTransform()));
	AnimRootMotionVelocity = CalcAnimRootMotionVelocity(RootMotionParams.GetRootMotionTransform().GetTranslation(), DeltaSeconds, Velocity);
	Velocity = ConstrainAnimRootMotionVelocity(AnimRootMotionVelocity, Velocity);
}

void UCharacterMovementComponent::ApplyAnimRootMotionRotation()
{
	const FQuat Turn = RootMotionParams.GetRootMotionTransform().GetRotation();
	if (!Turn.Equals(FQuat::Identity, 1e-8f))
	{
		FHitResult Hit;
		MoveUpdatedComponent(FVector::ZeroVector, Turn * UpdatedComponent->GetComponentQuat(), true, &Hit);
	}
	RootMotionParams.Clear();
}

FTransform UCharacterMovementComponent::ConvertLocalRootMotionToWorld(const FTransform& LocalRootMotionTransform)
{
	const USkeletalMeshComponent* Mesh = CharacterOwner != nullptr ? CharacterOwner->GetMesh() : nullptr;
	const FTransform MeshToWorld = Mesh != nullptr ? Mesh->GetComponentTransform() : FTransform::Identity;
	// The mesh's motion carried into the world: its translation turned and scaled with the mesh,
	// its turn about the mesh's own axes.
	const FVector WorldTranslation = MeshToWorld.TransformVector(LocalRootMotionTransform.GetTranslation());
	const FQuat MeshRotation = MeshToWorld.GetRotation();
	const FQuat WorldRotation = MeshRotation * LocalRootMotionTransform.GetRotation() * MeshRotation.Inverse();
	const FTransform World(WorldRotation, WorldTranslation);
	return ProcessRootMotionPostConvertToWorld.IsBound() ? ProcessRootMotionPostConvertToWorld.Execute(World, this) : World;
}

FVector UCharacterMovementComponent::CalcAnimRootMotionVelocity(const FVector& RootMotionDeltaMove, float DeltaSeconds, const FVector& CurrentVelocity) const
{
	return DeltaSeconds > 0.f ? RootMotionDeltaMove / DeltaSeconds : CurrentVelocity;
}

FVector UCharacterMovementComponent::ConstrainAnimRootMotionVelocity(const FVector& RootMotionVelocity, const FVector& CurrentVelocity) const
{
	// Falling keeps gravity's vertical speed.
	return IsFalling() ? FVector(RootMotionVelocity.X, RootMotionVelocity.Y, CurrentVelocity.Z) : RootMotionVelocity;
}

FVector UCharacterMovementComponent::TakeStepDisplacement()
{
	const FVector Displacement = PendingStepDisplacement;
	PendingStepDisplacement = FVector::ZeroVector;
	return Displacement;
}

void UCharacterMovementComponent::ApplyLeftoverStepDisplacement()
{
	const FVector Displacement = TakeStepDisplacement();
	if (!Displacement.IsNearlyZero() && UpdatedComponent != nullptr)
	{
		FHitResult Hit;
		SafeMoveUpdatedComponent(Displacement, UpdatedComponent->GetComponentQuat(), true, Hit);
	}
}

void UCharacterMovementComponent::CallMovementUpdateDelegate(float DeltaSeconds, const FVector& OldLocation, const FVector& OldVelocity)
{
	if (CharacterOwner != nullptr)
	{
		CharacterOwner->OnCharacterMovementUpdated.Broadcast(DeltaSeconds, OldLocation, OldVelocity);
	}
}

void UCharacterMovementComponent::StartNewPhysics(float DeltaTime, int32 Iterations)
{
	if (DeltaTime < MIN_TICK_TIME || Iterations >= MaxSimulationIterations || !HasValidData() || IsUpdatedSimulatingPhysics())
	{
		return;
	}
	const bool bSavedMovementInProgress = bMovementInProgress;
	bMovementInProgress = true;
	switch (MovementMode)
	{
	case MOVE_None:
		break;
	case MOVE_Walking:
		PhysWalking(DeltaTime, Iterations);
		break;
	case MOVE_NavWalking:
		PhysNavWalking(DeltaTime, Iterations);
		break;
	case MOVE_Falling:
		PhysFalling(DeltaTime, Iterations);
		break;
	case MOVE_Flying:
		PhysFlying(DeltaTime, Iterations);
		break;
	case MOVE_Swimming:
		PhysSwimming(DeltaTime, Iterations);
		break;
	case MOVE_Custom:
		PhysCustom(DeltaTime, Iterations);
		break;
	default:
		SetMovementMode(MOVE_None);
		break;
	}
	bMovementInProgress = bSavedMovementInProgress;
}

float UCharacterMovementComponent::GetSimulationTimeStep(float RemainingTime, int32 Iterations) const
{
	if (RemainingTime > MaxSimulationTimeStep && Iterations < MaxSimulationIterations)
	{
		// Long steps are split so no sub-step exceeds MaxSimulationTimeStep.
		RemainingTime = FMath::Min(MaxSimulationTimeStep, RemainingTime * 0.5f);
	}
	return FMath::Max(MIN_TICK_TIME, RemainingTime);
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode, uint8 NewCustomMode)
{
	if (NewMovementMode != MOVE_Custom)
	{
		NewCustomMode = 0;
	}
	if (MovementMode == NewMovementMode && (NewMovementMode != MOVE_Custom || NewCustomMode == CustomMovementMode))
	{
		return;
	}
	const EMovementMode PrevMovementMode = MovementMode;
	const uint8 PrevCustomMode = CustomMovementMode;
	MovementMode = NewMovementMode;
	CustomMovementMode = NewCustomMode;
	// A mode may be set before there is anything to move.
	if (!HasValidData())
	{
		return;
	}
	OnMovementModeChanged(PrevMovementMode, PrevCustomMode);
}

void UCharacterMovementComponent::SetDefaultMovementMode()
{
	if (CharacterOwner == nullptr || MovementMode == DefaultLandMovementMode)
	{
		return;
	}
	const float SavedVelocityZ = Velocity.Z;
	SetMovementMode(DefaultLandMovementMode);
	// Without a floor it falls at once rather than standing in the air for a step.
	if (IsMovingOnGround() && !CurrentFloor.IsWalkableFloor())
	{
		Velocity.Z = SavedVelocityZ;
		SetMovementMode(MOVE_Falling);
	}
}

void UCharacterMovementComponent::SetGroundMovementMode(EMovementMode NewGroundMovementMode)
{
	// Only the ground modes qualify.
	if (NewGroundMovementMode != MOVE_Walking && NewGroundMovementMode != MOVE_NavWalking)
	{
		return;
	}
	if (IsMovingOnGround())
	{
		SetMovementMode(NewGroundMovementMode);
	}
	else
	{
		GroundMovementMode = NewGroundMovementMode;
	}
}

void UCharacterMovementComponent::OnMovementModeChanged(EMovementMode PreviousMovementMode, uint8 PreviousCustomMode)
{
	if (!HasValidData())
	{
		return;
	}
	if (IsMovingOnGround())
	{
		// Walking keeps horizontal velocity only, and needs its floor and base at once.
		Velocity.Z = 0.f;
		GroundMovementMode = MovementMode;
		FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor, false);
		AdjustFloorHeight();
		SetBaseFromFloor(CurrentFloor);
	}
	else
	{
		CurrentFloor.Clear();
		CharacterOwner->SetBase(nullptr);
		if (MovementMode == MOVE_None)
		{
			Velocity = FVector::ZeroVector;
			Acceleration = FVector::ZeroVector;
			bHasRequestedVelocity = false;
			CharacterOwner->ResetJumpState();
			PendingLaunchVelocity = FVector::ZeroVector;
		}
	}
	CharacterOwner->OnMovementModeChanged(PreviousMovementMode, PreviousCustomMode);
}

bool UCharacterMovementComponent::IsMovingOnGround() const
{
	return (MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking) && UpdatedComponent != nullptr;
}

bool UCharacterMovementComponent::IsFalling() const
{
	return MovementMode == MOVE_Falling && UpdatedComponent != nullptr;
}

bool UCharacterMovementComponent::IsFlying() const
{
	return MovementMode == MOVE_Flying && UpdatedComponent != nullptr;
}

bool UCharacterMovementComponent::IsSwimming() const
{
	return MovementMode == MOVE_Swimming && UpdatedComponent != nullptr;
}

float UCharacterMovementComponent::GetGravityZ() const
{
	return Super::GetGravityZ() * GravityScale;
}

FVector UCharacterMovementComponent::ScaleInputAcceleration(const FVector& InputAcceleration) const
{
	return GetMaxAcceleration() * InputAcceleration.GetClampedToMaxSize(1.f);
}

FVector UCharacterMovementComponent::ConstrainInputAcceleration(const FVector& InputAcceleration) const
{
	FVector NewAccel = InputAcceleration;
	// Walking and falling characters do not push themselves up or down.
	if (NewAccel.Z != 0.f && (IsMovingOnGround() || IsFalling()))
	{
		NewAccel.Z = 0.f;
	}
	return NewAccel;
}

float UCharacterMovementComponent::ComputeAnalogInputModifier() const
{
	const float MaxAccel = GetMaxAcceleration();
	if (Acceleration.SizeSquared() > 0.f && MaxAccel > SMALL_NUMBER)
	{
		return FMath::Clamp(Acceleration.Size() / MaxAccel, 0.f, 1.f);
	}
	return 0.f;
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
	switch (MovementMode)
	{
	case MOVE_Walking:
	case MOVE_NavWalking:
		return IsCrouching() ? MaxWalkSpeedCrouched : MaxWalkSpeed;
	case MOVE_Falling:
		return MaxWalkSpeed;
	case MOVE_Swimming:
		return MaxSwimSpeed;
	case MOVE_Flying:
		return MaxFlySpeed;
	case MOVE_Custom:
		return MaxCustomMovementSpeed;
	default:
		return 0.f;
	}
}

float UCharacterMovementComponent::GetMaxAcceleration() const
{
	return MaxAcceleration;
}

float UCharacterMovementComponent::GetMaxBrakingDeceleration() const
{
	switch (MovementMode)
	{
	case MOVE_Walking:
	case MOVE_NavWalking:
		return BrakingDecelerationWalking;
	case MOVE_Falling:
		return BrakingDecelerationFalling;
	case MOVE_Swimming:
		return BrakingDecelerationSwimming;
	case MOVE_Flying:
		return BrakingDecelerationFlying;
	default:
		return 0.f;
	}
}

float UCharacterMovementComponent::GetMinAnalogSpeed() const
{
	switch (MovementMode)
	{
	case MOVE_Walking:
	case MOVE_NavWalking:
	case MOVE_Falling:
		return MinAnalogWalkSpeed;
	default:
		return 0.f;
	}
}

void UCharacterMovementComponent::CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration)
{
	// Simulated copies take the velocity they are sent.
	if (!HasValidData() || DeltaTime < MIN_TICK_TIME || CharacterOwner->GetLocalRole() == ROLE_SimulatedProxy)
	{
		return;
	}
	Friction = FMath::Max(0.f, Friction);
	const float MaxAccel = GetMaxAcceleration();
	float MaxSpeed = GetMaxSpeed();

	bool bZeroRequestedAcceleration = true;
	FVector RequestedAcceleration = FVector::ZeroVector;
	float RequestedSpeed = 0.f;
	if (ApplyRequestedMove(DeltaTime, MaxAccel, MaxSpeed, Friction, BrakingDeceleration, RequestedAcceleration, RequestedSpeed))
	{
		bZeroRequestedAcceleration = false;
	}
	if (bForceMaxAccel)
	{
		// Full acceleration along the input, else the velocity, else the facing.
		if (Acceleration.SizeSquared() > SMALL_NUMBER)
		{
			Acceleration = Acceleration.GetSafeNormal() * MaxAccel;
		}
		else
		{
			Acceleration = MaxAccel * (Velocity.SizeSquared() < SMALL_NUMBER ? UpdatedComponent->GetForwardVector() : Velocity.GetSafeNormal());
		}
		AnalogInputModifier = 1.f;
	}
	const float MaxInputSpeed = FMath::Max(MaxSpeed * AnalogInputModifier, GetMinAnalogSpeed());
	MaxSpeed = FMath::Max(RequestedSpeed, MaxInputSpeed);

	const bool bZeroAcceleration = Acceleration.IsZero();
	const bool bVelocityOverMax = IsExceedingMaxSpeed(MaxSpeed);
	// Braking without input, or to come down to the maximum speed.
	if ((bZeroAcceleration && bZeroRequestedAcceleration) || bVelocityOverMax)
	{
		const FVector OldVelocity = Velocity;
		const float ActualBrakingFriction = bUseSeparateBrakingFriction ? BrakingFriction : Friction;
		ApplyVelocityBraking(DeltaTime, ActualBrakingFriction, BrakingDeceleration);
		// Braking never takes a character that still pushes on below its maximum speed.
		if (bVelocityOverMax && Velocity.SizeSquared() < FMath::Square(MaxSpeed) && FVector::DotProduct(Acceleration, OldVelocity) > 0.f)
		{
			Velocity = OldVelocity.GetSafeNormal() * MaxSpeed;
		}
	}
	else if (!bZeroAcceleration)
	{
		// Friction decides how fast the velocity turns towards the input.
		const FVector AccelDir = Acceleration.GetSafeNormal();
		const float VelSize = Velocity.Size();
		Velocity = Velocity - (Velocity - AccelDir * VelSize) * FMath::Min(DeltaTime * Friction, 1.f);
	}
	if (bFluid)
	{
		Velocity = Velocity * (1.f - FMath::Min(Friction * DeltaTime, 1.f));
	}
	if (!bZeroAcceleration)
	{
		const float NewMaxInputSpeed = IsExceedingMaxSpeed(MaxInputSpeed) ? Velocity.Size() : MaxInputSpeed;
		Velocity += Acceleration * DeltaTime;
		Velocity = Velocity.GetClampedToMaxSize(NewMaxInputSpeed);
	}
	if (!bZeroRequestedAcceleration)
	{
		const float NewMaxRequestedSpeed = IsExceedingMaxSpeed(RequestedSpeed) ? Velocity.Size() : RequestedSpeed;
		Velocity += RequestedAcceleration * DeltaTime;
		Velocity = Velocity.GetClampedToMaxSize(NewMaxRequestedSpeed);
	}
}

void UCharacterMovementComponent::ApplyVelocityBraking(float DeltaTime, float Friction, float BrakingDeceleration)
{
	if (Velocity.IsZero() || !HasValidData() || DeltaTime < MIN_TICK_TIME)
	{
		return;
	}
	Friction = FMath::Max(0.f, Friction * FMath::Max(0.f, BrakingFrictionFactor));
	BrakingDeceleration = FMath::Max(0.f, BrakingDeceleration);
	const bool bZeroFriction = Friction == 0.f;
	const bool bZeroBraking = BrakingDeceleration == 0.f;
	if (bZeroFriction && bZeroBraking)
	{
		return;
	}
	const FVector OldVel = Velocity;
	// Sub-steps keep braking alike at low frame rates.
	constexpr float MaxTimeStep = 1.f / 33.f;
	float RemainingTime = DeltaTime;
	const FVector RevAccel = bZeroBraking ? FVector::ZeroVector : (-BrakingDeceleration * Velocity.GetSafeNormal());
	while (RemainingTime >= MIN_TICK_TIME)
	{
		const float Dt = (RemainingTime > MaxTimeStep && !bZeroFriction) ? FMath::Min(MaxTimeStep, RemainingTime * 0.5f) : RemainingTime;
		RemainingTime -= Dt;
		Velocity = Velocity + ((-Friction) * Velocity + RevAccel) * Dt;
		// Braking never reverses the direction.
		if ((Velocity | OldVel) <= 0.f)
		{
			Velocity = FVector::ZeroVector;
			return;
		}
	}
	const float VSizeSq = Velocity.SizeSquared();
	if (VSizeSq <= KINDA_SMALL_NUMBER || (!bZeroBraking && VSizeSq <= FMath::Square(BRAKE_TO_STOP_VELOCITY)))
	{
		Velocity = FVector::ZeroVector;
	}
}

void UCharacterMovementComponent::RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed)
{
	if (MoveVelocity.SizeSquared() < KINDA_SMALL_NUMBER || MoveVelocity.ContainsNaN())
	{
		return;
	}
	RequestedVelocity = MoveVelocity;
	bHasRequestedVelocity = true;
	bRequestedMoveWithMaxSpeed = bForceMaxSpeed;
	if (IsMovingOnGround())
	{
		RequestedVelocity.Z = 0.f;
	}
}

void UCharacterMovementComponent::StopActiveMovement()
{
	Super::StopActiveMovement();
	Acceleration = FVector::ZeroVector;
	bHasRequestedVelocity = false;
	RequestedVelocity = FVector::ZeroVector;
}

void UCharacterMovementComponent::StopMovementImmediately()
{
	Super::StopMovementImmediately();
	Acceleration = FVector::ZeroVector;
	bHasRequestedVelocity = false;
	RequestedVelocity = FVector::ZeroVector;
}

bool UCharacterMovementComponent::ApplyRequestedMove(float DeltaTime, float MaxAccel, float MaxSpeed, float Friction, float BrakingDeceleration, FVector& OutAcceleration, float& OutRequestedSpeed)
{
	if (!bHasRequestedVelocity)
	{
		return false;
	}
	const float RequestedSpeedSquared = RequestedVelocity.SizeSquared();
	if (RequestedSpeedSquared < KINDA_SMALL_NUMBER)
	{
		return false;
	}
	float RequestedSpeed = FMath::Sqrt(RequestedSpeedSquared);
	const FVector RequestedMoveDir = RequestedVelocity / RequestedSpeed;
	RequestedSpeed = bRequestedMoveWithMaxSpeed ? MaxSpeed : FMath::Min(MaxSpeed, RequestedSpeed);
	const FVector MoveVelocity = RequestedMoveDir * RequestedSpeed;
	FVector NewAcceleration = FVector::ZeroVector;
	const float CurrentSpeedSq = Velocity.SizeSquared();
	if (bRequestedMoveUseAcceleration && CurrentSpeedSq < FMath::Square(RequestedSpeed * 1.01f))
	{
		// Turn as input acceleration would, then accelerate towards the requested velocity.
		const float VelSize = FMath::Sqrt(CurrentSpeedSq);
		Velocity = Velocity - (Velocity - RequestedMoveDir * VelSize) * FMath::Min(DeltaTime * Friction, 1.f);
		NewAcceleration = ((MoveVelocity - Velocity) / DeltaTime).GetClampedToMaxSize(MaxAccel);
	}
	else
	{
		// Slowing down is at once, so a destination is not overshot.
		Velocity = MoveVelocity;
	}
	OutRequestedSpeed = RequestedSpeed;
	OutAcceleration = NewAcceleration;
	return true;
}

bool UCharacterMovementComponent::DoJump(bool bReplayingMoves)
{
	if (CharacterOwner == nullptr || !CharacterOwner->CanJump())
	{
		return false;
	}
	// No jump when the plane constraint forbids vertical movement.
	if (bConstrainToPlane && FMath::Abs(PlaneConstraintNormal.Z) == 1.f)
	{
		return false;
	}
	Velocity.Z = FMath::Max(Velocity.Z, JumpZVelocity);
	SetMovementMode(MOVE_Falling);
	return true;
}

bool UCharacterMovementComponent::CanAttemptJump() const
{
	return IsJumpAllowed() && !bWantsToCrouch && (IsMovingOnGround() || IsFalling());
}

void UCharacterMovementComponent::Launch(const FVector& LaunchVel)
{
	if (MovementMode != MOVE_None && IsActive() && HasValidData() && !LaunchVel.ContainsNaN())
	{
		PendingLaunchVelocity = LaunchVel;
	}
}

bool UCharacterMovementComponent::HandlePendingLaunch()
{
	if (PendingLaunchVelocity.IsZero() || !HasValidData())
	{
		return false;
	}
	Velocity = PendingLaunchVelocity;
	SetMovementMode(MOVE_Falling);
	PendingLaunchVelocity = FVector::ZeroVector;
	bForceNextFloorCheck = true;
	return true;
}

void UCharacterMovementComponent::PhysicsRotation(float DeltaTime)
{
	if (!(bOrientRotationToMovement || bUseControllerDesiredRotation) || !HasValidData())
	{
		return;
	}
	if (CharacterOwner->GetController() == nullptr && !bRunPhysicsWithNoController)
	{
		return;
	}
	const FRotator CurrentRotation = UpdatedComponent->GetComponentRotation().GetNormalized();
	FRotator DeltaRot = GetDeltaRotation(DeltaTime);
	FRotator DesiredRotation = CurrentRotation;
	if (bOrientRotationToMovement)
	{
		DesiredRotation = ComputeOrientToMovementRotation(CurrentRotation, DeltaTime, DeltaRot);
	}
	else if (CharacterOwner->GetController() != nullptr)
	{
		DesiredRotation = CharacterOwner->GetController()->GetControlRotation();
	}
	// Characters stay upright.
	DesiredRotation.Pitch = 0.f;
	DesiredRotation.Yaw = FRotator::NormalizeAxis(DesiredRotation.Yaw);
	DesiredRotation.Roll = 0.f;
	constexpr float AngleTolerance = 1e-3f;
	if (CurrentRotation.Equals(DesiredRotation, AngleTolerance))
	{
		return;
	}
	if (!FMath::IsNearlyEqual(CurrentRotation.Pitch, DesiredRotation.Pitch, AngleTolerance))
	{
		DesiredRotation.Pitch = FMath::FixedTurn(CurrentRotation.Pitch, DesiredRotation.Pitch, DeltaRot.Pitch);
	}
	if (!FMath::IsNearlyEqual(CurrentRotation.Yaw, DesiredRotation.Yaw, AngleTolerance))
	{
		DesiredRotation.Yaw = FMath::FixedTurn(CurrentRotation.Yaw, DesiredRotation.Yaw, DeltaRot.Yaw);
	}
	if (!FMath::IsNearlyEqual(CurrentRotation.Roll, DesiredRotation.Roll, AngleTolerance))
	{
		DesiredRotation.Roll = FMath::FixedTurn(CurrentRotation.Roll, DesiredRotation.Roll, DeltaRot.Roll);
	}
	MoveUpdatedComponent(FVector::ZeroVector, DesiredRotation, false);
}

FRotator UCharacterMovementComponent::GetDeltaRotation(float DeltaTime) const
{
	// A negative rate turns at once.
	auto Axis = [DeltaTime](float Rate) { return Rate >= 0.f ? Rate * DeltaTime : 360.f; };
	return FRotator(Axis(RotationRate.Pitch), Axis(RotationRate.Yaw), Axis(RotationRate.Roll));
}

FRotator UCharacterMovementComponent::ComputeOrientToMovementRotation(const FRotator& CurrentRotation, float DeltaTime, FRotator& DeltaRotation) const
{
	if (Acceleration.SizeSquared() < KINDA_SMALL_NUMBER)
	{
		// A path-following request is an acceleration too.
		if (bHasRequestedVelocity && RequestedVelocity.SizeSquared() > KINDA_SMALL_NUMBER)
		{
			return RequestedVelocity.GetSafeNormal().Rotation();
		}
		return CurrentRotation;
	}
	return Acceleration.GetSafeNormal().Rotation();
}

void UCharacterMovementComponent::InitCollisionParams(FCollisionQueryParams& OutParams, FCollisionResponseParams& OutResponseParam) const
{
	if (UpdatedPrimitive != nullptr)
	{
		OutResponseParam.CollisionResponse = UpdatedPrimitive->GetCollisionResponseToChannels();
	}
}

void UCharacterMovementComponent::GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const
{
	const UCapsuleComponent* Capsule = CharacterOwner != nullptr ? CharacterOwner->GetCapsuleComponent() : nullptr;
	OutRadius = Capsule != nullptr ? Capsule->GetScaledCapsuleRadius() : 0.f;
	OutHalfHeight = Capsule != nullptr ? Capsule->GetScaledCapsuleHalfHeight() : 0.f;
}

FCollisionShape UCharacterMovementComponent::GetPawnCapsuleCollisionShape() const
{
	float Radius = 0.f;
	float HalfHeight = 0.f;
	GetScaledCapsuleSize(Radius, HalfHeight);
	return FCollisionShape::MakeCapsule(Radius, HalfHeight);
}

void UCharacterMovementComponent::RevertStep(const FVector& Location, const FQuat& Rotation)
{
	UpdatedComponent->SetWorldLocationAndRotation(Location, Rotation, false, nullptr, ETeleportType::TeleportPhysics);
}
