/*
 * Declares the eight interface objects behind one FOnlineTestPeer, and FState, the struct that
 * holds them. Each object keeps a reference to its peer and through it can reach the platform's
 * call record, its completion queue and the other peer. Source files that include this header see
 * the concrete types through GetState, which is how one peer reads or changes the other's
 * sessions. Members that don't override an interface are there for tests, or for the other peer,
 * to script and inspect.
 */
#pragma once

// The interfaces of an FOnlineTestPeer; see OnlineTestPlatform.h for what they promise.

#include "CoreMinimal.h"
#include "Online/OnlineTestPlatform.h"

// Knows a single local user, number 0, whose id is the peer's UserId. Queries about another number
// get an empty or NotLoggedIn answer rather than an error.
class FOnlineTestIdentity final : public IOnlineIdentity
{
public:
	explicit FOnlineTestIdentity(FOnlineTestPeer& InPeer);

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

	// The result bits GetUserPrivilege answers for a privilege (0 by default).
	TMap<EUserPrivileges::Type, uint32> PrivilegeResults;

private:
	FOnlineTestPeer& Peer;
	// Starts signed in, so a test can use the peer without calling Login first.
	ELoginStatus Status = ELoginStatus::LoggedIn;
};

// Keeps this peer's hosted and joined sessions in one list, told apart by bHosting. Searches read
// the other peer's list, so a peer doesn't find its own sessions.
class FOnlineTestSessions final : public IOnlineSession
{
public:
	explicit FOnlineTestSessions(FOnlineTestPeer& InPeer);

	virtual bool CreateSession(int32 HostingPlayerNum, FName SessionName, const FOnlineSessionSettings& NewSessionSettings) override;
	virtual bool StartSession(FName SessionName) override;
	virtual bool UpdateSession(FName SessionName, FOnlineSessionSettings& UpdatedSessionSettings, bool bShouldRefreshOnlineData) override;
	virtual bool DestroySession(FName SessionName, const FOnDestroySessionCompleteDelegate& CompletionDelegate) override;
	virtual bool FindSessions(int32 SearchingPlayerNum, const TSharedRef<FOnlineSessionSearch>& SearchSettings) override;
	virtual bool CancelFindSessions() override;
	virtual bool FindSessionById(const FUniqueNetId& SearchingUserId, const FUniqueNetId& SessionId, const FUniqueNetId& FriendId, const FOnSingleSessionResultCompleteDelegate& CompletionDelegate) override;
	virtual FUniqueNetIdPtr CreateSessionIdFromString(const FString& SessionIdStr) override;
	virtual bool JoinSession(int32 LocalUserNum, FName SessionName, const FOnlineSessionSearchResult& DesiredSession) override;
	virtual bool SendSessionInviteToFriend(int32 LocalUserNum, FName SessionName, const FUniqueNetId& Friend) override;
	virtual bool GetResolvedConnectString(FName SessionName, FString& ConnectInfo, FName PortType) override;
	virtual bool GetResolvedConnectString(const FOnlineSessionSearchResult& SearchResult, FName PortType, FString& ConnectInfo) override;
	// Sessions keeps ownership. The pointer is good only until that session is removed, so don't
	// store it across a pump; look the name up again.
	virtual FNamedOnlineSession* GetNamedSession(FName SessionName) override;
	virtual void RemoveNamedSession(FName SessionName) override;
	virtual EOnlineSessionState::Type GetSessionState(FName SessionName) const override;
	virtual bool StartMatchmaking(const TArray<FUniqueNetIdRef>& LocalPlayers, FName SessionName, const FOnlineSessionSettings& NewSessionSettings, TSharedRef<FOnlineSessionSearch>& SearchSettings) override;
	virtual bool CancelMatchmaking(int32 SearchingPlayerNum, FName SessionName) override;
	// Counts joined sessions as well as hosted ones, including one that is still in the Creating
	// state.
	virtual int32 GetNumSessions() override { return Sessions.Num(); }
	virtual void DumpSessionState() override {}

