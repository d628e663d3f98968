// A bullet's change requests and the timed changes that play them over time.
#include "Game/Bullets/BulletInstance.h"

#include "Components/SceneComponent.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/BulletPatternTypes.h"
#include "Game/Bullets/BulletStream.h"
#include "GameFramework/Actor.h"

namespace
{
	// Below this speed a bullet has no heading of its own; its Direction gives one.
	constexpr float BulletMinHeadingSpeed = 0.1f;
}

// Adds a change for UpdatePendingChanges to play. What Start and Target hold depends on Type: two
// vectors to blend, two scalars in X, or for rotations a unit axis in Start and degrees per second
// in Target.X. When the list is full nothing is added, and as the callers here ignore the result,
// the timed change then has no effect.
bool FBulletInstance::QueueChange(EBulletChangeType Type, const FVector& Start, const FVector& Target, float Duration)
{
	if (PendingChanges.Num() >= MaxPendingChanges)
	{
		return false;
	}
	FBulletChange& Change = PendingChanges.AddDefaulted_GetRef();
	Change.Type = static_cast<int32>(Type);
	Change.Duration = Duration;
	Change.Start = Start;
	Change.Target = Target;
	return true;
}

// Drops the queued changes that would go on steering the bullet's motion.
void FBulletInstance::RemoveVelocityChanges()
{
	for (int32 Index = 0; Index < PendingChanges.Num();)
	{
		const int32 Type = PendingChanges[Index].Type;
		// This is a range test on the enum's numeric values, so the order of EBulletChangeType
		// matters: a type inserted between these two would be removed as well.
		if (Type >= static_cast<int32>(EBulletChangeType::Velocity) && Type <= static_cast<int32>(EBulletChangeType::RotateAcceleration))
		{
			// The last element moves into this slot, so the index stays put and that element is
			// tested next. The order of the list is not kept.
			PendingChanges.RemoveAtSwap(Index, 1, false);
			continue;
		}
		++Index;
	}
}

// Plays each queued change for one step. ApplyChange adds nothing to the list, so the reference
// into the array stays valid across the call.
void FBulletInstance::UpdatePendingChanges(float DeltaTime)
{
	for (int32 Index = 0; Index < PendingChanges.Num();)
	{
		FBulletChange& Change = PendingChanges[Index];
		// Time is added before the change is applied, so the last step reaches the target exactly.
		// With a duration of 1 s and steps of 0.4 s the blend factors are 0.4, 0.8 and then 1.2
		// clamped to 1, after which the change is removed.
		Change.Elapsed += DeltaTime;
		ApplyChange(Change, DeltaTime);
		if (Change.Duration > Change.Elapsed)
		{
			++Index;
			continue;
		}
		// The last change takes the finished one's place and is played at this index.
		PendingChanges.RemoveAtSwap(Index, 1, false);
	}
}

// Writes one change's value for the current moment. Blended types are worked out from the stored
// start and target rather than from the previous step, so they overwrite whatever else altered
// that value in between; the two rotations turn the current vector a little further instead.
void FBulletInstance::ApplyChange(const FBulletChange& Change, float DeltaTime)
{
	// A duration of zero or less counts as finished, which also avoids dividing by zero.
	const float A = Change.Duration > 0.f ? FMath::Min(Change.Elapsed / Change.Duration, 1.f) : 1.f;
	const FVector Blend = FMath::Lerp(Change.Start, Change.Target, A);
	const float Scalar = FMath::Lerp(Change.Start.X, Change.Target.X, A);
	switch (static_cast<EBulletChangeType>(Change.Type))
	{
	case EBulletChangeType::Gravity:
		SpawnData.Gravity = Blend;
		break;
	case EBulletChangeType::Velocity:
		Velocity = Blend;
		break;
	case EBulletChangeType::Acceleration:
		Acceleration = Blend;
		break;
	case EBulletChangeType::Direction:
		// Only the heading is blended, and the speed is read anew each step, so a Speed change can
		// run at the same time.
		Velocity = SafeUnit(Blend) * GetSpeed();
		break;
	case EBulletChangeType::AimAt:
		// From the heading it had towards the location, as seen from where the bullet is now.
		Velocity = SafeUnit(FMath::Lerp(Change.Start, SafeUnit(Change.Target - Position), A)) * GetSpeed();
		break;
	case EBulletChangeType::AccelerationDirection:
		Acceleration = SafeUnit(Blend) * Acceleration.Size();
		break;
	case EBulletChangeType::RotateVelocity:
		// Target.X is a rate, so the angle depends on the step and not on the blend factor: 45
		// degrees per second over a step of 0.1 s turns 4.5 degrees.
		Velocity = Velocity.RotateAngleAxis(DeltaTime * Change.Target.X, Change.Start);
		break;
	case EBulletChangeType::RotateAcceleration:
		Acceleration = Acceleration.RotateAngleAxis(DeltaTime * Change.Target.X, Change.Start);
		break;
	case EBulletChangeType::Speed:
		// A bullet at rest starts along Direction. From 0 to 600 over 2 s, the step that reaches
		// 0.5 s has a factor of 0.25 and gives 150 along Direction; later steps find a real
		// velocity and keep its heading.
		Velocity = (GetSpeed() < BulletMinHeadingSpeed ? SafeUnit(Direction) : SafeUnit(Velocity)) * Scalar;
		break;
	case EBulletChangeType::AttachStrength:
		AttachStrength = Scalar;
		break;
	case EBulletChangeType::CollisionRadius:
		SpawnData.CollisionRadius = Scalar;
		break;
	case EBulletChangeType::DamageMultiplier:
		SpawnData.DamageMultiplier = Scalar;
		break;
	default:
		break;
	}
}

