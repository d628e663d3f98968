/*
 * Keeps named sessions in memory and offers or finds them over the LAN through LANSession.
 * Creating, starting, updating, destroying and joining return false with no delegate when refused;
 * otherwise they change the entry at once and queue the completion. UpdateHosting opens or closes
 * the beacon to match the hosted sessions, and RebuildAnswers writes the packets it replies with.
 * The one running search lives in CurrentSearch, is fed by Tick through OnSessionFound, and ends
 * by match, timeout or cancel in FinishSearch. Tick has to keep running for searches to progress
 * and for a new listen port to reach the answers.
 */
#include "OnlineSessionNull.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Guid.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "Misc/Parse.h"
#include "Net/IpNetDriver.h"
#include "Net/NetworkVersion.h"
#include "OnlineSubsystemImpl.h"
#include "OnlineSubsystemLog.h"

namespace
{
constexpr int32 MaxLanBeaconPortCount = 64;

// The LAN address of a search result; null for one another platform made or one without info.
const FOnlineSessionInfoNull* LanInfoOf(const FOnlineSessionSearchResult& Result)
{
	// The cast also yields null for a null pointer, so a result without info needs no check of its
	// own.
	const FOnlineSessionInfoNull* Info = dynamic_cast<const FOnlineSessionInfoNull*>(Result.Session.SessionInfo.Get());
	return Info && Info->IsValid() ? Info : nullptr;
}

// The listen port of the net driver of the engine's first world that listens.
int32 ListenPortOfEngineWorld()
{
	if (!GEngine)
	{
		return 0;
	}
	for (const FWorldContext& Context : GEngine->GetWorldContexts())
	{
		const UWorld* World = Context.World();
		const UIpNetDriver* Driver = World ? Cast<UIpNetDriver>(World->GetNetDriver()) : nullptr;
		// A client's world has a net driver too, but others can connect only to a server's port.
		// Port 0 means the driver has no bound port to give.
		if (Driver && Driver->IsServer() && Driver->GetLocalPort() != 0)
		{
			return Driver->GetLocalPort();
		}
	}
	return 0;
}
}

FString FOnlineSessionInfoNull::ToString() const
{
	return FString::Printf(TEXT("%s at %s"), *SessionId.ToString(), *GetConnectString());
}

FString FOnlineSessionInfoNull::GetConnectString() const
{
	return FString::Printf(TEXT("%s:%d"), *LanBeacon::IpToString(HostIp), HostPort);
}

FOnlineSessionNull::FOnlineSessionNull(FOnlineAsyncQueue& InQueue, IOnlineIdentity& InIdentity)
	: Queue(InQueue)
	, Identity(InIdentity)
	, LANSession(FNetworkVersion::GetLocalNetworkVersion())
	, GamePortSource(&ListenPortOfEngineWorld)
{
	// Each source overwrites the one before only when it holds a value: the member defaults, then
	// the ini, then the command line for the first port. The command line lets several processes
	// on one machine use different ports.
	int32 Port = LanBeaconPort;
	int32 Count = LanBeaconPortCount;
	if (GConfig)
	{
		GConfig->GetInt(TEXT("OnlineSubsystem"), TEXT("LanBeaconPort"), Port, GEngineIni);
		GConfig->GetInt(TEXT("OnlineSubsystem"), TEXT("LanBeaconPortCount"), Count, GEngineIni);
		GConfig->GetDouble(TEXT("OnlineSubsystem"), TEXT("LanQueryTimeoutSeconds"), LanQueryTimeoutSeconds, GEngineIni);
	}
	FParse::Value(FCommandLine::Get(), TEXT("LanBeaconPort="), Port);
	// The values read above are unchecked until this call clamps them.
	SetLanBeaconPorts(Port, Count);
}

FOnlineSessionNull::~FOnlineSessionNull() = default;

void FOnlineSessionNull::SetLanBeaconPorts(int32 FirstPort, int32 PortCount)
{
	LanBeaconPort = FMath::Clamp(FirstPort, 1, 65535);
	// Keeps the whole range within valid ports, relying on the first port being clamped already.
	// With first port 65530 and a count of 10, 65536 - 65530 leaves 6, so the range is 65530 to
	// 65535. A count of 0 becomes 1.
	LanBeaconPortCount = FMath::Clamp(PortCount, 1, FMath::Min(MaxLanBeaconPortCount, 65536 - LanBeaconPort));
}

