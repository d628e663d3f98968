/*
 * Turns the stored verb, URL, headers and body into a libcurl easy handle and follows it to one
 * completion call. ProcessRequest starts the transfer on the game thread or queues it for that
 * thread. StartTransfer registers the request with the manager and sets up the handle, and
 * libcurl's callbacks then fill Response while the manager polls. FinishTransfer or
 * FailWithoutTransfer frees the handle, sets the final status and raises bCompletionPending. The
 * manager sees that flag and calls DeliverCompletion, which runs the delegate.
 */
#include "CurlHttpRequest.h"

#include "CoreGlobals.h"
#include "CurlFunctions.h"
#include "CurlLibrary.h"
#include "HttpHeaderUtils.h"
#include "HttpManager.h"
#include "HttpModule.h"

#include <algorithm>

namespace
{
bool HasLineBreak(const FString& Text)
{
	int32 Index = INDEX_NONE;
	return Text.FindChar('\r', Index) || Text.FindChar('\n', Index);
}

// Picks Failed_ConnectionError over plain Failed. A timeout is not in this list, so it counts as
// Failed even when it strikes while connecting.
bool IsConnectionError(CURLcode Result)
{
	return Result == CURLE_COULDNT_CONNECT || Result == CURLE_COULDNT_RESOLVE_HOST || Result == CURLE_COULDNT_RESOLVE_PROXY;
}

long ToMilliseconds(float Seconds)
{
	// At least 1 because libcurl does not read 0 as an immediate timeout: 0.0004 s truncates to 0
	// ms, which would lift the total limit.
	return std::max(1L, static_cast<long>(Seconds * 1000.0f));
}

// The path of a URL without scheme, host, query or fragment: what a failure log may show
// without leaking credentials in the authority or values in the query.
FString PathForLog(const FString& URL)
{
	if (URL.IsEmpty())
	{
		return TEXT("(no URL)");
	}
	FString Rest = URL;
	const int32 SchemeEnd = Rest.Find(TEXT("://"), ESearchCase::CaseSensitive);
	if (SchemeEnd != INDEX_NONE)
	{
		Rest = Rest.Mid(SchemeEnd + 3);
		int32 PathStart = INDEX_NONE;
		Rest = Rest.FindChar('/', PathStart) ? Rest.Mid(PathStart) : FString(TEXT("/"));
	}
	int32 End = INDEX_NONE;
	if (Rest.FindChar('?', End))
	{
		Rest = Rest.Left(End);
	}
	if (Rest.FindChar('#', End))
	{
		Rest = Rest.Left(End);
	}
	return Rest;
}
}

FCurlHttpRequest::~FCurlHttpRequest()
{
	// The easy handle holds raw pointers to this object, so it has to leave the multi handle
	// before the memory goes.
	ReleaseTransfer();
}

FString FCurlHttpRequest::GetURLParameter(const FString& ParameterName) const
{
	return HttpHeaderUtils::GetURLParameter(URL, ParameterName);
}

FString FCurlHttpRequest::GetHeader(const FString& HeaderName) const
{
	return HttpHeaderUtils::Find(Headers, HeaderName);
}

TArray<FString> FCurlHttpRequest::GetAllHeaders() const
{
	return HttpHeaderUtils::Format(Headers);
}

void FCurlHttpRequest::SetVerb(const FString& InVerb)
{
	// SetUpTransfer compares the verb with upper-case names, so "post" has to become "POST" here.
	Verb = InVerb.ToUpper();
}

void FCurlHttpRequest::SetContentAsString(const FString& ContentString)
{
	Content.Reset();
	// Len() is passed as a byte count, so this relies on one-byte string elements; the terminator
	// is not part of the body.
	Content.Append(reinterpret_cast<const uint8*>(*ContentString), ContentString.Len());
}

// A name or value with a line break would let its text start a header of its own, so such
// headers are refused.
void FCurlHttpRequest::SetHeader(const FString& HeaderName, const FString& HeaderValue)
{
	if (HeaderName.IsEmpty())
	{
		return;
	}
	if (HasLineBreak(HeaderName) || HasLineBreak(HeaderValue))
	{
		// Only the first refusal is kept. A later valid value does not clear it, and StartTransfer
		// fails the request while it is set.
		if (RefusedHeader.IsEmpty())
		{
			// Only a clean name goes into the failure log; a value is never logged.
			RefusedHeader = HasLineBreak(HeaderName) ? FString(TEXT("(name with a line break)")) : HeaderName;
		}
		return;
	}
	// A name already present, in any case, gets the new value but keeps its spelling and place, so
	// Headers never holds two entries for one name.
	for (TPair<FString, FString>& Header : Headers)
	{
		if (Header.Key.Equals(HeaderName, ESearchCase::IgnoreCase))
		{
			Header.Value = HeaderValue;
			return;
		}
	}
	Headers.Emplace(HeaderName, HeaderValue);
}

