#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialSessionResults.h"
#include "Game/Social/SocialTask.h"
#include "UI/Social/InviteDecideType.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "OnlineSessionSettings.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "SocialSessionManager.generated.h"

class IOnlineSubsystem;
class UCorvainSocialManager;

/*
 * The co-op game session's manager, created, initialised and ticked by the social manager. A host
 * creates the session and keeps its advertised settings current; the other player joins it by a
 * search result or by its id and travels to the host. Each request is a task on the social
 * manager's queue; the manager keeps a local state per session name.
 */
UCLASS(Blueprintable)
class QUILLARK_API USocialSessionManager : public UObject
{
	GENERATED_BODY()

public:
	// The engine's predefined name of the one co-op game session.
	static const FName NAME_PrimarySession;
	static const FName NAME_VoiceChannelId;
	static const FName NAME_HasUnlockedMultiplayer;
	static const FName NAME_InJoinableArea;
	static const FName NAME_ProjectVersion;
	static const FName NAME_InEditor;
	static const FName NAME_NotInLobbyDevice;
	// Texts a peer sends are cut to this many bytes (UTF-8) for logs and screens.
	static constexpr int32 MaxPeerTextBytes = 128;

	// Takes the interfaces and binds the platform's four session notifications (nothing without
	// a session interface); forgets a primary session an earlier run left behind.
	virtual void Initialize(UCorvainSocialManager* InSocialManager);
	// Republishes the advertised settings of the active sessions when a compared key changed.
	virtual void Tick(float DeltaTime);
	virtual void InitializePostGameState() {}
	void Debug_DumpState() {}
	virtual void DoImgui();

	UCorvainSocialManager* GetSocialManager() const { return SocialManager; }
	virtual UWorld* GetWorld() const override;

	// ---- Requests: each writes the session's state, queues its task and keeps the state current.
	FSocialFuture<FSocialCreateSessionResult> CreateSession(FName SessionName);
	// Keyed by the result's session id text; a successful join travels to the host.
	FSocialFuture<FSocialJoinSessionResult> JoinSession(const FSocialSessionResult& Result);
	FSocialFuture<FSocialJoinSessionResult> JoinSessionById(const FString& SessionId);
	FSocialFuture<FSocialDestroySessionResult> DestroySession(FName SessionName);
	void DestroyAllSessions(bool bKeepPrimary);
	FSocialFuture<FSocialUpdateSessionResult> UpdateSession(FName SessionName);
	FSocialFuture<FSocialFindSessionsResult> FindSessions();
	FSocialFuture<FSocialSendSessionInviteResult> SendSessionInvite(int32 LocalUserNum, FName SessionName, const FUniqueNetIdRef& Friend);
	// The development join without a session: fade out, then open the address; anything but a
	// numeric IPv4 address with a port is refused with a line saying so.
	void JoinIP(const FString& Address);

	ESocialSessionState GetSessionState(FName SessionName) const;
	// DoesNotExist removes the entry.
	void SetSessionState(FName SessionName, ESocialSessionState State);
	const TMap<FName, ESocialSessionState>& GetSessionStates() const { return SessionStates; }

	// The settings record this side advertises as host.
	FOnlineSessionSettings GetOnlineSessionState() const;
	// The same, built into Out (its storage kept), for the per-frame comparison.
	void BuildOnlineSessionState(FOnlineSessionSettings& Out) const;
	// Whether one of the six keys a joining player's checks read differs.
	static bool AreSessionSettingsDifferent(const FOnlineSessionSettings& A, const FOnlineSessionSettings& B);
	FSocialSessionResult CreateSessionResult(const FOnlineSessionSearchResult& SearchResult) const;
	FSocialSessionInviteRcd CreateSessionInviteRecord(const FString& AppId, const FOnlineSessionSearchResult& SearchResult) const;

	// Why a found session cannot be joined (0 when it can); the last holding test wins.
	static int32 ComputeJoinStatus(const FOnlineSessionSettings& Settings, const FString& LocalProjectVersion);
	// A host at this machine's own address is reached on the loopback address, its port kept.
	static FString RewriteLocalAddress(const FString& ConnectString, const FString& LocalIp);
	// A numeric IPv4 address and a port 1..65535: all that a join may travel to.
	static bool IsValidConnectString(const FString& ConnectString);
	// The key's text; empty when it is missing or not a string (a peer's record is not trusted).
	static FString StringSetting(const FOnlineSessionSettings& Settings, FName Key);
	// Text cut to at most MaxPeerTextBytes of UTF-8, on a character boundary.
	static FString CutPeerText(const FString& Text);

