#pragma once

#include "CoreMinimal.h"
#include "SocialChallengeGeneratedLoadoutState.generated.h"

// The loadout a daily challenge generated for the player.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeGeneratedLoadoutState
{
	GENERATED_BODY()

	bool operator==(const FSocialChallengeGeneratedLoadoutState& Other) const = default;
};
