#pragma once

#include "CoreMinimal.h"
#include "OnlineSubsystemTypes.h"
#include "SocialMatchResults.generated.h"

// The records of the match requests, each held by its task (see UCorvainSocialManager).

USTRUCT()
struct QUILLARK_API FSocialCreateMatchResult
{
	GENERATED_BODY()

	UPROPERTY()
	FString MatchId;

	// The players the service put into the new match.
	TArray<FUniqueNetIdPtr> Players;
};

USTRUCT()
struct QUILLARK_API FSocialEndMatchResult
{
	GENERATED_BODY()
};

USTRUCT()
struct QUILLARK_API FSocialAddPlayerToMatchResult
{
	GENERATED_BODY()
};

USTRUCT()
struct QUILLARK_API FSocialRemovePlayerFromMatchResult
{
	GENERATED_BODY()
};