bool FOnlineSessionNull::IsLoggedIn(int32 LocalUserNum) const
{
	return Identity.GetLoginStatus(LocalUserNum) == ELoginStatus::LoggedIn;
}

// Names are unique in the list because CreateSession and JoinSession refuse one that is taken, so
// the first match is the only one.
const FNamedOnlineSession* FOnlineSessionNull::FindSession(FName SessionName) const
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

// The pointer stays good while other sessions come and go, since each is allocated on its own, but
// not after this session is removed. Queued steps therefore capture the name and look it up again.
FNamedOnlineSession* FOnlineSessionNull::GetNamedSession(FName SessionName)
{
	return const_cast<FNamedOnlineSession*>(FindSession(SessionName));
}

EOnlineSessionState::Type FOnlineSessionNull::GetSessionState(FName SessionName) const
{
	const FNamedOnlineSession* Session = FindSession(SessionName);
	return Session ? Session->SessionState : EOnlineSessionState::NoSession;
}

bool FOnlineSessionNull::CreateSession(int32 HostingPlayerNum, FName SessionName, const FOnlineSessionSettings& NewSessionSettings)
{
	// Checked before anything is stored, because the owner's id and nickname below are empty for a
	// user who is not logged in.
	if (!IsLoggedIn(HostingPlayerNum))
	{
		UE_LOG(LogOnline, Warning, TEXT("Cannot create session %s: local user %d is not logged in"), *SessionName.ToString(), HostingPlayerNum);
		return false;
	}
	if (FindSession(SessionName))
	{
		UE_LOG(LogOnline, Warning, TEXT("Cannot create session %s: it already exists"), *SessionName.ToString());
		return false;
	}
	if (NewSessionSettings.NumPublicConnections < 0 || NewSessionSettings.NumPrivateConnections < 0)
	{
		UE_LOG(LogOnline, Warning, TEXT("Cannot create session %s: negative connection counts"), *SessionName.ToString());
		return false;
	}
	TSharedPtr<FNamedOnlineSession> Session = MakeShared<FNamedOnlineSession>(SessionName, NewSessionSettings);
	Session->HostingPlayerNum = HostingPlayerNum;
	Session->bHosting = true;
	Session->OwningUserId = Identity.GetUniquePlayerId(HostingPlayerNum);
	Session->LocalOwnerId = Session->OwningUserId;
	Session->OwningUserName = Identity.GetPlayerNickname(HostingPlayerNum);
	// The host's own entry starts at loopback with port 0. The port is filled in later by
	// RebuildAnswers or GetResolvedConnectString; searchers take the address from the sender of
	// the answer instead.
	Session->SessionInfo = MakeShared<FOnlineSessionInfoNull>(FGuid::NewGuid().ToString(), LanBeacon::LoopbackIp, 0);
	// The host takes one public slot when there is one.
	Session->NumOpenPublicConnections = FMath::Max(NewSessionSettings.NumPublicConnections - 1, 0);
	Session->NumOpenPrivateConnections = NewSessionSettings.NumPrivateConnections;
	// The name is taken from now on, but Creating keeps the session out of IsAdvertised until the
	// queued step runs.
	Session->SessionState = EOnlineSessionState::Creating;
	Sessions.Add(Session);

	Queue.Add([this, SessionName] {
		// The session may have been removed since the call, and that is reported as a failed
		// creation.
		FNamedOnlineSession* Created = GetNamedSession(SessionName);
		if (!Created)
		{
			TriggerOnCreateSessionCompleteDelegates(SessionName, false);
			return;
		}
		Created->SessionState = EOnlineSessionState::Pending;
		// Has to follow the change to Pending, since a session still in Creating does not count as
		// advertised and the beacon would not open for it.
		UpdateHosting();
		// An advertised session needs the beacon: without a free port it is not created.
		const bool bCreated = !IsAdvertised(*Created) || LANSession.IsHosting();
		if (!bCreated)
		{
			// Created dangles after this, which is why the outcome was worked out beforehand.
			RemoveSession(SessionName);
		}
		TriggerOnCreateSessionCompleteDelegates(SessionName, bCreated);
	});
	return true;
}