void FCurlHttpRequest::AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue)
{
	// "a" followed by "b" becomes "a, b". Storing through SetHeader applies the line break check
	// to the added part too.
	FString Existing = GetHeader(HeaderName);
	SetHeader(HeaderName, Existing.IsEmpty() ? AdditionalHeaderValue : Existing + TEXT(", ") + AdditionalHeaderValue);
}

bool FCurlHttpRequest::ProcessRequest()
{
	// Status already holds its final value while a completion waits, so both tests are needed: a
	// restart in between would replace the Response still to be delivered.
	if (Status == EHttpRequestStatus::Processing || bCompletionPending)
	{
		return false;
	}
	if (!IsInGameThread())
	{
		// Set before queueing, so a repeated call is refused while the request waits. True means
		// only that it was queued; a later failure reaches the caller through the delegate.
		Status = EHttpRequestStatus::Processing;
		FHttpModule::Get().GetHttpManager().QueueStart(SharedThis(this));
		return true;
	}
	return StartTransfer();
}

void FCurlHttpRequest::StartOnGameThread()
{
	// The result of StartTransfer can be dropped, because a refused start is delivered as a failed
	// completion later in the same manager Tick.
	Status = EHttpRequestStatus::NotStarted;
	StartTransfer();
}

bool FCurlHttpRequest::StartTransfer()
{
	FHttpManager& Manager = FHttpModule::Get().GetHttpManager();
	// A request may run more than once, so each run clears the previous one's flags and gets a new
	// Response, leaving one already handed out untouched.
	ElapsedTime = 0.0f;
	bConnectedSuccessfully = false;
	bBodyTooLarge = false;
	bContentReserved = false;
	Response = MakeShared<FCurlHttpResponse, ESPMode::ThreadSafe>(URL);
	Status = EHttpRequestStatus::Processing;
	// Registered before any check, since DeliverCompletions looks only at registered requests and
	// a refused start must get its completion too.
	Manager.AddRequest(SharedThis(this));
	FString Refusal;
	// The order counts: a missing URL or a refused header is found before FCurlLibrary::Get()
	// would open libcurl, and SetUpTransfer may use Api() only once IsLoaded() holds.
	if (URL.IsEmpty())
	{
		Refusal = TEXT("no URL");
	}
	else if (!RefusedHeader.IsEmpty())
	{
		Refusal = FString::Printf(TEXT("header %s holds a line break"), *RefusedHeader);
	}
	else if (!FCurlLibrary::Get().IsLoaded())
	{
		Refusal = TEXT("the HTTP transport could not be loaded");
	}
	else if (!SetUpTransfer() || !Manager.AddTransfer(EasyHandle))
	{
		Refusal = TEXT("the transfer could not be set up");
	}
	if (!Refusal.IsEmpty())
	{
		FailWithoutTransfer(Refusal);
		return false;
	}
	return true;
}

