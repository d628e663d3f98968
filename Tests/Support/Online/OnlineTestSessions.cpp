/*
 * Implements identity and sessions for one peer. A request that completes later records itself,
 * refuses what can be refused at once, then queues a lambda that fires the delegates on a pump.
 * Whether a scripted failure applies is settled when the call is made and travels into the lambda
 * as bFail. Searching, joining and inviting work on the other peer's FOnlineTestSessions, so the
 * two session lists are all the backend there is. Completions find sessions again by name, because
 * a session can be removed between call and pump.
 */
#include "Online/OnlineTestInterfaces.h"

namespace
{
FString Bool(bool bValue)
{
	return bValue ? TEXT("true") : TEXT("false");
}
}

// Identity ------------------------------------------------------------------------------------

FOnlineTestIdentity::FOnlineTestIdentity(FOnlineTestPeer& InPeer)
	: Peer(InPeer)
{
}

bool FOnlineTestIdentity::Login(int32 LocalUserNum, const FOnlineAccountCredentials& AccountCredentials)
{
	// The token is a secret: the record keeps the kind and the account only.
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("Login"), FString::Printf(TEXT("%d %s %s"), LocalUserNum, *AccountCredentials.Type, *AccountCredentials.Id));
	// The lambda holds a plain this, as others below do. It relies on the platform keeping both
	// peers alive while it pumps.
	Peer.GetPlatform().GetQueue().Add([this, LocalUserNum, bFail] {
		// A login for a number other than 0 is accepted and recorded too, but completes as failed
		// without any script.
		const bool bOk = !bFail && LocalUserNum == 0;
		const ELoginStatus Old = Status;
		if (bOk)
		{
			Status = ELoginStatus::LoggedIn;
		}
		// Completion is told before the status change, and with Status already updated, so a
		// listener that asks GetLoginStatus sees the new value.
		TriggerOnLoginCompleteDelegates(LocalUserNum, bOk, *Peer.GetUserId(), bOk ? FString() : FString(TEXT("scripted failure")));
		if (bOk && Old != Status)
		{
			TriggerOnLoginStatusChangedDelegates(LocalUserNum, Old, Status, *Peer.GetUserId());
		}
	});
	return true;
}

ELoginStatus FOnlineTestIdentity::GetLoginStatus(int32 LocalUserNum) const
{
	return LocalUserNum == 0 ? Status : ELoginStatus::NotLoggedIn;
}

ELoginStatus FOnlineTestIdentity::GetLoginStatus(const FUniqueNetId& UserId) const
{
	return UserId == *Peer.GetUserId() ? Status : ELoginStatus::NotLoggedIn;
}

FUniqueNetIdPtr FOnlineTestIdentity::GetUniquePlayerId(int32 LocalUserNum) const
{
	// Null when signed out, unlike the nickname and the token, which depend on the user number
	// only.
	return LocalUserNum == 0 && Status == ELoginStatus::LoggedIn ? FUniqueNetIdPtr(Peer.GetUserId()) : FUniqueNetIdPtr();
}

FUniqueNetIdPtr FOnlineTestIdentity::CreateUniquePlayerId(const FString& Str)
{
	if (Str.IsEmpty())
	{
		return nullptr;
	}
	// Made with the peer's name as its second argument, as the peer's own UserId is.
	return MakeShared<const FUniqueNetId>(Str, Peer.GetSubsystemName());
}

FString FOnlineTestIdentity::GetPlayerNickname(int32 LocalUserNum) const
{
	return LocalUserNum == 0 ? Peer.GetSubsystemName().ToString() : FString();
}

// Knows the users of both peers, so either side can name the other; a further id gives an empty
// string.
FString FOnlineTestIdentity::GetPlayerNickname(const FUniqueNetId& UserId) const
{
	FOnlineTestPeer& Other = Peer.GetPlatform().Other(Peer);
	if (UserId == *Other.GetUserId())
	{
		return Other.GetSubsystemName().ToString();
	}
	return UserId == *Peer.GetUserId() ? Peer.GetSubsystemName().ToString() : FString();
}

