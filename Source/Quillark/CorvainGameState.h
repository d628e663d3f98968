#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Game/Biomes/BiomeTransitionInfo.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelGenParameters.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "ZRNGameState.h"
#include "CorvainGameState.generated.h"

class AAudioManager;
class AEnemyManager;
class AEnemyMessageManager;
class AMinimapPainter;
class APlayerFluidManager;
class ARoomSpawnerDebugActor;
class UBiomeManager;
class UBiomeTransitionManager;
class UGameTransitionScreenComponent;
class UDataTable;
class UHouseManager;
class ULevelGenMap;
class ULevelGenMapIngame;
class UEnvironmentControllerComponent;
class UMapEnvironmentComponent;
class UMapLandscapeComponent;
class UMasterOverseer;
class UProgressManager;
class USayManagerComponent;
class UAkVisualizerComponent;
class URadudRoomActivationManager;
class UTimeDilationManagerComponent;
class UWorld;
enum class EBiomeState : uint8;

DECLARE_LOG_CATEGORY_EXTERN(LogCorvainGameState, Log, All);

// The run state of a level.
UENUM(BlueprintType)
enum class EGameState : uint8
{
	None = 0,
	Lobby = 1,
	Game = 2,
	GameOver = 3,
	Restarting = 4,
	LevelComplete = 5,
};

// A co-op client's progress in fetching the host's generated map.
UENUM(BlueprintType)
enum class EClientMapDataRequestState : uint8
{
	Idle = 0,
	RequestingSize = 1,
	ReceivingBytes = 2,
	Complete = 3,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnMapReady, ULevelGenMapIngame*, Map);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnBiomeReady, ULevelGenMapIngame*, Map);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCorvainGameStateSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerInteractSignature, UObject*, InteractingController, UObject*, InteractTarget);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCancelLocalPlayerInteractionDelegate);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCancelLocalPlayerCinematicsDelegate);

// The game state of every level: the run state every peer follows, the level's managers, the
// generated map and its transfer to co-op clients, and the run's start and end reports.
UCLASS(Blueprintable)
class QUILLARK_API ACorvainGameState : public AZRNGameState
{
	GENERATED_BODY()

public:
	ACorvainGameState();
	explicit ACorvainGameState(const FObjectInitializer& ObjectInitializer);

	// The map and level-generation seed of the level being played, for the whole process.
	static FString StaticMapName;
	static int32 StaticLevelGenRandomSeed;

	// The world's game state when it is one of ours; null without a live world.
	static ACorvainGameState* Get(const UObject* WorldContext);
	// "<map name>:<seed>", empty while no map is loaded.
	static FString GetCurrentMapId();
	static FString GetCurrentMapName() { return StaticMapName; }
	static int32 GetCurrentMapSeed() { return StaticLevelGenRandomSeed; }

	// AActor / AGameState
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Reset() override;
	virtual void DefaultTimer() override;
	virtual bool IsLevelBoundsRelevant() const { return false; }

	// Components and managers.
	UBiomeManager* GetBiomeManager() const { return BiomeManager; }
	UBiomeTransitionManager* GetBiomeTransitionManager() const { return BiomeTransitionManager; }
	UHouseManager* GetHouseManager() const { return HouseManager; }
	UMasterOverseer* GetMasterOverseer() const { return MasterOverseer; }
	UMapLandscapeComponent* GetMapLandscape() const { return MapLandscape; }
	UEnvironmentControllerComponent* GetEnvironmentController() const { return EnvironmentController; }
	UMapEnvironmentComponent* GetMapEnvironment() const { return MapEnvironment; }
	UProgressManager* GetProgressManager() const { return ProgressManager; }
	UTimeDilationManagerComponent* GetTimeDilationManager() const { return TimeDilationManager; }
	class UGameTransitionScreenComponent* GetGameTransitionScreen() const { return GameTransitionScreen; }
	UFUNCTION(BlueprintPure, Category = "GameState")
	URadudRoomActivationManager* GetRoomActivationManager() const { return RoomActivationManager; }
	UFUNCTION(BlueprintPure, Category = "GameState")
	AMinimapPainter* GetMinimapPainter() const { return MinimapPainter; }
	AEnemyMessageManager* GetEnemyMessageManager() const { return EnemyMessageManager; }
	ARoomSpawnerDebugActor* GetRoomSpawnerDebug() const { return RoomSpawnerDebug; }
	TSubclassOf<AAudioManager> GetAudioManagerClass() const { return AudioManagerClass; }
	TSubclassOf<AEnemyManager> GetEnemyManagerClass() const { return EnemyManagerClass; }
	TSubclassOf<APlayerFluidManager> GetPlayerFluidManagerClass() const { return PlayerFluidManagerClass; }
	UDataTable* GetHeightFogPresets() const { return HeightFogPresets; }

