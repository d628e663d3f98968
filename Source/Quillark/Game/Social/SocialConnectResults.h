#pragma once

#include "CoreMinimal.h"
#include "SocialConnectResults.generated.h"

// The records of the connection requests, each held by its task (see UCorvainSocialManager).

USTRUCT()
struct QUILLARK_API FSocialConnectResult
{
	GENERATED_BODY()

	// The platform client was ready when connecting.
	UPROPERTY()
	bool bMultiplayerFeaturesAvailable = false;
};

USTRUCT()
struct QUILLARK_API FSocialDisconnectResult
{
	GENERATED_BODY()
};

USTRUCT()
struct QUILLARK_API FSocialCheckConnectionResult
{
	GENERATED_BODY()
};