bool FOnlineSessionNull::StartSession(FName SessionName)
{
	FNamedOnlineSession* Session = GetNamedSession(SessionName);
	// An ended session may be started again without being created anew.
	if (!Session || (Session->SessionState != EOnlineSessionState::Pending && Session->SessionState != EOnlineSessionState::Ended))
	{
		UE_LOG(LogOnline, Warning, TEXT("Cannot start session %s: %s"), *SessionName.ToString(), Session ? TEXT("not pending") : TEXT("no such session"));
		return false;
	}
	Session->SessionState = EOnlineSessionState::Starting;
	Queue.Add([this, SessionName] {
		FNamedOnlineSession* Started = GetNamedSession(SessionName);
		// A destroy requested in the meantime has already moved the state on, and that must not be
		// overwritten.
		if (Started && Started->SessionState == EOnlineSessionState::Starting)
		{
			Started->SessionState = EOnlineSessionState::InProgress;
		}
		TriggerOnStartSessionCompleteDelegates(SessionName, Started != nullptr);
	});
	return true;
}

bool FOnlineSessionNull::UpdateSession(FName SessionName, FOnlineSessionSettings& UpdatedSessionSettings, bool bShouldRefreshOnlineData)
{
	FNamedOnlineSession* Session = GetNamedSession(SessionName);
	if (!Session)
	{
		UE_LOG(LogOnline, Warning, TEXT("Cannot update session %s: no such session"), *SessionName.ToString());
		return false;
	}
	// Players already in are carried over to the new size. With 8 public slots and 5 open, 3 are
	// taken: a new size of 4 leaves 1 open, and a new size of 2 gives 0 rather than -1.
	const int32 Taken = Session->SessionSettings.NumPublicConnections - Session->NumOpenPublicConnections;
	Session->SessionSettings = UpdatedSessionSettings;
	Session->NumOpenPublicConnections = FMath::Max(UpdatedSessionSettings.NumPublicConnections - Taken, 0);
	Session->NumOpenPrivateConnections = FMath::Min(Session->NumOpenPrivateConnections, UpdatedSessionSettings.NumPrivateConnections);
	// The settings are already in place; this step brings the LAN answers up to date before
	// listeners are told.
	Queue.Add([this, SessionName] {
		const bool bExists = FindSession(SessionName) != nullptr;
		UpdateHosting();
		TriggerOnUpdateSessionCompleteDelegates(SessionName, bExists);
	});
	return true;
}

bool FOnlineSessionNull::DestroySession(FName SessionName, const FOnDestroySessionCompleteDelegate& CompletionDelegate)
{
	FNamedOnlineSession* Session = GetNamedSession(SessionName);
	if (!Session || Session->SessionState == EOnlineSessionState::Destroying)
	{
		UE_LOG(LogOnline, Warning, TEXT("Cannot destroy session %s: %s"), *SessionName.ToString(), Session ? TEXT("already being destroyed") : TEXT("no such session"));
		return false;
	}
	// Takes the session out of IsAdvertised and makes a second destroy fail, while the entry
	// itself stays until the queue runs.
	Session->SessionState = EOnlineSessionState::Destroying;
	Queue.Add([this, SessionName, CompletionDelegate] {
		// Removed before the delegates run, so a listener can create a session of the same name
		// straight away.
		RemoveSession(SessionName);
		CompletionDelegate.ExecuteIfBound(SessionName, true);
		TriggerOnDestroySessionCompleteDelegates(SessionName, true);
	});
	return true;
}

// Drops the entry at once and fires no delegate, unlike DestroySession. An unknown name removes
// nothing.
void FOnlineSessionNull::RemoveNamedSession(FName SessionName)
{
	RemoveSession(SessionName);
}

void FOnlineSessionNull::RemoveSession(FName SessionName)
{
	Sessions.RemoveAll([SessionName](const TSharedPtr<FNamedOnlineSession>& Session) { return Session->SessionName == SessionName; });
	// Removing the last advertised session closes the beacon here.
	UpdateHosting();
}

