#include "GameFramework/CharacterMovementComponent.h"

#include "Components/PrimitiveComponent.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"

namespace CharacterMovementWalkingImpl
{
	// A step side flatter than this is a slope, not a step.
	constexpr float MaxStepSideZ = 0.08f;
	const FVector DownDir(0.f, 0.f, -1.f);
}

void UCharacterMovementComponent::PhysWalking(float DeltaTime, int32 Iterations)
{
	if (DeltaTime < MIN_TICK_TIME)
	{
		return;
	}
	const bool bCanMove = CharacterOwner != nullptr && (CharacterOwner->GetController() != nullptr || bRunPhysicsWithNoController || CharacterOwner->GetLocalRole() == ROLE_SimulatedProxy);
	if (!bCanMove)
	{
		Acceleration = FVector::ZeroVector;
		Velocity = FVector::ZeroVector;
		return;
	}
	if (UpdatedPrimitive != nullptr && !UpdatedPrimitive->IsQueryCollisionEnabled())
	{
		SetMovementMode(MOVE_Walking);
		return;
	}
	bJustTeleported = false;
	bool bCheckedFall = false;
	bool bTriedLedgeMove = false;
	float RemainingTime = DeltaTime;
	while (RemainingTime >= MIN_TICK_TIME && Iterations < MaxSimulationIterations && HasValidData())
	{
		Iterations++;
		bJustTeleported = false;
		const float TimeTick = GetSimulationTimeStep(RemainingTime, Iterations);
		RemainingTime -= TimeTick;

		UPrimitiveComponent* const OldBase = CharacterOwner->GetMovementBase();
		const FVector PreviousBaseLocation = OldBase != nullptr ? OldBase->GetComponentLocation() : FVector::ZeroVector;
		const FVector OldLocation = UpdatedComponent->GetComponentLocation();
		const FFindFloorResult OldFloor = CurrentFloor;

		MaintainHorizontalGroundVelocity();
		const FVector OldVelocity = Velocity;
		Acceleration.Z = 0.f;
		if (!HasAnimRootMotion())
		{
			CalcVelocity(TimeTick, GroundFriction, false, GetMaxBrakingDeceleration());
		}

		// The first sub-step also carries the displacement handed over for this step, in the same
		// sweep; it is not speed the character keeps.
		const FVector Carried = TakeStepDisplacement();
		const FVector Delta = TimeTick * Velocity + FVector(Carried.X, Carried.Y, 0.f);
		const bool bZeroDelta = Delta.IsNearlyZero();
		bool bSteppedDownToFloor = false;
		if (bZeroDelta)
		{
			RemainingTime = 0.f;
		}
		else
		{
			// Only a move can step down and find its floor on the way: a character at rest skips
			// making the result it would never fill.
			FStepDownResult StepDownResult;
			MoveAlongFloor(Delta / TimeTick, TimeTick, &StepDownResult);
			if (IsFalling())
			{
				// Something made it jump: the rest of the step falls.
				const float DesiredDist = Delta.Size();
				if (DesiredDist > KINDA_SMALL_NUMBER)
				{
					const float ActualDist = (UpdatedComponent->GetComponentLocation() - OldLocation).Size2D();
					RemainingTime += TimeTick * (1.f - FMath::Min(1.f, ActualDist / DesiredDist));
				}
				StartNewPhysics(RemainingTime, Iterations);
				return;
			}
			if (StepDownResult.bComputedFloor)
			{
				CurrentFloor = StepDownResult.FloorResult;
				bSteppedDownToFloor = true;
			}
		}
		if (!bSteppedDownToFloor)
		{
			FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor, bZeroDelta, nullptr);
		}

		if (!CurrentFloor.IsWalkableFloor())
		{
			// A ledge: the character stays on it when it may not walk off or wants to stay.
			const FVector GravDir = CharacterMovementWalkingImpl::DownDir;
			const bool bCheckLedges = !CanWalkOffLedges() || WantsToWalkOnLedge(GravDir, OldFloor, CurrentFloor);
			if (bCheckLedges && !CurrentFloor.HitResult.bStartPenetrating)
			{
				const FVector NewDelta = bTriedLedgeMove ? FVector::ZeroVector : GetLedgeMove(OldLocation, Delta, GravDir, OldFloor, CurrentFloor);
				if (!NewDelta.IsZero())
				{
					RevertMove(OldLocation, OldBase, PreviousBaseLocation, OldFloor, false);
					// One ledge move per step: a second failure stops.
					bTriedLedgeMove = true;
					Velocity = NewDelta / TimeTick;
					RemainingTime += TimeTick;
					continue;
				}
				// Nothing to stand on where it was either: it must fall.
				const bool bMustJump = bZeroDelta || OldBase == nullptr || (!OldBase->IsQueryCollisionEnabled() && MovementBaseUtility::IsDynamicBase(OldBase));
				if (bMustJump && CheckFall(OldFloor, CurrentFloor.HitResult, Delta, OldLocation, RemainingTime, TimeTick, Iterations, true))
				{
					return;
				}
				RevertMove(OldLocation, OldBase, PreviousBaseLocation, OldFloor, true);
				RemainingTime = 0.f;
				break;
			}
		}

		if (CurrentFloor.IsWalkableFloor())
		{
			if (ShouldCatchAir(OldFloor, CurrentFloor))
			{
				HandleWalkingOffLedge(OldFloor.HitResult.ImpactNormal, OldFloor.HitResult.Normal, OldLocation, TimeTick);
				if (IsMovingOnGround())
				{
					StartFalling(Iterations, RemainingTime, TimeTick, Delta, OldLocation);
				}
				return;
			}
			AdjustFloorHeight();
			SetBaseFromFloor(CurrentFloor);
		}
		else if (CurrentFloor.HitResult.bStartPenetrating && RemainingTime <= 0.f)
		{
			// The floor search started inside the floor: pop out of it rather than fall.
			FHitResult Hit(CurrentFloor.HitResult);
			Hit.TraceEnd = Hit.TraceStart + FVector(0.f, 0.f, MAX_FLOOR_DIST);
			const FVector RequestedAdjustment = GetPenetrationAdjustment(Hit);
			ResolvePenetration(RequestedAdjustment, Hit, UpdatedComponent->GetComponentQuat());
			bForceNextFloorCheck = true;
		}

		if (!CurrentFloor.IsWalkableFloor() && !CurrentFloor.HitResult.bStartPenetrating)
		{
			const bool bMustJump = bJustTeleported || bZeroDelta || OldBase == nullptr || (!OldBase->IsQueryCollisionEnabled() && MovementBaseUtility::IsDynamicBase(OldBase));
			if ((bMustJump || !bCheckedFall) && CheckFall(OldFloor, CurrentFloor.HitResult, Delta, OldLocation, RemainingTime, TimeTick, Iterations, bMustJump))
			{
				return;
			}
			bCheckedFall = true;
		}

		if (IsMovingOnGround() && !bJustTeleported && TimeTick >= MIN_TICK_TIME)
		{
			// The velocity is what the move achieved, less the carried displacement's share of it.
			const FVector Achieved = UpdatedComponent->GetComponentLocation() - OldLocation;
			const float Wanted = Delta.Size2D();
			const float Share = Wanted > KINDA_SMALL_NUMBER ? FMath::Min(Achieved.Size2D() / Wanted, 1.f) : 0.f;
			Velocity = (Achieved - FVector(Carried.X, Carried.Y, 0.f) * Share) / TimeTick;
			MaintainHorizontalGroundVelocity();
		}
		// A step that moved nothing would not move in later iterations either.
		if (UpdatedComponent->GetComponentLocation() == OldLocation)
		{
			RemainingTime = 0.f;
			break;
		}
		(void)OldVelocity;
	}
	if (IsMovingOnGround())
	{
		MaintainHorizontalGroundVelocity();
	}
}

