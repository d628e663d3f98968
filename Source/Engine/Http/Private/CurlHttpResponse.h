#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Interfaces/IHttpResponse.h"
#include "Templates/Tuple.h"

// The response of one transfer, filled by libcurl's callbacks while it runs.
class FCurlHttpResponse : public IHttpResponse
{
public:
	explicit FCurlHttpResponse(const FString& InURL);

	virtual FString GetURL() const override { return URL; }
	virtual FString GetURLParameter(const FString& ParameterName) const override;
	virtual FString GetHeader(const FString& HeaderName) const override;
	virtual TArray<FString> GetAllHeaders() const override;
	virtual FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
	virtual int32 GetContentLength() const override { return Content.Num(); }
	virtual const TArray<uint8>& GetContent() const override { return Content; }
	virtual int32 GetResponseCode() const override { return ResponseCode; }
	virtual FString GetContentAsString() const override;

	// Room for a body of Count bytes, as the server announced it.
	void ReserveContent(int64 Count);
	// False once the body would grow past Limit bytes.
	bool AppendContent(const uint8* Data, int64 Count, int64 Limit);
	// False once the headers would grow past their limit.
	bool AddHeaderLine(const FString& Line);
	void SetResponseCode(int32 InCode) { ResponseCode = InCode; }

private:
	FString URL;
	int32 ResponseCode = 0;
	TArray<TPair<FString, FString>> Headers;
	int64 HeaderBytes = 0;
	TArray<uint8> Content;
};