bool FOnlineSessionNull::IsAdvertised(const FNamedOnlineSession& Session) const
{
	// Joined sessions are never offered, since only their host may answer for them. A LAN match
	// counts as advertised even with bShouldAdvertise off.
	return Session.bHosting && (Session.SessionSettings.bShouldAdvertise || Session.SessionSettings.bIsLANMatch)
		&& Session.SessionState != EOnlineSessionState::Creating && Session.SessionState != EOnlineSessionState::Destroying;
}

int32 FOnlineSessionNull::ResolveGamePort() const
{
	const int32 Port = GamePortSource ? GamePortSource() : 0;
	// Out-of-range values are folded into 0, the one value that stands for "not listening" in the
	// code below.
	return Port >= 1 && Port <= 65535 ? Port : 0;
}

// Brings the beacon in line with the session list. It can be called after any change, as it works
// everything out afresh.
void FOnlineSessionNull::UpdateHosting()
{
	bool bAnyAdvertised = false;
	for (const TSharedPtr<FNamedOnlineSession>& Session : Sessions)
	{
		bAnyAdvertised |= IsAdvertised(*Session);
	}
	if (!bAnyAdvertised)
	{
		LANSession.StopHosting();
		// ResolveGamePort never returns -1, so this cannot be mistaken for a port that answers
		// were built with.
		AdvertisedGamePort = -1;
		return;
	}
	// A beacon that is already open is kept, so ports set meanwhile apply the next time hosting
	// starts. On failure IsHosting stays false, which is how CreateSession learns that no port was
	// free.
	if (!LANSession.IsHosting() && !LANSession.Host(LanBeaconPort, LanBeaconPortCount))
	{
		return;
	}
	RebuildAnswers();
}

void FOnlineSessionNull::RebuildAnswers()
{
	// Stored even when it is 0, because Tick compares against it to notice that the host has
	// started listening.
	AdvertisedGamePort = ResolveGamePort();
	TArray<TArray<uint8>> Answers;
	for (const TSharedPtr<FNamedOnlineSession>& Session : Sessions)
	{
		if (!IsAdvertised(*Session))
		{
			continue;
		}
		// The cast holds because IsAdvertised lets through hosted sessions only, and CreateSession
		// gives those this info type.
		FOnlineSessionInfoNull& Info = static_cast<FOnlineSessionInfoNull&>(*Session->SessionInfo);
		Info.HostPort = AdvertisedGamePort;
		// A host that does not listen yet has no address to give: it stays silent until it does.
		if (AdvertisedGamePort == 0)
		{
			continue;
		}
		LanBeacon::FSessionAnswer Answer;
		Answer.OwnerId = Session->OwningUserId.IsValid() ? Session->OwningUserId->ToString() : FString();
		Answer.OwnerName = Session->OwningUserName;
		Answer.SessionId = Info.SessionId.ToString();
		Answer.GamePort = AdvertisedGamePort;
		Answer.NumOpenPublicConnections = Session->NumOpenPublicConnections;
		Answer.NumOpenPrivateConnections = Session->NumOpenPrivateConnections;
		Answer.Settings = Session->SessionSettings;
		// The packet is written in place in the list, so a failed write has to be popped again
		// below.
		TArray<uint8>& Packet = Answers.AddDefaulted_GetRef();
		if (!LanBeacon::WriteAnswer(FNetworkVersion::GetLocalNetworkVersion(), 0, Answer, Packet))
		{
			UE_LOG(LogOnline, Warning, TEXT("Session %s is not offered on the LAN: its advertised settings pass the beacon's bounds"), *Session->SessionName.ToString());
			Answers.Pop();
		}
	}
	// Passed on even when empty, so that answers for removed sessions or an old port do not
	// linger.
	LANSession.SetHostAnswers(MoveTemp(Answers));
}