void UCharacterMovementComponent::MaintainHorizontalGroundVelocity()
{
	if (Velocity.Z == 0.f)
	{
		return;
	}
	if (bMaintainHorizontalGroundVelocity)
	{
		Velocity.Z = 0.f;
	}
	else
	{
		Velocity = Velocity.GetSafeNormal2D() * Velocity.Size();
	}
}

void UCharacterMovementComponent::MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult)
{
	if (!CurrentFloor.IsWalkableFloor())
	{
		return;
	}
	const FVector Delta = FVector(InVelocity.X, InVelocity.Y, 0.f) * DeltaSeconds;
	FHitResult Hit(1.f);
	FVector RampVector = ComputeGroundMovementDelta(Delta, CurrentFloor.HitResult, CurrentFloor.bLineTrace);
	SafeMoveUpdatedComponent(RampVector, UpdatedComponent->GetComponentQuat(), true, Hit);
	float LastMoveTimeSlice = DeltaSeconds;
	if (Hit.bStartPenetrating)
	{
		// Deflect off what it is stuck in rather than stand still for the step.
		HandleImpact(Hit);
		SlideAlongSurface(Delta, 1.f, Hit.Normal, Hit, true);
		if (Hit.bStartPenetrating)
		{
			OnCharacterStuckInGeometry(&Hit);
		}
		return;
	}
	if (!Hit.IsValidBlockingHit())
	{
		return;
	}
	float PercentTimeApplied = Hit.Time;
	if (Hit.Time > 0.f && Hit.Normal.Z > KINDA_SMALL_NUMBER && IsWalkable(Hit))
	{
		// Another walkable ramp: the rest of the move follows it.
		const float InitialPercentRemaining = 1.f - PercentTimeApplied;
		RampVector = ComputeGroundMovementDelta(Delta * InitialPercentRemaining, Hit, false);
		LastMoveTimeSlice = InitialPercentRemaining * LastMoveTimeSlice;
		SafeMoveUpdatedComponent(RampVector, UpdatedComponent->GetComponentQuat(), true, Hit);
		const float SecondHitPercent = Hit.Time * InitialPercentRemaining;
		PercentTimeApplied = FMath::Clamp(PercentTimeApplied + SecondHitPercent, 0.f, 1.f);
	}
	if (!Hit.IsValidBlockingHit())
	{
		return;
	}
	const UPrimitiveComponent* Base = CharacterOwner->GetMovementBase();
	if (CanStepUp(Hit) || (Base != nullptr && Base->GetOwner() == Hit.GetActor()))
	{
		const FVector PreStepUpLocation = UpdatedComponent->GetComponentLocation();
		if (!StepUp(CharacterMovementWalkingImpl::DownDir, Delta * (1.f - PercentTimeApplied), Hit, OutStepDownResult))
		{
			HandleImpact(Hit, LastMoveTimeSlice, RampVector);
			SlideAlongSurface(Delta, 1.f - PercentTimeApplied, Hit.Normal, Hit, true);
		}
		else if (!bMaintainHorizontalGroundVelocity)
		{
			// The step's height is no speed.
			bJustTeleported = true;
			const float StepUpTimeSlice = (1.f - PercentTimeApplied) * DeltaSeconds;
			if (StepUpTimeSlice >= KINDA_SMALL_NUMBER)
			{
				Velocity = (UpdatedComponent->GetComponentLocation() - PreStepUpLocation) / StepUpTimeSlice;
				Velocity.Z = 0.f;
			}
		}
	}
	else if (Hit.Component.IsValid() && !Hit.Component.Get()->CanCharacterStepUp(CharacterOwner))
	{
		HandleImpact(Hit, LastMoveTimeSlice, RampVector);
		SlideAlongSurface(Delta, 1.f - PercentTimeApplied, Hit.Normal, Hit, true);
	}
}

