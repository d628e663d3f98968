#pragma once

#include "CoreMinimal.h"
#include "SocialIdentityResults.generated.h"

// The records of the identity requests, each held by its task (see UCorvainSocialManager).

USTRUCT()
struct QUILLARK_API FSocialGetFriendsListResult
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FString> Friends;
};

USTRUCT()
struct QUILLARK_API FSocialGetBlockListResult
{
	GENERATED_BODY()

	UPROPERTY()
	TSet<FString> BlockList;
};

USTRUCT()
struct QUILLARK_API FSocialGetCommunicationRestrictionsResult
{
	GENERATED_BODY()

	UPROPERTY()
	bool bRestricted = false;
};

// A platform's profile of the player, zero by default; matchmaking reads two of its numbers.
USTRUCT()
struct QUILLARK_API FSocialGetAdvancedProfileResult
{
	GENERATED_BODY()

	UPROPERTY()
	int32 Confidence = 0;

	UPROPERTY()
	int32 PercentileRank = 0;
};
