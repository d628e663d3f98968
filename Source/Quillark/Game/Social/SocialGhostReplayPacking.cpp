#include "Game/Social/SocialGhostReplayPacking.h"

#include <cmath>

namespace SocialGhostReplayPacking
{
	namespace
	{
		constexpr int32 WideMiddle = 1023;
		constexpr int32 NarrowMiddle = 511;
		constexpr int32 WideMax = 0x7FF;
		constexpr int32 NarrowMax = 0x3FF;

		// Middle + trunc(Scaled), kept within the field: only values outside the form's range
		// (and not-a-number, which codes as the middle) are changed by the clamp.
		int32 Field(int32 Middle, float Scaled, int32 Max)
		{
			if (!(std::fabs(Scaled) < 4096.f))
			{
				return std::isnan(Scaled) ? Middle : (Scaled < 0.f ? 0 : Max);
			}
			return FMath::Clamp(Middle + static_cast<int32>(Scaled), 0, Max);
		}

		uint32 Join(int32 A, int32 B, int32 C)
		{
			return (uint32(A) << 21) | (uint32(B) << 10) | uint32(C);
		}

		int32 FieldA(uint32 Word) { return int32(Word >> 21); }
		int32 FieldB(uint32 Word) { return int32((Word >> 10) & WideMax); }
		int32 FieldC(uint32 Word) { return int32(Word & NarrowMax); }

		// One axis of a bone translation, as a fraction of its box side.
		float BoxFraction(float Value, float Min, float Size)
		{
			return Size > 0.f ? (Value - Min) / Size : 0.f;
		}
	}

	uint32 PackRotation(const FQuat& Rotation)
	{
		FQuat Q = Rotation;
		if (!(Q.SizeSquared() >= 1e-8f))
		{
			Q = FQuat::Identity;
		}
		if (Q.W < 0.f)
		{
			Q = FQuat(-Q.X, -Q.Y, -Q.Z, -Q.W);
		}
		const float Size = std::sqrt(Q.SizeSquared());
		Q = FQuat(Q.X / Size, Q.Y / Size, Q.Z / Size, Q.W / Size);
		return Join(Field(WideMiddle, 1023.f * Q.X, WideMax), Field(WideMiddle, 1023.f * Q.Y, WideMax), Field(NarrowMiddle, 511.f * Q.Z, NarrowMax));
	}

	FQuat UnpackRotation(uint32 Word)
	{
		const float X = float(FieldA(Word) - WideMiddle) / 1023.f;
		const float Y = float(FieldB(Word) - WideMiddle) / 1023.f;
		const float Z = float(FieldC(Word) - NarrowMiddle) / 511.f;
		const float Radicand = 1.f - X * X - Y * Y - Z * Z;
		return FQuat(X, Y, Z, Radicand > 0.f ? std::sqrt(Radicand) : 0.f);
	}

	uint32 PackMeshTranslation(const FVector& T)
	{
		return Join(Field(WideMiddle, 1.023f * (T.Z + 500.f), WideMax), Field(WideMiddle, 1.023f * (T.Y + 500.f), WideMax),
			Field(NarrowMiddle, 0.511f * (T.X + 500.f), NarrowMax));
	}

	FVector UnpackMeshTranslation(uint32 Word)
	{
		return FVector(float(FieldC(Word) - NarrowMiddle) * 1.9569471f - 500.f, float(FieldB(Word) - WideMiddle) * 0.9775171f - 500.f,
			float(FieldA(Word) - WideMiddle) * 0.9775171f - 500.f);
	}

	uint32 PackMeshScale(const FVector& S)
	{
		return Join(Field(WideMiddle, 102.3f * S.Z, WideMax), Field(WideMiddle, 102.3f * S.Y, WideMax), Field(NarrowMiddle, 51.1f * S.X, NarrowMax));
	}

	FVector UnpackMeshScale(uint32 Word)
	{
		return FVector(float(FieldC(Word) - NarrowMiddle) * 0.019569471f, float(FieldB(Word) - WideMiddle) * 0.009775171f,
			float(FieldA(Word) - WideMiddle) * 0.009775171f);
	}

	uint32 PackBoneTranslation(const FVector& T, const FVector& BoxMin, const FVector& BoxSize)
	{
		return Join(Field(WideMiddle, 1023.f * BoxFraction(T.Z, BoxMin.Z, BoxSize.Z), WideMax),
			Field(WideMiddle, 1023.f * BoxFraction(T.Y, BoxMin.Y, BoxSize.Y), WideMax),
			Field(NarrowMiddle, 511.f * BoxFraction(T.X, BoxMin.X, BoxSize.X), NarrowMax));
	}

	FVector UnpackBoneTranslation(uint32 Word, const FVector& BoxMin, const FVector& BoxSize)
	{
		// A writer codes only the upper half of each field, from the box's minimum to its far
		// corner; another code reads as the nearest end, so a decoded bone never leaves the box.
		const float C = float(FMath::Clamp(FieldC(Word), NarrowMiddle, 2 * NarrowMiddle) - NarrowMiddle);
		const float B = float(FMath::Clamp(FieldB(Word), WideMiddle, 2 * WideMiddle) - WideMiddle);
		const float A = float(FMath::Clamp(FieldA(Word), WideMiddle, 2 * WideMiddle) - WideMiddle);
		return FVector(C / 511.f * BoxSize.X + BoxMin.X, B / 1023.f * BoxSize.Y + BoxMin.Y, A / 1023.f * BoxSize.Z + BoxMin.Z);
	}
}
