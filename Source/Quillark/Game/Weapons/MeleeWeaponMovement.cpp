// The melee weapon's target choice and the approach and strike movement it hands to its owner.
#include "Game/Weapons/MeleeWeaponBase.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/MeleeAttack.h"
#include "Game/Weapons/WeaponTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
	// The distance from a point to an actor's capsule surface, the centres' distance from inside.
	float DistanceToCapsule(const AActor& Actor, const FVector& Point, FVector& OutClosest)
	{
		OutClosest = Actor.GetActorLocation();
		const UCapsuleComponent* Capsule = Actor.FindComponentByClass<UCapsuleComponent>();
		// The call gives a positive distance outside the capsule, 0 inside it and a negative value
		// without usable collision; -1 puts a missing capsule in the last group.
		const float Distance = Capsule != nullptr ? Capsule->GetClosestPointOnCollision(Point, OutClosest) : -1.f;
		if (Distance <= 0.f)
		{
			// Inside the capsule the point found by the call stays; without usable collision the
			// actor's centre replaces it. Returning the centre distance lets overlapping enemies
			// still be ranked by closeness.
			OutClosest = Capsule != nullptr && Distance == 0.f ? OutClosest : Actor.GetActorLocation();
			return FVector::Dist(Point, Actor.GetActorLocation());
		}
		return Distance;
	}

	FVector HorizontalDirection(const FVector& Vector)
	{
		// The height is dropped before normalising, so (3, 4, 7) gives (0.6, 0.8, 0). A purely
		// vertical vector gives zero.
		return FVector(Vector.X, Vector.Y, 0.f).GetSafeNormal();
	}
}

// Scores each nearby enemy by closeness and by angle to the input direction, and returns the best
// one, or null if none passes the limits.
AEnemyBase* AMeleeWeaponBase::CheckForAttackTargets(bool bOnGround, float MaxDistance, float MaxAngle, float AngleWeight, float DistanceWeight)
{
	bRotatingToTarget = true;
	const APlayerCharacter* Player = OwnerPlayer.Get();
	const AEnemyManager* Manager = AEnemyManager::Get(this);
	if (Player == nullptr || Manager == nullptr)
	{
		return nullptr;
	}
	const FVector Aim = Player->GetMovementInputRotation().Vector();
	const FVector Owner = Player->GetActorLocation();
	// The search is centred on the weapon, but scoring measures from the owner to the capsule
	// surface, so the distance is tested again below.
	Manager->GetNearbyEnemiesNew(GetActorLocation(), MaxDistance, NearbyEnemies, nullptr, false);
	AEnemyBase* Best = nullptr;
	float BestScore = -BIG_NUMBER;
	for (AEnemyBase* Enemy : NearbyEnemies)
	{
		if (!IsValid(Enemy) || !IsTargetInReachOfSituation(*Enemy, bOnGround, Owner))
		{
			continue;
		}
		const FVector ToEnemy = (Enemy->GetActorLocation() - Owner).GetSafeNormal();
		// Rounding can push the dot product of two unit vectors just past 1, where Acos has no
		// valid result; the clamp prevents that.
		const float Angle = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(FVector::DotProduct(Aim, ToEnemy), -1.f, 1.f)));
		FVector Closest;
		const float Distance = DistanceToCapsule(*Enemy, Owner, Closest);
		if (Angle > MaxAngle || Distance > MaxDistance)
		{
			continue;
		}
		// Both terms run from 1 at best to 0 at the limit. At distance 100 of 400 and angle 30 of
		// 60 they are 0.75 and 0.5; a distance weight of 1 and an angle weight of 2 give 1.75. A
		// limit of 0 drops its term and avoids the division.
		const float DistanceTerm = MaxDistance > 0.f ? 1.f - Distance / MaxDistance : 0.f;
		const float AngleTerm = MaxAngle > 0.f ? 1.f - Angle / MaxAngle : 0.f;
		const float Score = DistanceTerm * DistanceWeight + AngleTerm * AngleWeight;
		// Strictly better only: on equal scores the first in the manager's list stays.
		if (Best == nullptr || Score > BestScore)
		{
			Best = Enemy;
			BestScore = Score;
		}
	}
	// The member list serves only as scratch space; resetting it leaves no enemy pointers behind
	// between searches.
	NearbyEnemies.Reset();
	return Best;
}

