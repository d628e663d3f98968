/*
 * Holds the presence types: the status a user publishes, and the wider record that wraps a status
 * with flags about being online, playing and joinable. Publishing takes only the status.
 */
#pragma once

#include "CoreMinimal.h"
#include "OnlineKeyValuePair.h"
#include "OnlineSubsystemTypes.h"

namespace EOnlinePresenceState
{
enum Type : uint8
{
	Online,
	Offline,
	Away,
	ExtendedAway,
	DoNotDisturb,
	Chat,
};
}

using FPresenceProperties = TMap<FString, FVariantData>;

// What a user tells others they are doing.
struct FOnlineUserPresenceStatus
{
	FString StatusStr;
	// Set explicitly because Online is the first enumerator: a zeroed value would show a user as
	// online.
	EOnlinePresenceState::Type State = EOnlinePresenceState::Offline;
	FPresenceProperties Properties;
};

// All flags start false, so a record nobody has filled in claims nothing about the user.
struct FOnlineUserPresence
{
	FOnlineUserPresenceStatus Status;
	bool bIsOnline = false;
	bool bIsPlaying = false;
	bool bIsPlayingThisGame = false;
	bool bIsJoinable = false;
	bool bHasVoiceSupport = false;
};

DECLARE_DELEGATE_TwoParams(FOnPresenceTaskCompleteDelegate, const FUniqueNetId& /*UserId*/, const bool /*bWasSuccessful*/);

class ONLINESUBSYSTEM_API IOnlinePresence
{
public:
	virtual ~IOnlinePresence() = default;

	// The completion, when bound, comes on a later frame.
	virtual void SetPresence(const FUniqueNetId& User, const FOnlineUserPresenceStatus& Status, const FOnPresenceTaskCompleteDelegate& Delegate = FOnPresenceTaskCompleteDelegate()) = 0;
};

using IOnlinePresencePtr = TSharedPtr<IOnlinePresence, ESPMode::ThreadSafe>;
