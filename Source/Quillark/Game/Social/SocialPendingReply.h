#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialCorpseReplyData.h"
#include "SocialPendingReply.generated.h"

// A reply waiting to be sent to the owner of the corpse it answers.
USTRUCT()
struct QUILLARK_API FSocialPendingReply
{
	GENERATED_BODY()

	UPROPERTY()
	FString TargetAccountId;

	UPROPERTY()
	FSocialCorpseReplyData Reply;
};
