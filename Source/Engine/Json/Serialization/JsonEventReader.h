#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <string>

/*
 * Reads JSON text (strict syntax, UTF-8, one value, nothing after it) as the stream of what it
 * holds, in the text's order, without building any value: for a reader that keeps little of a
 * large document, or keeps it in its own form. A handler's false stops the reading.
 * What the text may hold is bounded before the handler sees it: arrays and objects open at once,
 * and the text's length (every string and number within it is shorter).
 */
class JSON_API FJsonEventReader
{
public:
	class IHandler
	{
	public:
		virtual ~IHandler() = default;

		virtual bool OnNull() = 0;
		virtual bool OnBoolean(bool bValue) = 0;
		virtual bool OnInteger(int64 Value) = 0;
		virtual bool OnUnsigned(uint64 Value) = 0;
		// The double the text's number rounds to; one too large for a double fails the text.
		virtual bool OnFloat(double Value) = 0;
		// The text, escapes resolved (a NUL among them); the handler may take it.
		virtual bool OnString(std::string& Text) = 0;
		virtual bool OnKey(std::string& Key) = 0;
		virtual bool OnBeginObject() = 0;
		virtual bool OnEndObject() = 0;
		virtual bool OnBeginArray() = 0;
		virtual bool OnEndArray() = 0;
		// Told once, and nothing after it: the text is not JSON at the byte Position (the one
		// after the fault), or, with Position -1, it goes past a limit. Why says which.
		virtual void OnFailure(int64 Position, const char* Why) = 0;
	};

	struct FLimits
	{
		// Arrays and objects open at once.
		int32 MaxDepth = 256;
		// Bytes of text; a longer one is refused unread.
		int32 MaxLength = MAX_int32;
	};

	// False when the text is not JSON or goes past a limit (the handler is told why), or when
	// the handler stopped it. Never throws.
	static bool Read(const FString& Text, IHandler& Handler, const FLimits& Limits);
	static bool Read(const FString& Text, IHandler& Handler) { return Read(Text, Handler, FLimits()); }
};
