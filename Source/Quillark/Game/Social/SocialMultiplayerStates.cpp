/*
 * Drives co-op play as a state machine: each handler reacts to entry, tick and leave, and moves on
 * through the manager's ChangeMultiplayerState. Without an invitation the path runs from Offline
 * through CreatingParty and CreatingGameSession to Online. An accepted invitation is first moved
 * into the manager's pending joins, then the old session and party are left, and the leaving
 * states read those lists to choose what to join. The handlers share the manager's active party,
 * session and match, which are set on success and cleared when left. The factory at the end pairs
 * each state with its handler.
 */
#include "Game/Social/SocialMultiplayerStates.h"

#include "CorvainGameInstance.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/AssetManager.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Debug/BenchmarkManager.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "Game/Social/SocialTweakables.h"
#include "Game/Social/SocialVoiceChatManager.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Interfaces/OnlinePartyInterface.h"
#include "Quillark.h"
#include "TimerManager.h"

using EState = ESocialMultiplayerState;

/*
 * The handlers: classes nested in the manager, so they reach its state as its own code does.
 */
struct UCorvainSocialManager::FSocialMultiplayerSteps
{
	using M = UCorvainSocialManager;

	// A state that starts one request on entry and cancels it when left before it ended.
	template <typename TResult>
	class TRequestState : public FSocialMultiplayerStateHandler
	{
	public:
		virtual void OnTick(M* Manager, float DeltaTime) override {}
		// Cancels a request that is still held. Continuations call Release before they change
		// state, so the leave that follows a finished request finds no task and cancels nothing.
		virtual void OnLeave(M* Manager) override
		{
			if (Future.IsValid() && Future.GetTask().IsValid())
			{
				Future.GetTask()->Cancel();
			}
		}

	protected:
		// The held future, emptied before a continuation does anything else.
		void Release() { Future = FSocialFuture<TResult>(); }
		FSocialFuture<TResult> Future;
	};

	// Entry goes straight on to another state.
	class FPassThroughState : public FSocialMultiplayerStateHandler
	{
	public:
		FPassThroughState(EState InNext, int32 InVoiceQuery)
			: Next(InNext), VoiceQuery(InVoiceQuery)
		{
		}
		virtual void OnEnter(M* Manager) override
		{
			// JoiningVoiceChat is built with 1 and DeleteVoiceChat with 0, so both ask for a
			// channel, while the states built with -1 skip this. The answer is not awaited; the
			// move to Next is requested in the same call.
			if (VoiceQuery >= 0 && Manager->VoiceChatManager != nullptr)
			{
				Manager->VoiceChatManager->GetAvailableVoiceChannel(VoiceQuery != 0);
			}
			Manager->ChangeMultiplayerState(Next);
		}
		virtual void OnTick(M* Manager, float DeltaTime) override {}
		virtual void OnLeave(M* Manager) override {}

	private:
		EState Next;
		// -1 asks the voice manager nothing; 0 or 1 asks for a channel (any channel with 1).
		int32 VoiceQuery;
	};

	class FOfflineState : public FSocialMultiplayerStateHandler
	{
	public:
		virtual void OnEnter(M* Manager) override {}
		virtual void OnLeave(M* Manager) override {}
		// Party invitations go before session ones, and only a session invitation can be held back
		// here. A held one keeps the state Offline and is looked at again on the next tick.
		virtual void OnTick(M* Manager, float DeltaTime) override
		{
			const bool bReady = Manager->bConnectedToServers && Manager->bMultiplayerFeaturesAvailable;
			if (bReady && !Manager->HasAnyInvite())
			{
				Manager->ChangeMultiplayerState(EState::CreatingParty);
				return;
			}
			if (bReady && Manager->HasPartyInvite())
			{
				Manager->TakePartyInvite();
				Manager->ChangeMultiplayerState(EState::JoiningParty);
				return;
			}
			if (bReady && Manager->HasSessionInvite())
			{
				if (!Manager->IsJoinHeldBack())
				{
					Manager->TakeSessionInvite();
					Manager->ChangeMultiplayerState(EState::JoiningGameSession);
				}
				return;
			}
			// Reached only while not ready, since each ready case above returns. It starts a
			// connection if an invitation is waiting for one.
			Manager->ConnectForInviteWhenIdle();
		}
	};

