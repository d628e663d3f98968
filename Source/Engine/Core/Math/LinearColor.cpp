/*
 * Converts float colours to and from 8-bit sRGB, HSV, text and archives. FColor input is decoded
 * through the sRGB curve, and ToFColor clamps, optionally encodes and then quantizes on the way
 * back. The HSV form reuses the same struct, with hue in degrees in R, saturation in G and value
 * in B, so nothing in the type tells the two apart. LerpUsingHSV goes through that form and back,
 * blending alpha separately.
 */
#include "Math/LinearColor.h"

#include "Math/Color.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"
#include "Misc/Parse.h"
#include "Serialization/Archive.h"

const FLinearColor FLinearColor::White(1.f, 1.f, 1.f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f);
const FLinearColor FLinearColor::Black(0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Transparent(0.f, 0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Red(1.f, 0.f, 0.f);
const FLinearColor FLinearColor::Green(0.f, 1.f, 0.f);
const FLinearColor FLinearColor::Blue(0.f, 0.f, 1.f);
const FLinearColor FLinearColor::Yellow(1.f, 1.f, 0.f);

namespace
{
	float SRGBToLinear(uint8 Channel)
	{
		const float C = (float)Channel / 255.f;
		// Dark channels take the straight part of the curve: 10 / 255 is about 0.039, below the
		// threshold, and gives about 0.003.
		return C <= 0.04045f ? C / 12.92f : FMath::Pow((C + 0.055f) / 1.055f, 2.4f);
	}

	float LinearToSRGB(float C)
	{
		return C <= 0.0031308f ? C * 12.92f : FMath::Pow(C, 1.0f / 2.4f) * 1.055f - 0.055f;
	}

	uint8 QuantizeChannel(float C)
	{
		// Expects 0 to 1. The factor just under 256 gives the 256 levels nearly equal shares while
		// 1.0 still lands on 255; a full 256 would not fit in uint8.
		return (uint8)FMath::FloorToInt(C * 255.999f);
	}
}

// Alpha is coverage rather than light, so it is only scaled and skips the sRGB curve.
FLinearColor::FLinearColor(const FColor& Color)
	: R(SRGBToLinear(Color.R)), G(SRGBToLinear(Color.G)), B(SRGBToLinear(Color.B)), A((float)Color.A / 255.f)
{
}

FLinearColor::FLinearColor(const FVector& V) : R(V.X), G(V.Y), B(V.Z), A(1.f) {}
FLinearColor::FLinearColor(const FVector4& V) : R(V.X), G(V.Y), B(V.Z), A(V.W) {}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
	return FLinearColor(Color);
}

float FLinearColor::Dist(const FLinearColor& V1, const FLinearColor& V2)
{
	return FMath::Sqrt(FMath::Square(V2.R - V1.R) + FMath::Square(V2.G - V1.G) + FMath::Square(V2.B - V1.B) + FMath::Square(V2.A - V1.A));
}

bool FLinearColor::Equals(const FLinearColor& C, float Tolerance) const
{
	// The comparison is strict: a channel that differs by exactly Tolerance already fails.
	return FMath::Abs(R - C.R) < Tolerance && FMath::Abs(G - C.G) < Tolerance && FMath::Abs(B - C.B) < Tolerance && FMath::Abs(A - C.A) < Tolerance;
}

FLinearColor FLinearColor::GetClamped(float InMin, float InMax) const
{
	return FLinearColor(FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax), FMath::Clamp(A, InMin, InMax));
}

FLinearColor FLinearColor::LinearRGBToHSV() const
{
	const float RGBMin = FMath::Min3(R, G, B);
	const float RGBMax = FMath::Max3(R, G, B);
	const float RGBRange = RGBMax - RGBMin;
	float Hue = 0.f;
	// A grey has no hue and a zero range to divide by, so its hue stays 0.
	if (RGBMax != RGBMin)
	{
		if (RGBMax == R)
		{
			// Adding 360 before the Fmod keeps hues just below red positive: (1, 0, 0.5) gives -30
			// + 360 = 330.
			Hue = FMath::Fmod((G - B) / RGBRange * 60.f + 360.f, 360.f);
		}
		else if (RGBMax == G)
		{
			Hue = (B - R) / RGBRange * 60.f + 120.f;
		}
		else
		{
			Hue = (R - G) / RGBRange * 60.f + 240.f;
		}
	}
	// Black would divide by zero, so it gets saturation 0.
	const float Saturation = RGBMax == 0.f ? 0.f : RGBRange / RGBMax;
	return FLinearColor(Hue, Saturation, RGBMax, A);
}