FString FOnlineTestIdentity::GetAuthToken(int32 LocalUserNum) const
{
	return LocalUserNum == 0 ? Peer.GetSubsystemName().ToString() + TEXT("-token") : FString();
}

void FOnlineTestIdentity::RequestFreshToken(int32 LocalUserNum, const FOnRequestFreshTokenCompleteDelegate& Delegate)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("RequestFreshToken"), FString::FromInt(LocalUserNum));
	// An empty token stands for failure in the completion, so a number other than 0 fails here as
	// well as a scripted failure.
	const FString Token = bFail ? FString() : GetAuthToken(LocalUserNum);
	Peer.GetPlatform().GetQueue().Add([Delegate, Token] { Delegate.ExecuteIfBound(!Token.IsEmpty(), Token); });
}

void FOnlineTestIdentity::GetUserPrivilege(const FUniqueNetId& LocalUserId, EUserPrivileges::Type Privilege, const FOnGetUserPrivilegeCompleteDelegate& Delegate)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("GetUserPrivilege"), FString::Printf(TEXT("%s %d"), *LocalUserId.ToString(), Privilege));
	const uint32* Scripted = PrivilegeResults.Find(Privilege);
	// A scripted failure wins over an entry in PrivilegeResults, and an entry wins over
	// NoFailures. The answer is fixed now: changing the map before the pump doesn't alter it.
	const uint32 Result = bFail ? EPrivilegeResults::GenericFailure : (Scripted ? *Scripted : EPrivilegeResults::NoFailures);
	// The user id is copied, since the caller's reference may be gone by the time of the pump.
	Peer.GetPlatform().GetQueue().Add([Delegate, Id = FUniqueNetId(LocalUserId), Privilege, Result] { Delegate.ExecuteIfBound(Id, Privilege, Result); });
}

// Sessions ------------------------------------------------------------------------------------

FOnlineTestSessions::FOnlineTestSessions(FOnlineTestPeer& InPeer)
	: Peer(InPeer)
{
}

FNamedOnlineSession* FOnlineTestSessions::GetNamedSession(FName SessionName)
{
	for (const TSharedPtr<FNamedOnlineSession>& Session : Sessions)
	{
		if (Session->SessionName == SessionName)
		{
			return Session.Get();
		}
	}
	return nullptr;
}

EOnlineSessionState::Type FOnlineTestSessions::GetSessionState(FName SessionName) const
{
	for (const TSharedPtr<FNamedOnlineSession>& Session : Sessions)
	{
		if (Session->SessionName == SessionName)
		{
			return Session->SessionState;
		}
	}
	return EOnlineSessionState::NoSession;
}

// Takes effect at once and fires no delegate, unlike DestroySession. A name that isn't there is
// recorded and otherwise ignored.
void FOnlineTestSessions::RemoveNamedSession(FName SessionName)
{
	Peer.GetPlatform().Record(Peer, TEXT("RemoveNamedSession"), SessionName.ToString());
	Sessions.RemoveAll([SessionName](const TSharedPtr<FNamedOnlineSession>& Session) { return Session->SessionName == SessionName; });
}

