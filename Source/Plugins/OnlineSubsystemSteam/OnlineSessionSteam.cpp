#include "OnlineSessionSteam.h"

#include "Interfaces/OnlineIdentityInterface.h"
#include "LAN/LanBeaconPacket.h"
#include "OnlineSubsystemImpl.h"
#include "OnlineSubsystemLog.h"
#include "SteamNetId.h"
#include "SteamStandInClient.h"

FOnlineSessionSteam::FOnlineSessionSteam(FOnlineAsyncQueue& InQueue, IOnlineIdentity& InIdentity, FSteamStandInClient& InClient)
	: FOnlineSessionNull(InQueue, InIdentity)
	, Client(InClient)
{
	FindHandle = AddOnFindSessionsCompleteDelegate_Handle(FOnFindSessionsCompleteDelegate::CreateRaw(this, &FOnlineSessionSteam::OnMatchmakingSearchDone));
	JoinHandle = AddOnJoinSessionCompleteDelegate_Handle(FOnJoinSessionCompleteDelegate::CreateRaw(this, &FOnlineSessionSteam::OnMatchmakingJoinDone));
	CreateHandle = AddOnCreateSessionCompleteDelegate_Handle(FOnCreateSessionCompleteDelegate::CreateRaw(this, &FOnlineSessionSteam::OnMatchmakingCreated));
}

FOnlineSessionSteam::~FOnlineSessionSteam()
{
	ClearOnFindSessionsCompleteDelegate_Handle(FindHandle);
	ClearOnJoinSessionCompleteDelegate_Handle(JoinHandle);
	ClearOnCreateSessionCompleteDelegate_Handle(CreateHandle);
}

FString FOnlineSessionSteam::SessionIdOf(FName SessionName)
{
	const FNamedOnlineSession* Session = GetNamedSession(SessionName);
	return Session != nullptr && Session->SessionInfo.IsValid() ? Session->SessionInfo->GetSessionId().ToString() : FString();
}

bool FOnlineSessionSteam::SendSessionInviteToFriend(int32 LocalUserNum, FName SessionName, const FUniqueNetId& Friend)
{
	const FString SessionId = SessionIdOf(SessionName);
	const int32 GamePort = ResolveGamePort();
	if (!IsLoggedIn(LocalUserNum) || SessionId.IsEmpty() || GamePort <= 0)
	{
		return false;
	}
	return Client.SendSessionInvite(SteamNetId::ToId(Friend), SessionId, GamePort);
}

void FOnlineSessionSteam::HandleInvite(uint64 FromId, const FString& FromPersona, const SteamPeer::FSessionInvite& Invite)
{
	if (Invite.Kind == SteamPeer::EKind::SessionJoined)
	{
		if (Matchmaking == EMatchmaking::Advertising && Invite.SessionId == SessionIdOf(MatchmakingSession))
		{
			FinishMatchmaking(true);
		}
		return;
	}
	FOnlineSessionSearchResult Result;
	Result.Session.OwningUserId = SteamNetId::Make(FromId);
	Result.Session.OwningUserName = FromPersona;
	Result.Session.NumOpenPublicConnections = 1;
	Result.Session.SessionSettings.NumPublicConnections = 2;
	Result.Session.SessionSettings.bAllowInvites = true;
	// The invitation's address is the sender's: this machine's loopback.
	Result.Session.SessionInfo = MakeShared<FOnlineSessionInfoNull>(Invite.SessionId, LanBeacon::LoopbackIp, Invite.GamePort);
	if (PendingInvites.Num() >= MaxPendingInvites)
	{
		PendingInvites.RemoveAt(0);
	}
	PendingInvites.Add(Result);
	FUniqueNetIdPtr UserId = Identity.GetUniquePlayerId(0);
	if (UserId.IsValid())
	{
		TriggerOnSessionInviteReceivedDelegates(*UserId, *Result.Session.OwningUserId, FString(TEXT("Steam")), Result);
	}
}

bool FOnlineSessionSteam::AcceptInvite(int32 Index)
{
	if (!PendingInvites.IsValidIndex(Index))
	{
		return false;
	}
	const FOnlineSessionSearchResult Result = PendingInvites[Index];
	PendingInvites.RemoveAt(Index);
	Client.GetCalls().Add(FString::Printf(TEXT("AcceptInvite %d"), Index));
	TriggerOnSessionUserInviteAcceptedDelegates(true, 0, Identity.GetUniquePlayerId(0), Result);
	return true;
}

