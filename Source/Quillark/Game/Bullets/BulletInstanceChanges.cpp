// A bullet's change events: gravity, velocity, acceleration and direction over time.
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

bool FBulletInstance::AddChangeEvent(EBulletChangeType Type, const FVector& From, const FVector& To, float Duration)
{
	if (NumChangeEvents >= MaxChangeEvents)
	{
		return false;
	}
	FBulletChangeEvent& Event = ChangeEvents[NumChangeEvents++];
	Event.Type = static_cast<uint8>(Type);
	Event.Elapsed = 0.f;
	Event.Duration = Duration;
	Event.From = From;
	Event.To = To;
	return true;
}

void FBulletInstance::RemoveVelocityChangeEvents()
{
	for (int32 Index = 0; Index < NumChangeEvents;)
	{
		const uint8 Type = ChangeEvents[Index].Type;
		if (Type >= static_cast<uint8>(EBulletChangeType::Velocity) && Type <= static_cast<uint8>(EBulletChangeType::RotateAcceleration))
		{
			ChangeEvents[Index] = ChangeEvents[--NumChangeEvents];
			continue;
		}
		++Index;
	}
}

void FBulletInstance::UpdateChangeEvents(float DeltaTime)
{
	for (int32 Index = 0; Index < NumChangeEvents;)
	{
		FBulletChangeEvent& Event = ChangeEvents[Index];
		Event.Elapsed += DeltaTime;
		ApplyChangeEvent(Event, DeltaTime);
		if (Event.Duration > Event.Elapsed)
		{
			++Index;
			continue;
		}
		// The last event takes the finished one's place and is processed at this index.
		ChangeEvents[Index] = ChangeEvents[--NumChangeEvents];
	}
}

void FBulletInstance::ApplyChangeEvent(FBulletChangeEvent& Event, float DeltaTime)
{
	const float A = Event.Duration > 0.f ? FMath::Min(Event.Elapsed / Event.Duration, 1.f) : 1.f;
	const FVector Blend = FMath::Lerp(Event.From, Event.To, A);
	const float Scalar = FMath::Lerp(Event.From.X, Event.To.X, A);
	switch (static_cast<EBulletChangeType>(Event.Type))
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
	case EBulletChangeType::AimAt:
		Velocity = SafeUnit(Blend) * GetSpeed();
		break;
	case EBulletChangeType::AccelerationDirection:
		Acceleration = SafeUnit(Blend) * Acceleration.Size();
		break;
	case EBulletChangeType::RotateVelocity:
		Velocity = Velocity.RotateAngleAxis(DeltaTime * Event.To.X, Event.From);
		break;
	case EBulletChangeType::RotateAcceleration:
		Acceleration = Acceleration.RotateAngleAxis(DeltaTime * Event.To.X, Event.From);
		break;
	case EBulletChangeType::Speed:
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
			return Vector;
		}
		const USceneComponent* Root = Instigator->GetRootComponent();
		const FVector Towards = SafeUnit((Root ? Root->GetComponentLocation() : FVector::ZeroVector) - Position);
		return Towards.ToOrientationQuat().RotateVector(Vector);
	}
	default:
		return Vector;
	}
}

void FBulletInstance::ChangeGravity(const FVector& Vector, EBulletDirectionType Space, float Time)
{
	const FVector Converted = ConvertDirection(Vector, Space);
	if (Time > 0.f)
	{
		AddChangeEvent(EBulletChangeType::Gravity, SpawnData.Gravity, Converted, Time);
		return;
	}
	SpawnData.Gravity = Converted;
}

void FBulletInstance::ChangeVelocity(const FVector& Vector, EBulletDirectionType Space, float Time)
{
	const FVector Converted = ConvertDirection(Vector, Space);
	if (Time > 0.f)
	{
		AddChangeEvent(EBulletChangeType::Velocity, Velocity, Converted, Time);
		return;
	}
	Velocity = Converted;
}