// Turns a vector given in one of several frames into world space. In the rotated frames the
// vector's x axis is mapped onto the reference direction: with Direction (0,1,0), the vector
// (1,0,0) becomes (0,1,0). Rotation keeps the length, so a velocity or gravity vector keeps its
// strength. Callers convert once, when the change is asked for, so a timed change does not follow
// later turns of the bullet.
FVector FBulletInstance::ConvertDirection(const FVector& Vector, EBulletDirectionType Space) const
{
	switch (Space)
	{
	case EBulletDirectionType::Relative:
		return Direction.ToOrientationQuat().RotateVector(Vector);
	case EBulletDirectionType::RelativeToSpawnDirection:
		return SpawnRotation.RotateVector(Vector);
	case EBulletDirectionType::RelativeToPatternDirection:
		return GetPatternDirection().ToOrientationQuat().RotateVector(Vector);
	case EBulletDirectionType::Instigator:
	{
		const AActor* Instigator = SpawnData.InstigatorActor.Get();
		if (!Instigator)
		{
			// With the instigator gone there is nothing to aim at, and the vector is taken as a
			// world one.
			return Vector;
		}
		const USceneComponent* Root = Instigator->GetRootComponent();
		// The frame points from the bullet to the instigator, so (1,0,0) means towards it and
		// (-1,0,0) away from it.
		const FVector Towards = SafeUnit((Root ? Root->GetComponentLocation() : FVector::ZeroVector) - Position);
		return Towards.ToOrientationQuat().RotateVector(Vector);
	}
	default:
		return Vector;
	}
}

// Like the other Change methods, a positive time queues a blend from the present value and any
// other time sets the value at once.
void FBulletInstance::ChangeGravity(const FVector& Vector, EBulletDirectionType Space, float Time)
{
	const FVector Converted = ConvertDirection(Vector, Space);
	if (Time > 0.f)
	{
		QueueChange(EBulletChangeType::Gravity, SpawnData.Gravity, Converted, Time);
		return;
	}
	SpawnData.Gravity = Converted;
}

void FBulletInstance::ChangeVelocity(const FVector& Vector, EBulletDirectionType Space, float Time)
{
	const FVector Converted = ConvertDirection(Vector, Space);
	if (Time > 0.f)
	{
		QueueChange(EBulletChangeType::Velocity, Velocity, Converted, Time);
		return;
	}
	Velocity = Converted;
}

void FBulletInstance::ChangeAcceleration(const FVector& Vector, EBulletDirectionType Space, float Time)
{
	const FVector Converted = ConvertDirection(Vector, Space);
	if (Time > 0.f)
	{
		QueueChange(EBulletChangeType::Acceleration, Acceleration, Converted, Time);
		return;
	}
	Acceleration = Converted;
}

void FBulletInstance::ChangeAccelerationDirection(const FVector& Vector, EBulletDirectionType Space, float Time)
{
	// Without an acceleration there is no length to carry over to a new direction, so the request
	// is dropped, timed or not.
	if (Acceleration.SizeSquared() == 0.f)
	{
		return;
	}
	const FVector Converted = ConvertDirection(Vector, Space);
	if (Time > 0.f)
	{
		// Just the heading goes into the queue; ApplyChange multiplies it by the acceleration's
		// size at each step.
		QueueChange(EBulletChangeType::AccelerationDirection, SafeUnit(Acceleration), Converted, Time);
		return;
	}
	// The vector is not normalised on this path, so it has to be of unit length for the
	// acceleration to keep its size.
	Acceleration = Converted * Acceleration.Size();
}

