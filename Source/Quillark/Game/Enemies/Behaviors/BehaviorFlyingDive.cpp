/*
 * Runs a dive attack as a state machine that Update advances each frame. Enter starts the charge,
 * which aims at the player and turns into the dive; the dive steers at DiveTarget and finishes
 * shortly after coming close, or DoDiveCrash cuts it short into the recovery. An attack also ends
 * in the recovery, as does losing the target. State changes go through SetState, which lets
 * LeaveState clean up before EnterState sets up. The state updates leave their heading in
 * TargetVelocityDir for the move and rotation requests.
 */
#include "Game/Enemies/Behaviors/BehaviorFlyingDive.h"

#include "Game/Animation/AnimRequestRuntimeData_EnemyAction.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

namespace
{
const FName DiveClawAttack(TEXT("DiveClaw"));
const FName DiveCrashAttack(TEXT("DiveCrashBlast"));
}

bool UBehaviorFlyingDive::IsRunnable() const
{
	const AEnemyBase* Enemy = TryGetEnemy();
	if (GetEnemyController() == nullptr || Enemy == nullptr || GetPerceivedTarget() == nullptr)
	{
		return false;
	}
	// Once begun, the dive stays runnable as long as there is a target: the entry limits below
	// would fail as soon as the flyer came down or close.
	if (DiveState != EFlyingDiveState::None)
	{
		return true;
	}
	const FVector Location = Enemy->GetActorLocation();
	const float DistanceXY = FVector::Dist2D(Location, GetPerceivedTargetLocation());
	// A flyer at a Z of 1500 with GroundHeight at 300 has 1200 to compare with MinDiveHeight.
	// Values exactly on a limit pass.
	return Location.Z - GroundHeight >= Settings.MinDiveHeight && DistanceXY >= Settings.MinDiveDistanceXY && DistanceXY <= Settings.MaxDiveDistanceXY;
}

void UBehaviorFlyingDive::Enter()
{
	Super::Enter();
	SetState(EFlyingDiveState::Charge);
	SetBehaviorRunState(EBehaviorRunState::KeepRunning);
	NotifyDiveStarting.Broadcast();
}

void UBehaviorFlyingDive::Exit()
{
	Super::Exit();
	// Sent before the reset, so listeners get the state the dive ended in, such as Recovery, and
	// not None.
	NotifyDiveComplete.Broadcast(DiveState);
	SetState(EFlyingDiveState::None);
}

FVector UBehaviorFlyingDive::GetPlayerPos() const
{
	return GetEnemyController() != nullptr ? GetPerceivedTargetLocation() : FVector::ZeroVector;
}

FVector UBehaviorFlyingDive::GetTargetDirection() const
{
	// This is the whole gap and not a unit vector, because UpdateDive also measures its horizontal
	// length. Callers that need a direction normalise it.
	return DiveTarget - GetEnemyPosition() + FVector(0.f, 0.f, Settings.DiveTargetHeightOffset);
}

void UBehaviorFlyingDive::SetState(EFlyingDiveState NewState)
{
	// Update relies on this test: without a target it asks for Recovery every frame, and
	// restarting the state each time would keep StateTimer from ever reaching RecoveryTime.
	if (NewState == DiveState)
	{
		return;
	}
	LeaveState(DiveState);
	EnterState(NewState);
	StateTimer = 0.f;
	DiveState = NewState;
}