FVector UCharacterMovementComponent::ComputeGroundMovementDelta(const FVector& Delta, const FHitResult& RampHit, bool bHitFromLineTrace) const
{
	const FVector FloorNormal = RampHit.ImpactNormal;
	const FVector ContactNormal = RampHit.Normal;
	if (FloorNormal.Z < (1.f - KINDA_SMALL_NUMBER) && FloorNormal.Z > KINDA_SMALL_NUMBER && ContactNormal.Z > KINDA_SMALL_NUMBER && !bHitFromLineTrace && IsWalkable(RampHit))
	{
		// The horizontal move projected onto the ramp, straight up or down.
		const float FloorDotDelta = FloorNormal | Delta;
		const FVector RampMovement(Delta.X, Delta.Y, -FloorDotDelta / FloorNormal.Z);
		return bMaintainHorizontalGroundVelocity ? RampMovement : RampMovement.GetSafeNormal() * Delta.Size();
	}
	return Delta;
}

bool UCharacterMovementComponent::CanStepUp(const FHitResult& Hit) const
{
	if (!Hit.IsValidBlockingHit() || !HasValidData() || MovementMode == MOVE_Falling)
	{
		return false;
	}
	// A hit without component or actor is a made-up one on a known good base.
	const UPrimitiveComponent* HitComponent = Hit.Component.Get();
	if (HitComponent == nullptr)
	{
		return true;
	}
	if (!HitComponent->CanCharacterStepUp(CharacterOwner))
	{
		return false;
	}
	const AActor* HitActor = Hit.GetActor();
	return HitActor == nullptr || HitActor->CanBeBaseForCharacter(CharacterOwner);
}

