/*
 * Creates, parses, prints, orders and serializes 128-bit identifiers. Parse tries the formats in
 * turn through ParseExact, which hands the text to the helper for that layout and publishes the
 * value only on success. ToString is the reverse path, and what it prints in a format can be read
 * back by ParseExact with the same format. The short form goes through a fixed byte order and
 * base64, while the others are hex groups.
 */
#include "Misc/Guid.h"

#include "Misc/Base64.h"
#include "Serialization/Archive.h"

#include <random>

namespace
{
	// Takes the low byte of each word first by shifting, so the result does not depend on the
	// machine's byte order: 0x01020304 becomes 04 03 02 01.
	void GuidToBytes(const FGuid& Guid, uint8 (&Bytes)[16])
	{
		const uint32 Words[4] = {Guid.A, Guid.B, Guid.C, Guid.D};
		for (int32 Index = 0; Index < 16; ++Index)
		{
			Bytes[Index] = static_cast<uint8>(Words[Index / 4] >> (8 * (Index % 4)));
		}
	}

	FString ToShortText(const FGuid& Guid)
	{
		uint8 Bytes[16];
		GuidToBytes(Guid, Bytes);
		// Sixteen bytes encode to 24 characters, of which the last two are '=' padding, so 22
		// remain.
		FString Text = FBase64::Encode(Bytes, 16).LeftChop(2);
		for (TCHAR& C : Text)
		{
			C = C == '+' ? '-' : (C == '/' ? '_' : C);
		}
		return Text;
	}

	bool ParseShortText(const FString& Text, FGuid& Out)
	{
		if (Text.Len() != 22)
		{
			return false;
		}
		FString Standard = Text;
		for (TCHAR& C : Standard)
		{
			// The standard alphabet's own characters are refused, since after the swap below they
			// would pass as a second spelling of '-' and '_'.
			if (C == '+' || C == '/')
			{
				return false;
			}
			C = C == '-' ? '+' : (C == '_' ? '/' : C);
		}
		TArray<uint8> Bytes;
		if (!FBase64::Decode(Standard + TEXT("=="), Bytes) || Bytes.Num() != 16)
		{
			return false;
		}
		uint32 Words[4] = {0, 0, 0, 0};
		for (int32 Index = 0; Index < 16; ++Index)
		{
			// Undoes GuidToBytes: byte 0 goes to the low end of A, and byte 15 to the high end of
			// D.
			Words[Index / 4] |= static_cast<uint32>(Bytes[Index]) << (8 * (Index % 4));
		}
		Out = FGuid(Words[0], Words[1], Words[2], Words[3]);
		return true;
	}

	bool IsHex(TCHAR C)
	{
		return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F');
	}

	uint32 HexValue(TCHAR C)
	{
		// Valid only for characters that passed IsHex. Setting bit 0x20 folds upper case to lower,
		// so 'B' and 'b' both give 11.
		return (C >= '0' && C <= '9') ? (uint32)(C - '0') : (uint32)((C | 0x20) - 'a' + 10);
	}

	// Reads Count hex digits at Text[Pos]; fails on anything else.
	bool ReadHex(const FString& Text, int32 Pos, int32 Count, uint32& Out)
	{
		if (Pos + Count > Text.Len())
		{
			return false;
		}
		Out = 0;
		for (int32 I = 0; I < Count; ++I)
		{
			const TCHAR C = Text[Pos + I];
			if (!IsHex(C))
			{
				return false;
			}
			// Each digit pushes the earlier ones up four bits: "1F" gives 1, then 31. A failure
			// midway leaves a partial value in Out.
			Out = (Out << 4) | HexValue(C);
		}
		return true;
	}

	// Expected[I] must stand at Positions[I], and a position past the end counts as a mismatch.
	bool CharsAt(const FString& Text, const TCHAR* Expected, const int32* Positions, int32 Count)
	{
		for (int32 I = 0; I < Count; ++I)
		{
			if (Positions[I] >= Text.Len() || Text[Positions[I]] != Expected[I])
			{
				return false;
			}
		}
		return true;
	}

	// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" starting at Offset.
	bool ParseHyphenated(const FString& Text, int32 Offset, FGuid& Out)
	{
		const int32 Hyphens[4] = {Offset + 8, Offset + 13, Offset + 18, Offset + 23};
		if (!CharsAt(Text, TEXT("----"), Hyphens, 4))
		{
			return false;
		}
		uint32 B1, B2, C1, C2;
		// B and C are each split by a hyphen, so their halves are read apart and joined once all
		// reads succeed: "1234" and "5678" make 0x12345678. Out.A may already be written on
		// failure, which is why ParseExact passes a local.
		return ReadHex(Text, Offset, 8, Out.A) && ReadHex(Text, Offset + 9, 4, B1) && ReadHex(Text, Offset + 14, 4, B2)
			&& ReadHex(Text, Offset + 19, 4, C1) && ReadHex(Text, Offset + 24, 4, C2) && ReadHex(Text, Offset + 28, 8, Out.D)
			&& ((Out.B = (B1 << 16) | B2), (Out.C = (C1 << 16) | C2), true);
	}

	bool ParseHexValuesInBraces(const FString& Text, FGuid& Out)
	{
		// {0xAAAAAAAA,0xBBBB,0xBBBB,{0xCC,0xCC,0xCC,0xCC,0xDD,0xDD,0xDD,0xDD}}
		const FString Expected = TEXT("{0x00000000,0x0000,0x0000,{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}");
		if (Text.Len() != Expected.Len())
		{
			return false;
		}
		for (int32 I = 0; I < Text.Len(); ++I)
		{
			// A '0' in the pattern marks a hex digit, except the one in front of 'x', which
			// belongs to the prefix.
			const bool bDigit = Expected[I] == '0' && !(I > 0 && Expected[I + 1] == 'x');
			if (bDigit ? !IsHex(Text[I]) : ((Text[I] | 0x20) != (Expected[I] | 0x20)))
			{
				return false;
			}
		}
		uint32 Words[2], Bytes[8];
		// The results can be ignored because the loop above has checked the length and each digit.
		ReadHex(Text, 3, 8, Out.A);
		ReadHex(Text, 14, 4, Words[0]);
		ReadHex(Text, 21, 4, Words[1]);
		for (int32 I = 0; I < 8; ++I)
		{
			// Each byte takes five characters, two digits and ",0x", so the digits start at 29,
			// 34, 39 and so on.
			ReadHex(Text, 29 + I * 5, 2, Bytes[I]);
		}
		Out.B = (Words[0] << 16) | Words[1];
		Out.C = (Bytes[0] << 24) | (Bytes[1] << 16) | (Bytes[2] << 8) | Bytes[3];
		Out.D = (Bytes[4] << 24) | (Bytes[5] << 16) | (Bytes[6] << 8) | Bytes[7];
		return true;
	}
}

FGuid FGuid::NewGuid()
{
	// One engine per thread, seeded on that thread's first call, so no lock is needed.
	static thread_local std::mt19937_64 Engine{std::random_device{}()};
	FGuid Result;
	// Draws again in the rare case of four zero words, which would be the invalid GUID.
	do
	{
		const uint64 High = Engine();
		const uint64 Low = Engine();
		Result = FGuid((uint32)(High >> 32), (uint32)High, (uint32)(Low >> 32), (uint32)Low);
	} while (!Result.IsValid());
	return Result;
}

