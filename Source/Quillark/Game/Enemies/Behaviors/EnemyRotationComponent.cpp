/*
 * Turns an enemy's root toward the strongest of several competing rotation requests.
 * AddRotationRequest stores a request under its source; UpdateRotation then advances a smoothed
 * rotation per configured source, picks a winner by priority among those allowed to move the root,
 * and hands it to TurnRoot, which steps and applies the turn. RegisterOwner supplies the enemy,
 * and BeginPlay fills the settings lookup and source pairs without which no request can win. The
 * component does not tick, so UpdateRotation has to be called from outside.
 */
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/CorvainCharacterAnimEffectTracker.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Components/SlowdownComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "MathUtil.h"

namespace
{
FEnemyRotationSettings MakeSettings(EEnemyRotationSource Source, float Speed, bool bApplyToRoot, int32 Priority)
{
	FEnemyRotationSettings Settings;
	Settings.SourceID = Source;
	Settings.RotationSpeed = Speed;
	Settings.bApplyToCharacterRoot = bApplyToRoot;
	Settings.Priority = Priority;
	return Settings;
}

// An actor counts as gone once its destruction has begun, which IsValid alone may not report yet.
// Other objects need only IsValid, and null gives false.
bool IsLive(const UObject* Object)
{
	const AActor* Actor = Cast<AActor>(Object);
	return IsValid(Object) && (Actor == nullptr || !Actor->IsActorBeingDestroyed());
}
}

UEnemyRotationComponent::UEnemyRotationComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	using S = EEnemyRotationSource;
	// Only the first two sources may turn the root, and root look-at outranks movement. Their
	// speed amounts to a snap: at 60 updates a second, 900000 degrees per second allows 15000
	// degrees a step, while the head's 360 allows 6.
	RotationSettings = {
		MakeSettings(S::ERS_Movement, 900000.f, true, 0),
		MakeSettings(S::ERS_RootLookAt, 900000.f, true, 1),
		MakeSettings(S::ERS_HeadLookAt, 360.f, false, 0),
		MakeSettings(S::ERS_Aiming, 540.f, false, 0),
	};
}

void UEnemyRotationComponent::BeginPlay()
{
	Super::BeginPlay();
	// Pairs start at the enemy's facing if an owner is already registered, otherwise at zero.
	const FRotator Start = IsLive(EnemyCharacter) ? GetCurrentRotation() : FRotator::ZeroRotator;
	for (const FEnemyRotationSettings& Settings : RotationSettings)
	{
		RotationSettingsLookup.Add(Settings.SourceID, Settings);
		FSourceRotationPair& Pair = SourceRotations.AddDefaulted_GetRef();
		Pair.Source = Settings.SourceID;
		Pair.Rotation = Start;
		Pair.LocomotionRotation = Start;
	}
}

void UEnemyRotationComponent::RegisterOwner(AEnemyControllerBase* Controller)
{
	EnemyController = Controller;
	if (!IsLive(Controller))
	{
		return;
	}
	EnemyCharacter = Controller->GetEnemy();
	// The unique binding keeps a repeated registration with the same controller from calling the
	// handler twice per change.
	Controller->OnControlFlagsChanged.AddUniqueDynamic(this, &UEnemyRotationComponent::HandleOwnerControlFlagsChanged);
	if (IsLive(EnemyCharacter))
	{
		TargetRootRotation = GetCurrentRotation();
		LocomotionTargetRootRotation = TargetRootRotation;
	}
}

void UEnemyRotationComponent::HandleOwnerControlFlagsChanged()
{
	if (IsLive(EnemyController))
	{
		bAllowRotation = !EnemyController->HasControlFlags(ECharacterControlFlags::DisableRotation);
	}
}

void UEnemyRotationComponent::AddRotationRequest(const FEnemyRotationRequest& Request, bool bAllowOverridingActiveRequest)
{
	// A source holds one request at a time: a new one replaces the old together with its remaining
	// Duration.
	RotationRequestLookup.Add(Request.SourceID, Request);
	bHasEverReceivedRotationRequests = true;
}