	class FOnlineState : public FSocialMultiplayerStateHandler
	{
	public:
		virtual void OnLeave(M* Manager) override {}
		virtual void OnEnter(M* Manager) override
		{
			// Without a shown network error, an old disconnect notice is dropped on entry. With
			// one, the notice survives and the first connected tick acts on it by leaving. The
			// error flag itself counts for one entry only.
			if (!Manager->bNetworkErrorShown)
			{
				Manager->bGameDisconnectNotified = false;
			}
			Manager->bNetworkErrorShown = false;
			if (UCorvainMultiplayerStatics::IsMultiplayerClient(Manager))
			{
				Manager->bRecentlyDisconnected = false;
			}
		}
		// The order is a priority: lost connection, disconnect notice, match upkeep, then
		// invitations. Each step that acts returns, so a tick does not ask for two state changes.
		virtual void OnTick(M* Manager, float DeltaTime) override
		{
			if (!Manager->bConnectedToServers)
			{
				// An active match is ended first; FEndingMatchState then goes on to
				// LeavingVoiceChat itself when the connection is still down.
				Manager->ChangeMultiplayerState(Manager->HasActiveMatch() ? EState::EndingMatch : EState::LeavingVoiceChat);
				return;
			}
			if (Manager->bGameDisconnectNotified)
			{
				Manager->bGameDisconnectNotified = false;
				Manager->bNetworkErrorShown = false;
				Manager->ChangeMultiplayerState(EState::LeavingVoiceChat);
				return;
			}
			// True only when a state change was asked for and ChangeMultiplayerState returned
			// true. If it returned false, as it may when CreatingMatch refuses entry, invitations
			// still get their turn.
			if (KeepMatch(Manager))
			{
				return;
			}
			TickInvites(Manager);
		}

	private:
		static void TickInvites(M* Manager)
		{
			if (!Manager->bMultiplayerFeaturesAvailable)
			{
				Manager->ConnectForInviteWhenIdle();
				return;
			}
			const bool bInvite = Manager->HasAnyInvite();
			if (bInvite && Manager->IsJoinHeldBack())
			{
				// The character can be used without a test: IsJoinHeldBack returns true only after
				// it found a valid one.
				UCorvainGameplayStatics::GetLocalPlayerCharacter(Manager, 0)->RestoreSafeLocation();
				return;
			}
			if (bInvite && !UAssetManager::AreAllChunksDownloaded())
			{
				DropInvitesForMissingContent(Manager);
				return;
			}
			if (bInvite && Manager->CanAcceptInviteNow())
			{
				// The invitation must be moved into the pending joins before leaving starts,
				// because the leaving states pick their next state from those lists. A party
				// invitation wins when both kinds wait.
				Manager->HasPartyInvite() ? Manager->TakePartyInvite() : Manager->TakeSessionInvite();
				Manager->ChangeMultiplayerState(EState::LeavingVoiceChat);
				return;
			}
			// Reached with no invitation or with one that cannot be accepted at this moment; the
			// player is at least told of it.
			if (Manager->SessionManager != nullptr && Manager->SessionManager->HasUnNotifiedInvite())
			{
				Manager->SessionManager->NotifySessionInviteReceived();
			}
		}

		// The invitation needs content this install lacks: once the level runs (and no restore
		// point is being resumed) it is dropped and the player told what is missing.
		static void DropInvitesForMissingContent(M* Manager)
		{
			const UBiomeManager* Biomes = UBiomeManager::Get(Manager);
			if (Biomes != nullptr && Biomes->GetCurrentBiomeState() == EBiomeState::Running && !USuspendAndResume::IsResumingRestorePoint(Manager))
			{
				Manager->DiscardPendingInvites();
				Manager->ShowVintryInitialPayloadTutorial();
			}
		}

		// The host keeps one online match while the game has more than one player.
		static bool KeepMatch(M* Manager)
		{
			if (UCorvainMultiplayerStatics::IsMultiplayer(Manager) && UCorvainMultiplayerStatics::IsHostingMultiplayer(Manager))
			{
				return Manager->HasActiveMatch() ? MirrorMatchPlayers(Manager) : Manager->ChangeMultiplayerState(EState::CreatingMatch);
			}
			// Covers a host left alone as well as a player who no longer hosts: a match that is
			// still active is ended, and without one the result is false.
			return Manager->HasActiveMatch() && Manager->ChangeMultiplayerState(EState::EndingMatch);
		}

