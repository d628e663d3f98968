#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Axis.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"
#include "Math/Plane.h"

class FArchive;
struct FRotator;
struct FQuat;

/**
 * A 4x4 matrix for row vectors: a point P transforms as P * M, the rows are the axes and the
 * last row is the origin. A * B applies A first, then B.
 */
struct CORE_API FMatrix
{
	alignas(16) float M[4][4] = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}};

	static const FMatrix Identity;

	FMatrix() = default;
	explicit FMatrix(EForceInit);
	/** From the rows X, Y, Z and W. */
	FMatrix(const FPlane& InX, const FPlane& InY, const FPlane& InZ, const FPlane& InW);
	/** From the axes X, Y, Z and the origin W. */
	FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW);

	FMatrix operator*(const FMatrix& Other) const;
	FMatrix& operator*=(const FMatrix& Other) { *this = *this * Other; return *this; }
	FMatrix operator+(const FMatrix& Other) const;
	FMatrix operator*(float Other) const;
	bool operator==(const FMatrix& Other) const;
	bool operator!=(const FMatrix& Other) const { return !(*this == Other); }
	bool Equals(const FMatrix& Other, float Tolerance = KINDA_SMALL_NUMBER) const;

	void SetIdentity() { *this = FMatrix(); }
	FVector4 TransformFVector4(const FVector4& V) const;
	FVector4 TransformPosition(const FVector& V) const { return TransformFVector4(FVector4(V.X, V.Y, V.Z, 1.f)); }
	FVector4 TransformVector(const FVector& V) const { return TransformFVector4(FVector4(V.X, V.Y, V.Z, 0.f)); }
	FVector InverseTransformPosition(const FVector& V) const;
	FVector InverseTransformVector(const FVector& V) const;

	FMatrix GetTransposed() const;
	float Determinant() const;
	float RotDeterminant() const;
	/** The inverse; a singular matrix gives the identity. */
	FMatrix Inverse() const;
	/** The inverse without the singular check's fallback for nearly singular matrices. */
	FMatrix InverseFast() const;
	FMatrix GetMatrixWithoutScale(float Tolerance = SMALL_NUMBER) const;
	void RemoveScaling(float Tolerance = SMALL_NUMBER);
	FVector GetScaleVector(float Tolerance = SMALL_NUMBER) const;
	FMatrix RemoveTranslation() const;
	FMatrix ConcatTranslation(const FVector& Translation) const;
	FMatrix ApplyScale(float Scale) const;

	FVector GetOrigin() const { return FVector(M[3][0], M[3][1], M[3][2]); }
	void SetOrigin(const FVector& O) { M[3][0] = O.X; M[3][1] = O.Y; M[3][2] = O.Z; }
	FVector GetScaledAxis(EAxis::Type Axis) const;
	FVector GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }
	void GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const;
	void GetUnitAxes(FVector& X, FVector& Y, FVector& Z) const;
	void SetAxis(int32 Index, const FVector& Axis);
	void SetAxes(const FVector* Axis0, const FVector* Axis1 = nullptr, const FVector* Axis2 = nullptr, const FVector* Origin = nullptr);
	FVector GetColumn(int32 Index) const { return FVector(M[0][Index], M[1][Index], M[2][Index]); }
	bool ContainsNaN() const;

	FRotator Rotator() const;
	FQuat ToQuat() const;

	FString ToString() const;

	friend CORE_API FArchive& operator<<(FArchive& Ar, FMatrix& M);
};
