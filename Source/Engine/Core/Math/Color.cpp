/*
 * Defines the named colours and converts 8-bit colours to and from packed integers, hex text,
 * readable text and archives. Hex text is ordered red, green, blue, alpha, while the packed
 * integer has alpha in its top byte, so the two forms are not interchangeable.
 */
#include "Math/Color.h"

#include "Misc/Parse.h"
#include "Serialization/Archive.h"

const FColor FColor::White(255, 255, 255);
const FColor FColor::Black(0, 0, 0);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0);
const FColor FColor::Green(0, 255, 0);
const FColor FColor::Blue(0, 0, 255);
const FColor FColor::Yellow(255, 255, 0);
const FColor FColor::Cyan(0, 255, 255);
const FColor FColor::Magenta(255, 0, 255);
const FColor FColor::Orange(243, 156, 18);
const FColor FColor::Purple(169, 7, 228);
const FColor FColor::Turquoise(26, 188, 156);
const FColor FColor::Silver(189, 195, 199);
const FColor FColor::Emerald(46, 204, 113);

namespace
{
	int32 HexDigit(TCHAR C)
	{
		if (C >= '0' && C <= '9')
		{
			return C - '0';
		}
		if (C >= 'a' && C <= 'f')
		{
			return C - 'a' + 10;
		}
		if (C >= 'A' && C <= 'F')
		{
			return C - 'A' + 10;
		}
		// Any other character counts as 0, so malformed hex text still yields a colour.
		return 0;
	}

	uint8 HexByte(const TCHAR* S)
	{
		return (uint8)(HexDigit(S[0]) * 16 + HexDigit(S[1]));
	}

	uint8 HexNibble(TCHAR C)
	{
		// Multiplying by 17 repeats the digit: 8 becomes 136 (0x88) and F becomes 255.
		return (uint8)(HexDigit(C) * 17);
	}

	uint8 SaturatingAdd(uint8 A, uint8 B)
	{
		// Added as int32 so the sum cannot wrap: 200 + 100 gives 255, not 44.
		return (uint8)FMath::Min((int32)A + (int32)B, 255);
	}
}

FColor::FColor(uint32 InColor)
	: B((uint8)(InColor & 0xff)), G((uint8)((InColor >> 8) & 0xff)), R((uint8)((InColor >> 16) & 0xff)), A((uint8)((InColor >> 24) & 0xff))
{
}

FColor FColor::FromHex(const FString& HexString)
{
	const TCHAR* S = *HexString;
	int32 Len = HexString.Len();
	if (Len > 0 && S[0] == '#')
	{
		++S;
		--Len;
	}
	// The length without the '#' selects the form, and three or six digits imply full alpha.
	// "#F80" gives (255, 136, 0, 255); any other length gives transparent black.
	switch (Len)
	{
	case 3: return FColor(HexNibble(S[0]), HexNibble(S[1]), HexNibble(S[2]), 255);
	case 4: return FColor(HexNibble(S[0]), HexNibble(S[1]), HexNibble(S[2]), HexNibble(S[3]));
	case 6: return FColor(HexByte(S), HexByte(S + 2), HexByte(S + 4), 255);
	case 8: return FColor(HexByte(S), HexByte(S + 2), HexByte(S + 4), HexByte(S + 6));
	default: return FColor(0, 0, 0, 0);
	}
}

void FColor::operator+=(const FColor& C)
{
	R = SaturatingAdd(R, C.R);
	G = SaturatingAdd(G, C.G);
	B = SaturatingAdd(B, C.B);
	A = SaturatingAdd(A, C.A);
}

FString FColor::ToHex() const
{
	// Writes the eight-digit form that FromHex reads back to the same colour.
	return FString::Printf(TEXT("%02X%02X%02X%02X"), R, G, B, A);
}

FString FColor::ToString() const
{
	return FString::Printf(TEXT("(R=%i,G=%i,B=%i,A=%i)"), R, G, B, A);
}

bool FColor::InitFromString(const FString& InSourceString)
{
	R = G = B = 0;
	A = 255;
	int32 InR = 0, InG = 0, InB = 0, InA = 255;
	// Stops at the first missing component, leaving it and those after it at 0. The colour is
	// written even when the result is false.
	const bool bRGB = FParse::Value(*InSourceString, TEXT("R="), InR) && FParse::Value(*InSourceString, TEXT("G="), InG) && FParse::Value(*InSourceString, TEXT("B="), InB);
	// Alpha is optional: without it 255 stays, and the return value is unaffected.
	FParse::Value(*InSourceString, TEXT("A="), InA);
	// Clamped before narrowing, so 300 becomes 255 and -5 becomes 0 instead of wrapping.
	R = (uint8)FMath::Clamp(InR, 0, 255);
	G = (uint8)FMath::Clamp(InG, 0, 255);
	B = (uint8)FMath::Clamp(InB, 0, 255);
	A = (uint8)FMath::Clamp(InA, 0, 255);
	return bRGB;
}

FArchive& operator<<(FArchive& Ar, FColor& C)
{
	// Stored as one 32-bit ARGB value, like the engine.
	uint32 Packed = C.DWColor();
	Ar << Packed;
	if (Ar.IsLoading())
	{
		// Only loading changes C; the unpacking constructor must match the byte order of DWColor.
		C = FColor(Packed);
	}
	return Ar;
}