FLinearColor FLinearColor::HSVToLinearRGB() const
{
	const float Hue = R, Saturation = G, Value = B;
	const float HDiv60 = Hue / 60.f;
	const float HDiv60Floor = FMath::FloorToFloat(HDiv60);
	const float HDiv60Fraction = HDiv60 - HDiv60Floor;
	// The four levels a channel can take: the maximum, the minimum, one falling across the sector
	// and one rising.
	const float Values[4] = {Value, Value * (1.f - Saturation), Value * (1.f - HDiv60Fraction * Saturation), Value * (1.f - (1.f - HDiv60Fraction) * Saturation)};
	// One row per 60-degree sector, naming the entry of Values for R, G and B. Hue 90 at full
	// saturation and value is sector 1, fraction 0.5: row {2, 0, 1} gives (0.5, 1, 0).
	static const uint32 Swizzle[6][3] = {{0, 3, 1}, {2, 0, 1}, {1, 0, 3}, {1, 2, 0}, {3, 1, 0}, {0, 1, 2}};
	const uint32 Index = ((uint32)HDiv60Floor) % 6;
	return FLinearColor(Values[Swizzle[Index][0]], Values[Swizzle[Index][1]], Values[Swizzle[Index][2]], A);
}

FLinearColor FLinearColor::LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, float Progress)
{
	const FLinearColor FromHSV = From.LinearRGBToHSV();
	const FLinearColor ToHSV = To.LinearRGBToHSV();
	float FromHue = FromHSV.R;
	float ToHue = ToHSV.R;
	// Go round the shorter way.
	if (FMath::Abs(FromHue - ToHue) > 180.f)
	{
		(ToHue > FromHue ? FromHue : ToHue) += 360.f;
	}
	// From 350 to 10 the target was raised to 370, so halfway is 360, which wraps to 0.
	float NewHue = FMath::Fmod(FMath::Lerp(FromHue, ToHue, Progress), 360.f);
	// A Progress outside 0 to 1 can go below zero, and HSVToLinearRGB casts the sector to
	// unsigned.
	if (NewHue < 0.f)
	{
		NewHue += 360.f;
	}
	FLinearColor Result = FLinearColor(NewHue, FMath::Lerp(FromHSV.G, ToHSV.G, Progress), FMath::Lerp(FromHSV.B, ToHSV.B, Progress)).HSVToLinearRGB();
	Result.A = FMath::Lerp(From.A, To.A, Progress);
	return Result;
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
	// Clamped before encoding, because QuantizeChannel relies on the range 0 to 1.
	float FloatR = FMath::Clamp(R, 0.f, 1.f);
	float FloatG = FMath::Clamp(G, 0.f, 1.f);
	float FloatB = FMath::Clamp(B, 0.f, 1.f);
	const float FloatA = FMath::Clamp(A, 0.f, 1.f);
	if (bSRGB)
	{
		FloatR = LinearToSRGB(FloatR);
		FloatG = LinearToSRGB(FloatG);
		FloatB = LinearToSRGB(FloatB);
	}
	return FColor(QuantizeChannel(FloatR), QuantizeChannel(FloatG), QuantizeChannel(FloatB), QuantizeChannel(FloatA));
}

FColor FLinearColor::ToFColorSRGB() const
{
	return ToFColor(true);
}

FColor FLinearColor::Quantize() const
{
	// No sRGB curve here, and the fraction is dropped: 0.999 gives 254, where QuantizeRound gives
	// 255.
	auto Q = [](float C) { return (uint8)FMath::Clamp(FMath::TruncToInt(C * 255.f), 0, 255); };
	return FColor(Q(R), Q(G), Q(B), Q(A));
}

FColor FLinearColor::QuantizeRound() const
{
	auto Q = [](float C) { return (uint8)FMath::Clamp(FMath::RoundToInt(C * 255.f), 0, 255); };
	return FColor(Q(R), Q(G), Q(B), Q(A));
}

FString FLinearColor::ToString() const
{
	return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A);
}

bool FLinearColor::InitFromString(const FString& InSourceString)
{
	R = G = B = 0.f;
	// Opaque unless the text names an alpha.
	A = 1.f;
	const bool bRGB = FParse::Value(*InSourceString, TEXT("R="), R) && FParse::Value(*InSourceString, TEXT("G="), G) && FParse::Value(*InSourceString, TEXT("B="), B);
	// Alpha is optional.
	FParse::Value(*InSourceString, TEXT("A="), A);
	return bRGB;
}

FArchive& operator<<(FArchive& Ar, FLinearColor& C)
{
	return Ar << C.R << C.G << C.B << C.A;
}
