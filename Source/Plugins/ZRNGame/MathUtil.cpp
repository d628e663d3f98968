#include "MathUtil.h"

#include "Math/RandomStream.h"

float UMathUtil::MapFloatRange(float Value, float InMin, float InMax, float OutMin, float OutMax)
{
	const float InRange = InMax - InMin;
	if (FMath::Abs(InRange) <= UE_SMALL_NUMBER)
	{
		return Value <= InMin ? OutMin : OutMax;
	}
	const float Alpha = FMath::Clamp((Value - InMin) / InRange, 0.f, 1.f);
	return OutMin + (OutMax - OutMin) * Alpha;
}

bool UMathUtil::DoUprightCapsulesOverlap(const FVector& LocationA, float RadiusA, float HalfHeightA, const FVector& LocationB, float RadiusB,
	float HalfHeightB)
{
	const float AxisA = FMath::Max(HalfHeightA - RadiusA, 0.f);
	const float AxisB = FMath::Max(HalfHeightB - RadiusB, 0.f);
	// Both axes are vertical: their closest points differ horizontally by the centres' offset and
	// vertically by the gap left between the two segments.
	const float HorizontalSq = FVector::DistSquared2D(LocationA, LocationB);
	const float Gap = FMath::Max(FMath::Abs(LocationA.Z - LocationB.Z) - AxisA - AxisB, 0.f);
	const float Reach = RadiusA + RadiusB;
	return HorizontalSq + Gap * Gap < Reach * Reach;
}

namespace
{
	float GetStoppableEndSpeed(float Deceleration, float DeltaTime, float Speed, float Distance)
	{
		// The step covers (Speed + End) / 2 x DeltaTime and braking from End takes End^2 / (2 x
		// Deceleration) more; the largest End for which both fit in Distance solves the quadratic.
		// Without a braking limit the end speed only has to land the step on the target.
		if (Deceleration <= 0.f)
		{
			return FMath::Max(2.f * Distance / DeltaTime - Speed, 0.f);
		}
		const float A = 0.5f / Deceleration;
		const float B = 0.5f * DeltaTime;
		const float C = 0.5f * Speed * DeltaTime - Distance;
		const float Discriminant = B * B - 4.f * A * C;
		return Discriminant >= 0.f ? FMath::Max((FMath::Sqrt(Discriminant) - B) / (2.f * A), 0.f) : 0.f;
	}
}

float UMathUtil::EvaluateMovement1D(float Acceleration, float Deceleration, float MaxSpeed, float Target, float DeltaTime, float Position,
	float Velocity, float& OutVelocity)
{
	if (DeltaTime <= 0.f)
	{
		OutVelocity = Velocity;
		return Position;
	}
	if (MaxSpeed <= 0.f)
	{
		OutVelocity = 0.f;
		return Position;
	}
	const float Offset = Target - Position;
	const float Distance = FMath::Abs(Offset);
	if (Distance <= KINDA_SMALL_NUMBER && FMath::Abs(Velocity) <= KINDA_SMALL_NUMBER)
	{
		OutVelocity = 0.f;
		return Target;
	}
	// Work along the direction to the target; at the target, against the motion (it brakes).
	const float Direction = Distance > KINDA_SMALL_NUMBER ? FMath::Sign(Offset) : -FMath::Sign(Velocity);
	const float Speed = Velocity * Direction;
	const bool bUnboundedDeceleration = Deceleration <= 0.f;
	const float StoppableSpeed = FMath::Min(GetStoppableEndSpeed(Deceleration, DeltaTime, Speed, Distance), MaxSpeed);
	float NewSpeed;
	if (Speed < 0.f)
	{
		// Moving away: brake first.
		NewSpeed = bUnboundedDeceleration ? 0.f : FMath::Min(Speed + Deceleration * DeltaTime, 0.f);
	}
	else if (Speed > StoppableSpeed)
	{
		// Too fast to stop in time from here on is an overshoot the brakes make as short as they can.
		NewSpeed = bUnboundedDeceleration ? StoppableSpeed : FMath::Max(Speed - Deceleration * DeltaTime, StoppableSpeed);
	}
	else
	{
		NewSpeed = Acceleration <= 0.f ? StoppableSpeed : FMath::Min(Speed + Acceleration * DeltaTime, StoppableSpeed);
	}
	const float Travel = (Speed + NewSpeed) * 0.5f * DeltaTime;
	const bool bCanStopNow = bUnboundedDeceleration || NewSpeed <= Deceleration * DeltaTime;
	if (Speed >= 0.f && Distance - Travel <= KINDA_SMALL_NUMBER && bCanStopNow)
	{
		OutVelocity = 0.f;
		return Target;
	}
	OutVelocity = NewSpeed * Direction;
	return Position + Travel * Direction;
}

