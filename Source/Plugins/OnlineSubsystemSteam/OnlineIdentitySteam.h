#pragma once

#include "CoreMinimal.h"
#include "Interfaces/OnlineIdentityInterface.h"

class FOnlineAsyncQueue;
class FSteamStandInClient;

// The stand-in client's user as local user 0: logged in from the start (Steam.StandIn.Logout
// and Login change it, with the status event), the persona as nickname, the run's token, and
// privileges granted unless -SteamPrivilegeResult= says otherwise. Completions come on the
// next pump.
class FOnlineIdentitySteam final : public IOnlineIdentity
{
public:
	FOnlineIdentitySteam(FOnlineAsyncQueue& InQueue, FSteamStandInClient& InClient);

	virtual bool Login(int32 LocalUserNum, const FOnlineAccountCredentials& AccountCredentials) override;
	virtual ELoginStatus GetLoginStatus(int32 LocalUserNum) const override;
	virtual ELoginStatus GetLoginStatus(const FUniqueNetId& UserId) const override;
	virtual FUniqueNetIdPtr GetUniquePlayerId(int32 LocalUserNum) const override;
	virtual FUniqueNetIdPtr CreateUniquePlayerId(const FString& Str) override;
	virtual FString GetPlayerNickname(int32 LocalUserNum) const override;
	virtual FString GetPlayerNickname(const FUniqueNetId& UserId) const override;
	virtual FString GetAuthToken(int32 LocalUserNum) const override;
	virtual void RequestFreshToken(int32 LocalUserNum, const FOnRequestFreshTokenCompleteDelegate& Delegate) override;
	virtual void GetUserPrivilege(const FUniqueNetId& LocalUserId, EUserPrivileges::Type Privilege, const FOnGetUserPrivilegeCompleteDelegate& Delegate) override;
	virtual FString GetAuthType() const override { return TEXT("Steam"); }

	// The client logged in or out: the status event for user 0.
	void NotifyLoginChanged(bool bLoggedIn);

private:
	bool IsOwnId(const FUniqueNetId& UserId) const;

	FOnlineAsyncQueue& Queue;
	FSteamStandInClient& Client;
	FUniqueNetIdRef UserId;
};