void UBehaviorFlyingDive::LeaveState(EFlyingDiveState OldState)
{
	AEnemyBase* Enemy = TryGetEnemy();
	if (OldState == EFlyingDiveState::Attack)
	{
		const AEnemyControllerBase* Controller = GetEnemyController();
		UAnimationMessagingComponent* Messaging = Controller != nullptr ? Controller->GetAnimationMessagingComponent() : nullptr;
		if (IsValid(Messaging))
		{
			Messaging->RemoveAnimationRequest(Settings.DiveRequest.DescriptionData, this, true);
		}
		// The claw lasts as long as the attack.
		UHitboxManagerComponent* Hitboxes = Enemy != nullptr ? Enemy->GetHitboxManagerComponent() : nullptr;
		if (IsValid(Hitboxes))
		{
			Hitboxes->RemoveAttackRequests(this, DiveClawAttack, nullptr);
		}
		bClawRequested = false;
	}
	if (OldState == EFlyingDiveState::Dive && Enemy != nullptr)
	{
		// Neither Attack nor Recovery sets a phase on entry, so the attacking phase that the dive
		// announced has to end here.
		Enemy->MulticastSetAttackPhase(EAttackPhase::EAP_NotAttacking, -1.f, -1.f);
	}
}

void UBehaviorFlyingDive::EnterState(EFlyingDiveState NewState)
{
	AEnemyBase* Enemy = TryGetEnemy();
	switch (NewState)
	{
	case EFlyingDiveState::None:
		if (Enemy != nullptr)
		{
			Enemy->MulticastSetAttackPhase(EAttackPhase::EAP_NotAttacking, -1.f, -1.f);
		}
		break;
	case EFlyingDiveState::Charge:
		if (Enemy != nullptr)
		{
			Enemy->MulticastSetAttackPhase(EAttackPhase::EAP_Preparing, Settings.ChargeUpTime, -1.f);
		}
		break;
	case EFlyingDiveState::Dive:
		if (Enemy != nullptr)
		{
			Enemy->MulticastSetAttackPhase(EAttackPhase::EAP_Attacking, -1.f, -1.f);
		}
		// The aim starts at the player's present place. From here on UpdateDiveTarget lets it
		// follow only at PlayerTrackingSpeed, which gives the player a chance to get out of the
		// way.
		DiveTarget = GetPlayerPos();
		bDiveEnding = false;
		break;
	case EFlyingDiveState::Attack:
		// Held fixed through the attack: UpdateAttack compares against it to tell when the target
		// has been passed, and RequestRotation faces along it.
		AttackEntryVelocity = DiveTarget - GetEnemyPosition();
		StartAttackAnimation();
		break;
	case EFlyingDiveState::Recovery:
		break;
	}
}

void UBehaviorFlyingDive::StartAttackAnimation()
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	UAnimationMessagingComponent* Messaging = Controller != nullptr ? Controller->GetAnimationMessagingComponent() : nullptr;
	if (!IsValid(Messaging))
	{
		return;
	}
	if (UAnimRequestRuntimeData_EnemyAction* Action = Cast<UAnimRequestRuntimeData_EnemyAction>(Messaging->GetRuntimeDataOfClass(Settings.DiveRequest.RuntimeDataClass)))
	{
		Action->Location = DiveTarget;
	}
	// A refused claw animation is not asked for again: the attack runs on without it.
	Messaging->AddAnimationRequestFromDescriptor(this, Settings.DiveRequest, true);
}

FVector UBehaviorFlyingDive::ApplyAttackCurve(FVector Direction) const
{
	if (Settings.bUseAttackDownwardsCurve)
	{
		const float Z = Direction.Z;
		// The power is taken of the absolute value and the sign put back, since a fractional power
		// of a negative number is not a number and an even one would turn a dive upwards. A Z of
		// -0.5 with a power of 2 and a scaling of 1 becomes -0.25, a flatter dive. The result is
		// in general no longer of unit length.
		Direction.Z = FMath::Sign(Z) * FMath::Pow(FMath::Abs(Z), Settings.AttackDownwardsCurvePow) * Settings.AttackDownwardsCurveScaling;
	}
	return Direction;
}

