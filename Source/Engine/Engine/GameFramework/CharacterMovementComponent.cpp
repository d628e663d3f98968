/*
 * Drives a character through its movement each tick and routes every step to the physics of the
 * current mode. Player input becomes an acceleration, which the authority simulates at once, while
 * an owning client passes it to the path that predicts and replicates the move. A step runs in a
 * fixed order: pending launch, root motion, mode physics, leftover displacement, rotation, then
 * listeners. These stages share the velocity, the current floor and several one-step requests,
 * which are consumed or cleared so that they cannot act twice. Mode changes also refresh the floor
 * and base, which later steps rely on.
 */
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
	// The console variable writes straight into the static integer, so a change at run time shows
	// in the next call of GetNetEnableMoveCombining.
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

// A hit time of 1 means the whole trace ran without a hit. The false argument drops the stored
// trace start and end as well.
void FFindFloorResult::Clear()
{
	bBlockingHit = false;
	bWalkableFloor = false;
	bLineTrace = false;
	FloorDist = 0.f;
	LineDist = 0.f;
	HitResult.Reset(1.f, false);
}

// A sweep that starts inside geometry is not a valid blocking hit. bBlockingHit is then false, and
// IsWalkableFloor() answers false whatever bIsWalkableFloor says.
void FFindFloorResult::SetFromSweep(const FHitResult& InHit, float InSweepFloorDist, bool bIsWalkableFloor)
{
	bBlockingHit = InHit.IsValidBlockingHit();
	bWalkableFloor = bIsWalkableFloor;
	bLineTrace = false;
	FloorDist = InSweepFloorDist;
	LineDist = 0.f;
	HitResult = InHit;
}

// Refines an earlier sweep result, so SetFromSweep has to come first; unless both hits block,
// nothing changes. bBlockingHit stays as the sweep left it. Afterwards GetDistanceToFloor()
// answers with the line's distance: with a sweep distance of 5 and a line distance of 2.2 it
// returns 2.2.
void FFindFloorResult::SetFromLineTrace(const FHitResult& InHit, float InSweepFloorDist, float InLineDist, bool bIsWalkableFloor)
{
	// The line trace keeps the sweep's hit for its location; only the floor surface changes.
	if (HitResult.bBlockingHit && InHit.bBlockingHit)
	{
		// A copy is needed because the next assignment overwrites every field, including the five
		// restored from it.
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

// The component owns both prediction objects. Deleting them here needs their complete types, which
// is why both prediction data headers are included above; either pointer may still be null.
UCharacterMovementComponent::~UCharacterMovementComponent()
{
	delete ClientPredictionData;
	delete ServerPredictionData;
}

// Shared by both constructors. The bit-fields have no initializers in the class, so the default of
// a new one belongs here.
void UCharacterMovementComponent::InitCharacterMovementDefaults()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	PostPhysicsTickFunction.bCanEverTick = true;
	// Registered but switched off: the post-physics tick costs nothing until something enables it.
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
	// No floor is known yet, so the first check may not rely on an earlier result.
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
	// Loaded or edited properties may have replaced the angle since the constructor ran, so the
	// matching WalkableFloorZ is set again. It is the cosine of the angle: 44.765 degrees gives
	// 0.71.
	SetWalkableFloorAngle(WalkableFloorAngle);
}

void UCharacterMovementComponent::BeginPlay()
{
	Super::BeginPlay();
	// A mode chosen before play began is kept; only a character still without one gets the
	// default.
	if (MovementMode == MOVE_None && UpdatedComponent != nullptr)
	{
		SetDefaultMovementMode();
	}
}

void UCharacterMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	Super::SetUpdatedComponent(NewUpdatedComponent);
	// PawnOwner is settled by the parent call, so the cast must follow it. For a pawn that is not
	// a character the result is null, HasValidData() fails and the tick does nothing.
	CharacterOwner = Cast<ACharacter>(PawnOwner);
}

bool UCharacterMovementComponent::IsUpdatedSimulatingPhysics() const
{
	return UpdatedPrimitive != nullptr && UpdatedPrimitive->IsSimulatingPhysics();
}