	// Not part of IOnlineSession: FOnlineTestPeer::AcceptSessionInvite forwards here. False when
	// no invitation is waiting.
	bool AcceptLastInvite();
	// What the last StartMatchmaking offered and looked for.
	FOnlineSessionSettings LastMatchmakingSettings;
	// Shares the caller's search object instead of copying it, so what the caller changes later
	// shows here too. Null until the first StartMatchmaking.
	TSharedPtr<FOnlineSessionSearch> LastMatchmakingSearch;
	// What the other peer finds: this peer's hosted sessions as search results.
	TArray<FOnlineSessionSearchResult> HostedResults() const;
	// A guest joined one of this peer's sessions: one open slot fewer.
	void TakeSlot(const FString& SessionId);

private:
	// Copies the session into a result with a fixed ping. The copy has its own slot counts, which
	// don't follow the session afterwards.
	FOnlineSessionSearchResult ResultOf(const FNamedOnlineSession& Session) const;

	FOnlineTestPeer& Peer;
	// Shared pointers keep a session's address stable when the array grows, which the raw pointers
	// from GetNamedSession rely on.
	TArray<TSharedPtr<FNamedOnlineSession>> Sessions;
	// Set from FindSessions until its completion or a cancel. While it is set another search is
	// refused, and a queued completion compares against it to tell whether it is still wanted.
	TSharedPtr<FOnlineSessionSearch> RunningSearch;
	// Used as a stack: a delivered invitation goes on the end and AcceptLastInvite takes from the
	// end. After invitations A and B, the first accept answers B and the second A.
	TArray<FOnlineSessionSearchResult> ReceivedInvites;
};

// An invitation that can't be changed once built. The party id and the source user are shared
// references, which can't be null, so the getters return them unchecked.
class FOnlineTestJoinInfo final : public IOnlinePartyJoinInfo
{
public:
	FOnlineTestJoinInfo(const TSharedRef<const FOnlinePartyId>& InPartyId, const FUniqueNetIdRef& InSource, const FString& InSourceName)
		: PartyId(InPartyId)
		, Source(InSource)
		, SourceName(InSourceName)
	{
	}
	// Validity rests on the party id alone; an empty source name doesn't make the invitation
	// invalid.
	virtual bool IsValid() const override { return PartyId->IsValid(); }
	virtual TSharedRef<const FOnlinePartyId> GetPartyId() const override { return PartyId; }
	// Reports the primary type for every invitation; the type isn't taken from the party.
	virtual FOnlinePartyTypeId GetPartyTypeId() const override { return IOnlinePartySystem::GetPrimaryPartyTypeId(); }
	virtual FUniqueNetIdRef GetSourceUserId() const override { return Source; }
	virtual FString GetSourceDisplayName() const override { return SourceName; }

private:
	TSharedRef<const FOnlinePartyId> PartyId;
	FUniqueNetIdRef Source;
	FString SourceName;
};

// Has room for one party at a time, plus the invitations received. ReceiveInvite and ReceiveData
// are not overrides of the party interface; they hand this object what comes from outside it.
class FOnlineTestParty final : public IOnlinePartySystem
{
public:
	explicit FOnlineTestParty(FOnlineTestPeer& InPeer);

	virtual bool CreateParty(const FUniqueNetId& LocalUserId, const FOnlinePartyTypeId PartyTypeId, const FPartyConfiguration& PartyConfig, const FOnCreatePartyComplete& Delegate) override;
	virtual bool JoinParty(const FUniqueNetId& LocalUserId, const IOnlinePartyJoinInfo& OnlinePartyJoinInfo, const FOnJoinPartyComplete& Delegate) override;
	virtual bool LeaveParty(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnLeavePartyComplete& Delegate) override;
	virtual TSharedPtr<const FOnlineParty> GetParty(const FUniqueNetId& LocalUserId, const FOnlinePartyTypeId& PartyTypeId) const override;
	virtual bool UpdatePartyData(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnlinePartyData& PartyData) override;
	virtual bool SendInvitation(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FPartyInvitationRecipient& Recipient, const FOnSendPartyInvitationComplete& Delegate) override;
	virtual bool GetPendingInvites(const FUniqueNetId& LocalUserId, TArray<IOnlinePartyJoinInfoConstRef>& OutPendingInvites) const override;
	virtual bool ClearInvitations(const FUniqueNetId& LocalUserId, const FUniqueNetId& SenderId, const FOnlinePartyId* PartyId) override;

