#pragma once

#include "CoreMinimal.h"
#include "OnlineDelegateMacros.h"
#include "OnlineSubsystemTypes.h"

DECLARE_MULTICAST_DELEGATE_FourParams(FOnLoginComplete, int32 /*LocalUserNum*/, bool /*bWasSuccessful*/, const FUniqueNetId& /*UserId*/, const FString& /*Error*/);
using FOnLoginCompleteDelegate = FOnLoginComplete::FDelegate;
DECLARE_MULTICAST_DELEGATE_FourParams(FOnLoginStatusChanged, int32 /*LocalUserNum*/, ELoginStatus /*OldStatus*/, ELoginStatus /*NewStatus*/, const FUniqueNetId& /*NewId*/);
using FOnLoginStatusChangedDelegate = FOnLoginStatusChanged::FDelegate;

// What a user may do on the platform.
namespace EUserPrivileges
{
enum Type : uint8
{
	CanPlay = 0,
	CanPlayOnline = 1,
	CanCommunicateOnline = 2,
};
}

// Why a privilege is refused: a set of these bits, 0 when it is granted.
namespace EPrivilegeResults
{
enum Type : uint32
{
	NoFailures = 0,
	RequiredPatchAvailable = 1 << 0,
	RequiredSystemUpdate = 1 << 1,
	AgeRestrictionFailure = 1 << 2,
	AccountTypeFailure = 1 << 3,
	UserNotFound = 1 << 4,
	UserNotLoggedIn = 1 << 5,
	ChatRestriction = 1 << 6,
	UGCRestriction = 1 << 7,
	GenericFailure = 1 << 8,
	OnlinePlayRestricted = 1 << 9,
};
}

DECLARE_DELEGATE_ThreeParams(FOnGetUserPrivilegeCompleteDelegate, const FUniqueNetId& /*LocalUserId*/, EUserPrivileges::Type /*Privilege*/, uint32 /*PrivilegeResults*/);
DECLARE_DELEGATE_TwoParams(FOnRequestFreshTokenCompleteDelegate, bool /*bWasSuccessful*/, const FString& /*Token*/);

// Sign-in of local users on a platform. Login results and status changes arrive through the
// per-user notifications, on the game thread.
class ONLINESUBSYSTEM_API IOnlineIdentity
{
public:
	static constexpr int32 MaxLocalPlayers = MAX_LOCAL_PLAYERS;

	virtual ~IOnlineIdentity() = default;

	DEFINE_ONLINE_PLAYER_DELEGATE(MAX_LOCAL_PLAYERS, OnLoginComplete);
	DEFINE_ONLINE_PLAYER_DELEGATE(MAX_LOCAL_PLAYERS, OnLoginStatusChanged);

	// Starts a login; false when it could not be started (no notification follows then).
	virtual bool Login(int32 LocalUserNum, const FOnlineAccountCredentials& AccountCredentials) = 0;
	virtual ELoginStatus GetLoginStatus(int32 LocalUserNum) const = 0;
	virtual ELoginStatus GetLoginStatus(const FUniqueNetId& UserId) const = 0;
	// Null for a user who is not signed in.
	virtual FUniqueNetIdPtr GetUniquePlayerId(int32 LocalUserNum) const = 0;
	// Null when the text is no id of this platform.
	virtual FUniqueNetIdPtr CreateUniquePlayerId(const FString& Str) = 0;
	virtual FString GetPlayerNickname(int32 LocalUserNum) const = 0;
	virtual FString GetPlayerNickname(const FUniqueNetId& UserId) const = 0;
	virtual FString GetAuthToken(int32 LocalUserNum) const = 0;
	// Asks the platform for a new token; the completion comes on a later frame.
	virtual void RequestFreshToken(int32 LocalUserNum, const FOnRequestFreshTokenCompleteDelegate& Delegate) = 0;
	virtual void GetUserPrivilege(const FUniqueNetId& LocalUserId, EUserPrivileges::Type Privilege, const FOnGetUserPrivilegeCompleteDelegate& Delegate) = 0;
	virtual FString GetAuthType() const { return FString(); }
};

using IOnlineIdentityPtr = TSharedPtr<IOnlineIdentity, ESPMode::ThreadSafe>;
