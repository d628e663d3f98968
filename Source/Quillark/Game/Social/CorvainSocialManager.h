#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/GamePlatform.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "Game/Social/SocialMultiplayerStates.h"
#include "Game/Social/NetTravelFadeState.h"
#include "Game/Social/SocialNetworkError.h"
#include "Game/Social/SocialGetServerConfigResult.h"
#include "Game/Social/SocialIdentityResults.h"
#include "Game/Social/SocialMatchResults.h"
#include "Game/Social/SocialConnectResults.h"
#include "Game/Social/SocialChallengeScoreResults.h"
#include "Game/Social/SocialPlayerState.h"
#include "Game/Social/SocialCapsuleState.h"
#include "Game/Social/SocialCapsuleSubmittedContribution.h"
#include "Game/Social/SocialCommunityState.h"
#include "Game/Social/SocialCorpseReplyData.h"
#include "Game/Social/SocialPedestalState.h"
#include "Game/Social/SocialPedestalSubmittedContribution.h"
#include "Game/Social/SocialUpdatedCommunityState.h"
#include "Game/Social/SocialRecentCorpseData.h"
#include "Game/Social/SocialPartyResults.h"
#include "Game/Social/SocialSessionResults.h"
#include "Game/Social/SocialSubmittedCorpseData.h"
#include "Game/Social/SocialTask.h"
#include "UObject/WeakObjectPtr.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/Object.h"
#include "Game/Social/SocialTweakables.h"
#include "UI/Social/InviteDecideType.h"
#include "CorvainSocialManager.generated.h"

class AController;
class APlayerController;
class ASocialLobbyDevice;
class FOnlineUser;
class IOnlinePartyJoinInfo;
class FSocialECDHDelegate;
class UTexture2D;
struct FAuth_OnGetAccountsCompleteCallbackInfo;
struct FLeaderboard_BoardEntry;
struct FCapsule_Capsule;
struct FCapsule_OnBatchGetCapsulesCompleteCallbackInfo;
struct FSocialFriend;
class UCorvainTutorialWidget;
class USocialInviteAcceptDecideWidget;
class USocialInviteWidget;
class USocialInvitationContainerWidget;
class FOnlineSessionSearchResult;
class UNetDriver;
class UNetworkErrorTutorialWidget;
class UNotificationWidget;
class UCorvainSocialServerConfig;
class UZRNScreenWidget;
class USocialCapsuleManager;
class USocialChallengeManager;
class USocialGhostManager;
class USocialNetworkState;
class USocialPartyManager;
class USocialPedestalManager;
class USocialSessionManager;
class USocialVoiceChatManager;
class UWorld;
struct FWorldContext;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSocialManagerConnectedSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSocialManagerMultiplayerStatusSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialMatchmakingDoneSignature, bool, bSuccess);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSocialClarityChangedSignature, float, Delta, float, Total);
DECLARE_DELEGATE_OneParam(FSocialResolveUsernamesComplete, bool);

/*
 * The hub of the online layer, one per game instance: it creates and ticks the social
 * sub-managers from its class settings, names every room of every map for the online services,
 * runs every online request as a queued task, and owns the connection's key exchange.
 */
UCLASS(Blueprintable, Config = Game)
class QUILLARK_API UCorvainSocialManager : public UObject
{
	GENERATED_BODY()

public:
	UCorvainSocialManager();

	// The pages of the social debug page.
	enum ImguiPageType : int32
	{
		None = 0,
		SessionSearch = 1,
		Challenges = 2,
		Ghosts = 3,
		Pedestals = 4,
		Capsules = 5,
		Sessions = 6,
		Parties = 7,
	};

	// The game instance's social manager, or null.
	static UCorvainSocialManager* Get(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "Social", meta = (WorldContext = "WorldContextObject"))
	static UCorvainSocialManager* GetSocialManager(const UObject* WorldContextObject) { return Get(WorldContextObject); }

	// Called once by the game instance: the key exchange (when the process has none), the room
	// names, the sub-managers, the multiplayer states and the orphaned match.
	virtual void Initialize();
	// Called each time a world's game state has set up its components.
	virtual void InitializePostGameState();
	// The game instance's frame, before anything else it does.
	virtual void Tick(float DeltaTime);
	// The player's friends (the platform back-ends answer them).
	virtual bool GetInviteFriends(TArray<FSocialFriend>& OutFriends) const { return false; }
	// Appends the "default" friends list of the online subsystem of that name, as read for the
	// first player controller's user; false (nothing appended) without the subsystem, its friends
	// interface, a controller or a list read.
	virtual bool GetGamePlatformFriends(EGamePlatform Platform, FName SubsystemName, TArray<FSocialFriend>& OutFriends) const;
	// One texture per user id, made once: the platform's picture, else the display name's initial
	// drawn white on black (64 x 64).
	virtual UTexture2D* GetUserAvatarTexture2D(const FOnlineUser& User);
	// Whole seconds since 1970-01-01 UTC.
	virtual double GetTimestamp() const;
	// The fraction of a second is dropped (towards zero).
	virtual FDateTime ConvertTimestampToDateTime(double Timestamp);
	virtual double ConvertDateTimeToTimestamp(const FDateTime& DateTime) const;
	UFUNCTION(BlueprintPure, Category = "Social")
	virtual int32 GetNatType() { return 1; }
	virtual void RefreshOnlineState() {}

	// Deletes the key exchange this manager installed (another owner's is left alone).
	virtual void BeginDestroy() override;
	virtual UWorld* GetWorld() const override;

	UFUNCTION(BlueprintPure, Category = "Social")
	UObject* GetTextDatabase() const { return TextDatabase; }
	UFUNCTION(BlueprintPure, Category = "Social")
	bool ShouldUserBeSpectator(APlayerController* PlayerController) const { return false; }
	UFUNCTION(BlueprintPure, Category = "Social")
	bool GetFinishedAct1AsClient() const { return bFinishedAct1AsClient; }
	UFUNCTION(BlueprintCallable, Category = "Social")
	void SetFinishedAct1AsClient(bool bFinished) { bFinishedAct1AsClient = bFinished; }
	// The party manager's invite dialog closed: a friend was invited (the co-op game comes from an
	// invitation), or a failure takes the co-op setup down.
	UFUNCTION()
	void InviteDialogClosed(int32 ErrorCode, bool bSuccess);
	// Puts the accept-or-decline prompt up for this invitation; false when it cannot show now
	// (messages held back, no local player, no prompt class, or the prompt shows another).
	bool ShowInviteAcceptDecideUI(const FOnlineSessionSearchResult& SearchResult);
	USocialInviteAcceptDecideWidget* GetInviteAcceptDecide() const { return InviteAcceptDecide; }

