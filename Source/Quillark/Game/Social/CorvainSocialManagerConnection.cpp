// The social manager's connection to the online services: the connection task with its eight
// steps, the disconnect and check tasks, what changes when the connection comes and goes, the
// renewal of the services' sign-in, the account refresh after connecting and the queries.
#include "Game/Social/CorvainSocialManager.h"

#include "CorvainAnalytics.h"
#include "CorvainGameInstance.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/PendingNetGame.h"
#include "Engine/World.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialManager_PC.h"
#include "Game/Social/SocialManager_Steam.h"
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "INimbrelModuleInterface.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "Internationalization/Internationalization.h"
#include "NimbrelAuthInterface.h"
#include "OnlineSubsystem.h"
#include "OnlineSubsystemEpic.h"
#include "OnlineSubsystemSteam.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Quillark.h"
#include "Serialization/JsonWriter.h"
#include "TimerManager.h"
#include "ZRNSystemDialogManager.h"

// Runs connecting as one queued task that moves through sign-in, authorisation and privilege
// checks a tick at a time, then turns its outcome into the manager's connection state. Online
// answers arrive in callbacks that set a flag or the next step, and the following tick acts on
// them. Connect ties the task's future to SetConnectionStatus, the one place here that flips
// bConnectedToServers, tells listeners and drops or reopens the listening net driver. Authorising
// also starts a process-wide timer that asks for a fresh platform token. Callbacks on futures hold
// the manager weakly, since it may be gone when they run.
#define LOCTEXT_NAMESPACE "Social"

namespace
{
	constexpr float SteamClientWaitSeconds = 5.0f;
	// Two hours; the timer repeats, so the renewal goes on at this interval until it is set anew.
	constexpr float ReauthorizeIntervalSeconds = 7200.0f;
	constexpr int32 SteamClientErrorType = 3;
	constexpr int32 PrimaryUserNum = 0;
	const TCHAR* const AuthorizePlatform = TEXT("STEAM");

	// One renewal timer for the process, whichever manager set it.
	FTimerHandle ReauthorizeTimerHandle;

	// The values are identifiers that the failure log prints, not the running order; RunStep and
	// the step methods decide what follows what.
	enum EConnectStep : int32
	{
		SteamSignIn = 0,
		WaitForSteam = 1,
		Authorize = 2,
		AfterAuthorize = 3,
		EpicSignIn = 4,
		AfterUpdateCheck = 5,
		UpdateCheck = 6,
		CommunicationCheck = 7,
	};

	// The two "After" steps have no name of their own: they last one tick and only pass control
	// on.
	const TCHAR* StepName(int32 Step)
	{
		switch (Step)
		{
		case SteamSignIn: return TEXT("Steam sign-in");
		case WaitForSteam: return TEXT("wait for Steam");
		case Authorize: return TEXT("authorise");
		case EpicSignIn: return TEXT("Epic sign-in");
		case UpdateCheck: return TEXT("update check");
		case CommunicationCheck: return TEXT("communication check");
		default: return TEXT("between steps");
		}
	}

	IOnlineIdentityPtr GetIdentity(FName SubsystemName)
	{
		IOnlineSubsystem* Subsystem = IOnlineSubsystem::Get(SubsystemName);
		return Subsystem != nullptr ? Subsystem->GetIdentityInterface() : nullptr;
	}

	// Null both when nothing is registered under the name and when the registered subsystem has
	// another type, so callers check the result.
	FOnlineSubsystemEpic* GetEpicSubsystem()
	{
		// Another subsystem registered under the name is no Epic one.
		return dynamic_cast<FOnlineSubsystemEpic*>(IOnlineSubsystem::Get(TEXT("Epic")));
	}

	// The primary local user: the world's first player controller's, else 0.
	int32 GetLocalUserNum(const UCorvainSocialManager& Manager)
	{
		const UWorld* World = Manager.GetWorld();
		const APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
		return Controller != nullptr ? Controller->NetPlayerIndex : PrimaryUserNum;
	}

	// Null when the manager's outer is not the game's own instance class. Every caller treats that
	// as having no dialogs and goes on without showing one.
	UZRNSystemDialogManager* GetDialogs(const UCorvainSocialManager& Manager)
	{
		const UCorvainGameInstance* Instance = Cast<UCorvainGameInstance>(Manager.GetOuter());
		return Instance != nullptr ? Instance->GetSystemDialogManager() : nullptr;
	}

	void Reauthorize();