bool UCharacterMovementComponent::StepUp(const FVector& GravDir, const FVector& Delta, const FHitResult& InHit, FStepDownResult* OutStepDownResult)
{
	if (!CanStepUp(InHit) || MaxStepHeight <= 0.f || GravDir.IsZero())
	{
		return false;
	}
	const FVector OldLocation = UpdatedComponent->GetComponentLocation();
	const FQuat OldRotation = UpdatedComponent->GetComponentQuat();
	float PawnRadius = 0.f;
	float PawnHalfHeight = 0.f;
	GetScaledCapsuleSize(PawnRadius, PawnHalfHeight);

	// Not when the top of the capsule is what hit.
	const float InitialImpactZ = InHit.ImpactPoint.Z;
	if (InitialImpactZ > OldLocation.Z + (PawnHalfHeight - PawnRadius))
	{
		return false;
	}
	float StepTravelUpHeight = MaxStepHeight;
	float StepTravelDownHeight = StepTravelUpHeight;
	const float StepSideZ = -1.f * FVector::DotProduct(InHit.ImpactNormal, GravDir);
	float PawnInitialFloorBaseZ = OldLocation.Z - PawnHalfHeight;
	float PawnFloorPointZ = PawnInitialFloorBaseZ;
	if (IsMovingOnGround() && CurrentFloor.IsWalkableFloor())
	{
		// The step height counts from the floor, not from the floating capsule.
		const float FloorDist = FMath::Max(0.f, CurrentFloor.GetDistanceToFloor());
		PawnInitialFloorBaseZ -= FloorDist;
		StepTravelUpHeight = FMath::Max(StepTravelUpHeight - FloorDist, 0.f);
		StepTravelDownHeight = MaxStepHeight + MAX_FLOOR_DIST * 2.f;
		const bool bHitVerticalFace = !IsWithinEdgeTolerance(InHit.Location, InHit.ImpactPoint, PawnRadius);
		if (!CurrentFloor.bLineTrace && !bHitVerticalFace)
		{
			PawnFloorPointZ = CurrentFloor.HitResult.ImpactPoint.Z;
		}
		else
		{
			PawnFloorPointZ -= CurrentFloor.FloorDist;
		}
	}
	// Nothing to step on below the feet.
	if (InitialImpactZ <= PawnInitialFloorBaseZ)
	{
		return false;
	}

	FScopedMovementUpdate ScopedStepUpMovement(UpdatedComponent, EScopedUpdate::DeferredUpdates);
	// Up, as against a vertical wall.
	FHitResult SweepUpHit(1.f);
	MoveUpdatedComponent(-GravDir * StepTravelUpHeight, OldRotation, true, &SweepUpHit);
	if (SweepUpHit.bStartPenetrating)
	{
		RevertStep(OldLocation, OldRotation);
		return false;
	}
	// Forward.
	FHitResult Hit(1.f);
	MoveUpdatedComponent(Delta, OldRotation, true, &Hit);
	if (Hit.bBlockingHit)
	{
		if (Hit.bStartPenetrating)
		{
			RevertStep(OldLocation, OldRotation);
			return false;
		}
		if (SweepUpHit.bBlockingHit)
		{
			HandleImpact(SweepUpHit);
		}
		HandleImpact(Hit);
		if (IsFalling())
		{
			return true;
		}
		const float ForwardHitTime = Hit.Time;
		const float ForwardSlideAmount = SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit, true);
		if (IsFalling() || (ForwardHitTime == 0.f && ForwardSlideAmount == 0.f))
		{
			// Nothing gained by the step.
			RevertStep(OldLocation, OldRotation);
			return false;
		}
	}
	// Down.
	MoveUpdatedComponent(GravDir * StepTravelDownHeight, UpdatedComponent->GetComponentQuat(), true, &Hit);
	if (Hit.bStartPenetrating)
	{
		RevertStep(OldLocation, OldRotation);
		return false;
	}
	FStepDownResult StepDownResult;
	if (Hit.IsValidBlockingHit())
	{
		// Higher than the step height allows.
		const float DeltaZ = Hit.ImpactPoint.Z - PawnFloorPointZ;
		if (DeltaZ > MaxStepHeight)
		{
			RevertStep(OldLocation, OldRotation);
			return false;
		}
		if (!IsWalkable(Hit))
		{
			// An unwalkable surface facing the move, or one that would leave it higher than it was.
			const bool bNormalTowardsMe = (Delta | Hit.ImpactNormal) < 0.f;
			if (bNormalTowardsMe || Hit.Location.Z > OldLocation.Z)
			{
				RevertStep(OldLocation, OldRotation);
				return false;
			}
		}
		// On the very edge of the capsule: the floor search would not accept it either.
		if (!IsWithinEdgeTolerance(Hit.Location, Hit.ImpactPoint, PawnRadius) || (DeltaZ > 0.f && !CanStepUp(Hit)))
		{
			RevertStep(OldLocation, OldRotation);
			return false;
		}
		if (OutStepDownResult != nullptr)
		{
			FindFloor(UpdatedComponent->GetComponentLocation(), StepDownResult.FloorResult, false, &Hit);
			// Up a real step without a floor to perch on: slide along the stair instead.
			if (Hit.Location.Z > OldLocation.Z && !StepDownResult.FloorResult.bBlockingHit && StepSideZ < CharacterMovementWalkingImpl::MaxStepSideZ)
			{
				RevertStep(OldLocation, OldRotation);
				return false;
			}
			StepDownResult.bComputedFloor = true;
		}
	}
	if (OutStepDownResult != nullptr)
	{
		*OutStepDownResult = StepDownResult;
	}
	// The step's height is no speed.
	bJustTeleported |= !bMaintainHorizontalGroundVelocity;
	return true;
}