bool UEnemyRotationComponent::CanApplyRotationForSource(EEnemyRotationSource Source) const
{
	const FEnemyRotationSettings* Own = RotationSettingsLookup.Find(Source);
	if (Own == nullptr || !Own->bApplyToCharacterRoot)
	{
		return false;
	}
	// Only a pending request of strictly higher priority blocks the source. While root look-at has
	// a request, movement is refused; once that request expires, movement is allowed again.
	for (const FEnemyRotationSettings& Other : RotationSettings)
	{
		if (Other.SourceID != Source && Other.bApplyToCharacterRoot && Other.Priority > Own->Priority && RotationRequestLookup.Contains(Other.SourceID))
		{
			return false;
		}
	}
	return true;
}

// A live target actor takes precedence over the stored vector, so the aim follows it as it moves.
// Without an aiming request OutAim is left as it was, so callers must check bOutValid first.
void UEnemyRotationComponent::GetCurrentAimRotationTarget(bool& bOutValid, FVector& OutAim) const
{
	const FEnemyRotationRequest* Aim = RotationRequestLookup.Find(EEnemyRotationSource::ERS_Aiming);
	if (Aim == nullptr)
	{
		bOutValid = false;
		return;
	}
	if (IsLive(Aim->TargetActor))
	{
		bOutValid = true;
		OutAim = Aim->TargetActor->GetActorLocation();
		return;
	}
	bOutValid = Aim->TargetVectorValid;
	OutAim = Aim->TargetVector;
}

float UEnemyRotationComponent::GetRotationSpeed() const
{
	// UpdateRotation runs the override timer down in slowed time, so at a slowdown factor of 0.5 a
	// one-second override lasts two seconds.
	return OverrideRotationSpeedTimer > 0.0001f ? OverrideCharacterRootRotationSpeed : CharacterRootRotationSpeed;
}

void UEnemyRotationComponent::OverrideRotationSpeed(float InRotationSpeed, float Time)
{
	OverrideCharacterRootRotationSpeed = InRotationSpeed;
	OverrideRotationSpeedTimer = Time;
}

FRotator UEnemyRotationComponent::GetCurrentRotation()
{
	const USceneComponent* Root = EnemyCharacter != nullptr ? EnemyCharacter->GetRootComponent() : nullptr;
	return Root != nullptr ? CurrentRootRotator.Get(Root->GetComponentQuat()) : FRotator::ZeroRotator;
}

