#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"

// The source of one deserialization: the JSON text and, after a failed read, what went wrong.
template <class CharType = TCHAR>
class TJsonReader
{
public:
	explicit TJsonReader(const FString& InText)
		: Text(InText)
	{
	}

	const FString& GetSourceText() const { return Text; }
	const FString& GetErrorMessage() const { return ErrorMessage; }
	void SetErrorMessage(const FString& InMessage) { ErrorMessage = InMessage; }
	// The 1-based line of the last failure, 0 when the failure has no place in the text.
	int32 GetLineNumber() const { return LineNumber; }
	void SetLineNumber(int32 InLine) { LineNumber = InLine; }

private:
	FString Text;
	FString ErrorMessage;
	int32 LineNumber = 0;
};

template <class CharType = TCHAR>
class TJsonReaderFactory
{
public:
	static TSharedRef<TJsonReader<CharType>> Create(const FString& JsonString)
	{
		return MakeShared<TJsonReader<CharType>>(JsonString);
	}
};
