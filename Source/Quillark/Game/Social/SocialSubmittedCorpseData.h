#pragma once

#include "CoreMinimal.h"
#include "SocialSubmittedCorpseData.generated.h"

// What a corpse upload answers: nothing beyond its success.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialSubmittedCorpseData
{
	GENERATED_BODY()
};