bool FCurlHttpRequest::SetUpTransfer()
{
	FHttpModule& Module = FHttpModule::Get();
	const FCurlFunctions& Curl = FCurlLibrary::Get().Api();
	// Kept in the member at once, so that on a false return FailWithoutTransfer can free whatever
	// was set up.
	EasyHandle = Curl.EasyInit();
	if (EasyHandle == nullptr || Curl.EasySetopt(EasyHandle, CURLOPT_URL, *URL) != CURLE_OK)
	{
		return false;
	}
	Curl.EasySetopt(EasyHandle, CURLOPT_PROTOCOLS_STR, "http,https");
	// The path goes out as the caller built it: libcurl would otherwise fold "." and ".."
	// segments and so send the request to another endpoint.
	Curl.EasySetopt(EasyHandle, CURLOPT_PATH_AS_IS, 1L);
	// Keeps libcurl from using signals for its timeouts, which do not mix with a process of
	// several threads.
	Curl.EasySetopt(EasyHandle, CURLOPT_NOSIGNAL, 1L);
	// PollTransfers reads this pointer back to find the request of a finished handle. The
	// manager's list keeps the request alive meanwhile.
	Curl.EasySetopt(EasyHandle, CURLOPT_PRIVATE, this);
	Curl.EasySetopt(EasyHandle, CURLOPT_WRITEFUNCTION, &FCurlHttpRequest::OnBodyReceived);
	Curl.EasySetopt(EasyHandle, CURLOPT_WRITEDATA, this);
	Curl.EasySetopt(EasyHandle, CURLOPT_HEADERFUNCTION, &FCurlHttpRequest::OnHeaderReceived);
	Curl.EasySetopt(EasyHandle, CURLOPT_HEADERDATA, this);

	// Zero or less selects the module's timeout. Connecting may not outlast the whole: with 5 s in
	// total and 30 s to connect, both limits are 5 s.
	const float TotalSeconds = Timeout > 0.0f ? Timeout : Module.GetHttpTimeout();
	const float ConnectSeconds = std::min(TotalSeconds, Module.GetHttpConnectionTimeout());
	Curl.EasySetopt(EasyHandle, CURLOPT_TIMEOUT_MS, ToMilliseconds(TotalSeconds));
	Curl.EasySetopt(EasyHandle, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(ConnectSeconds));
	// The body sits in an array with an int32 count, hence the upper bound. libcurl checks an
	// announced length against the limit; OnBodyReceived checks the bytes that really arrive.
	BodyLimit = std::clamp<int64>(Module.GetMaxResponseBytes(), 0, MAX_int32 - 1);
	Curl.EasySetopt(EasyHandle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(BodyLimit));

	// POST, PUT and PATCH send a body even when it is empty, so the server sees a length of 0. A
	// GET with content takes the last branch below.
	const bool bSendsBody = Content.Num() > 0 || Verb == TEXT("POST") || Verb == TEXT("PUT") || Verb == TEXT("PATCH");
	if (Verb == TEXT("GET") && !bSendsBody)
	{
		Curl.EasySetopt(EasyHandle, CURLOPT_HTTPGET, 1L);
	}
	else if (Verb == TEXT("HEAD"))
	{
		// Naming HEAD through CURLOPT_CUSTOMREQUEST alone would leave libcurl waiting for a body
		// that never comes.
		Curl.EasySetopt(EasyHandle, CURLOPT_NOBODY, 1L);
	}
	else
	{
		if (bSendsBody)
		{
			static const char EmptyBody[] = "";
			Curl.EasySetopt(EasyHandle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Content.Num()));
			// libcurl keeps this pointer without copying, so Content must stay unchanged until the
			// transfer is released. An empty body still needs a non-null pointer, or libcurl would
			// ask its read callback for data.
			Curl.EasySetopt(EasyHandle, CURLOPT_POSTFIELDS, Content.Num() > 0 ? reinterpret_cast<const char*>(Content.GetData()) : EmptyBody);
		}
		// Replaces only the method word: CURLOPT_POSTFIELDS alone would send every body as POST.
		Curl.EasySetopt(EasyHandle, CURLOPT_CUSTOMREQUEST, *Verb);
	}

	for (const TPair<FString, FString>& Header : Headers)
	{
		// libcurl takes "Name:" as an order to drop that header; "Name;" is its notation for
		// sending one with an empty value.
		const FString Line = Header.Value.IsEmpty() ? Header.Key + TEXT(";") : Header.Key + TEXT(": ") + Header.Value;
		HeaderList = Curl.SlistAppend(HeaderList, *Line);
	}
	// No "100 Continue" round trip, and no content type the caller did not set.
	HeaderList = Curl.SlistAppend(HeaderList, "Expect:");
	if (GetHeader(TEXT("Content-Type")).IsEmpty())
	{
		HeaderList = Curl.SlistAppend(HeaderList, "Content-Type:");
	}
	return Curl.EasySetopt(EasyHandle, CURLOPT_HTTPHEADER, HeaderList) == CURLE_OK;
}

size_t FCurlHttpRequest::OnBodyReceived(char* Data, size_t Size, size_t Count, void* UserData)
{
	FCurlHttpRequest* Request = static_cast<FCurlHttpRequest*>(UserData);
	const size_t Total = Size * Count;
	if (!Request->bContentReserved)
	{
		Request->ReserveAnnouncedContent();
	}
	if (!Request->Response->AppendContent(reinterpret_cast<const uint8*>(Data), static_cast<int64>(Total), Request->BodyLimit))
	{
		// Any return value other than Total makes libcurl abort with a general write error, so the
		// flag keeps the real reason for FinishTransfer.
		Request->bBodyTooLarge = true;
		return 0;
	}
	return Total;
}

// Once, at the first chunk of the body: by then the final header block is in, so its length
// holds. The announcement is bounded by the body limit, so a server cannot make the client
// reserve more than it would accept.
void FCurlHttpRequest::ReserveAnnouncedContent()
{
	bContentReserved = true;
	const FCurlFunctions& Curl = FCurlLibrary::Get().Api();
	curl_off_t Announced = -1;
	// libcurl reports -1 when the server gave no length; nothing is reserved then and the body
	// grows chunk by chunk.
	if (Curl.EasyGetinfo(EasyHandle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &Announced) == CURLE_OK && Announced > 0)
	{
		Response->ReserveContent(std::min<int64>(Announced, BodyLimit));
	}
}

