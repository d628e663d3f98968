/*
 * Data of the voice-token calls as reflected structs: the options go out as JSON, each callback
 * info carries one token.
 */
#pragma once

#include "CoreMinimal.h"

#include "NimbrelVivoxTypes.generated.h"

USTRUCT()
struct NIMBREL_API FVivox_JoinChannelOptions
{
	GENERATED_BODY()

	UPROPERTY()
	FString channelId;
};

USTRUCT()
struct NIMBREL_API FVivox_OnJoinVivoxCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	FString token;
};

USTRUCT()
struct NIMBREL_API FVivox_OnJoinChannelCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	FString token;
};
