#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "CorvainGameMode.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "UI/NetworkErrorTutorialWidget.h"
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

	void SetConnected(bool bNewConnected) { bConnected = bNewConnected; }
	void SetExternalHandling(bool bHandling) { bExternalConnectionHandling = bHandling; }
	void SetClientRestarting(bool bRestarting) { bClientRestarting = bRestarting; }
	TArray<ESocialNetworkError> GetShownNetworkErrors() const { return ShownNetworkErrors; }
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
	// What the game instance's tick does for the online layer: the manager, then the session.
	void TickOnline(float DeltaSeconds);
};

// The error screen without the pause a real one asks for, so test worlds keep stepping.
UCLASS()
class USocialTestErrorScreen : public UNetworkErrorTutorialWidget
{
	GENERATED_BODY()

public:
	USocialTestErrorScreen() { bPauseGame = false; }
};

// A lobby device that counts the cancellations it is told of.
UCLASS()
class ASocialTestLobbyDevice : public ASocialLobbyDevice
{
	GENERATED_BODY()

public:
	virtual void NotifyCancelled() override { ++Cancellations; }

	int32 Cancellations = 0;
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
