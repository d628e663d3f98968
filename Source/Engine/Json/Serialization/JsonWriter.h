/*
 * Splits JSON writing into a plain base class, which holds all state and logic, and a thin
 * template that only turns a print policy's constants into constructor arguments. Code that takes
 * an FJsonWriterBase therefore works with any policy. The overloads with an identifier are two
 * steps in a fixed order, the key and then the value. The output string belongs to the caller and
 * must outlive the writer.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Policies/PrettyCrLfJsonPrintPolicy.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Templates/SharedPointer.h"

#include <type_traits>

// Streams JSON text into a string. Values inside an object take an identifier; values inside an
// array (or the root) take none. Misuse (an identifier in an array, an unbalanced end) marks the
// writer as failed, and Close then returns false.
class JSON_API FJsonWriterBase
{
public:
	FJsonWriterBase(FString* InStream, int32 InInitialIndentLevel, bool bInPretty, bool bInCrLf = false, bool bInFullPrecisionNumbers = false);
	virtual ~FJsonWriterBase() = default;

	void WriteObjectStart();
	void WriteObjectStart(const FString& Identifier);
	void WriteObjectEnd();
	void WriteArrayStart();
	void WriteArrayStart(const FString& Identifier);
	void WriteArrayEnd();

	void WriteValue(bool Value);
	void WriteValue(double Value);
	void WriteValue(float Value) { WriteValue(static_cast<double>(Value)); }
	void WriteValue(const FString& Value);
	// Without this overload a string literal would pick the bool one, as a pointer converts to
	// bool in preference to a class type, and print as true.
	void WriteValue(const TCHAR* Value) { WriteValue(FString(Value)); }
	// Takes every integer type but bool, so an int is an exact match and not ambiguous between
	// bool, float and double. Signedness is kept while widening: the largest uint64 prints as
	// 18446744073709551615, not as -1.
	template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
	void WriteValue(T Value)
	{
		if constexpr (std::is_signed_v<T>)
		{
			WriteInteger(static_cast<int64>(Value));
		}
		else
		{
			WriteUnsigned(static_cast<uint64>(Value));
		}
	}
	void WriteValue(const TArray<FString>& Values);
	void WriteNull();

	template <typename T>
	void WriteValue(const FString& Identifier, const T& Value)
	{
		WriteIdentifierPrefix(Identifier);
		// Overload resolution on T picks the matching form, so lists of strings and integers work
		// as members too.
		WriteValue(Value);
	}
	void WriteValue(const FString& Identifier, const TCHAR* Value)
	{
		WriteIdentifierPrefix(Identifier);
		WriteValue(Value);
	}
	void WriteNull(const FString& Identifier);
	// Writes already formed JSON text as the value.
	void WriteRawJSONValue(const FString& Identifier, const FString& Value);

	void WriteIdentifierPrefix(const FString& Identifier);
	bool CanWriteValueWithoutIdentifier() const;
	// The initial level shifts text meant for an already indented place: two open scopes and an
	// initial level of 3 give five tabs. The root's first line gets none.
	int32 GetIndentLevel() const { return Scopes.Num() + InitialIndentLevel; }

	// True when the text is one complete, well-formed value.
	bool Close();

private:
	enum class EScope : uint8
	{
		Object,
		Array
	};

	void WriteInteger(int64 Value);
	void WriteUnsigned(uint64 Value);
	void BeginValue();
	void WriteNewLineAndIndent(int32 Level);
	void WriteEscaped(const FString& Value);
	void Append(const FString& Text);

	// Not owned; may be null, which marks the writer as failed.
	FString* Stream;
	int32 InitialIndentLevel;
	bool bPretty;
	bool bCrLf;
	bool bFullPrecisionNumbers;
	// Once true it is never cleared.
	bool bFailed = false;
	bool bRootWritten = false;
	// True between a key and the start of its value.
	bool bIdentifierPending = false;
	// The innermost open container is last. ScopeHasMembers has one entry for each of these, so
	// both must be pushed and popped together.
	TArray<EScope> Scopes;
	TArray<bool> ScopeHasMembers;
};

// The default policy gives tabs and LF line ends; compact output needs the condensed policy named.
template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriter : public FJsonWriterBase
{
public:
	explicit TJsonWriter(FString* InStream, int32 InInitialIndentLevel = 0)
		: FJsonWriterBase(InStream, InInitialIndentLevel, PrintPolicy::bPretty, PrintPolicy::bCrLf, PrintPolicy::bFullPrecisionNumbers)
	{
	}

	static TSharedRef<TJsonWriter> Create(FString* const InStream, int32 InitialIndentLevel = 0)
	{
		return MakeShared<TJsonWriter>(InStream, InitialIndentLevel);
	}
};

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriterFactory
{
public:
	// The policy is part of the returned type, so writers with different policies are unrelated
	// types that share only the base class.
	static TSharedRef<TJsonWriter<CharType, PrintPolicy>> Create(FString* const Stream, int32 InitialIndentLevel = 0)
	{
		return TJsonWriter<CharType, PrintPolicy>::Create(Stream, InitialIndentLevel);
	}
};