	// Biome events, bound to the biome manager.
	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome);
	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);

	UFUNCTION(BlueprintImplementableEvent, Category = "GameState")
	void ProcessBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION(BlueprintImplementableEvent, Category = "GameState")
	void ResetBiome(bool bComplete);
	UFUNCTION(BlueprintImplementableEvent, Category = "GameState")
	void ResetCycle();

	// A world position relative to a room of the current biome map; zero without that room.
	FVector WorldToRoomLocation(const FVector& Location, int32 RoomIndex) const;

	UFUNCTION(BlueprintCallable, Category = "Debug")
	void PushDebugString(const FString& String, float Duration);
	UFUNCTION(BlueprintCallable, Category = "Debug")
	void GetDebugString(FString& OutString, bool& OutNeedsToUpdateEveryFrame);

	// Run state. The server stores a new state, runs its rep-notify itself and forces an update.
	EGameState GetCurrentGameState() const { return CurrentGameState; }
	UFUNCTION(BlueprintCallable, Category = "GameState")
	void SetCurrentGameState(EGameState NewGameState);
	UFUNCTION(BlueprintCallable, Category = "GameState")
	void NotifyGameStarting();
	UFUNCTION(BlueprintCallable, Category = "GameState")
	void OnPlayerReadyAtLobby();
	UFUNCTION(BlueprintCallable, Category = "GameState")
	void TriggerGameOver();
	UFUNCTION(BlueprintImplementableEvent, Category = "GameState")
	void OnCurrentGameStateChanged(EGameState NewGameState);

	// Authority: ends the level; the game mode opens NextLevel when the players go on.
	UFUNCTION(BlueprintCallable, Category = "GameState")
	void OnFinishLevel(TSoftObjectPtr<UWorld> NextLevel, bool bContinueImmediately);
	void OverrideContinueNextLevelImmediately(bool bContinue) { bContinueNextLevelImmediately = bContinue; }

	// The next level opens straight away once this one is complete.
	void SetContinueNextLevelImmediately(bool bContinue) { bContinueNextLevelImmediately = bContinue; }
	bool GetContinueNextLevelImmediately() const { return bContinueNextLevelImmediately; }
	// Set when a resumed run starts; cleared by game over and by a restart.
	void SetResumedCycle(bool bResumed) { bResumedCycle = bResumed; }
	// The rooms of the current biome whose enemies are all gone; a change tells the listeners.
	void SetRoomCleared(int32 RoomIndex, bool bCleared);
	bool IsRoomCleared(int32 RoomIndex) const { return ClearedRooms.Contains(RoomIndex); }
	UPROPERTY(BlueprintAssignable, Category = "GameState")
	FCorvainGameStateSignature OnClearedRoomsChanged;
	UFUNCTION(BlueprintPure, Category = "GameState")
	bool IsResumedCycle() const { return bResumedCycle; }

	// Map completion and readiness.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "GameState")
	bool CheckMapComplete() const;
	virtual bool CheckMapComplete_Implementation() const;
	UFUNCTION(BlueprintPure, Category = "GameState")
	bool IsMapReadyNEW() const;
	UFUNCTION(BlueprintPure, Category = "GameState")
	bool IsMapComplete() const { return bMapComplete; }
	UFUNCTION(BlueprintCallable, Category = "GameState")
	void LockMapCompletion();
	UFUNCTION(BlueprintCallable, Category = "GameState")
	void UnlockMapCompletion();
	UFUNCTION(BlueprintPure, Category = "GameState")
	bool IsGameplayReady() const;
	UFUNCTION(BlueprintPure, Category = "GameState")
	bool IsGeneratedMap() const;
	UFUNCTION(BlueprintPure, Category = "GameState")
	bool IsFastBooting() const;

	// Level-generation parameters: the seed and the saved progress the generator reads.
	void UpdateLevelGenParameters();
	void UpdateLevelGenParametersFromSave();
	UFUNCTION(BlueprintPure, Category = "GameState")
	const FLevelGenParameters& GetLevelGenParameters() const { return LevelGenParameters; }
	UFUNCTION(BlueprintPure, Category = "GameState")
	int32 GetLevelGenerationSeed() const { return LevelGenParameters.RandomSeed; }
	FLevelGenRestorableLocation GetRestorableLocation(const FTransform& Transform) const;

	// Player start, death and level reset.
	UFUNCTION(BlueprintCallable, Category = "GameState")
	void OnMapGenerated(ULevelGenMapIngame* NewGeneratedMap, const FTransform& StartTransform, TSubclassOf<AActor> PlayerCorpseClass);
	void OnMapGenerated_Immediate(ULevelGenMapIngame* NewGeneratedMap);
	void NotifyLightSystemOfMapDataReady();
	UFUNCTION(BlueprintCallable, Category = "GameState")
	void StartPlayers(const FTransform& StartTransform, bool bAlwaysTeleport);
	// bHoldUntilClientsArrive: on the host, a biome teleport each client echoes from its own switch;
	// its players are held until then (APlayerCharacter::HoldUntilClientArrives).
	void TeleportPlayersToTransforms(TFunctionRef<FTransform()> GetTransform, bool bHoldUntilClientsArrive = false);
	void OnPlayerDeath(const FVector& DeathLocation);
	void ResetLevel();
	UFUNCTION(BlueprintNativeEvent, Category = "GameState")
	bool ShouldReset(AActor* ActorToReset);
	virtual bool ShouldReset_Implementation(AActor* ActorToReset) { return true; }
	bool HavePlayersStarted() const { return bPlayersStarted; }
	int32 GetPlayerCount() const { return PlayerCount; }
	int32 GetLocalPlayerCount() const { return LocalPlayerCount; }

	// Run-end report: one "GameEnd" per local player.
	void PostLevelEndStats(const FString& EndReason);

	// Generated-map transfer to co-op clients.
	void SerializeGeneratedMap();
	void StartLoadingGeneratedMapData(int32 NumBytes);
	void ReceiveGeneratedMapData(int32 StartOffset, const TArray<uint8>& Bytes);
	bool DeserializeGeneratedMap(ULevelGenMap* Map);
	EClientMapDataRequestState GetClientMapDataRequestState() const { return ClientMapDataRequestState; }
	const TArray<uint8>& GetGeneratedMapData() const { return MapDataBuffer; }
	// True once a fetched map was refused or could not be read; the client then stops waiting.
	bool HasGeneratedMapTransferFailed() const { return bMapTransferFailed; }

	// Largest map buffer a client accepts from the host; the map blob caps what it unpacks.
	static constexpr int32 MaxGeneratedMapDataBytes = 16 * 1024 * 1024;
	static constexpr int32 GeneratedMapChunkSize = 0xC000;

	UPROPERTY(BlueprintAssignable, Category = "GameState")
	FOnMapReady OnMapReady_Immediate;
	UPROPERTY(BlueprintAssignable, Category = "GameState")
	FOnBiomeReady OnBiomeReady;
	UPROPERTY(BlueprintAssignable, Category = "GameState")
	FCorvainGameStateSignature OnMapComplete;
	UPROPERTY(Transient)
	FPlayerInteractSignature OnPlayerInteract;
	UPROPERTY(Transient)
	FPlayerInteractSignature OnPlayerSecondaryInteract;
	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "GameState")
	FCancelLocalPlayerInteractionDelegate OnCancelLocalPlayerInteraction;
	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "GameState")
	FCancelLocalPlayerCinematicsDelegate OnCancelLocalPlayerCinematics;
	// Broadcast on a client when the host's map was refused or could not be read.
	UPROPERTY(BlueprintAssignable, Category = "GameState")
	FCorvainGameStateSignature OnGeneratedMapTransferFailed;

	UPROPERTY(BlueprintReadOnly, Category = "GameState")
	ULevelGenMapIngame* GeneratedMap = nullptr;
	UPROPERTY(Transient)
	ULevelGenMapIngame* GeneratedMap_Real = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "GameState")
	FName CriticalTransitionMutex;

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "GameState")
	bool bHostEnteringDelayed = false;

	UPROPERTY(ReplicatedUsing = OnRep_MatchId, BlueprintReadOnly, Category = "GameState")
	FString MatchId;

	// The host's biome transitions. A client's notifies run in this order when several records
	// arrive in one update: an unload frees the destination before a load makes the next one, and
	// the load exists before a walk-in enters it.
	UPROPERTY(ReplicatedUsing = OnRep_HostUnloadTransitionInfo, BlueprintReadOnly, Category = "GameState")
	FBiomeTransitionInfo HostUnloadTransitionInfo;
	UPROPERTY(ReplicatedUsing = OnRep_HostLoadTransitionInfo, BlueprintReadOnly, Category = "GameState")
	FBiomeTransitionInfo HostLoadTransitionInfo;
	UPROPERTY(ReplicatedUsing = OnRep_HostTransitionInfo, BlueprintReadOnly, Category = "GameState")
	FBiomeTransitionInfo HostTransitionInfo;

