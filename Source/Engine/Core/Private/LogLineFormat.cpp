/*
 * Builds log lines in a buffer the caller owns. FormatInto expands the printf arguments, while
 * Write joins category, verbosity and message by passing a running length through the append
 * helpers. That length keeps growing once the buffer is full, so the result tells the caller how
 * much room the whole line takes.
 */
#include "Private/LogLineFormat.h"

#include "UObject/NameTypes.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
// Appends Text at Length, as much as fits before the terminator's place; returns the new length.
int32 Append(TCHAR* Out, int32 Capacity, int32 Length, const TCHAR* Text, int32 TextLength)
{
	// With Capacity 8 and Length 5, a text of 6 copies 2 characters and returns 11; later pieces
	// are then only counted.
	if (Length < Capacity - 1)
	{
		const int32 Copied = TextLength < Capacity - 1 - Length ? TextLength : Capacity - 1 - Length;
		std::memcpy(Out + Length, Text, SIZE_T(Copied) * sizeof(TCHAR));
	}
	return Length + TextLength;
}

int32 Append(TCHAR* Out, int32 Capacity, int32 Length, const TCHAR* Text)
{
	return Append(Out, Capacity, Length, Text, int32(std::strlen(Text)));
}

int32 AppendName(TCHAR* Out, int32 Capacity, int32 Length, const FName& Name)
{
	// Once the line has outgrown the buffer, Room is 0 and the pointer null, so no address past
	// Out is formed.
	const int32 Room = Length < Capacity ? Capacity - Length : 0;
	return Length + int32(Name.ToString(Room > 0 ? Out + Length : nullptr, uint32(Room)));
}
}

int32 LogLineFormat::Write(TCHAR* Out, int32 Capacity, ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message)
{
	int32 Length = 0;
	if (!Category.IsNone())
	{
		Length = AppendName(Out, Capacity, Length, Category);
		Length = Append(Out, Capacity, Length, TEXT(": "));
	}
	const ELogVerbosity::Type Level = ELogVerbosity::Type(Verbosity & ELogVerbosity::VerbosityMask);
	if (Level != ELogVerbosity::Log && Level != ELogVerbosity::NoLogging)
	{
		Length = Append(Out, Capacity, Length, ToString(Level));
		Length = Append(Out, Capacity, Length, TEXT(": "));
	}
	Length = Append(Out, Capacity, Length, Message ? Message : TEXT(""));
	if (Capacity > 0)
	{
		Out[Length < Capacity ? Length : Capacity - 1] = TEXT('\0');
	}
	return Length;
}

const TCHAR* LogLineFormat::FormatInto(TCHAR* Out, int32 Capacity, const TCHAR* Fmt, va_list Args)
{
	if (!Fmt)
	{
		// As FString::PrintfVA: no format, an empty message.
		if (Capacity <= 0)
		{
			return nullptr;
		}
		Out[0] = TEXT('\0');
		return Out;
	}
	// vsnprintf uses up the list it is given; the copy leaves Args fresh for the caller's second
	// try with a larger buffer.
	va_list Copy;
	va_copy(Copy, Args);
	const int Needed = std::vsnprintf(Out, SIZE_T(Capacity), Fmt, Copy);
	va_end(Copy);
	// Needed leaves out the terminator: 1023 characters fit a Capacity of 1024, 1024 do not.
	return Needed >= 0 && Needed < Capacity ? Out : nullptr;
}
