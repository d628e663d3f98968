/*
 * Appends JSON text to the caller's string piece by piece, while two parallel stacks record the
 * open containers and whether each already has content. Every value passes through BeginValue,
 * which writes the comma and line break for array elements. In an object WriteIdentifierPrefix has
 * already done that, and the value only uses up the pending identifier. A call out of place sets
 * bFailed for good, but later calls may still append text, so the output counts only once Close
 * has returned true.
 */
#include "Serialization/JsonWriter.h"

#include "Private/JsonNumberText.h"

FJsonWriterBase::FJsonWriterBase(FString* InStream, int32 InInitialIndentLevel, bool bInPretty, bool bInCrLf, bool bInFullPrecisionNumbers)
	: Stream(InStream)
	, InitialIndentLevel(InInitialIndentLevel)
	, bPretty(bInPretty)
	, bCrLf(bInCrLf)
	, bFullPrecisionNumbers(bInFullPrecisionNumbers)
{
	// Without a stream the writer starts as failed: Append drops the text and Close returns false.
	bFailed = Stream == nullptr;
}

void FJsonWriterBase::Append(const FString& Text)
{
	if (Stream != nullptr)
	{
		*Stream += Text;
	}
}

void FJsonWriterBase::WriteNewLineAndIndent(int32 Level)
{
	if (!bPretty)
	{
		return;
	}
	FString Text(bCrLf ? TEXT("\r\n") : TEXT("\n"));
	for (int32 Tab = 0; Tab < Level; ++Tab)
	{
		Text += TEXT("\t");
	}
	Append(Text);
}

bool FJsonWriterBase::CanWriteValueWithoutIdentifier() const
{
	// At the root this holds until the one root value is begun. In an object it is false even
	// while an identifier is waiting for its value.
	return Scopes.Num() == 0 ? !bRootWritten : Scopes.Last() == EScope::Array;
}

void FJsonWriterBase::WriteIdentifierPrefix(const FString& Identifier)
{
	// A second identifier before the first got its value is refused as well.
	if (bFailed || Scopes.Num() == 0 || Scopes.Last() != EScope::Object || bIdentifierPending)
	{
		bFailed = true;
		return;
	}
	if (ScopeHasMembers.Last())
	{
		Append(TEXT(","));
	}
	ScopeHasMembers.Last() = true;
	// The level counts the open scopes, so a member of the root object gets one tab when the
	// initial level is 0.
	WriteNewLineAndIndent(GetIndentLevel());
	WriteEscaped(Identifier);
	Append(bPretty ? TEXT(": ") : TEXT(":"));
	bIdentifierPending = true;
}

// Called before every value: checks that the value may stand here and writes the separator.
void FJsonWriterBase::BeginValue()
{
	if (bFailed)
	{
		return;
	}
	if (Scopes.Num() == 0)
	{
		// Only one root value is allowed, and it gets no separator or indentation.
		if (bRootWritten)
		{
			bFailed = true;
		}
		bRootWritten = true;
		return;
	}
	if (Scopes.Last() == EScope::Object)
	{
		if (!bIdentifierPending)
		{
			bFailed = true;
		}
		// The comma, line break and key are already out, so only the flag is cleared; the next
		// member needs a new identifier.
		bIdentifierPending = false;
		return;
	}
	if (ScopeHasMembers.Last())
	{
		Append(TEXT(","));
	}
	ScopeHasMembers.Last() = true;
	WriteNewLineAndIndent(GetIndentLevel());
}

void FJsonWriterBase::WriteObjectStart()
{
	// Must come before the new scope is pushed, because it judges the place by the enclosing
	// container.
	BeginValue();
	Append(TEXT("{"));
	Scopes.Add(EScope::Object);
	ScopeHasMembers.Add(false);
}

void FJsonWriterBase::WriteObjectStart(const FString& Identifier)
{
	WriteIdentifierPrefix(Identifier);
	WriteObjectStart();
}

void FJsonWriterBase::WriteObjectEnd()
{
	if (Scopes.Num() == 0 || Scopes.Last() != EScope::Object || bIdentifierPending)
	{
		bFailed = true;
		return;
	}
	// Read before the pops, which discard it. Popping before the indent is computed puts the
	// closing brace one level further left than the members, and an empty object stays "{}" on one
	// line.
	const bool bHadMembers = ScopeHasMembers.Last();
	Scopes.Pop();
	ScopeHasMembers.Pop();
	if (bHadMembers)
	{
		WriteNewLineAndIndent(GetIndentLevel());
	}
	Append(TEXT("}"));
}

