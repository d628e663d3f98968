#pragma once

#include "CoreMinimal.h"
#include "SocialGetServerConfigResult.generated.h"

// The server configuration's text exactly as the services sent it.
USTRUCT()
struct QUILLARK_API FSocialGetServerConfigResult
{
	GENERATED_BODY()

	UPROPERTY()
	FString ConfigData;
};
