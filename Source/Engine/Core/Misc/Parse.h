#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

class FName;
struct FGuid;

/**
 * Reads values out of command lines and command strings.
 * Value(Stream, TEXT("Key="), Out) finds "Key=" anywhere in Stream (ignoring case, skipping quoted
 * text), so it serves both "-Key=Value" and "Key=Value"; a quoted value may contain spaces.
 */
struct CORE_API FParse
{
	/** Stops at whitespace and, when bShouldStopOnSeparator, at ',' and ')'. */
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator = true);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FName& Name);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int64& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint64& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int16& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint16& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int8& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint8& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, float& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, double& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, bool& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FGuid& Guid);
	/** Match followed by "true"/"yes"/"on"/non-zero or "false"/"no"/"off"/zero. */
	static bool Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff);
	/** True when "-Param" or "/Param" appears as a whole word. */
	static bool Param(const TCHAR* Stream, const TCHAR* Param);
	/** Next whitespace-separated token; a token in double quotes loses its quotes. */
	static bool Token(const TCHAR*& Str, FString& Arg, bool bUseEscape);
	static FString Token(const TCHAR*& Str, bool bUseEscape);
	/** Skips Match (ignoring case) when it is the next whole word, and the blanks after it. */
	static bool Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution = true);
	/** Reads to the end of the line; unless bExact, drops "//" comments outside quotes. */
	static bool Line(const TCHAR** Stream, FString& Result, bool bExact = false);
	static uint32 HexNumber(const TCHAR* HexString);
};