void UCharacterMovementComponent::AdjustFloorHeight()
{
	if (!CurrentFloor.IsWalkableFloor())
	{
		return;
	}
	float OldFloorDist = CurrentFloor.FloorDist;
	if (CurrentFloor.bLineTrace)
	{
		// Lifting by a line distance would climb unwalkable walls.
		if (OldFloorDist < MIN_FLOOR_DIST && CurrentFloor.LineDist >= MIN_FLOOR_DIST)
		{
			return;
		}
		OldFloorDist = CurrentFloor.LineDist;
	}
	if (OldFloorDist >= MIN_FLOOR_DIST && OldFloorDist <= MAX_FLOOR_DIST)
	{
		return;
	}
	FHitResult AdjustHit(1.f);
	const float InitialZ = UpdatedComponent->GetComponentLocation().Z;
	const float AvgFloorDist = (MIN_FLOOR_DIST + MAX_FLOOR_DIST) * 0.5f;
	const float MoveDist = AvgFloorDist - OldFloorDist;
	SafeMoveUpdatedComponent(FVector(0.f, 0.f, MoveDist), UpdatedComponent->GetComponentQuat(), true, AdjustHit);
	if (!AdjustHit.IsValidBlockingHit())
	{
		CurrentFloor.FloorDist += MoveDist;
	}
	else if (MoveDist > 0.f)
	{
		CurrentFloor.FloorDist += UpdatedComponent->GetComponentLocation().Z - InitialZ;
	}
	else
	{
		CurrentFloor.FloorDist = UpdatedComponent->GetComponentLocation().Z - AdjustHit.Location.Z;
		if (IsWalkable(AdjustHit))
		{
			CurrentFloor.SetFromSweep(AdjustHit, CurrentFloor.FloorDist, true);
		}
	}
	// The adjustment is no speed; after leaving a penetration the floor needs a new look.
	bJustTeleported |= !bMaintainHorizontalGroundVelocity || OldFloorDist < 0.f;
	if (CharacterOwner->GetLocalRole() != ROLE_SimulatedProxy)
	{
		bForceNextFloorCheck = true;
	}
}

