#pragma once

#include "CoreMinimal.h"
#include "InviteDecideType.generated.h"

// The player's answer to a co-op invitation.
UENUM(BlueprintType)
enum class EInviteDecideType : uint8
{
	None = 0,
	Accept = 1,
	Reject = 2,
};
