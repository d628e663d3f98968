#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

namespace StringConv
{
// Appends the UTF-16 code units of UTF-8 text. Malformed bytes become U+FFFD.
CORE_API void Utf8ToUtf16(const ANSICHAR* Src, int32 Len, TArray<UTF16CHAR>& Out);
// UTF-16 to UTF-8. Unpaired surrogates become U+FFFD.
CORE_API FString Utf16ToUtf8(const UTF16CHAR* Src, int32 Len);
// Each byte is one code point (the engine widens ANSI text that way).
CORE_API FString Latin1ToUtf8(const ANSICHAR* Src, int32 Len);
}

// Pass-through views, kept for code that converts explicitly.
class FTCHARToUTF8
{
public:
	explicit FTCHARToUTF8(const TCHAR* Src)
		: Ptr(Src ? Src : "")
		, Num(FCString::Strlen(Ptr))
	{
	}
	FTCHARToUTF8(const TCHAR* Src, int32 Len)
		: Ptr(Src ? Src : "")
		, Num(Src ? Len : 0)
	{
	}
	const ANSICHAR* Get() const { return Ptr; }
	int32 Length() const { return Num; }

private:
	const ANSICHAR* Ptr;
	int32 Num;
};

using FUTF8ToTCHAR = FTCHARToUTF8;
using FTCHARToANSI = FTCHARToUTF8;
using FANSIToTCHAR = FTCHARToUTF8;

class FTCHARToUTF16
{
public:
	explicit FTCHARToUTF16(const TCHAR* Src)
		: FTCHARToUTF16(Src, FCString::Strlen(Src))
	{
	}
	FTCHARToUTF16(const TCHAR* Src, int32 Len)
	{
		StringConv::Utf8ToUtf16(Src, Len, Buffer);
		Num = Buffer.Num();
		Buffer.Add(0);
	}
	const UTF16CHAR* Get() const { return Buffer.GetData(); }
	int32 Length() const { return Num; }

private:
	TArray<UTF16CHAR> Buffer;
	int32 Num = 0;
};

class FUTF16ToTCHAR
{
public:
	FUTF16ToTCHAR(const UTF16CHAR* Src, int32 Len)
		: Text(StringConv::Utf16ToUtf8(Src, Len))
	{
	}
	const TCHAR* Get() const { return *Text; }
	int32 Length() const { return Text.Len(); }

private:
	FString Text;
};
