// The weapon script's bullet change commands.
#include "Game/Weapons/WeaponCommandScript.h"

#include "UObject/Object.h"

// The bullet-change commands of the language: operand layouts and the choice of the variance
// form (opcode N + 1 with one more token) when a variance is not negligible.

namespace
{
	// The vector test is coarser than the scalar one: a vector component of 0.00005 does not
	// count, while a scalar variance of the same size selects the long form.
	constexpr float VectorVarianceTolerance = 1e-4f;
	constexpr float ScalarVarianceTolerance = 1e-8f;

	// Absolute values let a negative variance count too; it spans the same range as a positive
	// one, since the run draws between minus and plus the amount. A component equal to the
	// tolerance is ignored.
	bool HasVectorVariance(const FVector& Variance)
	{
		return FMath::Abs(Variance.X) > VectorVarianceTolerance || FMath::Abs(Variance.Y) > VectorVarianceTolerance || FMath::Abs(Variance.Z) > VectorVarianceTolerance;
	}

	// Either variance is enough to select the long form; the other then goes along as it is, even
	// when it is zero.
	bool HasScalarVariance(float A, float B)
	{
		return FMath::Abs(A) > ScalarVarianceTolerance || FMath::Abs(B) > ScalarVarianceTolerance;
	}

	// Flags travel as float components, and the run tests them against 0.5, halfway between the
	// two values.
	float Lane(bool bValue) { return bValue ? 1.f : 0.f; }
}

// Writes the opcode, the value, then space and duration, and in the long form one token of
// variances: three tokens or four.
void UWeaponCommandScript::AddVectorChange(int32 Opcode, const FVector& Value, EWeaponScriptSpaceDesc Space, float Duration, const FVector& ValueVariance,
	float DurationVariance)
{
	// The duration variance is held to the finer scalar tolerance and can select the long form
	// alone, with a zero vector variance.
	const bool bVaries = HasVectorVariance(ValueVariance) || FMath::Abs(DurationVariance) > ScalarVarianceTolerance;
	// The opcode tells the run whether an extra token follows, so this choice and the append at
	// the end must depend on the same flag.
	AddInt(bVaries ? Opcode + 1 : Opcode);
	AddVector(Value);
	// The space is stored as its plain number because SpaceLane adds a half when reading. Adding
	// one here as well would turn 2 into 3 and select another space.
	AddVector(FVector(static_cast<float>(Space), Duration, 0.f));
	if (bVaries)
	{
		// One token carries all four variances, with the duration's in W.
		AddVector4(ValueVariance.X, ValueVariance.Y, ValueVariance.Z, DurationVariance);
	}
}

void UWeaponCommandScript::AddScalarChange(int32 Opcode, float Value, float Duration, EWeaponScriptArithmetic Arithmetic, float ValueVariance, float DurationVariance)
{
	const bool bVaries = HasScalarVariance(ValueVariance, DurationVariance);
	AddInt(bVaries ? Opcode + 1 : Opcode);
	// Here the half is added while compiling: kind 2 is stored as 2.5, clear of its integer
	// neighbours, and the run converts it without adding another.
	AddVector(FVector(Value, Duration, static_cast<float>(Arithmetic) + 0.5f));
	if (bVaries)
	{
		AddVector(FVector(ValueVariance, DurationVariance, 0.f));
	}
}

void UWeaponCommandScript::AddRotationChange(int32 Opcode, float Angle, const FVector& Axis, EWeaponScriptSpaceDesc Space, float Duration, float AngleVariance,
	float DurationVariance)
{
	const bool bVaries = HasScalarVariance(AngleVariance, DurationVariance);
	AddInt(bVaries ? Opcode + 1 : Opcode);
	AddVector(Axis);
	// The angle comes last in this token but its variance comes first in the next one, so the run
	// must take the angle from Z and its variance from X.
	AddVector(FVector(static_cast<float>(Space), Duration, Angle));
	if (bVaries)
	{
		AddVector(FVector(AngleVariance, DurationVariance, 0.f));
	}
}

// The five vector changes store identical operands; the opcode alone decides which bullet method
// receives the vector.
void UWeaponCommandScript::BulletChangeGravity(FVector Garvity, EWeaponScriptSpaceDesc Space, float Duration, FVector GarvityVariance, float DurationVariance)
{
	AddVectorChange(WeaponScriptOpcode::BulletChangeGravity, Garvity, Space, Duration, GarvityVariance, DurationVariance);
}

void UWeaponCommandScript::BulletChangeVelocity(FVector Velocity, EWeaponScriptSpaceDesc Space, float Duration, FVector VelocityVariance, float DurationVariance)
{
	AddVectorChange(WeaponScriptOpcode::BulletChangeVelocity, Velocity, Space, Duration, VelocityVariance, DurationVariance);
}