bool FOnlineTestSessions::CreateSession(int32 HostingPlayerNum, FName SessionName, const FOnlineSessionSettings& NewSessionSettings)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("CreateSession"), FString::Printf(TEXT("%d %s"), HostingPlayerNum, *SessionName.ToString()));
	// One session per name, and one still in Creating counts, so a second create before the pump
	// is refused. Refused calls fire no delegate but still appear in the record.
	if (GetNamedSession(SessionName))
	{
		return false;
	}
	TSharedPtr<FNamedOnlineSession> Session = MakeShared<FNamedOnlineSession>(SessionName, NewSessionSettings);
	Session->bHosting = true;
	Session->HostingPlayerNum = HostingPlayerNum;
	Session->OwningUserId = Peer.GetUserId();
	Session->LocalOwnerId = Peer.GetUserId();
	Session->OwningUserName = Peer.GetSubsystemName().ToString();
	// The host takes one public place: 4 connections leave 3 open, and 0 stays 0 instead of
	// becoming -1.
	Session->NumOpenPublicConnections = FMath::Max(NewSessionSettings.NumPublicConnections - 1, 0);
	Session->NumOpenPrivateConnections = NewSessionSettings.NumPrivateConnections;
	// The port is read now, so SetHostGamePort has to come before the session is created.
	Session->SessionInfo = MakeShared<FOnlineTestSessionInfo>(Peer.GetPlatform().NewId(Peer, TEXT("session")),
		FString::Printf(TEXT("127.0.0.1:%d"), Peer.GetPlatform().GetHostGamePort()));
	// Creating hides the session from the other peer's searches until the completion moves it to
	// Pending.
	Session->SessionState = EOnlineSessionState::Creating;
	Sessions.Add(Session);
	Peer.GetPlatform().GetQueue().Add([this, SessionName, bFail] {
		if (bFail)
		{
			// The session was added when the call was made, so a scripted failure has to take it
			// out again before listeners hear of it.
			Sessions.RemoveAll([SessionName](const TSharedPtr<FNamedOnlineSession>& Session) { return Session->SessionName == SessionName; });
		}
		else if (FNamedOnlineSession* Created = GetNamedSession(SessionName))
		{
			Created->SessionState = EOnlineSessionState::Pending;
		}
		TriggerOnCreateSessionCompleteDelegates(SessionName, !bFail);
	});
	return true;
}

bool FOnlineTestSessions::StartSession(FName SessionName)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("StartSession"), SessionName.ToString());
	if (!GetNamedSession(SessionName))
	{
		return false;
	}
	Peer.GetPlatform().GetQueue().Add([this, SessionName, bFail] {
		// The session was there when the call was made but may have been removed since; then the
		// start reports failure even without a script.
		FNamedOnlineSession* Session = GetNamedSession(SessionName);
		if (Session && !bFail)
		{
			Session->SessionState = EOnlineSessionState::InProgress;
		}
		TriggerOnStartSessionCompleteDelegates(SessionName, Session && !bFail);
	});
	return true;
}

bool FOnlineTestSessions::UpdateSession(FName SessionName, FOnlineSessionSettings& UpdatedSessionSettings, bool bShouldRefreshOnlineData)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("UpdateSession"), FString::Printf(TEXT("%s %s"), *SessionName.ToString(), *Bool(bShouldRefreshOnlineData)));
	FNamedOnlineSession* Session = GetNamedSession(SessionName);
	if (!Session)
	{
		return false;
	}
	if (!bFail)
	{
		// The new settings apply at once and only the notification waits for the pump. After a
		// scripted failure the old settings stay.
		Session->SessionSettings = UpdatedSessionSettings;
	}
	Peer.GetPlatform().GetQueue().Add([this, SessionName, bFail] { TriggerOnUpdateSessionCompleteDelegates(SessionName, !bFail); });
	return true;
}

bool FOnlineTestSessions::DestroySession(FName SessionName, const FOnDestroySessionCompleteDelegate& CompletionDelegate)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("DestroySession"), SessionName.ToString());
	if (!GetNamedSession(SessionName))
	{
		return false;
	}
	Peer.GetPlatform().GetQueue().Add([this, SessionName, bFail, CompletionDelegate] {
		if (!bFail)
		{
			// Removed before the delegates run, so a listener can create a session of the same
			// name straight away.
			Sessions.RemoveAll([SessionName](const TSharedPtr<FNamedOnlineSession>& Session) { return Session->SessionName == SessionName; });
		}
		// The caller's own delegate runs first, then the interface's general one, both with the
		// same result.
		CompletionDelegate.ExecuteIfBound(SessionName, !bFail);
		TriggerOnDestroySessionCompleteDelegates(SessionName, !bFail);
	});
	return true;
}

FOnlineSessionSearchResult FOnlineTestSessions::ResultOf(const FNamedOnlineSession& Session) const
{
	FOnlineSessionSearchResult Result;
	Result.Session = Session;
	Result.PingInMs = 20;
	return Result;
}

