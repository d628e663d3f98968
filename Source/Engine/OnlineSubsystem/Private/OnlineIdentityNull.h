#pragma once

#include "CoreMinimal.h"
#include "Interfaces/OnlineIdentityInterface.h"

class FOnlineAsyncQueue;

// Local users with no platform: a login signs the user in on the next pump under an id new to
// this object; every privilege is granted to a signed-in user; there are no tokens.
class FOnlineIdentityNull final : public IOnlineIdentity
{
public:
	FOnlineIdentityNull(FOnlineAsyncQueue& InQueue, FName InSubsystemName, bool bLogInFirstUser);

	virtual bool Login(int32 LocalUserNum, const FOnlineAccountCredentials& AccountCredentials) override;
	virtual ELoginStatus GetLoginStatus(int32 LocalUserNum) const override;
	virtual ELoginStatus GetLoginStatus(const FUniqueNetId& UserId) const override;
	virtual FUniqueNetIdPtr GetUniquePlayerId(int32 LocalUserNum) const override;
	virtual FUniqueNetIdPtr CreateUniquePlayerId(const FString& Str) override;
	virtual FString GetPlayerNickname(int32 LocalUserNum) const override;
	virtual FString GetPlayerNickname(const FUniqueNetId& UserId) const override;
	virtual FString GetAuthToken(int32 LocalUserNum) const override { return FString(); }
	virtual void RequestFreshToken(int32 LocalUserNum, const FOnRequestFreshTokenCompleteDelegate& Delegate) override;
	virtual void GetUserPrivilege(const FUniqueNetId& LocalUserId, EUserPrivileges::Type Privilege, const FOnGetUserPrivilegeCompleteDelegate& Delegate) override;
	virtual FString GetAuthType() const override { return TEXT("Null"); }

private:
	struct FLocalUser
	{
		ELoginStatus Status = ELoginStatus::NotLoggedIn;
		FUniqueNetIdPtr Id;
		FString Nickname;
		bool bLoginPending = false;
	};

	const FLocalUser* FindUser(const FUniqueNetId& UserId) const;
	FUniqueNetIdRef NewUserId() const;
	static FString DefaultNickname();

	FOnlineAsyncQueue& Queue;
	FName SubsystemName;
	FLocalUser Users[MAX_LOCAL_PLAYERS];
};