	// Signs in to the platforms and the services; the steps run in the order 0, 1, 4, 2, 3, 6, 5, 7.
	struct FConnectTask : public TSocialTask<FSocialConnectResult>
	{
		FConnectTask(bool bInQuietly, bool bInAccessingMultiplayer, bool bInAbort)
			: bQuietly(bInQuietly)
			, bAccessingMultiplayer(bInAccessingMultiplayer)
			, bAbort(bInAbort)
			, UpdateAvailableText(LOCTEXT("DialogPCUpdateAvailable", "A game update is available.\n\nPlease install update to access network features."))
			, SteamSubsystem(IOnlineSubsystem::Get(TEXT("Steam")))
		{
		}

		virtual FString GetTypeName() const override { return TEXT("Connect"); }
		virtual bool Tick(float DeltaTime) override;
		virtual void OnFinished() override;

		int32 Step = SteamSignIn;
		// 8 is no step, so the first tick counts as a step change and starts the clock from zero.
		int32 LastStep = 8;
		float StepTime = 0.0f;
		// Set together with a dialog that ends the attempt. Tick then waits until no dialog is
		// busy and finishes the task, with bSucceeded still false.
		bool bErrorShown = false;
		bool bPlayCheckAsked = false;
		bool bPlayCheckAnswered = false;
		bool bQuietly = false;
		bool bAccessingMultiplayer = false;
		bool bAbort = false;
		bool bChatCheckAnswered = false;
		bool bChatCheckAsked = false;
		bool bAuthorizeStarted = false;
		bool bEpicLoginStarted = false;
		bool bAuthorizeFailed = false;
		bool bUpdateRequired = false;
		bool bChatRestricted = false;
		FText UpdateAvailableText;
		IOnlineSubsystem* SteamSubsystem = nullptr;
		// Valid only once the Epic sign-in was started; OnFinished uses that to tell whether there
		// is a delegate to remove.
		FDelegateHandle EpicLoginHandle;
		int32 EpicLoginUserNum = PrimaryUserNum;

	private:
		bool RunStep();
		bool TickSteamSignIn();
		bool TickWaitForSteam();
		bool TickEpicSignIn();
		bool TickAuthorize();
		bool TickUpdateCheck();
		bool TickCommunicationCheck();
		void OnAuthorized(bool bSuccess, const FNimbrelError& Error);
		// The step gave up waiting: one line names it.
		bool Fail(const TCHAR* Why);
		// The clock belongs to the current step, not to the whole connection: with a limit of 30
		// seconds, 20 seconds of Epic sign-in followed by 20 seconds of authorising do not time
		// out.
		bool HasTimedOut() const { return StepTime >= Manager->ConnectStepTimeoutSeconds; }
	};

	// Returning true ends the task and bSucceeded tells how; returning false asks for another
	// tick. The checks stand in this order so that the debug switch fails even a manager that is
	// not ready, and so that no step runs underneath an open dialog.
	bool FConnectTask::Tick(float DeltaTime)
	{
		if (bAbort)
		{
			Result.bMultiplayerFeaturesAvailable = false;
			bSucceeded = false;
			UE_LOG(LogQuillark, Display, TEXT("Social: connection failed (the debug switch fails every attempt)"));
			return true;
		}
		if (!Manager->IsReadyToConnect())
		{
			return false;
		}
		const UZRNSystemDialogManager* Dialogs = GetDialogs(*Manager);
		// Time spent behind a dialog does not count against the step, because the clock is
		// advanced further down.
		if (Dialogs != nullptr && Dialogs->AnyDialogsBusy())
		{
			return false;
		}
		// Reached only when the dialogs are no longer busy, so the player has dealt with the error
		// before the attempt is reported as over.
		if (bErrorShown)
		{
			bErrorShown = false;
			return true;
		}
		// Callbacks may change Step between ticks, so the change is detected here and not where it
		// is made. After a move from step 0 to 1, the next tick sees LastStep 0, sets the clock to
		// 0 and then adds its own DeltaTime.
		if (Step != LastStep)
		{
			LastStep = Step;
			StepTime = 0.0f;
		}
		StepTime += DeltaTime;
		return RunStep();
	}

	bool FConnectTask::RunStep()
	{
		switch (Step)
		{
		case SteamSignIn: return TickSteamSignIn();
		case WaitForSteam: return TickWaitForSteam();
		case EpicSignIn: return TickEpicSignIn();
		case Authorize: return TickAuthorize();
		// Costs one tick and does nothing else; leaving Authorize for this step is what stops that
		// step's clock.
		case AfterAuthorize: Step = UpdateCheck; return false;
		case UpdateCheck: return TickUpdateCheck();
		case AfterUpdateCheck: Step = CommunicationCheck; return false;
		case CommunicationCheck: return TickCommunicationCheck();
		default: return Fail(TEXT("no such step"));
		}
	}

