#include "Math/Matrix.h"

#include "Math/Quat.h"
#include "Math/RotationMatrix.h"
#include "Math/Rotator.h"
#include "Serialization/Archive.h"

const FMatrix FMatrix::Identity;

FMatrix::FMatrix(EForceInit)
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			M[Row][Col] = 0.f;
		}
	}
}

FMatrix::FMatrix(const FPlane& InX, const FPlane& InY, const FPlane& InZ, const FPlane& InW)
{
	const FPlane* Rows[4] = {&InX, &InY, &InZ, &InW};
	for (int32 Row = 0; Row < 4; ++Row)
	{
		M[Row][0] = Rows[Row]->X;
		M[Row][1] = Rows[Row]->Y;
		M[Row][2] = Rows[Row]->Z;
		M[Row][3] = Rows[Row]->W;
	}
}

FMatrix::FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW)
	: FMatrix(FPlane(InX, 0.f), FPlane(InY, 0.f), FPlane(InZ, 0.f), FPlane(InW, 1.f))
{
}

FMatrix FMatrix::operator*(const FMatrix& Other) const
{
	FMatrix Result(ForceInit);
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Row][0] * Other.M[0][Col] + M[Row][1] * Other.M[1][Col] + M[Row][2] * Other.M[2][Col] + M[Row][3] * Other.M[3][Col];
		}
	}
	return Result;
}

FMatrix FMatrix::operator+(const FMatrix& Other) const
{
	FMatrix Result(ForceInit);
	for (int32 I = 0; I < 16; ++I)
	{
		Result.M[I / 4][I % 4] = M[I / 4][I % 4] + Other.M[I / 4][I % 4];
	}
	return Result;
}

FMatrix FMatrix::operator*(float Other) const
{
	FMatrix Result(ForceInit);
	for (int32 I = 0; I < 16; ++I)
	{
		Result.M[I / 4][I % 4] = M[I / 4][I % 4] * Other;
	}
	return Result;
}

bool FMatrix::operator==(const FMatrix& Other) const
{
	for (int32 I = 0; I < 16; ++I)
	{
		if (M[I / 4][I % 4] != Other.M[I / 4][I % 4])
		{
			return false;
		}
	}
	return true;
}

bool FMatrix::Equals(const FMatrix& Other, float Tolerance) const
{
	for (int32 I = 0; I < 16; ++I)
	{
		if (FMath::Abs(M[I / 4][I % 4] - Other.M[I / 4][I % 4]) > Tolerance)
		{
			return false;
		}
	}
	return true;
}

FVector4 FMatrix::TransformFVector4(const FVector4& P) const
{
	return FVector4(
		P.X * M[0][0] + P.Y * M[1][0] + P.Z * M[2][0] + P.W * M[3][0],
		P.X * M[0][1] + P.Y * M[1][1] + P.Z * M[2][1] + P.W * M[3][1],
		P.X * M[0][2] + P.Y * M[1][2] + P.Z * M[2][2] + P.W * M[3][2],
		P.X * M[0][3] + P.Y * M[1][3] + P.Z * M[2][3] + P.W * M[3][3]);
}

FVector FMatrix::InverseTransformPosition(const FVector& V) const
{
	return InverseFast().TransformPosition(V).ToVector();
}

FVector FMatrix::InverseTransformVector(const FVector& V) const
{
	return InverseFast().TransformVector(V).ToVector();
}

FMatrix FMatrix::GetTransposed() const
{
	FMatrix Result(ForceInit);
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Col][Row];
		}
	}
	return Result;
}

float FMatrix::Determinant() const
{
	return M[0][0] * (M[1][1] * (M[2][2] * M[3][3] - M[2][3] * M[3][2]) - M[2][1] * (M[1][2] * M[3][3] - M[1][3] * M[3][2]) + M[3][1] * (M[1][2] * M[2][3] - M[1][3] * M[2][2]))
		- M[1][0] * (M[0][1] * (M[2][2] * M[3][3] - M[2][3] * M[3][2]) - M[2][1] * (M[0][2] * M[3][3] - M[0][3] * M[3][2]) + M[3][1] * (M[0][2] * M[2][3] - M[0][3] * M[2][2]))
		+ M[2][0] * (M[0][1] * (M[1][2] * M[3][3] - M[1][3] * M[3][2]) - M[1][1] * (M[0][2] * M[3][3] - M[0][3] * M[3][2]) + M[3][1] * (M[0][2] * M[1][3] - M[0][3] * M[1][2]))
		- M[3][0] * (M[0][1] * (M[1][2] * M[2][3] - M[1][3] * M[2][2]) - M[1][1] * (M[0][2] * M[2][3] - M[0][3] * M[2][2]) + M[2][1] * (M[0][2] * M[1][3] - M[0][3] * M[1][2]));
}

float FMatrix::RotDeterminant() const
{
	return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[1][0] * (M[0][1] * M[2][2] - M[0][2] * M[2][1]) + M[2][0] * (M[0][1] * M[1][2] - M[0][2] * M[1][1]);
}

