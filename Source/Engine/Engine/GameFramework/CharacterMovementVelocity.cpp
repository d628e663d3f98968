// A character's velocity: its input acceleration, speed limits, friction and braking, requested moves, jumps and launches.
#include "GameFramework/CharacterMovementComponent.h"

#include "GameFramework/Character.h"

float UCharacterMovementComponent::GetGravityZ() const
{
	// Scales the inherited gravity, so a base of -980 with GravityScale 0.5 gives -490, and a
	// scale of 0 leaves the fall velocity without any gravity to add.
	return Super::GetGravityZ() * GravityScale;
}

FVector UCharacterMovementComponent::ScaleInputAcceleration(const FVector& InputAcceleration) const
{
	// The clamp keeps diagonal input from being stronger: (1, 1, 0) has length 1.41 and is cut to
	// 1, while a half-pushed stick of length 0.5 still gives half the maximum acceleration.
	return GetMaxAcceleration() * InputAcceleration.GetClampedToMaxSize(1.f);
}

FVector UCharacterMovementComponent::ConstrainInputAcceleration(const FVector& InputAcceleration) const
{
	FVector NewAccel = InputAcceleration;
	// Walking and falling characters do not push themselves up or down.
	if (NewAccel.Z != 0.f && (IsMovingOnGround() || IsFalling()))
	{
		// The rest is not scaled back up: (0.6, 0, 0.8) becomes (0.6, 0, 0), so steep input pushes
		// less.
		NewAccel.Z = 0.f;
	}
	return NewAccel;
}

