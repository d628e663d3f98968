#include "GameFramework/CharacterMovementComponent.h"

#include "Components/PrimitiveComponent.h"

#include "CollisionQueryParams.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"

namespace CharacterMovementFallingImpl
{
	// A surface whose normal Z is below this counts as vertical.
	constexpr float VerticalSlopeNormalZ = 0.001f;
	const FVector GravityDir(0.f, 0.f, -1.f);
	// How far behind a wall's face the search for its top looks.
	constexpr float WallTopProbeDepth = 2.f;
}

void UCharacterMovementComponent::PhysFalling(float DeltaTime, int32 Iterations)
{
	if (DeltaTime < MIN_TICK_TIME)
	{
		return;
	}
	FVector FallAcceleration = GetFallingLateralAcceleration(DeltaTime);
	FallAcceleration.Z = 0.f;
	const bool bHasLimitedAirControl = ShouldLimitAirControl(DeltaTime, FallAcceleration);
	float RemainingTime = DeltaTime;
	while (RemainingTime >= MIN_TICK_TIME && Iterations < MaxSimulationIterations)
	{
		Iterations++;
		float TimeTick = GetSimulationTimeStep(RemainingTime, Iterations);
		RemainingTime -= TimeTick;
		const FQuat PawnRotation = UpdatedComponent->GetComponentQuat();
		bJustTeleported = false;
		const FVector OldVelocity = Velocity;
		const float MaxDecel = GetMaxBrakingDeceleration();
		{
			// Lateral velocity from the air control acceleration; vertical speed is gravity's.
			TGuardValue<FVector> RestoreAcceleration(Acceleration, FallAcceleration);
			if (!HasAnimRootMotion())
			{
				Velocity.Z = 0.f;
				CalcVelocity(TimeTick, FallingLateralFriction, false, MaxDecel);
				Velocity.Z = OldVelocity.Z;
			}
		}

		const FVector Gravity(0.f, 0.f, GetGravityZ());
		float GravityTime = TimeTick;
		bool bEndingJumpForce = false;
		if (CharacterOwner->JumpForceTimeRemaining > 0.f)
		{
			// A held jump pushes for its remaining time; gravity only acts after it unless told otherwise.
			const float JumpForceTime = FMath::Min(CharacterOwner->JumpForceTimeRemaining, TimeTick);
			GravityTime = bApplyGravityWhileJumping ? TimeTick : FMath::Max(0.f, TimeTick - JumpForceTime);
			CharacterOwner->JumpForceTimeRemaining -= JumpForceTime;
			if (CharacterOwner->JumpForceTimeRemaining <= 0.f)
			{
				CharacterOwner->ResetJumpState();
				bEndingJumpForce = true;
			}
		}
		Velocity = NewFallVelocity(Velocity, Gravity, GravityTime);

		// A sub-step that ends exactly at the apex, so frame rates do not cut off the top.
		if (OldVelocity.Z > 0.f && Velocity.Z <= 0.f && NumJumpApexAttempts < MaxJumpApexAttemptsPerSimulation)
		{
			const FVector DerivedAccel = (Velocity - OldVelocity) / TimeTick;
			if (!FMath::IsNearlyZero(DerivedAccel.Z))
			{
				const float TimeToApex = -OldVelocity.Z / DerivedAccel.Z;
				constexpr float ApexTimeMinimum = 0.0001f;
				if (TimeToApex >= ApexTimeMinimum && TimeToApex < TimeTick)
				{
					Velocity = OldVelocity + DerivedAccel * TimeToApex;
					Velocity.Z = 0.f;
					RemainingTime += TimeTick - TimeToApex;
					TimeTick = TimeToApex;
					Iterations--;
					NumJumpApexAttempts++;
				}
			}
		}
		if (bNotifyApex && Velocity.Z < 0.f)
		{
			bNotifyApex = false;
			CharacterOwner->NotifyJumpApex();
		}

		// Midpoint integration; a jump force that ended in the step moved part of it at constant speed.
		FVector Adjusted = 0.5f * (OldVelocity + Velocity) * TimeTick;
		if (bEndingJumpForce && !bApplyGravityWhileJumping)
		{
			const float NonGravityTime = FMath::Max(0.f, TimeTick - GravityTime);
			Adjusted = (OldVelocity * NonGravityTime) + (0.5f * (OldVelocity + Velocity) * GravityTime);
		}

		// The first sub-step also carries the displacement handed over for this step.
		Adjusted += TakeStepDisplacement();
		FHitResult Hit(1.f);
		SafeMoveUpdatedComponent(Adjusted, PawnRotation, true, Hit);
		if (!HasValidData())
		{
			return;
		}
		float LastMoveTimeSlice = TimeTick;
		float SubTimeTickRemaining = TimeTick * (1.f - Hit.Time);
		if (!Hit.bBlockingHit)
		{
			if (Velocity.SizeSquared2D() <= KINDA_SMALL_NUMBER * 10.f)
			{
				Velocity.X = 0.f;
				Velocity.Y = 0.f;
			}
			continue;
		}
		if (IsValidLandingSpot(UpdatedComponent->GetComponentLocation(), Hit))
		{
			RemainingTime += SubTimeTickRemaining;
			ProcessLanded(Hit, RemainingTime, Iterations);
			return;
		}

		// A wall: a subclass may climb onto what it missed; the climb uses its share of the step.
		if (!Hit.bStartPenetrating)
		{
			FFindFloorResult StepUpFloor;
			FindFloorOnTopOfWall(Hit, StepUpFloor);
			const float StepUpTime = TryFallingStepUp(SubTimeTickRemaining, Adjusted * (1.f - Hit.Time), CharacterMovementFallingImpl::GravityDir, Hit, StepUpFloor);
			if (StepUpTime > 0.f)
			{
				RemainingTime += FMath::Max(0.f, SubTimeTickRemaining - FMath::Min(StepUpTime, SubTimeTickRemaining));
				if (!HasValidData() || !IsFalling())
				{
					return;
				}
				if (StepUpFloor.IsWalkableFloor())
				{
					CurrentFloor = StepUpFloor;
					ProcessLanded(StepUpFloor.HitResult, RemainingTime, Iterations);
					return;
				}
				continue;
			}
		}

		// The deflection uses the final velocity, so the slide carries the whole gravity effect.
		Adjusted = Velocity * TimeTick;
		if (!Hit.bStartPenetrating && ShouldCheckForValidLandingSpot(TimeTick, Adjusted, Hit))
		{
			// An edge on the lower part of the capsule: there may be floor on top of it.
			const FVector PawnLocation = UpdatedComponent->GetComponentLocation();
			FFindFloorResult FloorResult;
			FindFloor(PawnLocation, FloorResult, false);
			if (FloorResult.IsWalkableFloor() && IsValidLandingSpot(PawnLocation, FloorResult.HitResult))
			{
				RemainingTime += SubTimeTickRemaining;
				ProcessLanded(FloorResult.HitResult, RemainingTime, Iterations);
				return;
			}
		}
		HandleImpact(Hit, LastMoveTimeSlice, Adjusted);
		if (!HasValidData() || !IsFalling())
		{
			return;
		}

		// Air control must not push the character up the wall it hit.
		FVector VelocityNoAirControl = OldVelocity;
		FVector AirControlAccel = Acceleration;
		if (bHasLimitedAirControl)
		{
			{
				TGuardValue<FVector> RestoreAcceleration(Acceleration, FVector::ZeroVector);
				TGuardValue<FVector> RestoreVelocity(Velocity, OldVelocity);
				Velocity.Z = 0.f;
				CalcVelocity(TimeTick, FallingLateralFriction, false, MaxDecel);
				VelocityNoAirControl = FVector(Velocity.X, Velocity.Y, OldVelocity.Z);
				VelocityNoAirControl = NewFallVelocity(VelocityNoAirControl, Gravity, GravityTime);
			}
			AirControlAccel = (Velocity - VelocityNoAirControl) / TimeTick;
			const FVector AirControlDeltaV = LimitAirControl(LastMoveTimeSlice, AirControlAccel, Hit, false) * LastMoveTimeSlice;
			Adjusted = (VelocityNoAirControl + AirControlDeltaV) * LastMoveTimeSlice;
		}

		const FVector OldHitNormal = Hit.Normal;
		const FVector OldHitImpactNormal = Hit.ImpactNormal;
		FVector Delta = ComputeSlideVector(Adjusted, 1.f - Hit.Time, OldHitNormal, Hit);
		if (SubTimeTickRemaining > KINDA_SMALL_NUMBER && !bJustTeleported)
		{
			Velocity = Delta / SubTimeTickRemaining;
		}
		if (SubTimeTickRemaining > KINDA_SMALL_NUMBER && (Delta | Adjusted) > 0.f)
		{
			SafeMoveUpdatedComponent(Delta, PawnRotation, true, Hit);
			if (Hit.bBlockingHit)
			{
				// A second wall.
				LastMoveTimeSlice = SubTimeTickRemaining;
				SubTimeTickRemaining = SubTimeTickRemaining * (1.f - Hit.Time);
				if (IsValidLandingSpot(UpdatedComponent->GetComponentLocation(), Hit))
				{
					RemainingTime += SubTimeTickRemaining;
					ProcessLanded(Hit, RemainingTime, Iterations);
					return;
				}
				HandleImpact(Hit, LastMoveTimeSlice, Delta);
				if (!HasValidData() || !IsFalling())
				{
					return;
				}
				if (bHasLimitedAirControl && Hit.Normal.Z > CharacterMovementFallingImpl::VerticalSlopeNormalZ)
				{
					Delta = ComputeSlideVector(VelocityNoAirControl * LastMoveTimeSlice, 1.f, OldHitNormal, Hit);
				}
				TwoWallAdjust(Delta, Hit, OldHitNormal);
				if (bHasLimitedAirControl)
				{
					const FVector AirControlDeltaV = LimitAirControl(SubTimeTickRemaining, AirControlAccel, Hit, false) * SubTimeTickRemaining;
					// Not back into the first wall.
					if (FVector::DotProduct(AirControlDeltaV, OldHitNormal) > 0.f)
					{
						Delta += AirControlDeltaV * SubTimeTickRemaining;
					}
				}
				if (SubTimeTickRemaining > KINDA_SMALL_NUMBER && !bJustTeleported)
				{
					Velocity = Delta / SubTimeTickRemaining;
				}
				// Straddling two slopes, neither of which carries it.
				const bool bDitch = OldHitImpactNormal.Z > 0.f && Hit.ImpactNormal.Z > 0.f && FMath::Abs(Delta.Z) <= KINDA_SMALL_NUMBER && (Hit.ImpactNormal | OldHitImpactNormal) < 0.f;
				SafeMoveUpdatedComponent(Delta, PawnRotation, true, Hit);
				if (Hit.Time == 0.f)
				{
					// Stuck: a side step.
					FVector SideDelta = (OldHitNormal + Hit.ImpactNormal).GetSafeNormal2D();
					if (SideDelta.IsNearlyZero())
					{
						SideDelta = FVector(OldHitNormal.Y, -OldHitNormal.X, 0.f).GetSafeNormal();
					}
					SafeMoveUpdatedComponent(SideDelta, PawnRotation, true, Hit);
				}
				if (bDitch || IsValidLandingSpot(UpdatedComponent->GetComponentLocation(), Hit) || Hit.Time == 0.f)
				{
					RemainingTime = 0.f;
					ProcessLanded(Hit, RemainingTime, Iterations);
					return;
				}
			}
		}
		if (Velocity.SizeSquared2D() <= KINDA_SMALL_NUMBER * 10.f)
		{
			Velocity.X = 0.f;
			Velocity.Y = 0.f;
		}
	}
}

