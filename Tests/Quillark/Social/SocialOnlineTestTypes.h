#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "CorvainGameMode.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/SocialFriend.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "Game/Social/SocialManager_PC.h"
#include "Game/Social/SocialManager_Steam.h"
#include "Game/Social/SocialVoiceChatManager.h"
#include "UI/NetworkErrorTutorialWidget.h"
#include "UI/SocialLobbyDeviceScreenWidget.h"
#include "SocialOnlineTestTypes.generated.h"

// The social manager with what the tests set or ask opened up.
UCLASS()
class USocialTestManager : public UCorvainSocialManager
{
	GENERATED_BODY()

public:
	using UCorvainSocialManager::CanShowInviteNotfication;
	using UCorvainSocialManager::CanShowMessages;
	using UCorvainSocialManager::CancelAllTasks;
	using UCorvainSocialManager::InGameplayLevel;
	using UCorvainSocialManager::PollTasks;
	using UCorvainSocialManager::SetConnectionStatus;
	using UCorvainSocialManager::TickMatchReviews;
	using UCorvainSocialManager::TickMultiplayerState;
	using UCorvainSocialManager::GatherMatchCandidates;
	using UCorvainSocialManager::ChangeImguiPage;
	using UCorvainSocialManager::Debug_FindSessions;
	using UCorvainSocialManager::DoImgui;
	using UCorvainSocialManager::ImguiGameJoinFailed;
	const TArray<FUniqueNetIdPtr>& GetMatchPlayers() const { return MatchPlayers; }
	// The platform friends the invite screen lists; none by default, as the base has.
	TArray<FSocialFriend> InviteFriends;
	virtual bool GetInviteFriends(TArray<FSocialFriend>& OutFriends) const override
	{
		OutFriends.Append(InviteFriends);
		return InviteFriends.Num() > 0;
	}

	void SetConnected(bool bNewConnected) { bConnectedToServers = bNewConnected; }
	void SetFeaturesOn(bool bOn) { bMultiplayerFeaturesAvailable = bOn; }
	// The state alone, without what entering it would do.
	void SetMultiplayerStateOnly(ESocialMultiplayerState State) { MultiplayerState = State; }
	void SetGameDisconnectNotified(bool bNotified) { bGameDisconnectNotified = bNotified; }
	void SetConnecting(bool bNewConnecting) { bConnecting = bNewConnecting; }
	void SetExternalHandling(bool bHandling) { bExternalConnectionHandling = bHandling; }
	bool WillRelisten() const { return bRelistenOnReconnect; }
	void SetClientRestarting(bool bRestarting) { bClientRestarting = bRestarting; }
	void SetGameFromInvite(bool bFromInvite) { bGameFromInvite = bFromInvite; }
	void SetActiveMatchId(const FString& MatchId) { ActiveMatchId = MatchId; }
	void SetOrphanMatchIdInMemory(const FString& MatchId) { OrphanMatchId = MatchId; }
	TArray<ESocialNetworkError> GetShownNetworkErrors() const { return ShownNetworkErrors; }
	// Every error asked for, whether shown, held back or dropped.
	virtual void ShowNetworkError(ESocialNetworkError Error) override
	{
		AskedNetworkErrors.Add(Error);
		UCorvainSocialManager::ShowNetworkError(Error);
	}
	TArray<ESocialNetworkError> AskedNetworkErrors;

	// The next creations fail as they start, as a refused request to the service would.
	virtual FSocialFuture<FSocialCreateMatchResult> CreateMatch(const FString& MatchName) override
	{
		struct FRefusedCreateMatch : public TSocialTask<FSocialCreateMatchResult>
		{
			virtual bool Start() override { return false; }
		};
		if (MatchCreationsToFail > 0)
		{
			--MatchCreationsToFail;
			return QueueTask<FRefusedCreateMatch>();
		}
		return UCorvainSocialManager::CreateMatch(MatchName);
	}
	int32 MatchCreationsToFail = 0;
	// Every pedestal contribution asked for, before it is queued as usual.
	virtual FSocialFuture<FSocialPedestalSubmittedContribution> ContributeToPedestal(int64 PedestalIndex, float Amount) override
	{
		PedestalContributions.Emplace(PedestalIndex, Amount);
		return UCorvainSocialManager::ContributeToPedestal(PedestalIndex, Amount);
	}
	TArray<TPair<int64, float>> PedestalContributions;
	// The services' clock, when set (not negative).
	virtual double GetTimestamp() const override { return FixedTimestamp >= 0.0 ? FixedTimestamp : UCorvainSocialManager::GetTimestamp(); }
	double FixedTimestamp = -1.0;
};