bool FOnlineSessionNull::FindSessions(int32 SearchingPlayerNum, const TSharedRef<FOnlineSessionSearch>& SearchSettings)
{
	if (!IsLoggedIn(SearchingPlayerNum))
	{
		UE_LOG(LogOnline, Warning, TEXT("Cannot search for sessions: local user %d is not logged in"), SearchingPlayerNum);
		return false;
	}
	// There is one CurrentSearch and one LANSession, so a second search would mix its results with
	// the first.
	if (CurrentSearch.bActive)
	{
		UE_LOG(LogOnline, Warning, TEXT("Cannot search for sessions: a search is running"));
		return false;
	}
	CurrentSearch = FSearch();
	CurrentSearch.Search = SearchSettings;
	CurrentSearch.SearchingUserNum = SearchingPlayerNum;
	// OnSessionFound appends to this list and checks it for duplicates, so results of an earlier
	// use must go first.
	SearchSettings->SearchResults.Reset();
	// A timeout of zero or less in the settings means the configured one.
	const double Timeout = SearchSettings->TimeoutInSeconds > 0.f ? SearchSettings->TimeoutInSeconds : LanQueryTimeoutSeconds;
	if (!StartLanSearch(Timeout))
	{
		// Lets go of the caller's search object, which a failed start must not keep hold of.
		CurrentSearch = FSearch();
		return false;
	}
	SearchSettings->SearchState = EOnlineAsyncTaskState::InProgress;
	return true;
}

bool FOnlineSessionNull::FindSessionById(const FUniqueNetId& SearchingUserId, const FUniqueNetId& SessionId, const FUniqueNetId& FriendId, const FOnSingleSessionResultCompleteDelegate& CompletionDelegate)
{
	// A refusal shows only in the return value; the completion delegate is not called.
	if (Identity.GetLoginStatus(SearchingUserId) != ELoginStatus::LoggedIn || !SessionId.IsValid() || CurrentSearch.bActive)
	{
		return false;
	}
	CurrentSearch = FSearch();
	CurrentSearch.Search = MakeShared<FOnlineSessionSearch>();
	// A non-empty SoughtSessionId is what marks a search by id: it filters the answers and decides
	// who is told of the end.
	CurrentSearch.SoughtSessionId = SessionId.ToString();
	CurrentSearch.ByIdCompletion = CompletionDelegate;
	if (!StartLanSearch(LanQueryTimeoutSeconds))
	{
		CurrentSearch = FSearch();
		return false;
	}
	return true;
}

bool FOnlineSessionNull::StartLanSearch(double TimeoutSeconds)
{
	if (!LANSession.Search(LanBeaconPort, LanBeaconPortCount, TimeoutSeconds))
	{
		UE_LOG(LogOnline, Warning, TEXT("Cannot search for sessions: the LAN beacon has no socket"));
		return false;
	}
	// Set only once the socket is open, so a failed start does not block later searches.
	CurrentSearch.bActive = true;
	return true;
}

bool FOnlineSessionNull::CancelFindSessions()
{
	if (!CurrentSearch.bActive)
	{
		return false;
	}
	LANSession.StopSearching();
	// Taken out now rather than in the queued step, so a new search may start right after this
	// returns without the old completion touching it.
	FSearch Cancelled = MoveTemp(CurrentSearch);
	CurrentSearch = FSearch();
	Queue.Add([this, Cancelled]() mutable {
		// Listeners hear of the cancel first, and then the search itself ends as failed.
		TriggerOnCancelFindSessionsCompleteDelegates(true);
		FinishSearch(MoveTemp(Cancelled), false, nullptr);
	});
	return true;
}