void UCharacterMovementComponent::FindFloorOnTopOfWall(const FHitResult& WallHit, FFindFloorResult& OutFloor) const
{
	OutFloor.Clear();
	const UWorld* World = GetWorld();
	if (World == nullptr || !WallHit.bBlockingHit || UpdatedComponent == nullptr)
	{
		return;
	}
	float PawnRadius = 0.f;
	float PawnHalfHeight = 0.f;
	GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);
	// Straight down just behind the face that was hit, from the step height above the feet to the feet.
	const FVector Into = -WallHit.ImpactNormal.GetSafeNormal2D() * CharacterMovementFallingImpl::WallTopProbeDepth;
	const float FeetZ = UpdatedComponent->GetComponentLocation().Z - PawnHalfHeight;
	const FVector Start(WallHit.ImpactPoint.X + Into.X, WallHit.ImpactPoint.Y + Into.Y, FeetZ + MaxStepHeight);
	const FVector End(Start.X, Start.Y, FeetZ - MAX_FLOOR_DIST);
	FCollisionQueryParams Params(TEXT("FindFloorOnTopOfWall"), false, CharacterOwner);
	FCollisionResponseParams ResponseParam;
	InitCollisionParams(Params, ResponseParam);
	const ECollisionChannel Channel = UpdatedPrimitive != nullptr ? UpdatedPrimitive->GetCollisionObjectType() : ECC_Pawn;
	FHitResult TopHit(1.f);
	if (World->LineTraceSingleByChannel(TopHit, Start, End, Channel, Params, ResponseParam) && !TopHit.bStartPenetrating && IsWalkable(TopHit))
	{
		// A floor of its own (a line trace keeps a sweep's hit, and there is none): the top's surface,
		// its distance the feet's height above it (negative: the feet are below the top).
		OutFloor.SetFromSweep(TopHit, FeetZ - TopHit.ImpactPoint.Z, true);
	}
}

