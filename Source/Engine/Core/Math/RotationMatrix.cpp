/*
 * Builds rotation matrices whose rows are the rotated X, Y and Z axes, from a rotator, a
 * quaternion or one or two directions. The two-axis builders keep the first named axis, use the
 * second only to fix a plane, and get the rest from cross products. Operands follow the cycle X ^
 * Y = Z, Y ^ Z = X, Z ^ X = Y; swapping a pair would flip an axis.
 */
#include "Math/RotationMatrix.h"

#include "Math/Quat.h"

namespace
{
	const FVector AxisX(1.f, 0.f, 0.f);
	const FVector AxisZ(0.f, 0.f, 1.f);

	// Expects unit vectors. The absolute value also catches opposite directions, whose cross
	// product vanishes just the same.
	bool IsParallel(const FVector& A, const FVector& B)
	{
		return FMath::IsNearlyEqual(FMath::Abs(A | B), 1.f);
	}

	// A reference axis that is not along Axis: world up unless Axis points up or down.
	FVector UpOrForward(const FVector& Axis)
	{
		return FMath::Abs(Axis.Z) < 1.f - KINDA_SMALL_NUMBER ? AxisZ : AxisX;
	}
}

// Only the upper 3x3 is written here. A yaw of 90 alone gives the X row (0, 1, 0) and the Y row
// (-1, 0, 0).
FRotationMatrix::FRotationMatrix(const FRotator& Rot)
{
	float SP, SY, SR, CP, CY, CR;
	FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(Rot.Pitch));
	FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(Rot.Yaw));
	FMath::SinCos(&SR, &CR, FMath::DegreesToRadians(Rot.Roll));
	M[0][0] = CP * CY;
	M[0][1] = CP * SY;
	M[0][2] = SP;
	M[1][0] = SR * SP * CY - CR * SY;
	M[1][1] = SR * SP * SY + CR * CY;
	M[1][2] = -SR * CP;
	M[2][0] = -(CR * SP * CY + SR * SY);
	M[2][1] = CY * SR - CR * SP * SY;
	M[2][2] = CR * CP;
}

FMatrix FRotationMatrix::Make(const FQuat& Rot)
{
	const FVector XAxis = Rot.GetAxisX();
	const FVector YAxis = Rot.GetAxisY();
	const FVector ZAxis = Rot.GetAxisZ();
	return FMatrix(XAxis, YAxis, ZAxis, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromX(const FVector& XAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	// Up ^ X gives a level Y; for X = (1, 0, 0) it is (0, 1, 0).
	const FVector NewY = (UpOrForward(NewX) ^ NewX).GetSafeNormal();
	return FMatrix(NewX, NewY, NewX ^ NewY, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromY(const FVector& YAxis)
{
	const FVector NewY = YAxis.GetSafeNormal();
	const FVector NewX = (NewY ^ UpOrForward(NewY)).GetSafeNormal();
	return FMatrix(NewX, NewY, NewX ^ NewY, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromZ(const FVector& ZAxis)
{
	const FVector NewZ = ZAxis.GetSafeNormal();
	// The reference here is world X, not up, since Z itself often points up; Y takes over when Z
	// lies along X.
	const FVector Reference = FMath::Abs(NewZ.X) < 1.f - KINDA_SMALL_NUMBER ? AxisX : FVector(0.f, 1.f, 0.f);
	const FVector NewY = (NewZ ^ Reference).GetSafeNormal();
	return FMatrix(NewY ^ NewZ, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromXY(const FVector& XAxis, const FVector& YAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	FVector Norm = YAxis.GetSafeNormal();
	if (IsParallel(NewX, Norm))
	{
		// With X and Y hints both along (1, 0, 0), up replaces the Y hint and the resulting Y axis
		// is (0, 0, 1).
		Norm = UpOrForward(NewX);
	}
	const FVector NewZ = (NewX ^ Norm).GetSafeNormal();
	// NewZ and NewX are perpendicular unit vectors, so their product needs no normalising.
	return FMatrix(NewX, NewZ ^ NewX, NewZ, FVector::ZeroVector);
}

namespace
{
	// The Y axis of a frame whose X axis is NewX (unit) and whose Z is as close to ZAxis as it allows.
	FVector YAxisFromUnitXAndZ(const FVector& NewX, const FVector& ZAxis)
	{
		FVector Norm = ZAxis.GetSafeNormal();
		if (IsParallel(NewX, Norm))
		{
			Norm = UpOrForward(NewX);
		}
		return (Norm ^ NewX).GetSafeNormal();
	}
}

FMatrix FRotationMatrix::MakeFromXZ(const FVector& XAxis, const FVector& ZAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	const FVector NewY = YAxisFromUnitXAndZ(NewX, ZAxis);
	return FMatrix(NewX, NewY, NewX ^ NewY, FVector::ZeroVector);
}

FVector FRotationMatrix::MakeYAxisFromXZ(const FVector& XAxis, const FVector& ZAxis)
{
	// Shares the helper with MakeFromXZ so the two cannot drift apart.
	return YAxisFromUnitXAndZ(XAxis.GetSafeNormal(), ZAxis);
}

FMatrix FRotationMatrix::MakeFromYX(const FVector& YAxis, const FVector& XAxis)
{
	const FVector NewY = YAxis.GetSafeNormal();
	FVector Norm = XAxis.GetSafeNormal();
	if (IsParallel(NewY, Norm))
	{
		Norm = UpOrForward(NewY);
	}
	const FVector NewZ = (Norm ^ NewY).GetSafeNormal();
	return FMatrix(NewY ^ NewZ, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromYZ(const FVector& YAxis, const FVector& ZAxis)
{
	const FVector NewY = YAxis.GetSafeNormal();
	FVector Norm = ZAxis.GetSafeNormal();
	if (IsParallel(NewY, Norm))
	{
		// Without a replacement the cross product below would be near zero and leave X with no
		// direction.
		Norm = UpOrForward(NewY);
	}
	const FVector NewX = (NewY ^ Norm).GetSafeNormal();
	return FMatrix(NewX, NewY, NewX ^ NewY, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromZX(const FVector& ZAxis, const FVector& XAxis)
{
	const FVector NewZ = ZAxis.GetSafeNormal();
	FVector Norm = XAxis.GetSafeNormal();
	if (IsParallel(NewZ, Norm))
	{
		Norm = UpOrForward(NewZ);
	}
	const FVector NewY = (NewZ ^ Norm).GetSafeNormal();
	return FMatrix(NewY ^ NewZ, NewY, NewZ, FVector::ZeroVector);
}

FMatrix FRotationMatrix::MakeFromZY(const FVector& ZAxis, const FVector& YAxis)
{
	const FVector NewZ = ZAxis.GetSafeNormal();
	FVector Norm = YAxis.GetSafeNormal();
	if (IsParallel(NewZ, Norm))
	{
		Norm = UpOrForward(NewZ);
	}
	const FVector NewX = (Norm ^ NewZ).GetSafeNormal();
	return FMatrix(NewX, NewZ ^ NewX, NewZ, FVector::ZeroVector);
}
