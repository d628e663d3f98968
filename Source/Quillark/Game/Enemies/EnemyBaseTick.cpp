// The enemy's frame: counters, the wolfpack, navigation mode and sound parameters.
#include "Game/Enemies/EnemyBase.h"

#include "AkComponent.h"
#include "CorvainGameplayStatics.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "EngineUtils.h"
#include "Engine/World.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Animation/EnemyAnimInstance.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Components/SlowdownComponent.h"
#include "Game/Enemies/EnemyConsoleVariables.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/PlatformMisc.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Math/NumericLimits.h"
#include "NavigationSystem.h"

namespace EnemyBaseTickNames
{
	const FString VelocityRTPC(TEXT("Enemy_Velocity"));
}

// The part that must also run when the tick manager drives the enemy. The duplicate check comes
// last because it may destroy this actor.
void AEnemyBase::EssentialTick(float DeltaSeconds)
{
	UpdateMeshCollision();
	EvaluateAnimationOptimization();
	if (AEnemyControllerBase* Controller = GetEnemyController())
	{
		Controller->EssentialTick(DeltaSeconds);
	}
	CheckDuplicateBoss();
}

// Each step asks for memory whose address is read from what the step before requested, so the
// steps need other work between them to gain anything. They are hints only and change no state.
void AEnemyBase::PrefetchForManagerUpdate(int32 Step)
{
	// Only reflected pointers are read: a collection clears those to objects it frees.
	AEnemyControllerBase* Controller = CachedController;
	if (Step == 0)
	{
		for (const void* Field : {static_cast<const void*>(this), static_cast<const void*>(&PrimaryActorTick), static_cast<const void*>(&CachedController),
				 static_cast<const void*>(&ManagerTickedComponents), static_cast<const void*>(&bCachedPhysicsOptimisedAway)})
		{
			FPlatformMisc::Prefetch(Field);
		}
	}
	else if (Step == 1)
	{
		ManagerTickedComponents.PrefetchEntries();
		for (const void* Object : {static_cast<const void*>(Controller), static_cast<const void*>(GetMesh()), static_cast<const void*>(GetCapsuleComponent()),
				 static_cast<const void*>(GetAnimationMessagingComponent())})
		{
			FPlatformMisc::Prefetch(Object);
		}
		// A null address may be prefetched harmlessly, but the addresses of a controller's members
		// need a real controller.
		if (Controller != nullptr)
		{
			FPlatformMisc::Prefetch(&Controller->PrimaryActorTick);
			FPlatformMisc::Prefetch(&Controller->GetManagerTickedComponents());
		}
	}
	else
	{
		ManagerTickedComponents.PrefetchComponents();
		if (const UAnimationMessagingComponent* Messaging = GetAnimationMessagingComponent())
		{
			FPlatformMisc::Prefetch(Messaging->GetAnimInstance());
		}
		if (Controller != nullptr)
		{
			Controller->GetManagerTickedComponents().PrefetchEntries();
			Controller->GetManagerTickedComponents().PrefetchComponents();
		}
	}
}

void AEnemyBase::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// While the enemy tick manager is in charge the actor tick is off and the manager has already
	// run the essential part this frame.
	if (IsActorTickEnabled())
	{
		EssentialTick(DeltaSeconds);
	}
	UpdateEnemyDirectMovement(DeltaSeconds);
	UpdateDamageFlash(DeltaSeconds);
	if (USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		// Written on each full tick, so a rate scale set on the mesh elsewhere lasts only until
		// the next one.
		CharacterMesh->GlobalAnimRateScale = GetSlowdownComponent()->GetSlowdownFactor();
	}
	TickCounters(DeltaSeconds);
	UpdateAttackPhaseTime(DeltaSeconds);
	UpdateNavMovementMode();
	TickWolfpackState(DeltaSeconds);
	if (bForceAggroWhenRoomNearlyEmpty && HasAuthority())
	{
		ForceAggroIfRoomIsNearlyEmpty();
	}
	UpdateSoundParameters();
	TrackForcedWeaponAimTarget();
	CheckIfEnemyIsMoving(DeltaSeconds);
	UpdatePredatorVision(DeltaSeconds);
	ExpireGuaranteedTickRequests();
}

void AEnemyBase::TickCounters(float DeltaSeconds)
{
	// A negative counter is idle. A counter of 2 goes to 1, 0 and then -1, so the mesh and its
	// attached children are hidden on the third tick; a counter of 0 hides them on the next.
	if (MeshHideFrameCounter >= 0 && --MeshHideFrameCounter < 0)
	{
		if (USkeletalMeshComponent* CharacterMesh = GetMesh())
		{
			CharacterMesh->SetVisibility(false, true);
		}
	}
	if (HideHealthBarFrames > 0)
	{
		--HideHealthBarFrames;
	}
	// Runs until it falls below zero and then rests there: 0.02 with ticks of 0.015 goes to 0.005,
	// then -0.01, and is not reduced again.
	if (TouchDamageSettings.AllowDamageOverrideTimer >= 0.f)
	{
		TouchDamageSettings.AllowDamageOverrideTimer -= DeltaSeconds;
	}
}

