#pragma once

#include "CoreMinimal.h"
#include "SocialPartyResults.generated.h"

// The local state of a party; a party without an entry does not exist here.
UENUM(BlueprintType)
enum class ESocialPartyState : uint8
{
	DoesNotExist = 0,
	Creating = 1,
	Joining = 2,
	Leaving = 3,
	Destroying = 4,
	Matchmaking = 5,
	Active = 6,
};

// The records of the party requests, each held by its task.
USTRUCT()
struct QUILLARK_API FSocialCreatePartyResult
{
	GENERATED_BODY()
};

USTRUCT()
struct QUILLARK_API FSocialJoinPartyResult
{
	GENERATED_BODY()
};

USTRUCT()
struct QUILLARK_API FSocialLeavePartyResult
{
	GENERATED_BODY()
};

USTRUCT()
struct QUILLARK_API FSocialMatchmakePartyResult
{
	GENERATED_BODY()
};
