/*
 * Wraps, packs and compares angles in degrees, and converts rotators to directions, quaternions
 * and text. NormalizeAxis builds on ClampAxis, and the tolerance comparisons build on
 * NormalizeAxis. Rotating a vector goes through FRotationMatrix, while inversion goes through
 * FQuat.
 */
#include "Math/Rotator.h"

#include "Math/Quat.h"
#include "Math/RotationMatrix.h"
#include "Misc/Parse.h"
#include "Serialization/Archive.h"

const FRotator FRotator::ZeroRotator(0.f, 0.f, 0.f);

namespace
{
	// Fmod(Angle, 360) without the division for the common angle already within one turn, where
	// the remainder is Angle itself, bit for bit (the sign of zero included; NaN takes the long way).
	FORCEINLINE float RemainderOfTurn(float Angle)
	{
		return Angle > -360.f && Angle < 360.f ? Angle : FMath::Fmod(Angle, 360.f);
	}
}

FRotator::FRotator(const FQuat& Quat)
{
	*this = Quat.Rotator();
}

float FRotator::ClampAxis(float Angle)
{
	Angle = RemainderOfTurn(Angle);
	if (Angle < 0.f)
	{
		// The remainder keeps the sign of the angle, so -30 becomes 330 here.
		Angle += 360.f;
	}
	return Angle;
}

float FRotator::NormalizeAxis(float Angle)
{
	Angle = ClampAxis(Angle);
	// 270 becomes -90, while 180 stays as it is.
	if (Angle > 180.f)
	{
		Angle -= 360.f;
	}
	return Angle;
}

uint8 FRotator::CompressAxisToByte(float Angle)
{
	// The mask wraps whole turns and negatives: 90 gives 64, -90 gives -64 and then 192, and 360
	// gives 256 and then 0.
	return (uint8)(FMath::RoundToInt(Angle * 256.f / 360.f) & 0xFF);
}

float FRotator::DecompressAxisFromByte(uint8 Angle)
{
	return (float)Angle * 360.f / 256.f;
}

uint16 FRotator::CompressAxisToShort(float Angle)
{
	// Same scheme with 65536 steps a turn: 90 gives 16384.
	return (uint16)(FMath::RoundToInt(Angle * 65536.f / 360.f) & 0xFFFF);
}

float FRotator::DecompressAxisFromShort(uint16 Angle)
{
	return (float)Angle * 360.f / 65536.f;
}

bool FRotator::IsNearlyZero(float Tolerance) const
{
	return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance && FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
}

bool FRotator::Equals(const FRotator& R, float Tolerance) const
{
	// Wrapping the difference, not the angles, makes 359 and -1 equal: 360 wraps to 0.
	return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance && FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
}

FRotator FRotator::GetInverse() const
{
	// Negating the three angles would not undo them, because the turns are applied in a fixed
	// order.
	return Quaternion().Inverse().Rotator();
}

FRotator FRotator::GridSnap(const FRotator& RotGrid) const
{
	return FRotator(FMath::GridSnap(Pitch, RotGrid.Pitch), FMath::GridSnap(Yaw, RotGrid.Yaw), FMath::GridSnap(Roll, RotGrid.Roll));
}

float FRotator::GetManhattanDistance(const FRotator& R) const
{
	// Differences are not wrapped: yaws of 359 and 1 count as 358 apart.
	return FMath::Abs(Yaw - R.Yaw) + FMath::Abs(Pitch - R.Pitch) + FMath::Abs(Roll - R.Roll);
}

FVector FRotator::Vector() const
{
	float CP, SP, CY, SY;
	FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(RemainderOfTurn(Pitch)));
	FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(RemainderOfTurn(Yaw)));
	return FVector(CP * CY, CP * SY, SP);
}

FQuat FRotator::Quaternion() const
{
	// Yaw * Pitch * Roll, each a half-angle rotation about its axis (pitch about -Y, roll about -X).
	const float HalfDegToRad = PI / 360.f;
	float SP, SY, SR, CP, CY, CR;
	// Reducing before halving gives 370 and 10 degrees the same quaternion; half of 370 would give
	// its negative.
	FMath::SinCos(&SP, &CP, RemainderOfTurn(Pitch) * HalfDegToRad);
	FMath::SinCos(&SY, &CY, RemainderOfTurn(Yaw) * HalfDegToRad);
	FMath::SinCos(&SR, &CR, RemainderOfTurn(Roll) * HalfDegToRad);
	return FQuat(
		CR * SP * SY - SR * CP * CY,
		-CR * SP * CY - SR * CP * SY,
		CR * CP * SY - SR * SP * CY,
		CR * CP * CY + SR * SP * SY);
}

FVector FRotator::RotateVector(const FVector& V) const
{
	return FRotationMatrix(*this).TransformVector(V).ToVector();
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
	// The transpose of a pure rotation is its inverse.
	return FRotationMatrix(*this).GetTransposed().TransformVector(V).ToVector();
}

FString FRotator::ToString() const
{
	return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll);
}

bool FRotator::InitFromString(const FString& InSourceString)
{
	// Reading stops at the first key that fails, so axes after it stay zero and those before it
	// keep what was read.
	Pitch = Yaw = Roll = 0.f;
	return FParse::Value(*InSourceString, TEXT("P="), Pitch) && FParse::Value(*InSourceString, TEXT("Y="), Yaw) && FParse::Value(*InSourceString, TEXT("R="), Roll);
}

FArchive& operator<<(FArchive& Ar, FRotator& R)
{
	// This order is the serialized layout; changing it would misread existing data.
	return Ar << R.Pitch << R.Yaw << R.Roll;
}
