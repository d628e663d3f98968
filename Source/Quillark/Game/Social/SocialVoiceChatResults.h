#pragma once

#include "CoreMinimal.h"
#include "SocialVoiceChatResults.generated.h"

// The records of the voice requests, each held by its task (see USocialVoiceChatManager).

// The id a request made (a channel's or a group's).
USTRUCT()
struct QUILLARK_API FSocialIDResult
{
	GENERATED_BODY()

	UPROPERTY()
	FString Id;
};

USTRUCT()
struct QUILLARK_API FSocialEmptyResult
{
	GENERATED_BODY()
};