void FBulletInstance::ChangeDirection(const FVector& Vector, EBulletDirectionType Space, float Time)
{
	const FVector Converted = ConvertDirection(Vector, Space);
	if (Time > 0.f)
	{
		QueueChange(EBulletChangeType::Direction, Direction, Converted, Time);
		return;
	}
	// Direction and Velocity are set together so that they agree. The vector is used at its given
	// length: one of length 2 would double the speed.
	Direction = Converted;
	Velocity = Direction * GetSpeed();
}

void FBulletInstance::ChangeSpeed(float NewSpeed, float Time)
{
	const float Speed = GetSpeed();
	if (Time > 0.f)
	{
		// Scalars travel in the X component of the vectors, which is where ApplyChange reads them.
		QueueChange(EBulletChangeType::Speed, FVector(Speed, 0.f, 0.f), FVector(NewSpeed, 0.f, 0.f), Time);
		return;
	}
	Velocity = (Speed < BulletMinHeadingSpeed ? SafeUnit(Direction) : SafeUnit(Velocity)) * NewSpeed;
}

void FBulletInstance::RotateVelocity(float Angle, const FVector& Axis, EBulletDirectionType Space, float Time)
{
	// The axis is normalised after the conversion because RotateAngleAxis expects a unit axis.
	const FVector UnitAxis = SafeUnit(ConvertDirection(Axis, Space));
	if (Time > 0.f)
	{
		// The angle is stored as degrees per second: 90 degrees over 2 s becomes 45.
		QueueChange(EBulletChangeType::RotateVelocity, UnitAxis, FVector(Angle / Time, 0.f, 0.f), Time);
		return;
	}
	Velocity = Velocity.RotateAngleAxis(Angle, UnitAxis);
}

void FBulletInstance::RotateAcceleration(float Angle, const FVector& Axis, EBulletDirectionType Space, float Time)
{
	const FVector UnitAxis = SafeUnit(ConvertDirection(Axis, Space));
	if (Time > 0.f)
	{
		QueueChange(EBulletChangeType::RotateAcceleration, UnitAxis, FVector(Angle / Time, 0.f, 0.f), Time);
		return;
	}
	Acceleration = Acceleration.RotateAngleAxis(Angle, UnitAxis);
}

void FBulletInstance::AimAt(const FVector& Location, float Duration)
{
	if (Duration > 0.f)
	{
		// Target is a location here, not a direction, so ApplyChange can aim afresh from wherever
		// the bullet has got to.
		QueueChange(EBulletChangeType::AimAt, Direction, Location, Duration);
		return;
	}
	// A rotation's forward axis: the x axis for no offset at all.
	Direction = (Location - Position).Rotation().Vector();
	Velocity = Direction * GetSpeed();
}

void FBulletInstance::ChangeDamageMultiplier(float Value, float Duration)
{
	if (Duration > 0.f)
	{
		QueueChange(EBulletChangeType::DamageMultiplier, FVector(SpawnData.DamageMultiplier, 0.f, 0.f), FVector(Value, 0.f, 0.f), Duration);
		return;
	}
	SpawnData.DamageMultiplier = Value;
}

void FBulletInstance::ChangeAttachStrength(float Strength, float Duration, float ExtraTime)
{
	if (Duration > 0.f)
	{
		// The extra time stretches the whole blend and is not a pause after it: with 1 s and 0.5 s
		// extra, the strength is two thirds of the way after 1 s. Without a positive Duration the
		// extra time is ignored.
		QueueChange(EBulletChangeType::AttachStrength, FVector(AttachStrength, 0.f, 0.f), FVector(Strength, 0.f, 0.f), Duration + ExtraTime);
		return;
	}
	AttachStrength = Strength;
}

void FBulletInstance::AttachToObject(AActor* Object, float Strength)
{
	// A bullet follows either an object or another bullet, so each attach method clears the
	// other's link.
	AttachedBulletId = FBulletID();
	AttachObject = Object;
	AttachStrength = Strength;
	// The manager then follows the object's moves and hears when it ends.
	if (ABulletManager* Owner = Manager.Get(); Owner && Object)
	{
		Owner->FindOrAddTrackedActor(Object);
	}
}

void FBulletInstance::AttachToBullet(FBulletID Id, float Strength)
{
	AttachObject.Reset();
	AttachedBulletId = MoveTemp(Id);
	AttachStrength = Strength;
}

