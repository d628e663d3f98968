/*
 * Declares the 3D float vector and defines its short arithmetic inline. Named functions such as
 * CrossProduct and Dist are thin wrappers over the operators or the squared forms, so a change to
 * one of those reaches its wrappers too. Size and distance have squared versions that avoid the
 * square root when values are only compared. Methods that take a normal expect unit length and do
 * not check it. Tolerant tests such as Equals are separate from the exact == operator.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/TypeHash.h"

class FArchive;
struct FVector2D;
struct FVector4;
struct FIntVector;
struct FIntPoint;
struct FLinearColor;
struct FRotator;
struct FQuat;

/** A point or direction in 3D space, single precision. */
struct CORE_API FVector
{
	// Components are public and start at zero, so a default-constructed vector equals ZeroVector.
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;

	static const FVector ZeroVector;
	static const FVector OneVector;
	static const FVector UpVector;
	static const FVector DownVector;
	static const FVector ForwardVector;
	static const FVector BackwardVector;
	static const FVector RightVector;
	static const FVector LeftVector;

	constexpr FVector() = default;
	// Explicit, so that a lone float does not silently become a vector with three equal
	// components.
	explicit constexpr FVector(float InF) : X(InF), Y(InF), Z(InF) {}
	constexpr FVector(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}
	// Ignores its argument; the zeros come from the member initialisers.
	explicit FVector(EForceInit) {}
	// These conversions are explicit because each changes the number of components or the numeric
	// type.
	explicit FVector(const FVector2D& V, float InZ);
	explicit FVector(const FVector4& V);
	explicit FVector(const FIntVector& V);
	explicit FVector(const FIntPoint& V);
	explicit FVector(const FLinearColor& C);

