// The enemy controller's target tracking: what it knows of the perception's target (distance,
// direct sight, the player's camera and dash), whether the player sees the enemy, combat entry,
// and the queries built on them.
#include "Game/Enemies/EnemyControllerBase.h"

#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/Behaviors/EnemyAggressionComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "MathUtil.h"

namespace
{
// Keeps the controller's picture of its perceived target up to date and decides from it when to
// enter combat. UpdatePlayerTracking fills CachedTargetValues with distance, direction, sight and
// the target's view and dash, tries combat entry, and then passes target and focus to the enemy.
// Sight is either swept at once or queued as asynchronous sweeps that EssentialTick collects
// later. The queries on visibility times, angles and facing build on these cached values or on the
// actors' current positions. The rest chooses who turns the enemy and lifts the perception
// distance limit.
constexpr float SightSweepRadius = 10.f;
constexpr float DegreesPerRadian = 57.295776f;

bool IsLiveForTracking(const AActor* Actor)
{
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

FVector LocationOf(const AActor& Actor)
{
	return Actor.GetRootComponent() != nullptr ? Actor.GetActorLocation() : FVector::ZeroVector;
}

FVector Flattened(const FVector& Vector)
{
	return FVector(Vector.X, Vector.Y, 0.f);
}

bool HasBlockingHit(const FTraceDatum& Datum)
{
	return Datum.OutHits.ContainsByPredicate([](const FHitResult& Hit) { return Hit.bBlockingHit; });
}

// Unsigned, in degrees, between the camera's view and the direction from it to Location.
float CameraToLocationAngleDegrees(const FPlayerCameraView& Camera, const FVector& Location)
{
	const FVector ToLocation = UMathUtil::UnitOrZero(Location - Camera.Location);
	// A dot product of 0.5 gives 60 degrees. The clamp keeps rounding from pushing the product
	// outside the range an arc cosine accepts.
	return FMath::Acos(FMath::Clamp(FVector::DotProduct(ToLocation, Camera.Axes.Forward), -1.f, 1.f)) * DegreesPerRadian;
}
}

// ---- Target facts

AActor* AEnemyControllerBase::GetTrackedActor() const
{
	AActor* Target = EnemyPerceptionComponent->GetTargetActor(false);
	return IsLiveForTracking(Target) ? Target : nullptr;
}

ACorvainCharacter* AEnemyControllerBase::GetTargetCharacter(bool bReturnLastValidIfNull) const
{
	// The comparison relies on the enum's order: up to and including EAS_Alert only the current
	// target counts, and the last valid one is used only in states above it.
	if (!bReturnLastValidIfNull || GetAggressionState() <= EAggressionState::EAS_Alert)
	{
		return IsLiveForTracking(TargetCharacter) ? TargetCharacter : nullptr;
	}
	AActor* Target = EnemyPerceptionComponent->GetTargetActor(true);
	return IsLiveForTracking(Target) ? Cast<ACorvainCharacter>(Target) : nullptr;
}

bool AEnemyControllerBase::GetDirAndDistToTrackedActor(FVector& OutDir, float& OutDist) const
{
	// Both outputs are written from the cache even when the result is false. The cache keeps the
	// last distance and direction after a target is lost, so the result tells whether they belong
	// to a current target.
	OutDir = CachedTargetValues.DirToTargetActor;
	OutDist = CachedTargetValues.DistToTargetActor;
	return GetTrackedActor() != nullptr;
}

float AEnemyControllerBase::GetTimeSinceTargetWasDirectlyVisible() const
{
	return CachedTargetValues.bIsTargetDirectlyVisible ? 0.f : UCorvainHelperLibrary::SecondsSince(CachedTargetValues.TimeThatTargetWasLastDirectlyVisible, this);
}

float AEnemyControllerBase::GetTimeSinceLastVisibleByPlayer() const
{
	return bIsVisibleByPlayer ? 0.f : UCorvainHelperLibrary::SecondsSince(LastTimeWasVisibleByPlayer, this);
}

// ---- Tracking

void AEnemyControllerBase::UpdatePlayerTracking(float DeltaTime)
{
	// The order below matters: distance is cached before combat entry compares it, and the enemy
	// gets its target and focus last, once every fact is settled.
	AActor* Target = GetTrackedActor();
	TargetCharacter = Cast<ACorvainCharacter>(Target);
	CachedTargetValues.TargetActor = Target;
	AEnemyBase* Enemy = GetEnemy();
	if (Target != nullptr && IsLiveForTracking(Enemy))
	{
		const FVector EnemyLocation = LocationOf(*Enemy);
		const FVector TargetLocation = LocationOf(*Target);
		const FVector Offset = TargetLocation - EnemyLocation;
		const float Distance = Offset.Size();
		CachedTargetValues.DistToTargetActor = Distance;
		// An offset of (300, 400, 0) gives distance 500 and direction (0.6, 0.8, 0). Actors at the
		// same spot get a zero direction instead of a division by zero.
		CachedTargetValues.DirToTargetActor = Distance > 1e-8f ? Offset / Distance : FVector::ZeroVector;
		FVector EnemyEyes;
		FVector TargetEyes;
		FRotator Unused;
		Enemy->GetActorEyesViewPoint(EnemyEyes, Unused);
		Target->GetActorEyesViewPoint(TargetEyes, Unused);
		UpdateTargetVisibility(EnemyEyes, TargetEyes, TargetLocation);
		// The target player's camera, read once for the view facts and the enemy's visibility.
		const APlayerCharacter* Player = Cast<APlayerCharacter>(TargetCharacter);
		FPlayerCameraView Camera;
		const bool bCamera = UCorvainHelperLibrary::ReadPlayerCamera(Player, Camera);
		UpdatePlayerCameraFacts(Player, bCamera ? &Camera : nullptr, EnemyLocation);
		if (bCamera)
		{
			// Without a readable camera this is skipped, so bIsVisibleByPlayer keeps its last
			// value.
			HandleNewTrackedPlayer(*Player, Camera, EnemyLocation);
		}
		TryEnterCombatState();
	}
	else
	{
		// Only direct sight is withdrawn; distance and direction stay as last measured.
		CachedTargetValues.bIsTargetDirectlyVisible = false;
	}
	if (IsLiveForTracking(Enemy))
	{
		// Also runs without a target, so that the enemy does not hold on to the one it lost.
		Enemy->SetCurrentTarget(CachedTargetValues.TargetActor);
		Enemy->SetFocusActor(GetFocusActor());
	}
}

void AEnemyControllerBase::UpdateTargetVisibility(const FVector& EnemyEyes, const FVector& TargetEyes, const FVector& TargetLocation)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	const FCollisionShape Sphere = FCollisionShape::MakeSphere(SightSweepRadius);
	if (EnemyConsoleVariables::CVarEnemyControllerAsyncTraces.GetValueOnGameThread())
	{
		// Only the handles are kept here. Until ReadTargetVisibilitySweeps finds the results, the
		// direct sight flag keeps its earlier value.
		EyesTraceHandle = World->AsyncSweepByChannel(EAsyncTraceType::Single, EnemyEyes, TargetEyes, FQuat::Identity, ECC_Visibility, Sphere);
		BodyTraceHandle = World->AsyncSweepByChannel(EAsyncTraceType::Single, EnemyEyes, TargetLocation, FQuat::Identity, ECC_Visibility, Sphere);
		return;
	}
	// The eyes first; a target whose head is hidden may still show its body.
	const bool bVisible = !World->SweepTestByChannel(EnemyEyes, TargetEyes, FQuat::Identity, ECC_Visibility, Sphere)
		|| !World->SweepTestByChannel(EnemyEyes, TargetLocation, FQuat::Identity, ECC_Visibility, Sphere);
	SetHasDirectSightToTarget(bVisible);
}

