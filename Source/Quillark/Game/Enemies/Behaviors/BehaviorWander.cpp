/*
 * Alternates between walking to a chosen point and standing still. Update detects the end of a
 * walk, counts the wait down and then asks GetReachablePoint for the next destination. That search
 * takes fifteen directions in random order, probes the ground along each with GetReachablePointAt,
 * and filters the results by sight and by path. WaitTimer and bWalking carry the cycle from one
 * update to the next.
 */
#include "Game/Enemies/Behaviors/BehaviorWander.h"

#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"
#include "Game/Enemies/EnemyTweakables.h"

namespace
{
constexpr float WalkingSpeed = 1e-4f;
constexpr ECollisionChannel SightChannel = ECC_GameTraceChannel8;

// The indices 0..14 shuffled as the C runtime's draws order them.
TArray<int32, TInlineAllocator<UBehaviorWander::NumDirections>> ShuffledDirections()
{
	TArray<int32, TInlineAllocator<UBehaviorWander::NumDirections>> Order;
	for (int32 Index = 0; Index < UBehaviorWander::NumDirections; ++Index)
	{
		Order.Add(Index);
	}
	for (int32 J = UBehaviorWander::NumDirections; J >= 2; --J)
	{
		// The largest draw, 32767, scales to J itself; the modulo brings it back to 0, so K stays
		// a valid index. Each pass fixes the element at J - 1 and leaves the ones before it for
		// later passes.
		const int32 K = static_cast<int32>(static_cast<float>(FMath::Rand()) / 32767.f * J) % J;
		if (K != J - 1)
		{
			Order.Swap(K, J - 1);
		}
	}
	return Order;
}
}

void UBehaviorWander::Update(float DeltaTime)
{
	AEnemyControllerBase* Controller = GetEnemyController();
	if (Controller == nullptr)
	{
		return;
	}
	Controller->SetMovingSpeed(BehaviorSettings.WanderingSpeed);
	const UEnemyPathFollowingComponent* PathFollowing = Controller->GetEnemyPathFollowingComponent();
	const bool bNowWalking = PathFollowing != nullptr && PathFollowing->GetMovementState() == EEnemyMovementState::Accelerating && PathFollowing->GetMovementSpeed() >= WalkingSpeed;
	if (!bNowWalking)
	{
		// bWalking is set when a move is issued, so the delegate fires once per walk, on the first
		// update that no longer sees movement, whatever ended it.
		if (bWalking)
		{
			bWalking = false;
			WanderPointReached.Broadcast();
		}
		WaitTimer -= DeltaTime;
	}
	// The timer runs only while the enemy stands, and must fall below zero. With a wait of 2
	// seconds and updates of 0.5, the fourth standing update reaches 0 and the fifth picks a
	// point. A timer starting at 0 lets the first standing update with a positive DeltaTime pick
	// at once.
	if (WaitTimer >= 0.f || TryGetEnemy() == nullptr)
	{
		return;
	}
	const FVector Destination = GetReachablePoint(GetWanderOrigin(), BehaviorSettings.MinDist, BehaviorSettings.MaxDist, TestHeight, PI / 4.f, GoodDistance);
	Controller->MoveToLocation(Destination, -1.f, true, true, true, true, nullptr, true);
	WaitTimer = BehaviorSettings.WanderingTime;
	bWalking = true;
}

FVector UBehaviorWander::GetWanderOrigin() const
{
	// Update has already checked the controller and the enemy, which are used here without a test.
	const AEnemyControllerBase* Controller = GetEnemyController();
	const APawn* Pawn = Controller->GetPawn();
	if (!BehaviorSettings.bGetPointsAroundAnchor)
	{
		return Pawn != nullptr ? Pawn->GetNavAgentLocation() : FVector::ZeroVector;
	}
	const FVector Anchor = TryGetEnemy()->GetAnchorPoint();
	FHitResult Hit;
	const UWorld* World = GetWorld();
	// Drop the anchor onto the ground up to 500 units below it; with no ground there, the anchor
	// itself is used.
	const bool bHit = World != nullptr && World->LineTraceSingleByChannel(Hit, Anchor, Anchor - FVector(0.f, 0.f, AnchorProbeDepth), ECC_Visibility);
	return bHit ? Hit.Location : Anchor;
}