void AEnemyBase::TickWolfpackState(float DeltaSeconds)
{
	if (WolfpackState != EEnemyWolfpackState::None)
	{
		WolfpackStateTimer -= DeltaSeconds;
		if (WolfpackStateTimer < 0.f)
		{
			WolfpackState = EEnemyWolfpackState::None;
		}
	}
}

// Swaps a grounded enemy between navmesh walking and ordinary walking. IsMovingOnGround holds in
// both modes, so the swap works in either direction while falling or flying enemies are left
// alone. Enemies whose landing mode is not navmesh walking are never switched.
void AEnemyBase::UpdateNavMovementMode()
{
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	const URootMotionMovementComponent* RootMotion = GetRootMotionMovementComponent();
	if (!bAutoManageNavMovementMode || Movement == nullptr || Movement->DefaultLandMovementMode != MOVE_NavWalking || !Movement->IsMovingOnGround()
		|| RootMotion->IsDeltaCorrecting())
	{
		return;
	}
	const bool bNavWalking = !GetAnimationMessagingComponent()->HasActiveRequest() && IsOnNavigation();
	// Written directly: a mode change would notify and reset the movement every switch.
	Movement->MovementMode = bNavWalking ? MOVE_NavWalking : MOVE_Walking;
}

bool AEnemyBase::IsOnNavigation() const
{
	const UNavigationSystemV1* Navigation = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(GetWorld());
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	if (Navigation == nullptr || Capsule == nullptr)
	{
		return false;
	}
	FNavLocation Projected;
	// The extent reaches this far to each side of the agent's location: a half height of 90 at
	// scale 1.5 searches 135 up and 135 down, but only 10 sideways, so a navmesh merely nearby
	// does not count.
	const FVector Extent(10.f, 10.f, Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z);
	return Navigation->ProjectPointToNavigation(GetNavAgentLocation(), Projected, Extent);
}

void AEnemyBase::UpdateSoundParameters()
{
	// The sound engine keeps the value: a speed that did not change since the last full tick is
	// not sent again (most enemies stand or walk steadily, and a parameter costs a lookup by name).
	const float Speed = GetVelocity().Size();
	// An exact comparison is enough, since it only has to recognise the very value sent last.
	if (Speed != LastSoundSpeed)
	{
		LastSoundSpeed = Speed;
		Sounds->SetRTPCValue(nullptr, Speed, 0, EnemyBaseTickNames::VelocityRTPC);
	}
	Sounds->SetOcclusionRefreshInterval(EnemyTweakables::AudioOcclusionRefreshInterval.Get());
}

void AEnemyBase::TrackForcedWeaponAimTarget()
{
	if (!bForceWeaponAimAtTarget_Enabled || !bForceWeaponAimAtTarget_TrackingTarget)
	{
		return;
	}
	const AEnemyControllerBase* Controller = GetEnemyController();
	// An enemy with a controller uses the controller's target even when that is null;
	// CurrentTarget serves only those without one. With no valid target the last aim location is
	// kept.
	const AActor* Target = Controller != nullptr ? Controller->GetTargetCharacter() : CurrentTarget;
	if (IsValid(Target))
	{
		ForceWeaponAimAtTarget_CurrentTarget = Target->GetActorLocation();
	}
}

// Adds an open-ended request, marked by a frame count of -1, which stays until
// EndGuaranteedTickRequest takes it away. At the limit the request is dropped silently.
void AEnemyBase::RequestGuaranteedTick()
{
	if (GuaranteedTickRequests.Num() < MaxGuaranteedTickRequests)
	{
		GuaranteedTickRequests.Add(FGuaranteedTickRequest{0, -1});
	}
}

void AEnemyBase::RequestGuaranteedTickForFrames(int32 NumFrames)
{
	// Zero and negative counts are refused because a stored count of zero or less means
	// open-ended.
	if (NumFrames > 0 && GuaranteedTickRequests.Num() < MaxGuaranteedTickRequests)
	{
		GuaranteedTickRequests.Add(FGuaranteedTickRequest{static_cast<int32>(GFrameNumber), NumFrames});
	}
}

