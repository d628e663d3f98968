// How the walking player meets walls, slopes and steps: slides along the crease of floor and
// wall (so an overhanging wall on a slope cannot hold it), an optional nudge off the first of
// two walls, and mesh offsets that hide the capsule's jumps on steps and floor corrections.

#include "Game/Components/PlayerMovementComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Game/Components/PlayerMovementConsoleVariables.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "Game/Player/PlayerCharacter.h"

namespace PlayerMovementGroundContactImpl
{
	const FVector DownDir(0.f, 0.f, -1.f);

	// The unit vector, the vector itself when already unit length, zero below 1e-8 squared.
	FVector SafeNormal(const FVector& V)
	{
		const float SizeSquared = V.SizeSquared();
		if (SizeSquared == 1.f)
		{
			return V;
		}
		// The limit of 1e-8 is on the squared length, so it means a length of 1e-4. Nearly
		// parallel normals thus give a zero crease instead of a wild direction from dividing by
		// almost nothing.
		return SizeSquared < 1e-8f ? FVector::ZeroVector : V / FMath::Sqrt(SizeSquared);
	}

	bool SlideAlongWallFixEnabled()
	{
		return PlayerMovementConsoleVariables::CVarSlideAlongWallFix.GetValueOnGameThread();
	}
}

// Sweeps the move along the floor, follows one further walkable ramp if it meets one, then steps
// onto or slides along whatever still blocks it.
void UPlayerMovementComponent::MoveAlongFloor(const FVector& InVelocity, float DeltaSeconds, FStepDownResult* OutStepDownResult)
{
	if (!PlayerMovementGroundContactImpl::SlideAlongWallFixEnabled())
	{
		Super::MoveAlongFloor(InVelocity, DeltaSeconds, OutStepDownResult);
		return;
	}
	if (!CurrentFloor.IsWalkableFloor())
	{
		return;
	}
	// Vertical velocity is dropped because the slope of the floor supplies the height of the move.
	const FVector Delta = FVector(InVelocity.X, InVelocity.Y, 0.f) * DeltaSeconds;
	FHitResult Hit(1.f);
	FVector RampVector = ComputeGroundMovementDelta(Delta, CurrentFloor.HitResult, CurrentFloor.bLineTrace);
	SafeMoveUpdatedComponent(RampVector, UpdatedComponent->GetComponentQuat(), true, Hit);
	float LastMoveTimeSlice = DeltaSeconds;
	if (Hit.bStartPenetrating)
	{
		HandleImpact(Hit, 0.f, FVector::ZeroVector);
		// Nothing has been spent of a move that began inside geometry, so the slide gets the full
		// fraction of 1.
		SlideAlongWall(RampVector, 1.f, Hit.Normal, Hit, true);
		// The slide writes its last sweep into Hit. If it returned before sweeping, the first
		// penetration still stands here and counts as stuck.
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
		// Hit.Time is a fraction of the second sweep only, so it is scaled back to the whole move:
		// blocked at 0.4, then at 0.5 of the remaining 0.6, gives 0.4 + 0.6 * 0.5 = 0.7.
		PercentTimeApplied = FMath::Clamp(PercentTimeApplied + InitialPercentRemaining * Hit.Time, 0.f, 1.f);
	}
	// Tested again because the ramp sweep may have replaced Hit with a clear result.
	if (!Hit.IsValidBlockingHit())
	{
		return;
	}
	const UPrimitiveComponent* Base = CharacterOwner->GetMovementBase();
	// A part of the same actor the character stands on is tried as a step even when CanStepUp
	// refuses it.
	if (CanStepUp(Hit) || (Base != nullptr && Base->GetOwner() == Hit.GetActor()))
	{
		if (StepUp(PlayerMovementGroundContactImpl::DownDir, Delta * (1.f - PercentTimeApplied), Hit, OutStepDownResult))
		{
			// The step's height is no speed; the velocity is kept as it was.
			if (!bMaintainHorizontalGroundVelocity)
			{
				// The engine's walking step derives velocity from the distance covered unless this
				// flag is set.
				bJustTeleported = true;
			}
			return;
		}
		HandleImpact(Hit, LastMoveTimeSlice, RampVector);
		SlideAlongWall(RampVector, 1.f - PercentTimeApplied, Hit.Normal, Hit, true);
	}
	else if (Hit.Component.IsValid() && !Hit.Component.Get()->CanCharacterStepUp(CharacterOwner))
	{
		HandleImpact(Hit, LastMoveTimeSlice, RampVector);
		SlideAlongWall(RampVector, 1.f - PercentTimeApplied, Hit.Normal, Hit, true);
	}
}

