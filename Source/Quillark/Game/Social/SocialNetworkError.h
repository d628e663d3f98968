#pragma once

#include "CoreMinimal.h"
#include "SocialNetworkError.generated.h"

// Why co-op ended or could not start, as the social layer reports it to the player.
UENUM(BlueprintType)
enum class ESocialNetworkError : uint8
{
	NetDriverError = 0,
	NetConnectionToHostLost = 1,
	NetConnectionToHostTimeout = 2,
	NetConnectionToHostFailed = 3,
	NetFailureReceived = 4,
	NetVersionMismatch = 5,
	GameNotJoinable = 6,
	GameMultiplayerNotUnlocked = 7,
	SessionJoinFailed = 8,
	PartyJoinFailed = 9,
	LostKlnConnection = 10,
	UnableToConnectToKln = 11,
	GenericError = 12,
	LostSteamConnection = 13,
	UnableToConnectToSteam = 14,
};
