#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Vector.h"
#include "Math/Rotator.h"

class FArchive;
struct FMatrix;

/** A rotation as a unit quaternion. Q1 * Q2 rotates by Q2 first, then by Q1. */
struct CORE_API FQuat
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;
	float W = 1.f;

	static const FQuat Identity;

	constexpr FQuat() = default;
	constexpr FQuat(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	explicit FQuat(EForceInit ZeroOrNot);
	explicit FQuat(const FRotator& R);
	explicit FQuat(const FMatrix& M);
	/** Rotation of AngleRad about the unit Axis. */
	FQuat(const FVector& Axis, float AngleRad);

	// The products and rotations are inline: bone chains and script transforms run them by the
	// hundred a frame, and a call each cost as much as the arithmetic.
	FQuat operator*(const FQuat& Q) const
	{
		return FQuat(
			W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y,
			W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
			W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
			W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
	}
	FQuat& operator*=(const FQuat& Q) { *this = *this * Q; return *this; }
	FVector operator*(const FVector& V) const { return RotateVector(V); }
	FQuat operator*(float Scale) const { return FQuat(X * Scale, Y * Scale, Z * Scale, W * Scale); }
	FQuat operator/(float Scale) const { const float R = 1.f / Scale; return FQuat(X * R, Y * R, Z * R, W * R); }
	FQuat operator+(const FQuat& Q) const { return FQuat(X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W); }
	FQuat operator-(const FQuat& Q) const { return FQuat(X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W); }
	FQuat operator-() const { return FQuat(-X, -Y, -Z, -W); }
	FQuat& operator+=(const FQuat& Q) { X += Q.X; Y += Q.Y; Z += Q.Z; W += Q.W; return *this; }
	FQuat& operator*=(float Scale) { X *= Scale; Y *= Scale; Z *= Scale; W *= Scale; return *this; }
	/** Dot product. */
	float operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }
	bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	bool operator!=(const FQuat& Q) const { return !(*this == Q); }

	static FQuat MakeFromEuler(const FVector& Euler) { return FQuat(FRotator::MakeFromEuler(Euler)); }
	/** Rotation taking the unit vector A onto the unit vector B. */
	static FQuat FindBetweenNormals(const FVector& A, const FVector& B);
	static FQuat FindBetweenVectors(const FVector& A, const FVector& B);
	static FQuat FindBetween(const FVector& A, const FVector& B) { return FindBetweenVectors(A, B); }
	static float Error(const FQuat& Q1, const FQuat& Q2);
	static FQuat FastLerp(const FQuat& A, const FQuat& B, float Alpha);
	static FQuat Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, float Slerp);
	static FQuat Slerp(const FQuat& Quat1, const FQuat& Quat2, float Slerp) { return Slerp_NotNormalized(Quat1, Quat2, Slerp).GetNormalized(); }
	/** Slerp that keeps the long way round when the two are more than 180 degrees apart. */
	static FQuat SlerpFullPath_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, float Alpha);
	static FQuat SlerpFullPath(const FQuat& Quat1, const FQuat& Quat2, float Alpha) { return SlerpFullPath_NotNormalized(Quat1, Quat2, Alpha).GetNormalized(); }
	/** Spherical cubic between two rotations with their tangents. */
	static FQuat Squad(const FQuat& Quat1, const FQuat& Tang1, const FQuat& Quat2, const FQuat& Tang2, float Alpha);

	/** The tangent at P of a squad curve through PrevP, P and NextP (Tension 0 is the smooth curve). */
	static void CalcTangents(const FQuat& PrevP, const FQuat& P, const FQuat& NextP, float Tension, FQuat& OutTan);
	/** Logarithm of a unit quaternion (W 0) and its inverse, the exponential of one with W 0. */
	FQuat Log() const;
	FQuat Exp() const;

	float Size() const { return FMath::Sqrt(SizeSquared()); }
	float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	void Normalize(float Tolerance = SMALL_NUMBER);
	FQuat GetNormalized(float Tolerance = SMALL_NUMBER) const { FQuat Q = *this; Q.Normalize(Tolerance); return Q; }
	bool IsNormalized() const { return FMath::Abs(1.f - SizeSquared()) < THRESH_QUAT_NORMALIZED; }
	bool IsIdentity(float Tolerance = SMALL_NUMBER) const { return Equals(Identity, Tolerance); }
	/** Same rotation (q and -q are equal). */
	bool Equals(const FQuat& Q, float Tolerance = KINDA_SMALL_NUMBER) const;
	bool ContainsNaN() const;
	FQuat Inverse() const { return FQuat(-X, -Y, -Z, W); }
	void EnforceShortestArcWith(const FQuat& Other);
	float GetAngle() const { return 2.f * FMath::Acos(W); }
	void ToAxisAndAngle(FVector& Axis, float& Angle) const { Angle = GetAngle(); Axis = GetRotationAxis(); }
	FVector GetRotationAxis() const;
	float AngularDistance(const FQuat& Q) const;

	FVector RotateVector(const FVector& V) const
	{
		const FVector Q(X, Y, Z);
		const FVector T = 2.f * (Q ^ V);
		return V + W * T + (Q ^ T);
	}
	FVector UnrotateVector(const FVector& V) const
	{
		const FVector Q(-X, -Y, -Z);
		const FVector T = 2.f * (Q ^ V);
		return V + W * T + (Q ^ T);
	}
	FVector GetAxisX() const { return RotateVector(FVector(1.f, 0.f, 0.f)); }
	FVector GetAxisY() const { return RotateVector(FVector(0.f, 1.f, 0.f)); }
	FVector GetAxisZ() const { return RotateVector(FVector(0.f, 0.f, 1.f)); }
	FVector GetForwardVector() const { return GetAxisX(); }
	FVector GetRightVector() const { return GetAxisY(); }
	FVector GetUpVector() const { return GetAxisZ(); }
	FVector Vector() const { return GetAxisX(); }
	FRotator Rotator() const;
	/** (Roll, Pitch, Yaw) in degrees. */
	FVector Euler() const { return Rotator().Euler(); }

	/** "X=%.9f Y=%.9f Z=%.9f W=%.9f" */
	FString ToString() const;
	bool InitFromString(const FString& InSourceString);

	friend FQuat operator*(float Scale, const FQuat& Q) { return Q * Scale; }
	friend CORE_API FArchive& operator<<(FArchive& Ar, FQuat& Q);
};