void AEnemyControllerBase::EssentialTick(float DeltaSeconds)
{
	ReadTargetVisibilitySweeps();
	const AEnemyBase* Enemy = GetEnemy();
	if (bSetTargetTrackingByAttackPhase && IsLiveForTracking(Enemy))
	{
		// Set anew on each tick while the option is on, so tracking pauses for the whole attack
		// and resumes once the phase is back to EAP_NotAttacking.
		EnemyPerceptionComponent->bIsTargetTrackingEnabled = Enemy->GetAttackPhase() == EAttackPhase::EAP_NotAttacking;
	}
}

void AEnemyControllerBase::ReadTargetVisibilitySweeps()
{
	UWorld* World = GetWorld();
	// Nothing is pending in blocking mode or after the results were read, and the sight flag must
	// then stay as it is.
	if (World == nullptr || (!EyesTraceHandle.IsValid() && !BodyTraceHandle.IsValid()))
	{
		return;
	}
	// Read in place: only their hits matter here.
	const FTraceDatum* Eyes = World->FindTraceData(EyesTraceHandle);
	const FTraceDatum* Body = World->FindTraceData(BodyTraceHandle);
	if (Eyes != nullptr && Body != nullptr)
	{
		// Unlike the blocking test, both must be clear: the sweeps are only read a frame late.
		SetHasDirectSightToTarget(!HasBlockingHit(*Eyes) && !HasBlockingHit(*Body));
	}
	// Cleared even if a result was missing, so old handles are not looked up again and the next
	// queued sweeps start fresh.
	EyesTraceHandle.Invalidate();
	BodyTraceHandle.Invalidate();
}

