#include "Math/Quat.h"

#include "Math/Matrix.h"
#include "Misc/Parse.h"
#include "Serialization/Archive.h"

const FQuat FQuat::Identity(0.f, 0.f, 0.f, 1.f);

FQuat::FQuat(EForceInit ZeroOrNot) : W(ZeroOrNot == ForceInitToZero ? 0.f : 1.f) {}

FQuat::FQuat(const FRotator& R)
{
	*this = R.Quaternion();
}

FQuat::FQuat(const FVector& Axis, float AngleRad)
{
	float S, C;
	FMath::SinCos(&S, &C, AngleRad * 0.5f);
	X = S * Axis.X;
	Y = S * Axis.Y;
	Z = S * Axis.Z;
	W = C;
}

FQuat::FQuat(const FMatrix& InM)
{
	const FMatrix M = InM.GetMatrixWithoutScale();
	if (M.GetScaledAxis(EAxis::X).IsNearlyZero() || M.GetScaledAxis(EAxis::Y).IsNearlyZero() || M.GetScaledAxis(EAxis::Z).IsNearlyZero())
	{
		*this = Identity;
		return;
	}
	// Rows are the rotated axes, so the usual column-matrix formulas read M transposed.
	const float Trace = M.M[0][0] + M.M[1][1] + M.M[2][2];
	if (Trace > 0.f)
	{
		const float S = 0.5f / FMath::Sqrt(Trace + 1.f);
		W = 0.25f / S;
		X = (M.M[1][2] - M.M[2][1]) * S;
		Y = (M.M[2][0] - M.M[0][2]) * S;
		Z = (M.M[0][1] - M.M[1][0]) * S;
	}
	else if (M.M[0][0] > M.M[1][1] && M.M[0][0] > M.M[2][2])
	{
		const float S = 2.f * FMath::Sqrt(1.f + M.M[0][0] - M.M[1][1] - M.M[2][2]);
		W = (M.M[1][2] - M.M[2][1]) / S;
		X = 0.25f * S;
		Y = (M.M[1][0] + M.M[0][1]) / S;
		Z = (M.M[2][0] + M.M[0][2]) / S;
	}
	else if (M.M[1][1] > M.M[2][2])
	{
		const float S = 2.f * FMath::Sqrt(1.f + M.M[1][1] - M.M[0][0] - M.M[2][2]);
		W = (M.M[2][0] - M.M[0][2]) / S;
		X = (M.M[1][0] + M.M[0][1]) / S;
		Y = 0.25f * S;
		Z = (M.M[2][1] + M.M[1][2]) / S;
	}
	else
	{
		const float S = 2.f * FMath::Sqrt(1.f + M.M[2][2] - M.M[0][0] - M.M[1][1]);
		W = (M.M[0][1] - M.M[1][0]) / S;
		X = (M.M[2][0] + M.M[0][2]) / S;
		Y = (M.M[2][1] + M.M[1][2]) / S;
		Z = 0.25f * S;
	}
}

FQuat FQuat::FindBetweenNormals(const FVector& A, const FVector& B)
{
	const float W = 1.f + (A | B);
	FQuat Result;
	if (W >= 1e-6f)
	{
		Result = FQuat(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X, W);
	}
	else
	{
		// Opposite directions: turn half a circle about any axis normal to A.
		Result = FMath::Abs(A.X) > FMath::Abs(A.Y) ? FQuat(-A.Z, 0.f, A.X, 0.f) : FQuat(0.f, -A.Z, A.Y, 0.f);
	}
	Result.Normalize();
	return Result;
}

FQuat FQuat::FindBetweenVectors(const FVector& A, const FVector& B)
{
	const float NormAB = FMath::Sqrt(A.SizeSquared() * B.SizeSquared());
	const float W = NormAB + (A | B);
	FQuat Result;
	if (W >= 1e-6f * NormAB)
	{
		Result = FQuat(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X, W);
	}
	else
	{
		Result = FMath::Abs(A.X) > FMath::Abs(A.Y) ? FQuat(-A.Z, 0.f, A.X, 0.f) : FQuat(0.f, -A.Z, A.Y, 0.f);
	}
	Result.Normalize();
	return Result;
}

float FQuat::Error(const FQuat& Q1, const FQuat& Q2)
{
	const float Cosom = FMath::Abs(Q1 | Q2);
	return Cosom < 0.9999999f ? FMath::Acos(Cosom) * (1.f / PI) : 0.f;
}

FQuat FQuat::FastLerp(const FQuat& A, const FQuat& B, float Alpha)
{
	const float Bias = (A | B) >= 0.f ? 1.f : -1.f;
	return (B * Alpha) + (A * (Bias * (1.f - Alpha)));
}

FQuat FQuat::Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, float Slerp)
{
	const float RawCosom = Quat1 | Quat2;
	const float Cosom = FMath::Abs(RawCosom);
	float Scale0, Scale1;
	if (Cosom < 0.9999f)
	{
		const float Omega = FMath::Acos(Cosom);
		const float InvSin = 1.f / FMath::Sin(Omega);
		Scale0 = FMath::Sin((1.f - Slerp) * Omega) * InvSin;
		Scale1 = FMath::Sin(Slerp * Omega) * InvSin;
	}
	else
	{
		// Nearly the same rotation: a straight blend is accurate and avoids dividing by ~0.
		Scale0 = 1.f - Slerp;
		Scale1 = Slerp;
	}
	if (RawCosom < 0.f)
	{
		Scale1 = -Scale1;
	}
	return Quat1 * Scale0 + Quat2 * Scale1;
}