bool FOnlineSessionSteam::StartMatchmaking(const TArray<FUniqueNetIdRef>& LocalPlayers, FName SessionName, const FOnlineSessionSettings& NewSessionSettings, TSharedRef<FOnlineSessionSearch>& SearchSettings)
{
	Client.GetCalls().Add(FString::Printf(TEXT("StartMatchmaking %s"), *SessionName.ToString()));
	if (Matchmaking != EMatchmaking::None || !IsLoggedIn(0) || GetNamedSession(SessionName) != nullptr)
	{
		return false;
	}
	MatchmakingSession = SessionName;
	MatchmakingSettings = NewSessionSettings;
	// A search of its own: the caller's may ask for one result and wait for ever, while the
	// stand-in reads every session the beacon hears in its usual time and keeps those the query
	// accepts.
	MatchmakingSearch = MakeShared<FOnlineSessionSearch>(*SearchSettings);
	MatchmakingSearch->MaxSearchResults = MaxMatchmakingCandidates;
	MatchmakingSearch->TimeoutInSeconds = 0.f;
	Matchmaking = EMatchmaking::Searching;
	if (!FindSessions(0, MatchmakingSearch.ToSharedRef()))
	{
		Matchmaking = EMatchmaking::None;
		return false;
	}
	return true;
}

void FOnlineSessionSteam::OnMatchmakingSearchDone(bool bWasSuccessful)
{
	if (Matchmaking != EMatchmaking::Searching)
	{
		return;
	}
	for (const FOnlineSessionSearchResult& Result : MatchmakingSearch->SearchResults)
	{
		if (Result.IsValid() && Result.Session.NumOpenPublicConnections > 0 && MatchmakingSearch->QuerySettings.Matches(Result.Session.SessionSettings.Settings))
		{
			Matchmaking = EMatchmaking::Joining;
			if (JoinSession(0, MatchmakingSession, Result))
			{
				return;
			}
		}
	}
	// Nobody to join: host, and wait for a peer.
	Matchmaking = EMatchmaking::Advertising;
	if (!CreateSession(0, MatchmakingSession, MatchmakingSettings))
	{
		FinishMatchmaking(false);
	}
}

void FOnlineSessionSteam::OnMatchmakingJoinDone(FName SessionName, EOnJoinSessionCompleteResult::Type Result)
{
	if (Matchmaking != EMatchmaking::Joining || SessionName != MatchmakingSession)
	{
		return;
	}
	const FNamedOnlineSession* Joined = GetNamedSession(SessionName);
	const bool bOk = Result == EOnJoinSessionCompleteResult::Success && Joined != nullptr;
	if (bOk && Joined->OwningUserId.IsValid() && Joined->SessionInfo.IsValid())
	{
		Client.SendSessionInvite(SteamNetId::ToId(*Joined->OwningUserId), Joined->SessionInfo->GetSessionId().ToString(), FMath::Max(1, ResolveGamePort()), SteamPeer::EKind::SessionJoined);
	}
	FinishMatchmaking(bOk);
}

void FOnlineSessionSteam::OnMatchmakingCreated(FName SessionName, bool bWasSuccessful)
{
	if (Matchmaking == EMatchmaking::Advertising && SessionName == MatchmakingSession && !bWasSuccessful)
	{
		FinishMatchmaking(false);
	}
}

void FOnlineSessionSteam::FinishMatchmaking(bool bWasSuccessful)
{
	const FName SessionName = MatchmakingSession;
	Matchmaking = EMatchmaking::None;
	MatchmakingSearch.Reset();
	UE_LOG(LogOnline, Log, TEXT("Steam: matchmaking for %s %s"), *SessionName.ToString(), bWasSuccessful ? TEXT("complete") : TEXT("failed"));
	TriggerOnMatchmakingCompleteDelegates(SessionName, bWasSuccessful);
}

bool FOnlineSessionSteam::CancelMatchmaking(int32 SearchingPlayerNum, FName SessionName)
{
	Client.GetCalls().Add(FString::Printf(TEXT("CancelMatchmaking %s"), *SessionName.ToString()));
	if (Matchmaking == EMatchmaking::None || SessionName != MatchmakingSession)
	{
		return false;
	}
	if (Matchmaking == EMatchmaking::Searching)
	{
		CancelFindSessions();
	}
	Matchmaking = EMatchmaking::None;
	MatchmakingSearch.Reset();
	Queue.Add([this, SessionName] { TriggerOnCancelMatchmakingCompleteDelegates(SessionName, true); });
	return true;
}
