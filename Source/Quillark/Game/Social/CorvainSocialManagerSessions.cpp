// The social manager's game-session requests: each a task on the platform's session interface,
// the one of the session subsystem; the session manager keeps the states.
#include "Game/Social/CorvainSocialManager.h"

#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialSessionManager.h"
#include "GeneralProjectSettings.h"
#include "IPAddress.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "Logging/LogRateLimiter.h"
#include "Misc/OutputDeviceRedirector.h"
#include "OnlineSubsystem.h"
#include "HAL/PlatformTime.h"
#include "Quillark.h"
#include "SocketSubsystem.h"

namespace
{
	// Found sessions dropped for an address that is not a numeric one.
	FLogRateLimiter DroppedSessionWarning;

	// Sessions have a subsystem name of their own in USocialConfig, apart from the one the party
	// tasks use, so the two can be set to different subsystems.
	IOnlineSubsystem* FindSessionSubsystem()
	{
		return IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemForSessionName);
	}

	// The session interface every session task starts with; null fails the task.
	IOnlineSessionPtr FindSessionInterface()
	{
		IOnlineSubsystem* Subsystem = FindSessionSubsystem();
		return Subsystem != nullptr ? Subsystem->GetSessionInterface() : nullptr;
	}

	// Base of the session tasks. Start fills Sessions, Finish records the outcome, and OnFinished
	// lets the interface go; a derived OnFinished must therefore remove its delegates before it
	// calls this one.
	template <typename TResult>
	struct TSessionTask : public TSocialTask<TResult>
	{
		explicit TSessionTask(FName InSessionName = NAME_None)
			: SessionName(InSessionName)
		{
		}

		// The flag of the completion is the outcome.
		void Finish(bool bSuccess)
		{
			this->bSucceeded = bSuccess;
			this->bDone = true;
		}

		virtual void OnFinished() override { Sessions.Reset(); }

		FName SessionName;
		IOnlineSessionPtr Sessions;
	};

	// Creates the session and then starts it, and succeeds only when both are done. A failed
	// creation ends the task at once, and a failed start ends it as a failure although the session
	// has been created.
	struct FCreateSessionTask : public TSessionTask<FSocialCreateSessionResult>
	{
		using TSessionTask::TSessionTask;

		virtual FString GetTypeName() const override { return TEXT("CreateSession"); }
		virtual bool Start() override
		{
			Sessions = FindSessionInterface();
			if (!Sessions.IsValid() || Manager == nullptr || Manager->SessionManager == nullptr)
			{
				return false;
			}
			// Both delegates are bound before CreateSession, because a completion may come while
			// that call is still running.
			StartHandle = Sessions->AddOnStartSessionCompleteDelegate_Handle(FOnStartSessionCompleteDelegate::CreateLambda(MakeCompletion(this, [](FCreateSessionTask& Task, FName Name, bool bOk) { Task.OnStarted(Name, bOk); })));
			CreateHandle = Sessions->AddOnCreateSessionCompleteDelegate_Handle(FOnCreateSessionCompleteDelegate::CreateLambda(MakeCompletion(this, [](FCreateSessionTask& Task, FName Name, bool bOk) { Task.OnCreated(Name, bOk); })));
			return Sessions->CreateSession(0, SessionName, Manager->SessionManager->GetOnlineSessionState());
		}
		// The session is created; the task waits for its start to complete as well.
		void OnCreated(FName Name, bool bOk)
		{
			// The delegate sits on the interface, not on this request, so it also hears of
			// sessions with other names; without the check another session's creation would start
			// or fail this one.
			if (Name != SessionName)
			{
				return;
			}
			if (!bOk)
			{
				Finish(false);
				return;
			}
			Sessions->StartSession(SessionName);
		}
		void OnStarted(FName Name, bool bOk)
		{
			if (Name == SessionName)
			{
				Finish(bOk);
			}
		}
		virtual void OnFinished() override
		{
			// Sessions is null when Start found no interface. The handles are cleared before the
			// base call resets it, since otherwise the delegates would stay bound on the interface
			// after the task.
			if (Sessions.IsValid())
			{
				Sessions->ClearOnStartSessionCompleteDelegate_Handle(StartHandle);
				Sessions->ClearOnCreateSessionCompleteDelegate_Handle(CreateHandle);
			}
			TSessionTask::OnFinished();
		}

		FDelegateHandle StartHandle;
		FDelegateHandle CreateHandle;
	};

	struct FUpdateSessionTask : public TSessionTask<FSocialUpdateSessionResult>
	{
		using TSessionTask::TSessionTask;

		virtual FString GetTypeName() const override { return TEXT("UpdateSession"); }
		virtual bool Start() override
		{
			Sessions = FindSessionInterface();
			if (!Sessions.IsValid() || Manager == nullptr || Manager->SessionManager == nullptr)
			{
				return false;
			}
			Handle = Sessions->AddOnUpdateSessionCompleteDelegate_Handle(FOnUpdateSessionCompleteDelegate::CreateLambda(MakeCompletion(this, [](FUpdateSessionTask& Task, FName Name, bool bOk) {
				if (Name == Task.SessionName)
				{
					Task.Finish(bOk);
				}
			})));
			// A local copy, since UpdateSession takes its settings by non-const reference. The
			// true asks for the online data to be refreshed as well.
			FOnlineSessionSettings Settings = Manager->SessionManager->GetOnlineSessionState();
			return Sessions->UpdateSession(SessionName, Settings, true);
		}
		virtual void OnFinished() override
		{
			if (Sessions.IsValid())
			{
				Sessions->ClearOnUpdateSessionCompleteDelegate_Handle(Handle);
			}
			TSessionTask::OnFinished();
		}

		FDelegateHandle Handle;
	};

	struct FDestroySessionTask : public TSessionTask<FSocialDestroySessionResult>
	{
		using TSessionTask::TSessionTask;

		virtual FString GetTypeName() const override { return TEXT("DestroySession"); }
		virtual bool Start() override
		{
			Sessions = FindSessionInterface();
			if (!Sessions.IsValid())
			{
				return false;
			}
			// The delegate goes with this one call rather than onto the interface's list, so there
			// is no handle to clear and no name to compare.
			return Sessions->DestroySession(SessionName, FOnDestroySessionCompleteDelegate::CreateLambda(MakeCompletion(this, [](FDestroySessionTask& Task, FName, bool bOk) { Task.Finish(bOk); })));
		}
	};

	// Searches the local network and turns what is found into session results. It keeps the
	// default name None, as a search belongs to no one session.
	struct FFindSessionsTask : public TSessionTask<FSocialFindSessionsResult>
	{
		virtual FString GetTypeName() const override { return TEXT("FindSessions"); }
		virtual bool Start() override
		{
			Sessions = FindSessionInterface();
			if (!Sessions.IsValid())
			{
				return false;
			}
			Handle = Sessions->AddOnFindSessionsCompleteDelegate_Handle(FOnFindSessionsCompleteDelegate::CreateLambda(MakeCompletion(this, [](FFindSessionsTask& Task, bool bOk) { Task.OnFound(bOk); })));
			// The interface writes its results into this shared object, so the task holds on to it
			// until OnFound has read them.
			Search = MakeShared<FOnlineSessionSearch>();
			Search->bIsLanQuery = true;
			Search->MaxSearchResults = 100;
			return Sessions->FindSessions(0, Search.ToSharedRef());
		}
		// The running search is called off only while no answer has come; after Finish there is
		// nothing left to cancel.
		virtual void Cancel() override
		{
			TSessionTask::Cancel();
			if (Sessions.IsValid() && !bDone)
			{
				Sessions->CancelFindSessions();
			}
		}
		// A search that succeeds without finding anything ends as a success with nothing added to
		// the list; after a failed one the search results are not read.
		void OnFound(bool bOk)
		{
			Finish(bOk);
			if (bOk && Search.IsValid())
			{
				CollectResults();
			}
			Search.Reset();
		}
		void CollectResults()
		{
			const FString LocalIp = LocalAddress();
			const FString& Version = GetDefault<UGeneralProjectSettings>()->ProjectVersion;
			const USocialSessionManager* SessionManager = Manager != nullptr ? Manager->SessionManager : nullptr;
			for (const FOnlineSessionSearchResult& Found : Search->SearchResults)
			{
				// A result without a valid owner or session info is passed over, and without a
				// session manager every result is.
				if (!Found.Session.OwningUserId.IsValid() || !Found.IsSessionInfoValid() || SessionManager == nullptr)
				{
					continue;
				}
				FSocialSessionResult Result = SessionManager->CreateSessionResult(Found);
				FString ConnectString;
				Sessions->GetResolvedConnectString(Found, NAME_GamePort, ConnectString);
				Result.ConnectString = USocialSessionManager::RewriteLocalAddress(ConnectString, LocalIp);
				// Travel takes only a numeric address from a peer's session.
				if (!USocialSessionManager::IsValidConnectString(Result.ConnectString))
				{
					UE_LOG_RATE_LIMITED(DroppedSessionWarning, FPlatformTime::Seconds(), LogQuillark, TEXT("Social: session %s of %s dropped: its host address is not a numeric address and port"), *Result.SessionId, *Result.Username);
					continue;
				}
				Result.MapName = USocialSessionManager::CutPeerText(USocialSessionManager::StringSetting(Found.Session.SessionSettings, SETTING_MAPNAME));
				Result.JoinStatus = USocialSessionManager::ComputeJoinStatus(Found.Session.SessionSettings, Version);
				// The local Result hides the task's member of that name, so this-> is needed to
				// reach the list being filled.
				this->Result.Sessions.Add(MoveTemp(Result));
			}
		}
		// The machine's own address without a port, as ToString(false) writes it, or an empty
		// string when none can be had.
		static FString LocalAddress()
		{
			ISocketSubsystem* Sockets = ISocketSubsystem::Get(TEXT("WINDOWS"));
			if (Sockets == nullptr)
			{
				return FString();
			}
			bool bCanBindAll = false;
			const TSharedRef<FInternetAddr> Address = Sockets->GetLocalHostAddr(*GLog, bCanBindAll);
			return Address->IsValid() ? Address->ToString(false) : FString();
		}
		virtual void OnFinished() override
		{
			if (Sessions.IsValid())
			{
				Sessions->ClearOnFindSessionsCompleteDelegate_Handle(Handle);
			}
			Search.Reset();
			TSessionTask::OnFinished();
		}

		FDelegateHandle Handle;
		TSharedPtr<FOnlineSessionSearch> Search;
	};

	// Joins a found session, or one found by id first; both end at the join's completion.
	struct FJoinSessionTaskBase : public TSessionTask<FSocialJoinSessionResult>
	{
		using TSessionTask::TSessionTask;

		// Sessions must be set first, and this must run before JoinSession so that an early
		// completion is not missed. Only Success counts; AlreadyInSession, for example, ends the
		// task as a failure.
		bool BindJoin()
		{
			Handle = Sessions->AddOnJoinSessionCompleteDelegate_Handle(FOnJoinSessionCompleteDelegate::CreateLambda(MakeCompletion(this, [](FJoinSessionTaskBase& Task, FName Name, EOnJoinSessionCompleteResult::Type Outcome) {
				if (Name == Task.SessionName)
				{
					Task.Finish(Outcome == EOnJoinSessionCompleteResult::Success);
				}
			})));
			return true;
		}
		virtual void OnFinished() override
		{
			if (Sessions.IsValid())
			{
				Sessions->ClearOnJoinSessionCompleteDelegate_Handle(Handle);
			}
			TSessionTask::OnFinished();
		}

		FDelegateHandle Handle;
	};

	struct FJoinSessionTask : public FJoinSessionTaskBase
	{
		// The session id doubles as the local session name, which the completion is compared with.
		// The session is copied, so the caller's result need not outlive the queued task.
		explicit FJoinSessionTask(const FSocialSessionResult& InSession)
			: FJoinSessionTaskBase(FName(*InSession.SessionId))
			, Session(InSession)
		{
		}

		virtual FString GetTypeName() const override { return TEXT("JoinSession"); }
		virtual bool Start() override
		{
			Sessions = FindSessionInterface();
			if (!Sessions.IsValid())
			{
				return false;
			}
			BindJoin();
			return Sessions->JoinSession(0, SessionName, Session.SearchResult);
		}

		FSocialSessionResult Session;
	};

	// Looks the session up by its id, then joins what was found. A successful lookup does not
	// finish the task; the completion bound by BindJoin does.
	struct FJoinSessionByIdTask : public FJoinSessionTaskBase
	{
		explicit FJoinSessionByIdTask(const FString& InSessionId)
			: FJoinSessionTaskBase(FName(*InSessionId))
			, SessionId(InSessionId)
		{
		}

		virtual FString GetTypeName() const override { return TEXT("JoinSessionById"); }
		virtual bool Start() override
		{
			Subsystem = FindSessionSubsystem();
			Sessions = Subsystem != nullptr ? Subsystem->GetSessionInterface() : nullptr;
			Identity = Subsystem != nullptr ? Subsystem->GetIdentityInterface() : nullptr;
			if (!Sessions.IsValid() || !Identity.IsValid())
			{
				return false;
			}
			const FUniqueNetIdPtr UserId = Identity->GetUniquePlayerId(0);
			// A string the platform cannot turn into a session id gives a null id and fails the
			// task before anything is bound.
			const FUniqueNetIdPtr Id = Sessions->CreateSessionIdFromString(SessionId);
			if (!UserId.IsValid() || !Id.IsValid())
			{
				return false;
			}
			BindJoin();
			return Sessions->FindSessionById(*UserId, *Id, *UserId, FOnSingleSessionResultCompleteDelegate::CreateLambda(MakeCompletion(this, [](FJoinSessionByIdTask& Task, int32, bool bOk, const FOnlineSessionSearchResult& Found) { Task.OnFound(bOk, Found); })));
		}
		void OnFound(bool bOk, const FOnlineSessionSearchResult& Found)
		{
			// A failed lookup, or a JoinSession that refuses at once, ends the task here, because
			// no join completion need follow.
			if (!bOk || !Sessions.IsValid() || !Sessions->JoinSession(0, SessionName, Found))
			{
				Finish(false);
			}
		}
		virtual void OnFinished() override
		{
			Identity.Reset();
			Subsystem = nullptr;
			FJoinSessionTaskBase::OnFinished();
		}

		FString SessionId;
		IOnlineSubsystem* Subsystem = nullptr;
		IOnlineIdentityPtr Identity;
	};

	struct FSendSessionInviteTask : public TSessionTask<FSocialSendSessionInviteResult>
	{
		FSendSessionInviteTask(int32 InLocalUserNum, FName InSessionName, FUniqueNetIdRef InFriend)
			: TSessionTask(InSessionName)
			, LocalUserNum(InLocalUserNum)
			, Friend(MoveTemp(InFriend))
		{
		}

		virtual FString GetTypeName() const override { return TEXT("SendSessionInvite"); }
		virtual bool Start() override
		{
			Sessions = FindSessionInterface();
			if (!Sessions.IsValid())
			{
				return false;
			}
			// The call answers at once, so there is no completion to wait for. Start returns true
			// even when the invitation was refused: the failure is then in the task's result, not
			// in its start.
			Finish(Sessions->SendSessionInviteToFriend(LocalUserNum, SessionName, *Friend));
			return true;
		}

		int32 LocalUserNum;
		FUniqueNetIdRef Friend;
	};
}