bool UCharacterMovementComponent::CanWalkOffLedges() const
{
	return IsCrouching() ? bCanWalkOffLedgesWhenCrouching : bCanWalkOffLedges;
}

FVector UCharacterMovementComponent::GetLedgeMove(const FVector& OldLocation, const FVector& Delta, const FVector& GravDir, const FFindFloorResult& OldFloor, const FFindFloorResult& NewFloor) const
{
	if (!HasValidData() || Delta.IsZero())
	{
		return FVector::ZeroVector;
	}
	// Sideways along the ledge, left first, when there is floor there.
	FVector SideDir(Delta.Y, -1.f * Delta.X, 0.f);
	if (CheckLedgeDirection(OldLocation, SideDir, GravDir))
	{
		return SideDir;
	}
	SideDir *= -1.f;
	if (CheckLedgeDirection(OldLocation, SideDir, GravDir))
	{
		return SideDir;
	}
	return FVector::ZeroVector;
}

bool UCharacterMovementComponent::CheckLedgeDirection(const FVector& OldLocation, const FVector& SideStep, const FVector& GravDir) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return false;
	}
	const FVector SideDest = OldLocation + SideStep;
	FCollisionQueryParams CapsuleParams(TEXT("CheckLedgeDirection"), false, CharacterOwner);
	FCollisionResponseParams ResponseParam;
	InitCollisionParams(CapsuleParams, ResponseParam);
	const FCollisionShape CapsuleShape = GetPawnCapsuleCollisionShape();
	const ECollisionChannel CollisionChannel = UpdatedPrimitive != nullptr ? UpdatedPrimitive->GetCollisionObjectType() : ECC_Pawn;
	FHitResult Result(1.f);
	World->SweepSingleByChannel(Result, OldLocation, SideDest, FQuat::Identity, CollisionChannel, CapsuleShape, CapsuleParams, ResponseParam);
	if (Result.bBlockingHit && !IsWalkable(Result))
	{
		return false;
	}
	if (!Result.bBlockingHit)
	{
		World->SweepSingleByChannel(Result, SideDest, SideDest + GravDir * (MaxStepHeight + LedgeCheckThreshold), FQuat::Identity, CollisionChannel, CapsuleShape, CapsuleParams, ResponseParam);
	}
	return Result.Time < 1.f && IsWalkable(Result);
}