bool AMeleeWeaponBase::IsTargetInReachOfSituation(const AEnemyBase& Enemy, bool bOnGround, const FVector& Owner) const
{
	if (!bOnGround)
	{
		// In the air only the height difference counts, above or below, whatever the enemy type.
		return FMath::Abs(Enemy.GetActorLocation().Z - Owner.Z) <= MaxHeightDifferenceForAirTargets;
	}
	if (Enemy.GetEnemyType() != EEnemyType::Flying)
	{
		return true;
	}
	const UCharacterMovementComponent* Movement = Enemy.GetCharacterMovement();
	const bool bFloorBelow = Movement != nullptr && Movement->CurrentFloor.IsWalkableFloor();
	// A flying enemy without a walkable floor recorded under it passes; otherwise its floor
	// distance must be within the limit.
	return !bFloorBelow || Movement->CurrentFloor.FloorDist <= MaxElevationForGroundTargets;
}

// Fixes the goal, the facing, the point where the strike takes over and the time limit, all of
// which UpdateApproach and UpdateStrike then follow. A null target is valid and selects the
// movement without a target.
void AMeleeWeaponBase::SetAttackTarget(AEnemyBase* Target)
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	if (Player == nullptr || CurrentAttackSet == nullptr)
	{
		return;
	}
	const FMeleeAttackSet& Set = *CurrentAttackSet;
	const FVector Owner = Player->GetActorLocation();
	bMoveWithoutTarget = Set.MoveWithOutTarget;
	if (Target != nullptr)
	{
		FVector Closest;
		DistanceToCapsule(*Target, Owner, Closest);
		const FVector Direction = HorizontalDirection(Target->GetActorLocation() - Owner);
		const UCapsuleComponent* OwnCapsule = Player->GetCapsuleComponent();
		const float Radius = (OwnCapsule != nullptr ? OwnCapsule->GetScaledCapsuleRadius() : 0.f) + MeleeHitDistance;
		// The goal stops short of the target by the owner's radius plus the hit distance. With the
		// surface at 300, a radius of 40 and a hit distance of 20, the owner's centre goes to 240.
		MoveTargetLocation = Closest - Direction * Radius;
		if (!bAttackStartedInAir)
		{
			FCollisionQueryParams Params(TEXT("MeleeGroundProbe"), false, GetOwner());
			Params.AddIgnoredActor(Target);
			FHitResult Hit;
			UWorld* World = GetWorld();
			if (World != nullptr && World->LineTraceSingleByChannel(Hit, MoveTargetLocation, MoveTargetLocation - FVector(0.f, 0.f, Set.MoveMaxDistance), ECC_WorldStatic, Params))
			{
				// The trace finds the floor under the goal, and the half height lifts the
				// capsule's centre above it. Without a hit the goal keeps its height.
				MoveTargetLocation = Hit.Location + FVector(0.f, 0.f, OwnCapsule != nullptr ? OwnCapsule->GetScaledCapsuleHalfHeight() : 0.f);
			}
		}
		TargetRotation = HorizontalDirection(Target->GetActorLocation() - Owner).Rotation();
		bHasTarget = true;
	}
	else
	{
		bHasTarget = false;
		TargetRotation = Player->GetMovementInputRotation();
		// Without permission to move, the goal is the owner's own place and MoveDelta becomes
		// zero.
		MoveTargetLocation = bMoveWithoutTarget ? Owner + TargetRotation.Vector() * Set.MoveMaxDistanceWithoutTarget : Owner;
	}
	MoveStartLocation = Owner;
	MoveDelta = MoveTargetLocation - Owner;
	const float Length = MoveDelta.Size();
	// For a path of 240 and an AttackStartDistance of 80, the strike starts 160 along the way.
	StrikeStartLocation = Owner + MoveDelta.GetSafeNormal() * (Length - Set.AttackStartDistance);
	const float Speed = bHasTarget ? Set.MoveSpeedWithTarget : Set.MoveSpeedNoTarget;
	// The travel time plus a tenth of a second of slack: 240 at speed 1200 gives 0.3 seconds.
	MoveTimeRemaining = (Speed > 0.f ? Length / Speed : 0.f) + 0.1f;
	// Larger than any real distance, so the first comparison cannot look like a failure to close
	// in.
	LastMoveDistance = BIG_NUMBER;
}