float UCharacterMovementComponent::ComputeAnalogInputModifier() const
{
	const float MaxAccel = GetMaxAcceleration();
	if (Acceleration.SizeSquared() > 0.f && MaxAccel > SMALL_NUMBER)
	{
		// The inverse of ScaleInputAcceleration: an acceleration of 1024 against a maximum of 2048
		// gives 0.5, which CalcVelocity uses to scale the speed limit.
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
		// Crouching does not lower the limit in the air; only the two ground modes look at it.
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
		// Custom modes end up here too, so CalcVelocity must be given another deceleration for
		// them, or friction alone slows them.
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

// Order matters: the requested move is worked out first against the full speed limit, then input
// scales that limit, then braking or turning changes the velocity, and acceleration is added last
// under its own caps.
void UCharacterMovementComponent::CalcVelocity(float DeltaTime, float Friction, bool bFluid, float BrakingDeceleration)
{
	// Simulated copies take the velocity they are sent.
	if (!HasValidData() || DeltaTime < MIN_TICK_TIME || CharacterOwner->GetLocalRole() == ROLE_SimulatedProxy)
	{
		// The minimum time also protects ApplyRequestedMove, which divides by DeltaTime.
		return;
	}
	// At rest with nothing pushing and nothing asked for, braking has no speed to take and no
	// acceleration adds any: the velocity stays as it is, and a resting crowd skips the limits.
	if (!bFluid && !bForceMaxAccel && !bHasRequestedVelocity && Velocity.IsZero() && Acceleration.IsZero())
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
		// Set even when the returned acceleration is zero, because the request may have written
		// Velocity directly; braking would otherwise take that speed away again.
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
	// With a limit of 600, a modifier of 0.5 and a minimum of 20, input may reach 300. A faster
	// request, say 400, then raises the overall limit to 400, but input alone is still capped at
	// 300 below.
	const float MaxInputSpeed = FMath::Max(MaxSpeed * AnalogInputModifier, GetMinAnalogSpeed());
	MaxSpeed = FMath::Max(RequestedSpeed, MaxInputSpeed);

	// Read only after the forced acceleration above, which can turn zero input into a full push.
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
			// Slowing from 610 to 580 with a limit of 600 is put back to 600 along the old
			// direction; without this the speed would swing around the limit.
			Velocity = OldVelocity.GetSafeNormal() * MaxSpeed;
		}
	}
	else if (!bZeroAcceleration)
	{
		// Friction decides how fast the velocity turns towards the input.
		const FVector AccelDir = Acceleration.GetSafeNormal();
		const float VelSize = Velocity.Size();
		// Turning costs speed: at (600, 0, 0) with input along Y, friction 8 and a 0.05 s tick,
		// the factor is 0.4 and the result is (360, 240, 0), about 433 long. The factor stops at
		// 1, a complete turn, so long ticks cannot overshoot.
		Velocity = Velocity - (Velocity - AccelDir * VelSize) * FMath::Min(DeltaTime * Friction, 1.f);
	}
	if (bFluid)
	{
		// Drag on top of any braking or turning: friction 0.5 over 0.1 s takes 5 percent.
		Velocity = Velocity * (1.f - FMath::Min(Friction * DeltaTime, 1.f));
	}
	if (!bZeroAcceleration)
	{
		// When already too fast, the current speed becomes the cap: acceleration may still steer
		// but adds no speed, and the excess is left for braking to remove gradually.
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
	// The factor applies to whichever friction the caller chose; negative values count as zero, so
	// braking cannot speed the character up.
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
	// Fixed from the starting direction for all sub-steps; the reversal test below relies on the
	// same starting velocity.
	const FVector RevAccel = bZeroBraking ? FVector::ZeroVector : (-BrakingDeceleration * Velocity.GetSafeNormal());
	while (RemainingTime >= MIN_TICK_TIME)
	{
		// A 0.1 s tick runs as about 0.030, 0.030, 0.020 and 0.020: halving the rest avoids a tiny
		// last step. Without friction the deceleration is constant, so one step gives the same
		// result.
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
	// Friction takes a share of the speed and so never quite reaches zero; with a deceleration the
	// stop comes at the higher threshold.
	if (VSizeSq <= KINDA_SMALL_NUMBER || (!bZeroBraking && VSizeSq <= FMath::Square(BRAKE_TO_STOP_VELOCITY)))
	{
		Velocity = FVector::ZeroVector;
	}
}

void UCharacterMovementComponent::RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed)
{
	// A refused request leaves an earlier one in place; StopActiveMovement is what clears it.
	if (MoveVelocity.SizeSquared() < KINDA_SMALL_NUMBER || MoveVelocity.ContainsNaN())
	{
		return;
	}
	RequestedVelocity = MoveVelocity;
	bHasRequestedVelocity = true;
	bRequestedMoveWithMaxSpeed = bForceMaxSpeed;
	if (IsMovingOnGround())
	{
		// Flattened after the length test, so a purely vertical request on the ground is stored as
		// zero and ApplyRequestedMove turns it down.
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
		// The out parameters are untouched on failure, so callers must initialise them, as
		// CalcVelocity does with zeros.
		return false;
	}
	float RequestedSpeed = FMath::Sqrt(RequestedSpeedSquared);
	const FVector RequestedMoveDir = RequestedVelocity / RequestedSpeed;
	// Forcing the maximum also speeds up a slower request: 200 becomes 600 under a limit of 600,
	// whereas otherwise it stays 200.
	RequestedSpeed = bRequestedMoveWithMaxSpeed ? MaxSpeed : FMath::Min(MaxSpeed, RequestedSpeed);
	const FVector MoveVelocity = RequestedMoveDir * RequestedSpeed;
	FVector NewAcceleration = FVector::ZeroVector;
	const float CurrentSpeedSq = Velocity.SizeSquared();
	// The 1 percent margin keeps a character already at the requested speed on this branch: for
	// 400, anything below 404.
	if (bRequestedMoveUseAcceleration && CurrentSpeedSq < FMath::Square(RequestedSpeed * 1.01f))
	{
		// Turn as input acceleration would, then accelerate towards the requested velocity.
		const float VelSize = FMath::Sqrt(CurrentSpeedSq);
		Velocity = Velocity - (Velocity - RequestedMoveDir * VelSize) * FMath::Min(DeltaTime * Friction, 1.f);
		// The acceleration that would reach the target within this tick: from 300 to 400 in 0.1 s
		// is 1000, unless MaxAccel is lower. CalcVelocity applies it later.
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
	// A faster rise is kept: with a jump speed of 420, a character rising at 500 stays at 500, and
	// a falling one starts up at the full 420.
	Velocity.Z = FMath::Max(Velocity.Z, JumpZVelocity);
	SetMovementMode(MOVE_Falling);
	return true;
}

bool UCharacterMovementComponent::CanAttemptJump() const
{
	// Falling is accepted, so this test alone does not rule out a jump in mid-air.
	return IsJumpAllowed() && !bWantsToCrouch && (IsMovingOnGround() || IsFalling());
}

void UCharacterMovementComponent::Launch(const FVector& LaunchVel)
{
	if (MovementMode != MOVE_None && IsActive() && HasValidData() && !LaunchVel.ContainsNaN())
	{
		// Only stored here, until HandlePendingLaunch takes it up; a second launch before that
		// replaces the first rather than adding to it, and a zero launch cancels it.
		PendingLaunchVelocity = LaunchVel;
	}
}

bool UCharacterMovementComponent::HandlePendingLaunch()
{
	if (PendingLaunchVelocity.IsZero() || !HasValidData())
	{
		return false;
	}
	// Replaces the whole velocity, including any sideways speed the character had.
	Velocity = PendingLaunchVelocity;
	SetMovementMode(MOVE_Falling);
	// Zero means nothing is pending, so clearing it keeps the launch from repeating next tick.
	PendingLaunchVelocity = FVector::ZeroVector;
	bForceNextFloorCheck = true;
	return true;
}
