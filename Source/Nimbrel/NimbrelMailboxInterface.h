#pragma once

#include "CoreMinimal.h"
#include "NimbrelError.h"
#include "NimbrelMailboxTypes.h"

class INimbrelModuleInterface;

namespace Nimbrel
{
// Short messages in players' mailboxes ("boxes").
class NIMBREL_API FMailboxInterface : public TSharedFromThis<FMailboxInterface, ESPMode::ThreadSafe>
{
public:
	explicit FMailboxInterface(INimbrelModuleInterface* InModule)
		: Module(InModule)
	{
	}

	bool SendMessage(const FMailbox_SendMessageOptions& Options, TNimbrelCallback<FMailbox_Message> Callback);
	bool ListMessages(const FMailbox_ListMessagesOptions& Options, TNimbrelCallback<FMailbox_OnListMessagesCompleteCallbackInfo> Callback);
	bool DeleteMessage(const FMailbox_DeleteMessageOptions& Options, TNimbrelCallback<FMailbox_OnDeleteMessageCompleteCallbackInfo> Callback);
	bool BatchDeleteMessages(const FMailbox_BatchDeleteMessagesOptions& Options, TNimbrelCallback<FMailbox_OnBatchDeleteMessagesCompleteCallbackInfo> Callback);

	INimbrelModuleInterface* Module = nullptr;

private:
	template <typename ResultType>
	bool Send(const TCHAR* Verb, const TCHAR* Path, const TMap<FString, FString>& PathParams, const TArray<TPair<FString, FString>>& Query, const FString* Body, TNimbrelCallback<ResultType> Callback);
};
}