	// Returns true so that a step can end the task with "return Fail(...)". Step must still be the
	// failing one at the call, since the log line reads it.
	bool FConnectTask::Fail(const TCHAR* Why)
	{
		UE_LOG(LogQuillark, Display, TEXT("Social: connection failed at step %d (%s): %s"), Step, StepName(Step), Why);
		bSucceeded = false;
		return true;
	}

	// Starts the Steam sign-in when needed and moves on without waiting for its answer. With no
	// Steam identity interface it also moves on, and the next step finds out whether the client is
	// there.
	bool FConnectTask::TickSteamSignIn()
	{
		const int32 UserNum = GetLocalUserNum(*Manager);
		// Subsystem names are FNames, which compare without regard to case, so "STEAM" here and
		// "Steam" elsewhere find the same subsystem.
		if (const IOnlineIdentityPtr Steam = GetIdentity(TEXT("STEAM")))
		{
			const FString Token = Steam->GetAuthToken(UserNum);
			const FUniqueNetIdPtr UserId = Steam->GetUniquePlayerId(UserNum);
			const FString Nickname = UserId.IsValid() ? Steam->GetPlayerNickname(*UserId) : FString();
			if (Steam->GetLoginStatus(UserNum) != ELoginStatus::LoggedIn)
			{
				Steam->Login(UserNum, FOnlineAccountCredentials(Nickname, Token, TEXT("steam")));
			}
		}
		Step = WaitForSteam;
		return false;
	}

