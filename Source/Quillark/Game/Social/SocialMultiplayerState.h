#pragma once

#include "CoreMinimal.h"
#include "SocialMultiplayerState.generated.h"

// The co-op state of the social manager; each value past Unknown has one handler
// (SocialMultiplayerStates.h).
UENUM(BlueprintType)
enum class ESocialMultiplayerState : uint8
{
	Unknown = 0,
	Offline = 1,
	CreatingParty = 2,
	CreatingGameSession = 3,
	LeavingParty = 4,
	LeavingGameSession = 5,
	JoiningGameSession = 6,
	JoiningParty = 7,
	WaitingForPartyData = 8,
	Online = 9,
	CreatingMatch = 10,
	EndingMatch = 11,
	AddPlayerToMatch = 12,
	RemovePlayerFromMatch = 13,
	Matchmaking = 14,
	RetryTimeout = 15,
	JoiningVoiceChat = 16,
	CreatingVoiceChat = 17,
	LeavingVoiceChat = 18,
	DeleteVoiceChat = 19,
	RegisteringVoiceChatSession = 20,
};
