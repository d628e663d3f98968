#pragma once

#include "CoreMinimal.h"

// Small readers shared by the text forms of properties.
namespace UE::CoreUObject::PropertyText
{
	COREUOBJECT_API const TCHAR* SkipWhitespace(const TCHAR* Buffer);
	// A quoted string ("a \"b\""), unescaped; null when the closing quote is missing.
	COREUOBJECT_API const TCHAR* ReadQuoted(const TCHAR* Buffer, FString& Out);
	// A bare token: up to whitespace, ',' or ')' (and '=' when bStopAtEquals).
	COREUOBJECT_API const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool bStopAtEquals = false);
	// Where the bare token at Buffer ends, read as ReadToken does, without copying it.
	COREUOBJECT_API const TCHAR* FindTokenEnd(const TCHAR* Buffer, bool bStopAtEquals = false);
	// A quoted string or a bare token.
	COREUOBJECT_API const TCHAR* ReadValueText(const TCHAR* Buffer, FString& Out);
	// Skips one value, balancing parentheses and quotes; stops before ',' or ')' at depth 0.
	COREUOBJECT_API const TCHAR* SkipValue(const TCHAR* Buffer);
	COREUOBJECT_API void AppendQuoted(FString& Out, const FString& Value);
}