float UMathUtil::EvaluateMovement1D_NoOvershoot(float Acceleration, float Deceleration, float MaxSpeed, float Target, float DeltaTime, float Position,
	float Velocity)
{
	float NewVelocity = Velocity;
	EvaluateMovement1D(Acceleration, Deceleration, MaxSpeed, Target, DeltaTime, Position, Velocity, NewVelocity);
	if (DeltaTime <= 0.f)
	{
		return NewVelocity;
	}
	// Only a speed towards the target can carry the mover past it.
	const float Offset = Target - Position;
	const float Reach = FMath::Abs(Offset) / DeltaTime;
	if (NewVelocity * Offset > 0.f && FMath::Abs(NewVelocity) > Reach)
	{
		return FMath::Sign(Offset) * Reach;
	}
	return NewVelocity;
}

float UMathUtil::ClockwiseVectorAngleRads(const FVector& A, const FVector& B)
{
	const float Cross = A.X * B.Y - A.Y * B.X;
	const float Dot = A.X * B.X + A.Y * B.Y;
	return Cross == 0.f && Dot == 0.f ? 0.f : FMath::Atan2(Cross, Dot);
}

float UMathUtil::VectorAngle(const FVector& A, const FVector& B)
{
	return FMath::Acos(FMath::Clamp(FVector::DotProduct(UnitOrZero(A), UnitOrZero(B)), -1.f, 1.f));
}

FVector UMathUtil::UnitOrZero(const FVector& V)
{
	const float SizeSq = V.SizeSquared();
	if (SizeSq == 1.f)
	{
		return V;
	}
	return SizeSq < 1e-8f ? FVector::ZeroVector : V * FMath::InvSqrt(SizeSq);
}

float UMathUtil::EaseSineIn(float X)
{
	const float T = FMath::IsNaN(X) ? 0.f : FMath::Clamp(X, 0.f, 1.f);
	return 1.f - FMath::Cos(T * UE_PI * 0.5f);
}

float UMathUtil::Ease(EMathEaseFunction Function, float Alpha)
{
	const float T = FMath::IsNaN(Alpha) ? 0.f : FMath::Clamp(Alpha, 0.f, 1.f);
	switch (Function)
	{
	case EMathEaseFunction::EaseIn:
		return T * T;
	case EMathEaseFunction::EaseOut:
		return 1.f - (1.f - T) * (1.f - T);
	case EMathEaseFunction::EaseInOut:
		return T < 0.5f ? 2.f * T * T : 1.f - 2.f * (1.f - T) * (1.f - T);
	default:
		return T;
	}
}

EAxis::Type UMathUtil::GetMajorAxis(const FVector& V)
{
	const float X = FMath::Abs(V.X);
	const float Y = FMath::Abs(V.Y);
	const float Z = FMath::Abs(V.Z);
	if (X == 0.f && Y == 0.f && Z == 0.f)
	{
		return EAxis::None;
	}
	if (X >= Y && X >= Z)
	{
		return EAxis::X;
	}
	return Y >= Z ? EAxis::Y : EAxis::Z;
}

FVector UMathUtil::RandInTriangle(const FVector& A, const FVector& B, const FVector& C, const FRandomStream& Stream)
{
	float U = Stream.FRand();
	float V = Stream.FRand();
	// The far half of the parallelogram folds back onto the triangle.
	if (U + V > 1.f)
	{
		U = 1.f - U;
		V = 1.f - V;
	}
	return A + (B - A) * U + (C - A) * V;
}

FVector2D UMathUtil::EllipticalDiscToSquare(const FVector2D& Disc)
{
	FVector2D P = Disc;
	const float LengthSquared = P.X * P.X + P.Y * P.Y;
	if (LengthSquared > 1.f)
	{
		P /= FMath::Sqrt(LengthSquared);
	}
	const float UU = P.X * P.X;
	const float VV = P.Y * P.Y;
	const float TwoSqrt2 = 2.f * 1.41421356f;
	const auto Root = [](float Value) { return FMath::Sqrt(FMath::Max(Value, 0.f)); };
	const float X = 0.5f * Root(2.f + UU - VV + TwoSqrt2 * P.X) - 0.5f * Root(2.f + UU - VV - TwoSqrt2 * P.X);
	const float Y = 0.5f * Root(2.f - UU + VV + TwoSqrt2 * P.Y) - 0.5f * Root(2.f - UU + VV - TwoSqrt2 * P.Y);
	return FVector2D(FMath::Clamp(X, -1.f, 1.f), FMath::Clamp(Y, -1.f, 1.f));
}

FVector UMathUtil::VRandRange(const FVector& Min, const FVector& Max)
{
	const float X = FMath::FRandRange(Min.X, Max.X);
	const float Y = FMath::FRandRange(Min.Y, Max.Y);
	const float Z = FMath::FRandRange(Min.Z, Max.Z);
	return FVector(X, Y, Z);
}
