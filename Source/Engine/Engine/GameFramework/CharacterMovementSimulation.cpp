// Simulated copies of other machines' characters. Between updates a copy moves on by its
// replicated velocity; a received movement mode is applied (ApplyNetworkMovementMode) at its next
// simulated tick, before UpdateProxyAcceleration and the move. Walking and falling copies find
// their own floor: one that falls onto a walkable floor lands through SetPostLandedPhysics.
// A received location moves the capsule at once; SmoothCorrection keeps the mesh where it was
// and SmoothClientPosition eases it back onto the capsule.

#include "GameFramework/CharacterMovementComponent.h"

#include "Components/PrimitiveComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"

namespace
{
	// Whether a received movement mode is one of standing on the ground.
	bool IsGroundMode(uint8 ReceivedMode)
	{
		TEnumAsByte<EMovementMode> Mode;
		uint8 CustomMode = 0;
		TEnumAsByte<EMovementMode> GroundMode;
		return UCharacterMovementComponent::UnpackNetworkMovementMode(ReceivedMode, Mode, CustomMode, GroundMode)
			&& (Mode == MOVE_Walking || Mode == MOVE_NavWalking);
	}
}

void UCharacterMovementComponent::SimulatedTick(float DeltaSeconds)
{
	if (!HasValidData())
	{
		return;
	}
	SimulateMovement(DeltaSeconds);
	if (!bNetworkSmoothingComplete)
	{
		SmoothClientPosition(DeltaSeconds);
	}
}

void UCharacterMovementComponent::SimulateMovement(float DeltaSeconds)
{
	if (!HasValidData() || UpdatedComponent->Mobility != EComponentMobility::Movable || IsUpdatedSimulatingPhysics())
	{
		return;
	}
	const bool bIsSimulatedProxy = CharacterOwner->GetLocalRole() == ROLE_SimulatedProxy;
	const FRepMovement& RepMovement = CharacterOwner->GetReplicatedMovement();
	// Nothing to go by before the first update.
	if (bIsSimulatedProxy && RepMovement.Location.IsZero() && RepMovement.Rotation.IsZero() && RepMovement.LinearVelocity.IsZero())
	{
		return;
	}
	FVector OldVelocity;
	FVector OldLocation;
	{
		FScopedMovementUpdate ScopedMovementUpdate(UpdatedComponent, bEnableScopedMovementUpdates ? EScopedUpdate::DeferredUpdates : EScopedUpdate::ImmediateUpdates);
		if (bIsSimulatedProxy)
		{
			if (bNetworkUpdateReceived)
			{
				bNetworkUpdateReceived = false;
				if (bNetworkMovementModeChanged)
				{
					bNetworkMovementModeChanged = false;
					ApplyNetworkMovementMode(CharacterOwner->GetReplicatedMovementMode());
				}
				else if (bJustTeleported || bForceNextFloorCheck)
				{
					bJustTeleported = false;
					UpdateFloorFromAdjustment();
				}
			}
			else if (bForceNextFloorCheck)
			{
				UpdateFloorFromAdjustment();
			}
		}
		UpdateCharacterStateBeforeMovement(DeltaSeconds);
		if (MovementMode != MOVE_None)
		{
			HandlePendingLaunch();
		}
		PendingLaunchVelocity = FVector::ZeroVector;
		if (MovementMode == MOVE_None)
		{
			return;
		}
		// Where the server says it stands, it stands: a floor missing here (a room this client has
		// not streamed in yet) must not drop it, as the server sends no update to put it back
		// while its copy there does not move.
		const bool bStandsOnServer = bIsSimulatedProxy && RepMovement.LinearVelocity.IsZero() && IsGroundMode(CharacterOwner->GetReplicatedMovementMode());
		const bool bSimGravityDisabled = bIsSimulatedProxy && (CharacterOwner->bSimGravityDisabled || bStandsOnServer);
		// On the ground with no replicated velocity it stands: it may get no further update.
		if (bSimGravityDisabled || (bIsSimulatedProxy && IsMovingOnGround() && RepMovement.LinearVelocity.IsZero()))
		{
			Velocity = FVector::ZeroVector;
		}
		OldVelocity = Velocity;
		OldLocation = UpdatedComponent->GetComponentLocation();
		UpdateProxyAcceleration();

		FStepDownResult StepDownResult;
		MoveSmooth(Velocity, DeltaSeconds, &StepDownResult);
		if (IsMovingOnGround() || MovementMode == MOVE_Falling)
		{
			if (StepDownResult.bComputedFloor)
			{
				CurrentFloor = StepDownResult.FloorResult;
			}
			else if (Velocity.Z <= 0.f)
			{
				FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor, Velocity.IsZero(), nullptr);
			}
			else
			{
				CurrentFloor.Clear();
			}
			if (!CurrentFloor.IsWalkableFloor())
			{
				if (!bSimGravityDisabled && (Velocity.Z <= 0.f || bApplyGravityWhileJumping || !CharacterOwner->IsJumpProvidingForce()))
				{
					Velocity = NewFallVelocity(Velocity, FVector(0.f, 0.f, GetGravityZ()), DeltaSeconds);
				}
				SetMovementMode(MOVE_Falling);
			}
			else if (IsMovingOnGround())
			{
				AdjustFloorHeight();
				CharacterOwner->SetBase(CurrentFloor.HitResult.GetComponent(), CurrentFloor.HitResult.BoneName);
			}
			else if (MovementMode == MOVE_Falling)
			{
				if (CurrentFloor.FloorDist <= MIN_FLOOR_DIST || (bSimGravityDisabled && CurrentFloor.FloorDist <= MAX_FLOOR_DIST))
				{
					SetPostLandedPhysics(CurrentFloor.HitResult);
				}
				else
				{
					if (!bSimGravityDisabled)
					{
						Velocity = NewFallVelocity(Velocity, FVector(0.f, 0.f, GetGravityZ()), DeltaSeconds);
					}
					CurrentFloor.Clear();
				}
			}
		}
		UpdateComponentVelocity();
		bJustTeleported = false;
		bHasRequestedVelocity = false;
		OnMovementUpdated(DeltaSeconds, OldLocation, OldVelocity);
	}
	CallMovementUpdateDelegate(DeltaSeconds, OldLocation, OldVelocity);
	LastUpdateLocation = UpdatedComponent->GetComponentLocation();
	LastUpdateRotation = UpdatedComponent->GetComponentQuat();
	LastUpdateVelocity = Velocity;
}