	// Polls once per tick for a running Steam client. This is a different question from being
	// signed in, which the step before only requested.
	bool FConnectTask::TickWaitForSteam()
	{
		// Taken when the task was made; a subsystem unregistered since is not asked.
		const FOnlineSubsystemSteam* Steam = nullptr;
		if (SteamSubsystem != nullptr && SteamSubsystem == IOnlineSubsystem::Get(TEXT("Steam")))
		{
			Steam = dynamic_cast<const FOnlineSubsystemSteam*>(SteamSubsystem);
		}
		if (Steam != nullptr && Steam->IsSteamClientAvailable())
		{
			// The only place that turns the result's multiplayer flag on; Connect passes it to the
			// manager if the remaining steps succeed too.
			Result.bMultiplayerFeaturesAvailable = true;
			Step = EpicSignIn;
			return false;
		}
		// Uses its own five-second limit in place of the manager's step timeout. At half a second
		// per tick, the clock reads 0.5 on the first tick and 5.0 on the tenth, which shows the
		// error. A client found on that same tick still wins, as it is tested first.
		if (StepTime >= SteamClientWaitSeconds && !bErrorShown)
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: connection failed at step %d (%s): the Steam client is not running"), Step, StepName(Step));
			if (UZRNSystemDialogManager* Dialogs = GetDialogs(*Manager))
			{
				Dialogs->ShowError(SteamClientErrorType);
			}
			bErrorShown = true;
		}
		return false;
	}

	// Runs its body once and then only watches the clock; the login callback is what moves the
	// task on. An Epic failure does not fail the connection, but an Epic login that never answers
	// does.
	bool FConnectTask::TickEpicSignIn()
	{
		if (bEpicLoginStarted)
		{
			return HasTimedOut() ? Fail(TEXT("no answer from the Epic sign-in")) : false;
		}
		// Set before the login call, so that later ticks do not start a second sign-in while the
		// first is pending.
		bEpicLoginStarted = true;
		const int32 UserNum = GetLocalUserNum(*Manager);
		FOnlineSubsystemEpic* Epic = GetEpicSubsystem();
		const IOnlineIdentityPtr EpicIdentity = Epic != nullptr ? Epic->GetIdentityInterface() : nullptr;
		// Without an Epic identity, or with one already signed in, there is no answer to wait for
		// and the task goes straight to authorising.
		if (!EpicIdentity.IsValid() || EpicIdentity->GetLoginStatus(UserNum) == ELoginStatus::LoggedIn)
		{
			Step = Authorize;
			return false;
		}
		const IOnlineIdentityPtr Steam = GetIdentity(TEXT("STEAM"));
		const FOnlineAccountCredentials Credentials(TEXT("SteamSessionTicket"), FString(), Steam.IsValid() ? Steam->GetAuthToken(PrimaryUserNum) : FString());
		// Whatever the outcome, authorisation comes next.
		EpicLoginUserNum = UserNum;
		// The delegate is registered before Login so that an answer given during the call is not
		// missed.
		EpicLoginHandle = EpicIdentity->AddOnLoginCompleteDelegate_Handle(UserNum, FOnLoginCompleteDelegate::CreateLambda(MakeCompletion(this,
			[](FConnectTask& Task, int32, bool, const FUniqueNetId&, const FString&) {
				// The delegate stays registered until the task finishes, so it can fire again
				// later. Without this test, a later Epic login would throw the task back to
				// Authorize from a step further on.
				if (Task.Step == EpicSignIn)
				{
					Task.Step = Authorize;
				}
			})));
		Epic->bLinkAccountRequested = 0;
		EpicIdentity->Login(UserNum, Credentials);
		return false;
	}

	bool FConnectTask::TickAuthorize()
	{
		// The failure was already logged in OnAuthorized; ending here without Fail avoids a second
		// line for it.
		if (bAuthorizeFailed)
		{
			return true;
		}
		if (bAuthorizeStarted)
		{
			// This limit spans everything that happens in the Authorize step: the services' answer
			// and, on the PC back end, the link configuration read that follows it.
			return HasTimedOut() ? Fail(TEXT("no answer from the online services")) : false;
		}
		bAuthorizeStarted = true;
		// Restarted with the request, not with its success, so the next renewal is a full interval
		// away from this sign-in.
		Manager->RestartReauthorizeTimer();
		const IOnlineIdentityPtr Identity = GetIdentity(USocialConfig::OnlineSubSystemName);
		FAuth_AuthorizeOptions Options;
		Options.Code = Identity.IsValid() ? Identity->GetAuthToken(PrimaryUserNum) : FString();
		Options.Platform = AuthorizePlatform;
		INimbrelModuleInterface::Get().GetAuthInterface()->Authorize(Options, MakeCompletion(this,
			[](FConnectTask& Task, bool bSuccess, const FAuth_OnAuthorizeCompleteCallbackInfo*, const FNimbrelError& Error) {
				Task.OnAuthorized(bSuccess, Error);
			}));
		return false;
	}

	// Runs as a callback, so it cannot end the task itself: a failure sets bAuthorizeFailed for
	// the next tick, and a success leads to AfterAuthorize, directly or through the link
	// configuration.
	void FConnectTask::OnAuthorized(bool bSuccess, const FNimbrelError& Error)
	{
		if (!bSuccess)
		{
			// The status only: the reply may echo what was sent.
			UE_LOG(LogQuillark, Display, TEXT("Social: connection failed at step %d (%s): HTTP status %d"), Authorize, StepName(Authorize), Error.Code);
			bAuthorizeFailed = true;
			return;
		}
		USocialManager_PC* BackEnd = Cast<USocialManager_PC>(Manager);
		// Other back ends have no link configuration to read, so they go on at once.
		if (BackEnd == nullptr)
		{
			Step = AfterAuthorize;
			return;
		}
		BackEnd->UpdateKLNLinkConfig(FSocialKLNLinkConfigComplete::CreateLambda(MakeCompletion(this,
			[](FConnectTask& Task, bool bConfigRead, bool bLinkEnabled) {
				if (bConfigRead && bLinkEnabled)
				{
					if (USocialManager_PC* PC = Cast<USocialManager_PC>(Task.Manager))
					{
						// Started with an empty completion: the account update runs on its own and
						// the connection does not wait for its result.
						PC->UpdateRegisteredKLNAccount(FSocialKLNAccountComplete());
					}
				}
				// Reached whatever the configuration read gave, so a failed read or a disabled
				// link never holds up the connection.
				Task.Step = AfterAuthorize;
			})));
	}

	// Asks once, waits for the answer, then acts on it in a later tick. An update requirement
	// always ends the attempt unsuccessfully; bAccessingMultiplayer only decides whether a dialog
	// is shown here.
	bool FConnectTask::TickUpdateCheck()
	{
		if (!bPlayCheckAsked)
		{
			bPlayCheckAsked = true;
			bPlayCheckAnswered = false;
			const IOnlineIdentityPtr Steam = GetIdentity(TEXT("STEAM"));
			const FUniqueNetIdPtr UserId = Steam.IsValid() ? Steam->GetUniquePlayerId(GetLocalUserNum(*Manager)) : nullptr;
			if (!UserId.IsValid())
			{
				// With no user to ask about, the check counts as answered and bUpdateRequired
				// keeps its false, so the connection continues.
				bPlayCheckAnswered = true;
				return false;
			}
			// The privilege asked is the one whose answer is recorded: may play online.
			Steam->GetUserPrivilege(*UserId, EUserPrivileges::CanPlayOnline, FOnGetUserPrivilegeCompleteDelegate::CreateLambda(MakeCompletion(this,
				[](FConnectTask& Task, const FUniqueNetId&, EUserPrivileges::Type Privilege, uint32 Results) {
					if (Privilege != EUserPrivileges::CanPlayOnline)
					{
						return;
					}
					Task.bUpdateRequired = Results == EPrivilegeResults::RequiredPatchAvailable || Results == EPrivilegeResults::RequiredSystemUpdate;
					Task.bPlayCheckAnswered = true;
				})));
			return false;
		}
		if (!bPlayCheckAnswered)
		{
			return HasTimedOut() ? Fail(TEXT("no answer to the play privilege")) : false;
		}
		if (!bUpdateRequired)
		{
			Step = AfterUpdateCheck;
			return false;
		}
		if (bAccessingMultiplayer)
		{
			return Fail(TEXT("a game update is required"));
		}
		UE_LOG(LogQuillark, Display, TEXT("Social: connection failed at step %d (%s): a game update is required"), Step, StepName(Step));
		if (UZRNSystemDialogManager* Dialogs = GetDialogs(*Manager))
		{
			Dialogs->ShowMessage(UpdateAvailableText);
		}
		// The task stays alive until the message is closed; Tick then finishes it as failed.
		bErrorShown = true;
		return false;
	}

	bool FConnectTask::TickCommunicationCheck()
	{
		// True here only on the tick after a restriction dialog was put up: the connection has
		// already succeeded and was just waiting for the player to close it. This has to come
		// first, because the asked and answered flags have been reset by then and the privilege
		// would be asked a second time.
		if (bSucceeded)
		{
			return true;
		}
		if (!bChatCheckAsked)
		{
			bChatCheckAsked = true;
			const IOnlineIdentityPtr Steam = GetIdentity(TEXT("STEAM"));
			const FUniqueNetIdPtr UserId = Steam.IsValid() ? Steam->GetUniquePlayerId(GetLocalUserNum(*Manager)) : nullptr;
			if (!UserId.IsValid())
			{
				// No user id means no restriction is recorded, and the connection still succeeds.
				bChatRestricted = false;
				bChatCheckAnswered = true;
				return false;
			}
			Steam->GetUserPrivilege(*UserId, EUserPrivileges::CanCommunicateOnline, FOnGetUserPrivilegeCompleteDelegate::CreateLambda(MakeCompletion(this,
				[](FConnectTask& Task, const FUniqueNetId&, EUserPrivileges::Type, uint32 Results) {
					// Only the chat restriction restricts; any other answer lets the step end.
					Task.bChatRestricted = Results == EPrivilegeResults::ChatRestriction;
					Task.bChatCheckAnswered = true;
				})));
			return false;
		}
		if (!bChatCheckAnswered)
		{
			return HasTimedOut() ? Fail(TEXT("no answer to the communication privilege")) : false;
		}
		bChatCheckAnswered = false;
		bChatCheckAsked = false;
		// Recorded on every successful connection, so a restriction from an earlier one is lifted
		// when the new answer has none.
		Manager->SetIsPlayerCommunicationRestricted(bChatRestricted);
		bSucceeded = true;
		// A restriction does not fail the connection. When the player is entering multiplayer, the
		// dialog is left out and the task ends in this same tick.
		if (bChatRestricted && !bAccessingMultiplayer)
		{
			if (UZRNSystemDialogManager* Dialogs = GetDialogs(*Manager))
			{
				Dialogs->ShowCommunicationRestrictionDialog();
			}
			return false;
		}
		return true;
	}

	// Removes the login delegate, whose callback refers to this task. The subsystem is looked up
	// again since it may have been unregistered in the meantime, and the user number is the one
	// used at registration, because the local player's index could have changed.
	void FConnectTask::OnFinished()
	{
		if (!EpicLoginHandle.IsValid())
		{
			return;
		}
		FOnlineSubsystemEpic* Epic = GetEpicSubsystem();
		if (const IOnlineIdentityPtr EpicIdentity = Epic != nullptr ? Epic->GetIdentityInterface() : nullptr)
		{
			EpicIdentity->ClearOnLoginCompleteDelegate_Handle(EpicLoginUserNum, EpicLoginHandle);
		}
		EpicLoginHandle.Reset();
	}

	// The timer's call: a fresh token of the primary user, whose completion signs in again.
	void Reauthorize()
	{
		if (const IOnlineIdentityPtr Identity = GetIdentity(USocialConfig::OnlineSubSystemName))
		{
			Identity->RequestFreshToken(PrimaryUserNum, FOnRequestFreshTokenCompleteDelegate::CreateStatic(&USocialManager_Steam::OnFreshTokenReceived));
		}
	}

	// The entries "a" and "b" give ["a","b"] without whitespace, and an empty list gives []. The
	// writer escapes quotes and backslashes inside an entry.
	FString ToCompactJsonArray(const TArray<FString>& Entries)
	{
		FString Text;
		const TSharedRef<TJsonWriter<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>> Writer = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text);
		Writer->WriteArrayStart();
		for (const FString& Entry : Entries)
		{
			Writer->WriteValue(Entry);
		}
		Writer->WriteArrayEnd();
		Writer->Close();
		return Text;
	}
}