FVector UEnemyRotationComponent::GetCurrentLocation() const
{
	const USceneComponent* Root = EnemyCharacter != nullptr ? EnemyCharacter->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

void UEnemyRotationComponent::UpdateRotation(float DeltaTime)
{
	if (EnemyCharacter == nullptr)
	{
		return;
	}
	// Until a first request arrives the targets shadow the present facing, so the first turn is
	// measured from there and not from a stale rotation.
	if (!IsLive(EnemyCharacter) || !bHasEverReceivedRotationRequests)
	{
		TargetRootRotation = GetCurrentRotation();
		LocomotionTargetRootRotation = TargetRootRotation;
		return;
	}
	const float Factor = EnemyCharacter->GetSlowdownComponent()->GetSlowdownFactor();
	if (Factor < 0.01f)
	{
		// Frozen: nothing turns, no request ages, no timer runs.
		return;
	}
	// Turning, request ageing and timers all use the slowed time: at factor 0.5, a 0.02 s update
	// counts as 0.01 s.
	const float Dt = DeltaTime * Factor;
	float Mid = 1.f;
	float Ignore = 1.f;
	// Runs even while rotation is disallowed, so requests still age and the smoothed rotations
	// keep up with their goals.
	int32 Winner = UpdateSourceRotations(Dt, Mid, Ignore);
	bool bAccelerated = false;
	if (Winner != INDEX_NONE && bAllowRotation)
	{
		if (!TurnRoot(Winner, Dt, Mid, Ignore, bAccelerated))
		{
			// A refused turn counts as no winner, so the next update holds this source to
			// IgnoreRequestsSmallerThan again.
			Winner = INDEX_NONE;
		}
	}
	else if (bResetTargetRootRotationIfNoRequest)
	{
		TargetRootRotation = GetCurrentRotation();
		LocomotionTargetRootRotation = TargetRootRotation;
	}
	// Yaw speed left over from an accelerated turn runs out gradually; an update that already made
	// an accelerated step must not move the yaw a second time.
	if (bUseAcceleration && CurrentRotationYawSpeed != 0.f && !bAccelerated)
	{
		BrakeYaw(Dt);
	}
	if (OverrideRotationSpeedTimer >= 0.f)
	{
		OverrideRotationSpeedTimer -= Dt;
	}
	LastAppliedSourceRotation = Winner;
}

int32 UEnemyRotationComponent::UpdateSourceRotations(float Dt, float& OutMid, float& OutIgnore)
{
	const FRotator Current = GetCurrentRotation();
	const FVector Origin = GetCurrentLocation();
	int32 Winner = INDEX_NONE;
	int32 BestPriority = 0;
	for (int32 Index = 0; Index < SourceRotations.Num(); ++Index)
	{
		FSourceRotationPair& Pair = SourceRotations[Index];
		Pair.bIsAffectedByRequest = false;
		const FEnemyRotationSettings* Settings = RotationSettingsLookup.Find(Pair.Source);
		if (Settings == nullptr)
		{
			continue;
		}
		FEnemyRotationRequest* Request = RotationRequestLookup.Find(Pair.Source);
		if (Request == nullptr)
		{
			// Without a request the source drifts back to the root's facing, so its next request
			// starts from there. A negative speed means no smoothing.
			Pair.Rotation = Settings->RotationSpeed >= 0.f ? FMath::RInterpConstantTo(Pair.Rotation, Current, Dt, Settings->RotationSpeed) : Current;
			continue;
		}
		Pair.bIsAffectedByRequest = true;
		Pair.bIsTargetLocationValid = Request->TargetVectorValid;
		// Without a live target actor, Rotation is itself the goal; with one, it is an offset
		// added to the direction toward that actor.
		FRotator Look = Request->Rotation;
		FRotator Lead = Request->Rotation;
		if (IsLive(Request->TargetActor))
		{
			const FVector Target = Request->TargetActor->GetActorLocation();
			Look = (Target - Origin).ToOrientationRotator() + Request->Rotation;
			Lead = Look;
			if (Settings->RotationTargetPredictionFactor >= 0.0001f)
			{
				// Leads a moving target for the locomotion rotation only: with a factor of 0.5 and
				// a velocity of 400 units per second, it looks 200 units ahead.
				const FVector Predicted = Target + Settings->RotationTargetPredictionFactor * Request->TargetActor->GetVelocity();
				Lead = (Predicted - Origin).ToOrientationRotator() + Request->Rotation;
			}
		}
		// When the request has no valid vector, a point 10000 units along the unsmoothed look
		// direction is stored, while bIsTargetLocationValid stays false.
		Pair.TargetLocation = Request->TargetVectorValid ? Request->TargetVector : Origin + 10000.f * Look.Vector();
		if (Settings->RotationSpeed >= 0.f)
		{
			Pair.Rotation = FMath::RInterpConstantTo(Pair.Rotation, Look.GetNormalized(), Dt, Settings->RotationSpeed);
			Pair.LocomotionRotation = FMath::RInterpConstantTo(Pair.LocomotionRotation, Lead.GetNormalized(), Dt, Settings->RotationSpeed);
		}
		else
		{
			Pair.Rotation = Look.GetNormalized();
			Pair.LocomotionRotation = Lead.GetNormalized();
		}
		// Equal priorities keep the earlier pair.
		if (Settings->bApplyToCharacterRoot && (Winner == INDEX_NONE || Settings->Priority > BestPriority))
		{
			Winner = Index;
			BestPriority = Settings->Priority;
			OutMid = Settings->MidRequestRotationThreshold;
			OutIgnore = Settings->IgnoreRequestsSmallerThan;
		}
		// Ageing comes after the request was used, so a Duration of 0 still counts for one update.
		// A negative Duration is not counted down and lasts until the request is replaced or
		// removed.
		if (Request->Duration >= 0.f)
		{
			Request->Duration -= Dt;
			if (Request->Duration < 0.f)
			{
				RotationRequestLookup.Remove(Pair.Source);
			}
		}
	}
	return Winner;
}

// Returns true once the winner's rotation has become the target, even if locomotion then keeps the
// root from turning; false means the error was too small to act on.
bool UEnemyRotationComponent::TurnRoot(int32 Winner, float Dt, float Mid, float Ignore, bool& bOutAccelerated)
{
	const FSourceRotationPair& Pair = SourceRotations[Winner];
	const FRotator Current = GetCurrentRotation();
	// Subtracted as they are: a winner across the ±180 seam reads as a large error.
	const float Error = FMath::Abs(Pair.Rotation.GetNormalized().Yaw - Current.Yaw);
	// Mid ends a turn under way, Ignore keeps a small one from starting. With Mid 1, Ignore 5 and
	// an error of 3 degrees, last update's winner keeps turning but a new winner is refused.
	if (Error <= Mid || (Error <= Ignore && Winner != LastAppliedSourceRotation))
	{
		return false;
	}
	const FRotator OldTarget = TargetRootRotation;
	TargetRootRotation = Pair.Rotation;
	LocomotionTargetRootRotation = Pair.LocomotionRotation;
	if (!bAllowCharacterXYRotation)
	{
		TargetRootRotation.Pitch = 0.f;
		LocomotionTargetRootRotation.Pitch = 0.f;
	}
	TargetRootRotation.Roll = 0.f;
	LocomotionTargetRootRotation.Roll = 0.f;
	const FRotator Change = TargetRootRotation - OldTarget;
	// Sent before the locomotion check, so listeners learn of a new target even while the root is
	// held.
	if (FMath::Abs(Change.Pitch) + FMath::Abs(Change.Yaw) + FMath::Abs(Change.Roll) > 0.1f)
	{
		NotifyTargetRotationChanged.Broadcast(EnemyCharacter, TargetRootRotation);
	}
	if (IsRootHeldByLocomotion())
	{
		return true;
	}
	const FRotator Result = StepRootRotation(Current, Pair.Rotation, Dt, bOutAccelerated);
	ApplyRootRotation(Result);
	PivotOnPlantedLeg(Current, Result);
	return true;
}

bool UEnemyRotationComponent::IsRootHeldByLocomotion() const
{
	// The root-motion component plays no locomotion animation of its own yet: with none, the enemy
	// is never in idle locomotion and no locomotion montage forbids external rotation, so the idle
	// and external-rotation gates cannot hold.
	const URootMotionMovementComponent* RootMotion = EnemyCharacter->GetRootMotionMovementComponent();
	const bool bRootRotating = !bIgnoreLocomotionRootRotation && RootMotion->IsPlayingRootMotionRotation();
	const bool bMontagePlaying = RootMotion->GetCurrentLocomotionMontageInstance() != nullptr;
	// Either gate is enough to hold the root, and each has its own flag. During a montage with
	// rotating root motion both flags must be set for the turn to go through, unless
	// bIgnoreLocomotionRootRotation already lifts the second gate.
	return (!bApplyRotationDuringLocomotion && bMontagePlaying) || (bRootRotating && !bApplyRotationNotCoveredByLocomotion);
}

FRotator UEnemyRotationComponent::StepRootRotation(const FRotator& Current, const FRotator& Goal, float Dt, bool& bOutAccelerated)
{
	const float Speed = GetRotationSpeed();
	FRotator Result = FMath::RInterpConstantTo(Current, Goal, Dt, Speed);
	// Acceleration replaces only the yaw; pitch keeps the constant-speed step from above.
	if (bUseAcceleration)
	{
		// The goal yaw on the side of the seam nearest the current yaw.
		float GoalYaw = Goal.Yaw;
		// From 170 to a goal of -170 the plain difference is 340, but 190 is only 20 away, so the
		// yaw runs on through 180 instead of going back the long way.
		if (FMath::Abs(Goal.Yaw + 360.f - Current.Yaw) < FMath::Abs(Current.Yaw - Goal.Yaw))
		{
			GoalYaw = Goal.Yaw + 360.f;
		}
		else if (FMath::Abs(Goal.Yaw - 360.f - Current.Yaw) < FMath::Abs(Current.Yaw - Goal.Yaw))
		{
			GoalYaw = Goal.Yaw - 360.f;
		}
		float NewYawSpeed = 0.f;
		float NewYaw = UMathUtil::EvaluateMovement1D(RotationAcceleration, RotationDeceleration, Speed, GoalYaw, Dt, Current.Yaw, CurrentRotationYawSpeed, NewYawSpeed);
		// Folds the yaw back by a single lap: -10 becomes 350 and 365 becomes 5.
		if (NewYaw < 0.f)
		{
			NewYaw += 360.f;
		}
		else if (NewYaw >= 360.f)
		{
			NewYaw -= 360.f;
		}
		Result.Yaw = NewYaw;
		// Carried into the next step, so speed builds up over updates; BrakeYaw uses it up once
		// the accelerated steps stop.
		CurrentRotationYawSpeed = NewYawSpeed;
		bOutAccelerated = true;
	}
	// No flying tilt applies its own pitch and roll yet: both follow the settings.
	if (!bAllowCharacterXYRotation)
	{
		Result.Pitch = 0.f;
	}
	Result.Roll = 0.f;
	return Result;
}

void UEnemyRotationComponent::ApplyRootRotation(const FRotator& Result)
{
	const UCharacterMovementComponent* Movement = EnemyCharacter->GetCharacterMovement();
	AController* Controller = EnemyCharacter->GetController();
	// Here the movement component itself turns the character toward the control rotation, so the
	// result is given to the controller; a rotation set on the actor would be pulled back toward
	// the old control rotation.
	if (Controller != nullptr && Movement != nullptr && Movement->bUseControllerDesiredRotation)
	{
		Controller->SetControlRotation(Result);
		return;
	}
	EnemyCharacter->SetActorRotation(Result);
}

// Chooses the planted leg to turn about. Under the one-limb rule it is the single grounded leg;
// otherwise a grounded leg whose relative X has the sign of the yaw change is preferred, and the
// last grounded one is the fallback. The pointer refers into the tracker's own list, so use it
// before that list changes.
const FTrackedCharacterLimb* UEnemyRotationComponent::GetValidGroundedPivotingLimb(float YawDelta) const
{
	const UCorvainCharacterAnimEffectTracker* Tracker = EnemyCharacter != nullptr ? EnemyCharacter->GetAnimEffectTracker() : nullptr;
	if (!PivotingSettings.bEnablePivoting || Tracker == nullptr)
	{
		return nullptr;
	}
	if (PivotingSettings.bRequireOneGroundedLimbToPivot && Tracker->NumGroundedLegs != 1)
	{
		return nullptr;
	}
	const FTrackedCharacterLimb* LastGrounded = nullptr;
	for (const FTrackedCharacterLimb& Leg : Tracker->TrackedLegs)
	{
		if (!Leg.bIsGrounded)
		{
			continue;
		}
		if (PivotingSettings.bRequireOneGroundedLimbToPivot || FMath::Sign(Leg.RelativeLocation.X) == FMath::Sign(YawDelta))
		{
			return &Leg;
		}
		LastGrounded = &Leg;
	}
	return LastGrounded;
}

void UEnemyRotationComponent::PivotOnPlantedLeg(const FRotator& Before, const FRotator& After)
{
	const float YawDelta = After.GetNormalized().Yaw - Before.GetNormalized().Yaw;
	const FTrackedCharacterLimb* Leg = GetValidGroundedPivotingLimb(YawDelta);
	const USkeletalMeshComponent* Mesh = EnemyCharacter->GetMesh();
	UCorvainMovementComponent* Movement = Cast<UCorvainMovementComponent>(EnemyCharacter->GetCharacterMovement());
	if (Leg == nullptr || Mesh == nullptr || Movement == nullptr)
	{
		return;
	}
	const FVector Socket = Mesh->GetSocketLocation(Leg->SocketName);
	// Shifts the character by the gap between the foot's recorded spot and its socket, so the foot
	// stays planted. A spot at (100, 50) and a socket at (96, 53) give (4, -3); height is left
	// out.
	Movement->ApplyDirectMovementVelocity(FVector(Leg->WorldLocation.X - Socket.X, Leg->WorldLocation.Y - Socket.Y, 0.f));
}

void UEnemyRotationComponent::BrakeYaw(float Dt)
{
	const float Speed = CurrentRotationYawSpeed;
	const float Brake = Dt * RotationDeceleration;
	// Clamped at zero so braking cannot reverse the turn, whichever way it was going.
	const float NewSpeed = Speed > 0.f ? FMath::Max(Speed - Brake, 0.f) : FMath::Min(Speed + Brake, 0.f);
	FRotator Rotation = GetCurrentRotation();
	// Moves by the average of the old and new speed: slowing from 15 to 5 degrees per second over
	// 0.1 s adds 1 degree.
	Rotation.Yaw += (Speed + NewSpeed) * 0.5f * Dt;
	EnemyCharacter->SetActorRotation(Rotation);
	CurrentRotationYawSpeed = NewSpeed;
}
