#pragma once

#include "CoreMinimal.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "LAN/LANSession.h"

class FOnlineAsyncQueue;
class IOnlineIdentity;

// Where a LAN session's host is: the address its answer came from (or loopback for our own)
// and the game port it advertised.
class ONLINESUBSYSTEM_API FOnlineSessionInfoNull final : public FOnlineSessionInfo
{
public:
	FOnlineSessionInfoNull(const FString& InSessionId, uint32 InHostIp, int32 InHostPort)
		: SessionId(InSessionId, FName(TEXT("Null")))
		, HostIp(InHostIp)
		, HostPort(InHostPort)
	{
	}

	virtual bool IsValid() const override { return SessionId.IsValid() && HostIp != 0 && HostPort >= 1 && HostPort <= 65535; }
	virtual const FUniqueNetId& GetSessionId() const override { return SessionId; }
	virtual FString ToString() const override;
	FString GetConnectString() const;

	FUniqueNetId SessionId;
	uint32 HostIp = 0;
	int32 HostPort = 0;
};

// Game sessions of the Null subsystem, found and offered over the LAN beacon; the platform
// stand-ins build theirs on it (with their own identity, invitations and matchmaking).
class ONLINESUBSYSTEM_API FOnlineSessionNull : public IOnlineSession
{
public:
	FOnlineSessionNull(FOnlineAsyncQueue& InQueue, IOnlineIdentity& InIdentity);
	virtual ~FOnlineSessionNull() override;

	virtual bool CreateSession(int32 HostingPlayerNum, FName SessionName, const FOnlineSessionSettings& NewSessionSettings) override;
	virtual bool StartSession(FName SessionName) override;
	virtual bool UpdateSession(FName SessionName, FOnlineSessionSettings& UpdatedSessionSettings, bool bShouldRefreshOnlineData) override;
	virtual bool DestroySession(FName SessionName, const FOnDestroySessionCompleteDelegate& CompletionDelegate) override;
	virtual bool FindSessions(int32 SearchingPlayerNum, const TSharedRef<FOnlineSessionSearch>& SearchSettings) override;
	virtual bool CancelFindSessions() override;
	virtual bool FindSessionById(const FUniqueNetId& SearchingUserId, const FUniqueNetId& SessionId, const FUniqueNetId& FriendId, const FOnSingleSessionResultCompleteDelegate& CompletionDelegate) override;
	virtual FUniqueNetIdPtr CreateSessionIdFromString(const FString& SessionIdStr) override;
	virtual bool JoinSession(int32 LocalUserNum, FName SessionName, const FOnlineSessionSearchResult& DesiredSession) override;
	virtual bool SendSessionInviteToFriend(int32 LocalUserNum, FName SessionName, const FUniqueNetId& Friend) override { return false; }
	virtual bool GetResolvedConnectString(FName SessionName, FString& ConnectInfo, FName PortType) override;
	virtual bool GetResolvedConnectString(const FOnlineSessionSearchResult& SearchResult, FName PortType, FString& ConnectInfo) override;
	virtual FNamedOnlineSession* GetNamedSession(FName SessionName) override;
	virtual void RemoveNamedSession(FName SessionName) override;
	virtual EOnlineSessionState::Type GetSessionState(FName SessionName) const override;
	virtual bool StartMatchmaking(const TArray<FUniqueNetIdRef>& LocalPlayers, FName SessionName, const FOnlineSessionSettings& NewSessionSettings, TSharedRef<FOnlineSessionSearch>& SearchSettings) override { return false; }
	virtual bool CancelMatchmaking(int32 SearchingPlayerNum, FName SessionName) override { return false; }
	virtual int32 GetNumSessions() override { return Sessions.Num(); }
	virtual void DumpSessionState() override;

	virtual void Tick(float DeltaTime);
	void SetGamePortSource(TFunction<int32()> Source) { GamePortSource = MoveTemp(Source); }
	void SetLanBeaconPorts(int32 FirstPort, int32 PortCount);

	const FLANSession& GetLANSession() const { return LANSession; }

protected:
	bool IsLoggedIn(int32 LocalUserNum) const;
	// The port the game listens on now; 0 while it does not.
	int32 ResolveGamePort() const;

	FOnlineAsyncQueue& Queue;
	IOnlineIdentity& Identity;

private:
	struct FSearch
	{
		TSharedPtr<FOnlineSessionSearch> Search;
		// Set for a search by id: the session sought and whom to tell.
		FString SoughtSessionId;
		FOnSingleSessionResultCompleteDelegate ByIdCompletion;
		int32 SearchingUserNum = 0;
		bool bActive = false;
	};

	const FNamedOnlineSession* FindSession(FName SessionName) const;
	bool StartLanSearch(double TimeoutSeconds);
	void OnSessionFound(const FLANSession::FFoundSession& Found);
	void OnSearchTimeout();
	FSearch TakeSearch();
	void FinishSearch(FSearch&& Finished, bool bWasSuccessful, const FOnlineSessionSearchResult* ByIdResult);
	// Hosts the beacon while an advertised session of ours exists and keeps its answers current.
	void UpdateHosting();
	void RebuildAnswers();
	bool IsAdvertised(const FNamedOnlineSession& Session) const;
	void RemoveSession(FName SessionName);

	TArray<TSharedPtr<FNamedOnlineSession>> Sessions;
	FLANSession LANSession;
	FSearch CurrentSearch;
	TFunction<int32()> GamePortSource;
	int32 AdvertisedGamePort = -1;
	int32 LanBeaconPort = 14001;
	int32 LanBeaconPortCount = 8;
	double LanQueryTimeoutSeconds = 1.0;
};
