#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SocialChallengeGameMode.generated.h"

// The play mode of a daily-challenge run, announced by the challenge manager when the run
// begins and ends.
UCLASS(Blueprintable)
class QUILLARK_API USocialChallengeGameMode : public UObject
{
	GENERATED_BODY()
};