void FBulletInstance::SetTrackingWindow(float StartTime, float Duration, bool bAbsoluteTime)
{
	// The window is kept on the scale of the bullet's age. At age 2, a relative start of 1 with a
	// duration of 3 gives a window from 3 to 6.
	const float Start = bAbsoluteTime ? StartTime : StartTime + Age;
	SpawnData.TargetTrackingStartTime = Start;
	SpawnData.TargetTrackingEndTime = Start + Duration;
	SpawnData.TargetTrackingMode = EBulletTargetTrackingMode::TrackPlayers;
}

void FBulletInstance::SetTrackingSpeed(float MinTurnSpeed, float TurnSpeed, float LerpTime)
{
	SpawnData.TargetTrackingTurnSpeedMin = MinTurnSpeed;
	SpawnData.TargetTrackingTurnSpeed = TurnSpeed;
	SpawnData.TargetTrackingTurnSpeedLerpTime = LerpTime;
}

void FBulletInstance::SetTrackingTarget(USceneComponent* Target)
{
	SpawnData.TrackingTarget = Target;
	// A mode that is already active is kept; only a disabled one is switched on, as the target
	// alone would not enable tracking.
	if (SpawnData.TargetTrackingMode == EBulletTargetTrackingMode::Disabled)
	{
		SpawnData.TargetTrackingMode = EBulletTargetTrackingMode::TrackForever;
	}
}

void FBulletInstance::SetMaxDistance(float Value, bool bAbsolute)
{
	// The limit is measured in a straight line from the spawn point. A relative 200 for a bullet
	// already 300 away from it is stored as 500.
	SpawnData.MaxDistance = bAbsolute ? Value : Value + FVector::Dist(Position, SpawnLocation);
}

void FBulletInstance::SetLifeTime(float Value, bool bAbsolute)
{
	// A relative value counts from now: 3 more seconds at age 2 gives a limit of 5.
	SpawnData.MaxLifeTime = bAbsolute ? Value : Value + Age;
}

FVector FBulletInstance::GetPatternDirection() const
{
	// A bullet without a stream takes its own heading as the pattern's, so pattern-relative
	// vectors then act like relative ones.
	return OwnerStream ? OwnerStream->Direction : Direction;
}

// Maps one event of the bullet's pattern onto the methods above. The event's duration is passed as
// the change time, so events with a duration of zero act at once. Types without a case are
// ignored.
void FBulletInstance::ApplyPatternEvent(FBulletStream& Stream, const FBulletPatternEvent& Event, UWorld* World, FKZWParticleEventStream* ParticleStream)
{
	const float Time = Event.Duration;
	switch (Event.EventType)
	{
	case EBulletPatternEventType::SpawnBulletPattern:
	{
		const FBulletPatternSpawnEvent& Spawn = Event.BulletPatternSpawnEvent;
		if (ABulletManager* Owner = Manager.Get())
		{
			// The new pattern starts at the bullet with the stream's rotation, while its direction
			// is converted in this bullet's frame.
			Stream.SpawnEvent(Spawn, Position, Stream.Rotation, ConvertDirection(Spawn.SpawnDirection, Spawn.SpawnDirectionType), *Owner, World, ParticleStream);
		}
		break;
	}
	case EBulletPatternEventType::ChangeGravity:
		ChangeGravity(Event.TargetDirection, Event.TargetDirectionType, Time);
		break;
	case EBulletPatternEventType::ChangeVelocity:
		ChangeVelocity(Event.TargetDirection, Event.TargetDirectionType, Time);
		break;
	case EBulletPatternEventType::ChangeAcceleration:
		ChangeAcceleration(Event.TargetDirection, Event.TargetDirectionType, Time);
		break;
	case EBulletPatternEventType::ChangeDirection:
		ChangeDirection(Event.TargetDirection, Event.TargetDirectionType, Time);
		break;
	case EBulletPatternEventType::ChangeAccelerationDirection:
		ChangeAccelerationDirection(Event.TargetDirection, Event.TargetDirectionType, Time);
		break;
	case EBulletPatternEventType::ChangeSpeed:
		ChangeSpeed(Event.TargetValue, Time);
		break;
	case EBulletPatternEventType::RotateVelocity:
		// For rotations TargetDirection is the axis and TargetValue the angle in degrees.
		RotateVelocity(Event.TargetValue, Event.TargetDirection, Event.TargetDirectionType, Time);
		break;
	case EBulletPatternEventType::RotateAcceleration:
		RotateAcceleration(Event.TargetValue, Event.TargetDirection, Event.TargetDirectionType, Time);
		break;
	case EBulletPatternEventType::Tracking:
		// Event.Time is read as an age of the bullet, so the window does not shift if the event is
		// applied late.
		SetTrackingWindow(Event.Time, Event.Duration, true);
		break;
	default:
		break;
	}
}
