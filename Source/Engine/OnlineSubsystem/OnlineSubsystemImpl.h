#pragma once

#include "CoreMinimal.h"
#include "OnlineSubsystem.h"

// A subsystem with no platform behind it: an identity interface whose logins complete only
// when triggered, and a record of the authentication requests made. "Null" is one of these;
// tests make their own under other names.
class ONLINESUBSYSTEM_API FOnlineSubsystemImpl : public IOnlineSubsystem
{
public:
	explicit FOnlineSubsystemImpl(FName InSubsystemName, const FString& InAppId = FString());

	virtual FName GetSubsystemName() const override { return SubsystemName; }
	virtual IOnlineIdentityPtr GetIdentityInterface() const override { return Identity; }
	virtual FString GetAppId() const override { return AppId; }
	virtual EOnlineEnvironment::Type GetOnlineEnvironment() const override { return Environment; }
	virtual void RequestAuthentication() override { ++AuthenticationRequests; }

	void SetOnlineEnvironment(EOnlineEnvironment::Type InEnvironment) { Environment = InEnvironment; }
	int32 GetAuthenticationRequests() const { return AuthenticationRequests; }

private:
	FName SubsystemName;
	FString AppId;
	IOnlineIdentityPtr Identity;
	EOnlineEnvironment::Type Environment = EOnlineEnvironment::Unknown;
	int32 AuthenticationRequests = 0;
};