TArray<FOnlineSessionSearchResult> FOnlineTestSessions::HostedResults() const
{
	TArray<FOnlineSessionSearchResult> Results;
	for (const TSharedPtr<FNamedOnlineSession>& Session : Sessions)
	{
		// Pending and InProgress sessions are both listed, and so are full ones; a search doesn't
		// filter by open slots.
		if (Session->bHosting && Session->SessionState != EOnlineSessionState::Creating)
		{
			Results.Add(ResultOf(*Session));
		}
	}
	return Results;
}

void FOnlineTestSessions::TakeSlot(const FString& SessionId)
{
	for (const TSharedPtr<FNamedOnlineSession>& Session : Sessions)
	{
		// Matches by session id, because the two peers may use different names for the same
		// session. The count stops at 0.
		if (Session->bHosting && Session->GetSessionIdStr() == SessionId && Session->NumOpenPublicConnections > 0)
		{
			--Session->NumOpenPublicConnections;
		}
	}
}

bool FOnlineTestSessions::FindSessions(int32 SearchingPlayerNum, const TSharedRef<FOnlineSessionSearch>& SearchSettings)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("FindSessions"), FString::Printf(TEXT("%d lan=%s max=%d"), SearchingPlayerNum,
		*Bool(SearchSettings->bIsLanQuery), SearchSettings->MaxSearchResults));
	// One search at a time for each peer: a second one is refused until the first completes or is
	// cancelled.
	if (RunningSearch.IsValid())
	{
		return false;
	}
	RunningSearch = SearchSettings;
	// Set before returning, so a caller that polls the search object sees it running until the
	// pump.
	SearchSettings->SearchState = EOnlineAsyncTaskState::InProgress;
	Peer.GetPlatform().GetQueue().Add([this, SearchSettings, bFail] {
		// A cancelled search no longer matches RunningSearch and ends here silently;
		// CancelFindSessions queues the notifications for it.
		if (RunningSearch != SearchSettings)
		{
			return;
		}
		// Cleared before the delegates fire, so a listener may start the next search from inside
		// its notification.
		RunningSearch.Reset();
		// Drops what an earlier use of the same search object left, so a failed search ends with
		// no results.
		SearchSettings->SearchResults.Reset();
		if (!bFail)
		{
			// The other peer's list is read at pump time, so a session that finished creating
			// after this call can still be found.
			for (const FOnlineSessionSearchResult& Result : Peer.GetPlatform().Other(Peer).GetState().Sessions->HostedResults())
			{
				// Keeps the first MaxSearchResults entries in hosting order: with a limit of 1 and
				// two sessions, only the older one is returned.
				if (SearchSettings->SearchResults.Num() < SearchSettings->MaxSearchResults)
				{
					SearchSettings->SearchResults.Add(Result);
				}
			}
		}
		SearchSettings->SearchState = bFail ? EOnlineAsyncTaskState::Failed : EOnlineAsyncTaskState::Done;
		TriggerOnFindSessionsCompleteDelegates(!bFail);
	});
	return true;
}

bool FOnlineTestSessions::CancelFindSessions()
{
	Peer.GetPlatform().Record(Peer, TEXT("CancelFindSessions"), FString());
	if (!RunningSearch.IsValid())
	{
		return false;
	}
	TSharedPtr<FOnlineSessionSearch> Cancelled = RunningSearch;
	// Clearing this is what disarms the search completion that is already queued.
	RunningSearch.Reset();
	Peer.GetPlatform().GetQueue().Add([this, Cancelled] {
		// Listeners hear of the cancel first and then of the search ending without success, with
		// the state already Failed for both.
		Cancelled->SearchState = EOnlineAsyncTaskState::Failed;
		TriggerOnCancelFindSessionsCompleteDelegates(true);
		TriggerOnFindSessionsCompleteDelegates(false);
	});
	return true;
}

