#pragma once

#include "CoreMinimal.h"
#include "OnlineDelegateMacros.h"
#include "OnlineSessionSettings.h"

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnCreateSessionComplete, FName /*SessionName*/, bool /*bWasSuccessful*/);
using FOnCreateSessionCompleteDelegate = FOnCreateSessionComplete::FDelegate;
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnStartSessionComplete, FName /*SessionName*/, bool /*bWasSuccessful*/);
using FOnStartSessionCompleteDelegate = FOnStartSessionComplete::FDelegate;
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnUpdateSessionComplete, FName /*SessionName*/, bool /*bWasSuccessful*/);
using FOnUpdateSessionCompleteDelegate = FOnUpdateSessionComplete::FDelegate;
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnDestroySessionComplete, FName /*SessionName*/, bool /*bWasSuccessful*/);
using FOnDestroySessionCompleteDelegate = FOnDestroySessionComplete::FDelegate;
DECLARE_MULTICAST_DELEGATE_OneParam(FOnFindSessionsComplete, bool /*bWasSuccessful*/);
using FOnFindSessionsCompleteDelegate = FOnFindSessionsComplete::FDelegate;
DECLARE_MULTICAST_DELEGATE_OneParam(FOnCancelFindSessionsComplete, bool /*bWasSuccessful*/);
using FOnCancelFindSessionsCompleteDelegate = FOnCancelFindSessionsComplete::FDelegate;
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnJoinSessionComplete, FName /*SessionName*/, EOnJoinSessionCompleteResult::Type /*Result*/);
using FOnJoinSessionCompleteDelegate = FOnJoinSessionComplete::FDelegate;
DECLARE_MULTICAST_DELEGATE_FourParams(FOnSessionInviteReceived, const FUniqueNetId& /*UserId*/, const FUniqueNetId& /*FromId*/, const FString& /*AppId*/, const FOnlineSessionSearchResult& /*InviteResult*/);
using FOnSessionInviteReceivedDelegate = FOnSessionInviteReceived::FDelegate;
DECLARE_MULTICAST_DELEGATE_FourParams(FOnSessionUserInviteAccepted, bool /*bWasSuccessful*/, int32 /*ControllerId*/, FUniqueNetIdPtr /*UserId*/, const FOnlineSessionSearchResult& /*InviteResult*/);
using FOnSessionUserInviteAcceptedDelegate = FOnSessionUserInviteAccepted::FDelegate;
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnUnregisterPlayersComplete, FName /*SessionName*/, const TArray<FUniqueNetIdRef>& /*Players*/, bool /*bWasSuccessful*/);
using FOnUnregisterPlayersCompleteDelegate = FOnUnregisterPlayersComplete::FDelegate;
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnMatchmakingComplete, FName /*SessionName*/, bool /*bWasSuccessful*/);
using FOnMatchmakingCompleteDelegate = FOnMatchmakingComplete::FDelegate;
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnCancelMatchmakingComplete, FName /*SessionName*/, bool /*bWasSuccessful*/);
using FOnCancelMatchmakingCompleteDelegate = FOnCancelMatchmakingComplete::FDelegate;
DECLARE_DELEGATE_ThreeParams(FOnSingleSessionResultCompleteDelegate, int32 /*LocalUserNum*/, bool /*bWasSuccessful*/, const FOnlineSessionSearchResult& /*SearchResult*/);

// Game sessions of a platform: a host creates one under a name and advertises it, others find
// and join it. Every call that returns true completes through its notification, on a later
// frame of the game thread; a call that returns false has no notification.
class ONLINESUBSYSTEM_API IOnlineSession
{
public:
	virtual ~IOnlineSession() = default;

	DEFINE_ONLINE_DELEGATE(OnCreateSessionComplete);
	DEFINE_ONLINE_DELEGATE(OnStartSessionComplete);
	DEFINE_ONLINE_DELEGATE(OnUpdateSessionComplete);
	DEFINE_ONLINE_DELEGATE(OnDestroySessionComplete);
	DEFINE_ONLINE_DELEGATE(OnFindSessionsComplete);
	DEFINE_ONLINE_DELEGATE(OnCancelFindSessionsComplete);
	DEFINE_ONLINE_DELEGATE(OnJoinSessionComplete);
	DEFINE_ONLINE_DELEGATE(OnSessionInviteReceived);
	DEFINE_ONLINE_DELEGATE(OnSessionUserInviteAccepted);
	DEFINE_ONLINE_DELEGATE(OnUnregisterPlayersComplete);
	DEFINE_ONLINE_DELEGATE(OnMatchmakingComplete);
	DEFINE_ONLINE_DELEGATE(OnCancelMatchmakingComplete);

	virtual bool CreateSession(int32 HostingPlayerNum, FName SessionName, const FOnlineSessionSettings& NewSessionSettings) = 0;
	virtual bool StartSession(FName SessionName) = 0;
	virtual bool UpdateSession(FName SessionName, FOnlineSessionSettings& UpdatedSessionSettings, bool bShouldRefreshOnlineData = true) = 0;
	// The completion, when bound, runs once after the notification.
	virtual bool DestroySession(FName SessionName, const FOnDestroySessionCompleteDelegate& CompletionDelegate = FOnDestroySessionCompleteDelegate()) = 0;
	// One search at a time; its results land in SearchSettings.
	virtual bool FindSessions(int32 SearchingPlayerNum, const TSharedRef<FOnlineSessionSearch>& SearchSettings) = 0;
	virtual bool CancelFindSessions() = 0;
	virtual bool FindSessionById(const FUniqueNetId& SearchingUserId, const FUniqueNetId& SessionId, const FUniqueNetId& FriendId, const FOnSingleSessionResultCompleteDelegate& CompletionDelegate) = 0;
	virtual FUniqueNetIdPtr CreateSessionIdFromString(const FString& SessionIdStr) = 0;
	virtual bool JoinSession(int32 LocalUserNum, FName SessionName, const FOnlineSessionSearchResult& DesiredSession) = 0;
	virtual bool SendSessionInviteToFriend(int32 LocalUserNum, FName SessionName, const FUniqueNetId& Friend) = 0;
	// The host's "address:port" for PortType (NAME_GamePort, NAME_BeaconPort); false when unknown.
	virtual bool GetResolvedConnectString(FName SessionName, FString& ConnectInfo, FName PortType = NAME_GamePort) = 0;
	virtual bool GetResolvedConnectString(const FOnlineSessionSearchResult& SearchResult, FName PortType, FString& ConnectInfo) = 0;
	virtual FNamedOnlineSession* GetNamedSession(FName SessionName) = 0;
	// Forgets the session here without telling the platform.
	virtual void RemoveNamedSession(FName SessionName) = 0;
	virtual EOnlineSessionState::Type GetSessionState(FName SessionName) const = 0;
	virtual bool StartMatchmaking(const TArray<FUniqueNetIdRef>& LocalPlayers, FName SessionName, const FOnlineSessionSettings& NewSessionSettings, TSharedRef<FOnlineSessionSearch>& SearchSettings) = 0;
	virtual bool CancelMatchmaking(int32 SearchingPlayerNum, FName SessionName) = 0;
	virtual int32 GetNumSessions() = 0;
	virtual void DumpSessionState() = 0;
};

using IOnlineSessionPtr = TSharedPtr<IOnlineSession, ESPMode::ThreadSafe>;
