/*
 * Update adds a step towards the target to the current aim vector, applies the locks, clamps the
 * pitch and writes the result back to the enemy, whose aim rotation is thus the state carried from
 * one update to the next. GetAimOrigin and GetAimPoint give the two ends of the line to the
 * target, and LockToFacing reshapes the direction when only the horizontal lock is on. The final
 * rotation also goes to the rotation component as a request. Without a valid enemy or target the
 * aim stays as it was.
 */
#include "Game/Enemies/Behaviors/BehaviorAimAtPlayer.h"

#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyFunctionLibrary.h"
#include "Game/Weapons/GunBase.h"
#include "Game/Weapons/WeaponManagerComponent.h"

namespace
{
constexpr float AimTolerance = 1e-8f;

// The perception's target, or its last valid one while there is none.
AActor* GetAttackTarget(const AEnemyControllerBase* Controller)
{
	const UCorvainEnemyPerceptionComponent* Perception = Controller->GetEnemyPerceptionComponent();
	AActor* Target = IsValid(Perception) ? Perception->GetTargetActor(true) : nullptr;
	return IsValid(Target) ? Target : nullptr;
}
}

FVector UBehaviorAimAtPlayer::GetAimOrigin(const AEnemyBase* Enemy) const
{
	const UWeaponManagerComponent* Weapons = Enemy->GetWeaponManagerComponent();
	AGunBase* Gun = IsValid(Weapons) ? Weapons->GetWeapon(WeaponIndex) : nullptr;
	// Without a valid gun at WeaponIndex the aim starts from the enemy's own location.
	return IsValid(Gun) ? Gun->GetBulletOutLocation() : Enemy->GetActorLocation();
}

FVector UBehaviorAimAtPlayer::GetAimPoint(const AActor* Target, const FVector& Origin) const
{
	const FVector Location = Target->GetActorLocation();
	if (LeadProjectileSpeed <= 0.f)
	{
		return Location;
	}
	// Left as it is when no bullet can meet the target: the aim then goes where it stands.
	FVector Meeting = Location;
	UEnemyFunctionLibrary::GetPredictiveProjectileDirection(Location, Target->GetVelocity(), Origin, LeadProjectileSpeed, Meeting);
	return Meeting;
}

void UBehaviorAimAtPlayer::Update(float DeltaTime)
{
	AEnemyControllerBase* Controller = GetEnemyController();
	AEnemyBase* Enemy = IsValid(Controller) ? Cast<AEnemyBase>(Controller->GetPawn()) : nullptr;
	AActor* Target = IsValid(Enemy) ? GetAttackTarget(Controller) : nullptr;
	if (Target == nullptr)
	{
		return;
	}
	const FVector Facing = Enemy->GetActorForwardVector();
	// With both locks on nothing is left to turn: the aim becomes the facing itself, with no pitch
	// clamp and no rotation request.
	if (bLockXY && bLockZ)
	{
		Enemy->SetAimDirRot(Facing.Rotation());
		return;
	}
	const FVector Aim = Enemy->GetAimDirRot().Vector();
	const FVector Origin = GetAimOrigin(Enemy);
	const FVector ToTarget = GetAimPoint(Target, Origin) - Origin;
	const float Distance = ToTarget.Size();
	const FVector Towards = Distance > AimTolerance ? ToTarget / Distance : FVector::ForwardVector;
	// The aim drifts towards the target; it is not an interpolation of angles.
	const FVector Sum = Aim + Towards * (DeltaTime * TurningSpeed);
	// At rate 10, a 0.02 s update turns an aim of (1, 0, 0) towards (0, 1, 0) by way of (1, 0.2,
	// 0), about 11 degrees. A target directly behind can cancel the aim: a step of 1 gives a zero
	// sum, which has no direction, so the old aim is kept.
	FVector NewAim = Sum.Size() < AimTolerance ? Aim : Sum.GetSafeNormal();
	if (bLockXY)
	{
		NewAim = LockToFacing(NewAim, Facing, Enemy->GetActorLocation(), Distance, Origin);
	}
	else if (bLockZ)
	{
		// The vector is no longer of unit length after this, which is harmless because Rotation()
		// reads only its direction.
		NewAim.Z = Facing.Z;
	}
	FRotator Rotation = NewAim.Rotation();
	// A pitch of 50 with a range of -30 to 30 becomes 30; the default range covers every pitch a
	// vector can give.
	Rotation.Pitch = Rotation.Pitch < ZAngleRange.Min ? ZAngleRange.Min : FMath::Min(ZAngleRange.Max, Rotation.Pitch);
	Enemy->SetAimDirRot(Rotation);
	if (UEnemyRotationComponent* RotationComponent = Controller->GetEnemyRotationComponent())
	{
		RotationComponent->AddRotationRequest(FEnemyRotationRequest(RotationSource, Rotation, RequestDuration), true);
	}
}

FVector UBehaviorAimAtPlayer::LockToFacing(const FVector& Aim, const FVector& Facing, const FVector& EnemyLocation, float Distance, const FVector& Origin) const
{
	const FVector Flat(Facing.X, Facing.Y, 0.f);
	const FVector Horizontal = Flat.IsNearlyZero(0.f) ? FVector::ForwardVector : Flat.GetSafeNormal();
	// Runs from the aim's origin to a point Distance ahead of the enemy, so a gun mounted to one
	// side tilts the pitch axis slightly away from the facing's own.
	FVector Reach = EnemyLocation + Horizontal * Distance - Origin;
	Reach.Z = 0.f;
	const FVector Along = Reach.GetSafeNormal();
	const FVector Axis(Along.Y, -Along.X, 0.f);
	// The height of the unit aim is the sine of its pitch: 0.5 gives 30 degrees. With the gun in
	// line with a facing of (1, 0, 0), the axis is (0, -1, 0) and the result is about (0.87, 0,
	// 0.5), so a positive pitch raises the aim.
	const float Pitch = FMath::RadiansToDegrees(FMath::Asin(FMath::Clamp(Aim.Z, -1.f, 1.f)));
	return Flat.RotateAngleAxis(Pitch, Axis);
}