	// ---- Invitations: received ones are stored (one per host), shown one at a time, and an
	// accepted one becomes the pending invite the multiplayer state machine joins.
	const TArray<FSocialSessionInviteRcd>& GetReceivedInvites() const { return ReceivedInvites; }
	bool HasReceivedInvite() const { return ReceivedInvites.Num() > 0; }
	bool HasPendingInvite() const { return PendingInvites.Num() > 0; }
	// Stored invitations not shown yet, counted from the records, so a refreshed invitation
	// shows again.
	bool HasUnNotifiedInvite() const { return GetUnNotifiedInviteCount() > 0; }
	int32 GetUnNotifiedInviteCount() const { return UnNotifiedInviteCount; }
	// The first pending invitation, taken out; callers check HasPendingInvite first.
	FSocialSessionResult ConsumePendingInvite();
	// Shows the first stored invitation not shown yet, when the prompt can show.
	void NotifySessionInviteReceived();
	// The player's decision on the stored invitation of that session id (any case).
	void HandleInviteAcceptDecideResult(EInviteDecideType Type, const FString& SessionIdStr);
	// The platform's notice of an invitation: taken while multiplayer is unlocked, from a friend
	// playing this game for a session that friend owns; a second one from the same host
	// refreshes the stored one.
	void OnInviteReceived(const FUniqueNetId& UserId, const FUniqueNetId& FromId, const FString& AppId, const FOnlineSessionSearchResult& InviteResult);
	// An invitation a developer's command made on this machine, which no peer sent: taken while
	// multiplayer is unlocked, like the platform's, but without the friend test no made-up host
	// could pass.
	void OnLocalInviteReceived(const FString& AppId, const FOnlineSessionSearchResult& InviteResult);
	// An acceptance (the prompt's or the platform's own): the session becomes the pending invite
	// and the host's stored invitations go.
	void OnInviteAccepted(bool bWasSuccessful, int32 ControllerId, FUniqueNetIdPtr UserId, const FOnlineSessionSearchResult& InviteResult);

	IOnlineSessionPtr GetSessionInterface() const { return SessionInterface; }
	IOnlineSubsystem* GetOnlineSubsystem() const { return OnlineSubsystem; }

protected:
	// A destroy that failed, or one of a session still active here, ends the connection.
	void DestroySessionComplete(FName SessionName, bool bWasSuccessful);
	// Players left a session: the world's connections are closed.
	void OnUnregisterPlayersComplete(FName SessionName, const TArray<FUniqueNetIdRef>& Players, bool bWasSuccessful);
	// A join succeeded: the session is active and the first controller travels to its host.
	void TravelToSession(FName SessionName);
	// Removes the entry when it is still in the state its request wrote.
	void ForgetSession(FName SessionName, ESocialSessionState Expected);
	// The continuations of a join keyed by SessionName.
	void WatchJoin(FSocialFuture<FSocialJoinSessionResult>& Future, FName SessionName);

	// Whether the sender is a friend of the local player who plays this game.
	bool IsFriendInThisGame(const FUniqueNetId& FromId) const;
	// Stores the invitation when it comes from such a friend for a session that friend owns.
	void StoreInvite(const FUniqueNetId& FromId, const FString& AppId, const FOnlineSessionSearchResult& InviteResult);
	// Refreshes the stored invitation of the result's host, or stores a new one.
	void AddInviteRecord(const FString& AppId, const FOnlineSessionSearchResult& InviteResult);
	int32 FindInviteByHost(const FOnlineSessionSearchResult& Result) const;
	void RecountUnNotifiedInvites();

	TArray<FSocialSessionInviteRcd> ReceivedInvites;
	int32 UnNotifiedInviteCount = 0;
	TArray<FSocialSessionResult> PendingInvites;

	UPROPERTY()
	UCorvainSocialManager* SocialManager = nullptr;

	IOnlineSubsystem* OnlineSubsystem = nullptr;
	IOnlineSessionPtr SessionInterface;
	TMap<FName, ESocialSessionState> SessionStates;
	FOnlineSessionSettings LastSessionSettings;
	// The record Tick builds each frame, kept so that an unchanged frame allocates nothing.
	FOnlineSessionSettings TickSessionSettings;
	mutable TWeakObjectPtr<UWorld> CachedMapWorld;
	mutable FString CachedMapName;
};