// The desktop back-end with its presence steps opened up.
UCLASS()
class USocialTestPCManager : public USocialManager_PC
{
	GENERATED_BODY()

public:
	using USocialManager_PC::ConstructCurrentRunTimeDisplayString;
	using USocialManager_PC::ConstructRichPresenceDisplayStrings;
	using USocialManager_PC::GetCurrentRunTimeInHours;
	using USocialManager_PC::GetCurrentRunTimeInMinutes;
	using USocialManager_PC::UpdateEnhancedRichPresence;

	void SetChallengeManager(USocialChallengeManager* Manager) { ChallengeManager = Manager; }
	void SetGameplayType(const FString& Type) { GameplayTypeString = Type; }
	const FString& GetRunTimeString() const { return RunTimeString; }
	bool IsPresenceUpdateInFlight() const { return bPresenceUpdateInFlight; }
	const FString& GetLastPresenceString() const { return LastPresenceString; }
	const FString& GetGameplayTypeString() const { return GameplayTypeString; }
};

// The desktop back-end with its connection state opened up.
UCLASS()
class USocialTestConnectManager : public USocialManager_PC
{
	GENERATED_BODY()

public:
	using UCorvainSocialManager::PollTasks;
	using UCorvainSocialManager::SetConnectionStatus;
	using UCorvainSocialManager::RefreshAccountState;
	using USocialManager_PC::IsConnectedToInternet;

	void SetReady(bool bReady) { bReadyToConnect = bReady; }
	void SetConnected(bool bConnected) { bConnectedToServers = bConnected; }
	void SetExternalHandling(bool bHandling) { bExternalConnectionHandling = bHandling; }
	bool WillRelisten() const { return bRelistenOnReconnect; }
	bool WillReconnectWhenOnline() const { return bReconnectWhenOnline; }
	bool IsNetworkWatched() const { return ConnectionPoint != nullptr && NetworkEventSink != nullptr; }
};

// The voice chat manager with its current channel settable.
UCLASS()
class USocialTestVoiceChatManager : public USocialVoiceChatManager
{
	GENERATED_BODY()

public:
	void SetCurrentChannel(const FString& ChannelId) { CurrentVCChannelID = ChannelId; }
	void SetFailedToLeave(bool bFailed) { bFailedToLeaveVoiceChat = bFailed; }
	bool HasVoiceSubsystem() const { return VoiceSubsystem != nullptr; }
};

// Counts the connection events of a manager.
UCLASS()
class USocialTestConnectionRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UCorvainSocialManager* Manager)
	{
		Manager->OnConnected.AddDynamic(this, &USocialTestConnectionRecorder::Connected);
		Manager->OnDisconnected.AddDynamic(this, &USocialTestConnectionRecorder::Disconnected);
		Manager->OnConnectingFinished.AddDynamic(this, &USocialTestConnectionRecorder::Finished);
	}

	UFUNCTION()
	void Connected() { ++Connections; }
	UFUNCTION()
	void Disconnected() { ++Disconnections; }
	UFUNCTION()
	void Finished() { ++Finishes; }

	int32 Connections = 0;
	int32 Disconnections = 0;
	int32 Finishes = 0;
};

