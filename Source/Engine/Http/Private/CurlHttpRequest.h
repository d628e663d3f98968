/*
 * Keeps what the caller set, the state of at most one running transfer, and the response it fills.
 * Callers work through the IHttpRequest overrides, while the manager ends a transfer with
 * FinishTransfer, asks IsCompletionPending and then calls DeliverCompletion, or drops the request
 * with Abandon. No lock guards the fields, so a request queued from another thread should be left
 * alone until its delegate runs.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CurlHttpResponse.h"
#include "Interfaces/IHttpRequest.h"
#include "Templates/SharedPointer.h"
#include "Templates/Tuple.h"

#include <curl/curl.h>

// One request over a libcurl easy handle, driven by the manager's multi handle.
class FCurlHttpRequest : public IHttpRequest, public TSharedFromThis<FCurlHttpRequest, ESPMode::ThreadSafe>
{
public:
	// Create it through MakeShared: starting and completing call SharedThis, which needs an owning
	// shared pointer.
	FCurlHttpRequest() = default;
	virtual ~FCurlHttpRequest() override;

	virtual FString GetURL() const override { return URL; }
	virtual FString GetURLParameter(const FString& ParameterName) const override;
	virtual FString GetHeader(const FString& HeaderName) const override;
	virtual TArray<FString> GetAllHeaders() const override;
	virtual FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
	virtual int32 GetContentLength() const override { return Content.Num(); }
	virtual const TArray<uint8>& GetContent() const override { return Content; }

	virtual FString GetVerb() const override { return Verb; }
	virtual void SetVerb(const FString& InVerb) override;
	virtual void SetURL(const FString& InURL) override { URL = InURL; }
	virtual void SetContent(const TArray<uint8>& ContentPayload) override { Content = ContentPayload; }
	virtual void SetContentAsString(const FString& ContentString) override;
	virtual void SetHeader(const FString& HeaderName, const FString& HeaderValue) override;
	virtual void AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue) override;
	virtual void SetTimeout(float InTimeoutSecs) override { Timeout = InTimeoutSecs; }
	virtual void ClearTimeout() override { Timeout = 0.0f; }
	virtual float GetTimeout() const override { return Timeout; }

	// Off the game thread the request is only queued: the manager's next Tick starts it.
	virtual bool ProcessRequest() override;
	void StartOnGameThread();
	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() override { return CompleteDelegate; }
	virtual void CancelRequest() override;

	virtual EHttpRequestStatus::Type GetStatus() const override { return Status; }
	// Holds a partly filled response while the transfer runs, and null once a failure has been
	// delivered.
	virtual const FHttpResponsePtr GetResponse() const override { return Response; }
	virtual void Tick(float DeltaSeconds) override;
	virtual float GetElapsedTime() const override { return ElapsedTime; }

	// Manager side.
	void FinishTransfer(CURLcode Result);
	// True from the end of a transfer, or a refused start, until DeliverCompletion or Abandon.
	bool IsCompletionPending() const { return bCompletionPending; }
	void DeliverCompletion();
	void Abandon();

private:
	bool StartTransfer();
	bool SetUpTransfer();
	void ReleaseTransfer();
	void FailWithoutTransfer(const FString& Reason);
	void Fail(const FString& Reason);
	void ReserveAnnouncedContent();

	// Static because libcurl calls plain C functions; the request comes back as UserData.
	static size_t OnBodyReceived(char* Data, size_t Size, size_t Count, void* UserData);
	static size_t OnHeaderReceived(char* Data, size_t Size, size_t Count, void* UserData);

	FString Verb = TEXT("GET");
	FString URL;
	TArray<TPair<FString, FString>> Headers;
	TArray<uint8> Content;
	// In seconds; zero or less means the module's timeout.
	float Timeout = 0.0f;
	float ElapsedTime = 0.0f;

	EHttpRequestStatus::Type Status = EHttpRequestStatus::NotStarted;
	FHttpRequestCompleteDelegate CompleteDelegate;
	TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe> Response;
	bool bCompletionPending = false;
	// The success flag given to the delegate. It is set only when the whole transfer succeeded, so
	// it stays false if a connection was made and then broke.
	bool bConnectedSuccessfully = false;
	bool bBodyTooLarge = false;
	bool bContentReserved = false;
	// Taken from the module at each start, so a changed setting does not affect a running
	// transfer.
	int64 BodyLimit = 0;
	// The first header refused for a line break: the request fails instead of going out
	// without it (a bearer token dropped this way would send the call unauthenticated).
	FString RefusedHeader;

	// Owned here together with HeaderList: created in SetUpTransfer, freed and nulled in
	// ReleaseTransfer.
	CURL* EasyHandle = nullptr;
	curl_slist* HeaderList = nullptr;
};