		// Ids are compared by the shared id object, not by value.
		static bool MirrorMatchPlayers(M* Manager)
		{
			// Handles one difference at a time, joins before departures. With match players A and
			// B and candidates A and C, this call adds C; once Online is back, a later tick finds
			// B missing and removes it.
			Manager->GatherMatchCandidates(Current);
			for (const FUniqueNetIdPtr& Player : Current)
			{
				if (!Manager->MatchPlayers.Contains(Player))
				{
					Manager->PendingMatchPlayer = Player;
					return Manager->ChangeMultiplayerState(EState::AddPlayerToMatch);
				}
			}
			for (const FUniqueNetIdPtr& Player : Manager->MatchPlayers)
			{
				if (!Current.Contains(Player))
				{
					Manager->PendingMatchPlayer = Player;
					return Manager->ChangeMultiplayerState(EState::RemovePlayerFromMatch);
				}
			}
			return false;
		}

		// Kept between frames so that a frame with nobody coming or going allocates nothing.
		static TArray<FUniqueNetIdPtr> Current;
	};

	class FCreatingMatchState : public TRequestState<FSocialCreateMatchResult>
	{
	public:
		// With a maximum of 3, failures 1 and 2 lead to RetryTimeout and failure 3 to Online.
		// Entry is still allowed at a count of 3; after a fourth failure the count is 4 and entry
		// is refused. A negative maximum sets no limit.
		virtual bool CanEnter(M* Manager) override
		{
			const int32 Maximum = SocialTweakables::CreatingMatchMaxFailures.Get();
			return Maximum < 0 || FailureCount <= Maximum;
		}
		virtual void OnEnter(M* Manager) override
		{
			// The continuations hold plain pointers to this handler and the manager, so both must
			// outlive the request.
			Future = Manager->CreateMatch(USocialConfig::MATCH_ACTIVITY_NAME);
			Future.OnSuccess([this, Manager](const FSocialCreateMatchResult& Result) { Succeeded(Manager, Result); })
				.OnFailure([this, Manager] { Failed(Manager); })
				.OnCancelled([this, Manager] { Release(); Manager->ChangeMultiplayerState(Manager->bConnectedToServers ? EState::RetryTimeout : EState::Online); });
		}

		// Failed creations since the last success.
		int32 FailureCount = 0;

	private:
		void Succeeded(M* Manager, const FSocialCreateMatchResult& Result)
		{
			Release();
			FailureCount = 0;
			// The service's own player list becomes the starting point that MirrorMatchPlayers
			// compares with on later ticks.
			Manager->SetActiveMatch(Result.MatchId, Result.Players);
			Manager->ChangeMultiplayerState(EState::Online);
		}
		void Failed(M* Manager)
		{
			Release();
			const int32 Maximum = SocialTweakables::CreatingMatchMaxFailures.Get();
			// Without a limit nothing is counted, so a limit set later starts from the failures
			// already counted under one.
			if (Maximum >= 0)
			{
				++FailureCount;
			}
			// Retrying needs a connection. Without it the move is to Online, whose first tick
			// notices the loss and starts leaving.
			const bool bRetry = Manager->bConnectedToServers && (Maximum < 0 || FailureCount < Maximum);
			Manager->ChangeMultiplayerState(bRetry ? EState::RetryTimeout : EState::Online);
		}
	};

	// One template serves both directions, adding with bAdd true and removing with false.
	// PendingMatchPlayer names the player and must be set before entry, as MirrorMatchPlayers
	// does.
	template <typename TResult, bool bAdd>
	class TMatchPlayerState : public TRequestState<TResult>
	{
	public:
		virtual void OnEnter(M* Manager) override
		{
			// The base class depends on TResult, so its members are found only through "this".
			auto& Held = this->Future;
			if constexpr (bAdd)
			{
				Held = Manager->AddPlayerToMatch(Manager->ActiveMatchId, Manager->PendingMatchPlayer);
			}
			else
			{
				Held = Manager->RemovePlayerFromMatch(Manager->ActiveMatchId, Manager->PendingMatchPlayer);
			}
			// The local list changes on success alone. After a failure or a cancel the difference
			// remains, so the next comparison in Online finds it and asks again. ApplyToList reads
			// PendingMatchPlayer, so it has to run before OnComplete clears it.
			Held.OnSuccess([this, Manager](const TResult&) { ApplyToList(Manager); this->Release(); Manager->ChangeMultiplayerState(EState::Online); })
				.OnFailure([this, Manager] { this->Release(); Manager->ChangeMultiplayerState(EState::Online); })
				.OnCancelled([this, Manager] { this->Release(); Manager->ChangeMultiplayerState(EState::Online); })
				.OnComplete([Manager] { Manager->PendingMatchPlayer.Reset(); });
		}