void UWeaponCommandScript::BulletChangeAcceleration(FVector Acceleration, EWeaponScriptSpaceDesc Space, float Duration, FVector AccelerationVariance, float DurationVariance)
{
	AddVectorChange(WeaponScriptOpcode::BulletChangeAcceleration, Acceleration, Space, Duration, AccelerationVariance, DurationVariance);
}

void UWeaponCommandScript::BulletChangeDirection(FVector Direction, EWeaponScriptSpaceDesc Space, float Duration, FVector DirectionVariance, float DurationVariance)
{
	AddVectorChange(WeaponScriptOpcode::BulletChangeDirection, Direction, Space, Duration, DirectionVariance, DurationVariance);
}

void UWeaponCommandScript::BulletChangeAccelerationDirection(FVector Acceleration, EWeaponScriptSpaceDesc Space, float Duration, FVector AccelerationVariance,
	float DurationVariance)
{
	AddVectorChange(WeaponScriptOpcode::BulletChangeAccelerationDirection, Acceleration, Space, Duration, AccelerationVariance, DurationVariance);
}

void UWeaponCommandScript::BulletChangeSpeed(float Speed, float Duration, EWeaponScriptArithmetic Arithmetic, float SpeedVariance, float DurationVariance)
{
	AddScalarChange(WeaponScriptOpcode::BulletChangeSpeed, Speed, Duration, Arithmetic, SpeedVariance, DurationVariance);
}

void UWeaponCommandScript::BulletRotateVelocity(float RotationAngle, FVector RotationAxis, EWeaponScriptSpaceDesc Space, float Duration, float RotationAngleVariance,
	float DurationVariance)
{
	AddRotationChange(WeaponScriptOpcode::BulletRotateVelocity, RotationAngle, RotationAxis, Space, Duration, RotationAngleVariance, DurationVariance);
}

void UWeaponCommandScript::BulletChangeSize(float Size, float Duration, EWeaponScriptArithmetic Arithmetic, float SizeVariance, float DurationVariance)
{
	AddScalarChange(WeaponScriptOpcode::BulletChangeSize, Size, Duration, Arithmetic, SizeVariance, DurationVariance);
}

void UWeaponCommandScript::BulletChangeDamageMultiplier(float Value, float Duration, EWeaponScriptArithmetic Arithmetic, float ValueVariance, float DurationVariance)
{
	AddScalarChange(WeaponScriptOpcode::BulletChangeDamageMultiplier, Value, Duration, Arithmetic, ValueVariance, DurationVariance);
}

// Does not go through AddScalarChange because the third component is a flag, stored as 0 or 1,
// where that helper would store an arithmetic kind plus a half.
void UWeaponCommandScript::BulletChangeTracking(float StartTime, float Duration, bool AbsoluteTime, float StartTimeVariance, float DurationVariance)
{
	const bool bVaries = HasScalarVariance(StartTimeVariance, DurationVariance);
	AddInt(bVaries ? WeaponScriptOpcode::BulletChangeTracking + 1 : WeaponScriptOpcode::BulletChangeTracking);
	AddVector(FVector(StartTime, Duration, Lane(AbsoluteTime)));
	if (bVaries)
	{
		AddVector(FVector(StartTimeVariance, DurationVariance, 0.f));
	}
}

void UWeaponCommandScript::BulletChangeTrackingSpeed(float TargetTrackingTurnSpeedMin, float TargetTrackingTurnSpeed, float TargetTrackingTurnSpeedLerpTime)
{
	// The lerp time is written as given; RunBulletSetting does the reduction to 0 or 1. This form
	// has no variance, so its opcode is fixed.
	AddInt(WeaponScriptOpcode::BulletChangeTrackingSpeed);
	AddVector(FVector(TargetTrackingTurnSpeedMin, TargetTrackingTurnSpeed, TargetTrackingTurnSpeedLerpTime));
}

void UWeaponCommandScript::BulletChangeTrackingSpeedV2(float TargetTrackingTurnSpeedMin, float TargetTrackingTurnSpeed, float TargetTrackingTurnSpeedLerpTime,
	FVector TargetTrackingPackedVariance)
{
	// All three variances sit in one vector, so the coarser vector tolerance applies to the lerp
	// time too.
	const bool bVaries = HasVectorVariance(TargetTrackingPackedVariance);
	AddInt(bVaries ? WeaponScriptOpcode::BulletChangeTrackingSpeedV2 + 1 : WeaponScriptOpcode::BulletChangeTrackingSpeedV2);
	AddVector(FVector(TargetTrackingTurnSpeedMin, TargetTrackingTurnSpeed, TargetTrackingTurnSpeedLerpTime));
	if (bVaries)
	{
		AddVector(TargetTrackingPackedVariance);
	}
}