FVector UCharacterMovementComponent::NewFallVelocity(const FVector& InitialVelocity, const FVector& Gravity, float DeltaTime) const
{
	FVector Result = InitialVelocity;
	if (DeltaTime <= 0.f)
	{
		return Result;
	}
	Result += Gravity * DeltaTime;
	// Only the part along gravity is limited by the terminal speed.
	const float TerminalLimit = FMath::Abs(TerminalVelocity);
	if (Result.SizeSquared() > FMath::Square(TerminalLimit))
	{
		const FVector GravityDir = Gravity.GetSafeNormal();
		if ((Result | GravityDir) > TerminalLimit)
		{
			Result = FVector::PointPlaneProject(Result, FVector::ZeroVector, GravityDir) + GravityDir * TerminalLimit;
		}
	}
	return Result;
}

FVector UCharacterMovementComponent::GetFallingLateralAcceleration(float DeltaTime)
{
	FVector FallAcceleration(Acceleration.X, Acceleration.Y, 0.f);
	// A falling character has little say in where it goes.
	if (FallAcceleration.SizeSquared2D() > 0.f)
	{
		FallAcceleration = GetAirControl(DeltaTime, AirControl, FallAcceleration);
		FallAcceleration = FallAcceleration.GetClampedToMaxSize(GetMaxAcceleration());
	}
	return FallAcceleration;
}