void UCharacterMovementComponent::HandleWalkingOffLedge(const FVector& PreviousFloorImpactNormal, const FVector& PreviousFloorContactNormal, const FVector& PreviousLocation, float TimeDelta)
{
	if (CharacterOwner != nullptr)
	{
		CharacterOwner->OnWalkingOffLedge(PreviousFloorImpactNormal, PreviousFloorContactNormal, PreviousLocation, TimeDelta);
	}
}

bool UCharacterMovementComponent::CheckFall(const FFindFloorResult& OldFloor, const FHitResult& Hit, const FVector& Delta, const FVector& OldLocation, float RemainingTime, float TimeTick, int32 Iterations, bool bMustJump)
{
	if (!HasValidData())
	{
		return false;
	}
	if (bMustJump || CanWalkOffLedges())
	{
		HandleWalkingOffLedge(OldFloor.HitResult.ImpactNormal, OldFloor.HitResult.Normal, OldLocation, TimeTick);
		if (IsMovingOnGround())
		{
			StartFalling(Iterations, RemainingTime, TimeTick, Delta, OldLocation);
		}
		return true;
	}
	return false;
}

void UCharacterMovementComponent::StartFalling(int32 Iterations, float RemainingTime, float TimeTick, const FVector& Delta, const FVector& SubLoc)
{
	// The part of the step the walk did not use falls.
	const float DesiredDist = Delta.Size();
	const float ActualDist = (UpdatedComponent->GetComponentLocation() - SubLoc).Size2D();
	RemainingTime = DesiredDist < KINDA_SMALL_NUMBER ? 0.f : RemainingTime + TimeTick * (1.f - FMath::Min(1.f, ActualDist / DesiredDist));
	if (IsMovingOnGround())
	{
		SetMovementMode(MOVE_Falling);
	}
	StartNewPhysics(RemainingTime, Iterations);
}

void UCharacterMovementComponent::RevertMove(const FVector& OldLocation, UPrimitiveComponent* OldBase, const FVector& PreviousBaseLocation, const FFindFloorResult& OldFloor, bool bFailMove)
{
	UpdatedComponent->SetWorldLocation(OldLocation, false, nullptr, ETeleportType::TeleportPhysics);
	bJustTeleported = false;
	// The old floor still holds when its base could not have moved.
	if (IsValid(OldBase) && (!MovementBaseUtility::IsDynamicBase(OldBase) || OldBase->GetComponentLocation() == PreviousBaseLocation))
	{
		CurrentFloor = OldFloor;
		CharacterOwner->SetBase(OldBase, OldFloor.HitResult.BoneName);
	}
	else
	{
		CharacterOwner->SetBase(nullptr);
	}
	if (bFailMove)
	{
		Velocity = FVector::ZeroVector;
		Acceleration = FVector::ZeroVector;
	}
}

void UCharacterMovementComponent::OnCharacterStuckInGeometry(const FHitResult* Hit)
{
	// The failed change of position is no speed.
	bJustTeleported = true;
	const UWorld* World = GetWorld();
	if (World != nullptr && World->GetTimeSeconds() - LastStuckWarningTime > 1.0)
	{
		LastStuckWarningTime = World->GetTimeSeconds();
		UE_LOG(LogTemp, Log, TEXT("%s is stuck and failed to move"), *GetNameSafe(CharacterOwner));
	}
}

void UCharacterMovementComponent::UpdateFloorFromAdjustment()
{
	if (!HasValidData())
	{
		return;
	}
	if (IsMovingOnGround())
	{
		FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor, false);
	}
	else
	{
		CurrentFloor.Clear();
	}
}

void UCharacterMovementComponent::SetBaseFromFloor(const FFindFloorResult& FloorResult)
{
	if (CharacterOwner == nullptr)
	{
		return;
	}
	if (FloorResult.IsWalkableFloor())
	{
		CharacterOwner->SetBase(FloorResult.HitResult.GetComponent(), FloorResult.HitResult.BoneName);
	}
	else
	{
		CharacterOwner->SetBase(nullptr);
	}
}

float UCharacterMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& InNormal, FHitResult& Hit, bool bHandleImpact)
{
	if (!Hit.bBlockingHit)
	{
		return 0.f;
	}
	FVector Normal(InNormal);
	if (IsMovingOnGround())
	{
		if (Normal.Z > 0.f)
		{
			// Not pushed up an unwalkable surface.
			if (!IsWalkable(Hit))
			{
				Normal = Normal.GetSafeNormal2D();
			}
		}
		else if (Normal.Z < -KINDA_SMALL_NUMBER && CurrentFloor.FloorDist < MIN_FLOOR_DIST && CurrentFloor.bBlockingHit)
		{
			// A hit on the top of the capsule does not push it into the floor.
			const FVector FloorNormal = CurrentFloor.HitResult.Normal;
			const bool bFloorOpposedToMovement = (Delta | FloorNormal) < 0.f && FloorNormal.Z < 1.f - DELTA;
			if (bFloorOpposedToMovement)
			{
				Normal = FloorNormal;
			}
			Normal = Normal.GetSafeNormal2D();
		}
	}
	return Super::SlideAlongSurface(Delta, Time, Normal, Hit, bHandleImpact);
}

void UCharacterMovementComponent::TwoWallAdjust(FVector& Delta, const FHitResult& Hit, const FVector& OldHitNormal) const
{
	const FVector InDelta = Delta;
	Super::TwoWallAdjust(Delta, Hit, OldHitNormal);
	if (!IsMovingOnGround())
	{
		return;
	}
	if (Delta.Z > 0.f)
	{
		// Up walkable surfaces only; unwalkable ones are vertical barriers.
		if ((Hit.Normal.Z >= WalkableFloorZ || IsWalkable(Hit)) && Hit.Normal.Z > KINDA_SMALL_NUMBER)
		{
			const float Time = 1.f - Hit.Time;
			const FVector ScaledDelta = Delta.GetSafeNormal() * InDelta.Size();
			Delta = FVector(InDelta.X, InDelta.Y, ScaledDelta.Z / Hit.Normal.Z) * Time;
			// Never higher than a step.
			if (Delta.Z > MaxStepHeight)
			{
				Delta *= MaxStepHeight / Delta.Z;
			}
		}
		else
		{
			Delta.Z = 0.f;
		}
	}
	else if (Delta.Z < 0.f && CurrentFloor.FloorDist < MIN_FLOOR_DIST && CurrentFloor.bBlockingHit)
	{
		// Not down into the floor.
		Delta.Z = 0.f;
	}
}

FVector UCharacterMovementComponent::ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal, const FHitResult& Hit) const
{
	FVector Result = Super::ComputeSlideVector(Delta, Time, Normal, Hit);
	if (IsFalling())
	{
		Result = HandleSlopeBoosting(Result, Delta, Time, Normal, Hit);
	}
	return Result;
}

FVector UCharacterMovementComponent::HandleSlopeBoosting(const FVector& SlideResult, const FVector& Delta, float Time, const FVector& Normal, const FHitResult& Hit) const
{
	FVector Result = SlideResult;
	if (Result.Z <= 0.f)
	{
		return Result;
	}
	// No higher than the move meant to go.
	const float ZLimit = Delta.Z * Time;
	if (Result.Z - ZLimit > KINDA_SMALL_NUMBER)
	{
		if (ZLimit > 0.f)
		{
			// The whole vector, so the direction stays and does not lead back into the hit.
			Result *= ZLimit / Result.Z;
		}
		else
		{
			Result = FVector::ZeroVector;
		}
		// The rest goes horizontally along the surface.
		const FVector RemainderXY = (SlideResult - Result) * FVector(1.f, 1.f, 0.f);
		const FVector NormalXY = Normal.GetSafeNormal2D();
		Result += Super::ComputeSlideVector(RemainderXY, 1.f, NormalXY, Hit);
	}
	return Result;
}

void UCharacterMovementComponent::HandleImpact(const FHitResult& Hit, float TimeSlice, const FVector& MoveDelta)
{
	// Pushing what is hit comes with simulated bodies; the character itself only stops.
}