protected:
	UFUNCTION()
	void OnRep_CurrentGameState();
	UFUNCTION()
	void OnRep_HostTransitionInfo();
	UFUNCTION()
	void OnRep_HostLoadTransitionInfo();
	UFUNCTION()
	void OnRep_HostUnloadTransitionInfo();
	UFUNCTION()
	void OnRep_MatchId();
	// One-shot: the client's restart screen reached Finished.
	UFUNCTION()
	void HandleGameTransitionScreenFinish(UGameTransitionScreenComponent* GameTransitionScreen);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Managers")
	UTimeDilationManagerComponent* TimeDilationManager = nullptr;

	// The full-screen transition of boots, restarts, biome switches and resumes.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Transition")
	class UGameTransitionScreenComponent* GameTransitionScreen = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Managers")
	URadudRoomActivationManager* RoomActivationManager = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Managers")
	UProgressManager* ProgressManager = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Managers")
	UBiomeTransitionManager* BiomeTransitionManager = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Managers")
	UBiomeManager* BiomeManager = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Managers")
	UHouseManager* HouseManager = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Managers")
	UMasterOverseer* MasterOverseer = nullptr;
	// Fits the runtime landscape to the running biome's rooms.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Managers")
	UMapLandscapeComponent* MapLandscape = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Environment")
	UEnvironmentControllerComponent* EnvironmentController = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Environment")
	UMapEnvironmentComponent* MapEnvironment = nullptr;
	// The spoken lines and the level meter their speakers' faces follow ("AkVisualizerSay").
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Managers")
	USayManagerComponent* SayManager = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Managers")
	UAkVisualizerComponent* SayVisualizer = nullptr;

	UPROPERTY(EditDefaultsOnly, Category = "Managers")
	TSubclassOf<AMinimapPainter> MinimapPainterClass;
	UPROPERTY(EditDefaultsOnly, Category = "Managers")
	TSubclassOf<AEnemyManager> EnemyManagerClass;
	UPROPERTY(EditDefaultsOnly, Category = "Managers")
	TSubclassOf<AAudioManager> AudioManagerClass;
	UPROPERTY(EditDefaultsOnly, Category = "Managers")
	TSubclassOf<APlayerFluidManager> PlayerFluidManagerClass;
	UPROPERTY(EditDefaultsOnly, Category = "Managers")
	UDataTable* HeightFogPresets = nullptr;

	UPROPERTY(Transient)
	AMinimapPainter* MinimapPainter = nullptr;
	UPROPERTY(Transient)
	AEnemyMessageManager* EnemyMessageManager = nullptr;
	UPROPERTY(Transient)
	ARoomSpawnerDebugActor* RoomSpawnerDebug = nullptr;

	UPROPERTY(Transient)
	FString DebugString;

	UPROPERTY(ReplicatedUsing = OnRep_CurrentGameState, VisibleAnywhere, BlueprintReadOnly, Category = "GameState")
	EGameState CurrentGameState = EGameState::None;

	UPROPERTY(Replicated)
	FLevelGenParameters LevelGenParameters;

	// The map buffer: on the server the current map, on a client the bytes received so far.
	TArray<uint8> MapDataBuffer;

