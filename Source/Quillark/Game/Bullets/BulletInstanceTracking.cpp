// A bullet's tracking: following a parent or the main bullet, homing and the predicted end point.
#include "Game/Bullets/BulletInstance.h"

#include "CorvainHelperLibrary.h"
#include "Components/SceneComponent.h"
#include "Game/Bullets/BulletManager.h"
#include "ZRNConeMath.h"

namespace
{
	// The radius of the target sphere a homing cone must reach.
	constexpr float BulletHomingTargetRadius = 100.f;

	// Takes a world point into Previous's local space and back out through Blend. With no rotation
	// or scaling, a point at X 110 under a Previous at 100 and a Blend at 150 lands at 160.
	FVector MapIntoBlend(const FVector& Point, const FTransform& Previous, const FTransform& Blend)
	{
		const FVector PrevScale = Previous.GetScale3D();
		// An axis scaled to almost nothing gets an inverse of 0, so the point collapses onto
		// Blend's origin along it instead of dividing by zero.
		const FVector InvScale(FMath::Abs(PrevScale.X) > SMALL_NUMBER ? 1.f / PrevScale.X : 0.f, FMath::Abs(PrevScale.Y) > SMALL_NUMBER ? 1.f / PrevScale.Y : 0.f,
			FMath::Abs(PrevScale.Z) > SMALL_NUMBER ? 1.f / PrevScale.Z : 0.f);
		const FVector Local = InvScale * Previous.GetRotation().Inverse().RotateVector(Point - Previous.GetLocation());
		return Blend.GetLocation() + Blend.GetRotation().RotateVector(Blend.GetScale3D() * Local);
	}

	FTransform BlendFollowTransform(const FTransform& Previous, const FTransform& Current, float Strength)
	{
		if (Strength > 0.00001f && Strength >= 0.99999f)
		{
			return Current;
		}
		if (Strength <= 0.00001f)
		{
			return Previous;
		}
		FQuat From = Previous.GetRotation();
		const FQuat To = Current.GetRotation();
		// A quaternion and its negative are the same rotation; flipping one makes the blend below
		// take the shorter arc.
		if ((From | To) < 0.f)
		{
			From = -From;
		}
		const FQuat Rotation = (From * (1.f - Strength) + To * Strength).GetNormalized();
		return FTransform(Rotation, FMath::Lerp(Previous.GetLocation(), Current.GetLocation(), Strength),
			FMath::Lerp(Previous.GetScale3D(), Current.GetScale3D(), Strength));
	}
}

void FBulletInstance::FollowParent(ABulletManager& Owner)
{
	AActor* Parent = AttachObject.Get();
	if (!IsValid(Parent))
	{
		return;
	}
	const FBulletAttachedActorData* Entry = Owner.FindOrAddTrackedActor(Parent);
	if (!Entry)
	{
		return;
	}
	const FTransform& Previous = Entry->PreviousTransform;
	const FTransform Blend = BlendFollowTransform(Previous, Entry->CurrentTransform, AttachStrength);
	// Both ends of the bullet's step are carried along, so the parent's motion does not show up as
	// travel between them.
	PreviousPosition = MapIntoBlend(PreviousPosition, Previous, Blend);
	Position = MapIntoBlend(Position, Previous, Blend);
	// Only the rotation is applied to the vectors, so a parent that changes scale does not change
	// the bullet's speed.
	const FQuat Turn = Blend.GetRotation() * Previous.GetRotation().Inverse();
	Velocity = Turn.RotateVector(Velocity);
	Direction = Turn.RotateVector(Direction);
	PreviousDirection = Turn.RotateVector(PreviousDirection);
}

void FBulletInstance::FollowMainBullet(float DeltaTime)
{
	const FBulletInstance* Main = AttachedBulletId.Get();
	if (!Main || !Main->IsAlive() || Main->IsDying() || Main->Age <= 0.f)
	{
		return;
	}
	const FQuat Turn = FQuat::FindBetweenVectors(Main->PreviousDirection, Main->Direction);
	// The offset from the main bullet's previous position is turned with its heading and laid at
	// its new position. If the main bullet flies straight from X 0 to X 10, a follower 50 to its
	// side is aimed 10 further along X.
	const FVector Target = Main->Position + Turn.RotateVector(Position - Main->PreviousPosition);
	const FVector Offset = Target - Position;
	const float Distance = Offset.Size();
	if (Distance <= 1e-8f)
	{
		return;
	}
	FVector Heading = Direction + (Offset - Direction) * AttachStrength;
	// Direction and Offset can cancel out, as when they are exact opposites at strength 0.5; the
	// offset alone then gives the heading.
	if (Heading.SizeSquared() < 1e-8f)
	{
		Heading = Offset;
	}
	Direction = SafeUnit(Heading);
	const float Speed = GetSpeed();
	// Blends towards the speed that covers Distance in this step, so DeltaTime must be above zero.
	// A speed of 600, a distance of 20, 0.02 seconds and strength 0.5 give 800.
	Velocity = Direction * (Speed + (Distance / DeltaTime - Speed) * AttachStrength);
}