// ---- Movement

void AMeleeWeaponBase::UpdateStateBeforeMovement(float DeltaTime)
{
	APlayerCharacter* Player = OwnerPlayer.Get();
	// DeltaTime is a divisor below, so a zero step has to leave here.
	if (DeltaTime <= 0.f || Player == nullptr)
	{
		return;
	}
	UCharacterMovementComponent* Movement = Player->GetCharacterMovement();
	UAnimInstance* Anim = GetOwnerAnimInstance();
	// Where the owner stood before this update's step: the step handed over below moves it in
	// the movement update that follows, not here.
	const FVector OwnerBeforeStep = Player->GetActorLocation();
	if ((bMovingToTarget || bStrikeMoving) && Anim != nullptr && ActiveMontage != nullptr && CurrentAttackData != nullptr)
	{
		// A replay runs moves whose time the approach has already counted.
		if (!Player->bClientUpdating)
		{
			MoveTimeRemaining -= DeltaTime;
		}
		if (!bCanWalkOffLedgesDuringMelee && Movement != nullptr)
		{
			Movement->bCanWalkOffLedges = false;
		}
		const FAnimMontageInstance* Instance = Anim->GetMontageInstanceForID(ActiveMontageInstanceId);
		if (Instance != nullptr && Instance->IsActive() && Instance->Montage != nullptr)
		{
			const FVector Delta = bMovingToTarget ? UpdateApproach(*Instance, DeltaTime) : UpdateStrike(*Instance);
			LastMoveDelta = Delta;
			LastMoveVelocity = Delta / DeltaTime;
			if (bDebugDrawMeleeTrace)
			{
				DrawDebugLine(GetWorld(), OwnerBeforeStep, OwnerBeforeStep + Delta, FColor::Green, false, DebugDrawLifetime, 0, DebugThickness);
				DrawDebugSphere(GetWorld(), StrikeStartLocation, 10.f, 8, FColor::Green, false, DebugDrawLifetime, 0, DebugThickness);
			}
		}
	}
	else if (!bCanWalkOffLedgesDuringMelee && Movement != nullptr)
	{
		// Ledges are opened again on the first update in which neither phase is moving.
		Movement->bCanWalkOffLedges = true;
	}
	// Stored after the phase update, because UpdateApproach compares the present place with the
	// previous one.
	LastOwnerLocation = OwnerBeforeStep;
	bReplayRestarted = false;
}

FVector AMeleeWeaponBase::UpdateApproach(const FAnimMontageInstance& Instance, float DeltaTime)
{
	APlayerCharacter* Player = OwnerPlayer.Get();
	const bool bWantsMovement = bHasTarget || bMoveWithoutTarget;
	// With nowhere to go the approach counts as done at once.
	bool bDone = !bWantsMovement;
	FVector Step = FVector::ZeroVector;
	if (bWantsMovement)
	{
		// Applied once per approach; UpdateStrike or the interrupt notify clears the handle.
		if (bFirstMoveFrame && CurrentAttackSet != nullptr && CurrentAttackSet->TurnOffGravityWhileMoving && GravityOffGameplayEffect != nullptr)
		{
			GravityOffEffectHandle = ApplyGameplayEffects(TArray<TSubclassOf<UGameplayEffect>>{GravityOffGameplayEffect});
		}
		const FVector Owner = Player->GetActorLocation();
		const FVector ToStart = StrikeStartLocation - Owner;
		const float Distance = ToStart.Size();
		const float Speed = CurrentAttackSet == nullptr ? 0.f : bHasTarget ? CurrentAttackSet->MoveSpeedWithTarget : CurrentAttackSet->MoveSpeedNoTarget;
		Step = ToStart.GetSafeNormal() * Speed * DeltaTime;
		const FVector Moved = HorizontalDirection(Owner - LastOwnerLocation);
		// An owner that has not moved gives a zero vector, a dot product of 0 and so 90 degrees,
		// which ends the approach just as sliding off sideways does.
		const float Deflection = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(FVector::DotProduct(Moved, HorizontalDirection(MoveDelta)), -1.f, 1.f)));
		// The first move of a replay starts from the corrected place, which the last update never
		// stood at: how the owner moved and whether it closes in are known from the next move on.
		const bool bCompareWithLast = !bFirstMoveFrame && !bReplayRestarted;
		if (MoveTimeRemaining < 0.f || (bCompareWithLast && Deflection > 10.f))
		{
			bDone = true;
		}
		else if (bCompareWithLast && Distance >= LastMoveDistance)
		{
			// Not getting nearer means the owner is blocked or has passed the start point.
			bDone = true;
		}
		else
		{
			if (Distance < Step.Size())
			{
				// The last step is cut to land on the start point: with 12 left and a step of 20,
				// only 12 is handed over.
				Step = ToStart;
				bDone = true;
			}
			HandOverMoveDelta(Step);
		}
		LastMoveDistance = Distance;
		bFirstMoveFrame = false;
	}
	if (bDone)
	{
		const bool bMoved = FVector::Dist(Player->GetActorLocation(), MoveStartLocation) > 0.1f;
		// An owner that has not left its start waits for the montage's loop section. Until then
		// the approach stays active and is tested again on the next update.
		if (bMoved || Instance.GetCurrentSection() == MovementLoopSectionName)
		{
			StartStrike();
		}
	}
	return Step;
}