bool FGuid::ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid)
{
	// Helpers may fill this partly before they fail, so OutGuid is assigned only after a full
	// parse.
	FGuid Result;
	bool bParsed = false;
	const FString& S = GuidString;
	switch (Format)
	{
	case EGuidFormats::Digits:
		bParsed = S.Len() == 32 && ReadHex(S, 0, 8, Result.A) && ReadHex(S, 8, 8, Result.B) && ReadHex(S, 16, 8, Result.C) && ReadHex(S, 24, 8, Result.D);
		break;
	case EGuidFormats::DigitsWithHyphens:
		bParsed = S.Len() == 36 && ParseHyphenated(S, 0, Result);
		break;
	case EGuidFormats::DigitsWithHyphensInBraces:
		// The length test must come first, as it makes the fixed indexes valid.
		bParsed = S.Len() == 38 && S[0] == '{' && S[37] == '}' && ParseHyphenated(S, 1, Result);
		break;
	case EGuidFormats::DigitsWithHyphensInParentheses:
		bParsed = S.Len() == 38 && S[0] == '(' && S[37] == ')' && ParseHyphenated(S, 1, Result);
		break;
	case EGuidFormats::HexValuesInBraces:
		bParsed = ParseHexValuesInBraces(S, Result);
		break;
	case EGuidFormats::Short:
		bParsed = ParseShortText(S, Result);
		break;
	case EGuidFormats::UniqueObjectGuid:
	{
		const int32 Hyphens[3] = {8, 17, 26};
		bParsed = S.Len() == 35 && CharsAt(S, TEXT("---"), Hyphens, 3) && ReadHex(S, 0, 8, Result.A) && ReadHex(S, 9, 8, Result.B)
			&& ReadHex(S, 18, 8, Result.C) && ReadHex(S, 27, 8, Result.D);
		break;
	}
	}
	if (bParsed)
	{
		OutGuid = Result;
	}
	return bParsed;
}

bool FGuid::Parse(const FString& GuidString, FGuid& OutGuid)
{
	// The order does not affect the result: the formats differ in length or in their opening
	// bracket, so a text fits one at most.
	const EGuidFormats Formats[] = {EGuidFormats::Digits, EGuidFormats::DigitsWithHyphens, EGuidFormats::DigitsWithHyphensInBraces,
		EGuidFormats::DigitsWithHyphensInParentheses, EGuidFormats::HexValuesInBraces, EGuidFormats::UniqueObjectGuid, EGuidFormats::Short};
	for (EGuidFormats Format : Formats)
	{
		if (ParseExact(GuidString, Format, OutGuid))
		{
			return true;
		}
	}
	return false;
}

FString FGuid::ToString(EGuidFormats Format) const
{
	switch (Format)
	{
	case EGuidFormats::DigitsWithHyphens:
		// The zero-padded widths keep the length fixed, which ParseExact relies on. The low half
		// of C and all of D form the last group of twelve digits.
		return FString::Printf(TEXT("%08X-%04X-%04X-%04X-%04X%08X"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::DigitsWithHyphensInBraces:
		return FString::Printf(TEXT("{%08X-%04X-%04X-%04X-%04X%08X}"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::DigitsWithHyphensInParentheses:
		return FString::Printf(TEXT("(%08X-%04X-%04X-%04X-%04X%08X)"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::HexValuesInBraces:
		return FString::Printf(TEXT("{0x%08X,0x%04X,0x%04X,{0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X}}"), A, B >> 16, B & 0xFFFF,
			C >> 24, (C >> 16) & 0xFF, (C >> 8) & 0xFF, C & 0xFF, D >> 24, (D >> 16) & 0xFF, (D >> 8) & 0xFF, D & 0xFF);
	case EGuidFormats::UniqueObjectGuid:
		return FString::Printf(TEXT("%08X-%08X-%08X-%08X"), A, B, C, D);
	case EGuidFormats::Short:
		return ToShortText(*this);
	case EGuidFormats::Digits:
	default:
		return FString::Printf(TEXT("%08X%08X%08X%08X"), A, B, C, D);
	}
}

// Compares word by word from A to D, the same order as sorting the Digits text.
bool FGuid::operator<(const FGuid& Other) const
{
	if (A != Other.A)
	{
		return A < Other.A;
	}
	if (B != Other.B)
	{
		return B < Other.B;
	}
	if (C != Other.C)
	{
		return C < Other.C;
	}
	return D < Other.D;
}

FArchive& operator<<(FArchive& Ar, FGuid& G)
{
	// The sequence A to D is the serialized layout, so changing it would make stored GUIDs read
	// back differently.
	return Ar << G.A << G.B << G.C << G.D;
}