void FBulletInstance::UpdateTracking(float DeltaTime, const FVector& AxisMultiplier)
{
	const USceneComponent* Target = SpawnData.TrackingTarget.Get();
	if (!Target)
	{
		return;
	}
	const FVector TargetPoint = Target->GetComponentLocation();
	if ((SecondFlags & Second_ConeWait) != 0)
	{
		const FVector ConeEnd = Position + Direction * SpawnData.TargetTrackingConeDist;
		if (!ZRNConeMath::SphereIntersectsCone(TargetPoint, BulletHomingTargetRadius, Position, ConeEnd, SpawnData.TargetTrackingConeAngle))
		{
			return;
		}
		// Clearing the flag makes the start permanent, even if the target leaves the cone later.
		// The start time moves to now so that the turn rate ramp begins here.
		SecondFlags &= ~Second_ConeWait;
		SpawnData.TargetTrackingStartTime = Age;
		RemoveVelocityChanges();
	}
	float TurnRate = SpawnData.TargetTrackingTurnSpeed;
	if (SpawnData.TargetTrackingTurnSpeedLerpTime > 0.f)
	{
		const float Ramp = FMath::Clamp((Age - SpawnData.TargetTrackingStartTime) / SpawnData.TargetTrackingTurnSpeedLerpTime, 0.f, 1.f);
		TurnRate = FMath::Lerp(SpawnData.TargetTrackingTurnSpeedMin, SpawnData.TargetTrackingTurnSpeed, Ramp);
	}
	FVector Towards = (TargetPoint - Position).GetSafeNormal(1e-8f);
	if (Towards.IsZero())
	{
		Towards = Direction;
	}
	// A zero component stops steering on that axis and, being applied first, also drops it from
	// the test below.
	Towards *= AxisMultiplier;
	// With the spawn at X 0, the target at 100 and the bullet at 120, Towards is -1 and the
	// product -100, which ends homing.
	if (!SpawnData.bAllowBackTracking && ((TargetPoint - SpawnLocation) | Towards) <= 0.f)
	{
		// Passed the target: homing ends for good.
		SpawnData.TargetTrackingMode = EBulletTargetTrackingMode::Disabled;
		return;
	}
	// Speed and acceleration keep their size and both point along the new heading; Direction
	// itself is not written here.
	const FVector Turned = SafeUnit(Direction + Towards * TurnRate * DeltaTime);
	Velocity = Turned * GetSpeed();
	Acceleration = Turned * Acceleration.Size();
}

// Adds up sizes only, so it holds for acceleration along the flight. A speed of 1000 with
// acceleration 200 covers 2400 in 2 seconds.
float FBulletInstance::GetTravelDistance(float Seconds) const
{
	return (Acceleration.Size() * 0.5f * Seconds + Velocity.Size()) * Seconds;
}

bool FBulletInstance::GetPredictedEndPoint(FVector& OutPoint, float& OutDistance) const
{
	// The outputs are left untouched in this case, so callers must check the result first.
	if (IsLockedOn())
	{
		return false;
	}
	const float MaxDistance = SpawnData.MaxDistance;
	if (MaxDistance > 0.f)
	{
		const float Remaining = FMath::Max(MaxDistance - GetDistanceFromSpawn(), 0.f);
		if (!UCorvainHelperLibrary::LineSphereFirstIntersectionPoint(Position, Direction, SpawnLocation, Remaining, OutPoint, OutDistance))
		{
			OutPoint = Position;
			OutDistance = 0.f;
		}
		return true;
	}
	if (MaxDistance <= 0.f)
	{
		// A bullet past its lifetime gets zero seconds, and so its own position as the end point.
		OutDistance = GetTravelDistance(FMath::Max(SpawnData.MaxLifeTime - Age, 0.f));
		OutPoint = Position + OutDistance * Direction;
		return true;
	}
	return false;
}