// For callers that need no result: a request during a running attempt is dropped, and the running
// attempt keeps its own flags. Connect itself has no such guard and queues a task each time.
void UCorvainSocialManager::BeginConnecting(bool bQuietly, bool bAccessingMultiplayer)
{
	if (!bConnecting)
	{
		Connect(bQuietly, bAccessingMultiplayer);
	}
}

FSocialFuture<FSocialConnectResult> UCorvainSocialManager::Connect(bool bQuietly, bool bAccessingMultiplayer)
{
	// The debug switch is read now and copied into the task, so changing it later affects only
	// later attempts.
	FSocialFuture<FSocialConnectResult> Future = QueueTask<FConnectTask>(bQuietly, bAccessingMultiplayer, bDebugConnectionAlwaysFails);
	bConnecting = true;
	TWeakObjectPtr<UCorvainSocialManager> WeakThis(this);
	// The availability flag is set before the status, so OnConnected listeners and the "connected"
	// log line already see the new value.
	Future.OnSuccess([WeakThis](const FSocialConnectResult& Result) {
		if (UCorvainSocialManager* This = WeakThis.Get())
		{
			This->bConnecting = false;
			This->RefreshAccountState();
			This->SetMultiplayerFeaturesAvailable(Result.bMultiplayerFeaturesAvailable);
			This->SetConnectionStatus(true);
		}
	});
	// Failure and cancellation are treated alike. If the manager was not connected before,
	// SetConnectionStatus returns at once, so a failed first attempt causes no disconnect notice;
	// a failed attempt on top of a live connection does bring it down.
	const auto OnNotConnected = [WeakThis]() {
		if (UCorvainSocialManager* This = WeakThis.Get())
		{
			This->bConnecting = false;
			This->SetConnectionStatus(false);
		}
	};
	Future.OnFailure(OnNotConnected);
	Future.OnCancelled(OnNotConnected);
	Future.OnComplete([WeakThis]() {
		if (UCorvainSocialManager* This = WeakThis.Get())
		{
			This->OnConnectingFinished.Broadcast();
		}
	});
	return Future;
}

