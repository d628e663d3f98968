/*
 * Steers a flyer towards or away from its perceived target until the distance suits. Update turns
 * the target's position into a level direction, probes along it, reports readiness to the wolfpack
 * once the enabled distance and angle checks pass, and hands the direction to the movement
 * component. A zero direction ends the run. The probe only sets the stuck flag; it does not bend
 * the requested direction.
 */
#include "Game/Enemies/Behaviors/BehaviorFlyingFollowPlayer.h"

#include "Engine/World.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyTweakables.h"

namespace
{
constexpr float SameSpotDistance = 0.01f;
constexpr float BackingOffLookDuration = 0.5f;

FMinMaxFloat Narrowed(const FMinMaxFloat& Band, float Percent, bool bNarrow)
{
	if (!bNarrow)
	{
		return Band;
	}
	// With the default distances 1000 to 1500 and a share of 0.15 the margin is 75, which leaves
	// 1075 to 1425.
	const float Margin = (Band.Max - Band.Min) * Percent;
	return FMinMaxFloat{Band.Min + Margin, Band.Max - Margin};
}

bool IsWithin(float Value, const FMinMaxFloat& Band)
{
	return Value >= Band.Min && Value <= Band.Max;
}
}

bool UBehaviorFlyingFollowPlayer::IsRunnable() const
{
	return !IsInDesiredPosition(true, true, true);
}

bool UBehaviorFlyingFollowPlayer::IsInDesiredPosition(bool bCheckAngle, bool bCheckDist, bool bApplyHysteresisIfRunning) const
{
	const AEnemyBase* Enemy = TryGetEnemy();
	if (Enemy == nullptr)
	{
		// Without an enemy the answer is "out of position", so IsRunnable then returns true.
		return false;
	}
	const FVector Location = Enemy->GetActorLocation();
	// Without a target the flyer's own location stands in, so the bands are tested against
	// distance 0 and pitch 0.
	const FVector Target = GetPerceivedTarget() != nullptr ? GetPerceivedTargetLocation() : Location;
	// An idle follow is measured against the full bands and a running one against the narrowed
	// ones, so small drifts across an edge do not flip the answer back and forth.
	const bool bNarrow = bApplyHysteresisIfRunning && IsRunning();
	if (bCheckAngle && BehaviorSettings.bAttemptToKeepAngleInRange)
	{
		const FVector FromTarget = Location - Target;
		// Pitch is positive while the flyer is above the target. Almost on the same spot there is
		// no meaningful direction, so it counts as level.
		const float Pitch = FromTarget.Size() <= SameSpotDistance ? 0.f : FromTarget.Rotation().Pitch;
		if (!IsWithin(Pitch, Narrowed(BehaviorSettings.TargetAngleToPlayer, BehaviorSettings.HysteresisPercent, bNarrow)))
		{
			return false;
		}
	}
	if (!bCheckDist || !BehaviorSettings.bAttemptToKeepDistanceInRange)
	{
		return true;
	}
	return IsWithin(FVector::Dist2D(Location, Target), Narrowed(BehaviorSettings.TargetDistanceToPlayer, BehaviorSettings.HysteresisPercent, bNarrow));
}

FVector UBehaviorFlyingFollowPlayer::GetFollowVelocityDir(ACharacter* Character, const FVector& Target, bool AllowVerticalMovement)
{
	FVector Velocity = Target - (Character != nullptr ? Character->GetActorLocation() : FVector::ZeroVector);
	if (BehaviorSettings.bAttemptToKeepDistanceInRange)
	{
		// With a band of 1000 to 1500, a distance of 800 reverses the direction, 1200 zeroes it
		// and 1600 keeps it towards the target. This is the full band, not the narrowed one.
		const float DistanceXY = Velocity.Size2D();
		const FMinMaxFloat& Band = BehaviorSettings.TargetDistanceToPlayer;
		if (DistanceXY < Band.Min)
		{
			if (BehaviorSettings.bRotateToTargetWhileMovingBackwards)
			{
				// Must come before the reversal: here the vector still points at the target, so
				// the flyer looks at it while moving away.
				SendRotationRequest(EEnemyRotationSource::ERS_RootLookAt, Velocity.Rotation(), BackingOffLookDuration);
			}
			Velocity = -Velocity;
		}
		else if (DistanceXY < Band.Max)
		{
			Velocity = FVector::ZeroVector;
		}
	}
	if (!AllowVerticalMovement)
	{
		// Flattened before normalising, so a steep line to the target still gives a full-length
		// level direction.
		Velocity.Z = 0.f;
	}
	// A vector too short to normalise is returned as it is, which keeps the exact zero that Update
	// tests for.
	return Velocity.SizeSquared() > 1e-8f ? Velocity.GetUnsafeNormal() : Velocity;
}

