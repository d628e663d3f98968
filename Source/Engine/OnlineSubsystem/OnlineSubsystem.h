#pragma once

#include "CoreMinimal.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "OnlineSubsystemTypes.h"

class IOnlineAchievements;
class IOnlineExternalUI;
class IOnlineFriends;
class IOnlineGameActivity;
class IOnlinePartySystem;
class IOnlinePresence;
class IOnlineSession;

DECLARE_MULTICAST_DELEGATE(FOnOnlineAuthenticationResult);

// An online platform, looked up by name ("Null" always exists; others only when their
// platform registered them). The default subsystem is the one Get() answers without a name.
class ONLINESUBSYSTEM_API IOnlineSubsystem
{
public:
	virtual ~IOnlineSubsystem() = default;

	// The named subsystem (the default one for NAME_None), or null when it is not available.
	static IOnlineSubsystem* Get(const FName& SubsystemName = NAME_None);
	static bool IsLoaded(const FName& SubsystemName = NAME_None);
	static void ChangeDefaultSubsystem(const FName& SubsystemName);
	static void ChangeNativeSubsystem(const FName& SubsystemName);
	static FName GetDefaultSubsystemName();
	static FName GetNativeSubsystemName();

	virtual FName GetSubsystemName() const = 0;
	virtual IOnlineIdentityPtr GetIdentityInterface() const = 0;
	// Each is null unless the platform has it.
	virtual TSharedPtr<IOnlineSession> GetSessionInterface() const { return nullptr; }
	virtual TSharedPtr<IOnlinePartySystem> GetPartyInterface() const { return nullptr; }
	virtual TSharedPtr<IOnlineFriends> GetFriendsInterface() const { return nullptr; }
	virtual TSharedPtr<IOnlinePresence> GetPresenceInterface() const { return nullptr; }
	virtual TSharedPtr<IOnlineAchievements> GetAchievementsInterface() const { return nullptr; }
	virtual TSharedPtr<IOnlineGameActivity> GetGameActivityInterface() const { return nullptr; }
	virtual TSharedPtr<IOnlineExternalUI> GetExternalUIInterface() const { return nullptr; }
	// The platform's console commands ("Online.<Area>.<Command>" with the rest of the line);
	// false when the command is not the platform's.
	virtual bool Exec(const TCHAR* Cmd, FOutputDevice& Ar) { return false; }
	virtual FString GetAppId() const = 0;
	virtual EOnlineEnvironment::Type GetOnlineEnvironment() const { return EOnlineEnvironment::Unknown; }

	// The platform's authentication of the signed-in user; its result arrives as one of the
	// two events below.
	virtual void RequestAuthentication() {}
	FOnOnlineAuthenticationResult& OnAuthenticationSuccess() { return AuthenticationSuccess; }
	FOnOnlineAuthenticationResult& OnAuthenticationFailure() { return AuthenticationFailure; }

private:
	FOnOnlineAuthenticationResult AuthenticationSuccess;
	FOnOnlineAuthenticationResult AuthenticationFailure;
};

using IOnlineSubsystemPtr = TSharedPtr<IOnlineSubsystem, ESPMode::ThreadSafe>;