void AMeleeWeaponBase::StartStrike()
{
	bMovingToTarget = false;
	bStrikeMoving = true;
	// Makes UpdateStrike measure its path afresh from where the approach really ended.
	bFirstMoveFrame = true;
	StopActiveMontage(PreviousAttackBlendOutTime, false, true);
	if (!PlayAttackMontage())
	{
		// A missing strike montage ends the attack instead of leaving the melee without one.
		bStrikeMoving = false;
		EndMelee(-1.f, false);
		return;
	}
	if (WeaponTweakables::MeleeCommitmentActive.Get())
	{
		CommitmentTimeRemaining = WeaponTweakables::MeleeCommitmentDuration.Get();
	}
}

FVector AMeleeWeaponBase::UpdateStrike(const FAnimMontageInstance& Instance)
{
	APlayerCharacter* Player = OwnerPlayer.Get();
	const bool bWantsMovement = bHasTarget || bMoveWithoutTarget;
	if (!bStrikeUsesMovementCurve || !bWantsMovement)
	{
		return FVector::ZeroVector;
	}
	if (bFirstMoveFrame)
	{
		// The approach may stop early or off its line, so the curve is spread over what is left
		// from here to the goal.
		MoveStartLocation = Player->GetActorLocation();
		MoveDelta = MoveTargetLocation - MoveStartLocation;
		bFirstMoveFrame = false;
	}
	const float Position = Instance.GetPosition();
	float Fraction = Position > 0.f ? Instance.Montage->EvaluateCurveData(AnimMoveCurveName, Position) : 0.f;
	if (Fraction <= 0.f)
	{
		return FVector::ZeroVector;
	}
	if (Fraction >= 1.f)
	{
		// The curve may overshoot 1; clamping ends the path on the goal. The last delta is still
		// handed over below, although the phase is already marked finished.
		Fraction = 1.f;
		bStrikeMoving = false;
		if (CurrentAttackSet != nullptr && CurrentAttackSet->TurnOffGravityWhileMoving)
		{
			ClearHandle(GravityOffEffectHandle);
		}
		if (CurrentAttackSet != nullptr && CurrentAttackSet->ClearVelocityWhenMovingToTarget)
		{
			ClearHandle(ClearVelocityEffectHandle);
		}
	}
	// The delta runs from the owner's actual place to the curve's place, so earlier shortfalls are
	// made up. With a start of 0, a path of 200, a fraction of 0.5 and the owner at 90, it is 10.
	const FVector Delta = MoveStartLocation + MoveDelta * Fraction - Player->GetActorLocation();
	HandOverMoveDelta(Delta);
	return Delta;
}

void AMeleeWeaponBase::HandOverMoveDelta(const FVector& Delta)
{
	APlayerCharacter* Player = OwnerPlayer.Get();
	if (Player != nullptr && !Delta.IsNearlyZero())
	{
		Player->AddPendingMoveDelta(Delta);
	}
}
