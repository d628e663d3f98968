/*
 * Declares an identity whose state is one status, one pending flag and one id for local user 0.
 * Login sets the pending flag and its queued completion clears it and settles the status, which
 * the query methods then read.
 */
#pragma once

#include "CoreMinimal.h"
#include "Containers/RecordedCalls.h"
#include "Interfaces/OnlineIdentityInterface.h"

class FOnlineAsyncQueue;
class FOnlineSubsystemEpic;

// User 0 of the Epic stand-in: signed out until a "SteamSessionTicket" login, which completes on
// the next pump under an id new to the run.
class FOnlineIdentityEpic final : public IOnlineIdentity
{
public:
	FOnlineIdentityEpic(FOnlineAsyncQueue& InQueue, FOnlineSubsystemEpic& InSubsystem, bool bInLoginFails);

	virtual bool Login(int32 LocalUserNum, const FOnlineAccountCredentials& AccountCredentials) override;
	virtual ELoginStatus GetLoginStatus(int32 LocalUserNum) const override;
	virtual ELoginStatus GetLoginStatus(const FUniqueNetId& UserId) const override;
	virtual FUniqueNetIdPtr GetUniquePlayerId(int32 LocalUserNum) const override;
	virtual FUniqueNetIdPtr CreateUniquePlayerId(const FString& Str) override;
	virtual FString GetPlayerNickname(int32 LocalUserNum) const override;
	virtual FString GetPlayerNickname(const FUniqueNetId& UserId) const override;
	// No token is held for any user, so this is empty even after a login, and RequestFreshToken
	// reports failure.
	virtual FString GetAuthToken(int32 LocalUserNum) const override { return FString(); }
	virtual void RequestFreshToken(int32 LocalUserNum, const FOnRequestFreshTokenCompleteDelegate& Delegate) override;
	virtual void GetUserPrivilege(const FUniqueNetId& LocalUserId, EUserPrivileges::Type Privilege, const FOnGetUserPrivilegeCompleteDelegate& Delegate) override;
	virtual FString GetAuthType() const override { return TEXT("Epic"); }

private:
	// References, not owners: the subsystem passes in its own queue and itself, and both must
	// outlive this object.
	FOnlineAsyncQueue& Queue;
	FOnlineSubsystemEpic& Subsystem;
	bool bLoginFails = false;
	// True from an accepted Login until its completion runs; a second Login in between returns
	// false.
	bool bLoginPending = false;
	ELoginStatus Status = ELoginStatus::NotLoggedIn;
	FUniqueNetIdRef UserId;
};