void UWeaponCommandScript::BulletChangeTrackingTarget(UObject* TrackingTarget)
{
	AddInt(WeaponScriptOpcode::BulletChangeTrackingTarget);
	// An object cannot be packed into a float vector, so it gets a token of its own.
	AddObjectToken(TrackingTarget);
}

void UWeaponCommandScript::BulletRetarget(bool SnapDirection, float MaxTargetDistance, float MaxTargetAngle, EWeaponScriptTargetingMehtod Method, bool bIgnoreCurrentTarget,
	bool bPreferCurrentTarget, bool bTargetIsEnemy, bool bUpdateWeaponTarget, bool bIgnoreTargetsBehindLastBounceHitNormal, bool bUseLastHitOrKilledActorIfAvailable)
{
	AddInt(WeaponScriptOpcode::BulletRetarget);
	// Storing the cosine lets the run compare it directly with a dot product: 60 degrees becomes
	// 0.5. The clamp matters because cosines repeat: unclamped, 270 would act like 90. An angle of
	// 180 gives -1, which switches the angle test off.
	AddVector(FVector(Lane(SnapDirection), MaxTargetDistance, FMath::Cos(FMath::DegreesToRadians(FMath::Clamp(MaxTargetAngle, 0.f, 180.f)))));
	// Method is stored without a half and converted as it stands, unlike the arithmetic kind and
	// the aim target.
	AddVector(FVector(static_cast<float>(Method), Lane(bIgnoreCurrentTarget), Lane(bPreferCurrentTarget)));
	// With this token the ten parameters fill three, which RunBulletRetarget reads in the same
	// order before it can return.
	AddVector4(Lane(bTargetIsEnemy), Lane(bUpdateWeaponTarget), Lane(bIgnoreTargetsBehindLastBounceHitNormal), Lane(bUseLastHitOrKilledActorIfAvailable));
}

void UWeaponCommandScript::BulletRotateAcceleration(float RotationAngle, FVector RotationAxis, EWeaponScriptSpaceDesc Space, float Duration, float RotationAngleVariance,
	float DurationVariance)
{
	AddRotationChange(WeaponScriptOpcode::BulletRotateAcceleration, RotationAngle, RotationAxis, Space, Duration, RotationAngleVariance, DurationVariance);
}

void UWeaponCommandScript::BulletChangeLife(float LifeTime, bool AbsoluteTime)
{
	AddInt(WeaponScriptOpcode::BulletChangeLife);
	// The middle component is a filler the run does not read; the flag stays in Z, where
	// BulletChangeTracking keeps its own.
	AddVector(FVector(LifeTime, 0.f, Lane(AbsoluteTime)));
}

void UWeaponCommandScript::BulletChangeMaxDistance(float Distance, bool AbsoluteDistance)
{
	AddInt(WeaponScriptOpcode::BulletChangeMaxDistance);
	AddVector(FVector(Distance, 0.f, Lane(AbsoluteDistance)));
}

void UWeaponCommandScript::BulletAttachToGun(float Strength)
{
	AddInt(WeaponScriptOpcode::BulletAttachToGun);
	AddVector(FVector(Strength, 0.f, 0.f));
}

void UWeaponCommandScript::BulletChangeAttachStrength(float Strength, float Duration)
{
	AddInt(WeaponScriptOpcode::BulletChangeAttachStrength);
	AddVector(FVector(Strength, Duration, 0.f));
}

void UWeaponCommandScript::BulletAimAt(EWeaponScriptBulletTarget Target, float RndError, float Duration)
{
	AddInt(WeaponScriptOpcode::BulletAimAt);
	// The error comes first and the target second, with the half added here because RunAimAt
	// converts Y directly. The fourth component is not read.
	AddVector4(RndError, static_cast<float>(Target) + 0.5f, Duration, 0.f);
}

void UWeaponCommandScript::BulletSetGhost(bool Value)
{
	AddInt(WeaponScriptOpcode::BulletSetGhost);
	// A lone flag gets a bool token, read with ToBool and not by comparing a float.
	AddToken(FCommandScriptToken(Value));
}

// Has no operands, so the run must not advance past the opcode for it.
void UWeaponCommandScript::BulletSetMain() { AddInt(WeaponScriptOpcode::BulletSetMain); }

void UWeaponCommandScript::BulletAttachToMainBullet(float Strength)
{
	AddInt(WeaponScriptOpcode::BulletAttachToMainBullet);
	AddVector(FVector(Strength, 0.f, 0.f));
}
