#pragma once

#include "Math/Matrix.h"
#include "Math/Rotator.h"

/** A pure rotation matrix from a rotator, with builders from axes. */
struct CORE_API FRotationMatrix : public FMatrix
{
	explicit FRotationMatrix(const FRotator& Rot);

	static FMatrix Make(const FRotator& Rot) { return FRotationMatrix(Rot); }
	static FMatrix Make(const FQuat& Rot);
	/** Rotation whose X axis is XAxis (Z kept as close to up as possible). */
	static FMatrix MakeFromX(const FVector& XAxis);
	static FMatrix MakeFromY(const FVector& YAxis);
	static FMatrix MakeFromZ(const FVector& ZAxis);
	/** X axis exactly XAxis; Z axis as close to ZAxis as possible. */
	static FMatrix MakeFromXY(const FVector& XAxis, const FVector& YAxis);
	static FMatrix MakeFromXZ(const FVector& XAxis, const FVector& ZAxis);
	/** The Y axis of MakeFromXZ, without the rest of the matrix. */
	static FVector MakeYAxisFromXZ(const FVector& XAxis, const FVector& ZAxis);
	static FMatrix MakeFromYX(const FVector& YAxis, const FVector& XAxis);
	static FMatrix MakeFromYZ(const FVector& YAxis, const FVector& ZAxis);
	static FMatrix MakeFromZX(const FVector& ZAxis, const FVector& XAxis);
	static FMatrix MakeFromZY(const FVector& ZAxis, const FVector& YAxis);
};