bool FOnlineTestSessions::FindSessionById(const FUniqueNetId& SearchingUserId, const FUniqueNetId& SessionId, const FUniqueNetId& FriendId, const FOnSingleSessionResultCompleteDelegate& CompletionDelegate)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("FindSessionById"), SessionId.ToString());
	// Keeps the id as text, since the reference passed in may not last until the pump.
	Peer.GetPlatform().GetQueue().Add([this, Id = SessionId.ToString(), bFail, CompletionDelegate] {
		FOnlineSessionSearchResult Found;
		bool bFound = false;
		for (const FOnlineSessionSearchResult& Result : Peer.GetPlatform().Other(Peer).GetState().Sessions->HostedResults())
		{
			if (!bFound && Result.GetSessionIdStr() == Id)
			{
				Found = Result;
				bFound = true;
			}
		}
		// Runs even when nothing matched; Found is then a default result and the flag is false.
		CompletionDelegate.ExecuteIfBound(0, bFound && !bFail, Found);
	});
	return true;
}

FUniqueNetIdPtr FOnlineTestSessions::CreateSessionIdFromString(const FString& SessionIdStr)
{
	if (SessionIdStr.IsEmpty())
	{
		return nullptr;
	}
	return MakeShared<const FUniqueNetId>(SessionIdStr);
}

bool FOnlineTestSessions::JoinSession(int32 LocalUserNum, FName SessionName, const FOnlineSessionSearchResult& DesiredSession)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("JoinSession"), FString::Printf(TEXT("%d %s %s"), LocalUserNum, *SessionName.ToString(), *DesiredSession.GetSessionIdStr()));
	if (GetNamedSession(SessionName))
	{
		return false;
	}
	// The search result is copied into the lambda, so the caller may change or drop its own before
	// the pump.
	Peer.GetPlatform().GetQueue().Add([this, SessionName, DesiredSession, bFail] {
		EOnJoinSessionCompleteResult::Type Result = EOnJoinSessionCompleteResult::Success;
		if (bFail)
		{
			// The cases are tried in order, so a scripted failure hides an invalid or full
			// session.
			Result = EOnJoinSessionCompleteResult::UnknownError;
		}
		else if (!DesiredSession.IsSessionInfoValid())
		{
			Result = EOnJoinSessionCompleteResult::CouldNotRetrieveAddress;
		}
		else if (DesiredSession.Session.NumOpenPublicConnections <= 0)
		{
			// The slots are those in the result, as they stood when it was made. A session with 2
			// public places has 1 left after creation; after one join a fresh search shows 0, and
			// joining that result ends here.
			Result = EOnJoinSessionCompleteResult::SessionIsFull;
		}
		if (Result == EOnJoinSessionCompleteResult::Success)
		{
			TSharedPtr<FNamedOnlineSession> Joined = MakeShared<FNamedOnlineSession>(SessionName, DesiredSession.Session);
			// The local owner is this peer's user, who joined, not the user who hosts.
			Joined->LocalOwnerId = Peer.GetUserId();
			Joined->SessionState = EOnlineSessionState::Pending;
			Sessions.Add(Joined);
			// Takes the slot from the host's live session, so that later searches show one fewer;
			// the result passed in is left as it was.
			Peer.GetPlatform().Other(Peer).GetState().Sessions->TakeSlot(DesiredSession.GetSessionIdStr());
		}
		TriggerOnJoinSessionCompleteDelegates(SessionName, Result);
	});
	return true;
}

bool FOnlineTestSessions::SendSessionInviteToFriend(int32 LocalUserNum, FName SessionName, const FUniqueNetId& Friend)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("SendSessionInviteToFriend"), FString::Printf(TEXT("%d %s %s"), LocalUserNum, *SessionName.ToString(), *Friend.ToString()));
	FOnlineTestPeer& Other = Peer.GetPlatform().Other(Peer);
	FNamedOnlineSession* Session = GetNamedSession(SessionName);
	// The sender gets no completion, so a scripted failure shows in the return value. Only the
	// other peer's user can be invited, and only to a session present here, whether hosted or
	// joined.
	if (bFail || !Session || Friend != *Other.GetUserId())
	{
		return false;
	}
	// A snapshot from the time of sending: what happens to the session afterwards doesn't reach
	// the invitation.
	const FOnlineSessionSearchResult Invite = ResultOf(*Session);
	TSharedPtr<FOnlineTestSessions> Receiver = Other.GetState().Sessions;
	FUniqueNetIdRef From = Peer.GetUserId();
	Peer.GetPlatform().GetQueue().Add([Receiver, Invite, From, To = Other.GetUserId()] {
		// Stored before the notification, so a listener can call AcceptSessionInvite from inside
		// it.
		Receiver->ReceivedInvites.Add(Invite);
		Receiver->TriggerOnSessionInviteReceivedDelegates(*To, *From, FString(TEXT("TestApp")), Invite);
	});
	return true;
}