FVector UCharacterMovementComponent::GetAirControl(float DeltaTime, float TickAirControl, const FVector& FallAcceleration)
{
	if (TickAirControl != 0.f)
	{
		TickAirControl = BoostAirControl(DeltaTime, TickAirControl, FallAcceleration);
	}
	return TickAirControl * FallAcceleration;
}

float UCharacterMovementComponent::BoostAirControl(float DeltaTime, float TickAirControl, const FVector& FallAcceleration)
{
	// More control while nearly still, so a jump on the spot can still be steered.
	if (AirControlBoostMultiplier > 0.f && Velocity.SizeSquared2D() < FMath::Square(AirControlBoostVelocityThreshold))
	{
		TickAirControl = FMath::Min(1.f, AirControlBoostMultiplier * TickAirControl);
	}
	return TickAirControl;
}

bool UCharacterMovementComponent::ShouldLimitAirControl(float DeltaTime, const FVector& FallAcceleration) const
{
	return FallAcceleration.SizeSquared2D() > 0.f;
}

FVector UCharacterMovementComponent::LimitAirControl(float DeltaTime, const FVector& FallAcceleration, const FHitResult& HitResult, bool bCheckForValidLandingSpot)
{
	FVector Result(FallAcceleration);
	if (HitResult.IsValidBlockingHit() && HitResult.Normal.Z > CharacterMovementFallingImpl::VerticalSlopeNormalZ)
	{
		if (!bCheckForValidLandingSpot || !IsValidLandingSpot(HitResult.Location, HitResult))
		{
			// Along the wall, not into it, which could push it up.
			if (FVector::DotProduct(FallAcceleration, HitResult.Normal) < 0.f)
			{
				Result = FVector::VectorPlaneProject(FallAcceleration, HitResult.Normal.GetSafeNormal2D());
			}
		}
	}
	else if (HitResult.bStartPenetrating)
	{
		return FVector::DotProduct(Result, HitResult.Normal) > 0.f ? Result : FVector::ZeroVector;
	}
	return Result;
}