	private:
		static void ApplyToList(M* Manager)
		{
			if constexpr (bAdd)
			{
				Manager->MatchPlayers.Add(Manager->PendingMatchPlayer);
			}
			else
			{
				// Held as a copy so that the comparison does not depend on the manager's member
				// during the removal.
				const FUniqueNetIdPtr Gone = Manager->PendingMatchPlayer;
				Manager->MatchPlayers.RemoveAll([&Gone](const FUniqueNetIdPtr& Entry) { return Entry == Gone; });
			}
		}
	};

	class FLeavingGameSessionState : public TRequestState<FSocialDestroySessionResult>
	{
	public:
		virtual bool CanEnter(M* Manager) override { return Manager->SessionManager != nullptr; }
		virtual void OnEnter(M* Manager) override
		{
			Future = Manager->SessionManager->DestroySession(Manager->ActiveGameSession);
			// A session taken from an invitation is joined right away. Otherwise the party is left
			// next, and that state looks for a party invitation. A failed leave drops the session
			// joins and leaves the party as well.
			Future.OnSuccess([this, Manager](const FSocialDestroySessionResult&)
				{
					Release();
					Manager->ChangeMultiplayerState(Manager->PendingSessionJoins.Num() > 0 ? EState::JoiningGameSession : EState::LeavingParty);
				})
				.OnFailure([this, Manager] { Release(); Manager->PendingSessionJoins.Reset(); Manager->ChangeMultiplayerState(EState::LeavingParty); })
				.OnCancelled([this, Manager] { Cancelled(Manager); })
				.OnComplete([Manager] { Manager->ActiveGameSession = NAME_None; });
		}

	private:
		void Cancelled(M* Manager)
		{
			// A cancel while a session join waited gives that join up and leaves the party.
			// Without one, the party is kept and a new game session is created for it.
			Release();
			if (Manager->PendingSessionJoins.Num() > 0)
			{
				Manager->PendingSessionJoins.Reset();
				Manager->ChangeMultiplayerState(EState::LeavingParty);
				return;
			}
			Manager->ChangeMultiplayerState(EState::CreatingGameSession);
		}
	};

	class FWaitingForPartyDataState : public FSocialMultiplayerStateHandler
	{
	public:
		// Party data slower than this is taken for a failed join.
		static constexpr float GiveUpAfter = 15.0f;

		virtual void OnEnter(M* Manager) override {}
		virtual void OnLeave(M* Manager) override {}
		// Polls the party's data until it names a game session. The id goes into
		// PendingGameSessionId, which FJoiningGameSessionState uses when no session invitation is
		// pending.
		virtual void OnTick(M* Manager, float DeltaTime) override
		{
			const FString SessionId = Manager->PartyManager != nullptr ? Manager->PartyManager->GetPartyGameSessionId(Manager->ActiveParty) : FString();
			if (!SessionId.IsEmpty())
			{
				Manager->PendingGameSessionId = SessionId;
				Manager->ChangeMultiplayerState(EState::JoiningGameSession);
				return;
			}
			// Time is counted from entry into this state; at exactly 15 seconds it still waits.
			// Giving up shows the error and leaves the party that was already joined.
			if (Manager->TimeInMultiplayerState > GiveUpAfter)
			{
				Manager->ShowNetworkError(ESocialNetworkError::PartyJoinFailed);
				Manager->ChangeMultiplayerState(EState::LeavingParty);
			}
		}
	};

	class FRetryTimeoutState : public FSocialMultiplayerStateHandler
	{
	public:
		virtual void OnEnter(M* Manager) override { RemainingTime = SocialTweakables::RetryTimeoutDuration.Get(); }
		virtual void OnLeave(M* Manager) override {}
		virtual void OnTick(M* Manager, float DeltaTime) override
		{
			// With a duration of 5 and ticks of 2 seconds the rest is 3, 1, then -1, so the third
			// tick moves on. A duration of 0 or less ends at the first tick.
			RemainingTime -= DeltaTime;
			if (RemainingTime > 0.0f)
			{
				return;
			}
			RemainingTime = 0.0f;
			// Goes back to the state that was active before the wait, which is how a failed
			// creation is tried again.
			Manager->ChangeMultiplayerState(Manager->PreviousMultiplayerState);
		}

		float RemainingTime = 0.0f;
	};