bool FOnlineTestSessions::AcceptLastInvite()
{
	if (ReceivedInvites.IsEmpty())
	{
		return false;
	}
	// Popping means that an invitation can be accepted once; a second accept takes the one before
	// it.
	const FOnlineSessionSearchResult Invite = ReceivedInvites.Pop();
	// Recorded as AcceptSessionInvite, not under this method's name, so count it by that.
	Peer.GetPlatform().Record(Peer, TEXT("AcceptSessionInvite"), Invite.GetSessionIdStr());
	// Accepting only announces the choice. Joining is left to the listener, which gets the
	// invitation as a search result it can pass to JoinSession.
	Peer.GetPlatform().GetQueue().Add([this, Invite] { TriggerOnSessionUserInviteAcceptedDelegates(true, 0, FUniqueNetIdPtr(Peer.GetUserId()), Invite); });
	return true;
}

bool FOnlineTestSessions::GetResolvedConnectString(FName SessionName, FString& ConnectInfo, FName PortType)
{
	FNamedOnlineSession* Session = GetNamedSession(SessionName);
	// Only the game port has an address. ConnectInfo is left untouched when this returns false.
	if (!Session || PortType != NAME_GamePort || !Session->SessionInfo.IsValid() || !Session->SessionInfo->IsValid())
	{
		return false;
	}
	// The cast is unchecked: the session info must be an FOnlineTestSessionInfo, as CreateSession
	// makes it.
	ConnectInfo = static_cast<const FOnlineTestSessionInfo&>(*Session->SessionInfo).HostAddress;
	return true;
}

// Resolves a result without joining it; the rule about the type of the session info holds here
// too.
bool FOnlineTestSessions::GetResolvedConnectString(const FOnlineSessionSearchResult& SearchResult, FName PortType, FString& ConnectInfo)
{
	if (PortType != NAME_GamePort || !SearchResult.IsSessionInfoValid())
	{
		return false;
	}
	ConnectInfo = static_cast<const FOnlineTestSessionInfo&>(*SearchResult.Session.SessionInfo).HostAddress;
	return true;
}

bool FOnlineTestSessions::StartMatchmaking(const TArray<FUniqueNetIdRef>& LocalPlayers, FName SessionName, const FOnlineSessionSettings& NewSessionSettings, TSharedRef<FOnlineSessionSearch>& SearchSettings)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("StartMatchmaking"), FString::Printf(TEXT("%d %s"), LocalPlayers.Num(), *SessionName.ToString()));
	// Nothing is matched: the request is kept for the test to inspect, and no named session is
	// created, even when the completion reports success.
	LastMatchmakingSettings = NewSessionSettings;
	LastMatchmakingSearch = SearchSettings;
	Peer.GetPlatform().GetQueue().Add([this, SessionName, bFail] { TriggerOnMatchmakingCompleteDelegates(SessionName, !bFail); });
	return true;
}

bool FOnlineTestSessions::CancelMatchmaking(int32 SearchingPlayerNum, FName SessionName)
{
	const bool bFail = Peer.GetPlatform().RecordAndCheckFailure(Peer, TEXT("CancelMatchmaking"), FString::Printf(TEXT("%d %s"), SearchingPlayerNum, *SessionName.ToString()));
	// Completes whether or not a StartMatchmaking came before. A matchmaking completion already
	// queued is not withdrawn and is delivered first.
	Peer.GetPlatform().GetQueue().Add([this, SessionName, bFail] { TriggerOnCancelMatchmakingCompleteDelegates(SessionName, !bFail); });
	return true;
}
