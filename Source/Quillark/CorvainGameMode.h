#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Engine/World.h"
#include "Game/Debug/DebugEnemySpawnerComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "GameFramework/GameMode.h"
#include "UObject/SoftObjectPtr.h"
#include "CorvainGameMode.generated.h"

class ACorvainCharacter;
class AHUD;
class APlayerState;
class ASocialLobbyDevice;
class UNetConnection;
class UNetDriver;
class UWorld;
class UBiomeConfig;
class UGameTransitionScreenComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPlayerLoggedOut, APlayerState*, PlayerState);

// The server's rules of a level: admits co-op players, starts them, restarts the run and hands
// the players' persistent data to the next level.
UCLASS(Config = Game)
class QUILLARK_API ACorvainGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	static const FName StaticDebugEnemySpawnerComponentName;
	static const FName StaticDebugCollectibleSpawnerComponentName;

	// The players' persistent data on its way to the next level; outlives the game mode.
	static TArray<uint8> PersistentDataForNextLevel;

	ACorvainGameMode();
	explicit ACorvainGameMode(const FObjectInitializer& ObjectInitializer);

	// Engine.
	virtual void BeginPlay() override;
	virtual bool IsLevelBoundsRelevant() const { return false; }
	virtual void Tick(float DeltaSeconds) override;
	virtual void PreInitializeComponents() override;
	virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override;
	virtual void PostLogin(APlayerController* NewPlayer) override;
	virtual void Logout(AController* Exiting) override;
	virtual void RestartPlayer(AController* NewPlayer) override;
	virtual bool AllowCheats(APlayerController* P) override { return false; }
	virtual void FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation) override;
	virtual void RestartGame() override;

	// Whether a joining connection is admitted: only while the social layer hosts a co-op
	// session at an active lobby device, in a joinable area, with multiplayer unlocked.
	virtual bool CanPlayerConnect(UNetConnection* Connection);

	// Run flow.
	virtual void StartNextLevel();
	virtual void OnGameOver() {}
	virtual void OnFinishLevel(TSoftObjectPtr<UWorld> InNextLevel);
	virtual void OnCharacterSpawned(ACorvainCharacter* Character);
	virtual TArray<TWeakObjectPtr<APlayerController>> GetSpectateableControllerLst();

	// Back to InProgress, for a pending network travel that was called off.
	void AbortLeavingMap();
	// A connection of this world's game driver went: a host or standalone game calls off its
	// pending net game and stays; otherwise the pending game is called off and the engine's own
	// handling follows.
	virtual void HandleDisconnect(UWorld* InWorld, UNetDriver* NetDriver) override;

	void ForceRestartBiome(EBiome Biome);
	void ForceRestartBiomeConfig(UBiomeConfig* BiomeConfig);
	// The biome of the next restart; with bClearUnlessTower only a tower biome stays stored.
	EBiome GetRestartBiome(bool bClearUnlessTower);
	UBiomeConfig* GetRestartBiomeConfig(bool bClearUnlessTower);

	// Destroys the actors spawned at run time, except those with PersistentTag, loaded with their
	// level, in boot layers or owned by a tagged actor.
	static void NukeActors(UObject* WorldContext, const FString& PersistentTag, TArray<AActor*>& Actors);
	static void NukeAllNonPersistentActors(UObject* WorldContext, const FString& PersistentTag);

	const TSoftObjectPtr<UWorld>& GetNextLevel() const { return NextLevel; }
	bool IsBiomeRestartTimerActive() const;

	UPROPERTY(BlueprintReadOnly, Category = "GameMode")
	FString StartingOptionsString;

	// The players' HUD, named by the game's settings (the engine's HUDClass is no setting); a
	// game-mode class that names its own HUD keeps it.
	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSoftClassPtr<AHUD> GameHUDClass;

	// Broadcast with the leaving player's state.
	FPlayerLoggedOut OnPlayerLoggedOut;

protected:
	virtual void HandleMatchHasStarted() override;
	virtual void HandleMatchHasEnded() override;

	UFUNCTION(BlueprintPure, Category = "GameMode")
	virtual int32 GetNumPlayerControllers();

	void ReloadLevel();

	UPROPERTY(VisibleDefaultsOnly, Transient, Instanced, BlueprintReadOnly, Category = "Debug")
	UDebugEnemySpawnerComponent* DebugEnemySpawnerComponent = nullptr;

	UPROPERTY(VisibleDefaultsOnly, Transient, Instanced, Category = "Debug")
	UDebugEnemySpawnerComponent* DebugCollectibleSpawnerComponent = nullptr;

	UPROPERTY()
	TMap<APlayerController*, float> PlayerJoinTimes;

	UPROPERTY(Transient)
	TSoftObjectPtr<UWorld> NextLevel;

private:
	UFUNCTION()
	void BiomeRestartGameTimer();

	UFUNCTION()
	void HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	// One-shot: a restart's screen reached Finished.
	UFUNCTION()
	void HandleGameTransitionScreenFinish(UGameTransitionScreenComponent* GameTransitionScreen);

	void BiomeRestartGamePrepare();
	void StartRestartTransitionScreen();
	void BiomeRestartGameStart();
	void BiomeRestartGameFinalize() {}

	void AddPersistentTag();
	void GiveLobbyDeviceLoadout(AController* NewPlayer, ASocialLobbyDevice* Device);
	float GetWorldTimeSeconds() const;
	void WritePersistentDataForNextLevel();
	void ReadPersistentDataForPlayer(APlayerController* Controller);
	void OpenLevel(const FString& LevelName);

	FTimerHandle BiomeRestartTimerHandle;
};