bool UCharacterMovementComponent::IsValidLandingSpot(const FVector& CapsuleLocation, const FHitResult& Hit) const
{
	if (!Hit.bBlockingHit)
	{
		return false;
	}
	if (!Hit.bStartPenetrating)
	{
		if (!IsWalkable(Hit))
		{
			return false;
		}
		float PawnRadius = 0.f;
		float PawnHalfHeight = 0.f;
		GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);
		// A hit above the lower hemisphere is a wall slid along, not a floor.
		const float LowerHemisphereZ = Hit.Location.Z - PawnHalfHeight + PawnRadius;
		if (Hit.ImpactPoint.Z >= LowerHemisphereZ || !IsWithinEdgeTolerance(Hit.Location, Hit.ImpactPoint, PawnRadius))
		{
			return false;
		}
	}
	else if (Hit.Normal.Z < KINDA_SMALL_NUMBER)
	{
		// Out of a wall sideways: no landing.
		return false;
	}
	FFindFloorResult FloorResult;
	FindFloor(CapsuleLocation, FloorResult, false, &Hit);
	return FloorResult.IsWalkableFloor();
}

bool UCharacterMovementComponent::ShouldCheckForValidLandingSpot(float DeltaTime, const FVector& Delta, const FHitResult& Hit) const
{
	// The edge of a surface on the lower capsule: a downward look may find its top.
	if (Hit.Normal.Z > KINDA_SMALL_NUMBER && !Hit.Normal.Equals(Hit.ImpactNormal))
	{
		float PawnRadius = 0.f;
		float PawnHalfHeight = 0.f;
		GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);
		return IsWithinEdgeTolerance(UpdatedComponent->GetComponentLocation(), Hit.ImpactPoint, PawnRadius);
	}
	return false;
}

void UCharacterMovementComponent::ProcessLanded(const FHitResult& Hit, float RemainingTime, int32 Iterations)
{
	if (CharacterOwner != nullptr && CharacterOwner->ShouldNotifyLanded(Hit))
	{
		CharacterOwner->Landed(Hit);
	}
	if (IsFalling())
	{
		SetPostLandedPhysics(Hit);
	}
	StartNewPhysics(RemainingTime, Iterations);
}

void UCharacterMovementComponent::SetPostLandedPhysics(const FHitResult& Hit)
{
	if (CharacterOwner == nullptr)
	{
		return;
	}
	if (DefaultLandMovementMode == MOVE_Walking || DefaultLandMovementMode == MOVE_NavWalking || DefaultLandMovementMode == MOVE_Falling)
	{
		SetMovementMode(GroundMovementMode);
	}
	else
	{
		SetDefaultMovementMode();
	}
}

void UCharacterMovementComponent::PhysFlying(float DeltaTime, int32 Iterations)
{
	if (DeltaTime < MIN_TICK_TIME)
	{
		return;
	}
	if (!HasAnimRootMotion())
	{
		CalcVelocity(DeltaTime, 0.5f * FluidFriction, true, GetMaxBrakingDeceleration());
	}
	Iterations++;
	bJustTeleported = false;
	FVector OldLocation = UpdatedComponent->GetComponentLocation();
	const FVector Adjusted = Velocity * DeltaTime;
	FHitResult Hit(1.f);
	SafeMoveUpdatedComponent(Adjusted, UpdatedComponent->GetComponentQuat(), true, Hit);
	if (Hit.Time < 1.f)
	{
		const FVector GravDir = CharacterMovementFallingImpl::GravityDir;
		const float UpDown = GravDir | Velocity.GetSafeNormal();
		bool bSteppedUp = false;
		// A low wall met nearly horizontally is stepped over.
		if (FMath::Abs(Hit.ImpactNormal.Z) < 0.2f && UpDown < 0.5f && UpDown > -0.2f && CanStepUp(Hit))
		{
			const float StepZ = UpdatedComponent->GetComponentLocation().Z;
			bSteppedUp = StepUp(GravDir, Adjusted * (1.f - Hit.Time), Hit);
			if (bSteppedUp)
			{
				OldLocation.Z = UpdatedComponent->GetComponentLocation().Z + (OldLocation.Z - StepZ);
			}
		}
		if (!bSteppedUp)
		{
			HandleImpact(Hit, DeltaTime, Adjusted);
			SlideAlongSurface(Adjusted, 1.f - Hit.Time, Hit.Normal, Hit, true);
		}
	}
	if (!bJustTeleported)
	{
		Velocity = (UpdatedComponent->GetComponentLocation() - OldLocation) / DeltaTime;
	}
}
