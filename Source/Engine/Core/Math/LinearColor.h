#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"

class FArchive;
struct FColor;
struct FVector;
struct FVector4;

/** A colour with float components in linear space. */
struct CORE_API FLinearColor
{
	float R = 0.f;
	float G = 0.f;
	float B = 0.f;
	float A = 0.f;

	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	constexpr FLinearColor() = default;
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.f) : R(InR), G(InG), B(InB), A(InA) {}
	explicit FLinearColor(EForceInit) {}
	/** Converts from sRGB. */
	FLinearColor(const FColor& Color);
	explicit FLinearColor(const FVector& V);
	explicit FLinearColor(const FVector4& V);

	static FLinearColor FromSRGBColor(const FColor& Color);
	static FLinearColor LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress);
	static float Dist(const FLinearColor& V1, const FLinearColor& V2);

	FLinearColor operator+(const FLinearColor& C) const { return FLinearColor(R + C.R, G + C.G, B + C.B, A + C.A); }
	FLinearColor operator-(const FLinearColor& C) const { return FLinearColor(R - C.R, G - C.G, B - C.B, A - C.A); }
	FLinearColor operator*(const FLinearColor& C) const { return FLinearColor(R * C.R, G * C.G, B * C.B, A * C.A); }
	FLinearColor operator/(const FLinearColor& C) const { return FLinearColor(R / C.R, G / C.G, B / C.B, A / C.A); }
	FLinearColor operator*(float S) const { return FLinearColor(R * S, G * S, B * S, A * S); }
	FLinearColor operator/(float S) const { const float Inv = 1.f / S; return FLinearColor(R * Inv, G * Inv, B * Inv, A * Inv); }
	FLinearColor& operator+=(const FLinearColor& C) { R += C.R; G += C.G; B += C.B; A += C.A; return *this; }
	FLinearColor& operator-=(const FLinearColor& C) { R -= C.R; G -= C.G; B -= C.B; A -= C.A; return *this; }
	FLinearColor& operator*=(const FLinearColor& C) { R *= C.R; G *= C.G; B *= C.B; A *= C.A; return *this; }
	FLinearColor& operator*=(float S) { R *= S; G *= S; B *= S; A *= S; return *this; }
	bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	float& Component(int32 I) { return I == 0 ? R : (I == 1 ? G : (I == 2 ? B : A)); }
	float Component(int32 I) const { return I == 0 ? R : (I == 1 ? G : (I == 2 ? B : A)); }

	bool Equals(const FLinearColor& C, float Tolerance = KINDA_SMALL_NUMBER) const;
	FLinearColor GetClamped(float InMin = 0.f, float InMax = 1.f) const;
	FLinearColor CopyWithNewOpacity(float NewOpacity) const { FLinearColor C = *this; C.A = NewOpacity; return C; }
	float GetLuminance() const { return R * 0.3f + G * 0.59f + B * 0.11f; }
	float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
	bool IsAlmostBlack() const { return FMath::Square(R) < DELTA && FMath::Square(G) < DELTA && FMath::Square(B) < DELTA; }
	FLinearColor LinearRGBToHSV() const;
	FLinearColor HSVToLinearRGB() const;
	/** Quantises to 8 bits per channel, through the sRGB curve when bSRGB. */
	FColor ToFColor(bool bSRGB) const;
	FColor ToFColorSRGB() const;
	FColor Quantize() const;
	FColor QuantizeRound() const;

	/** "(R=%f,G=%f,B=%f,A=%f)" */
	FString ToString() const;
	bool InitFromString(const FString& InSourceString);

	friend FLinearColor operator*(float S, const FLinearColor& C) { return C * S; }
	friend CORE_API FArchive& operator<<(FArchive& Ar, FLinearColor& C);
};