void AEnemyControllerBase::UpdatePlayerCameraFacts(const APlayerCharacter* Player, const FPlayerCameraView* Camera, const FVector& EnemyLocation)
{
	// Cleared on each update, so a dodge event lasts for one update only.
	CachedTargetValues.DodgeEventType = EEnemyTargetDodgeEventType::None;
	bool bDashing = false;
	if (Player != nullptr)
	{
		if (Camera != nullptr)
		{
			UCorvainHelperLibrary::GetViewToCamera(*Camera, EnemyLocation, true, CachedTargetValues.DotToTargetActorView, CachedTargetValues.DirectionToTargetActorViewForward);
		}
		else
		{
			// The two fallbacks are opposites: a player whose camera cannot be read gets -1, and a
			// target that is not a player gets 1 with a fixed forward direction.
			CachedTargetValues.DotToTargetActorView = -1.f;
			CachedTargetValues.DirectionToTargetActorViewForward = FVector::ZeroVector;
		}
		bDashing = Player->IsDashing();
		const AEnemyBase* Enemy = GetEnemy();
		// Reports only the start of a dash, by comparing with the value from the previous update.
		// In a dash lasting three updates, the first gets the attack phase's event and the other
		// two get None.
		if (bDashing && !CachedTargetValues.bIsTargetDodging && IsLiveForTracking(Enemy))
		{
			CachedTargetValues.DodgeEventType = Enemy->GetDodgeEventTypeForAttackPhase();
		}
	}
	else
	{
		CachedTargetValues.DotToTargetActorView = 1.f;
		CachedTargetValues.DirectionToTargetActorViewForward = FVector(1.f, 0.f, 0.f);
	}
	// Must come after the comparison above; stored earlier, it would hide every start of a dash.
	CachedTargetValues.bIsTargetDodging = bDashing;
}

void AEnemyControllerBase::HandleNewTrackedPlayer(const APlayerCharacter& Player, const FPlayerCameraView& Camera, const FVector& EnemyLocation)
{
	const float Angle = CameraToLocationAngleDegrees(Camera, EnemyLocation);
	// The angle is measured from the centre of the view, hence half the field of view. At 90
	// degrees with a scale of 1.2 the limit is 54: an enemy at 50 counts as visible, one at
	// exactly 54 does not. Only the angle is tested, so an enemy behind a wall counts too.
	const float HalfView = Player.GetCameraFOV() * 0.5f * VisibleByPlayerFOVScale;
	bIsVisibleByPlayer = HalfView > Angle;
	if (bIsVisibleByPlayer)
	{
		LastTimeWasVisibleByPlayer = GetWorldSeconds();
		bHasEverBeenSeenByPlayer = true;
	}
	// Reached only after the camera was read, so the first sensing is handled with the visibility
	// facts already set.
	if (!bHasEverSensedPlayer)
	{
		HandleFirstSensingOfPlayer();
	}
}

void AEnemyControllerBase::TryEnterCombatState()
{
	const FTargetInfo Info = EnemyPerceptionComponent->GetInfoAboutTarget(TargetCharacter);
	// A TimeFirstSeen of -1 marks a target that has not been seen yet.
	const bool bSeen = IsLiveForTracking(Info.Target.Get()) && Info.TimeFirstSeen != -1.f;
	AActor* Forced = EnemyPerceptionComponent->GetForcedAggroTarget();
	if (!bSeen && Forced != TargetCharacter)
	{
		return;
	}
	AEnemyBase* Enemy = GetEnemy();
	EAggressionState State = EAggressionState::EAS_InCombat;
	AEnemyManager* Manager = IsValid(Enemy) ? Enemy->GetEnemyManager() : AEnemyManager::Get(this);
	if (IsLiveForTracking(Manager) && IsLiveForTracking(TargetCharacter))
	{
		// Being refused a ticket does not prevent combat; it only selects the state without a
		// ticket. When there is no manager to ask, the plain combat state stands.
		State = Manager->TryUseAggressionTicket(Enemy, TargetCharacter) ? EAggressionState::EAS_InCombat : EAggressionState::EAS_InCombat_NoTicket;
	}
	if (!CanEnterCombat())
	{
		return;
	}
	// Separate distances keep the enemy from flickering at the border. With 1000 to enter and 1500
	// to exit, a target at 1200 does not draw an idle enemy in, but one already in combat has its
	// state set again. Failing the test only returns; the state is not lowered here.
	const float Threshold = IsInCombat() ? CombatExitDistance : CombatEnterDistance;
	// A live forced target lifts the distance condition.
	if (!IsLiveForTracking(Forced) && CachedTargetValues.DistToTargetActor >= Threshold)
	{
		return;
	}
	// Replaces whichever combat state the ticket chose: without a path the enemy hunts instead.
	if (bRequirePathForCombat && !EnemyPerceptionComponent->HasPathToTargetActor())
	{
		State = EAggressionState::EAS_Hunting;
	}
	EnemyAggressionComponent->SetAggressionState(State, true);
}