void FJsonWriterBase::WriteArrayStart()
{
	BeginValue();
	Append(TEXT("["));
	Scopes.Add(EScope::Array);
	ScopeHasMembers.Add(false);
}

void FJsonWriterBase::WriteArrayStart(const FString& Identifier)
{
	WriteIdentifierPrefix(Identifier);
	WriteArrayStart();
}

void FJsonWriterBase::WriteArrayEnd()
{
	if (Scopes.Num() == 0 || Scopes.Last() != EScope::Array)
	{
		bFailed = true;
		return;
	}
	const bool bHadMembers = ScopeHasMembers.Last();
	Scopes.Pop();
	ScopeHasMembers.Pop();
	if (bHadMembers)
	{
		WriteNewLineAndIndent(GetIndentLevel());
	}
	Append(TEXT("]"));
}

void FJsonWriterBase::WriteValue(bool Value)
{
	BeginValue();
	Append(Value ? TEXT("true") : TEXT("false"));
}

void FJsonWriterBase::WriteValue(double Value)
{
	BeginValue();
	// Either way NaN and the infinities are written as null.
	Append(bFullPrecisionNumbers ? JsonNumberText::FromDoubleFullPrecision(Value) : JsonNumberText::FromDouble(Value));
}

void FJsonWriterBase::WriteInteger(int64 Value)
{
	BeginValue();
	Append(JsonNumberText::FromInt64(Value));
}

void FJsonWriterBase::WriteUnsigned(uint64 Value)
{
	BeginValue();
	Append(JsonNumberText::FromUInt64(Value));
}

void FJsonWriterBase::WriteValue(const FString& Value)
{
	BeginValue();
	WriteEscaped(Value);
}

void FJsonWriterBase::WriteValue(const TArray<FString>& Values)
{
	// The whole list counts as one value, so it also fits after an identifier.
	WriteArrayStart();
	for (const FString& Value : Values)
	{
		WriteValue(Value);
	}
	WriteArrayEnd();
}

void FJsonWriterBase::WriteNull()
{
	BeginValue();
	Append(TEXT("null"));
}

void FJsonWriterBase::WriteNull(const FString& Identifier)
{
	WriteIdentifierPrefix(Identifier);
	WriteNull();
}

void FJsonWriterBase::WriteRawJSONValue(const FString& Identifier, const FString& Value)
{
	WriteIdentifierPrefix(Identifier);
	BeginValue();
	// The text goes in as it is, without check or new indentation. The caller must pass exactly
	// one well-formed value, since Close looks only at the writer's own state.
	Append(Value);
}

void FJsonWriterBase::WriteEscaped(const FString& Value)
{
	static const TCHAR* const Hex = TEXT("0123456789abcdef");
	FString Text(TEXT("\""));
	// Every character up to the length: an embedded NUL is written as "\u0000", not taken for
	// the end of the string.
	for (const TCHAR Char : Value)
	{
		// In a signed char, UTF-8 bytes from 0x80 up would be negative and pass the test for
		// control characters below; as unsigned they are copied unchanged.
		const unsigned char Byte = static_cast<unsigned char>(Char);
		switch (Byte)
		{
		case '"': Text += TEXT("\\\""); break;
		case '\\': Text += TEXT("\\\\"); break;
		case '\n': Text += TEXT("\\n"); break;
		case '\r': Text += TEXT("\\r"); break;
		case '\t': Text += TEXT("\\t"); break;
		case '\b': Text += TEXT("\\b"); break;
		case '\f': Text += TEXT("\\f"); break;
		default:
			if (Byte < 0x20)
			{
				const TCHAR Escape[] = {'\\', 'u', '0', '0', Hex[Byte >> 4], Hex[Byte & 0xF], '\0'};
				Text += Escape;
			}
			else
			{
				Text.AppendChar(Char);
			}
		}
	}
	Text += TEXT("\"");
	Append(Text);
}

bool FJsonWriterBase::Close()
{
	// Writes nothing and changes nothing. It is also false when no value was written at all or a
	// container is still open.
	return !bFailed && bRootWritten && Scopes.Num() == 0 && !bIdentifierPending;
}