void UBehaviorFlyingFollowPlayer::ApplyVelocity(float DeltaTime, ACharacter* Character, const FVector& Velocity, bool RotateToFaceVelocity)
{
	UCorvainFlyingMovementComponent* Flying = GetEnemyFlyingMovementComponent(TryGetEnemy());
	if (!IsValid(Flying))
	{
		return;
	}
	Flying->RequestMoveWithTargetVelocityDir(Velocity, true);
	// A purely vertical velocity has no heading to turn to, so it sends no rotation.
	if (RotateToFaceVelocity && !FVector(Velocity.X, Velocity.Y, 0.f).IsZero())
	{
		SendRotationRequest(EEnemyRotationSource::ERS_Movement, Velocity.Rotation(), 0.f);
	}
}

bool UBehaviorFlyingFollowPlayer::IsProbeClear(const FVector& From, const FVector& Direction, float Length, float* OutBlockedDistance) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr || Length <= 0.f || Direction.IsZero())
	{
		// With nothing to trace the way counts as clear, and OutBlockedDistance keeps the caller's
		// value.
		return true;
	}
	FHitResult Hit;
	const FCollisionQueryParams Params(TEXT("FlyingFollowHeading"), false, TryGetEnemy());
	if (!World->LineTraceSingleByChannel(Hit, From, From + Direction * Length, ECC_WorldStatic, Params))
	{
		return true;
	}
	if (OutBlockedDistance != nullptr)
	{
		*OutBlockedDistance = Hit.Distance;
	}
	return false;
}

void UBehaviorFlyingFollowPlayer::CheckHeading(const FVector& Direction)
{
	const AEnemyBase* Enemy = TryGetEnemy();
	const UCorvainFlyingMovementComponent* Flying = GetEnemyFlyingMovementComponent(Enemy);
	if (!IsValid(Flying))
	{
		return;
	}
	const FVector Heading = Direction.GetSafeNormal();
	// The effective limit, the host's synced one on a co-op client.
	const float Length = Flying->GetMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY) * EnemyTweakables::FlyingFollowRaycastMultiplier.Get();
	const float StuckThreshold = EnemyTweakables::FlyingFollowStuckDistanceThreshold.Get();
	const FVector From = Enemy->GetActorLocation();
	float Blocked = Length;
	if (IsProbeClear(From, Heading, Length, &Blocked))
	{
		// A clear probe leaves Blocked at Length, so the flag is set here only if the whole probe
		// is shorter than the threshold.
		bIsStuck = StuckThreshold > Blocked;
		return;
	}
	const FVector Side = FVector::CrossProduct(Heading, FVector::UpVector).GetSafeNormal();
	// A vertical heading has no sideways axis, so the world's forward axis replaces it. For a
	// level heading, turning about AxisA2 swings the probe left and right, and turning about
	// AxisA1 swings it up and down.
	const FVector AxisA1 = Side.IsZero() ? FVector::ForwardVector : Side;
	const FVector AxisA2 = FVector::CrossProduct(Heading, AxisA1);
	const float Angle = EnemyTweakables::FlyingFollowAlternateDirectionAngle.Get();
	const FVector Detours[] = {
		Heading.RotateAngleAxis(-Angle, AxisA2),
		Heading.RotateAngleAxis(Angle, AxisA2),
		Heading.RotateAngleAxis(-Angle, AxisA1),
		Heading.RotateAngleAxis(Angle, AxisA1),
	};
	for (const FVector& Detour : Detours)
	{
		// One open detour is enough to count as not stuck, however close the obstacle straight
		// ahead is.
		if (IsProbeClear(From, Detour, Length, nullptr))
		{
			bIsStuck = false;
			return;
		}
	}
	// Only the straight probe's distance counts here: with a threshold of 100, an obstacle 60
	// ahead means stuck and one 150 ahead does not.
	bIsStuck = StuckThreshold > Blocked;
}

void UBehaviorFlyingFollowPlayer::Update(float DeltaTime)
{
	AEnemyBase* Enemy = TryGetEnemy();
	if (GetEnemyController() == nullptr || Enemy == nullptr)
	{
		return;
	}
	if (GetPerceivedTarget() == nullptr)
	{
		TargetLocation = Enemy->GetActorLocation();
		return;
	}
	if (!IsValid(GetEnemyFlyingMovementComponent(Enemy)))
	{
		return;
	}
	TargetLocation = GetPerceivedTargetLocation();
	const FVector Velocity = GetFollowVelocityDir(Enemy, TargetLocation, false);
	CheckHeading(Velocity);
	if (IsInDesiredPosition(true, true, true))
	{
		Enemy->SetWolfpackState(EEnemyWolfpackState::ReadyToAttack, 0.25f);
	}
	ApplyVelocity(DeltaTime, Enemy, Velocity, true);
	if (Velocity.IsZero())
	{
		// Set after ApplyVelocity, so the zero direction still reaches the movement component on
		// the last update.
		SetBehaviorRunState(EBehaviorRunState::Finished);
	}
}
