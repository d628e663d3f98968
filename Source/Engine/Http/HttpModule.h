#pragma once

#include "CoreTypes.h"
#include "HttpFwd.h"
#include "Logging/LogMacros.h"
#include "Templates/UniquePtr.h"

class FHttpManager;

HTTP_API DECLARE_LOG_CATEGORY_EXTERN(LogHttp, Log, All);

// The process's HTTP client. Requests run on libcurl's multi interface and are advanced only by
// Tick, which the host calls once per frame on the game thread; completions are delivered from
// there. Every request has a time-out (the module's default unless it sets its own), and a
// response larger than the size limit fails.
class HTTP_API FHttpModule
{
public:
	static FHttpModule& Get();

	FHttpRequestRef CreateRequest();
	FHttpManager& GetHttpManager() { return *HttpManager; }

	// Advances every running request and delivers the completions of finished ones.
	void Tick(float DeltaSeconds);
	// Drops every request without running its completion; for the end of the process, before
	// the libraries that bound completions are unloaded.
	void Shutdown();

	// Whole-request time-out in seconds.
	float GetHttpTimeout() const { return HttpTimeout; }
	void SetHttpTimeout(float InSeconds) { HttpTimeout = InSeconds; }
	// Time-out of the connection phase in seconds.
	float GetHttpConnectionTimeout() const { return HttpConnectionTimeout; }
	void SetHttpConnectionTimeout(float InSeconds) { HttpConnectionTimeout = InSeconds; }
	// Largest response body accepted, in bytes.
	int64 GetMaxResponseBytes() const { return MaxResponseBytes; }
	void SetMaxResponseBytes(int64 InBytes) { MaxResponseBytes = InBytes; }

private:
	FHttpModule();
	~FHttpModule();
	FHttpModule(const FHttpModule&) = delete;
	FHttpModule& operator=(const FHttpModule&) = delete;

	TUniquePtr<FHttpManager> HttpManager;
	float HttpTimeout = 180.0f;
	float HttpConnectionTimeout = 60.0f;
	int64 MaxResponseBytes = 16 * 1024 * 1024;
};
