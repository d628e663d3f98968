#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

// What requests and responses share: the address, the headers and the content.
class HTTP_API IHttpBase
{
public:
	virtual ~IHttpBase() = default;

	virtual FString GetURL() const = 0;
	// The value of one query parameter of the URL, or empty.
	virtual FString GetURLParameter(const FString& ParameterName) const = 0;
	// The value of a header (name matched without regard to case), or empty.
	virtual FString GetHeader(const FString& HeaderName) const = 0;
	// Every header as "Name: Value", in order.
	virtual TArray<FString> GetAllHeaders() const = 0;
	virtual FString GetContentType() const = 0;
	virtual int32 GetContentLength() const = 0;
	virtual const TArray<uint8>& GetContent() const = 0;
};