FQuat FQuat::SlerpFullPath_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, float Alpha)
{
	const float CosAngle = FMath::Clamp(Quat1 | Quat2, -1.f, 1.f);
	const float Angle = FMath::Acos(CosAngle);
	if (FMath::Abs(Angle) < KINDA_SMALL_NUMBER)
	{
		return Quat1;
	}
	const float InvSinAngle = 1.f / FMath::Sin(Angle);
	const float Scale0 = FMath::Sin((1.f - Alpha) * Angle) * InvSinAngle;
	const float Scale1 = FMath::Sin(Alpha * Angle) * InvSinAngle;
	return Quat1 * Scale0 + Quat2 * Scale1;
}

FQuat FQuat::Squad(const FQuat& Quat1, const FQuat& Tang1, const FQuat& Quat2, const FQuat& Tang2, float Alpha)
{
	const FQuat Q1 = Slerp_NotNormalized(Quat1, Quat2, Alpha);
	const FQuat Q2 = SlerpFullPath_NotNormalized(Tang1, Tang2, Alpha);
	return SlerpFullPath(Q1, Q2, 2.f * Alpha * (1.f - Alpha));
}

void FQuat::CalcTangents(const FQuat& PrevP, const FQuat& P, const FQuat& NextP, float Tension, FQuat& OutTan)
{
	const FQuat InvP = P.Inverse();
	const FQuat ToPrev = (InvP * PrevP).Log();
	const FQuat ToNext = (InvP * NextP).Log();
	const FQuat Mean = (ToPrev + ToNext) * (-0.5f * (1.f - Tension));
	OutTan = P * Mean.Exp();
}

FQuat FQuat::Log() const
{
	FQuat Result(X, Y, Z, 0.f);
	if (FMath::Abs(W) < 1.f)
	{
		const float Angle = FMath::Acos(W);
		const float SinAngle = FMath::Sin(Angle);
		if (FMath::Abs(SinAngle) >= SMALL_NUMBER)
		{
			const float Scale = Angle / SinAngle;
			Result.X *= Scale;
			Result.Y *= Scale;
			Result.Z *= Scale;
		}
	}
	return Result;
}

FQuat FQuat::Exp() const
{
	const float Angle = FMath::Sqrt(X * X + Y * Y + Z * Z);
	const float SinAngle = FMath::Sin(Angle);
	const float Scale = FMath::Abs(SinAngle) >= SMALL_NUMBER ? SinAngle / Angle : 1.f;
	return FQuat(X * Scale, Y * Scale, Z * Scale, FMath::Cos(Angle));
}

void FQuat::Normalize(float Tolerance)
{
	const float SquareSum = SizeSquared();
	if (SquareSum >= Tolerance)
	{
		*this *= FMath::InvSqrt(SquareSum);
	}
	else
	{
		*this = Identity;
	}
}

bool FQuat::Equals(const FQuat& Q, float Tolerance) const
{
	const bool bSame = FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance && FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance;
	const bool bNegated = FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance && FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance;
	return bSame || bNegated;
}

bool FQuat::ContainsNaN() const
{
	return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
}

void FQuat::EnforceShortestArcWith(const FQuat& Other)
{
	if ((Other | *this) < 0.f)
	{
		*this = -*this;
	}
}

FVector FQuat::GetRotationAxis() const
{
	const float S = FMath::Sqrt(FMath::Max(1.f - W * W, 0.f));
	if (S >= 0.0001f)
	{
		return FVector(X / S, Y / S, Z / S);
	}
	return FVector(1.f, 0.f, 0.f);
}

float FQuat::AngularDistance(const FQuat& Q) const
{
	const float InnerProd = *this | Q;
	return FMath::Acos(2.f * InnerProd * InnerProd - 1.f);
}

FRotator FQuat::Rotator() const
{
	const float SinPitch = 2.f * (Z * X - W * Y);
	const float YawY = 2.f * (W * Z + X * Y);
	const float YawX = 1.f - 2.f * (Y * Y + Z * Z);
	const float Threshold = 0.999999f;
	FRotator Result;
	Result.Yaw = FMath::RadiansToDegrees(FMath::Atan2(YawY, YawX));
	if (SinPitch < -Threshold)
	{
		// Gimbal lock looking straight down: roll and yaw share one axis.
		Result.Pitch = -90.f;
		Result.Roll = FRotator::NormalizeAxis(-Result.Yaw - FMath::RadiansToDegrees(2.f * FMath::Atan2(X, W)));
	}
	else if (SinPitch > Threshold)
	{
		Result.Pitch = 90.f;
		Result.Roll = FRotator::NormalizeAxis(Result.Yaw - FMath::RadiansToDegrees(2.f * FMath::Atan2(X, W)));
	}
	else
	{
		Result.Pitch = FMath::RadiansToDegrees(FMath::Asin(SinPitch));
		Result.Roll = FMath::RadiansToDegrees(FMath::Atan2(-2.f * (W * X + Y * Z), 1.f - 2.f * (X * X + Y * Y)));
	}
	return Result;
}

FString FQuat::ToString() const
{
	return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), X, Y, Z, W);
}

bool FQuat::InitFromString(const FString& InSourceString)
{
	*this = Identity;
	FQuat Parsed(0.f, 0.f, 0.f, 0.f);
	const TCHAR* S = *InSourceString;
	if (FParse::Value(S, TEXT("X="), Parsed.X) && FParse::Value(S, TEXT("Y="), Parsed.Y) && FParse::Value(S, TEXT("Z="), Parsed.Z) && FParse::Value(S, TEXT("W="), Parsed.W))
	{
		*this = Parsed;
		return true;
	}
	return false;
}

FArchive& operator<<(FArchive& Ar, FQuat& Q)
{
	return Ar << Q.X << Q.Y << Q.Z << Q.W;
}
