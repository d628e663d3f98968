#pragma once

#include "CoreMinimal.h"
#include "SocialMultiplayerState.generated.h"

// The co-op state of the social manager; only the values the game reads by name are listed.
UENUM(BlueprintType)
enum class ESocialMultiplayerState : uint8
{
	None = 0,
	Offline = 1,
	JoiningGameSession = 6,
	JoiningParty = 7,
	WaitingForPartyData = 8,
	Online = 9,
	Matchmaking = 14,
	JoiningVoiceChat = 16,
	RegisteringVoiceChatSession = 20,
};