	class FMatchmakingState : public TRequestState<FSocialMatchmakePartyResult>
	{
	public:
		virtual bool CanEnter(M* Manager) override { return Manager->PartyManager != nullptr; }
		virtual void OnEnter(M* Manager) override
		{
			// The request is held by the manager and not in Future, so the inherited OnLeave would
			// not cancel it; this class brings its own.
			Manager->MatchmakingRequest = Manager->PartyManager->StartMatchmaking(Manager->bMatchmakingAsHost, Manager->Act1Complete, Manager->Act2Complete);
			Manager->MatchmakingRequest.OnSuccess([Manager](const FSocialMatchmakePartyResult&) { Done(Manager, true); })
				.OnFailure([Manager] { Done(Manager, false); })
				.OnCancelled([Manager] { Done(Manager, false); });
		}
		virtual void OnTick(M* Manager, float DeltaTime) override
		{
			if (Manager->HasPartyInvite())
			{
				Manager->ChangeMultiplayerState(EState::Online);
			}
			if (Manager->IsClientStillLoggingIn())
			{
				Manager->ChangeMultiplayerState(EState::Online);
			}
		}
		virtual void OnLeave(M* Manager) override
		{
			const FSocialTaskPtr& Task = Manager->MatchmakingRequest.GetTask();
			// A session join that is already pending keeps the request running when the state is
			// left. Otherwise leaving early, for a party invitation for example, cancels it.
			if (Task.IsValid() && Manager->PendingSessionJoins.Num() == 0)
			{
				Task->Cancel();
			}
		}

	private:
		static void Done(M* Manager, bool bSucceeded)
		{
			// Listeners hear the outcome while the request is still held; a cancel is reported as
			// a failure. The request is emptied before the state changes, so OnLeave finds nothing
			// to cancel.
			Manager->OnMultiplayerMatchmakingDone.Broadcast(bSucceeded);
			Manager->MatchmakingRequest = FSocialFuture<FSocialMatchmakePartyResult>();
			Manager->ChangeMultiplayerState(EState::Online);
		}
	};

	class FCreatingPartyState : public TRequestState<FSocialCreatePartyResult>
	{
	public:
		virtual bool CanEnter(M* Manager) override { return Manager->PartyManager != nullptr; }
		virtual void OnEnter(M* Manager) override
		{
			Future = Manager->PartyManager->CreateParty(USocialPartyManager::NAME_PrimaryParty);
			Future.OnSuccess([this, Manager](const FSocialCreatePartyResult&)
				{
					Release();
					// Set only once the party exists. FLeavingPartyState takes an empty name to
					// mean that there is no party to leave.
					Manager->ActiveParty = USocialPartyManager::NAME_PrimaryParty;
					Manager->ChangeMultiplayerState(EState::CreatingGameSession);
				})
				.OnFailure([this, Manager] { Retry(Manager); })
				.OnCancelled([this, Manager] { Retry(Manager); });
		}

	private:
		void Retry(M* Manager)
		{
			Release();
			// Failure and cancel are treated alike: wait and try again while connected, otherwise
			// go back to Offline, since no party was made.
			Manager->ChangeMultiplayerState(Manager->bConnectedToServers ? EState::RetryTimeout : EState::Offline);
		}
	};

	class FCreatingGameSessionState : public TRequestState<FSocialCreateSessionResult>
	{
	public:
		virtual bool CanEnter(M* Manager) override { return Manager->SessionManager != nullptr; }
		virtual void OnEnter(M* Manager) override
		{
			Future = Manager->SessionManager->CreateSession(USocialSessionManager::NAME_PrimarySession);
			Future.OnSuccess([this, Manager](const FSocialCreateSessionResult&)
				{
					Release();
					Manager->ActiveGameSession = USocialSessionManager::NAME_PrimarySession;
					// Sends the session's data once it exists. The result is not awaited, and
					// Online follows either way.
					Manager->SessionManager->UpdateSession(USocialSessionManager::NAME_PrimarySession);
					Manager->ChangeMultiplayerState(EState::Online);
				})
				.OnFailure([this, Manager] { Retry(Manager); })
				.OnCancelled([this, Manager] { Retry(Manager); });
		}

	private:
		void Retry(M* Manager)
		{
			Release();
			// Without a connection the way back is through LeavingParty and not straight to
			// Offline, because the party was made before this state and must be left too.
			Manager->ChangeMultiplayerState(Manager->bConnectedToServers ? EState::RetryTimeout : EState::LeavingParty);
		}
	};