void UCharacterMovementComponent::MoveSmooth(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult)
{
	if (!HasValidData())
	{
		return;
	}
	// Custom modes may move without velocity.
	if (MovementMode == MOVE_Custom)
	{
		FScopedMovementUpdate ScopedMovementUpdate(UpdatedComponent, bEnableScopedMovementUpdates ? EScopedUpdate::DeferredUpdates : EScopedUpdate::ImmediateUpdates);
		PhysCustom(DeltaSeconds, 0);
		return;
	}
	const FVector Delta = InVelocity * DeltaSeconds;
	if (Delta.IsZero())
	{
		return;
	}
	FScopedMovementUpdate ScopedMovementUpdate(UpdatedComponent, bEnableScopedMovementUpdates ? EScopedUpdate::DeferredUpdates : EScopedUpdate::ImmediateUpdates);
	if (IsMovingOnGround())
	{
		MoveAlongFloor(InVelocity, DeltaSeconds, OutStepDownResult);
		return;
	}
	FHitResult Hit(1.f);
	SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, Hit);
	if (!Hit.IsValidBlockingHit())
	{
		return;
	}
	bool bSteppedUp = false;
	if (IsFlying() && CanStepUp(Hit) && FMath::Abs(Hit.ImpactNormal.Z) < 0.2f)
	{
		const FVector GravDir(0.f, 0.f, -1.f);
		const float UpDown = GravDir | Delta.GetSafeNormal();
		if (UpDown < 0.5f && UpDown > -0.2f)
		{
			bSteppedUp = StepUp(GravDir, Delta * (1.f - Hit.Time), Hit, nullptr);
		}
	}
	if (!bSteppedUp)
	{
		SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit, false);
	}
}