	// The accept-or-decline prompt's content class.
	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USocialInviteAcceptDecideWidget> InviteAcceptDecideClass;

	// Every room of every map by room id: (CRC-32 of the map name) << 8 | biome, as
	// "<Biome>.<Map>".
	const TMap<int64, FString>& GetRoomNames() const { return RoomNames; }
	// Builds the room names for these map names (Initialize takes the maps under "/Game/Maps").
	void BuildRoomNames(const TArray<FString>& MapNames);
	static int64 MakeRoomNameKey(const FString& MapName, uint8 Biome);
	const FString& GetOrphanMatchId() const { return OrphanMatchId; }
	// The level's state as the sub-manager ticks see it.
	bool IsLevelReady() const;
	bool IsLevelBooting() const;
	// One line for the console: class, multiplayer state, queue and room names.
	FString Describe() const;

	// Class settings of the sub-objects (content sets them on the class defaults).
	UPROPERTY(EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USocialCapsuleManager> CapsuleManagerClass;

	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USocialChallengeManager> ChallengeManagerClass;

	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USocialGhostManager> GhostManagerClass;

	UPROPERTY(EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USocialPedestalManager> PedestalManagerClass;

	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USocialSessionManager> SessionManagerClass;

	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USocialPartyManager> PartyManagerClass;

	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USocialVoiceChatManager> VoiceChatManagerClass;

	// Must be a UZRNPolyglotTextDatabase.
	UPROPERTY(EditDefaultsOnly, Category = "Classes")
	TSubclassOf<UObject> TextDatabaseClass;

	UPROPERTY(EditDefaultsOnly, Category = "Classes")
	TSubclassOf<UObject> BlockedUserWarning;

	UPROPERTY(EditDefaultsOnly, Category = "Tutorials")
	TSoftClassPtr<UCorvainTutorialWidget> PingTutorialClass;

	UPROPERTY(EditDefaultsOnly, Category = "Tutorials")
	TSoftClassPtr<UCorvainTutorialWidget> PermaprogressItemTutorialClass;

	UPROPERTY(EditDefaultsOnly, Category = "Tutorials")
	TSoftClassPtr<UCorvainTutorialWidget> VintryInitialPayloadTutorialClass;

	UPROPERTY(BlueprintReadOnly, Category = "Social")
	USocialCapsuleManager* CapsuleManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Social")
	USocialPedestalManager* PedestalManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Social")
	USocialSessionManager* SessionManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Social")
	USocialPartyManager* PartyManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Social")
	USocialVoiceChatManager* VoiceChatManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Social")
	bool bFinishedAct1AsClient = false;

	UPROPERTY(BlueprintAssignable)
	FSocialManagerConnectedSignature OnConnectingFinished;

	UPROPERTY(BlueprintAssignable)
	FSocialManagerConnectedSignature OnDisconnected;

	UPROPERTY(BlueprintAssignable)
	FSocialManagerMultiplayerStatusSignature OnMultiplayerFeaturesAvailableChanged;

	UPROPERTY(BlueprintAssignable)
	FSocialMatchmakingDoneSignature OnMultiplayerMatchmakingDone;

	UPROPERTY(BlueprintAssignable)
	FSocialManagerConnectedSignature OnGameDisconnected;

	// ---- Network errors and the net-travel fade.
	// The error screen of an engine failure (failures past the engine's own show GenericError).
	static ESocialNetworkError ConvertNetworkFailureType(ENetworkFailure::Type FailureType);
	// On a client or a standalone game, shows the network error of the failure; a server shows
	// nothing.
	void HandleNetworkError(ENetworkFailure::Type FailureType, bool bIsServer);
	// Pushes one NetworkErrorTutorial screen for the error, unless one of the kind is up; waits
	// (one slot, the latest wins) while messages may not be shown or a lobby device is in use.
	virtual void ShowNetworkError(ESocialNetworkError Error);
	// An error screen is up (or, with bIncludePending, one waits).
	bool IsShowingNetworkError(bool bIncludePending) const;
	// Error messages wait while any tag (content uses "GameTransition" and the like) disables
	// them; None does nothing.
	UFUNCTION(BlueprintCallable, Category = "Social")
	void SetErrorMessagesEnabled(FName Tag, bool bEnabled);
	// The error screen left the stack or was destroyed: its error may be shown again.
	UFUNCTION()
	void NetworkErrorDestroyed(UZRNScreenWidget* Screen);
	UFUNCTION()
	void NetworkErrorExited(UZRNScreenWidget* Screen, FName NewScreenName);
	// A host or a standalone game stays in its map when a connection goes; a client does not.
	bool ShouldRemainInMapOnNetworkError() const;
	// Cancels the pending net game; one that a host or standalone game was making is called off
	// (the game mode stays, the world listens again on its last URL).
	void AbortPendingNetGameTravel();
	// The fade to black before a client travels into the host's world, and back once it arrived.
	void BeginFadeOutForNetTravel();
	void BeginFadeInFromNetTravel();
	// Content asks for the fade-in once the arrived client is ready: only on a client waiting for
	// travel or for its player.
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool BP_BeginFadeInFromNetTravel();
	// Holds the pending game's travel (the lobby device sets it around its interaction); cleared
	// with a connected pending game, the fade-out starts at once.
	void SetDelayPendingNetGameTravel(bool bDelay);
	// The engine asks it each frame: travel waits until the screen is black.
	bool GetDelayPendingNetGameTravel() const;
	bool ShouldDelayPendingNetGameTravel() const;
	bool HasPendingNetGameWaitingForTravel() const;
	ENetTravelFadeState GetNetTravelFadeState() const { return NetTravelFadeState; }
	bool HasNetworkErrorBeenShown() const { return bNetworkErrorShown; }
	// The host removed this player: the next error screen says so.
	void SetWasKicked() { bWasKicked = true; }
	void SetDelayDisconnection(bool bDelay) { bDelayDisconnection = bDelay; }
	bool ShouldDelayDisconnection() const { return bDelayDisconnection; }
	void SetRecentlyDisconnected(bool bRecently) { bRecentlyDisconnected = bRecently; }
	bool WasRecentlyDisconnected() const { return bRecentlyDisconnected; }
	// The game's online session reports that the host's connection went.
	UFUNCTION(BlueprintCallable, Category = "Social")
	void NotifyGameDisconnect();
	bool WasGameDisconnectNotified() const { return bGameDisconnectNotified; }

	// The screen pushed for a network error.
	UPROPERTY(EditAnywhere, Config, Category = "Multiplayer")
	TSubclassOf<UNetworkErrorTutorialWidget> NetworkErrorTutorial;

	// ---- Gates: when social messages, error screens, invite notices and notifications may show.
	// Not in menus, nothing on screen, the biome running, no cinematic or transition, messages
	// allowed and no lobby device in use.
	bool ShouldAllowNotifications() const;
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool ShouldSkipIntroCinematics() const;
	// The co-op tutorials: the ping tutorial once per save, the other two whenever asked.
	virtual void ShowPingTutorial();
	void ShowPermaprogressItemsTutorial();
	void ShowVintryInitialPayloadTutorial();
	UFUNCTION(BlueprintPure, Category = "Social")
	int32 GetAct1Complete() const { return Act1Complete; }
	UFUNCTION(BlueprintPure, Category = "Social")
	int32 GetAct2Complete() const { return Act2Complete; }

	// ---- The connection to the online services: a queued connection task signs in to the
	// platforms and the services; the flags below are what the rest of the online layer reads.
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool IsConnectedToServers() const { return bConnectedToServers; }
	bool IsConnectedAndInGame() const { return bConnectedToServers; }
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool IsConnecting() const { return bConnecting; }
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool AreMultiplayerFeaturesAvailable() const { return bMultiplayerFeaturesAvailable; }
	// Connected, and the world's connection to its host is open.
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool IsConnectedToHost() const;
	// Connected, and at least one client's connection is open.
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool IsConnectedToClient() const;
	// A client's connection has not finished logging in.
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool IsClientConnecting() const;
	// The platform back-end has seen the login and network status.
	virtual bool IsReadyToConnect() const { return bReadyToConnect; }
	// Connect unless an attempt runs.
	UFUNCTION(BlueprintCallable, Category = "Social")
	void BeginConnecting(bool bQuietly, bool bAccessingMultiplayer);
	// Queues a connection task; a second call starts a second attempt.
	FSocialFuture<FSocialConnectResult> Connect(bool bQuietly, bool bAccessingMultiplayer);
	// Connect, and drop the waiting invitations when it fails or brings no multiplayer features.
	FSocialFuture<FSocialConnectResult> ConnectForPendingInvite();
	// The session manager's pending invitation, then the party manager's, each consumed unused.
	void DiscardPendingInvites();
	FSocialFuture<FSocialDisconnectResult> Disconnect();
	// Succeeds on its first tick.
	FSocialFuture<FSocialCheckConnectionResult> CheckConnection();
	// The debug page's switch: every connection attempt fails at its first tick.
	bool bDebugConnectionAlwaysFails = false;
	// A connection step that waits on a platform or the services gives up after this long.
	UPROPERTY(Config, EditDefaultsOnly, Category = "Connection")
	float ConnectStepTimeoutSeconds = 30.0f;
	// Renews the services' sign-in with a fresh platform token every two hours, on the game
	// instance's timers (they outlive level changes); each attempt that signs in restarts it.
	void RestartReauthorizeTimer();
	// An invitation waits to be joined: the session or party manager's, or one already taken.
	UFUNCTION(BlueprintPure, Category = "Social")
	bool HasPendingInvite() const;
	// Joining a game session, or join work under way outside the online state.
	bool IsGameJoinInProgress() const;
	// The world has a pending net game whose connection to the host is not open yet.
	bool IsConnectingToHost() const;
	// Joining a friend's party or waiting for its data, or, outside the online state, a party
	// invitation waiting to be joined.
	UFUNCTION(BlueprintPure, Category = "Social")
	bool IsPartyJoinInProgress() const;


	bool IsInitialized() const { return bInitialized; }
	// Whether co-op clients are trusted with their own characters' movement.
	bool IsClientMovementAuthorative() const { return SocialTweakables::ClientAuthority.Get(); }

	// A co-op client's run restarts with the host's; the flag holds until the world is no client's.
	// Every screen goes, so none outlives the run it was opened in.
	virtual void NotifyClientRestarting();
	bool IsClientRestarting() const { return bClientRestarting; }
	int32 GetClientRestartCount() const { return ClientRestartCount; }
	// ---- Matches: a co-op game is a match with an id; ended matches wait for the platform's
	// review of the other player. No service records matches here: every request succeeds on
	// the tick after it starts, and a created match is "DummyMatchId".
	virtual FSocialFuture<FSocialCreateMatchResult> CreateMatch(const FString& MatchName);
	// bOrphan only for the match a quit game left open.
	FSocialFuture<FSocialEndMatchResult> EndMatch(const FString& MatchId, bool bOrphan);
	FSocialFuture<FSocialAddPlayerToMatchResult> AddPlayerToMatch(const FString& MatchId, FUniqueNetIdPtr Player);
	FSocialFuture<FSocialRemovePlayerFromMatchResult> RemovePlayerFromMatch(const FString& MatchId, FUniqueNetIdPtr Player);
	UFUNCTION(BlueprintPure, Category = "Social")
	FString GetActiveMatch() const { return ActiveMatchId; }
	bool HasActiveMatch() const { return !ActiveMatchId.IsEmpty(); }
	bool IsHostingActiveMatch() const { return false; }
	// The save game's open match (case-insensitive change test; a change is saved at priority 3).
	void SetOrphanMatchId(const FString& MatchId);
	// Appends an ended match once (ids compared without case) and restarts the review window;
	// nothing while the partner came through an invitation.
	virtual void QueueMatchForReview(const FString& MatchId);
	const TArray<FString>& GetMatchReviewQueue() const { return MatchReviewQueue; }
	float GetMatchReviewTimer() const { return MatchReviewTimer; }
	// Not in a co-op game, the level ready (a generated map's biome running) and connected.
	UFUNCTION(BlueprintPure, Category = "Social")
	bool CanReviewMatches() const;
	UFUNCTION(BlueprintPure, Category = "Social")
	bool IsMatchQueuedForReview() const { return MatchReviewQueue.Num() > 0; }
	// Takes the oldest queued match to the platform's review screen (dropped without one).
	UFUNCTION(BlueprintCallable, Category = "Social")
	void ShowNextMatchReview();
	// Co-op sessions, as the game mode asks about them.
	UFUNCTION(BlueprintCallable, Category = "Social")
	ESocialMultiplayerState GetMultiplayerState() const { return MultiplayerState; }
	ESocialMultiplayerState GetPreviousMultiplayerState() const { return PreviousMultiplayerState; }
	float GetTimeInMultiplayerState() const { return TimeInMultiplayerState; }
	// Puts the machine into a state without running any handler (for tests and tools that set a
	// scene up); raises OnMultiplayerStateChanged when the state changes.
	void SetMultiplayerState(ESocialMultiplayerState NewState);
	// The machine's one road from state to state: false when the state is the current one, has
	// no handler or refuses entry. An entry that requests another state finishes that change, with
	// its broadcast, before this call broadcasts.
	bool ChangeMultiplayerState(ESocialMultiplayerState NewState);
	// The states in which a joining client may be let in.
	bool IsStateSafeForJoin() const;
	// Keeps the three values for the matchmaking state's entry and enters it; the request it holds
	// (empty when the state was not entered anew).
	FSocialFuture<FSocialMatchmakePartyResult> StartMatchmaking(bool bAsHost, int32 Act1, int32 Act2);
	void AbortMatchmaking() { ChangeMultiplayerState(ESocialMultiplayerState::Online); }
	// Back to the main menu on the next tick; a second call before then adds no second return.
	UFUNCTION(BlueprintCallable, Category = "Social")
	void LeaveMultiplayerGame();
	// The host ends its partner's game: the game mode hears the partner left, and the game
	// session kicks it. Nothing without a remote player or off the host.
	UFUNCTION(BlueprintCallable, Category = "Social")
	void KickRemotePlayer();
	// A client drops the online connection and its connection to the host.
	void DisconnectAsClient();
	// A client leaves the host but keeps playing in the world it has: no network error shows and
	// the pause menu stays blocked until DropFromHostWorldAfterDisconnectingAsClient.
	UFUNCTION(BlueprintCallable, Category = "Social")
	void DisconnectAsClientButStayInWorld();
	// Ends that drop: the pause menu opens again, network errors stay held back 3.0 s more.
	UFUNCTION(BlueprintCallable, Category = "Social")
	void DropFromHostWorldAfterDisconnectingAsClient();
	void CleanUpAfterDroppingFromHostWorld() { bExternalConnectionHandling = false; }
	UFUNCTION(BlueprintCallable, Category = "Social")
	void SetExternalConnectionHandling(bool Enable) { bExternalConnectionHandling = Enable; }
	bool IsExternalConnectionHandling() const { return bExternalConnectionHandling; }
	// The world's net driver has a client connection.
	UFUNCTION(BlueprintPure, Category = "Social")
	bool AnyClientsConnected() const;
	// The game mode's options carry "ReturningFromMP".
	UFUNCTION(BlueprintPure, Category = "Social")
	bool HasReturnedFromMultiplayer() const;
	// In Offline always; while joining or leaving, the hosting flag of the active game session;
	// otherwise whether this world is no network client.
	UFUNCTION(BlueprintPure, Category = "Social")
	bool IsSessionOrGameHost() const;
	// Fewer than two player slots that are no spectator's (stale slots are dropped).
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool HasOpenNonSpectatorSlot();
	bool IsMatchmakingAsHost() const { return bMatchmakingAsHost; }
	void MatchmakingResult(bool bSuccess) { OnMultiplayerMatchmakingDone.Broadcast(bSuccess); }
	// The level is ready for the ghosts: outside generated maps always; in one, the biome runs
	// (or, unless bRunningOnly, boots).
	bool IsLevelReady(bool bRunningOnly) const;
	// The match the service created becomes the one the host keeps.
	void SetActiveMatch(const FString& MatchId, const TArray<FUniqueNetIdPtr>& Players);
	// The co-op session's state changed (joining, online, offline).
	UPROPERTY(BlueprintAssignable)
	FSocialManagerMultiplayerStatusSignature OnMultiplayerStateChanged;
	ASocialLobbyDevice* GetActiveLobbyDevice() const { return ActiveLobbyDevice.Get(); }
	void SetActiveLobbyDevice(ASocialLobbyDevice* Device) { ActiveLobbyDevice = Device; }
	// A partner may join here: outside generated maps always; in one, once the local character
	// exists and the current biome boots or runs; never during a challenge run. bLogFailure has
	// no effect (callers pass it as they like).
	UFUNCTION(BlueprintCallable, Category = "Social")
	bool InJoinableArea(bool bLogFailure) const;
	// The save game's "FirstPlay" flag (or a tester's bMultiplayerUnlocked) unlocks co-op; the
	// first time it is found unlocked the "MultiplayerTutorial" tutorial flag is set.
	UFUNCTION(BlueprintCallable, Category = "Social")
	virtual bool HasUnlockedMultiplayer() const;
	// A remote player logged in or out: the local HUD shows the notice, and the multiplayer status
	// may have changed.
	virtual void ClientJoined(APlayerController* NewPlayer);
	virtual void ClientLeft(AController* Exiting);

	UPROPERTY(EditAnywhere, Config, Category = "Multiplayer")
	TSubclassOf<UNotificationWidget> PlayerJoinedNotification;

	UPROPERTY(EditAnywhere, Config, Category = "Multiplayer")
	TSubclassOf<UNotificationWidget> PlayerLeftNotification;

	// The co-op partner left the session.
	UPROPERTY()
	FSocialManagerConnectedSignature OnMultiplayerClientLeft;
	int32 GetClientsJoined() const { return ClientsJoined; }
	int32 GetClientsLeft() const { return ClientsLeft; }

	bool bMultiplayerUnlocked = false;
	// Invite and join work the platform layer reports.
	bool bPendingInvite = false;
	bool bJoinWorkQueued = false;
	FString PendingJoinAddress;

	bool AreErrorMessagesEnabled() const { return ErrorMessageBlockers.Num() == 0; }

	UPROPERTY(BlueprintAssignable)
	FSocialManagerConnectedSignature OnConnected;

	// The player reached the clarity that unlocks its trophy.
	UPROPERTY()
	FSocialManagerConnectedSignature OnUnlockClarityTrophy;

	// A player state changed or a player left: half a second later the players are looked
	// through for blocked users (no back-end here has a block list, so nothing comes of it).
	virtual void CheckForBlockedUsers();
	// The multiplayer status changed (a second player joined or left); the enemy manager rescales.
	UPROPERTY(BlueprintAssignable)
	FSocialManagerMultiplayerStatusSignature OnMultiplayerStatusChanged;

	USocialChallengeManager* GetChallengeManager() const { return ChallengeManager; }
	USocialGhostManager* GetGhostManager() const { return GhostManager; }
	USocialCapsuleManager* GetCapsuleManager() const { return CapsuleManager; }

	// ---- Room ids: a non-negative int64 naming a room of a biome to the service, the name's
	// CRC-32 shifted left by 8 with the biome in the low byte.
	int64 GetRoomId(const FString& RoomName, EBiome Biome) const;
	// The room of the current biome map (a generated map and an index from 0), else the current
	// level without its streaming prefix; the biome is the current one (none without a manager).
	int64 GetRoomId(int32 RoomIndex) const;
	// "<Biome>.<Map>" of the room name table; "Unknown Id[<id>]" for an id it does not hold.
	FString GetRoomName(int64 RoomId) const;
	// A room name's halves around its first "." (any case); both empty without one.
	static void SplitRoomName(const FString& RoomName, FString& OutBiome, FString& OutRoom);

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
	// ---- Game sessions, on the session subsystem's interface (the session manager keeps their
	// states). Each queues one task.
	FSocialFuture<FSocialCreateSessionResult> CreateSession(FName SessionName);
	FSocialFuture<FSocialDestroySessionResult> DestroySession(FName SessionName);
	// Republishes the session manager's advertised settings.
	FSocialFuture<FSocialUpdateSessionResult> UpdateSession(FName SessionName);
	// A LAN search of up to 100 sessions, offered with their join status.
	FSocialFuture<FSocialFindSessionsResult> FindSessions();
	FSocialFuture<FSocialJoinSessionResult> JoinSession(const FSocialSessionResult& Session);
	// Finds the session by its id, then joins it.
	FSocialFuture<FSocialJoinSessionResult> JoinSessionById(const FString& SessionId);
	FSocialFuture<FSocialSendSessionInviteResult> SendSessionInvite(int32 LocalUserNum, FName SessionName, const FUniqueNetIdRef& Friend);
	// ---- Parties, on the platform subsystem's party interface (the party manager keeps their
	// states). Each queues one task.
	FSocialFuture<FSocialCreatePartyResult> CreateParty(const FName& PartyName);
	FSocialFuture<FSocialJoinPartyResult> JoinParty(const TSharedRef<const IOnlinePartyJoinInfo>& JoinInfo);
	FSocialFuture<FSocialLeavePartyResult> LeaveParty(const FName& PartyName);
	// Matchmaking of a party with a ruleset on the session subsystem: a host looks for players who
	// do not host and the others for hosts of the same build, ruleset, group and progress.
	FSocialFuture<FSocialMatchmakePartyResult> MatchmakeParty(FName PartyName, FName RulesetName, bool bAsHost, int32 Act1, int32 Act2);
	// The progress a matchmaking request advertises: 0 before the first act, 1 after it, 2 after
	// both (only whether each value is zero counts).
	static int32 MatchmakingActComplete(int32 Act1, int32 Act2);
	// The party invitation taken over from the party manager, to be joined; at most one.
	TArray<TSharedRef<const IOnlinePartyJoinInfo>> PendingPartyJoins;

	// The friend-invite screen the party manager opens.
	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USocialInviteWidget> InviteSelectClass;
	// The list of received invitations content shows.
	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USocialInvitationContainerWidget> InviteContainerClass;

	// The game session and party the multiplayer state machine is in; None when none.
	UFUNCTION(BlueprintPure, Category = "Social")
	FName GetActiveGameSession() const { return ActiveGameSession; }
	UFUNCTION(BlueprintPure, Category = "Social")
	FName GetActiveParty() const { return ActiveParty; }
	void SetActiveGameSession(FName SessionName) { ActiveGameSession = SessionName; }
	void SetActiveParty(FName PartyName) { ActiveParty = PartyName; }

	// ---- Arcade leaderboards: a board per daily challenge (the calendar's index of the challenge
	// id) and the tower's board "44". Each request is a queued task whose future the arcade
	// managers chain on. A score carries its run's record, packed as the entry's attachment.
	// Error code 2 (nothing stored) reads as an empty success.
	virtual FSocialFuture<FSocialSubmittedChallengeScore> SubmitChallengeScore(int64 ChallengeId, int64 Score, const FSocialChallengeScoreData& Data);
	virtual FSocialFuture<FSocialPlayerChallengeScore> RequestChallengePlayerScore(int64 ChallengeId);
	virtual FSocialFuture<FSocialFriendChallengeScores> RequestChallengeFriendScores(int64 ChallengeId);
	virtual FSocialFuture<FSocialChallengeScoresInRange> RequestChallengeScoresByRange(int64 ChallengeId, int64 Start, int64 Count);
	virtual FSocialFuture<FSocialSubmittedChallengeScore> SubmitTimelessTowerScore(int64 Score, const FSocialChallengeScoreData& Data);
	virtual FSocialFuture<FSocialPlayerChallengeScore> RequestTimelessTowerPlayerScore();
	virtual FSocialFuture<FSocialFriendChallengeScores> RequestTimelessTowerFriendScores();
	// Ranks Start + 1 up to Start + Count + 1 (one more than Count, as the service is asked).
	virtual FSocialFuture<FSocialChallengeScoresInRange> RequestTimelessTowerScoresInRange(int64 Start, int64 Count);
	// The service calls under the requests. Each calls its callback exactly once (at once when it
	// cannot send) and answers whether it sent.
	using FSocialLeaderboardEntryCallback = TFunction<void(bool, const FSocialChallengeScore*)>;
	using FSocialFriendScoresCallback = TFunction<void(bool, const FSocialFriendChallengeScores*)>;
	using FSocialRangeScoresCallback = TFunction<void(bool, const FSocialChallengeScoresInRange*)>;
	// Into a descending board created when missing; the stored entry comes back provisional.
	bool SubmitLeaderboardScore(const FString& Board, int64 Score, const FString& Attachment, FSocialLeaderboardEntryCallback Callback);
	// The signed-in player's entry; none stored is a success without one.
	bool RequestLeaderboardPlayerScore(const FString& Board, FSocialLeaderboardEntryCallback Callback);
	// The platform friends' accounts (by their "AccountId" attribute, else their platform id),
	// then their entries, numbered 1, 2, ... in the reply's order.
	bool RequestLeaderboardFriendScores(const FString& Board, FSocialFriendScoresCallback Callback);
	// A range of ranks, decoded once its players' names are looked up. Count is 0 to MaxRangeCount.
	bool RequestLeaderboardRange(const FString& Board, int32 Start, int32 Count, FSocialRangeScoresCallback Callback);
	static constexpr int32 MaxRangeCount = 1000;
	// A board entry as the game shows it; an attachment that does not decode leaves the run's
	// record at its defaults.
	FSocialChallengeScore ConvertLeaderboardEntry(const FLeaderboard_BoardEntry& Entry);
	// The run's record as an attachment: version 9, compressed, Base64.
	static FString PackScoreData(FSocialChallengeScoreData Data);
	// Refuses text that is not Base64, a container inflating past MaxScoreDataBytes and any
	// record that is not whole.
	static bool UnpackScoreData(const FString& Attachment, FSocialChallengeScoreData& OutData);
	static constexpr int32 MaxScoreDataBytes = 1024;

	// ---- Corpses: the player's deaths go up as stored service objects, other players' come down
	// for a room, and replies to them travel as mailbox messages. Each request is a queued task.
	// The two whole-collection requests fail at once: the services keep no such collections.
	// One object a replay, all sent at once; none is done at once, a replay without a snapshot
	// counts as a failed upload.
	virtual FSocialFuture<FSocialSubmittedCorpseData> SubmitCorpseData(const TArray<FSocialGhostReplay>& Replays);
	// A random stored corpse filed under the two halves of a room name (an empty half is not
	// asked for); its owner is the object's creator, whose name is then looked up.
	virtual FSocialFuture<FSocialCorpse> RequestFitCorpseData(const FString& Room, const FString& Biome);
	virtual FSocialFuture<FSocialPlayerCorpseData> RequestPlayerCorpseData(const FString& PayloadId);
	virtual FSocialFuture<FSocialRecentCorpseData> RequestRecentCorpseData();
	// The reply (its copy not acted on) as one message to the corpse's owner.
	virtual FSocialFuture<FSocialCorpseReplyData> SubmitPlayerCorpseReplyData(FString RecipientAccountId, const FSocialCorpseReplyData& Reply);
	// The replies of the first page of the account's mailbox, each with its place in the page as
	// its slot; with bDeleteAfterRead every message read is then deleted (a failed delete fails
	// the request).
	virtual FSocialFuture<TArray<FSocialCorpseReplyData>> RequestPlayerCorpseReplyData(FString RecipientAccountId, bool bDeleteAfterRead);
	// Deletes exactly the named messages of the account's mailbox (the replies a listing kept), in
	// one call; the future holds how many were asked for.
	virtual FSocialFuture<int32> DeletePlayerCorpseReplyMessages(FString RecipientAccountId, const TArray<FString>& MessageIds);
	// Letters, digits, "-" and "_", 1 to 64 of them: the only ids the services hand out, and the
	// only ones sent into a path, a mailbox or a name look-up.
	static constexpr int32 MaxServiceIdChars = 64;
	static bool IsServiceId(const FString& Id);

	// ---- Community state: pedestals are counters on the services' accumulators, read all at once
	// and added to one at a time; the services keep no capsules (both capsule requests fail as they
	// start) and no community state (both community requests succeed on their first tick with an
	// empty record).
	// Every pedestal's archetype with the counters the services return (ids "0", "1", "2");
	// error code 2, nothing stored yet, delivers the archetypes.
	virtual FSocialFuture<FSocialPedestalState> RequestPedestalStates();
	// Adds Amount (negative to take) to the pedestal's counter, limited to its known target.
	virtual FSocialFuture<FSocialPedestalSubmittedContribution> ContributeToPedestal(int64 PedestalIndex, float Amount);
	virtual FSocialFuture<FSocialCapsuleState> RequestCapsuleStates();
	virtual FSocialFuture<FSocialCapsuleSubmittedContribution> ContributeToCapsule(int64 CapsuleIndex, float Amount);
	virtual FSocialFuture<FSocialCommunityState> RequestCommunityState();
	// The value is kept in the task only.
	virtual FSocialFuture<FSocialUpdatedCommunityState> UpdateCommunityState(double Value);
	// The services' error code for a board, entry or counter they do not have (yet).
	static constexpr int32 NothingStoredErrorCode = 2;
	// Counters travel in thousandths: trunc(Value x 1000) in single precision (no number counts as 0).
	static int64 ToThousandths(float Value);
	// And back: x = Thousandths x 0.001 in double precision, rounded to float.
	static float FromThousandths(int64 Thousandths);
	// A counter's id (a pedestal's index) or a store's id (a capsule's) in decimal; anything else is none.
	static bool ParsePedestalId(const FString& Id, int64& OutIndex);
	// The services' capsule stores onto the capsules asked for (InOutCapsules, by Id): the answer
	// is outside input, so at most 64 stores are read, a store whose id names no capsule asked for
	// is skipped and every number is held to its range (contents and rate within 0..capacity).
	static void ApplyCapsuleStores(const FCapsule_OnBatchGetCapsulesCompleteCallbackInfo& Reply, TArray<FSocialCapsuleState::FCapsule>& InOutCapsules);
	// One store as a capsule's state, held to range as above.
	static void ReadCapsuleStore(const FCapsule_Capsule& Store, FSocialCapsuleState::FCapsule& Out);

	// ---- Identity: who a player is, for the online layer.
	// The signed-in player's online account id; empty before sign-in.
	virtual FString GetAccountId() const { return AccountId; }
	void SetAccountId(const FString& InAccountId) { AccountId = InAccountId; }
	// The cached display name of an account; empty while it is not known. The first call for an
	// id asks for it (a request no back-end here answers: it fails, and the id is not asked again
	// for a minute).
	FString ResolveUsername(FString InAccountId);
	void CacheResolvedUsername(FString InAccountId, const FString& Username);
	const TMap<FString, FString>& GetResolvedUsernames() const { return ResolvedUsernames; }
	// The identity requests; none has a service behind it here, each ends as its task says.
	FSocialFuture<FSocialGetFriendsListResult> RetrieveFriendsList();
	FSocialFuture<FSocialGetBlockListResult> RetrieveBlockList();
	FSocialFuture<FSocialGetCommunicationRestrictionsResult> RetrieveCommunicationRestrictions();
	FSocialFuture<FSocialGetAdvancedProfileResult> RetrieveAdvancedProfile();
	// The stored platform profile and whether one is stored.
	bool GetAdvancedProfile(FSocialGetAdvancedProfileResult& Out) const;
	void SetAdvancedProfile(const FSocialGetAdvancedProfileResult& Profile, bool bValid);
	// 1 for a stored profile of confidence >= 75 and percentile rank >= 90, else 0.
	UFUNCTION(BlueprintPure, Category = "Social")
	int32 GetGroupBucket() const;
	UFUNCTION(BlueprintPure, Category = "Social")
	bool IsPlayerCommunicationRestricted() const { return bPlayerCommunicationRestricted; }
	void SetIsPlayerCommunicationRestricted(bool bRestricted) { bPlayerCommunicationRestricted = bRestricted; }
	// Asks for a new server configuration document.
	FSocialFuture<FSocialGetServerConfigResult> RetrieveServerConfig();
	UCorvainSocialServerConfig* GetServerConfig() const { return ServerConfig; }
	const TSet<FString>& GetBlockedUsers() const { return BlockedUsers; }
	void SetBlockedUsers(TSet<FString> Users) { BlockedUsers = MoveTemp(Users); }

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

	// The prompt's decision goes to the session manager.
	void OnInviteAcceptDecideComplete(EInviteDecideType Type, const FString& SessionIdStr);

	// The one accept-or-decline prompt, made on first use.
	UPROPERTY()
	USocialInviteAcceptDecideWidget* InviteAcceptDecide = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Challenge")
	USocialChallengeManager* ChallengeManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Social")
	USocialGhostManager* GhostManager = nullptr;

	UPROPERTY()
	UObject* TextDatabase = nullptr;

	// Nothing in the game makes a network state.
	UPROPERTY()
	USocialNetworkState* NetworkState = nullptr;

	// Avatar textures by user id; never emptied.
	UPROPERTY()
	TMap<FString, UTexture2D*> AvatersCache;

	// The server configuration, made by Initialize.
	UPROPERTY()
	UCorvainSocialServerConfig* ServerConfig = nullptr;

	// A player slot and whether a spectator holds it; no operation here adds one.
	struct FPlayerSlot
	{
		TWeakObjectPtr<APlayerController> Controller;
		bool bIsSpectator = false;
	};
	TArray<FPlayerSlot> PlayerSlots;
	// The debug page's join attempt failed; the page shows it until another page is chosen.
	UFUNCTION()
	void ImguiGameJoinFailed() { bImguiJoinFailed = true; }

	// ---- The social debug page (drawn with ImGui by the debug menu).
	UFUNCTION()
	void DoImgui();
	void ChangeImguiPage(ImguiPageType Page);
	void Debug_FindSessions();
	void Debug_JoinGameSession(const FSocialSessionResult& Session);
	// On a host, the last spectating and the last playing slot swap roles; nothing calls it, it
	// is there for tools.
	void Debug_SwitchSpectatorsAbout();
	void DoImguiConnection();
	void DoImguiJoin();
	void DoImguiAuthority();
	void DoImguiContents();
	void DoImguiSessionSearch();
	ImguiPageType ImguiPage = ImguiPageType::None;
	bool bImguiJoinFailed = false;
	bool bDebugSearchingSessions = false;
	TArray<FSocialSessionResult> DebugSessions;
	static constexpr int32 DebugJoinAddressSize = 255;
	char DebugJoinAddress[DebugJoinAddressSize] = {};

	// Fills the multiplayer state table, one handler for each state from Offline on.
	virtual void RegisterMultiplayerStateHandlers();
	bool CanEnterMultiplayerState(ESocialMultiplayerState State);
	void EnterMultiplayerState(ESocialMultiplayerState State);
	void LeaveMultiplayerState(ESocialMultiplayerState State);
	// The platform ids of the players of the host's game that belong in the online match, in
	// player order: active players of the game's own player-state class with a name and an id.
	virtual void GatherMatchCandidates(TArray<FUniqueNetIdPtr>& OutPlayers) const;
	// A client connection of this world that has not yet joined the game.
	bool IsClientStillLoggingIn() const;
	// Steps of the tick that later parts of the online layer fill: the server configuration's
	// refresh clock, the multiplayer state machine, the net-travel fade, match reviews and the
	// network error held back until messages may be shown.
	virtual void TickServerConfigRefresh(float DeltaTime);
	virtual void TickMultiplayerState(float DeltaTime);
	virtual void TickNetTravelFade(float DeltaTime);
	// The host's game state gets the active match id; the orphan is ended once connected; the
	// review queue is given up 20 s after reviews became possible.
	virtual void TickMatchReviews(float DeltaTime);
	virtual void TickPendingNetworkError();
	// No messages while the match is not in progress, a game join is under way, a tag blocks
	// them, a transition, fade, cinematic or loading screen shows.
	bool CanShowMessages() const;
	bool CanShowInviteNotfication() const;
	// Messages may show and no lobby device is in use.
	bool CanShowErrorMessages() const;
	// A screen manager that knows neither a "MainMenu" nor a "Boot" screen.
	bool InGameplayLevel() const;
	// Bound to the engine's network-failure event; the failures reach the player through the game
	// instance's HandleNetworkError instead.
	void HandleEngineNetworkFailure(UWorld* World, UNetDriver* NetDriver, ENetworkFailure::Type FailureType, const FString& ErrorString) {}

	// The connection: lost or gained connection (an equal status changes nothing); a loss shows
	// the network error, cancels every task and takes down a listen server, whose world listens
	// again once connected.
	void SetConnectionStatus(bool bConnected);
	void SetMultiplayerFeaturesAvailable(bool bAvailable);
	// The profile and block list after every connection, the friends list once (to analytics).
	void RefreshAccountState();

	bool bInitialized = false;
	bool bConnectedToServers = false;
	bool bMultiplayerFeaturesAvailable = false;
	bool bConnecting = false;
	bool bReadyToConnect = false;
	bool bRelistenOnReconnect = false;
	bool bFriendsListReported = false;
	// Network errors: the screens up, the one waiting, the tags holding them back.
	TArray<ESocialNetworkError> ShownNetworkErrors;
	bool bPendingNetworkError = false;
	ESocialNetworkError PendingNetworkError = ESocialNetworkError::NetDriverError;
	bool bNetworkErrorShown = false;
	TSet<FName> ErrorMessageBlockers;
	bool bWasKicked = false;
	bool bDelayDisconnection = false;
	bool bRecentlyDisconnected = false;
	bool bGameDisconnectNotified = false;
	// The net-travel fade.
	ENetTravelFadeState NetTravelFadeState = ENetTravelFadeState::Idle;
	float NetTravelFadeTime = 0.0f;
	bool bNetTravelFadeInRequested = false;
	float NetTravelFadeDuration = 0.5f;
	bool bDelayPendingNetGameTravel = false;
	// Act values given to the last matchmaking.
	int32 Act1Complete = 0;
	int32 Act2Complete = 0;
	ESocialMultiplayerState MultiplayerState = ESocialMultiplayerState::Offline;
	ESocialMultiplayerState PreviousMultiplayerState = ESocialMultiplayerState::Unknown;
	float TimeInMultiplayerState = 0.0f;
	TMap<ESocialMultiplayerState, FSocialMultiplayerStateHandlerPtr> MultiplayerStateHandlers;
	// The session invitation taken over from the session manager, to be joined.
	TArray<FSocialSessionResult> PendingSessionJoins;
	// The host's game session id read from the party data, joined by id.
	FString PendingGameSessionId;
	// The player AddPlayerToMatch or RemovePlayerFromMatch is about.
	FUniqueNetIdPtr PendingMatchPlayer;
	// The party's matchmaking, held here rather than by its state.
	FSocialFuture<FSocialMatchmakePartyResult> MatchmakingRequest;
	bool bMatchmakingAsHost = false;
	bool bReturnToMenuQueued = false;
	TWeakObjectPtr<ASocialLobbyDevice> ActiveLobbyDevice;
	int32 ClientsJoined = 0;
	int32 ClientsLeft = 0;
	int32 ClientRestartCount = 0;
	bool bClientRestarting = false;
	// Matches.
	FString ActiveMatchId;
	TArray<FUniqueNetIdPtr> MatchPlayers;
	TArray<FString> MatchReviewQueue;
	float MatchReviewTimer = 0.0f;
	// The co-op partner came through an invitation: its match is not offered for review.
	bool bGameFromInvite = false;
	bool bExternalConnectionHandling = false;
	float ExternalHandlingTimeout = -1.0f;
	FString OrphanMatchId;
	FName ActiveGameSession;
	FName ActiveParty;
	TMap<int64, FString> RoomNames;
	FString AccountId;
	// Display names by account id; an empty name is asked for and not answered yet.
	TMap<FString, FString> ResolvedUsernames;
	// Ids whose name request failed, with the platform time (seconds) they may be asked again.
	TMap<FString, double> UsernameRetryTimes;
	TSet<FString> BlockedUsers;
	bool bPlayerCommunicationRestricted = false;
	FSocialGetAdvancedProfileResult AdvancedProfile;
	bool bAdvancedProfileValid = false;

public:
	// The co-op machine's state handlers (SocialMultiplayerStates.cpp), nested so they reach the
	// manager's state as its own code does; the handler factory makes them.
	struct FSocialMultiplayerSteps;

private:
	// The invitations the co-op machine's states ask about and take.
	bool HasPartyInvite() const;
	bool HasSessionInvite() const;
	bool HasAnyInvite() const;
	void TakePartyInvite();
	void TakeSessionInvite();
	void ConnectForInviteWhenIdle();
	// A benchmark, a restarting client or a room not yet ready keeps an invitation waiting.
	bool IsJoinHeldBack() const;
	bool CanAcceptInviteNow() const;

	// The platform's id and name of the signed-in player go to the first local player (for its
	// logins); the id also to its player state when this machine has authority over it.
	void CacheLocalPlatformId();
	void InstallKeyExchange();
	void CreateSubManagers();
	void TakeOrphanMatchId();
	void TickSubManagers(float DeltaTime);
	void TickExternalConnectionHandling(float DeltaTime);
	void CreateServerConfig();
	// Takes an error screen's error out of ShownNetworkErrors.
	void NetworkErrorStackRemoval(UZRNScreenWidget* Screen);
	void SetNetTravelFadeState(ENetTravelFadeState NewState);
	// The net-travel fade's step for each state.
	void TickNetTravelFadeIdle();
	void TickNetTravelFadeWaitingForTravel();
	// The world context of the manager's game instance, or null.
	FWorldContext* GetWorldContext() const;
	// The blocked-user pass the timer of CheckForBlockedUsers runs.
	void CheckForBlockedUsersNow();
	// The sub-object of the class setting, or null (warned once, naming the setting) when the
	// setting is empty or not of the expected class.
	UObject* MakeSubObject(UClass* Configured, UClass* Expected, const TCHAR* SettingName, UObject* Existing);

	// The key exchange this manager put into the engine, if any.
	FSocialECDHDelegate* InstalledKeyExchange = nullptr;

	void AddPendingTask(FSocialTaskPtr Task);
	void RetireTasks(float DeltaTime);
	void StartTasks();
	// The friends' entries once their accounts are known.
	void RequestFriendEntries(const FString& Board, const FAuth_OnGetAccountsCompleteCallbackInfo& Accounts, FSocialFriendScoresCallback Callback);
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

/*
 * Looks up the display names of the pending account ids with the online services, 30 at a time
 * from the end of the list, one batch after the other; every name is cached on the manager. The
 * completion runs once: true after the last batch (at once for no ids), false after the first
 * failed one (the ids left are not asked for). A reply naming more accounts than asked, or an id
 * or name over 128 bytes, fails its batch; an id that is not made of the services' id characters
 * is not sent.
 */
QUILLARK_API void ResolveUsernames(UCorvainSocialManager* Manager, TSharedPtr<TArray<FString>> PendingIds, FSocialResolveUsernamesComplete Completion);
