#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "HttpFwd.h"
#include "Interfaces/IHttpBase.h"
#include "Interfaces/IHttpResponse.h"

namespace EHttpRequestStatus
{
enum Type
{
	NotStarted,
	Processing,
	Failed,
	// The request never reached the server (no connection, no name resolution).
	Failed_ConnectionError,
	Succeeded
};

inline const TCHAR* ToString(Type Status)
{
	switch (Status)
	{
	case NotStarted: return TEXT("NotStarted");
	case Processing: return TEXT("Processing");
	case Failed: return TEXT("Failed");
	case Failed_ConnectionError: return TEXT("ConnectionError");
	case Succeeded: return TEXT("Succeeded");
	}
	return TEXT("Unknown");
}

inline bool IsFinished(Type Status)
{
	return Status == Failed || Status == Failed_ConnectionError || Status == Succeeded;
}
}

// (request, response, bConnectedSuccessfully): runs once per processed request, on the game
// thread, from the HTTP module's tick. bConnectedSuccessfully is true when a whole response
// arrived, whatever its status code.
DECLARE_DELEGATE_ThreeParams(FHttpRequestCompleteDelegate, FHttpRequestPtr, FHttpResponsePtr, bool);

class HTTP_API IHttpRequest : public IHttpBase
{
public:
	virtual FString GetVerb() const = 0;
	virtual void SetVerb(const FString& Verb) = 0;
	virtual void SetURL(const FString& URL) = 0;
	virtual void SetContent(const TArray<uint8>& ContentPayload) = 0;
	virtual void SetContentAsString(const FString& ContentString) = 0;
	// Replaces a header of the same name (matched without regard to case).
	virtual void SetHeader(const FString& HeaderName, const FString& HeaderValue) = 0;
	// Adds to a header's value, comma separated.
	virtual void AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue) = 0;
	// A whole-request time-out in seconds; without one the module's default applies.
	virtual void SetTimeout(float InTimeoutSecs) = 0;
	virtual void ClearTimeout() = 0;
	virtual float GetTimeout() const = 0;

	// Starts the request. When it cannot start (no URL, no transfer) it returns false and the
	// completion still runs, once, with a failure on the next tick of the module. A request that
	// is already running is left alone and false is returned.
	virtual bool ProcessRequest() = 0;
	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() = 0;
	// Stops a running request; its completion runs with a failure on the next tick.
	virtual void CancelRequest() = 0;

	virtual EHttpRequestStatus::Type GetStatus() const = 0;
	virtual const FHttpResponsePtr GetResponse() const = 0;
	virtual void Tick(float DeltaSeconds) = 0;
	virtual float GetElapsedTime() const = 0;
};