float UPlayerMovementComponent::SlideAlongWall(const FVector& Delta, float Time, const FVector& InNormal, FHitResult& Hit, bool bHandleImpact)
{
	using namespace PlayerMovementGroundContactImpl;
	if (!Hit.bBlockingHit)
	{
		return 0.f;
	}
	const FVector FloorNormal = CurrentFloor.HitResult.Normal;
	FVector Normal = InNormal;
	if (IsMovingOnGround())
	{
		// A slope too steep to walk on is treated as an upright wall, so sliding along it cannot
		// carry the character up.
		if (Normal.Z > 0.f && !IsWalkable(Hit))
		{
			Normal = Normal.GetSafeNormal2D();
		}
		else if (Normal.Z < -KINDA_SMALL_NUMBER && CurrentFloor.FloorDist < MIN_FLOOR_DIST && CurrentFloor.bBlockingHit)
		{
			// An overhang would press the character into the floor just below it. If the move
			// heads into a sloped floor, the floor's own normal serves as the wall, which turns
			// the slide across the slope. A level floor is left out because its normal has no
			// horizontal part and would flatten to zero.
			if ((Delta | FloorNormal) < 0.f && FloorNormal.Z < 0.99999f)
			{
				Normal = FloorNormal;
			}
			Normal = Normal.GetSafeNormal2D();
		}
	}

	FVector Slide;
	if (bConstrainToPlane)
	{
		// The base version is called by name because the engine character's override adds slope
		// boosting itself, and that is applied below.
		Slide = UMovementComponent::ComputeSlideVector(Delta, Time, Normal, Hit);
	}
	else
	{
		// Along the crease of floor and wall, as long as the plane projection would have been.
		const FVector Crease = SafeNormal(FloorNormal ^ Normal);
		// With floor (0,0,1), wall (-1,0,0), Delta (6,8,0) and Time 0.5, the projection is (0,8,0)
		// and the length 4. The crease comes out as (0,-1,0), so the slide (0,-4,0) opposes Delta
		// and is flipped to (0,4,0).
		const float Length = ((Delta - Normal * (Delta | Normal)) * Time).Size();
		Slide = Crease * Length;
		if ((Slide | Delta) < 0.f)
		{
			Slide = -Slide;
		}
	}
	if (IsFalling())
	{
		Slide = HandleSlopeBoosting(Slide, Delta, Time, Normal, Hit);
	}
	// A slide with no forward part is dropped, so the character stops rather than being sent
	// backwards.
	if ((Slide | Delta) <= 0.f)
	{
		return 0.f;
	}

	SafeMoveUpdatedComponent(Slide, UpdatedComponent->GetComponentQuat(), true, Hit);
	float PercentTimeApplied = Hit.Time;
	if (Hit.IsValidBlockingHit())
	{
		if (bHandleImpact)
		{
			HandleImpact(Hit, Hit.Time * Time, Slide);
		}
		// Kept because the second sweep overwrites Hit.
		const float FirstHitTime = Hit.Time;
		TwoWallAdjust(Slide, Hit, Normal);
		if (!Slide.IsNearlyZero(1e-3f) && (Slide | Delta) > 0.f)
		{
			SafeMoveUpdatedComponent(Slide, UpdatedComponent->GetComponentQuat(), true, Hit);
			// The second sweep covers only what the first left over: hits at 0.25 and then 0.5
			// give 0.25 + 0.75 * 0.5 = 0.625 in all.
			const float SecondHitPercent = (1.f - FirstHitTime) * Hit.Time;
			PercentTimeApplied += SecondHitPercent;
			if (bHandleImpact && Hit.bBlockingHit)
			{
				HandleImpact(Hit, SecondHitPercent * Time, Slide);
			}
		}
	}
	return FMath::Clamp(PercentTimeApplied, 0.f, 1.f);
}

