#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "Game/Social/SocialPlayerState.h"
#include "Game/Social/SocialTask.h"
#include "UObject/WeakObjectPtr.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "Game/Social/SocialTweakables.h"
#include "CorvainSocialManager.generated.h"

class AController;
class APlayerController;
class ASocialLobbyDevice;
class USocialChallengeManager;
class UNotificationWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSocialManagerConnectedSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSocialManagerMultiplayerStatusSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSocialClarityChangedSignature, float, Delta, float, Total);

// The game's link to its online platform and services; one per game instance.
UCLASS(Blueprintable, Config = Game)
class QUILLARK_API UCorvainSocialManager : public UObject
{
	GENERATED_BODY()

public:
	UCorvainSocialManager();

	// The game instance's social manager, or null.
	static UCorvainSocialManager* Get(const UObject* WorldContextObject);

	// Also installs the process's connection key exchange when it has none.
	virtual void Initialize();
	virtual void Tick(float DeltaTime);
	// Deletes the process's key exchange, whoever installed it.
	virtual void BeginDestroy() override;

	// On a client, shows the network error of the failure; a server shows nothing.
	void HandleNetworkError(ENetworkFailure::Type FailureType, bool bIsServer);
	bool GetDelayPendingNetGameTravel() const { return false; }

	bool IsConnectedToServers() const { return bConnected; }
	bool IsConnectedAndInGame() const { return bConnected; }
	bool IsConnecting() const { return bConnecting; }
	bool HasPendingInvite() const { return bPendingInvite; }
	// Joining a game session, or join work under way outside the online state.
	bool IsGameJoinInProgress() const;
	// The world has a pending net game whose connection to the host is not open yet.
	bool IsConnectingToHost() const;
	// Joining a friend's party: the online state is joining one.
	bool IsPartyJoinInProgress() const { return MultiplayerState == ESocialMultiplayerState::JoiningParty; }

	// The connection to the online services, driven by the game instance's tick.
	virtual bool IsReadyToConnect() const { return bInitialized; }
	virtual void BeginConnecting(int32 LocalUserNum, bool bShowErrors);
	virtual bool CanShowNotifications() const { return true; }
	virtual void ShowNetworkError(int32 ErrorId);

	bool IsInitialized() const { return bInitialized; }
	// Whether co-op clients are trusted with their own characters' movement.
	bool IsClientMovementAuthorative() const { return SocialTweakables::ClientAuthority.Get(); }

	// A co-op client's run restarts with the host's.
	virtual void NotifyClientRestarting() { ++ClientRestartCount; }
	int32 GetClientRestartCount() const { return ClientRestartCount; }
	// Hands a finished match to the platform's match review.
	virtual void QueueMatchForReview(const FString& MatchId) { MatchesQueuedForReview.Add(MatchId); }
	const TArray<FString>& GetMatchesQueuedForReview() const { return MatchesQueuedForReview; }
	// Co-op sessions, as the game mode asks about them.
	ESocialMultiplayerState GetMultiplayerState() const { return MultiplayerState; }
	// Raises OnMultiplayerStateChanged when the state changes.
	void SetMultiplayerState(ESocialMultiplayerState NewState);
	// The co-op session's state changed (joining, online, offline).
	UPROPERTY(BlueprintAssignable)
	FSocialManagerMultiplayerStatusSignature OnMultiplayerStateChanged;
	ASocialLobbyDevice* GetActiveLobbyDevice() const { return ActiveLobbyDevice.Get(); }
	void SetActiveLobbyDevice(ASocialLobbyDevice* Device) { ActiveLobbyDevice = Device; }
	virtual bool InJoinableArea(bool bCheckLobbyDevice) const { return bInJoinableArea; }
	virtual bool HasUnlockedMultiplayer() const { return bMultiplayerUnlocked; }
	// A remote player logged in or out: the local HUD shows the notice, and the multiplayer status
	// may have changed.
	virtual void ClientJoined(APlayerController* NewPlayer);
	virtual void ClientLeft(AController* Exiting);

	UPROPERTY(EditAnywhere, Config, Category = "Multiplayer")
	TSubclassOf<UNotificationWidget> PlayerJoinedNotification;

	UPROPERTY(EditAnywhere, Config, Category = "Multiplayer")
	TSubclassOf<UNotificationWidget> PlayerLeftNotification;

	// The co-op partner left the session.
	UPROPERTY(BlueprintAssignable)
	FSocialManagerConnectedSignature OnMultiplayerClientLeft;
	virtual bool ShouldRemainInMapOnNetworkError() const { return false; }
	virtual void AbortPendingNetGameTravel() {}
	int32 GetClientsJoined() const { return ClientsJoined; }
	int32 GetClientsLeft() const { return ClientsLeft; }

	bool bInJoinableArea = false;
	bool bMultiplayerUnlocked = false;
	// Invite and join work the platform layer reports.
	bool bPendingInvite = false;
	bool bJoinWorkQueued = false;
	FString PendingJoinAddress;

	// The last network error shown, -1 for none.
	int32 GetLastShownNetworkError() const { return LastShownNetworkError; }
	// A network error is on screen (this layer shows one until the next session; a queued one
	// counts as shown, as none waits).
	bool IsShowingNetworkError(bool bIncludeQueued) const { return LastShownNetworkError != -1; }
	// Error messages are held back while any holder (by name) disables them.
	void SetErrorMessagesEnabled(FName Holder, bool bEnabled);
	bool AreErrorMessagesEnabled() const { return ErrorMessageHolders.Num() == 0; }

	UPROPERTY(BlueprintAssignable)
	FSocialManagerConnectedSignature OnConnected;