void FBulletInstance::ChangeAcceleration(const FVector& Vector, EBulletDirectionType Space, float Time)
{
	const FVector Converted = ConvertDirection(Vector, Space);
	if (Time > 0.f)
	{
		AddChangeEvent(EBulletChangeType::Acceleration, Acceleration, Converted, Time);
		return;
	}
	Acceleration = Converted;
}

void FBulletInstance::ChangeAccelerationDirection(const FVector& Vector, EBulletDirectionType Space, float Time)
{
	if (Acceleration.SizeSquared() == 0.f)
	{
		return;
	}
	const FVector Converted = ConvertDirection(Vector, Space);
	if (Time > 0.f)
	{
		AddChangeEvent(EBulletChangeType::AccelerationDirection, SafeUnit(Acceleration), Converted, Time);
		return;
	}
	Acceleration = Converted * Acceleration.Size();
}

void FBulletInstance::ChangeDirection(const FVector& Vector, EBulletDirectionType Space, float Time)
{
	const FVector Converted = ConvertDirection(Vector, Space);
	if (Time > 0.f)
	{
		AddChangeEvent(EBulletChangeType::Direction, Direction, Converted, Time);
		return;
	}
	Direction = Converted;
	Velocity = Direction * GetSpeed();
}

void FBulletInstance::ChangeSpeed(float NewSpeed, float Time)
{
	const float Speed = GetSpeed();
	if (Time > 0.f)
	{
		AddChangeEvent(EBulletChangeType::Speed, FVector(Speed, 0.f, 0.f), FVector(NewSpeed, 0.f, 0.f), Time);
		return;
	}
	Velocity = (Speed < BulletMinHeadingSpeed ? SafeUnit(Direction) : SafeUnit(Velocity)) * NewSpeed;
}

void FBulletInstance::RotateVelocity(float Angle, const FVector& Axis, EBulletDirectionType Space, float Time)
{
	const FVector UnitAxis = SafeUnit(ConvertDirection(Axis, Space));
	if (Time > 0.f)
	{
		AddChangeEvent(EBulletChangeType::RotateVelocity, UnitAxis, FVector(Angle / Time, 0.f, 0.f), Time);
		return;
	}
	Velocity = Velocity.RotateAngleAxis(Angle, UnitAxis);
}

void FBulletInstance::RotateAcceleration(float Angle, const FVector& Axis, EBulletDirectionType Space, float Time)
{
	const FVector UnitAxis = SafeUnit(ConvertDirection(Axis, Space));
	if (Time > 0.f)
	{
		AddChangeEvent(EBulletChangeType::RotateAcceleration, UnitAxis, FVector(Angle / Time, 0.f, 0.f), Time);
		return;
	}
	Acceleration = Acceleration.RotateAngleAxis(Angle, UnitAxis);
}

void FBulletInstance::SetMaxDistance(float Value, bool bAbsolute)
{
	SpawnData.MaxDistance = bAbsolute ? Value : Value + FVector::Dist(Position, SpawnLocation);
}

void FBulletInstance::SetLifeTime(float Value, bool bAbsolute)
{
	SpawnData.MaxLifeTime = bAbsolute ? Value : Value + Age;
}

FVector FBulletInstance::GetPatternDirection() const
{
	return OwnerStream ? OwnerStream->Direction : Direction;
}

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
		RotateVelocity(Event.TargetValue, Event.TargetDirection, Event.TargetDirectionType, Time);
		break;
	case EBulletPatternEventType::RotateAcceleration:
		RotateAcceleration(Event.TargetValue, Event.TargetDirection, Event.TargetDirectionType, Time);
		break;
	case EBulletPatternEventType::Tracking:
		SpawnData.TargetTrackingStartTime = Event.Time;
		SpawnData.TargetTrackingEndTime = Event.Time + Event.Duration;
		SpawnData.TargetTrackingMode = EBulletTargetTrackingMode::TrackPlayers;
		break;
	default:
		break;
	}
}