	class FLeavingPartyState : public TRequestState<FSocialLeavePartyResult>
	{
	public:
		virtual bool CanEnter(M* Manager) override { return Manager->PartyManager != nullptr; }
		virtual void OnEnter(M* Manager) override
		{
			// With no party there is no request to wait for. Offline is then entered on the next
			// tick instead of from inside this state's own entry.
			if (Manager->ActiveParty.IsNone())
			{
				EnterOfflineNextTick(Manager);
				return;
			}
			Future = Manager->PartyManager->LeaveParty(Manager->ActiveParty);
			Future.OnSuccess([this, Manager](const FSocialLeavePartyResult&) { Left(Manager); })
				.OnFailure([this, Manager] { Left(Manager); })
				.OnCancelled([this, Manager] { Release(); Manager->ChangeMultiplayerState(EState::Offline); })
				.OnComplete([Manager] { Manager->ActiveParty = NAME_None; Manager->PendingPartyJoins.Reset(); });
		}

	private:
		void Left(M* Manager)
		{
			// Success and failure both end here: a leave that failed still counts as having left,
			// so the player is not stuck in this state. A pending party invitation is joined next.
			Release();
			Manager->ChangeMultiplayerState(Manager->PendingPartyJoins.Num() > 0 ? EState::JoiningParty : EState::Offline);
		}

		static void EnterOfflineNextTick(M* Manager)
		{
			UWorld* World = Manager->GetWorld();
			if (World == nullptr)
			{
				Manager->ChangeMultiplayerState(EState::Offline);
				return;
			}
			// The manager may be destroyed before the next tick, so the timer holds it weakly and
			// then does nothing.
			TWeakObjectPtr<M> Weak(Manager);
			World->GetTimerManager().SetTimerForNextTick([Weak]
			{
				if (Weak.IsValid())
				{
					Weak->ChangeMultiplayerState(EState::Offline);
				}
			});
		}
	};

	class FJoiningPartyState : public TRequestState<FSocialJoinPartyResult>
	{
	public:
		virtual bool CanEnter(M* Manager) override { return Manager->PendingPartyJoins.Num() > 0 && Manager->PartyManager != nullptr; }
		virtual void OnEnter(M* Manager) override
		{
			// The join info is held by its own reference and the name is worked out before the
			// request, because OnComplete empties the list. Entry requires at least one pending
			// join, so index 0 exists.
			const TSharedRef<const IOnlinePartyJoinInfo> JoinInfo = Manager->PendingPartyJoins[0];
			const FName PartyName(*JoinInfo->GetPartyId()->ToString());
			Future = Manager->PartyManager->JoinParty(JoinInfo);
			Future.OnSuccess([this, Manager, PartyName](const FSocialJoinPartyResult&)
				{
					Release();
					// A joined party is known by its id, unlike one's own, which uses
					// NAME_PrimaryParty. FWaitingForPartyDataState asks for the party's data under
					// this name.
					Manager->ActiveParty = PartyName;
					Manager->ChangeMultiplayerState(EState::WaitingForPartyData);
				})
				.OnFailure([this, Manager] { Release(); Manager->ShowNetworkError(ESocialNetworkError::PartyJoinFailed); Manager->ChangeMultiplayerState(EState::Offline); })
				.OnCancelled([this, Manager] { Release(); Manager->ChangeMultiplayerState(EState::Offline); })
				.OnComplete([Manager] { Manager->PendingPartyJoins.Reset(); });
		}
	};

	class FJoiningGameSessionState : public TRequestState<FSocialJoinSessionResult>
	{
	public:
		virtual bool CanEnter(M* Manager) override { return Manager->SessionManager != nullptr; }
		virtual void OnEnter(M* Manager) override
		{
			// A session invitation comes first; only without one is the id from the party's data
			// used. Key is captured by value, as both sources are reset when the request
			// completes.
			const bool bById = Manager->PendingSessionJoins.Num() == 0;
			const FName Key(bById ? *Manager->PendingGameSessionId : *Manager->PendingSessionJoins[0].SessionId);
			Future = bById ? Manager->SessionManager->JoinSessionById(Manager->PendingGameSessionId) : Manager->SessionManager->JoinSession(Manager->PendingSessionJoins[0]);
			Future.OnSuccess([this, Manager, Key](const FSocialJoinSessionResult&)
				{
					Release();
					Manager->ActiveGameSession = Key;
					Manager->ChangeMultiplayerState(EState::RegisteringVoiceChatSession);
				})
				.OnFailure([this, Manager] { Release(); Manager->ShowNetworkError(ESocialNetworkError::SessionJoinFailed); Manager->ChangeMultiplayerState(EState::LeavingParty); })
				.OnCancelled([this, Manager] { Release(); Manager->ChangeMultiplayerState(EState::LeavingParty); })
				.OnComplete([Manager] { Manager->PendingGameSessionId.Reset(); Manager->PendingSessionJoins.Reset(); });
		}
	};

