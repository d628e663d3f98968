/*
 * Drives every transfer through one libcurl multi handle from Tick on the game thread. Other
 * threads only add to QueuedStarts, the one list under a lock. Each Tick starts the queued
 * requests, advances their clocks, lets libcurl work, and then runs the completions. Requests
 * holds shared references, which keep a request alive until its completion even if the caller has
 * let go of it.
 */
#include "HttpManager.h"

#include "CurlFunctions.h"
#include "CurlHttpRequest.h"
#include "CurlLibrary.h"
#include "Misc/ScopeLock.h"

FHttpManager::FHttpManager() = default;

FHttpManager::~FHttpManager()
{
	// Abandoning the requests takes their easy handles out of the multi handle, which has to
	// happen before its cleanup.
	Shutdown();
	if (MultiHandle != nullptr)
	{
		FCurlLibrary::Get().Api().MultiCleanup(static_cast<CURLM*>(MultiHandle));
	}
}

void FHttpManager::AddRequest(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request)
{
	Requests.Add(Request);
}

// The multi handle is made with the first transfer, so a process that never sends a request
// never opens the transport.
bool FHttpManager::AddTransfer(void* EasyHandle)
{
	const FCurlLibrary& Curl = FCurlLibrary::Get();
	if (!Curl.IsLoaded())
	{
		return false;
	}
	if (MultiHandle == nullptr)
	{
		MultiHandle = Curl.Api().MultiInit();
	}
	return MultiHandle != nullptr && Curl.Api().MultiAddHandle(static_cast<CURLM*>(MultiHandle), static_cast<CURL*>(EasyHandle)) == CURLM_OK;
}

void FHttpManager::RemoveTransfer(void* EasyHandle)
{
	if (MultiHandle != nullptr)
	{
		FCurlLibrary::Get().Api().MultiRemoveHandle(static_cast<CURLM*>(MultiHandle), static_cast<CURL*>(EasyHandle));
	}
}

void FHttpManager::QueueStart(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request)
{
	FScopeLock Lock(&QueuedStartsLock);
	QueuedStarts.Add(Request);
}

void FHttpManager::StartQueuedRequests()
{
	TArray<TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>> Starting;
	{
		// The queue is emptied under the lock but started outside it, so other threads need not
		// wait while transfers are set up.
		FScopeLock Lock(&QueuedStartsLock);
		Starting = MoveTemp(QueuedStarts);
		QueuedStarts.Reset();
	}
	for (const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request : Starting)
	{
		Request->StartOnGameThread();
	}
}

void FHttpManager::Tick(float DeltaSeconds)
{
	// With this order a request that is refused at its start still gets its completion in the same
	// Tick.
	StartQueuedRequests();
	for (const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request : Requests)
	{
		Request->Tick(DeltaSeconds);
	}
	PollTransfers();
	DeliverCompletions();
}

void FHttpManager::PollTransfers()
{
	if (MultiHandle == nullptr)
	{
		return;
	}
	const FCurlFunctions& Curl = FCurlLibrary::Get().Api();
	CURLM* Multi = static_cast<CURLM*>(MultiHandle);
	int Running = 0;
	// Does what can be done without waiting and returns, so the frame is not held up by the
	// network.
	Curl.MultiPerform(Multi, &Running);
	int Left = 0;
	while (CURLMsg* Message = Curl.MultiInfoRead(Multi, &Left))
	{
		if (Message->msg != CURLMSG_DONE)
		{
			continue;
		}
		// Copied first: FinishTransfer removes the easy handle, and the message is no longer valid
		// after that.
		const CURLcode Result = Message->data.result;
		FCurlHttpRequest* Request = nullptr;
		Curl.EasyGetinfo(Message->easy_handle, CURLINFO_PRIVATE, &Request);
		if (Request != nullptr)
		{
			Request->FinishTransfer(Result);
		}
	}
}

// Finished requests leave the list before their completions run, so a completion may start new
// requests (or restart its own).
void FHttpManager::DeliverCompletions()
{
	TArray<TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>> Finished;
	TArray<TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>> Remaining;
	for (const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request : Requests)
	{
		(Request->IsCompletionPending() ? Finished : Remaining).Add(Request);
	}
	if (Finished.Num() == 0)
	{
		return;
	}
	Requests = MoveTemp(Remaining);
	for (const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request : Finished)
	{
		Request->DeliverCompletion();
	}
}

void FHttpManager::Shutdown()
{
	{
		FScopeLock Lock(&QueuedStartsLock);
		for (const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request : QueuedStarts)
		{
			Request->Abandon();
		}
		QueuedStarts.Reset();
	}
	// Moved out first, so nothing that runs while delegates are unbound can change the list being
	// walked. A second call, as from the destructor, finds both lists empty.
	TArray<TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>> Dropped = MoveTemp(Requests);
	Requests.Reset();
	for (const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request : Dropped)
	{
		Request->Abandon();
	}
}
