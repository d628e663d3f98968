/*
 * Turns one 32-bit seed into floats, integers and directions. GetFraction and GetUnsignedInt step
 * the seed before reading it, and the other draws are built on GetFraction. The seed is mutable,
 * so const calls still advance it, and a result depends on how many draws came before.
 */
#include "Math/RandomStream.h"

#include "Math/RotationMatrix.h"

#include <cstring>

void FRandomStream::GenerateNewSeed()
{
	Initialize(FMath::Rand());
}

float FRandomStream::GetFraction() const
{
	MutateSeed();
	const uint32 Bits = 0x3F800000u | ((uint32)Seed >> 9);
	float Result;
	std::memcpy(&Result, &Bits, sizeof(Result));
	return Result - 1.0f;
}

uint32 FRandomStream::GetUnsignedInt() const
{
	MutateSeed();
	return (uint32)Seed;
}

FVector FRandomStream::GetUnitVector() const
{
	FVector Result;
	float L;
	// Points outside the unit ball are redrawn, as cube corners would favour the diagonals; points
	// near the centre are too short to normalise. The seed therefore advances by a varying
	// multiple of three.
	do
	{
		Result.X = GetFraction() * 2.f - 1.f;
		Result.Y = GetFraction() * 2.f - 1.f;
		Result.Z = GetFraction() * 2.f - 1.f;
		L = Result.SizeSquared();
	} while (L > 1.f || L < KINDA_SMALL_NUMBER);
	return Result.GetUnsafeNormal();
}

FVector FRandomStream::VRandCone(const FVector& Dir, float ConeHalfAngleRad) const
{
	if (ConeHalfAngleRad <= 0.f)
	{
		return Dir.GetSafeNormal();
	}
	const float RandU = FRand();
	const float RandV = FRand();
	const float Theta = 2.f * PI * RandU;
	// The remainder folds the angle into the cone: 1.2 with a half angle of 0.5 gives 0.2.
	const float Phi = FMath::Fmod(FMath::Acos(2.f * RandV - 1.f), ConeHalfAngleRad);
	const FMatrix DirMat = FRotationMatrix(Dir.Rotation());
	FVector Result = Dir.RotateAngleAxis(FMath::RadiansToDegrees(Phi), DirMat.GetScaledAxis(EAxis::Y));
	Result = Result.RotateAngleAxis(FMath::RadiansToDegrees(Theta), DirMat.GetScaledAxis(EAxis::X));
	return Result.GetSafeNormal();
}

int32 FRandomStream::RandHelper(int32 A) const
{
	return A > 0 ? FMath::TruncToInt(GetFraction() * (float)A) : 0;
}

int32 FRandomStream::RandRange(int32 Min, int32 Max) const
{
	// The span of a range wider than half of int32 does not fit in 32 bits. The same float
	// formula as RandHelper, so every narrower range draws what it always drew.
	const int64 Span = static_cast<int64>(Max) - Min + 1;
	if (Span <= 0)
	{
		// An empty range returns Min without advancing the seed.
		return Min;
	}
	return static_cast<int32>(Min + static_cast<int64>(GetFraction() * static_cast<float>(Span)));
}

FString FRandomStream::ToString() const
{
	return FString::Printf(TEXT("FRandomStream(InitialSeed=%i, Seed=%u)"), InitialSeed, (uint32)Seed);
}
