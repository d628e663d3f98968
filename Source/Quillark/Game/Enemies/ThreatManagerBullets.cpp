// The threat manager's bullet tracker: a frame sweeps each bullet on course for the pawn, the next
// processed frame reads the sweeps.
#include "Game/Enemies/ThreatManager.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Bullets/BulletManager.h"
#include "GameFramework/Pawn.h"

namespace
{
const FName BulletTraceTag(TEXT("BulletIndicatorTrace"));
}

// Reading comes before starting: the read empties PendingBullets and the start refills it for the
// next processed frame. Without a bullet manager the waiting bullets are dropped unread and no new
// sweep begins.
void UThreatManager::DoBulletTracking(float DeltaTime)
{
	const APawn* Pawn = GetLocalPawn();
	if (Pawn == nullptr)
	{
		return;
	}
	if (!BulletManager.IsValid())
	{
		PendingBullets.Reset();
	}
	ReadPendingBullets(*Pawn);
	if (BulletManager.IsValid())
	{
		StartBulletSweeps(Pawn->GetActorLocation());
	}
}

float UThreatManager::LookAhead(const FBulletInstance& Bullet, bool bTrackedShooter) const
{
	const float InWarningTime = Bullet.GetTravelDistance(WarningTime);
	FVector EndPoint;
	float Remaining = 0.f;
	// A bullet that tells no end of its path flies the warning time.
	const float Distance = Bullet.GetPredictedEndPoint(EndPoint, Remaining) ? FMath::Min(Remaining, InWarningTime) : InWarningTime;
	// If the bullet covers 900 units in WarningTime but has 400 left, the result is 400, or 2000
	// for a shooter already tracked.
	return bTrackedShooter ? 5.f * Distance : Distance;
}

void UThreatManager::ReadPendingBullets(const APawn& Pawn)
{
	const FVector PawnLocation = Pawn.GetActorLocation();
	UWorld* World = GetWorld();
	for (const FPendingBullet& Pending : PendingBullets)
	{
		// The shared reference keeps the bullet object alive between the frames. Its position is
		// read afresh here, not as it was when the sweep started.
		const FBulletInstance& Bullet = *Pending.Bullet;
		const AActor* Shooter = Bullet.SpawnData.InstigatorActor.Get();
		const float Ahead = LookAhead(Bullet, Shooter != nullptr && TrackedSources.Contains(Shooter));
		const FVector ToPawn = PawnLocation - Bullet.Position;
		const float Distance = ToPawn.Size();
		// With a unit Direction this is the cosine of the angle between the flight and the line to
		// the pawn: 1 head-on, 0.5 at 60 degrees. From 90 degrees on, or right on the pawn, the
		// bullet is dropped.
		float Weight = Distance > Epsilon ? FVector::DotProduct(Bullet.Direction, ToPawn / Distance) : 0.f;
		if (Weight <= 0.f)
		{
			continue;
		}
		// A bullet without a sweep, or whose result cannot be read, keeps the weight of its
		// heading.
		if (Pending.Sweep.IsValid() && World != nullptr && World->QueryTraceData(Pending.Sweep, SweepResult))
		{
			bool bBlocked = SweepResult.OutHits.ContainsByPredicate([](const FHitResult& Hit) { return Hit.bBlockingHit; });
			bool bReachesPawn = false;
			for (const FHitResult& Hit : SweepResult.OutHits)
			{
				// An obstacle counts only within the present look-ahead. With Ahead at 400, a wall
				// hit at 300 silences the bullet, while one at 600 leaves it the weight of its
				// heading.
				if (Hit.GetDistance() > Ahead)
				{
					bBlocked = false;
				}
				// A hit on the pawn settles the matter at full weight, whatever blocking hits the
				// sweep also holds.
				if (Hit.GetActor() == &Pawn)
				{
					Weight = 1.f;
					bReachesPawn = true;
					break;
				}
			}
			if (!bReachesPawn && bBlocked)
			{
				Weight = 0.f;
			}
		}
		if (Weight > 0.f)
		{
			WriteLevel(SectorOf(PawnLocation, Bullet.Position), Weight);
			AddSource(Shooter);
		}
	}
	PendingBullets.Reset();
}

void UThreatManager::StartBulletSweeps(const FVector& PawnLocation)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// One projection for all the bullets of the frame.
	if (bIgnoreOnScreenThreat)
	{
		ViewProjection = UCorvainHelperLibrary::GetViewProjectionMatrix(CachedPlayerController);
	}
	const float MaxDistanceSquared = BulletMaxDistance * BulletMaxDistance;
	const float Proximity = FMath::Max(MinDistance, BulletMaxProximityDistance);
	for (const FBulletRef& Ref : BulletManager->GetActiveBullets())
	{
		const FBulletInstance& Bullet = *Ref;
		const FVector Location = Bullet.Position;
		const FVector ToPawn = PawnLocation - Location;
		const float DistanceSquared = ToPawn.SizeSquared();
		if ((Bullet.SpawnData.DamageTarget & AcceptedDamageTarget) == 0)
		{
			continue;
		}
		const AActor* Shooter = Bullet.SpawnData.InstigatorActor.Get();
		const bool bTracked = Shooter != nullptr && TrackedSources.Contains(Shooter);
		if (DistanceSquared > MaxDistanceSquared && !bTracked)
		{
			continue;
		}
		// Moving toward the pawn and not on it.
		if (DistanceSquared <= Epsilon * Epsilon || FVector::DotProduct(Bullet.Direction, ToPawn) <= 0.f)
		{
			continue;
		}
		const float Radius = Bullet.CurrentSizeMultiplier * Bullet.SpawnData.CollisionRadius * Bullet.SpawnData.CollisionsSizeModifier;
		const FVector End = Location + LookAhead(Bullet, bTracked) * Bullet.Direction;
		const FVector Closest = FMath::ClosestPointOnSegment(PawnLocation, Location, End);
		// The radius is taken off because the bullet's surface counts, not its centre. With the
		// default distances Proximity is 300, so a path passing at 310 with a radius of 20 still
		// counts (290).
		if (FVector::Dist(Closest, PawnLocation) - Radius > Proximity)
		{
			continue;
		}
		if (bIgnoreOnScreenThreat && UCorvainHelperLibrary::IsLocationOnScreenWithMatrix(ViewProjection, Location))
		{
			continue;
		}
		FTraceHandle Sweep;
		if (bCheckBulletObstacles)
		{
			// Counted before the request, so that no answer can arrive ahead of its count. The
			// generation passed along as user data is what TraceDone compares.
			RunningSweeps.fetch_add(1);
			Sweep = World->AsyncSweepByChannel(EAsyncTraceType::Multi, Location, End, FQuat::Identity, TraceChannel, FCollisionShape::MakeSphere(Radius),
				FCollisionQueryParams(BulletTraceTag, false), FCollisionResponseParams::DefaultResponseParam, &TraceDoneDelegate, SweepGeneration);
		}
		// Added even when no sweep was started: the empty handle makes the read rely on the
		// heading alone.
		PendingBullets.Add({Ref, Sweep});
	}
}

void UThreatManager::TraceDone(const FTraceHandle& Handle, FTraceDatum& Data)
{
	// A sweep of an earlier play, or one answering after the end of play, counts nothing down.
	if (Data.UserData != SweepGeneration || !HasBegunPlay())
	{
		return;
	}
	// fetch_sub returns the value before the subtraction, so 1 is the normal last answer, while 0
	// would leave -1 and is put back to 0.
	if (RunningSweeps.fetch_sub(1) <= 0)
	{
		RunningSweeps.store(0);
	}
}