// Keeps a waiting invite only if the connection succeeds with multiplayer features on. Failure,
// cancellation and a success without the features all discard it, so that it is not acted on at
// some later connection.
FSocialFuture<FSocialConnectResult> UCorvainSocialManager::ConnectForPendingInvite()
{
	FSocialFuture<FSocialConnectResult> Future = Connect(true, false);
	TWeakObjectPtr<UCorvainSocialManager> WeakThis(this);
	const auto Discard = [WeakThis]() {
		if (UCorvainSocialManager* This = WeakThis.Get())
		{
			This->DiscardPendingInvites();
		}
	};
	Future.OnSuccess([Discard](const FSocialConnectResult& Result) {
		if (!Result.bMultiplayerFeaturesAvailable)
		{
			Discard();
		}
	});
	Future.OnFailure(Discard);
	Future.OnCancelled(Discard);
	return Future;
}

// Consuming an invite takes it out of its manager, and the value it returns is deliberately not
// used. Either manager may be missing, and bPendingInvite is cleared in any case.
void UCorvainSocialManager::DiscardPendingInvites()
{
	if (SessionManager != nullptr && SessionManager->HasPendingInvite())
	{
		SessionManager->ConsumePendingInvite();
	}
	if (PartyManager != nullptr && PartyManager->HasPendingInvite())
	{
		PartyManager->ConsumePendingInvite();
	}
	bPendingInvite = false;
}

FSocialFuture<FSocialDisconnectResult> UCorvainSocialManager::Disconnect()
{
	// The task itself has no work to do; the disconnecting happens in the completion callback
	// below, so the manager still counts as connected until then.
	FSocialFuture<FSocialDisconnectResult> Future = QueueTask<TUnservedSocialTask<FSocialDisconnectResult>>(TEXT("Disconnect"), TUnservedSocialTask<FSocialDisconnectResult>::EOutcome::SucceedsAtFirstTick);
	TWeakObjectPtr<UCorvainSocialManager> WeakThis(this);
	Future.OnComplete([WeakThis]() {
		if (UCorvainSocialManager* This = WeakThis.Get())
		{
			// Comes before the two flags are cleared, because it can itself show a network error
			// on the way.
			This->SetConnectionStatus(false);
			This->bGameDisconnectNotified = false;
			This->bNetworkErrorShown = false;
			This->SetRecentlyDisconnected(true);
		}
	});
	return Future;
}