// The state a manager is in at each of its state broadcasts.
UCLASS()
class USocialStateObserver : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UCorvainSocialManager* InManager)
	{
		Manager = InManager;
		Manager->OnMultiplayerStateChanged.AddDynamic(this, &USocialStateObserver::Changed);
		Manager->OnMultiplayerMatchmakingDone.AddDynamic(this, &USocialStateObserver::MatchmakingDone);
	}

	UFUNCTION()
	void Changed() { Seen.Add(Manager->GetMultiplayerState()); }
	UFUNCTION()
	void MatchmakingDone(bool bSuccess) { MatchmakingOutcomes.Add(bSuccess); }

	UPROPERTY()
	UCorvainSocialManager* Manager = nullptr;
	TArray<ESocialMultiplayerState> Seen;
	TArray<bool> MatchmakingOutcomes;
};

// The Steam back-end with its presence step opened up.
UCLASS()
class USocialTestSteamManager : public USocialManager_Steam
{
	GENERATED_BODY()

public:
	using USocialManager_Steam::UpdateEnhancedRichPresence;

	void SetGameplayType(const FString& Type) { GameplayTypeString = Type; }
};

// The game's instance with a save game and the test manager, initialised; nothing else of the
// game's start-up.
UCLASS()
class USocialTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }

	USocialTestManager* Social() const { return static_cast<USocialTestManager*>(SocialManager); }
	// Collectible and loot managers that know only Items and the loot table TableJson.
	void StartLoot(TArrayView<UClass* const> Items, const TCHAR* TableJson);
	// What the game instance's tick does for the online layer: the manager, then the session.
	void TickOnline(float DeltaSeconds);
	void SetActivitiesManager(UActivitiesManager* Manager) { ActivitiesManager = Manager; }
	void SetSocialManager(UCorvainSocialManager* Manager) { SocialManager = Manager; }
};

// The error screen without the pause a real one asks for, so test worlds keep stepping.
UCLASS()
class USocialTestErrorScreen : public UNetworkErrorTutorialWidget
{
	GENERATED_BODY()

public:
	USocialTestErrorScreen() { bPauseGame = false; }
};

// A lobby device that counts the cancellations it is told of, with its flow opened up and the
// sequences it plays counted.
UCLASS()
class ASocialTestLobbyDevice : public ASocialLobbyDevice
{
	GENERATED_BODY()

public:
	virtual void NotifyCancelled() override { ++Cancellations; }
	virtual void OnLeaveDevice_Implementation() override { ++Leaves; }
	virtual void OnEnterDevice_Implementation() override { ++Enters; }

	using ASocialLobbyDevice::BuildInteractArgs;
	using ASocialLobbyDevice::OnInteract;
	using ASocialLobbyDevice::OnMultiplayerStatusChanged;
	using ASocialLobbyDevice::OnWantsFocus;

	int32 Cancellations = 0;
	int32 Leaves = 0;
	int32 Enters = 0;
};

// The lobby screen counting its session time-outs.
UCLASS()
class USocialTestLobbyScreen : public USocialLobbyDeviceScreenWidget
{
	GENERATED_BODY()

public:
	virtual void TimeoutWaitingSession_Implementation() override { ++Timeouts; }

	int32 Timeouts = 0;
};

// Records the priorities the save game is marked changed with.
UCLASS()
class USocialTestDirtyRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnDirty(ESavePriority Priority) { Priorities.Add(Priority); }

	TArray<ESavePriority> Priorities;
};

// A cinematic the test runs by a flag.
UCLASS()
class USocialTestCinematicManager : public UCinematicManagerComponent
{
	GENERATED_BODY()

public:
	virtual bool IsCinematicRunning() const override { return bRunning; }

	bool bRunning = false;
};

// The game's controller with that cinematic manager.
UCLASS()
class ASocialTestController : public ACorvainPlayerController
{
	GENERATED_BODY()

public:
	explicit ASocialTestController(const FObjectInitializer& ObjectInitializer);
};

// The game's mode with the playable character.
UCLASS()
class ASocialTestGameMode : public ACorvainGameMode
{
	GENERATED_BODY()

public:
	ASocialTestGameMode();

	void ForceMatchState(FName NewState) { SetMatchState(NewState); }
};
