/*
 * Steers a flying enemy through a series of random points around an anchor fixed on entry. Enter
 * clears the timer, so the first Update draws a point at once; later draws come when the timer
 * runs out, whether or not the last point was reached. In between, Update repeats the move and
 * turn requests each tick until the flyer is close enough horizontally, then idles.
 * FindWanderLocation keeps no state between calls.
 */
#include "Game/Enemies/Behaviors/BehaviorFlyingWander.h"

#include "Engine/World.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

namespace
{
constexpr float Degenerate = 1e-4f;
}

void UBehaviorFlyingWander::Enter()
{
	Super::Enter();
	const AEnemyBase* Enemy = TryGetEnemy();
	if (Enemy != nullptr)
	{
		WanderAnchor = BehaviorSettings.bUseEnemyAnchor ? Enemy->GetAnchorPoint() : Enemy->GetActorLocation();
	}
	RetargetTimer = 0.f;
}

void UBehaviorFlyingWander::Update(float DeltaTime)
{
	AEnemyBase* Enemy = TryGetEnemy();
	UCorvainFlyingMovementComponent* Flying = GetEnemyFlyingMovementComponent(Enemy);
	if (GetEnemyController() == nullptr || !IsValid(Flying))
	{
		return;
	}
	RetargetTimer -= DeltaTime;
	// Both conditions are needed: a resting flyer has to leave once the timer expires, and one
	// still travelling must keep getting move requests.
	if (RetargetTimer > 0.f && bTargetReached)
	{
		return;
	}
	const FVector Location = Enemy->GetActorLocation();
	if (RetargetTimer <= 0.f)
	{
		RetargetTimer = RetargetInterval;
		const float Leash = BehaviorSettings.AnchorDistanceXY;
		WanderTarget = FindWanderLocation(GetWorld(), Location, WanderAnchor, 0.25f * Leash, 2.f * Leash, BehaviorSettings.MinDistanceToWallXY, Enemy);
		bTargetReached = false;
	}
	if (FVector::Dist2D(Location, WanderTarget) >= s_TargetReachedThreshold)
	{
		Flying->RequestMoveTowardsLocation(WanderTarget, true);
		SendRotationRequest(EEnemyRotationSource::ERS_Movement, (WanderTarget - Location).Rotation(), 0.25f);
	}
	else
	{
		bTargetReached = true;
	}
}

FVector UBehaviorFlyingWander::FindWanderLocation(const UWorld* World, const FVector& From, const FVector& Anchor, float MinDist, float MaxDist, float WallMargin,
	const AActor* IgnoredActor)
{
	const FCollisionQueryParams Params(TEXT("FlyingWander"), false, IgnoredActor);
	for (int32 Attempt = 0; Attempt < MaxAttempts; ++Attempt)
	{
		const FVector Draw(FMath::FRand() * 2.f - 1.f, FMath::FRand() * 2.f - 1.f, 0.f);
		const FVector Direction = Draw.GetSafeNormal(Degenerate);
		const FVector Candidate = From + Direction * FMath::Lerp(MinDist, MaxDist, FMath::FRand());
		const FVector FromAnchor = Candidate - Anchor;
		const float Length = FromAnchor.Size();
		if (Direction.IsZero() || Length <= Degenerate)
		{
			continue;
		}
		const FVector Normal = FromAnchor / Length;
		// Beyond the leash the point is folded back inside it, across the anchor.
		const bool bInside = Length <= MaxDist;
		const FVector ProbeDirection = bInside ? Normal : -Normal;
		// With MaxDist 4000 and no margin, a candidate 5000 from the anchor folds to 3000 on the
		// opposite side. One 9000 away gives -1000, which skips the trace and fails the test
		// below.
		float ProbeLength = (bInside ? Length : 2.f * MaxDist - Length) + WallMargin;
		FHitResult Hit;
		if (World != nullptr && ProbeLength > 0.f && World->LineTraceSingleByChannel(Hit, From, From + ProbeDirection * ProbeLength, ECC_Visibility, Params))
		{
			ProbeLength = Hit.Distance;
		}
		// The margin added above is taken off again on return, so an accepted point lies at least
		// MinDist from the anchor.
		if (ProbeLength >= WallMargin + MinDist)
		{
			return Anchor + ProbeDirection * (ProbeLength - WallMargin);
		}
	}
	return From;
}