void UCharacterMovementComponent::UpdateProxyAcceleration()
{
	// Acceleration is not sent: the direction of the velocity stands for it.
	Acceleration = Velocity.GetSafeNormal();
	AnalogInputModifier = 1.f;
}

void UCharacterMovementComponent::SmoothCorrection(const FVector& OldLocation, const FQuat& OldRotation, const FVector& NewLocation, const FQuat& NewRotation)
{
	if (!HasValidData())
	{
		return;
	}
	const bool bIsSimulatedProxy = CharacterOwner->GetLocalRole() == ROLE_SimulatedProxy;
	const bool bIsRemoteAutoProxy = CharacterOwner->GetRemoteRole() == ROLE_AutonomousProxy;
	if (!bIsSimulatedProxy && !bIsRemoteAutoProxy)
	{
		return;
	}
	USkeletalMeshComponent* Mesh = CharacterOwner->GetMesh();
	FNetworkPredictionData_Client_Character* ClientData = static_cast<FNetworkPredictionData_Client_Character*>(GetPredictionData_Client());
	if (Mesh == nullptr || GetNetMode() == NM_Standalone)
	{
		UpdatedComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, false, nullptr, ETeleportType::TeleportPhysics);
		bNetworkSmoothingComplete = true;
		return;
	}
	if (bNetworkSmoothingComplete)
	{
		ClientData->OriginalMeshTranslationOffset = Mesh->GetRelativeLocation();
	}
	bNetworkSmoothingComplete = false;
	// The mesh stays, the capsule moves: the offset grows by the move, up to a limit; a jump
	// beyond the no-smoothing distance is taken at once.
	const FVector NewToOld = OldLocation - NewLocation;
	const float DistSq = NewToOld.SizeSquared();
	if (DistSq > FMath::Square(ClientData->MaxSmoothNetUpdateDist))
	{
		ClientData->MeshTranslationOffset = DistSq > FMath::Square(ClientData->NoSmoothNetUpdateDist) ? FVector::ZeroVector : ClientData->MeshTranslationOffset + ClientData->MaxSmoothNetUpdateDist * NewToOld.GetSafeNormal();
	}
	else
	{
		ClientData->MeshTranslationOffset = ClientData->MeshTranslationOffset + NewToOld;
	}
	if (bIsSimulatedProxy && NewLocation != OldLocation)
	{
		UpdatedComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, false, nullptr, ETeleportType::TeleportPhysics);
	}
	Mesh->SetRelativeLocation(ClientData->OriginalMeshTranslationOffset + UpdatedComponent->GetComponentQuat().UnrotateVector(ClientData->MeshTranslationOffset));
}

void UCharacterMovementComponent::SmoothClientPosition(float DeltaSeconds)
{
	if (!HasValidData() || bNetworkSmoothingComplete)
	{
		return;
	}
	USkeletalMeshComponent* Mesh = CharacterOwner->GetMesh();
	FNetworkPredictionData_Client_Character* ClientData = static_cast<FNetworkPredictionData_Client_Character*>(GetPredictionData_Client());
	if (Mesh == nullptr)
	{
		bNetworkSmoothingComplete = true;
		return;
	}
	const float SmoothTime = IsNetMode(NM_ListenServer) ? ListenServerNetworkSimulatedSmoothLocationTime : NetworkSimulatedSmoothLocationTime;
	// Exponential: the offset loses DeltaSeconds / SmoothTime of itself per tick.
	const float Alpha = SmoothTime > 0.f ? FMath::Clamp(DeltaSeconds / SmoothTime, 0.f, 1.f) : 1.f;
	ClientData->MeshTranslationOffset = ClientData->MeshTranslationOffset * (1.f - Alpha);
	if (ClientData->MeshTranslationOffset.SizeSquared() <= 1e-4f)
	{
		ClientData->MeshTranslationOffset = FVector::ZeroVector;
		bNetworkSmoothingComplete = true;
	}
	Mesh->SetRelativeLocation(ClientData->OriginalMeshTranslationOffset + UpdatedComponent->GetComponentQuat().UnrotateVector(ClientData->MeshTranslationOffset));
}