FMatrix FMatrix::InverseFast() const
{
	// Inverse by cofactors over the 2x2 sub-determinants of the upper and lower row pairs.
	const float* A = &M[0][0];
	float Inv[16];
	Inv[0] = A[5] * A[10] * A[15] - A[5] * A[11] * A[14] - A[9] * A[6] * A[15] + A[9] * A[7] * A[14] + A[13] * A[6] * A[11] - A[13] * A[7] * A[10];
	Inv[4] = -A[4] * A[10] * A[15] + A[4] * A[11] * A[14] + A[8] * A[6] * A[15] - A[8] * A[7] * A[14] - A[12] * A[6] * A[11] + A[12] * A[7] * A[10];
	Inv[8] = A[4] * A[9] * A[15] - A[4] * A[11] * A[13] - A[8] * A[5] * A[15] + A[8] * A[7] * A[13] + A[12] * A[5] * A[11] - A[12] * A[7] * A[9];
	Inv[12] = -A[4] * A[9] * A[14] + A[4] * A[10] * A[13] + A[8] * A[5] * A[14] - A[8] * A[6] * A[13] - A[12] * A[5] * A[10] + A[12] * A[6] * A[9];
	Inv[1] = -A[1] * A[10] * A[15] + A[1] * A[11] * A[14] + A[9] * A[2] * A[15] - A[9] * A[3] * A[14] - A[13] * A[2] * A[11] + A[13] * A[3] * A[10];
	Inv[5] = A[0] * A[10] * A[15] - A[0] * A[11] * A[14] - A[8] * A[2] * A[15] + A[8] * A[3] * A[14] + A[12] * A[2] * A[11] - A[12] * A[3] * A[10];
	Inv[9] = -A[0] * A[9] * A[15] + A[0] * A[11] * A[13] + A[8] * A[1] * A[15] - A[8] * A[3] * A[13] - A[12] * A[1] * A[11] + A[12] * A[3] * A[9];
	Inv[13] = A[0] * A[9] * A[14] - A[0] * A[10] * A[13] - A[8] * A[1] * A[14] + A[8] * A[2] * A[13] + A[12] * A[1] * A[10] - A[12] * A[2] * A[9];
	Inv[2] = A[1] * A[6] * A[15] - A[1] * A[7] * A[14] - A[5] * A[2] * A[15] + A[5] * A[3] * A[14] + A[13] * A[2] * A[7] - A[13] * A[3] * A[6];
	Inv[6] = -A[0] * A[6] * A[15] + A[0] * A[7] * A[14] + A[4] * A[2] * A[15] - A[4] * A[3] * A[14] - A[12] * A[2] * A[7] + A[12] * A[3] * A[6];
	Inv[10] = A[0] * A[5] * A[15] - A[0] * A[7] * A[13] - A[4] * A[1] * A[15] + A[4] * A[3] * A[13] + A[12] * A[1] * A[7] - A[12] * A[3] * A[5];
	Inv[14] = -A[0] * A[5] * A[14] + A[0] * A[6] * A[13] + A[4] * A[1] * A[14] - A[4] * A[2] * A[13] - A[12] * A[1] * A[6] + A[12] * A[2] * A[5];
	Inv[3] = -A[1] * A[6] * A[11] + A[1] * A[7] * A[10] + A[5] * A[2] * A[11] - A[5] * A[3] * A[10] - A[9] * A[2] * A[7] + A[9] * A[3] * A[6];
	Inv[7] = A[0] * A[6] * A[11] - A[0] * A[7] * A[10] - A[4] * A[2] * A[11] + A[4] * A[3] * A[10] + A[8] * A[2] * A[7] - A[8] * A[3] * A[6];
	Inv[11] = -A[0] * A[5] * A[11] + A[0] * A[7] * A[9] + A[4] * A[1] * A[11] - A[4] * A[3] * A[9] - A[8] * A[1] * A[7] + A[8] * A[3] * A[5];
	Inv[15] = A[0] * A[5] * A[10] - A[0] * A[6] * A[9] - A[4] * A[1] * A[10] + A[4] * A[2] * A[9] + A[8] * A[1] * A[6] - A[8] * A[2] * A[5];
	const float Det = A[0] * Inv[0] + A[1] * Inv[4] + A[2] * Inv[8] + A[3] * Inv[12];
	const float InvDet = 1.f / Det;
	FMatrix Result(ForceInit);
	for (int32 I = 0; I < 16; ++I)
	{
		Result.M[I / 4][I % 4] = Inv[I] * InvDet;
	}
	return Result;
}

FMatrix FMatrix::Inverse() const
{
	if (GetScaledAxis(EAxis::X).IsNearlyZero(SMALL_NUMBER) && GetScaledAxis(EAxis::Y).IsNearlyZero(SMALL_NUMBER) && GetScaledAxis(EAxis::Z).IsNearlyZero(SMALL_NUMBER))
	{
		return Identity;
	}
	if (Determinant() == 0.f)
	{
		return Identity;
	}
	return InverseFast();
}

