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

private:
	FString Text;
	FString ErrorMessage;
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
