#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "GameFramework/PlayerController.h"
#include "Templates/SubclassOf.h"
#include "GameModeBase.generated.h"

class AGameSession;
class AGameStateBase;
class AHUD;
class APawn;
class APlayerState;
class UNetDriver;
class UPlayer;
class AGameMode;

// Events of every game mode in the process, for listeners that outlive any one of them.
class ENGINE_API FGameModeEvents
{
public:
	// A match-state game mode entered a new state (after MatchState changed, before the state's
	// handler runs).
	DECLARE_EVENT_OneParam(AGameMode, FGameModeMatchStateSetEvent, FName);
	static FGameModeMatchStateSetEvent& OnGameModeMatchStateSetEvent() { return GameModeMatchStateSetEvent; }

private:
	static FGameModeMatchStateSetEvent GameModeMatchStateSetEvent;
};

// The rules of the game, on the authority only. Map start: spawned by the world (which also
// spawns the game state in PreInitializeComponents), InitGame, then each local player logs in
// (Login, PostLogin, HandleStartingNewPlayer, which restarts the player with a pawn), then
// StartPlay begins play for the world's actors.
UCLASS(Config = Game, NotBlueprintable)
class ENGINE_API AGameModeBase : public AInfo
{
	GENERATED_BODY()

public:
	AGameModeBase();
	explicit AGameModeBase(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(Transient)
	FString OptionsString;

	UPROPERTY(EditAnywhere, NoClear, BlueprintReadOnly, Category = "Classes")
	TSubclassOf<AGameSession> GameSessionClass;

	UPROPERTY(EditAnywhere, NoClear, BlueprintReadOnly, Category = "Classes")
	TSubclassOf<AGameStateBase> GameStateClass;

	UPROPERTY(EditAnywhere, NoClear, BlueprintReadOnly, Category = "Classes")
	TSubclassOf<APlayerController> PlayerControllerClass;

	UPROPERTY(EditAnywhere, NoClear, BlueprintReadOnly, Category = "Classes")
	TSubclassOf<APlayerState> PlayerStateClass;

	UPROPERTY(EditAnywhere, NoClear, BlueprintReadOnly, Category = "Classes")
	TSubclassOf<AHUD> HUDClass;

	UPROPERTY(EditAnywhere, NoClear, BlueprintReadOnly, Category = "Classes")
	TSubclassOf<APawn> DefaultPawnClass;

	UPROPERTY(Transient)
	AGameSession* GameSession = nullptr;

	UPROPERTY(Transient)
	AGameStateBase* GameState = nullptr;

	UPROPERTY(EditAnywhere, Category = "GameMode")
	FText DefaultPlayerName;

	UPROPERTY(Config)
	uint8 bUseSeamlessTravel : 1;

	UPROPERTY(EditAnywhere, Category = "GameMode")
	uint8 bStartPlayersAsSpectators : 1;

	UPROPERTY(EditAnywhere, Category = "GameMode")
	uint8 bPauseable : 1;

	virtual void PreInitializeComponents() override;

	// A client connection of this world (or of its context's pending game) is gone; the world's
	// online session hands it on here. The default is the engine's own handling
	// (UEngine::HandleDisconnectDefault).
	virtual void HandleDisconnect(UWorld* InWorld, UNetDriver* NetDriver);

	// Map start.
	virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage);
	virtual void InitGameState();
	virtual void StartPlay();
	virtual bool HasMatchStarted() const;
	virtual bool HasMatchEnded() const;
	virtual void ResetLevel();
	virtual void RestartGame();

	// Players.
	virtual void PreLogin(const FString& Options, const FString& Address, FString& ErrorMessage);
	virtual APlayerController* Login(UPlayer* NewPlayer, ENetRole InRemoteRole, const FString& Portal, const FString& Options, FString& ErrorMessage);
	virtual void PostLogin(APlayerController* NewPlayer);
	virtual void Logout(AController* Exiting);
	virtual APlayerController* SpawnPlayerController(ENetRole InRemoteRole, const FString& Options);
	virtual FString InitNewPlayer(APlayerController* NewPlayerController, const FString& Portal, const FString& Options);
	virtual void GenericPlayerInitialization(AController* C);
	virtual void ChangeName(AController* Controller, const FString& NewName, bool bNameChange);
	virtual int32 GetNumPlayers();
	virtual int32 GetNumSpectators();
	// Controllers with a player state that are (or are not) only spectators.
	int32 CountPlayerControllers(bool bSpectators) const;

	UFUNCTION(BlueprintNativeEvent, Category = "Game")
	void HandleStartingNewPlayer(APlayerController* NewPlayer);
	virtual void HandleStartingNewPlayer_Implementation(APlayerController* NewPlayer);

	UFUNCTION(BlueprintNativeEvent, Category = "Game")
	bool PlayerCanRestart(APlayerController* Player);
	virtual bool PlayerCanRestart_Implementation(APlayerController* Player);

	UFUNCTION(BlueprintNativeEvent, Category = "Game")
	bool MustSpectate(APlayerController* NewPlayerController) const;
	virtual bool MustSpectate_Implementation(APlayerController* NewPlayerController) const;

	// Restarting players.
	virtual void RestartPlayer(AController* NewPlayer);
	virtual void RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot);
	virtual void RestartPlayerAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);
	virtual void FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation);
	// Spawns a pawn for a controller without one; false (after FailedToRestartPlayer) when it has none.
	bool GiveRestartPawn(AController* NewPlayer, TFunctionRef<APawn*()> SpawnPawn);
	virtual void FailedToRestartPlayer(AController* NewPlayer);

	UFUNCTION(BlueprintNativeEvent, Category = "Game")
	AActor* FindPlayerStart(AController* Player, const FString& IncomingName);
	virtual AActor* FindPlayerStart_Implementation(AController* Player, const FString& IncomingName);

	UFUNCTION(BlueprintNativeEvent, Category = "Game")
	AActor* ChoosePlayerStart(AController* Player);
	virtual AActor* ChoosePlayerStart_Implementation(AController* Player);

	UFUNCTION(BlueprintNativeEvent, Category = "Game")
	UClass* GetDefaultPawnClassForController(AController* InController);
	virtual UClass* GetDefaultPawnClassForController_Implementation(AController* InController);

	UFUNCTION(BlueprintNativeEvent, Category = "Game")
	APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);
	virtual APawn* SpawnDefaultPawnFor_Implementation(AController* NewPlayer, AActor* StartSpot);

	UFUNCTION(BlueprintNativeEvent, Category = "Game")
	APawn* SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);
	virtual APawn* SpawnDefaultPawnAtTransform_Implementation(AController* NewPlayer, const FTransform& SpawnTransform);

	// Pausing.
	virtual bool AllowPausing(APlayerController* PC = nullptr);
	virtual bool SetPause(APlayerController* PC, FCanUnpause CanUnpauseDelegate = FCanUnpause());
	virtual bool ClearPause();
	virtual bool IsPaused() const;

	virtual bool AllowCheats(APlayerController* P);

	TSubclassOf<AGameSession> GetGameSessionClass() const;

protected:
	TArray<FCanUnpause> Pausers;

private:
	void InitGameModeDefaults();
};