// Turns one answer into a search result, dropping answers for another sought id, repeats, and
// those beyond the limit.
void FOnlineSessionNull::OnSessionFound(const FLANSession::FFoundSession& Found)
{
	FOnlineSessionSearch& Search = *CurrentSearch.Search;
	const LanBeacon::FSessionAnswer& Answer = Found.Answer;
	if (!CurrentSearch.SoughtSessionId.IsEmpty() && Answer.SessionId != CurrentSearch.SoughtSessionId)
	{
		return;
	}
	for (const FOnlineSessionSearchResult& Existing : Search.SearchResults)
	{
		// A host may answer more than once during a search; the first answer is kept, and with it
		// the shortest ping.
		if (Existing.GetSessionIdStr() == Answer.SessionId)
		{
			return;
		}
	}
	// A limit of zero or less still lets one result in, which a search by id needs. A full list
	// does not end the search, which runs on to its timeout.
	if (Search.SearchResults.Num() >= FMath::Max(Search.MaxSearchResults, 1))
	{
		return;
	}
	FOnlineSessionSearchResult& Result = Search.SearchResults.AddDefaulted_GetRef();
	// Time since the query stands in for ping: 0.035 seconds gives 35, and 90 seconds is capped to
	// 60000, which also keeps the cast in range.
	Result.PingInMs = static_cast<int32>(FMath::Min(Found.SecondsSinceQuery * 1000.0, 60000.0));
	FOnlineSession& Session = Result.Session;
	Session.OwningUserId = MakeShared<const FUniqueNetId>(Answer.OwnerId, FName(TEXT("Null")));
	Session.OwningUserName = Answer.OwnerName;
	Session.SessionSettings = Answer.Settings;
	Session.SessionSettings.BuildUniqueId = static_cast<int32>(FNetworkVersion::GetLocalNetworkVersion());
	Session.NumOpenPublicConnections = Answer.NumOpenPublicConnections;
	Session.NumOpenPrivateConnections = Answer.NumOpenPrivateConnections;
	// Where to connect comes from where the answer came from, never from its text.
	Session.SessionInfo = MakeShared<FOnlineSessionInfoNull>(Answer.SessionId, Found.FromIp, Answer.GamePort);
	if (!CurrentSearch.SoughtSessionId.IsEmpty())
	{
		// Stopped before the completion runs; done afterwards, it would cut off a new search
		// started from the callback.
		LANSession.StopSearching();
		// A copy, so the result handed to the callback does not hang on the search being given up.
		const FOnlineSessionSearchResult ById = Result;
		FinishSearch(TakeSearch(), true, &ById);
	}
}

void FOnlineSessionNull::OnSearchTimeout()
{
	// Read before TakeSearch, which empties CurrentSearch.
	const bool bById = !CurrentSearch.SoughtSessionId.IsEmpty();
	// A timeout is the normal end of a plain search, even with nothing found, because the number
	// of hosts is unknown. For a search by id it means the session was not found.
	FinishSearch(TakeSearch(), !bById, nullptr);
}

FOnlineSessionNull::FSearch FOnlineSessionNull::TakeSearch()
{
	FSearch Taken = MoveTemp(CurrentSearch);
	// Moving a plain bool only copies it, so without this reset bActive would stay true and block
	// further searches. Callers take the search before running delegates, so a callback can start
	// another.
	CurrentSearch = FSearch();
	return Taken;
}

void FOnlineSessionNull::FinishSearch(FSearch&& Finished, bool bWasSuccessful, const FOnlineSessionSearchResult* ByIdResult)
{
	if (!Finished.Search.IsValid())
	{
		return;
	}
	// A search by id answers only to its own delegate; listeners for plain searches are not told.
	if (!Finished.SoughtSessionId.IsEmpty())
	{
		Finished.ByIdCompletion.ExecuteIfBound(Finished.SearchingUserNum, ByIdResult != nullptr, ByIdResult ? *ByIdResult : FOnlineSessionSearchResult());
		return;
	}
	// Set before the trigger so that listeners read the final state.
	Finished.Search->SearchState = bWasSuccessful ? EOnlineAsyncTaskState::Done : EOnlineAsyncTaskState::Failed;
	TriggerOnFindSessionsCompleteDelegates(bWasSuccessful);
}

FUniqueNetIdPtr FOnlineSessionNull::CreateSessionIdFromString(const FString& SessionIdStr)
{
	if (SessionIdStr.IsEmpty())
	{
		return nullptr;
	}
	return MakeShared<const FUniqueNetId>(SessionIdStr, FName(TEXT("Null")));
}