// Open-ended requests are interchangeable, so the first one found is removed; timed ones are left
// to expire by themselves.
void AEnemyBase::EndGuaranteedTickRequest()
{
	const int32 Index = GuaranteedTickRequests.IndexOfByPredicate([](const FGuaranteedTickRequest& Request) { return Request.NumFrames <= 0; });
	if (Index != INDEX_NONE)
	{
		GuaranteedTickRequests.RemoveAtSwap(Index);
	}
}

void AEnemyBase::ExpireGuaranteedTickRequests()
{
	// In 64 bits: a request made near the top of the frame counter's range must not wrap.
	const int64 Frame = static_cast<int64>(GFrameNumber);
	for (int32 Index = 0; Index < GuaranteedTickRequests.Num();)
	{
		const FGuaranteedTickRequest& Request = GuaranteedTickRequests[Index];
		// A request for 3 frames made in frame 100 is still held in frame 103 and removed in frame
		// 104.
		if (Request.NumFrames > 0 && static_cast<int64>(Request.StartFrame) + Request.NumFrames < Frame)
		{
			// The last request moves into this slot, so the index stays put to examine it next.
			GuaranteedTickRequests.RemoveAtSwap(Index);
		}
		else
		{
			++Index;
		}
	}
}

void AEnemyBase::EvaluateAnimationOptimization()
{
	UEnemyAnimInstance* EnemyAnim = Cast<UEnemyAnimInstance>(GetAnimationMessagingComponent()->GetAnimInstance());
	if (IsValid(EnemyAnim))
	{
		EnemyAnim->EvaluateOptimization();
	}
}

void AEnemyBase::UpdateMeshCollision()
{
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	if (!CharacterMesh)
	{
		return;
	}
	const bool bWanted = !bMeshCollisionSuppressed && !ShouldSkeletalMeshPhysicsBeOptimisedAway();
	// Any mode other than NoCollision counts as having collision, so a mesh set to query only is
	// not raised to full collision here. The setter is called only on a difference, as it updates
	// the physics state.
	const bool bHas = CharacterMesh->GetCollisionEnabled() != ECollisionEnabled::NoCollision;
	if (bWanted != bHas)
	{
		CharacterMesh->SetCollisionEnabled(bWanted ? ECollisionEnabled::QueryAndPhysics : ECollisionEnabled::NoCollision);
	}
}

bool AEnemyBase::ShouldSkeletalMeshPhysicsBeOptimisedAway()
{
	// The answer is worked out at most once per frame and reused even if the enemy moves in
	// between. The separate flag keeps the frame field's initial value from passing for a real
	// answer.
	if (!bPhysicsOptimisedAwayCached || PhysicsOptimisedAwayFrame != GFrameNumber)
	{
		bCachedPhysicsOptimisedAway = ShouldSkeletalMeshPhysicsBeOptimisedAway_Internal();
		PhysicsOptimisedAwayFrame = GFrameNumber;
		bPhysicsOptimisedAwayCached = true;
	}
	return bCachedPhysicsOptimisedAway;
}

// True means the mesh can go without collision. The order decides which rule wins: the always-on
// switches beat everything, and a mesh that is itself the soft collision primitive keeps its
// collision even under the never-enable switch, which in turn overrides the boss and simulation
// exceptions.
bool AEnemyBase::ShouldSkeletalMeshPhysicsBeOptimisedAway_Internal()
{
	if (EnemyTweakables::AlwaysEnableSkeletalMeshCollisions.Get() || EnemyConsoleVariables::CVarSkeletalMeshCollisionsAlwaysEnable.GetValueOnGameThread())
	{
		return false;
	}
	USkeletalMeshComponent* CharacterMesh = GetMesh();
	if (!CharacterMesh || CharacterMesh == GetSoftCollisionPrimitive_Implementation())
	{
		return false;
	}
	if (EnemyConsoleVariables::CVarSkeletalMeshCollisionsNeverEnable.GetValueOnGameThread())
	{
		return true;
	}
	if (IsBoss() || CharacterMesh->IsSimulatingPhysics())
	{
		return false;
	}
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	// Without an override the radius is the scaled half height plus 200: a half height of 90 at
	// scale 1 gives 290.
	const float Radius = bOverridePhysicsEnableDetectionRadius ? PhysicsEnableDetectionRadius
		: Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z + 200.f;
	if (IsNearLocalPlayerAttack(Radius))
	{
		return false;
	}
	// The manager is looked up once for both distances: the look-up is dearer than either.
	AEnemyManager* Enemies = GetEnemyManager();
	// The bullet distance is plain and the beam distance squared, hence the squared radius on one
	// side only. With radius 290, a bullet at 300 passes, but a beam at 280 gives 78400 against
	// 84100 and keeps the collision on.
	return Radius < DistanceToClosestPlayerBullet(Enemies) && Radius * Radius < DistanceSqrToClosestPlayerBeam(Enemies);
}