void UCharacterMovementComponent::RegisterComponentTickFunctions(bool bRegister)
{
	Super::RegisterComponentTickFunctions(bRegister);
	// Tick functions are registered with a level, so an owner without one is skipped. The target
	// is set before registration, and the prerequisite makes this tick wait for the component's
	// main tick.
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
	// Taken before any early return. Input left in the pawn would pile up over skipped ticks and
	// then arrive as one large push.
	const FVector InputVector = ConsumeInputVector();
	if (!HasValidData())
	{
		return;
	}
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The parent's tick can change or drop the updated component, so validity is asked again
	// before CharacterOwner is used.
	if (!HasValidData())
	{
		return;
	}
	const ENetRole Role = CharacterOwner->GetLocalRole();
	// Only the authority decides that a character fell out of the world.
	if ((Role == ROLE_Authority && !CharacterOwner->CheckStillInWorld()) || !HasValidData() || IsUpdatedSimulatingPhysics())
	{
		return;
	}
	// Roles are ordered none, simulated proxy, autonomous proxy, authority, so this branch takes
	// the last two.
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
		// On a server, a character driven by a remote player fails the first test. It is not
		// simulated from this tick, since its moves arrive through the ServerMove calls.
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
	// Takes no argument and works from the stored Acceleration, so it must follow the assignment
	// above.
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

// Runs one whole step for the authority's own tick and for any other caller with a time to
// simulate. Everything from the launch to OnMovementUpdated happens inside one movement scope, and
// the values remembered at the end are the baseline for the next step.
void UCharacterMovementComponent::PerformMovement(float DeltaSeconds)
{
	const UWorld* World = GetWorld();
	if (!HasValidData() || World == nullptr)
	{
		return;
	}
	if (MovementMode == MOVE_None || UpdatedComponent->Mobility != EComponentMobility::Movable || IsUpdatedSimulatingPhysics())
	{
		// A launch or displacement queued while movement is impossible is dropped, so it cannot
		// fire much later when a mode is set again.
		PendingLaunchVelocity = FVector::ZeroVector;
		PendingStepDisplacement = FVector::ZeroVector;
		return;
	}
	// Something else moved the character since the last step: its floor is stale.
	bForceNextFloorCheck |= (IsMovingOnGround() && UpdatedComponent->GetComponentLocation() != LastUpdateLocation);

	FVector OldVelocity;
	FVector OldLocation;
	{
		// With deferred updates the sub-moves gather in the scope, and overlaps and attached
		// components are brought up to date once when it closes. The old velocity and location are
		// declared outside because the delegate below still needs them.
		FScopedMovementUpdate ScopedMovementUpdate(UpdatedComponent, bEnableScopedMovementUpdates ? EScopedUpdate::DeferredUpdates : EScopedUpdate::ImmediateUpdates);
		OldVelocity = Velocity;
		OldLocation = UpdatedComponent->GetComponentLocation();
		UpdateCharacterStateBeforeMovement(DeltaSeconds);
		HandlePendingLaunch();
		// Jump input is cleared now, so movement events may set it again for the next step.
		CharacterOwner->ClearJumpInput(DeltaSeconds);
		NumJumpApexAttempts = 0;
		// Must come before the physics, because root motion replaces the Velocity they are about
		// to use.
		TakeAnimRootMotion(DeltaSeconds);
		StartNewPhysics(DeltaSeconds, 0);
		// Hits and landings inside the physics can run game code that destroys the character.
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
			// Runs before bHasRequestedVelocity is cleared, since a character without acceleration
			// may turn toward the requested velocity.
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
	// The next step compares its starting location with this one. Any difference while on the
	// ground forces a fresh floor check.
	LastUpdateLocation = UpdatedComponent->GetComponentLocation();
	LastUpdateRotation = UpdatedComponent->GetComponentQuat();
	LastUpdateVelocity = Velocity;
}

// Starts from cleared parameters, collects what the mesh has gathered and turns it into this
// step's velocity. The rotation part stays in RootMotionParams until ApplyAnimRootMotionRotation
// uses it after the physics. Example: a translation of 10 units in a step of 0.02 s becomes a
// speed of 500 units per second.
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
	// Without time there is no velocity to derive. Clearing also keeps HasAnimRootMotion() false,
	// so the step ends with the normal rotation.
	if (!HasAnimRootMotion() || DeltaSeconds <= 0.f)
	{
		RootMotionParams.Clear();
		return;
	}
	RootMotionParams.ScaleRootMotionTranslation(CharacterOwner->GetAnimRootMotionTranslationScale());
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
		// The turn is in world space, so it multiplies from the left. The zero translation makes
		// this a pure rotation.
		MoveUpdatedComponent(FVector::ZeroVector, Turn * UpdatedComponent->GetComponentQuat(), true, &Hit);
	}
	// Marks the motion as used, so the same turn is not applied again.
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
	// Wrapping the turn between the mesh rotation and its inverse expresses it about world axes.
	// For a mesh yawed by -90 degrees, a local yaw of 30 stays a yaw of 30: -90 + 30 + 90.
	const FQuat WorldRotation = MeshRotation * LocalRootMotionTransform.GetRotation() * MeshRotation.Inverse();
	const FTransform World(WorldRotation, WorldTranslation);
	return ProcessRootMotionPostConvertToWorld.IsBound() ? ProcessRootMotionPostConvertToWorld.Execute(World, this) : World;
}

FVector UCharacterMovementComponent::CalcAnimRootMotionVelocity(const FVector& RootMotionDeltaMove, float DeltaSeconds, const FVector& CurrentVelocity) const
{
	return DeltaSeconds > 0.f ? RootMotionDeltaMove / DeltaSeconds : CurrentVelocity;
}

// Example: root motion of (300, 0, 50) while falling at Z -200 gives (300, 0, -200); in other
// modes the root motion is used whole.
FVector UCharacterMovementComponent::ConstrainAnimRootMotionVelocity(const FVector& RootMotionVelocity, const FVector& CurrentVelocity) const
{
	// Falling keeps gravity's vertical speed.
	return IsFalling() ? FVector(RootMotionVelocity.X, RootMotionVelocity.Y, CurrentVelocity.Z) : RootMotionVelocity;
}