// ---- Geometry of the player's view and the enemy's facing

float AEnemyControllerBase::CalculatePlayerCameraToEnemyAngleDegrees(const APlayerCharacter* Player) const
{
	const AEnemyBase* Enemy = GetEnemy();
	if (!IsLiveForTracking(Player) || !IsLiveForTracking(Enemy))
	{
		return 0.f;
	}
	FPlayerCameraView Camera;
	UCorvainHelperLibrary::ReadPlayerCamera(Player, Camera);
	return CameraToLocationAngleDegrees(Camera, LocationOf(*Enemy));
}

float AEnemyControllerBase::CalculatePlayerCameraToEnemyAngleDegrees2D(const APlayerCharacter* Player) const
{
	const AEnemyBase* Enemy = GetEnemy();
	if (!IsLiveForTracking(Player) || !IsLiveForTracking(Enemy))
	{
		return 0.f;
	}
	FVector Camera;
	FRotator View;
	Player->GetCameraTransform(Camera, View);
	const FVector Forward = UMathUtil::UnitOrZero(Flattened(View.Vector()));
	const FVector ToEnemy = UMathUtil::UnitOrZero(Flattened(LocationOf(*Enemy) - Camera));
	// Happens when the camera looks straight up or down, or the enemy is directly above or below
	// it. No horizontal angle exists then, and 0 is returned.
	if (Forward.IsZero() || ToEnemy.IsZero())
	{
		return 0.f;
	}
	float Degrees = UMathUtil::ClockwiseVectorAngleRads(Forward, ToEnemy) * DegreesPerRadian;
	// Folds the angle into -180 to 180, so the sign tells the side: 270 becomes -90, and 90 stays
	// as it is.
	if (Degrees > 180.f)
	{
		Degrees -= 360.f;
	}
	else if (Degrees < -180.f)
	{
		Degrees += 360.f;
	}
	return Degrees;
}

bool AEnemyControllerBase::IsFacingPlayer(float Tolerance) const
{
	const ACorvainCharacter* Target = GetTargetCharacter(true);
	const AEnemyBase* Enemy = GetEnemy();
	if (!IsLiveForTracking(Target) || !IsLiveForTracking(Enemy) || Enemy->GetRootComponent() == nullptr)
	{
		return false;
	}
	const FVector ToTarget = UMathUtil::UnitOrZero(Flattened(LocationOf(*Target) - LocationOf(*Enemy)));
	// Tolerance is measured on the cosine and not in degrees: 0.1 requires a dot product of at
	// least 0.9, which is about 26 degrees to either side. The target's height is ignored, but the
	// forward vector is not flattened, so a pitched root lowers the result.
	return FVector::DotProduct(ToTarget, Enemy->GetRootComponent()->GetForwardVector()) >= 1.f - Tolerance;
}

void AEnemyControllerBase::UpdateControlRotation(float DeltaTime, bool bUpdatePawn)
{
	// Only one of the two turns the enemy: the engine's own control rotation, or the rotation
	// component.
	if (bUseUnrealMovement)
	{
		Super::UpdateControlRotation(DeltaTime, bUpdatePawn);
		return;
	}
	EnemyRotationComponent->UpdateRotation(DeltaTime);
}

// ---- Perception range

void AEnemyControllerBase::DisablePerceptionDistanceLimit()
{
	EnemyPerceptionComponent->ActivationDistance = -1.f;
}

void AEnemyControllerBase::DisablePerceptionDistanceLimitForNearbyEnemies(bool bOnlySameClass, float Distance)
{
	const AEnemyBase* Self = GetEnemy();
	UWorld* World = GetWorld();
	if (!IsLiveForTracking(Self) || World == nullptr)
	{
		return;
	}
	UClass* Class = bOnlySameClass ? Self->GetClass() : AEnemyBase::StaticClass();
	const FVector Here = LocationOf(*Self);
	// The iterator also yields subclasses of Class, so bOnlySameClass includes enemies derived
	// from this one's class. This enemy is visited too, at distance 0, so its own limit is lifted
	// for any Distance of 0 or more.
	for (TActorIterator<AEnemyBase> It(World, Class); It; ++It)
	{
		AEnemyBase* Other = *It;
		AEnemyControllerBase* OtherController = IsLiveForTracking(Other) ? Other->GetEnemyController() : nullptr;
		if (OtherController != nullptr && FVector::Dist(LocationOf(*Other), Here) <= Distance)
		{
			OtherController->DisablePerceptionDistanceLimit();
		}
	}
}
