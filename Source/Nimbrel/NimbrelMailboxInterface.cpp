#include "NimbrelMailboxInterface.h"

#include "INimbrelModuleInterface.h"
#include "NimbrelRequest.h"

namespace
{
TMap<FString, FString> BoxPath(const FString& Recipient)
{
	TMap<FString, FString> PathParams;
	PathParams.Add(TEXT("recipient"), Recipient);
	return PathParams;
}
}

namespace Nimbrel
{
template <typename ResultType>
bool FMailboxInterface::Send(const TCHAR* Verb, const TCHAR* Path, const TMap<FString, FString>& PathParams, const TArray<TPair<FString, FString>>& Query, const FString* Body, TNimbrelCallback<ResultType> Callback)
{
	if (FNimbrelRequest::RefuseDotSegments(PathParams, Callback))
	{
		return false;
	}
	FHttpRequestRef Request = FNimbrelRequest::Create(Verb, FString(TEXT("/gs-quillark/messages/v1/ns/main")) + Path, PathParams, Query);
	Module->ApplyAuthorizationHeader(Request);
	if (Body != nullptr)
	{
		FNimbrelRequest::SetJsonBody(Request, *Body);
	}
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FMailboxInterface::SendMessage(const FMailbox_SendMessageOptions& Options, TNimbrelCallback<FMailbox_Message> Callback)
{
	const FString Body = FNimbrelRequest::MakeJsonBody(Options);
	return Send(TEXT("POST"), TEXT(":send"), {}, {}, &Body, MoveTemp(Callback));
}

bool FMailboxInterface::ListMessages(const FMailbox_ListMessagesOptions& Options, TNimbrelCallback<FMailbox_OnListMessagesCompleteCallbackInfo> Callback)
{
	TArray<TPair<FString, FString>> Query;
	if (Options.pageSize > 0)
	{
		Query.Emplace(TEXT("pageSize"), LexToString(Options.pageSize));
	}
	if (!Options.pageToken.IsEmpty())
	{
		Query.Emplace(TEXT("pageToken"), Options.pageToken);
	}
	return Send(TEXT("GET"), TEXT("/boxes/{recipient}/messages"), BoxPath(Options.recipient), Query, nullptr, MoveTemp(Callback));
}

bool FMailboxInterface::DeleteMessage(const FMailbox_DeleteMessageOptions& Options, TNimbrelCallback<FMailbox_OnDeleteMessageCompleteCallbackInfo> Callback)
{
	TMap<FString, FString> PathParams = BoxPath(Options.recipient);
	PathParams.Add(TEXT("messageId"), Options.messageId);
	return Send(TEXT("DELETE"), TEXT("/boxes/{recipient}/messages/{messageId}"), PathParams, {}, nullptr, MoveTemp(Callback));
}

bool FMailboxInterface::BatchDeleteMessages(const FMailbox_BatchDeleteMessagesOptions& Options, TNimbrelCallback<FMailbox_OnBatchDeleteMessagesCompleteCallbackInfo> Callback)
{
	const FString Body = FNimbrelRequest::MakeJsonBody(Options);
	return Send(TEXT("POST"), TEXT("/boxes/{recipient}/messages:batchDelete"), BoxPath(Options.recipient), {}, &Body, MoveTemp(Callback));
}
}