size_t FCurlHttpRequest::OnHeaderReceived(char* Data, size_t Size, size_t Count, void* UserData)
{
	FCurlHttpRequest* Request = static_cast<FCurlHttpRequest*>(UserData);
	const size_t Total = Size * Count;
	size_t Length = Total;
	// "ETag: x\r\n" is 9 bytes and 7 after trimming. The blank line that ends a header block trims
	// to 0 and is not stored. The return value stays the full 9, because 7 would abort the
	// transfer.
	while (Length > 0 && (Data[Length - 1] == '\r' || Data[Length - 1] == '\n'))
	{
		--Length;
	}
	if (Length > 0 && !Request->Response->AddHeaderLine(FString(static_cast<int32>(Length), Data)))
	{
		return 0;
	}
	return Total;
}

void FCurlHttpRequest::FinishTransfer(CURLcode Result)
{
	const FCurlFunctions& Curl = FCurlLibrary::Get().Api();
	long Code = 0;
	// Read before ReleaseTransfer destroys the handle. Code stays 0 when no response came.
	Curl.EasyGetinfo(EasyHandle, CURLINFO_RESPONSE_CODE, &Code);
	Response->SetResponseCode(static_cast<int32>(Code));
	ReleaseTransfer();
	if (Result == CURLE_OK)
	{
		// Success means the exchange completed, whatever the server answered: a 404 also ends
		// here, with 404 as its response code.
		Status = EHttpRequestStatus::Succeeded;
		bConnectedSuccessfully = true;
	}
	else
	{
		Status = IsConnectionError(Result) ? EHttpRequestStatus::Failed_ConnectionError : EHttpRequestStatus::Failed;
		bConnectedSuccessfully = false;
		const bool bTooLarge = bBodyTooLarge || Result == CURLE_FILESIZE_EXCEEDED;
		Fail(bTooLarge ? FString::Printf(TEXT("the response body is larger than %lld bytes"), static_cast<long long>(BodyLimit)) : FString(Curl.EasyStrerror(Result)));
	}
	// Only marked here, inside the manager's polling loop; the delegate runs from
	// DeliverCompletions later in the same Tick.
	bCompletionPending = true;
}

void FCurlHttpRequest::FailWithoutTransfer(const FString& Reason)
{
	ReleaseTransfer();
	Status = EHttpRequestStatus::Failed;
	bConnectedSuccessfully = false;
	bCompletionPending = true;
	Fail(Reason);
}

// One line per failed request. Never the query, a header or the body: they may carry tokens.
void FCurlHttpRequest::Fail(const FString& Reason)
{
	UE_LOG(LogHttp, Warning, TEXT("%s %s failed: %s"), *Verb, *PathForLog(URL), *Reason);
}

void FCurlHttpRequest::CancelRequest()
{
	// A request that has finished keeps its outcome. Otherwise the delegate does not run inside
	// this call but when the manager next delivers completions.
	if (Status != EHttpRequestStatus::Processing || bCompletionPending)
	{
		return;
	}
	FailWithoutTransfer(TEXT("cancelled"));
}

void FCurlHttpRequest::Tick(float DeltaSeconds)
{
	if (Status == EHttpRequestStatus::Processing)
	{
		ElapsedTime += DeltaSeconds;
	}
}

// A failed request hands over no response: whatever arrived is incomplete.
void FCurlHttpRequest::DeliverCompletion()
{
	// Cleared before the delegate runs, or ProcessRequest would refuse a restart from inside it.
	bCompletionPending = false;
	if (!bConnectedSuccessfully)
	{
		Response.Reset();
	}
	CompleteDelegate.ExecuteIfBound(SharedThis(this), Response, bConnectedSuccessfully);
}

void FCurlHttpRequest::Abandon()
{
	// Used at shutdown: unbinding drops the delegate without calling it, so the caller hears
	// nothing more of this request.
	ReleaseTransfer();
	CompleteDelegate.Unbind();
	bCompletionPending = false;
	if (Status == EHttpRequestStatus::Processing)
	{
		Status = EHttpRequestStatus::Failed;
	}
}

void FCurlHttpRequest::ReleaseTransfer()
{
	// A handle or a header list exists only once the transport is loaded.
	if (EasyHandle == nullptr && HeaderList == nullptr)
	{
		return;
	}
	const FCurlFunctions& Curl = FCurlLibrary::Get().Api();
	if (EasyHandle != nullptr)
	{
		// libcurl wants a handle out of the multi handle before its cleanup, and the header list
		// freed only after the handle that uses it. Both pointers are nulled, so a repeated call
		// does nothing.
		FHttpModule::Get().GetHttpManager().RemoveTransfer(EasyHandle);
		Curl.EasyCleanup(EasyHandle);
		EasyHandle = nullptr;
	}
	if (HeaderList != nullptr)
	{
		Curl.SlistFreeAll(HeaderList);
		HeaderList = nullptr;
	}
}
