#include "HttpManager.h"

#include "CurlHttpRequest.h"

FHttpManager::FHttpManager()
{
	MultiHandle = curl_multi_init();
}

FHttpManager::~FHttpManager()
{
	Shutdown();
	if (MultiHandle != nullptr)
	{
		curl_multi_cleanup(static_cast<CURLM*>(MultiHandle));
	}
}

void FHttpManager::AddRequest(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request)
{
	Requests.Add(Request);
}

bool FHttpManager::AddTransfer(void* EasyHandle)
{
	return MultiHandle != nullptr && curl_multi_add_handle(static_cast<CURLM*>(MultiHandle), static_cast<CURL*>(EasyHandle)) == CURLM_OK;
}

void FHttpManager::RemoveTransfer(void* EasyHandle)
{
	if (MultiHandle != nullptr)
	{
		curl_multi_remove_handle(static_cast<CURLM*>(MultiHandle), static_cast<CURL*>(EasyHandle));
	}
}

void FHttpManager::Tick(float DeltaSeconds)
{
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
	CURLM* Multi = static_cast<CURLM*>(MultiHandle);
	int Running = 0;
	curl_multi_perform(Multi, &Running);
	int Left = 0;
	while (CURLMsg* Message = curl_multi_info_read(Multi, &Left))
	{
		if (Message->msg != CURLMSG_DONE)
		{
			continue;
		}
		const CURLcode Result = Message->data.result;
		FCurlHttpRequest* Request = nullptr;
		curl_easy_getinfo(Message->easy_handle, CURLINFO_PRIVATE, &Request);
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
	TArray<TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>> Dropped = MoveTemp(Requests);
	Requests.Reset();
	for (const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request : Dropped)
	{
		Request->Abandon();
	}
}
