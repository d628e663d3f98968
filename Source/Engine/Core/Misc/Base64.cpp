/*
 * Converts between bytes and base64 text, three bytes to four characters. The Encode overloads all
 * end in the pointer version, and the string Decode goes through the byte one.
 */
#include "Misc/Base64.h"

namespace
{
	const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

	int32 DecodeChar(TCHAR C)
	{
		if (C >= 'A' && C <= 'Z') return C - 'A';
		if (C >= 'a' && C <= 'z') return C - 'a' + 26;
		if (C >= '0' && C <= '9') return C - '0' + 52;
		if (C == '+') return 62;
		if (C == '/') return 63;
		return -1;
	}
}

FString FBase64::Encode(const FString& Source)
{
	return Encode((const uint8*)*Source, (uint32)Source.Len());
}

FString FBase64::Encode(const TArray<uint8>& Source)
{
	return Encode(Source.GetData(), (uint32)Source.Num());
}

FString FBase64::Encode(const uint8* Source, uint32 Length)
{
	FString Result;
	// Every started group of three takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
	Result.Reserve((int32)((Length + 2) / 3 * 4));
	for (uint32 I = 0; I < Length; I += 3)
	{
		const uint32 Remaining = Length - I;
		// Missing bytes count as zero. The single byte 0x4D gives 0x4D0000, whose first two
		// indexes are 19 and 16, so the result is "TQ==".
		const uint32 Triple = ((uint32)Source[I] << 16) | (Remaining > 1 ? (uint32)Source[I + 1] << 8 : 0u) | (Remaining > 2 ? (uint32)Source[I + 2] : 0u);
		Result.AppendChar(Alphabet[(Triple >> 18) & 0x3F]);
		Result.AppendChar(Alphabet[(Triple >> 12) & 0x3F]);
		Result.AppendChar(Remaining > 1 ? Alphabet[(Triple >> 6) & 0x3F] : '=');
		Result.AppendChar(Remaining > 2 ? Alphabet[Triple & 0x3F] : '=');
	}
	return Result;
}

bool FBase64::Decode(const FString& Source, TArray<uint8>& OutDest)
{
	const int32 Len = Source.Len();
	if (Len % 4 != 0)
	{
		return false;
	}
	TArray<uint8> Bytes;
	Bytes.Reserve(Len / 4 * 3);
	for (int32 I = 0; I < Len; I += 4)
	{
		const bool bLast = I + 4 == Len;
		// Padding counts only at the end of the last group; an '=' elsewhere reaches DecodeChar
		// and fails the whole decode.
		const int32 Pad = bLast ? (Source[I + 3] == '=' ? (Source[I + 2] == '=' ? 2 : 1) : 0) : 0;
		uint32 Quad = 0;
		for (int32 J = 0; J < 4; ++J)
		{
			const int32 Value = J >= 4 - Pad ? 0 : DecodeChar(Source[I + J]);
			if (Value < 0)
			{
				return false;
			}
			Quad = (Quad << 6) | (uint32)Value;
		}
		// "TQ==" gives 0x4D0000 with Pad 2, so only the top byte 0x4D is stored.
		Bytes.Add((uint8)(Quad >> 16));
		if (Pad < 2)
		{
			Bytes.Add((uint8)(Quad >> 8));
		}
		if (Pad < 1)
		{
			Bytes.Add((uint8)Quad);
		}
	}
	OutDest = MoveTemp(Bytes);
	return true;
}

bool FBase64::Decode(const FString& Source, FString& OutDest)
{
	TArray<uint8> Bytes;
	if (!Decode(Source, Bytes))
	{
		return false;
	}
	// The length is passed because the decoded bytes have no terminator.
	OutDest = FString(Bytes.Num(), (const TCHAR*)Bytes.GetData());
	return true;
}
