/*
 * Picks a point on the circle round the target and flies the enemy to it. ChooseTarget tries one
 * side and then the other, and stores the point it accepts in StrafeTarget, which Update steers
 * towards until the enemy is close enough. ChooseTarget has to succeed before the updates that
 * follow it, because Update takes StrafeTarget as it stands and picks no point itself.
 */
#include "Game/Enemies/Behaviors/BehaviorStrafeToTarget.h"

#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

namespace
{
constexpr ECollisionChannel StrafeSightChannel = ECC_GameTraceChannel8;
}

void UBehaviorStrafeToTarget::BeginPlay()
{
	Super::BeginPlay();
	GetFlyingMovement();
}

UCorvainFlyingMovementComponent* UBehaviorStrafeToTarget::GetFlyingMovement()
{
	// A controller begins play before it possesses its enemy: until then there is none to cache.
	if (!IsValid(FlyingMovement) && IsValid(EnemyCharacter))
	{
		FlyingMovement = EnemyCharacter->GetFlyingMovementComponent();
	}
	return IsValid(FlyingMovement) ? FlyingMovement : nullptr;
}

bool UBehaviorStrafeToTarget::ChooseTarget()
{
	// The draw is scaled to 0..2 and truncated: 10000 gives 0.61, so 0 and the side -1; 20000
	// gives 1.22, so 1 and the side +1.
	const float First = static_cast<int32>(static_cast<float>(FMath::Rand()) / 32767.f * 2.f) == 0 ? -1.f : 1.f;
	return ChooseTargetInDirection(First) || ChooseTargetInDirection(-First);
}

FVector UBehaviorStrafeToTarget::GetTargetAtDistance(float Distance, const FVector& Direction, const FVector& Center, float Radius, float Sign)
{
	// Arc length over radius is the angle in radians: 800 along a circle of radius 800 is 1
	// radian, about 57.3 degrees. Direction must be the full offset from Center, not a unit
	// vector, since its length sets the distance of the result. Radius must not be 0.
	return Center + Direction.RotateAngleAxis(FMath::RadiansToDegrees(Distance / Radius * Sign), FVector::UpVector);
}

bool UBehaviorStrafeToTarget::ChooseTargetInDirection(float Sign)
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	const ACorvainCharacter* Target = Controller != nullptr ? Controller->GetTargetCharacter(false) : nullptr;
	const AEnemyBase* Enemy = TryGetEnemy();
	if (!IsValid(Target) || Enemy == nullptr)
	{
		return false;
	}
	const FVector T = Target->GetActorLocation();
	const FVector E = Enemy->GetActorLocation();
	const FVector Offset(E.X - T.X, E.Y - T.Y, 0.f);
	const float Radius = Offset.Size();
	// Straight above or below the target there is no circle, and the angle would divide by zero.
	if (Radius == 0.f)
	{
		return false;
	}
	auto Candidate = [&](float ArcLength) {
		FVector Point = GetTargetAtDistance(ArcLength, Offset, T, Radius, Sign);
		// The circle is computed at the target's height; the strafe stays at the enemy's.
		Point.Z = E.Z;
		return Point;
	};
	const FVector Preferred = Candidate(Settings.PreferredStrafeDistance);
	if (IsTargetReachableAndVisible(Preferred, T, E))
	{
		StrafeTarget = Preferred;
		return true;
	}
	// With fewer than three arc lengths in the range (4 or 5 points) there is no step between them:
	// only the preferred one is tried, never a point at a distance of 0 / 0.
	const int32 K = Settings.NumPointsToTest / 2;
	if (K <= 2)
	{
		return false;
	}
	// Both ends of the range are tested. With the defaults K is 6 and Step is (1200 - 400) / 4 =
	// 200, which gives 400, 600, 800, 1000 and 1200.
	const float Step = (Settings.MaxStrafeDistance - Settings.MinStrafeDistance) / (K - 2);
	for (int32 Index = 0; Index <= K - 2; ++Index)
	{
		// Each try overwrites StrafeTarget, so the return value tells whether the point in it was
		// accepted.
		StrafeTarget = Candidate(Settings.MinStrafeDistance + Index * Step);
		if (IsClearLine(T, StrafeTarget) && IsClearLine(E, StrafeTarget))
		{
			return true;
		}
	}
	return false;
}

bool UBehaviorStrafeToTarget::IsClearLine(const FVector& From, const FVector& To) const
{
	const UWorld* World = GetWorld();
	// The lines start inside the enemy's and the target's own bodies, which hide nothing.
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(EnemyCharacter);
	const AEnemyControllerBase* Controller = GetEnemyController();
	Params.AddIgnoredActor(Controller != nullptr ? Controller->GetTargetCharacter(false) : nullptr);
	FHitResult Hit;
	return World != nullptr && !World->LineTraceSingleByChannel(Hit, From, To, StrafeSightChannel, Params);
}

bool UBehaviorStrafeToTarget::IsTargetReachableAndVisible(const FVector& Target, const FVector& FromA, const FVector& FromB) const
{
	return IsClearLine(FromA, Target) && IsClearLine(FromB, Target);
}

void UBehaviorStrafeToTarget::Update(float DeltaTime)
{
	UCorvainFlyingMovementComponent* Flying = GetFlyingMovement();
	const AEnemyBase* Enemy = TryGetEnemy();
	// Height is left out of the distance. Without a flying component or an enemy the test fails
	// too, and a running strafe finishes instead of waiting for a move that cannot happen.
	if (Flying != nullptr && Enemy != nullptr && FVector::DistSquared2D(Enemy->GetActorLocation(), StrafeTarget) >= FMath::Square(Settings.DistanceTolerance))
	{
		Flying->RequestMoveTowardsLocation(StrafeTarget, true);
		return;
	}
	if (bIsRunning)
	{
		RunState = EBehaviorRunState::Finished;
	}
}