private:
	void InitGameStateDefaults();
	void StoreGameState(EGameState NewGameState);
	void FindOrSpawnManagers();
	void BindBiomeManagerEvents();
	void CompleteTimer();
	void BiomeRestartGameTimer();
	void HandleGameOverState();
	void HandleRestartingState();
	void HandleLevelCompleteState();
	void ResetStatsAndNotify();
	void DisableLocalPlayersInput();
	void SendGameStartAnalytics();
	void RequestNextMapChunk();
	void FailGeneratedMapTransfer(const TCHAR* Reason);

	// The shelter boot's loading-screen lock, held until the map completes or play ends.
	void ReleaseLoadingScreen();
	bool bHoldsLoadingScreen = false;
	bool bMapComplete = false;
	int32 MapCompletionLockCount = 0;
	FTimerHandle CompleteTimerHandle;
	FTimerHandle BiomeRestartTimerHandle;
	bool bContinueNextLevelImmediately = false;
	bool bResumedCycle = false;
	TSet<int32> ClearedRooms;

	bool bPlayersStarted = false;
	int32 PlayerCount = 0;
	int32 LocalPlayerCount = 0;

	EClientMapDataRequestState ClientMapDataRequestState = EClientMapDataRequestState::Idle;
	int32 RemainingMapBytes = 0;
	int32 MapRequestCountdown = 0;
	int32 MapRequestRetryTicks = 3;
	bool bMapTransferFailed = false;

	TArray<FString> TimedDebugStrings;
};