// Sends nothing to the services: the task just reports success, so the future says nothing about
// the actual connection. bConnectedToServers holds that.
FSocialFuture<FSocialCheckConnectionResult> UCorvainSocialManager::CheckConnection()
{
	return QueueTask<TUnservedSocialTask<FSocialCheckConnectionResult>>(TEXT("CheckConnection"), TUnservedSocialTask<FSocialCheckConnectionResult>::EOutcome::SucceedsAtFirstTick);
}

namespace
{
	// The game mode keeps this much of a login's name.
	constexpr int32 MaxLoginNameLength = 20;
}

// Gives the local player the platform's id and name for later logins. It changes nothing when the
// platform has no signed-in user or there is no local player yet.
void UCorvainSocialManager::CacheLocalPlatformId()
{
	IOnlineSubsystem* Platform = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	const IOnlineIdentityPtr Identity = Platform != nullptr ? Platform->GetIdentityInterface() : nullptr;
	const FUniqueNetIdRepl UserId(Identity.IsValid() ? Identity->GetUniquePlayerId(0) : nullptr);
	const UGameInstance* Instance = Cast<UGameInstance>(GetOuter());
	ULocalPlayer* Player = Instance != nullptr ? Instance->GetFirstGamePlayer() : nullptr;
	// A valid id can only have come from a valid Identity, which is why Identity is used below
	// without another test.
	if (!UserId.IsValid() || Player == nullptr)
	{
		return;
	}
	Player->SetCachedUniqueNetId(UserId);
	// Cut to what the host would keep anyway: a name of 25 characters is cached as its first 20.
	Player->SetCachedNickname(Identity->GetPlayerNickname(0).Left(MaxLoginNameLength));
	// A player state this machine has authority over takes it now; a client's comes with its
	// login to the host.
	const APlayerController* Controller = Player->PlayerController;
	// The comparison avoids setting an id that the player state already has.
	if (Controller != nullptr && Controller->PlayerState != nullptr && Controller->HasAuthority() && !(Controller->PlayerState->GetUniqueId() == UserId))
	{
		Controller->PlayerState->SetUniqueId(UserId);
	}
}

// Acts only on a real change, so repeated reports of the same status send no events. Connecting
// and disconnecting mirror each other through bRelistenOnReconnect: a listening server closed by a
// disconnect is opened again by the next connect.
void UCorvainSocialManager::SetConnectionStatus(bool bConnected)
{
	if (bConnected == bConnectedToServers)
	{
		return;
	}
	// Stored before any side effect. CancelAllTasks below can cancel a running connection, and its
	// callback reports "not connected" again; that call finds the status already false and stops
	// at the test above.
	bConnectedToServers = bConnected;
	UWorld* World = GetWorld();
	if (bConnected)
	{
		// Done before the broadcast, so that listeners find the platform id in place.
		CacheLocalPlatformId();
		OnConnected.Broadcast();
		UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
		if (bRelistenOnReconnect && World != nullptr)
		{
			const FWorldContext* Context = GetWorldContext();
			// A driver that is not being destroyed means the world is already networked, and
			// listening again is skipped. The flag is cleared below even then, so an old
			// disconnect cannot reopen the server at some later connection.
			if ((Driver == nullptr || Driver->HasAnyFlags(RF_BeginDestroyed)) && Context != nullptr)
			{
				FURL Url = Context->LastURL;
				// The last URL may carry the port of a host this player had joined; a fresh FURL
				// supplies the default port instead.
				Url.Port = FURL().Port;
				World->Listen(Url);
			}
			bRelistenOnReconnect = false;
		}
	}
	else
	{
		UE_LOG(LogQuillark, Display, TEXT("Social: disconnected"));
		if (!bExternalConnectionHandling)
		{
			ShowNetworkError(ESocialNetworkError::NetDriverError);
		}
		SetMultiplayerFeaturesAvailable(false);
		CancelAllTasks();
		OnDisconnected.Broadcast();
		UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
		// Only a server's driver is taken down here. A client's driver is left alone, and so is
		// one already being destroyed.
		if (Driver != nullptr && !Driver->HasAnyFlags(RF_BeginDestroyed) && Driver->IsServer() && GEngine != nullptr)
		{
			GEngine->DestroyNamedNetDriver(World, Driver->NetDriverName);
			World->SetNetDriver(nullptr);
			// Remembers that this machine was hosting; the reconnect branch above reads it.
			bRelistenOnReconnect = true;
		}
	}
	RefreshOnlineState();
	if (bConnected)
	{
		UE_LOG(LogQuillark, Display, TEXT("Social: connected, multiplayer features %s, account id %s"), bMultiplayerFeaturesAvailable ? TEXT("on") : TEXT("off"), *GetAccountId());
	}
}