FVector UBehaviorWander::GetReachablePoint(const FVector& Origin, float MinDistance, float MaxDistance, float Height, float MaxSlopeAngle, float InGoodDistance) const
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	const bool bShowTargets = EnemyTweakables::WanderShowTargets.Get();
	FVector Best = Origin;
	float BestDistance = 0.f;
	for (const int32 Index : ShuffledDirections())
	{
		// Fifteen steps of 24 degrees make the full circle; index 5, for example, points 120
		// degrees from world forward.
		const FVector Direction = FVector::ForwardVector.RotateAngleAxis(Index * DirectionStepDegrees, FVector::UpVector);
		const FVector Point = GetReachablePointAt(Origin + Direction * MinDistance, Origin + Direction * MaxDistance, Height, MaxSlopeAngle);
		const bool bSeen = !BehaviorSettings.bKeepPlayerInLineOfSight || CanSeeTargetCharFromPoint(Point);
		if (!bSeen || Controller == nullptr || !Controller->HasPathToLocation(Point + FVector(0.f, 0.f, Height)))
		{
			continue;
		}
		const float Distance = FVector::Dist(Point, Origin);
		if (bShowTargets)
		{
			// White: far enough to end the search; magenta: nearer.
			DrawDebugSphere(GetWorld(), Point, 25.f, 8, FColor::FromHex(Distance >= InGoodDistance ? TEXT("#fff") : TEXT("#f0f")), false, 2.f);
		}
		// The first point this far out wins, so the shuffled order decides between several good
		// directions. Nearer ones only compete to be the fallback.
		if (Distance >= InGoodDistance)
		{
			return Point;
		}
		if (Distance > BestDistance)
		{
			Best = Point;
			BestDistance = Distance;
		}
	}
	return Best;
}

FVector UBehaviorWander::GetReachablePointAt(const FVector& Near, const FVector& Far, float Height, float MaxSlopeAngle) const
{
	const UWorld* World = GetWorld();
	// A stretch of 850 units gives 8 steps of 106.25 each; a stretch under 200 gives a single
	// step.
	const int32 Steps = FMath::Max(1, static_cast<int32>(FVector::Dist(Far, Near) * 0.01f));
	const FVector Lift(0.f, 0.f, Height);
	FVector Current = Near + Lift;
	FVector Last = Near;
	for (int32 Step = 1; Step <= Steps && World != nullptr; ++Step)
	{
		const float Alpha = static_cast<float>(Step) / Steps;
		const FVector Next(FMath::Lerp(Near.X, Far.X, Alpha), FMath::Lerp(Near.Y, Far.Y, Alpha), Current.Z);
		FHitResult Hit;
		FVector New;
		if (World->LineTraceSingleByChannel(Hit, Current, Next, ECC_Visibility))
		{
			const FVector Towards = (Hit.Location - Current).GetSafeNormal();
			const FVector Dir = Towards.IsZero() ? FVector::ForwardVector : Towards;
			if (PI - FMath::Acos(FMath::Clamp(FVector::DotProduct(Dir, FVector::UpVector), -1.f, 1.f)) > MaxSlopeAngle)
			{
				return Last;
			}
			New = Hit.Location + Lift;
		}
		else
		{
			// The probe reaches as far as the steepest allowed slope could fall over this step,
			// plus the lift and a margin. For a step of 100 at 45 degrees and a height of 50 that
			// is 100 + 50 + 150 = 300. Ground deeper than this counts as a drop and ends the walk.
			const float Down = FVector::Dist2D(Current, Next) * FMath::Tan(MaxSlopeAngle) + Height + GroundProbeExtra;
			if (!World->LineTraceSingleByChannel(Hit, Next, Next - FVector(0.f, 0.f, Down), ECC_Visibility))
			{
				return Last;
			}
			New = Hit.Location + Lift;
		}
		// Last trails Current by one step, which keeps the result back from the farthest point
		// reached.
		Last = Current;
		Current = New;
	}
	// After a full walk of 8 steps this is the point reached by the seventh, with the lift taken
	// off again. With a single step it is Near.
	return Last - Lift;
}

bool UBehaviorWander::CanSeeTargetCharFromPoint(const FVector& Point) const
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	const ACorvainCharacter* Target = Controller != nullptr ? Controller->GetTargetCharacter(false) : nullptr;
	const UWorld* World = GetWorld();
	if (!IsValid(Target) || World == nullptr)
	{
		// With no target to keep in view, the sight rule must not reject every point.
		return true;
	}
	// The line ends inside the target's body, which does not hide it.
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(Target);
	Params.AddIgnoredActor(EnemyCharacter);
	FHitResult Hit;
	return !World->LineTraceSingleByChannel(Hit, Point, Target->GetActorLocation(), SightChannel, Params);
}

void UBehaviorWander::Exit()
{
	// Otherwise the last move issued could carry on after the behaviour has ended.
	if (AEnemyControllerBase* Controller = GetEnemyController())
	{
		Controller->StopMovement();
	}
}