	class FEndingMatchState : public TRequestState<FSocialEndMatchResult>
	{
	public:
		virtual void OnEnter(M* Manager) override
		{
			Future = Manager->EndMatch(Manager->ActiveMatchId, false);
			// Only completion is handled, so the match counts as ended whatever the service
			// answered, and the manager does not stay tied to it.
			Future.OnComplete([this, Manager] { Ended(Manager); });
		}

	private:
		void Ended(M* Manager)
		{
			Release();
			// The id is needed for the review queue and the log line, so it is cleared only after
			// both. The queue is then asked whether it really holds the id, and the log says
			// "queued" only if so.
			Manager->QueueMatchForReview(Manager->ActiveMatchId);
			const bool bQueued = Manager->GetMatchReviewQueue().Contains(Manager->ActiveMatchId);
			UE_LOG(LogQuillark, Log, TEXT("Social: match %s ended%s"), *Manager->ActiveMatchId, bQueued ? TEXT(", queued for review") : TEXT(""));
			Manager->ActiveMatchId.Reset();
			Manager->MatchPlayers.Reset();
			Manager->SetOrphanMatchId(FString());
			Manager->ChangeMultiplayerState(Manager->bConnectedToServers ? EState::Online : EState::LeavingVoiceChat);
		}
	};

	class FCreatingVoiceChatState : public FSocialMultiplayerStateHandler
	{
	public:
		virtual void OnTick(M* Manager, float DeltaTime) override {}
		virtual void OnLeave(M* Manager) override {}
		virtual void OnEnter(M* Manager) override
		{
			USocialVoiceChatManager* Voice = Manager->VoiceChatManager;
			// Voice chat is not required for play: a missing manager, a failed channel and a
			// finished group request, whatever its result, all lead to Online. The requests are
			// not held, so leaving this state does not cancel them.
			if (Voice == nullptr)
			{
				Manager->ChangeMultiplayerState(EState::Online);
				return;
			}
			const FString SessionId = Voice->GetCurrentVCSessionID();
			Voice->CreateVoiceChannel(SessionId, 0)
				.OnSuccess([Manager, Voice, SessionId](const FSocialIDResult& Channel)
				{
					Voice->CreateVoiceChatGroup(SessionId, Channel.Id, 0).OnComplete([Manager] { Manager->ChangeMultiplayerState(EState::Online); });
				})
				.OnFailure([Manager] { Manager->ChangeMultiplayerState(EState::Online); });
		}
	};
};

// One array shared by all online handlers in the process and without a lock, so the match
// comparison has to stay on one thread.
TArray<FUniqueNetIdPtr> UCorvainSocialManager::FSocialMultiplayerSteps::FOnlineState::Current;

// ---- The invitations the states ask about.

bool UCorvainSocialManager::HasPartyInvite() const
{
	return PartyManager != nullptr && PartyManager->HasPendingInvite();
}

bool UCorvainSocialManager::HasSessionInvite() const
{
	return SessionManager != nullptr && SessionManager->HasPendingInvite();
}

bool UCorvainSocialManager::HasAnyInvite() const
{
	return HasPartyInvite() || HasSessionInvite();
}

// Call only after HasPartyInvite returned true, since the party manager is used without a test.
// The list is emptied first, so the newest invitation is the one that gets joined.
void UCorvainSocialManager::TakePartyInvite()
{
	PendingPartyJoins.Reset();
	PendingPartyJoins.Add(PartyManager->ConsumePendingInvite());
	bGameFromInvite = true;
}

void UCorvainSocialManager::TakeSessionInvite()
{
	PendingSessionJoins.Reset();
	PendingSessionJoins.Add(SessionManager->ConsumePendingInvite());
}

// Called on ticks, so the test for a connection already under way keeps it from starting another
// one each frame.
void UCorvainSocialManager::ConnectForInviteWhenIdle()
{
	if (!bConnecting && HasAnyInvite())
	{
		ConnectForPendingInvite();
	}
}