	bool AcceptLastInvite();
	// Only stores the invitation: nothing is queued or announced here, and two invitations from
	// the same sender leave two entries.
	void ReceiveInvite(const IOnlinePartyJoinInfoConstRef& Invite) { PendingInvites.Add(Invite); }
	void ReceiveData(const FOnlinePartyId& PartyId, const FOnlinePartyData& Data);

private:
	FOnlineTestPeer& Peer;
	// Null at the start, so it needs a check before use.
	TSharedPtr<FOnlineParty> Party;
	// Oldest first, because ReceiveInvite appends.
	TArray<IOnlinePartyJoinInfoConstRef> PendingInvites;
};

class FOnlineTestFriend final : public FOnlineFriend
{
public:
	explicit FOnlineTestFriend(const FOnlineTestPeer& InFriendPeer);
	// For a friend described by an id and a name alone, with no peer to take them from.
	FOnlineTestFriend(const FUniqueNetIdRef& InId, const FString& InName);
	virtual FUniqueNetIdRef GetUserId() const override { return Id; }
	virtual FString GetRealName() const override { return Name; }
	// Gives the same name for every platform, and the same one as GetRealName.
	virtual FString GetDisplayName(const FString& Platform) const override { return Name; }
	virtual bool GetUserAttribute(const FString& AttrName, FString& OutAttrValue) const override;
	virtual bool GetAvatar(int32& OutWidth, int32& OutHeight, TArray<uint8>& OutRGBA) const override;
	// Friendship is already settled for each entry; a pending friend request can't be represented
	// by this type.
	virtual EInviteStatus::Type GetInviteStatus() const override { return EInviteStatus::Accepted; }
	virtual const FOnlineUserPresence& GetPresence() const override { return Presence; }

	// Public so that it can be changed in place. GetPresence returns a reference to this member,
	// so a change is visible to whoever still holds that reference.
	FOnlineUserPresence Presence;
	int32 AvatarWidth = 0;
	int32 AvatarHeight = 0;
	// Four bytes a pixel, so an avatar of 2 by 2 takes 16 bytes. Empty, with both sizes 0, until
	// an avatar is given.
	TArray<uint8> AvatarRGBA;

private:
	FUniqueNetIdRef Id;
	FString Name;
};

class FOnlineTestFriends final : public IOnlineFriends
{
public:
	explicit FOnlineTestFriends(FOnlineTestPeer& InPeer);
	virtual bool ReadFriendsList(int32 LocalUserNum, const FString& ListName, const FOnReadFriendsListComplete& Delegate) override;
	virtual bool GetFriendsList(int32 LocalUserNum, const FString& ListName, TArray<TSharedRef<FOnlineFriend>>& OutFriends) override;
	virtual TSharedPtr<FOnlineFriend> GetFriend(int32 LocalUserNum, const FUniqueNetId& FriendId, const FString& ListName) override;

	void SetAvatar(int32 Width, int32 Height, const TArray<uint8>& RGBA);
	// A further friend in "default" (the list still has to be read), in this game or not.
	void AddFriend(const FUniqueNetIdRef& Id, const FString& Name, bool bInThisGame);

private:
	// Returns a shared reference, so its callers need no null check, unlike users of the Friend
	// pointer itself.
	TSharedRef<FOnlineTestFriend> FriendOf() const;
	TArray<TSharedRef<FOnlineTestFriend>> MoreFriends;

	FOnlineTestPeer& Peer;
	// Can be null, while the entries of MoreFriends can't.
	TSharedPtr<FOnlineTestFriend> Friend;
	bool bRead = false;
};

class FOnlineTestPresence final : public IOnlinePresence
{
public:
	explicit FOnlineTestPresence(FOnlineTestPeer& InPeer) : Peer(InPeer) {}
	virtual void SetPresence(const FUniqueNetId& User, const FOnlineUserPresenceStatus& Status, const FOnPresenceTaskCompleteDelegate& Delegate) override;

	FOnlineUserPresenceStatus LastStatus;

private:
	FOnlineTestPeer& Peer;
};