FMatrix FMatrix::GetMatrixWithoutScale(float Tolerance) const
{
	FMatrix Result = *this;
	Result.RemoveScaling(Tolerance);
	return Result;
}

void FMatrix::RemoveScaling(float Tolerance)
{
	for (int32 Row = 0; Row < 3; ++Row)
	{
		const float SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
		const float Scale = SquareSum > Tolerance ? FMath::InvSqrt(SquareSum) : 1.f;
		M[Row][0] *= Scale;
		M[Row][1] *= Scale;
		M[Row][2] *= Scale;
	}
}

FVector FMatrix::GetScaleVector(float Tolerance) const
{
	FVector Scale(0.f);
	for (int32 Row = 0; Row < 3; ++Row)
	{
		const float SquareSum = M[Row][0] * M[Row][0] + M[Row][1] * M[Row][1] + M[Row][2] * M[Row][2];
		Scale[Row] = SquareSum > Tolerance ? FMath::Sqrt(SquareSum) : 0.f;
	}
	return Scale;
}

FMatrix FMatrix::RemoveTranslation() const
{
	FMatrix Result = *this;
	Result.M[3][0] = Result.M[3][1] = Result.M[3][2] = 0.f;
	return Result;
}

FMatrix FMatrix::ConcatTranslation(const FVector& Translation) const
{
	FMatrix Result = *this;
	Result.M[3][0] += Translation.X;
	Result.M[3][1] += Translation.Y;
	Result.M[3][2] += Translation.Z;
	return Result;
}

FMatrix FMatrix::ApplyScale(float Scale) const
{
	const FMatrix ScaleMatrix(FPlane(Scale, 0.f, 0.f, 0.f), FPlane(0.f, Scale, 0.f, 0.f), FPlane(0.f, 0.f, Scale, 0.f), FPlane(0.f, 0.f, 0.f, 1.f));
	return ScaleMatrix * *this;
}

FVector FMatrix::GetScaledAxis(EAxis::Type Axis) const
{
	switch (Axis)
	{
	case EAxis::X: return FVector(M[0][0], M[0][1], M[0][2]);
	case EAxis::Y: return FVector(M[1][0], M[1][1], M[1][2]);
	case EAxis::Z: return FVector(M[2][0], M[2][1], M[2][2]);
	default: return FVector::ZeroVector;
	}
}

void FMatrix::GetScaledAxes(FVector& X, FVector& Y, FVector& Z) const
{
	X = GetScaledAxis(EAxis::X);
	Y = GetScaledAxis(EAxis::Y);
	Z = GetScaledAxis(EAxis::Z);
}

void FMatrix::GetUnitAxes(FVector& X, FVector& Y, FVector& Z) const
{
	GetScaledAxes(X, Y, Z);
	X.Normalize();
	Y.Normalize();
	Z.Normalize();
}

void FMatrix::SetAxis(int32 Index, const FVector& Axis)
{
	M[Index][0] = Axis.X;
	M[Index][1] = Axis.Y;
	M[Index][2] = Axis.Z;
}

void FMatrix::SetAxes(const FVector* Axis0, const FVector* Axis1, const FVector* Axis2, const FVector* Origin)
{
	const FVector* Rows[4] = {Axis0, Axis1, Axis2, Origin};
	for (int32 Row = 0; Row < 4; ++Row)
	{
		if (Rows[Row])
		{
			SetAxis(Row, *Rows[Row]);
		}
	}
}

bool FMatrix::ContainsNaN() const
{
	for (int32 I = 0; I < 16; ++I)
	{
		if (!FMath::IsFinite(M[I / 4][I % 4]))
		{
			return true;
		}
	}
	return false;
}

FRotator FMatrix::Rotator() const
{
	const FVector XAxis = GetScaledAxis(EAxis::X);
	const FVector YAxis = GetScaledAxis(EAxis::Y);
	const FVector ZAxis = GetScaledAxis(EAxis::Z);
	FRotator Result(
		FMath::RadiansToDegrees(FMath::Atan2(XAxis.Z, FMath::Sqrt(FMath::Square(XAxis.X) + FMath::Square(XAxis.Y)))),
		FMath::RadiansToDegrees(FMath::Atan2(XAxis.Y, XAxis.X)),
		0.f);
	// Roll is the angle of our Y axis from the Y axis of the roll-free rotation.
	const FVector SYAxis = FRotationMatrix(Result).GetScaledAxis(EAxis::Y);
	Result.Roll = FMath::RadiansToDegrees(FMath::Atan2(ZAxis | SYAxis, YAxis | SYAxis));
	return Result;
}

FQuat FMatrix::ToQuat() const
{
	return FQuat(*this);
}

FString FMatrix::ToString() const
{
	FString Result;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		Result += FString::Printf(TEXT("[%g %g %g %g] "), M[Row][0], M[Row][1], M[Row][2], M[Row][3]);
	}
	return Result;
}

FArchive& operator<<(FArchive& Ar, FMatrix& M)
{
	for (int32 I = 0; I < 16; ++I)
	{
		Ar << M.M[I / 4][I % 4];
	}
	return Ar;
}