	FVector operator+(const FVector& V) const { return FVector(X + V.X, Y + V.Y, Z + V.Z); }
	FVector operator-(const FVector& V) const { return FVector(X - V.X, Y - V.Y, Z - V.Z); }
	// Multiplies component by component; use | for the dot product and ^ for the cross product.
	FVector operator*(const FVector& V) const { return FVector(X * V.X, Y * V.Y, Z * V.Z); }
	FVector operator/(const FVector& V) const { return FVector(X / V.X, Y / V.Y, Z / V.Z); }
	FVector operator+(float Bias) const { return FVector(X + Bias, Y + Bias, Z + Bias); }
	FVector operator-(float Bias) const { return FVector(X - Bias, Y - Bias, Z - Bias); }
	FVector operator*(float Scale) const { return FVector(X * Scale, Y * Scale, Z * Scale); }
	// Divides once and multiplies three times, so results can differ in the last bit from dividing
	// each component. A zero Scale is not caught and yields infinities or NaN.
	FVector operator/(float Scale) const { const float R = 1.f / Scale; return FVector(X * R, Y * R, Z * R); }
	FVector operator-() const { return FVector(-X, -Y, -Z); }
	/** Cross product. */
	FVector operator^(const FVector& V) const { return FVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X); }
	/** Dot product. */
	float operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
	FVector& operator+=(const FVector& V) { X += V.X; Y += V.Y; Z += V.Z; return *this; }
	FVector& operator-=(const FVector& V) { X -= V.X; Y -= V.Y; Z -= V.Z; return *this; }
	FVector& operator*=(const FVector& V) { X *= V.X; Y *= V.Y; Z *= V.Z; return *this; }
	FVector& operator/=(const FVector& V) { X /= V.X; Y /= V.Y; Z /= V.Z; return *this; }
	FVector& operator*=(float Scale) { X *= Scale; Y *= Scale; Z *= Scale; return *this; }
	FVector& operator/=(float Scale) { const float R = 1.f / Scale; X *= R; Y *= R; Z *= R; return *this; }
	// Exact comparison, under which a vector holding NaN is unequal even to itself. Use Equals for
	// computed values.
	bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	bool operator!=(const FVector& V) const { return !(*this == V); }
	// Index 0 is X, 1 is Y, and any other value, negative ones included, selects Z.
	float& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	float operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	float& Component(int32 Index) { return (*this)[Index]; }
	float Component(int32 Index) const { return (*this)[Index]; }

	static FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
	static float DotProduct(const FVector& A, const FVector& B) { return A | B; }
	static float Dist(const FVector& A, const FVector& B) { return FMath::Sqrt(DistSquared(A, B)); }
	static float Distance(const FVector& A, const FVector& B) { return Dist(A, B); }
	static float DistSquared(const FVector& A, const FVector& B) { return FMath::Square(B.X - A.X) + FMath::Square(B.Y - A.Y) + FMath::Square(B.Z - A.Z); }
	static float DistXY(const FVector& A, const FVector& B) { return FMath::Sqrt(DistSquaredXY(A, B)); }
	static float Dist2D(const FVector& A, const FVector& B) { return DistXY(A, B); }
	static float DistSquaredXY(const FVector& A, const FVector& B) { return FMath::Square(B.X - A.X) + FMath::Square(B.Y - A.Y); }
	static float DistSquared2D(const FVector& A, const FVector& B) { return DistSquaredXY(A, B); }
	// Signed distance, positive on the side PlaneNormal points to. It is in world units only if
	// PlaneNormal has unit length. Point (0, 0, 5) with base (0, 0, 2) and normal (0, 0, 1) gives
	// 3.
	static float PointPlaneDist(const FVector& Point, const FVector& PlaneBase, const FVector& PlaneNormal) { return (Point - PlaneBase) | PlaneNormal; }
	// Steps back along the normal by the signed distance: the point above lands on (0, 0, 2).
	static FVector PointPlaneProject(const FVector& Point, const FVector& PlaneBase, const FVector& PlaneNormal) { return Point - PointPlaneDist(Point, PlaneBase, PlaneNormal) * PlaneNormal; }
	// Removes the part of V along the normal, leaving the part parallel to the plane.
	static FVector VectorPlaneProject(const FVector& V, const FVector& PlaneNormal) { return V - V.ProjectOnToNormal(PlaneNormal); }
	// Converts each component as an angle; the vector is not treated as a direction.
	static FVector RadiansToDegrees(const FVector& V) { return V * (180.f / PI); }
	static FVector DegreesToRadians(const FVector& V) { return V * (PI / 180.f); }

	void Set(float InX, float InY, float InZ) { X = InX; Y = InY; Z = InZ; }
	float Size() const { return FMath::Sqrt(SizeSquared()); }
	float SizeSquared() const { return X * X + Y * Y + Z * Z; }
	float Size2D() const { return FMath::Sqrt(SizeSquared2D()); }
	float SizeSquared2D() const { return X * X + Y * Y; }
	// Compares signed values, so (-9, 1, 2) gives 2 here but 9 from GetAbsMax.
	float GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
	float GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
	float GetAbsMax() const { return FMath::Max(FMath::Max(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
	float GetAbsMin() const { return FMath::Min(FMath::Min(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
	FVector GetAbs() const { return FVector(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	FVector GetSignVector() const;
	FVector ComponentMin(const FVector& V) const { return FVector(FMath::Min(X, V.X), FMath::Min(Y, V.Y), FMath::Min(Z, V.Z)); }
	FVector ComponentMax(const FVector& V) const { return FVector(FMath::Max(X, V.X), FMath::Max(Y, V.Y), FMath::Max(Z, V.Z)); }
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const;
	bool IsZero() const { return X == 0.f && Y == 0.f && Z == 0.f; }
	// Tests the squared length, which avoids a square root; near 1 its error is about twice the
	// error in length.
	bool IsNormalized() const { return FMath::Abs(1.f - SizeSquared()) < THRESH_VECTOR_NORMALIZED; }
	bool IsUniform(float Tolerance = KINDA_SMALL_NUMBER) const { return AllComponentsEqual(Tolerance); }
	bool AllComponentsEqual(float Tolerance = KINDA_SMALL_NUMBER) const;
	bool Equals(const FVector& V, float Tolerance = KINDA_SMALL_NUMBER) const;
	// Also true for infinities, since the test is for finite values.
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

	/** Normalises in place when the size is above the tolerance; returns whether it did. */
	bool Normalize(float Tolerance = SMALL_NUMBER);
	FVector GetSafeNormal(float Tolerance = SMALL_NUMBER) const;
	FVector GetSafeNormal2D(float Tolerance = SMALL_NUMBER) const;
	// Has no length test, so the caller must know that the vector is not zero; otherwise use
	// GetSafeNormal.
	FVector GetUnsafeNormal() const { return *this * FMath::InvSqrt(SizeSquared()); }
	FVector GetClampedToSize(float Min, float Max) const;
	FVector GetClampedToMaxSize(float MaxSize) const;
	FVector GetClampedToMaxSize2D(float MaxSize) const;
	FVector BoundToCube(float Radius) const;
	FVector GridSnap(float GridSize) const;
	FVector Reciprocal() const;
	// Dividing by A | A lets A have any non-zero length: (3, 4, 0) onto (2, 0, 0) gives a factor
	// of 6 / 4 = 1.5 and the result (3, 0, 0).
	FVector ProjectOnTo(const FVector& A) const { return A * ((*this | A) / (A | A)); }
	// Saves the division of ProjectOnTo by relying on Normal having unit length.
	FVector ProjectOnToNormal(const FVector& Normal) const { return Normal * (*this | Normal); }
	// Subtracting the normal part once reaches the plane and twice reaches the far side. (1, 0,
	// -1) mirrored by (0, 0, 1) gives (1, 0, 1). MirrorNormal must have unit length.
	FVector MirrorByVector(const FVector& MirrorNormal) const { return *this - MirrorNormal * (2.f * (*this | MirrorNormal)); }
	FVector RotateAngleAxis(float AngleDeg, const FVector& Axis) const;
	float HeadingAngle() const;
	float CosineAngle2D(FVector B) const;

	/** The rotator pointing along this direction (no roll). */
	FRotator Rotation() const;
	FRotator ToOrientationRotator() const;
	FQuat ToOrientationQuat() const;

	/** "X=%3.3f Y=%3.3f Z=%3.3f" */
	FString ToString() const;
	// "V(X=1.00, Z=2.00)": only the components farther than 1e-4 from zero; "V(0)" when none is.
	FString ToCompactString() const;
	bool InitFromString(const FString& InSourceString);

	// Allows the scalar on the left, a form PointPlaneProject uses.
	friend FVector operator*(float Scale, const FVector& V) { return V * Scale; }
	friend CORE_API FArchive& operator<<(FArchive& Ar, FVector& V);
};

// A free function beside the type, so that hashed containers such as TMap and TSet find it by
// argument-dependent lookup.
inline uint32 GetTypeHash(const FVector& V)
{
	return HashCombine(HashCombine(GetTypeHash(V.X), GetTypeHash(V.Y)), GetTypeHash(V.Z));
}
