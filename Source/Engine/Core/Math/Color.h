#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/LinearColor.h"

class FArchive;

/** An 8-bit-per-channel colour, stored B, G, R, A as the engine does. */
struct CORE_API FColor
{
	uint8 B = 0;
	uint8 G = 0;
	uint8 R = 0;
	uint8 A = 0;

	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;
	static const FColor Yellow;
	static const FColor Cyan;
	static const FColor Magenta;
	static const FColor Orange;
	static const FColor Purple;
	static const FColor Turquoise;
	static const FColor Silver;
	static const FColor Emerald;

	constexpr FColor() = default;
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	explicit FColor(EForceInit) {}
	/** From 0xAARRGGBB. */
	explicit FColor(uint32 InColor);

	/** Parses "RRGGBB", "RRGGBBAA", "RGB" or "RGBA", with or without a leading '#'. */
	static FColor FromHex(const FString& HexString);

	bool operator==(const FColor& C) const { return DWColor() == C.DWColor(); }
	bool operator!=(const FColor& C) const { return !(*this == C); }
	void operator+=(const FColor& C);

	/** 0xAARRGGBB. */
	uint32 DWColor() const { return ((uint32)A << 24) | ((uint32)R << 16) | ((uint32)G << 8) | (uint32)B; }
	uint32 ToPackedARGB() const { return DWColor(); }
	uint32 ToPackedRGBA() const { return ((uint32)R << 24) | ((uint32)G << 16) | ((uint32)B << 8) | (uint32)A; }
	FColor WithAlpha(uint8 Alpha) const { return FColor(R, G, B, Alpha); }
	/** Reads the channels as they are, without the sRGB curve. */
	FLinearColor ReinterpretAsLinear() const { return FLinearColor(R / 255.f, G / 255.f, B / 255.f, A / 255.f); }

	/** "RRGGBBAA" */
	FString ToHex() const;
	/** "(R=%i,G=%i,B=%i,A=%i)" */
	FString ToString() const;
	bool InitFromString(const FString& InSourceString);

	friend CORE_API FArchive& operator<<(FArchive& Ar, FColor& C);
};

inline uint32 GetTypeHash(const FColor& C) { return C.DWColor(); }