// Takes the general two-wall result and, on the ground, limits its vertical part so that walls
// cannot lift a walking character or push it into the floor.
void UPlayerMovementComponent::TwoWallAdjust(FVector& Delta, const FHitResult& Hit, const FVector& OldHitNormal) const
{
	const FVector InDelta = Delta;
	UMovementComponent::TwoWallAdjust(Delta, Hit, OldHitNormal);
	if (!IsMovingOnGround())
	{
		return;
	}
	if (Delta.Z > 0.f)
	{
		// Rising is allowed only on a walkable surface; the second test also keeps the division by
		// Normal.Z below away from zero.
		if ((Hit.Normal.Z >= WalkableFloorZ || IsWalkable(Hit)) && Hit.Normal.Z > KINDA_SMALL_NUMBER)
		{
			const float Time = 1.f - Hit.Time;
			const float Z = Delta.GetSafeNormal().Z * InDelta.Size() / Hit.Normal.Z * Time;
			FVector Horizontal(InDelta.X, InDelta.Y, 0.f);
			if (PlayerMovementTweakables::TwoWallAdjustFixActive.Get() && !PlayerMovementGroundContactImpl::SlideAlongWallFixEnabled())
			{
				// Nudged off the first wall, so the two walls do not pinch the character.
				Horizontal += OldHitNormal.GetSafeNormal2D();
			}
			Delta = FVector(Horizontal.X * Time, Horizontal.Y * Time, Z);
			if (Z > MaxStepHeight)
			{
				// The whole vector is scaled, not just its height, so the direction stays the
				// same: a Z of 60 against a limit of 45 shrinks everything to 0.75.
				Delta *= MaxStepHeight / Z;
			}
		}
		else
		{
			Delta.Z = 0.f;
		}
	}
	else if (Delta.Z < 0.f && CurrentFloor.FloorDist < MIN_FLOOR_DIST && CurrentFloor.bBlockingHit)
	{
		Delta.Z = 0.f;
	}
}

bool UPlayerMovementComponent::CanStepUp(const FHitResult& Hit) const
{
	if (!bFallingStepUpInProgress)
	{
		return Super::CanStepUp(Hit);
	}
	// The engine's rule without its refusal while falling.
	if (!Hit.IsValidBlockingHit() || !HasValidData())
	{
		return false;
	}
	const UPrimitiveComponent* HitComponent = Hit.Component.Get();
	if (HitComponent == nullptr)
	{
		// A blocking hit without a component has nothing that could refuse the step, so it is
		// accepted.
		return true;
	}
	const AActor* HitActor = Hit.GetActor();
	return HitComponent->CanCharacterStepUp(CharacterOwner) && (HitActor == nullptr || HitActor->CanBeBaseForCharacter(CharacterOwner));
}

bool UPlayerMovementComponent::StepUp(const FVector& GravDir, const FVector& Delta, const FHitResult& Hit, FStepDownResult* OutStepDownResult)
{
	APlayerCharacter* Player = GetPlayerOwner();
	if (Player == nullptr || bFallingStepUpInProgress || !PlayerMovementTweakables::StepUpOffsetMeshActive.Get())
	{
		return Super::StepUp(GravDir, Delta, Hit, OutStepDownResult);
	}
	// Read before the parent call, which moves the capsule. A climb of 30 then gives a mesh offset
	// of -30, leaving the mesh at its old world height.
	const float OldZ = UpdatedComponent->GetComponentLocation().Z;
	const bool bSteppedUp = Super::StepUp(GravDir, Delta, Hit, OutStepDownResult);
	if (bSteppedUp)
	{
		// The mesh stays where it was and follows the capsule up the step.
		const float Climbed = UpdatedComponent->GetComponentLocation().Z - OldZ;
		Player->SetRelativeMeshOffset(FVector(0.f, 0.f, -Climbed), false, PlayerMovementTweakables::StepUpOffsetMeshReturnSpeed.Get(),
			PlayerMovementTweakables::StepUpOffsetMeshAdditive.Get(), true);
	}
	return bSteppedUp;
}

void UPlayerMovementComponent::AdjustFloorHeight()
{
	const float OldFloorDist = CurrentFloor.FloorDist;
	Super::AdjustFloorHeight();
	const float NewFloorDist = CurrentFloor.FloorDist;
	// Only a floor distance that shrank by more than 1e-4 counts as a drop. Going from 5 to 2
	// lowers the capsule by 3, and the mesh is offset up by 3. The return speed and additive
	// setting are shared with StepUp, so tuning them changes both.
	if (NewFloorDist - OldFloorDist >= -1e-4f || !PlayerMovementTweakables::StepDownOffsetMeshActive.Get())
	{
		return;
	}
	APlayerCharacter* Player = GetPlayerOwner();
	if (!IsValid(Player) || Player->IsPendingKillPending() || Player->IsVaulting() || Player->IsInCinematicMode())
	{
		return;
	}
	// The capsule dropped onto the floor: the mesh follows it down.
	Player->SetRelativeMeshOffset(FVector(0.f, 0.f, OldFloorDist - NewFloorDist), false, PlayerMovementTweakables::StepUpOffsetMeshReturnSpeed.Get(),
		PlayerMovementTweakables::StepUpOffsetMeshAdditive.Get(), true);
}