// The flag is stored before the broadcast, which carries no value, so listeners have to read the
// flag from the manager.
void UCorvainSocialManager::SetMultiplayerFeaturesAvailable(bool bAvailable)
{
	if (bAvailable == bMultiplayerFeaturesAvailable)
	{
		return;
	}
	bMultiplayerFeaturesAvailable = bAvailable;
	OnMultiplayerFeaturesAvailableChanged.Broadcast();
}

// Sends up to three independent requests after connecting, without making the connection wait for
// them. A failed profile request marks the profile invalid, whereas a failed block list request
// leaves the list as it was.
void UCorvainSocialManager::RefreshAccountState()
{
	TWeakObjectPtr<UCorvainSocialManager> WeakThis(this);
	RetrieveAdvancedProfile()
		.OnSuccess([WeakThis](const FSocialGetAdvancedProfileResult& Profile) {
			if (UCorvainSocialManager* This = WeakThis.Get())
			{
				This->SetAdvancedProfile(Profile, true);
			}
		})
		.OnFailure([WeakThis]() {
			if (UCorvainSocialManager* This = WeakThis.Get())
			{
				This->bAdvancedProfileValid = false;
			}
		})
		.OnCancelled([WeakThis]() {
			if (UCorvainSocialManager* This = WeakThis.Get())
			{
				This->bAdvancedProfileValid = false;
			}
		});
	RetrieveBlockList().OnSuccess([WeakThis](const FSocialGetBlockListResult& Result) {
		if (UCorvainSocialManager* This = WeakThis.Get())
		{
			This->SetBlockedUsers(Result.BlockList);
		}
	});
	// The friends list is fetched only for analytics and reported once per manager; after that,
	// reconnecting skips the request.
	if (bFriendsListReported)
	{
		return;
	}
	RetrieveFriendsList().OnSuccess([WeakThis](const FSocialGetFriendsListResult& Result) {
		UCorvainSocialManager* This = WeakThis.Get();
		// Tested again because two quick connections can both send the request before either is
		// answered; only the first answer is reported.
		if (This == nullptr || This->bFriendsListReported)
		{
			return;
		}
		SendAnalyticsEvent(TEXT("social_friends_list"), TEXT("friends"), ToCompactJsonArray(Result.Friends));
		This->bFriendsListReported = true;
	});
}

void UCorvainSocialManager::RestartReauthorizeTimer()
{
	UGameInstance* Instance = Cast<UGameInstance>(GetOuter());
	UWorld* World = GetWorld();
	// The game instance's timers carry on across level changes, while a world's end with it, so
	// the world is only the fallback.
	FTimerManager* Timers = Instance != nullptr ? &Instance->GetTimerManager() : (World != nullptr ? &World->GetTimerManager() : nullptr);
	if (Timers == nullptr)
	{
		return;
	}
	Timers->ClearTimer(ReauthorizeTimerHandle);
	// The delegate is a plain function and not bound to this manager, so the renewals continue
	// even if the manager is destroyed.
	Timers->SetTimer(ReauthorizeTimerHandle, FTimerDelegate::CreateStatic(&Reauthorize), ReauthorizeIntervalSeconds, true);
}

// True only on a joined client: ServerConnection is null on a host's driver. The services must be
// connected as well, so an open link to the host is not enough by itself.
bool UCorvainSocialManager::IsConnectedToHost() const
{
	const UWorld* World = GetWorld();
	const UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
	return bConnectedToServers && Driver != nullptr && Driver->ServerConnection != nullptr && Driver->ServerConnection->State == USOCK_Open;
}

bool UCorvainSocialManager::IsConnectedToClient() const
{
	const UWorld* World = GetWorld();
	const UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
	if (!bConnectedToServers || Driver == nullptr)
	{
		return false;
	}
	// One open client connection is enough; null entries and connections still pending or closing
	// do not count.
	return Driver->ClientConnections.ContainsByPredicate([](const UNetConnection* Connection) { return Connection != nullptr && Connection->State == USOCK_Open; });
}

// Unlike the two queries above, this does not look at the services' connection, so a client that
// is logging in counts even while they are down.
bool UCorvainSocialManager::IsClientConnecting() const
{
	const UWorld* World = GetWorld();
	const UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
	if (Driver == nullptr)
	{
		return false;
	}
	return Driver->ClientConnections.ContainsByPredicate([](const UNetConnection* Connection) {
		// Relies on the order of the login states: everything before ReceivedJoin, such as
		// LoggingIn or Welcomed, is still on its way in.
		return Connection != nullptr && Connection->ClientLoginState < EClientLoginState::ReceivedJoin;
	});
}

#undef LOCTEXT_NAMESPACE