void UBehaviorFlyingDive::UpdateDiveTarget(float DeltaTime)
{
	const float Step = DeltaTime * Settings.PlayerTrackingSpeed;
	if (Step <= 0.f)
	{
		return;
	}
	const FVector ToPlayer = GetPlayerPos() - DiveTarget;
	// At a tracking speed of 400 a frame of 0.02 s moves the aim 8 units at most. A player 5 units
	// away is met exactly, so the aim does not swing past and back.
	DiveTarget += ToPlayer.Size() <= Step ? ToPlayer : ToPlayer.GetSafeNormal() * Step;
}

void UBehaviorFlyingDive::RequestRotation() const
{
	if (GetEnemyController() == nullptr)
	{
		return;
	}
	const bool bAttacking = DiveState == EFlyingDiveState::Attack || DiveState == EFlyingDiveState::Recovery;
	// The recovery sets TargetVelocityDir to zero, so that vector could not give a facing there;
	// the entry vector still can.
	FVector Direction = bAttacking ? AttackEntryVelocity : TargetVelocityDir;
	if (DiveState == EFlyingDiveState::Recovery && !Settings.bRotatePitchDuringRecovery)
	{
		Direction.Z = 0.f;
	}
	// A zero vector would convert to a zero rotation and turn the flyer towards the world's X
	// axis. Sending no request avoids that.
	if (!Direction.IsZero())
	{
		SendRotationRequest(EEnemyRotationSource::ERS_Movement, Direction.Rotation(), RotationRequestDuration);
	}
}

void UBehaviorFlyingDive::Update(float DeltaTime)
{
	if (GetEnemyController() == nullptr || TryGetEnemy() == nullptr)
	{
		SetBehaviorRunState(EBehaviorRunState::Finished);
		return;
	}
	if (GetPerceivedTarget() == nullptr)
	{
		SetState(EFlyingDiveState::Recovery);
	}
	UCorvainFlyingMovementComponent* Flying = GetEnemyFlyingMovementComponent(TryGetEnemy());
	if (!IsValid(Flying))
	{
		return;
	}
	// The dive aims the flyer itself: no pull back into its height band this frame.
	Flying->OverrideMovementParameterValue(EFlyingMovementParameter::HeightCorrectionFactor, 0.f, 0.f);
	switch (DiveState)
	{
	case EFlyingDiveState::Charge:
		UpdateCharge();
		// Time is added after the state's own update, so a state entered in this frame has one
		// DeltaTime on its timer at its next update.
		StateTimer += DeltaTime;
		return;
	case EFlyingDiveState::Recovery:
		// The recovery returns without a move request, leaving the raised deceleration to slow the
		// flyer.
		UpdateRecovery(*Flying);
		StateTimer += DeltaTime;
		return;
	case EFlyingDiveState::Dive:
		UpdateDive(*Flying, DeltaTime);
		break;
	case EFlyingDiveState::Attack:
		UpdateAttack();
		break;
	case EFlyingDiveState::None:
		break;
	}
	// Also in the frame an attack ends: the last direction once more, and the first look along
	// the recovery.
	Flying->RequestMoveWithTargetVelocityDir(TargetVelocityDir, true);
	RequestRotation();
	StateTimer += DeltaTime;
}

void UBehaviorFlyingDive::UpdateCharge()
{
	DiveTarget = GetPlayerPos();
	TargetVelocityDir = GetTargetDirection().GetSafeNormal();
	if (StateTimer > Settings.ChargeUpTime)
	{
		SetState(EFlyingDiveState::Dive);
	}
	RequestRotation();
}