// Reading also empties the store, so only the first taker in a step moves the displacement and a
// second call gets zero.
FVector UCharacterMovementComponent::TakeStepDisplacement()
{
	const FVector Displacement = PendingStepDisplacement;
	PendingStepDisplacement = FVector::ZeroVector;
	return Displacement;
}

// Finds zero, and does nothing, when the mode's physics already took the displacement.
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

// Entry point for mode physics, also usable from within a step that changes mode with time left
// over. Iterations carries the count of sub-steps already spent, so modes handing time to each
// other still stop at MaxSimulationIterations.
void UCharacterMovementComponent::StartNewPhysics(float DeltaTime, int32 Iterations)
{
	if (DeltaTime < MIN_TICK_TIME || Iterations >= MaxSimulationIterations || !HasValidData() || IsUpdatedSimulatingPhysics())
	{
		return;
	}
	// Restored rather than cleared at the end, so a nested call does not tell the outer one that
	// movement is over.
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

// Picks the next sub-step. Taking at most half of a long remainder avoids a tiny last slice: with
// a limit of 0.05, a time of 0.12 is split into 0.05, 0.035 and 0.035. Once the iterations are
// used up, the remainder is returned whole.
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
		// Only custom modes carry a sub-mode; zeroing it elsewhere keeps a stale number from
		// surviving the change.
		NewCustomMode = 0;
	}
	// Setting the current mode again is a no-op: no floor search, no velocity change and no event.
	// A different custom sub-mode does count as a change.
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
	// Entering a ground mode zeroes Velocity.Z. A character that turns out to have no floor gets
	// its old value back, so one dropping at -300 keeps falling at -300.
	const float SavedVelocityZ = Velocity.Z;
	SetMovementMode(DefaultLandMovementMode);
	// Without a floor it falls at once rather than standing in the air for a step.
	if (IsMovingOnGround() && !CurrentFloor.IsWalkableFloor())
	{
		Velocity.Z = SavedVelocityZ;
		SetMovementMode(MOVE_Falling);
	}
}

// On the ground the change takes effect now, and OnMovementModeChanged records it. Otherwise it is
// only remembered as the mode for the next time on the ground.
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
		// The order matters: the floor is searched first without the cached result, the capsule
		// height is then adjusted to it, and the base is taken from it last.
		FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor, false);
		AdjustFloorHeight();
		SetBaseFromFloor(CurrentFloor);
	}
	else
	{
		// Off the ground the old floor no longer holds, and a kept base would still tie the
		// character to what it left.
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
	// Called last, so the character's handler sees velocity, floor and base already settled for
	// the new mode.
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

// Turns the character toward its movement or its controller's rotation by at most the step's
// allowance per axis. Orienting to movement wins when both settings are on.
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
	// Brings the yaw into the same range as the normalized current rotation, so the comparisons
	// below work: 350 becomes -10.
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
		// Turns the short way round and stops at the target. With an allowance of 36 degrees,
		// going from 170 to -170 covers only 20 and arrives in this step.
		DesiredRotation.Yaw = FMath::FixedTurn(CurrentRotation.Yaw, DesiredRotation.Yaw, DeltaRot.Yaw);
	}
	if (!FMath::IsNearlyEqual(CurrentRotation.Roll, DesiredRotation.Roll, AngleTolerance))
	{
		DesiredRotation.Roll = FMath::FixedTurn(CurrentRotation.Roll, DesiredRotation.Roll, DeltaRot.Roll);
	}
	MoveUpdatedComponent(FVector::ZeroVector, DesiredRotation, false);
}

// Gives the largest turn per axis for this step: a yaw rate of 360 over 0.1 s allows 36 degrees. A
// rate of zero allows none, so that axis keeps its angle.
FRotator UCharacterMovementComponent::GetDeltaRotation(float DeltaTime) const
{
	// A negative rate turns at once.
	auto Axis = [DeltaTime](float Rate) { return Rate >= 0.f ? Rate * DeltaTime : 360.f; };
	return FRotator(Axis(RotationRate.Pitch), Axis(RotationRate.Yaw), Axis(RotationRate.Roll));
}

// Acceleration decides first, then a requested velocity; with neither, the current rotation is
// returned and the character keeps its facing. DeltaRotation is passed by reference, so an
// override can also change the turn allowance.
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
		// Queries then block on what the moving component itself blocks on. Without a primitive
		// the caller's responses stay as they were.
		OutResponseParam.CollisionResponse = UpdatedPrimitive->GetCollisionResponseToChannels();
	}
}

// Without a character or capsule both sizes are zero, so callers always receive defined values.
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
	// No sweep is made, so the location must be one the component held before. Moving as a
	// teleport keeps physics from reading the jump back as velocity.
	UpdatedComponent->SetWorldLocationAndRotation(Location, Rotation, false, nullptr, ETeleportType::TeleportPhysics);
}