bool UCorvainSocialManager::IsJoinHeldBack() const
{
	// A benchmark, a restarting client or a room not yet ready keeps an invitation waiting.
	const UCorvainGameInstance* Instance = Cast<UCorvainGameInstance>(GetOuter());
	const APlayerCharacter* Character = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	// Without a game instance or a character there is nothing to wait for, and the invitation is
	// not held back.
	if (!IsValid(Instance) || !IsValid(Character))
	{
		return false;
	}
	const UBenchmarkManager* Benchmarks = Instance->GetBenchmarkManager();
	return (Benchmarks != nullptr && Benchmarks->bIsInBenchmark) || bClientRestarting || !Character->IsPlayerRoomReady();
}

bool UCorvainSocialManager::CanAcceptInviteNow() const
{
	if (HasAnyFlags(RF_BeginDestroyed) || !UAssetManager::AreAllChunksDownloaded())
	{
		return false;
	}
	// A client follows its host's run; a host or a single player only while the run plays.
	const UProgressManager* Progress = UProgressManager::Get(this);
	if (Progress == nullptr || !(Progress->IsGameplayActive() || UCorvainMultiplayerStatics::IsMultiplayerClient(this)))
	{
		return false;
	}
	// An active lobby device allows the join at once, even during a cinematic; without one, a
	// character is needed that is not in cinematic mode.
	if (IsValid(GetActiveLobbyDevice()))
	{
		return true;
	}
	const APlayerCharacter* Character = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	return Character != nullptr && !Character->IsInCinematicMode();
}

// Each call makes a new handler, so counters such as FailureCount and RemainingTime start afresh
// with it. A state that is not listed, such as None, yields null, which the caller must expect. A
// new state needs a case here to get any behaviour.
FSocialMultiplayerStateHandlerPtr MakeSocialMultiplayerStateHandler(ESocialMultiplayerState State)
{
	using S = UCorvainSocialManager::FSocialMultiplayerSteps;
	switch (State)
	{
	case EState::Offline: return MakeShared<S::FOfflineState, ESPMode::ThreadSafe>();
	case EState::CreatingParty: return MakeShared<S::FCreatingPartyState, ESPMode::ThreadSafe>();
	case EState::CreatingGameSession: return MakeShared<S::FCreatingGameSessionState, ESPMode::ThreadSafe>();
	case EState::LeavingParty: return MakeShared<S::FLeavingPartyState, ESPMode::ThreadSafe>();
	case EState::LeavingGameSession: return MakeShared<S::FLeavingGameSessionState, ESPMode::ThreadSafe>();
	case EState::JoiningGameSession: return MakeShared<S::FJoiningGameSessionState, ESPMode::ThreadSafe>();
	case EState::JoiningParty: return MakeShared<S::FJoiningPartyState, ESPMode::ThreadSafe>();
	case EState::WaitingForPartyData: return MakeShared<S::FWaitingForPartyDataState, ESPMode::ThreadSafe>();
	case EState::Online: return MakeShared<S::FOnlineState, ESPMode::ThreadSafe>();
	case EState::CreatingMatch: return MakeShared<S::FCreatingMatchState, ESPMode::ThreadSafe>();
	case EState::EndingMatch: return MakeShared<S::FEndingMatchState, ESPMode::ThreadSafe>();
	case EState::AddPlayerToMatch: return MakeShared<S::TMatchPlayerState<FSocialAddPlayerToMatchResult, true>, ESPMode::ThreadSafe>();
	case EState::RemovePlayerFromMatch: return MakeShared<S::TMatchPlayerState<FSocialRemovePlayerFromMatchResult, false>, ESPMode::ThreadSafe>();
	case EState::Matchmaking: return MakeShared<S::FMatchmakingState, ESPMode::ThreadSafe>();
	case EState::RetryTimeout: return MakeShared<S::FRetryTimeoutState, ESPMode::ThreadSafe>();
	case EState::JoiningVoiceChat: return MakeShared<S::FPassThroughState, ESPMode::ThreadSafe>(EState::Online, 1);
	case EState::CreatingVoiceChat: return MakeShared<S::FCreatingVoiceChatState, ESPMode::ThreadSafe>();
	case EState::LeavingVoiceChat: return MakeShared<S::FPassThroughState, ESPMode::ThreadSafe>(EState::LeavingGameSession, -1);
	case EState::DeleteVoiceChat: return MakeShared<S::FPassThroughState, ESPMode::ThreadSafe>(EState::LeavingGameSession, 0);
	case EState::RegisteringVoiceChatSession: return MakeShared<S::FPassThroughState, ESPMode::ThreadSafe>(EState::Online, -1);
	default: return nullptr;
	}
}