bool FOnlineSessionNull::JoinSession(int32 LocalUserNum, FName SessionName, const FOnlineSessionSearchResult& DesiredSession)
{
	if (!IsLoggedIn(LocalUserNum))
	{
		UE_LOG(LogOnline, Warning, TEXT("Cannot join session %s: local user %d is not logged in"), *SessionName.ToString(), LocalUserNum);
		return false;
	}
	if (FindSession(SessionName))
	{
		UE_LOG(LogOnline, Warning, TEXT("Cannot join session %s: a session of that name exists"), *SessionName.ToString());
		return false;
	}
	// A missing address or a full session is reported through the delegate, not the return value:
	// the call still returns true, and no session is added.
	EOnJoinSessionCompleteResult::Type Result = EOnJoinSessionCompleteResult::Success;
	const FOnlineSessionInfoNull* Found = LanInfoOf(DesiredSession);
	if (!Found)
	{
		Result = EOnJoinSessionCompleteResult::CouldNotRetrieveAddress;
	}
	else if (DesiredSession.Session.NumOpenPublicConnections <= 0 && DesiredSession.Session.NumOpenPrivateConnections <= 0)
	{
		Result = EOnJoinSessionCompleteResult::SessionIsFull;
	}
	if (Result == EOnJoinSessionCompleteResult::Success)
	{
		// Joining only records the session locally; nothing is sent to the host, and the slot
		// counts stay as the search found them.
		TSharedPtr<FNamedOnlineSession> Session = MakeShared<FNamedOnlineSession>(SessionName, DesiredSession.Session);
		Session->HostingPlayerNum = INDEX_NONE;
		// Keeps the session off this machine's beacon and stops GetResolvedConnectString from
		// replacing the host's port with a local one.
		Session->bHosting = false;
		Session->LocalOwnerId = Identity.GetUniquePlayerId(LocalUserNum);
		Session->SessionState = EOnlineSessionState::Pending;
		Session->SessionInfo = MakeShared<FOnlineSessionInfoNull>(Found->SessionId.ToString(), Found->HostIp, Found->HostPort);
		Sessions.Add(Session);
	}
	Queue.Add([this, SessionName, Result] { TriggerOnJoinSessionCompleteDelegates(SessionName, Result); });
	return true;
}

bool FOnlineSessionNull::GetResolvedConnectString(FName SessionName, FString& ConnectInfo, FName PortType)
{
	const FNamedOnlineSession* Session = FindSession(SessionName);
	if (!Session || PortType != NAME_GamePort || !Session->SessionInfo.IsValid())
	{
		return false;
	}
	FOnlineSessionInfoNull& Info = static_cast<FOnlineSessionInfoNull&>(*Session->SessionInfo);
	if (Session->bHosting)
	{
		// Looked up afresh, since the host may have begun to listen after the answers were last
		// built.
		Info.HostPort = ResolveGamePort();
	}
	if (!Info.IsValid())
	{
		return false;
	}
	ConnectInfo = Info.GetConnectString();
	return true;
}

bool FOnlineSessionNull::GetResolvedConnectString(const FOnlineSessionSearchResult& SearchResult, FName PortType, FString& ConnectInfo)
{
	// Uses the address and port the search recorded, so no joined or named session is needed.
	const FOnlineSessionInfoNull* Info = LanInfoOf(SearchResult);
	if (PortType != NAME_GamePort || !Info)
	{
		return false;
	}
	ConnectInfo = Info->GetConnectString();
	return true;
}

void FOnlineSessionNull::DumpSessionState()
{
	for (const TSharedPtr<FNamedOnlineSession>& Session : Sessions)
	{
		UE_LOG(LogOnline, Display, TEXT("Session %s: %s, owner %s, %d of %d slots open, %s"), *Session->SessionName.ToString(),
			Session->bHosting ? TEXT("hosting") : TEXT("joined"), *Session->OwningUserName, Session->NumOpenPublicConnections,
			Session->SessionSettings.NumPublicConnections, Session->SessionInfo.IsValid() ? *Session->SessionInfo->ToString() : TEXT("no address"));
	}
}

void FOnlineSessionNull::Tick(float DeltaTime)
{
	// Catches a host that starts listening, moves or stops. Going from 0 to 7777, for example,
	// turns a silent session into an offered one. Done before the beacon ticks, so replies sent
	// there carry the new port.
	if (LANSession.IsHosting() && ResolveGamePort() != AdvertisedGamePort)
	{
		RebuildAnswers();
	}
	if (!LANSession.IsHosting() && !LANSession.IsSearching())
	{
		return;
	}
	// Both callbacks may end the search and run listeners, which can in turn start a new one.
	LANSession.Tick(DeltaTime, [this](const FLANSession::FFoundSession& Found) { OnSessionFound(Found); }, [this] { OnSearchTimeout(); });
}