FSocialFuture<FSocialCreateSessionResult> UCorvainSocialManager::CreateSession(FName SessionName)
{
	return QueueTask<FCreateSessionTask>(SessionName);
}

FSocialFuture<FSocialDestroySessionResult> UCorvainSocialManager::DestroySession(FName SessionName)
{
	return QueueTask<FDestroySessionTask>(SessionName);
}

// The settings sent are those the session manager gives when the task starts, not when this is
// called.
FSocialFuture<FSocialUpdateSessionResult> UCorvainSocialManager::UpdateSession(FName SessionName)
{
	return QueueTask<FUpdateSessionTask>(SessionName);
}

FSocialFuture<FSocialFindSessionsResult> UCorvainSocialManager::FindSessions()
{
	return QueueTask<FFindSessionsTask>();
}

FSocialFuture<FSocialJoinSessionResult> UCorvainSocialManager::JoinSession(const FSocialSessionResult& Session)
{
	return QueueTask<FJoinSessionTask>(Session);
}

// For callers that hold only an id; a session already found goes through JoinSession, which needs
// no lookup.
FSocialFuture<FSocialJoinSessionResult> UCorvainSocialManager::JoinSessionById(const FString& SessionId)
{
	return QueueTask<FJoinSessionByIdTask>(SessionId);
}

FSocialFuture<FSocialSendSessionInviteResult> UCorvainSocialManager::SendSessionInvite(int32 LocalUserNum, FName SessionName, const FUniqueNetIdRef& Friend)
{
	return QueueTask<FSendSessionInviteTask>(LocalUserNum, SessionName, Friend);
}