AEnemyManager* AEnemyBase::GetEnemyManager() const
{
	if (AEnemyManager* Known = KnownEnemyManager.Get(); IsValid(Known))
	{
		return Known;
	}
	AEnemyManager* Found = GetWorld() ? AEnemyManager::Get(this) : nullptr;
	// Held weakly, so a destroyed manager is looked up again. A failed look-up is stored as null
	// and simply retried on the next call.
	KnownEnemyManager = Found;
	return Found;
}

float AEnemyBase::GetDistanceToClosestPlayerBullet() const
{
	return DistanceToClosestPlayerBullet(GetEnemyManager());
}

float AEnemyBase::DistanceToClosestPlayerBullet(AEnemyManager* Enemies) const
{
	const ABulletManager* Manager = Enemies ? Enemies->GetBulletManagerOfFrame() : (GetWorld() ? ABulletManager::Get(this) : nullptr);
	if (!Manager)
	{
		return TNumericLimits<float>::Max();
	}
	const FVector Location = GetActorLocation();
	float ClosestSq = TNumericLimits<float>::Max();
	for (const FVector& Position : Manager->GetPlayerBulletPositions())
	{
		ClosestSq = FMath::Min(ClosestSq, FVector::DistSquared(Location, Position));
	}
	// With no bullets the maximum is returned as it is; its square root would look like a real,
	// finite distance.
	return ClosestSq == TNumericLimits<float>::Max() ? ClosestSq : FMath::Sqrt(ClosestSq);
}

float AEnemyBase::GetDistanceSqrToClosestPlayerBeam() const
{
	return DistanceSqrToClosestPlayerBeam(GetEnemyManager());
}

float AEnemyBase::DistanceSqrToClosestPlayerBeam(AEnemyManager* Enemies) const
{
	ABeamManager* Manager = Enemies ? Enemies->GetBeamManagerOfFrame() : (GetWorld() ? ABeamManager::Get(this) : nullptr);
	return Manager ? Manager->GetDistanceSqrToClosestActiveEnemyDamagingBeam(GetActorLocation()) : TNumericLimits<float>::Max();
}

// Runs once, more than a second after spawning, and counts live enemies of exactly this class,
// itself included. If two copies are both waiting, the first to check destroys itself; the
// iterator then skips it, so the second counts one and stays.
void AEnemyBase::CheckDuplicateBoss()
{
	if (!bPendingDuplicateBossCheck || GetTimeSeconds() - SpawnTime <= 1.f)
	{
		return;
	}
	bPendingDuplicateBossCheck = false;
	int32 Count = 0;
	for (TActorIterator<AEnemyBase> It(GetWorld()); It; ++It)
	{
		Count += It->GetClass() == GetClass() ? 1 : 0;
	}
	if (Count > 1)
	{
		Destroy();
	}
}

void AEnemyBase::CheckIfEnemyIsMoving(float DeltaSeconds)
{
	MovingCheckTimer += DeltaSeconds;
	// Compares positions between samples, not speed. With ticks of 0.2 the timer reads 0.2, 0.4,
	// 0.6, so the third tick samples the distance covered in 0.6 seconds. An enemy that has
	// returned to its starting point counts as still.
	if (MovingCheckTimer > 0.5f)
	{
		const FVector Location = GetActorLocation();
		bIsMoving = FVector::Dist(Location, MovingCheckLastLocation) > MovingDistanceThreshold;
		MovingCheckLastLocation = Location;
		MovingCheckTimer = 0.f;
	}
}

// Reports movement at once and holds that for a full interval. The last sampled location is kept,
// so the next check measures from there.
void AEnemyBase::ResetIsMovingCheck()
{
	bIsMoving = true;
	MovingCheckTimer = 0.f;
}

bool AEnemyBase::IsNearLocalPlayerAttack(float Radius) const
{
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	if (!Player)
	{
		return false;
	}
	const FVector Location = GetActorLocation();
	// Doubling the squared radius widens the reach by about 1.41: a radius of 290 covers melee out
	// to about 410.
	if (Player->IsMeleeActive() && FVector::DistSquared(Player->GetActorLocation(), Location) <= 2.f * Radius * Radius)
	{
		return true;
	}
	// The nearest point is clamped to the segment's ends, so an enemy behind the trace start is
	// measured to the start itself. Aiming near the enemy is enough; firing is not tested.
	const FVector OnAimLine = FMath::ClosestPointOnSegment(Location, Player->AimingTraceStartLocation, Player->AimingTraceEndLocation);
	return FVector::DistSquared(OnAimLine, Location) <= Radius * Radius;
}
