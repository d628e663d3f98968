#pragma once

#include "CoreMinimal.h"

#include "NimbrelMailboxTypes.generated.h"

USTRUCT()
struct NIMBREL_API FMailbox_Message
{
	GENERATED_BODY()

	UPROPERTY()
	FString name;

	UPROPERTY()
	FString id;

	UPROPERTY()
	FString sender;

	UPROPERTY()
	FString createTime;

	UPROPERTY()
	FString data;
};

USTRUCT()
struct NIMBREL_API FMailbox_SendMessageOptions
{
	GENERATED_BODY()

	UPROPERTY()
	FString data;

	UPROPERTY()
	FString recipient;
};

USTRUCT()
struct NIMBREL_API FMailbox_BatchDeleteMessagesOptions
{
	GENERATED_BODY()

	// Path only.
	FString recipient;

	UPROPERTY()
	TArray<FString> ids;
};

struct FMailbox_ListMessagesOptions
{
	FString recipient;
	int32 pageSize = 0;
	FString pageToken;
};

struct FMailbox_DeleteMessageOptions
{
	FString recipient;
	FString messageId;
};

USTRUCT()
struct NIMBREL_API FMailbox_OnListMessagesCompleteCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FMailbox_Message> messages;

	UPROPERTY()
	FString nextPageToken;
};

USTRUCT()
struct NIMBREL_API FMailbox_OnDeleteMessageCompleteCallbackInfo
{
	GENERATED_BODY()
};

USTRUCT()
struct NIMBREL_API FMailbox_OnBatchDeleteMessagesCompleteCallbackInfo
{
	GENERATED_BODY()
};
