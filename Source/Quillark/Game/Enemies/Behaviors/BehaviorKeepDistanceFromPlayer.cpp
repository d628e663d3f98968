/*
 * Steers an enemy by writing its movement velocity, blending a radial part that returns it to a
 * distance band with a sideways part that circles the target. Each Update measures the flat
 * offset, weights both parts, drops those the navigation mesh blocks and eases the stored velocity
 * towards the sum. Enter seeds that velocity and draws the strafing priority used until the next
 * entry. The helpers use the controller unchecked and rely on Update having tested it.
 */
#include "Game/Enemies/Behaviors/BehaviorKeepDistanceFromPlayer.h"

#include "Components/CapsuleComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
constexpr float ZeroDistance = 1e-8f;
constexpr float ZeroComponent = 1e-4f;

float RandomFraction()
{
	return static_cast<float>(FMath::Rand()) / 32767.f;
}
}

AActor* UBehaviorKeepDistanceFromPlayer::GetKeptTarget() const
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	const UCorvainEnemyPerceptionComponent* Perception = Controller != nullptr ? Controller->GetEnemyPerceptionComponent() : nullptr;
	AActor* Target = IsValid(Perception) ? Perception->GetTargetActor(false) : nullptr;
	return IsValid(Target) && !Target->IsActorBeingDestroyed() ? Target : nullptr;
}

bool UBehaviorKeepDistanceFromPlayer::IsRunnable() const
{
	AActor* Target = GetKeptTarget();
	return Target != nullptr && GetEnemyController()->HasValidSimplePathToActor(Target, PathTolerance);
}

void UBehaviorKeepDistanceFromPlayer::Enter()
{
	// A negative timer makes the first Update draw a new spacing instead of counting down the old
	// one.
	PreferredDistanceFromEnemiesUpdateTimer = -1.f;
	AEnemyControllerBase* Controller = GetEnemyController();
	if (Controller != nullptr)
	{
		// Update sets the velocity itself, so a path move left running would compete with it.
		Controller->StopMovement();
	}
	const AEnemyBase* Enemy = TryGetEnemy();
	const UCharacterMovementComponent* Movement = Enemy != nullptr ? Enemy->GetCharacterMovement() : nullptr;
	// Starting from the current velocity lets the easing in Update carry on from the motion the
	// enemy already has.
	EnemyVelocity = Movement != nullptr ? Movement->Velocity : FVector::ZeroVector;
	const FBehaviorKeepDistanceFromPlayerSettings& S = BehaviorSettings;
	StrafingPriority = S.MinStrafingPriority + RandomFraction() * (S.MaxStrafingPriority - S.MinStrafingPriority);
}

void UBehaviorKeepDistanceFromPlayer::UpdateSpacing(float DeltaTime)
{
	if (PreferredDistanceFromEnemiesUpdateTimer > 0.f)
	{
		PreferredDistanceFromEnemiesUpdateTimer -= DeltaTime;
		return;
	}
	PreferredDistanceFromEnemiesUpdateTimer = 1.f + FMath::Rand() * 2.f / 32767.f;
	PreferredDistanceFromEnemies = FMath::Lerp(BehaviorSettings.MinPreferredDistanceFromEnemies, BehaviorSettings.MaxPreferredDistanceFromEnemies, RandomFraction());
}