	// The player reached the clarity that unlocks its trophy.
	UPROPERTY(BlueprintAssignable)
	FSocialManagerConnectedSignature OnUnlockClarityTrophy;

	// A player state changed: players the local user blocked are looked for again, and the ping
	// tutorial is offered when it is due.
	virtual void CheckForBlockedUsers() {}
	virtual void ShowPingTutorial() {}
	// The multiplayer status changed (a second player joined or left); the enemy manager rescales.
	UPROPERTY(BlueprintAssignable)
	FSocialManagerMultiplayerStatusSignature OnMultiplayerStatusChanged;

	USocialChallengeManager* GetChallengeManager() const { return ChallengeManager; }
	class USocialGhostManager* GetGhostManager() const { return GhostManager; }

	// ---- Clarity: a score of the player that other features raise and lower; it lives in the
	// save game's social record and survives runs.
	// The save game's social record. The game instance makes the save game at start-up; a manager
	// without one (a bare test world) answers a record of its own that nothing stores.
	FSocialPlayerState& GetPlayerState() const;
	UFUNCTION(BlueprintPure, Category = "Clarity")
	float GetClarity() const;
	// Whether the clarity reaches Amount cut to a whole number (2.9 asks for 2).
	UFUNCTION(BlueprintPure, Category = "Clarity")
	bool HasEnoughClarity(float Amount) const;
	// Adds Amount within the configured range, stamps the time, sends "clarity_change" (with the
	// delta as asked), tells OnClarityChanged and updates the clarity statistics.
	UFUNCTION(BlueprintCallable, Category = "Clarity")
	void AdjustClarity(float Amount) const;
	// The same for a new value; the delta reported is the one applied.
	UFUNCTION(BlueprintCallable, Category = "Clarity")
	void SetClarity(float Amount) const;

	UPROPERTY(BlueprintAssignable)
	FSocialClarityChangedSignature OnClarityChanged;

	// ---- Online tasks: every online request is a queued task whose callbacks reach the caller
	// through the returned future, from the manager's tick.
	// Makes the task from Args and queues it; it starts on a later tick when a slot is free.
	template <typename TaskType, typename... ArgTypes>
	FSocialFuture<typename TaskType::ResultType> QueueTask(ArgTypes&&... Args)
	{
		TSharedRef<TaskType, ESPMode::ThreadSafe> Task = MakeShared<TaskType, ESPMode::ThreadSafe>(Forward<ArgTypes>(Args)...);
		Task->SetManager(this);
		AddPendingTask(Task);
		return FSocialFuture<typename TaskType::ResultType>(Task);
	}
	int32 GetNumPendingTasks() const { return PendingTasks.Num() - PendingHead; }
	int32 GetNumActiveTasks() const { return ActiveTasks.Num(); }
	// Seconds the multiplayer state machine waits before it retries a failed state.
	float GetRetryTimeoutDuration() const;

protected:
	// Retires the active tasks that are done (their callbacks run), then starts pending ones
	// while slots are free.
	void PollTasks(float DeltaTime);
	// The pending task that starts next: the first priority one, else the first; null when none.
	FSocialTaskPtr GetNextTask() const;
	// Fewer non-priority tasks are active than the limit allows (a limit below 1 counts as 1).
	bool CanStartNewTasks() const;
	// Runs the list in order; the task is held by value, so it lives while its callbacks run.
	void RunTaskCallbacks(FSocialTaskPtr Task, FSocialTask::FCallbackList& Callbacks);
	// Cancels every active, then every pending task; the next poll retires them.
	void CancelAllTasks();

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	USocialChallengeManager* ChallengeManager = nullptr;

	UPROPERTY()
	class USocialGhostManager* GhostManager = nullptr;

	bool bInitialized = false;
	bool bConnected = false;
	bool bConnecting = false;
	int32 LastShownNetworkError = -1;
	TSet<FName> ErrorMessageHolders;
	ESocialMultiplayerState MultiplayerState = ESocialMultiplayerState::Offline;
	TWeakObjectPtr<ASocialLobbyDevice> ActiveLobbyDevice;
	int32 ClientsJoined = 0;
	int32 ClientsLeft = 0;
	int32 ClientRestartCount = 0;
	TArray<FString> MatchesQueuedForReview;

private:
	void AddPendingTask(FSocialTaskPtr Task);
	void RetireTasks(float DeltaTime);
	void StartTasks();
	// Takes the next task out of the pending list.
	FSocialTaskPtr TakeNextTask();
	int32 FindNextTaskIndex() const;
	void RunOutcomeCallbacks(const FSocialTaskPtr& Task);

	// Queued tasks; those before PendingHead have been taken (the list is compacted now and then,
	// so a long queue drains in time linear in its length).
	TArray<FSocialTaskPtr> PendingTasks;
	int32 PendingHead = 0;
	// Pending tasks that answered IsPriority when queued: none, and the next is the first.
	int32 NumPendingPriorityTasks = 0;
	TArray<FSocialTaskPtr> ActiveTasks;
	// A callback that ticks the manager does not walk the lists a second time.
	bool bPollingTasks = false;

	// Stores Value (already clamped) and reports the change of Delta.
	void ApplyClarity(float Value, float ReportedDelta) const;
	// A spent clarity sets "clarity_used"; a gained whole amount adds to "clarity_gained" and, from
	// 3 on, tells OnUnlockClarityTrophy.
	void UpdateSaveGame(float Delta) const;

	// The record GetPlayerState answers without a save game.
	mutable FSocialPlayerState DetachedPlayerState;
};
