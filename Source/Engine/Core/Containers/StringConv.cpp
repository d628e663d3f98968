/*
 * Converts text between UTF-8 bytes and UTF-16 code units, and widens single-byte text to UTF-8.
 * Each conversion walks its input once, obtains one code point at a time and encodes it again:
 * UTF-8 input is read by DecodeUtf8, and both functions that return an FString write through
 * AppendUtf8. Input that forms no valid code point becomes U+FFFD instead of stopping the
 * conversion, so callers get no failure signal.
 */
#include "Containers/StringConv.h"

namespace
{
constexpr uint32 ReplacementChar = 0xFFFD;

// Decodes one code point; advances Index past what it consumed.
uint32 DecodeUtf8(const uint8* Src, int32 Len, int32& Index)
{
	const uint8 Lead = Src[Index++];
	if (Lead < 0x80)
	{
		return Lead;
	}
	int32 Extra;
	uint32 CodePoint;
	uint32 Min;
	if ((Lead & 0xE0) == 0xC0)
	{
		Extra = 1;
		CodePoint = Lead & 0x1F;
		Min = 0x80;
	}
	else if ((Lead & 0xF0) == 0xE0)
	{
		Extra = 2;
		CodePoint = Lead & 0x0F;
		Min = 0x800;
	}
	else if ((Lead & 0xF8) == 0xF0)
	{
		Extra = 3;
		CodePoint = Lead & 0x07;
		Min = 0x10000;
	}
	else
	{
		return ReplacementChar;
	}
	// A byte that is no continuation is left unconsumed, so decoding resumes at it: E2 41 gives
	// U+FFFD and then 'A'.
	for (int32 I = 0; I < Extra; ++I)
	{
		if (Index >= Len || (Src[Index] & 0xC0) != 0x80)
		{
			return ReplacementChar;
		}
		CodePoint = (CodePoint << 6) | (Src[Index++] & 0x3F);
	}
	// Min rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
	if (CodePoint < Min || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
	{
		return ReplacementChar;
	}
	return CodePoint;
}

void AppendUtf8(FString& Out, uint32 CodePoint)
{
	if (CodePoint < 0x80)
	{
		Out.AppendChar(TCHAR(CodePoint));
	}
	else if (CodePoint < 0x800)
	{
		Out.AppendChar(TCHAR(0xC0 | (CodePoint >> 6)));
		Out.AppendChar(TCHAR(0x80 | (CodePoint & 0x3F)));
	}
	else if (CodePoint < 0x10000)
	{
		Out.AppendChar(TCHAR(0xE0 | (CodePoint >> 12)));
		Out.AppendChar(TCHAR(0x80 | ((CodePoint >> 6) & 0x3F)));
		Out.AppendChar(TCHAR(0x80 | (CodePoint & 0x3F)));
	}
	else
	{
		Out.AppendChar(TCHAR(0xF0 | (CodePoint >> 18)));
		Out.AppendChar(TCHAR(0x80 | ((CodePoint >> 12) & 0x3F)));
		Out.AppendChar(TCHAR(0x80 | ((CodePoint >> 6) & 0x3F)));
		Out.AppendChar(TCHAR(0x80 | (CodePoint & 0x3F)));
	}
}
}

void StringConv::Utf8ToUtf16(const ANSICHAR* Src, int32 Len, TArray<UTF16CHAR>& Out)
{
	if (!Src || Len <= 0)
	{
		return;
	}
	const uint8* Bytes = reinterpret_cast<const uint8*>(Src);
	// Reserving the exact total each time would reallocate on every call that appends to the
	// same array; a short piece leaves the array to grow geometrically.
	if (Len > Out.Num())
	{
		Out.Reserve(Out.Num() + Len);
	}
	for (int32 Index = 0; Index < Len;)
	{
		const uint32 CodePoint = DecodeUtf8(Bytes, Len, Index);
		if (CodePoint >= 0x10000)
		{
			// U+1F600 leaves V = 0xF600, which splits into D83D and DE00.
			const uint32 V = CodePoint - 0x10000;
			Out.Add(UTF16CHAR(0xD800 + (V >> 10)));
			Out.Add(UTF16CHAR(0xDC00 + (V & 0x3FF)));
		}
		else
		{
			Out.Add(UTF16CHAR(CodePoint));
		}
	}
}

FString StringConv::Utf16ToUtf8(const UTF16CHAR* Src, int32 Len)
{
	FString Out;
	if (!Src || Len <= 0)
	{
		return Out;
	}
	Out.Reserve(Len);
	for (int32 Index = 0; Index < Len; ++Index)
	{
		uint32 Unit = Src[Index];
		// The bound is tested before the next unit is read, so a high surrogate at the very end
		// falls through to the replacement below.
		if (Unit >= 0xD800 && Unit <= 0xDBFF && Index + 1 < Len && Src[Index + 1] >= 0xDC00 && Src[Index + 1] <= 0xDFFF)
		{
			Unit = 0x10000 + ((Unit - 0xD800) << 10) + (uint32(Src[Index + 1]) - 0xDC00);
			++Index;
		}
		else if (Unit >= 0xD800 && Unit <= 0xDFFF)
		{
			Unit = ReplacementChar;
		}
		AppendUtf8(Out, Unit);
	}
	return Out;
}

FString StringConv::Latin1ToUtf8(const ANSICHAR* Src, int32 Len)
{
	FString Out;
	if (!Src || Len <= 0)
	{
		return Out;
	}
	Out.Reserve(Len);
	for (int32 Index = 0; Index < Len; ++Index)
	{
		// Without the cast a signed character such as 0xE9 would sign-extend to a huge code point;
		// with it the output is C3 A9.
		AppendUtf8(Out, uint8(Src[Index]));
	}
	return Out;
}