void UBehaviorKeepDistanceFromPlayer::Update(float DeltaTime)
{
	AActor* Target = GetKeptTarget();
	AEnemyControllerBase* Controller = GetEnemyController();
	AEnemyBase* Enemy = TryGetEnemy();
	UCharacterMovementComponent* Movement = Enemy != nullptr ? Enemy->GetCharacterMovement() : nullptr;
	if (Target == nullptr || Controller == nullptr || Movement == nullptr)
	{
		return;
	}
	const FBehaviorKeepDistanceFromPlayerSettings& S = BehaviorSettings;
	UpdateSpacing(DeltaTime);
	const FVector E = Enemy->GetActorLocation();
	const FVector T = Target->GetActorLocation();
	const FVector Flat(T.X - E.X, T.Y - E.Y, 0.f);
	const float Distance = Flat.Size();
	// Straight above or below the target D is zero, so both directions are zero, IsFree rejects
	// them and the enemy slows towards a standstill.
	const FVector D = Distance > ZeroDistance ? Flat / Distance : FVector::ZeroVector;
	Controller->SetMovingSpeed(S.MovementSpeed);
	Controller->SetAcceleration(S.Acceleration);

	float Sign = 0.f;
	float Error = 0.f;
	if (Distance < S.MinPreferredDistance)
	{
		Sign = -1.f;
		Error = Distance - S.MinPreferredDistance;
	}
	else if (Distance > S.MaxPreferredDistance)
	{
		Sign = 1.f;
		Error = Distance - S.MaxPreferredDistance;
	}
	const FVector Radial = D * Sign;
	// 40 units outside the band gives 0.6; from about 67 units on the factor is 1.
	const float RadialFactor = FMath::Min(FMath::Abs(Error) * RadialFactorPerUnit, 1.f);
	FVector Circling = GetCirclingDirection(E, D, Target, T);
	// Has to come before the IsFree tests, since it may zero Circling.
	const float Weight = GetStrafeWeight(Target, Circling);
	const bool bRadialFree = IsFree(E, Radial);
	const bool bCircleFree = IsFree(E, Circling);

	FVector Wanted = FVector::ZeroVector;
	const float K = StrafingPriority;
	if (bRadialFree)
	{
		// At K 0.75 and Weight 1, A is 0.5 and the radial speed is halved; at K 0.5 or less A
		// stays 1.
		const float A = bCircleFree ? 1.f + (FMath::Clamp(2.f - 2.f * K, 0.f, 1.f) - 1.f) * Weight : 1.f;
		Wanted += Radial * RadialFactor * S.MovementSpeed * A;
	}
	if (bCircleFree)
	{
		// At K 0.125, B is 0.25 for a RadialFactor of 1 and 0.8125 for 0.5, so circling recovers
		// as the enemy nears the band. From K 0.5 up B stays 1.
		const float B = bRadialFree ? 1.f + (FMath::Clamp(2.f * K, 0.f, 1.f) - 1.f) * FMath::Square(RadialFactor) : 1.f;
		Wanted += Circling * Weight * S.StrafeSpeed * B;
	}
	Enemy->SetWolfpackState(bRadialFree || bCircleFree ? EEnemyWolfpackState::Circling : EEnemyWolfpackState::ReadyToAttack, 0.25f);
	EnemyVelocity = FMath::VInterpConstantTo(EnemyVelocity, Wanted, DeltaTime, S.Acceleration);
	// Only X and Y are written, which leaves vertical motion to the movement component.
	Movement->Velocity.X = EnemyVelocity.X;
	Movement->Velocity.Y = EnemyVelocity.Y;
	const USceneComponent* Root = Enemy->GetRootComponent();
	Enemy->SetTargetLocomotionVelocity(Root != nullptr ? Root->GetComponentTransform().InverseTransformVector(EnemyVelocity) : EnemyVelocity);
}

FVector UBehaviorKeepDistanceFromPlayer::GetCirclingDirection(const FVector& EnemyLocation, const FVector& Direction, const AActor* Target, const FVector& TargetLocation) const
{
	// This is D turned a quarter: (1, 0) becomes (0, -1). A target that is not a player keeps this
	// side.
	FVector Circling(Direction.Y, -Direction.X, 0.f);
	const APlayerCharacter* Player = Cast<APlayerCharacter>(Target);
	if (Player == nullptr)
	{
		return Circling;
	}
	FVector CameraLocation;
	FRotator CameraRotation;
	Player->GetCameraTransform(CameraLocation, CameraRotation);
	const FVector View = CameraRotation.Vector().GetSafeNormal2D();
	const FVector InFront = TargetLocation + View * BehaviorSettings.MinPreferredDistance;
	const FVector TowardsFront = (InFront - EnemyLocation).GetSafeNormal2D();
	// The enemy circles towards the point in front of the player.
	return FVector::DotProduct(Circling, TowardsFront) <= 0.f ? -Circling : Circling;
}

float UBehaviorKeepDistanceFromPlayer::GetStrafeWeight(const AActor* Target, FVector& InOutCircling) const
{
	const float Dot = GetEnemyController()->GetDotToTargetActorView();
	if (Dot > BehaviorSettings.TargetDotToPlayerFront)
	{
		InOutCircling = FVector::ZeroVector;
		// This weight has no effect: a zero Circling fails IsFree, and then neither blend uses it.
		return 1.f;
	}
	// For a player and a limit of 0.9, a dot of 0.87 gives 0.6 and 0.85 or less gives 1, so
	// strafing fades out as the enemy nears the player's front.
	return Cast<APlayerCharacter>(Target) != nullptr ? FMath::Clamp((BehaviorSettings.TargetDotToPlayerFront - Dot) * FrontWeightPerDot, 0.f, 1.f) : 1.f;
}

bool UBehaviorKeepDistanceFromPlayer::IsFree(const FVector& EnemyLocation, const FVector& Direction) const
{
	// A zero direction counts as blocked. Inside the band this removes the radial part and leaves
	// circling without the priority reduction.
	if (Direction.GetAbsMax() <= ZeroComponent)
	{
		return false;
	}
	const AEnemyBase* Enemy = TryGetEnemy();
	const float Radius = Enemy != nullptr && Enemy->GetCapsuleComponent() != nullptr ? Enemy->GetCapsuleComponent()->GetScaledCapsuleRadius() : 0.f;
	FVector Hit;
	// The ray ends one capsule radius from the enemy's centre; a hit means blocked.
	return !GetEnemyController()->NavMeshRaycastTo(EnemyLocation + Direction * Radius, Hit, 0.f, PathTolerance);
}