// Progress is public so that a test can read it directly. The map holds one value per achievement
// id, not a history of writes.
class FOnlineTestAchievements final : public IOnlineAchievements
{
public:
	explicit FOnlineTestAchievements(FOnlineTestPeer& InPeer) : Peer(InPeer) {}
	virtual void WriteAchievements(const FUniqueNetId& PlayerId, FOnlineAchievementsWriteRef& WriteObject, const FOnAchievementsWrittenDelegate& Delegate) override;

	// Progress written per achievement id.
	TMap<FName, float> Progress;

private:
	FOnlineTestPeer& Peer;
};

class FOnlineTestActivities final : public IOnlineGameActivity
{
public:
	explicit FOnlineTestActivities(FOnlineTestPeer& InPeer) : Peer(InPeer) {}
	virtual void StartActivity(const FUniqueNetId& LocalUserId, const FString& ActivityId, const FOnlineEventParms& Parms, const FOnGameActivityComplete& Delegate) override;
	virtual void EndActivity(const FUniqueNetId& LocalUserId, const FString& ActivityId, EOnlineActivityOutcome Outcome, const FOnlineEventParms& Parms, const FOnGameActivityComplete& Delegate) override;
	virtual void SetActivityAvailability(const FUniqueNetId& LocalUserId, const FString& ActivityId, bool bEnabled, const FOnGameActivityComplete& Delegate) override;
	virtual void ResumeActivity(const FUniqueNetId& LocalUserId, const FString& ActivityId, const TArray<FString>& InProgressTasks, const TArray<FString>& CompletedTasks, const FOnGameActivityComplete& Delegate) override;
	virtual void ResetAllActiveActivities(const FUniqueNetId& LocalUserId, const FOnGameActivityComplete& Delegate) override;

private:
	// Takes the call's name and its arguments as text, the form in which the platform's record
	// keeps them, along with the caller's delegate.
	void Complete(const TCHAR* CallName, const FUniqueNetId& LocalUserId, const FString& Args, const FOnGameActivityComplete& Delegate);

	FOnlineTestPeer& Peer;
};

// Opening and closing of the overlay isn't announced from the method here:
// FOnlineTestPeer::SetExternalUIOpen queues that notification on this object.
class FOnlineTestExternalUI final : public IOnlineExternalUI
{
public:
	explicit FOnlineTestExternalUI(FOnlineTestPeer& InPeer) : Peer(InPeer) {}
	virtual bool ShowMatchReviewUI(int32 LocalUserNum, const FString& MatchId, const FOnShowMatchReviewUIClosedDelegate& Delegate) override;

private:
	FOnlineTestPeer& Peer;
};

// Only declared in OnlineTestPlatform.h. Code that uses its members or destroys it has to include
// this header.
struct FOnlineTestPeer::FState
{
	// Runs as the last member initialiser of FOnlineTestPeer. The peer's platform, name and user
	// id are set by then, but its State is not, and the platform's Peers entry for it is still
	// empty. The interface constructors must therefore not call GetState or
	// FOnlineTestPlatform::Other.
	explicit FState(FOnlineTestPeer& Peer)
		: Identity(MakeShared<FOnlineTestIdentity>(Peer))
		, Sessions(MakeShared<FOnlineTestSessions>(Peer))
		, Party(MakeShared<FOnlineTestParty>(Peer))
		, Friends(MakeShared<FOnlineTestFriends>(Peer))
		, Presence(MakeShared<FOnlineTestPresence>(Peer))
		, Achievements(MakeShared<FOnlineTestAchievements>(Peer))
		, Activities(MakeShared<FOnlineTestActivities>(Peer))
		, ExternalUI(MakeShared<FOnlineTestExternalUI>(Peer))
	{
	}

	// Shared, because the peer's getters hand these objects out and queued completions hold some
	// of them. Keeping an interface alive doesn't keep its peer alive: it has only a reference to
	// that.
	TSharedPtr<FOnlineTestIdentity> Identity;
	TSharedPtr<FOnlineTestSessions> Sessions;
	TSharedPtr<FOnlineTestParty> Party;
	TSharedPtr<FOnlineTestFriends> Friends;
	TSharedPtr<FOnlineTestPresence> Presence;
	TSharedPtr<FOnlineTestAchievements> Achievements;
	TSharedPtr<FOnlineTestActivities> Activities;
	TSharedPtr<FOnlineTestExternalUI> ExternalUI;
};