void UBehaviorFlyingDive::UpdateDive(UCorvainFlyingMovementComponent& Flying, float DeltaTime)
{
	// These overrides come before the bDiveEnding return so that the flyer keeps its dive speed
	// through the closing delay as well.
	Flying.OverrideMovementParameterValue(EFlyingMovementParameter::MaxSpeedXY, Settings.DiveSpeed, 0.f);
	Flying.OverrideMovementParameterValue(EFlyingMovementParameter::MaxSpeedZ, Settings.DiveSpeed, 0.f);
	Flying.OverrideMovementParameterValue(EFlyingMovementParameter::AccelerationXY, Settings.DiveAcceleration, 0.f);
	Flying.OverrideMovementParameterValue(EFlyingMovementParameter::AccelerationZ, Settings.DiveAcceleration, 0.f);
	// While the dive is ending the aim is no longer updated: TargetVelocityDir keeps its last
	// value and Update goes on requesting it, so the flyer carries straight on until DiveEndDelay
	// has passed.
	if (bDiveEnding)
	{
		DiveEndTimer += DeltaTime;
		if (DiveEndTimer > DiveEndDelay)
		{
			SetBehaviorRunState(EBehaviorRunState::Finished);
		}
		return;
	}
	UpdateDiveTarget(DeltaTime);
	const FVector ToTarget = GetTargetDirection();
	TargetVelocityDir = ApplyAttackCurve(ToTarget.GetSafeNormal());
	// Only the horizontal gap counts, so a flyer straight above its aim begins the ending at any
	// height.
	if (ToTarget.Size2D() < Settings.AttackStartDistance)
	{
		bDiveEnding = true;
		DiveEndTimer = 0.f;
	}
}

void UBehaviorFlyingDive::UpdateAttack()
{
	const FVector ToTarget = (DiveTarget - GetEnemyPosition()).GetSafeNormal();
	const FVector Entry = AttackEntryVelocity.GetSafeNormal();
	// A negative dot product means the target lies more than 90 degrees off the entry direction,
	// so the flyer has passed it. An entry of (1, 0, 0) and a target direction of (-0.6, 0, -0.8)
	// give -0.6, which ends the attack before AttackTime is up. A zero vector gives 0 and leaves
	// the end to the timer.
	if (StateTimer > Settings.AttackTime || FVector::DotProduct(Entry, ToTarget) < 0.f)
	{
		SetState(EFlyingDiveState::Recovery);
		return;
	}
	TargetVelocityDir = ApplyAttackCurve(ToTarget);
	// One claw request for the whole attack, which the attack's end removes. A request asked anew
	// each frame would stack up (each hurting once more), and one that replaced the last frame's
	// would be gone before its first pass: a new request's first pass comes in the next tick. It
	// is asked only by an attack that goes on, as an ending one could no longer remove it.
	UHitboxManagerComponent* Hitboxes = TryGetEnemy()->GetHitboxManagerComponent();
	if (IsValid(Hitboxes) && !bClawRequested)
	{
		Hitboxes->AddAttackRequest(DiveClawAttack, this, nullptr);
		bClawRequested = true;
	}
}

void UBehaviorFlyingDive::UpdateRecovery(UCorvainFlyingMovementComponent& Flying)
{
	Flying.OverrideMovementParameterValue(EFlyingMovementParameter::DecelerationXY, RecoveryDeceleration, 0.f);
	Flying.OverrideMovementParameterValue(EFlyingMovementParameter::DecelerationZ, RecoveryDeceleration, 0.f);
	TargetVelocityDir = FVector::ZeroVector;
	if (StateTimer > Settings.RecoveryTime)
	{
		SetBehaviorRunState(EBehaviorRunState::Finished);
	}
}

void UBehaviorFlyingDive::DoDiveCrash()
{
	// The switch to Recovery below makes a second call during the same dive stop here, so one dive
	// asks for one blast at most.
	if (DiveState != EFlyingDiveState::Dive)
	{
		return;
	}
	AEnemyBase* Enemy = TryGetEnemy();
	UHitboxManagerComponent* Hitboxes = Enemy != nullptr ? Enemy->GetHitboxManagerComponent() : nullptr;
	if (IsValid(Hitboxes))
	{
		// LeaveState withdraws only the claw, so this request is not removed by the state change
		// that follows.
		Hitboxes->AddAttackRequest(DiveCrashAttack, this, nullptr);
	}
	SetState(EFlyingDiveState::Recovery);
}
