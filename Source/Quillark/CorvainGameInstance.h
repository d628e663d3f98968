#pragma once

#include "CoreMinimal.h"
#include "CorvainSaveGameTypes.h"
#include "Engine/Engine.h"
#include "Engine/EngineBaseTypes.h"
#include "GenericPlatform/GenericApplication.h"
#include "SupportedResolutionsTableRow.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelGenParameters.h"
#include "Misc/DateTime.h"
#include "Templates/SubclassOf.h"
#include "ZRNGameInstance.h"
#include "ZRNSaveGame.h"
#include "CorvainGameInstance.generated.h"

class ACorvainCharacter;
class FViewport;
class SWindow;
class UBiomeConfig;
class UDataTable;
class FUniqueNetId;
class UActivitiesManager;
class UBenchmarkManager;
class UCinematicsManager;
class UCollectibleManager;
class UCorvainInfluxDatabase;
class UCorvainPerformanceOverlay;
class UCorvainSaveGame;
class UCorvainSocialManager;
class ULanguageCodesDataTable;
class ULootManager;
class UNativeActivitiesManager;
class UPlayerAssetManager;
class UShipLogData;
class USusResSaveGame;
class USusResValidSaveGame;
class USuspendAndResume;
class UTimelessTowerManager;
class UZRNSystemDialogManager;

UENUM(BlueprintType)
enum class EBootMenuState : uint8
{
	None = 0,
	Pending = 1,
	Active = 2,
	Inactive = 3,
};

// Why a save write failed.
UENUM(BlueprintType)
enum class ESaveError : uint8
{
	Unkown = 0,
	FileNotFound = 1,
	OutOfMemory = 2,
	InvalidAccess = 3,
};

enum class ESaveWriteState : int32
{
	Idle = 0,
	Writing = 1,
	Succeeded = 2,
	Failed = 3,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCorvainNetworkErrorSignature, TEnumAsByte<ENetworkFailure::Type>, FailureType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCorvainSaveErrorSignature, ESaveError, SaveError);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCorvainGameInstanceEventSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCorvainCharacterSpawnedSignature, ACorvainCharacter*, Character);

// The game's instance: chooses the online platform, loads and writes the save game, owns the
// long-lived managers and starts the analytics session.
UCLASS(Config = Game)
class QUILLARK_API UCorvainGameInstance : public UZRNGameInstance
{
	GENERATED_BODY()

public:
	// Part bits of the save slot, in writing order.
	static constexpr uint8 MainSavePart = 1;
	static constexpr uint8 SusResSavePart = 2;
	static constexpr uint8 SusResValidSavePart = 4;
	static constexpr uint8 AllSaveParts = 7;
	// The longest wait between retries while the platform keeps failing writes, seconds.
	static constexpr float MaxSaveRetryDelay = 60.0f;

	// The names of the slot's parts, in the order of the part bits; their labels for messages
	// ("main", "susres", "susresvalid") and a mask as "main, susres" ("none" when empty).
	static TArray<FName> GetSavePartNames();
	static const TCHAR* GetSavePartLabel(int32 PartIndex);
	static FString DescribeSaveParts(uint8 PartMask);

	UCorvainGameInstance();

	// The world's game instance when it is ours, else null.
	static UCorvainGameInstance* Get(const UObject* WorldContextObject);

	virtual void Init() override;
	virtual void OnStart() override;
	virtual void Shutdown() override;
	virtual void Tick(float DeltaTime) override;
	virtual void HandleNetworkError_Implementation(ENetworkFailure::Type FailureType, bool bIsServer) override;
	virtual bool DelayPendingNetGameTravel() override;
	virtual TSubclassOf<UOnlineSession> GetOnlineSessionClass() override;
	// Connection encryption through the social layer's key exchange (FNetDelegates::ECDHDelegate).
	virtual void ReceivedNetworkEncryptionToken(const FString& EncryptionToken, const FOnEncryptionKeyResponse& Delegate) override;
	virtual void ReceivedNetworkEncryptionAck(const FOnEncryptionKeyResponse& Delegate) override;

	// Replaces the selected parts by new objects of their configured classes (always with
	// bResetSettings, else only missing parts) or resets their game data.
	void ResetSaveGames(bool bResetSettings, uint8 PartMask);

	// Nothing is marked dirty or written while any blocker is set.
	void SetSavingDisabledWithId(FName Id, bool bDisabled);

	// The game managers' start-up, once per game instance whatever the number of levels.
	void InitializeManagers();
	bool AreManagersInitialized() const { return bManagersInitialized; }
	void SetTransientSave(bool bEnabled);

	// Validates and serialises the selected parts, then hands them to a background write.
	void SaveGamesToMemory(uint8 PartMask);

	// Monitors and the resolutions the display settings may offer on them.
	UFUNCTION(BlueprintCallable, Category = "Display") TArray<FString> GetAllDisplayIDs() const;
	UFUNCTION(BlueprintCallable, Category = "Display") TArray<FString> GetAllDisplayNames() const;
	UFUNCTION(BlueprintCallable, Category = "Display") FString GetPrimaryDisplayID() const;
	UFUNCTION(BlueprintCallable, Category = "Display")
	FIntPoint GetDisplayMaximumSupportedResolution(const FString& MonitorID, ECorvainWindowedMode DisplayMode, float& OutMaxSupportedAspectRatio);
	UFUNCTION(BlueprintCallable, Category = "Display")
	TArray<FSupportedResolutionsTableRow> GetAvailableResolutionsForMonitor(const FString& MonitorID, ECorvainWindowedMode DisplayMode);
	UFUNCTION(BlueprintCallable, Category = "Display")
	TArray<FIntPoint> GetAvailableResolutionsForAspectRatio(const FString& MonitorID, ECorvainWindowedMode DisplayMode, int32 AspectRatioIndex);
	UFUNCTION(BlueprintCallable, Category = "Display") TArray<FIntPoint> GetAvailableResolutionsFromSaveGame();
	UFUNCTION(BlueprintCallable, Category = "Display") TArray<FSupportedResolutionsTableRow> GetNonSupportedResolutionValues(FIntPoint MaxResolution);
	UFUNCTION(BlueprintCallable, Category = "Display") TArray<FIntPoint> GetNonSupportedResolutionValuesForAspectRatio(FIntPoint MaxResolution, int32 AspectRatioIndex);
	UFUNCTION(BlueprintCallable, Category = "Display") void UpdateNonSupportedResolutionValues(const FString& MonitorID, ECorvainWindowedMode DisplayMode);
	bool IsResolutionSupported(FIntPoint ResolutionToCheck) const;
	UFUNCTION(BlueprintCallable, Category = "Display") int32 ParseMonitorToIndex(const FString& MonitorID) const;
	UFUNCTION(BlueprintCallable, Category = "Display") int32 ParseDisplayModeToIndex(ECorvainWindowedMode DisplayMode) const;
	UFUNCTION(BlueprintCallable, Category = "Display") int32 ParseAspectRatioToIndex(const FString& MonitorID, ECorvainWindowedMode DisplayMode, float AspectRatio);
	UFUNCTION(BlueprintCallable, Category = "Display")
	int32 ParseResolutionToIndex(const FString& MonitorID, ECorvainWindowedMode DisplayMode, int32 AspectRatioIndex, FIntPoint Resolution);
	// Raised after the game moved itself to another monitor.
	UFUNCTION(BlueprintImplementableEvent, Category = "Display") void OnMonitorConfigChanged();
	// The cached record of a monitor; its ID is "NONE" when there is no such monitor.
	FMonitorInfo FindMonitor(const FString& MonitorID, ESearchCase::Type SearchCase) const;
	const FDisplayMetrics& GetCachedDisplayMetrics() const { return DisplayMetrics; }
	// HDR output follows bEnable where the display supports it (OnStart passes EnableHDROnStart).
	void UpdateHDROutput(bool bEnable);
	// The detected preset becomes the save game's default and, while the player has chosen none,
	// the preset in use; consuming ends that.
	void ApplyRecommendedQualityPreset(bool bConsumeRecommendation);

	UFUNCTION(BlueprintCallable, Category = "Online")
	void PerformInitialConnection();
	// The start-up connection without the save's settings gate: the tick connects once the
	// social manager is ready and shows the failure once notifications may show.
	void RequestInitialConnection();

	UFUNCTION(BlueprintCallable, Category = "Online")
	void UpdateEpicOverlayLanguage();

	// Ends the run and starts it again through the game mode (a manual restart also reports the
	// run's end and closes the screens); false without the game's own game mode.
	UFUNCTION(BlueprintCallable, Category = "Run")
	bool RestartGame(bool ManualRestart, EBiome ForceBiome, UBiomeConfig* ForceBiomeConfig);

	// The save writer's state for the menus; the size is the three parts' last serialisation.
	UFUNCTION(BlueprintCallable, Category = "Save")
	void GetSaveInfo(FDateTime& SaveTimeStamp, ESavePriority& CurrentSaveRequest, bool& bBusy, bool& bEnabled, int32& LatestSaveSizeKiloBytes,
		int32& LatestSaveSizeMaxKiloBytes) const;

	// Names held for the current run cycle only: a restart forgets them.
	TSet<FName>& GetCycleFlags() { return CycleFlags; }
	// Forgets every cycle flag and frees the set's storage.
	void ClearCycleFlags();

	UFUNCTION(BlueprintCallable, Category = "Boot")
	EBootMenuState GetBootMenuState() const { return BootMenuState; }

	UFUNCTION(BlueprintCallable, Category = "Boot")
	void SetBootMenuState(EBootMenuState NewState) { BootMenuState = NewState; }

	UFUNCTION(BlueprintPure, Category = "Debug")
	bool IsTechDebugSingleLevelSet() const { return !SingleLevelName.IsEmpty(); }

	UFUNCTION(BlueprintPure, Category = "Managers")
	UActivitiesManager* GetActivitiesManager() const { return ActivitiesManager; }
	UFUNCTION(BlueprintPure, Category = "Managers")
	UCollectibleManager* GetCollectibleManager() const { return CollectibleManager; }
	UFUNCTION(BlueprintPure, Category = "Managers")
	UCorvainInfluxDatabase* GetInfluxManager() const { return InfluxDatabase; }
	UFUNCTION(BlueprintPure, Category = "Managers")
	ULootManager* GetLootManager() const { return LootManager; }
	// A level's game state has set up its components (in GameStateWorld): the social manager's
	// post-game-state step, then the loot manager's.
	void InitializeManagersPostGameState(UWorld* GameStateWorld);
	UFUNCTION(BlueprintPure, Category = "Managers")
	UNativeActivitiesManager* GetNativeActivitiesManager() const { return NativeActivitiesManager; }
	UFUNCTION(BlueprintPure, Category = "Managers")
	UCorvainPerformanceOverlay* GetPerformanceOverlay() const { return PerformanceOverlay; }
	UFUNCTION(BlueprintPure, Category = "Managers")
	UShipLogData* GetShipLogData() const { return ShipLogData; }
	UFUNCTION(BlueprintPure, Category = "Managers")
	UCorvainSocialManager* GetSocialManager() const { return SocialManager; }
	ULanguageCodesDataTable* GetLanguageCodesDataTable() const { return LanguageCodesDataTable; }
	UFUNCTION(BlueprintPure, Category = "Managers")
	USuspendAndResume* GetSuspendAndResume() const { return SuspendAndResume; }
	UFUNCTION(BlueprintPure, Category = "Managers")
	UZRNSystemDialogManager* GetSystemDialogManager() const { return SystemDialogManager; }
	UFUNCTION(BlueprintPure, Category = "Managers")
	UTimelessTowerManager* GetTimelessTowerManager() const { return TimelessTowerManager; }

	UBenchmarkManager* GetBenchmarkManager() const { return BenchmarkManager; }
	// The keyboard scheme that is the player's own preset (the save game's CustomKeyboardPreset).
	static constexpr int32 CustomKeyboardSchemeIndex = 2;
	UPlayerAssetManager* GetPlayerAssetManager() const { return PlayerAssetManager; }
	UCinematicsManager* GetCinematicsManager() const { return CinematicsManager; }

	// Save-writer state.
	ESaveWriteState GetSaveWriteState() const { return SaveWriteState; }
	uint8 GetPendingSavePriority() const { return PendingSavePriority; }
	uint8 GetDirtySaveParts() const { return DirtySaveParts; }
	float GetLastSaveWorldTime() const { return LastSaveWorldTime; }
	const FDateTime& GetLastSaveTime() const { return LastSaveTime; }
	int64 GetPendingSaveBytes() const { return PendingSaveBytes; }
	bool IsSavingBlocked() const { return SavingBlockers.Num() > 0; }
	// Parts that are there but could not be read at start: never written this run.
	uint8 GetProtectedSaveParts() const { return ProtectedSaveParts; }
	// Failed writes since the last one that succeeded; the retries back off while it grows.
	int32 GetConsecutiveSaveFailures() const { return ConsecutiveSaveFailures; }
	float GetSaveRetryDelay() const;
	// Blocks until the write in flight (if any) is done; its result still arrives as a
	// game-thread task.
	void WaitForSaveWrite();

	// Fixed level-generation set-ups (test runs, offline generation, daily challenges). A set-up
	// that is not sticky serves once: consuming it sets its enabled flag to its sticky flag.
	void DefineFixedDungeonSeed(int32 NewSeed) { FixedDungeonSeed = NewSeed; }
	void EnableFixedDungeonSeed(bool bEnable, bool bSticky);
	int32 GetFixedDungeonSeed() const { return FixedDungeonSeed; }
	bool IsDungeonSeedFixed() const { return bFixedDungeonSeedEnabled; }
	int32 ConsumeFixedDungeonSeed();
	void EnabledFixedLevelGenParameters(const FLevelGenParameters& Params, bool bEnable, bool bSticky);
	FLevelGenParameters ConsumeFixedLevelGenParameters();
	bool IsLevelGenParametersFixed() const { return bFixedLevelGenParametersEnabled; }

	// Connection-request state.
	bool IsConnectionRequested() const { return bConnectionRequested; }
	bool IsConnectionInProgress() const { return bConnecting; }
	bool IsConnectionErrorPending() const { return bConnectionErrorPending; }

	UPROPERTY(EditDefaultsOnly, Category = "Classes")
	TSubclassOf<UCorvainSaveGame> SaveGameClass;

	UPROPERTY(EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USusResSaveGame> SusResSaveGameClass;

	UPROPERTY(EditDefaultsOnly, Category = "Classes")
	TSubclassOf<USusResValidSaveGame> SusResValidSaveGameClass;

	UPROPERTY(EditDefaultsOnly, Category = "Classes")
	TSubclassOf<UActivitiesManager> ActivitiesManagerClass;

	UPROPERTY(EditDefaultsOnly, Category = "Classes")
	TSubclassOf<UCorvainSocialManager> SocialManagerClass_QV5;

	UPROPERTY(EditDefaultsOnly, Category = "Classes")
	TSubclassOf<UCorvainSocialManager> SocialManagerClass_Dummy;

	// Named by the game's configuration: the live social manager's class.
	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSubclassOf<UCorvainSocialManager> SocialManagerClass_Steam;

	UPROPERTY(EditDefaultsOnly, Category = "Classes")
	TSubclassOf<UCorvainSocialManager> SocialManagerClass_Epic;

	// Named by the game's configuration: the tower mode's manager (content's subclass).
	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSubclassOf<UTimelessTowerManager> TimelessTowerManagerClass;

	// Named by the game's configuration: the content subclass that knows each suit's data asset.
	UPROPERTY(Config, EditDefaultsOnly, Category = "Classes")
	TSubclassOf<UPlayerAssetManager> PlayerAssetManagerClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Display")
	UDataTable* SupportedResolutions = nullptr;

	// The languages of the options menu, rows named by subtitle mode.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Language")
	ULanguageCodesDataTable* LanguageCodesDataTable = nullptr;

	// Whether the largest resolution of the monitor last examined is one of the table's.
	UPROPERTY(BlueprintReadOnly, Category = "Display")
	bool bIsResolutionSupported = true;

	UPROPERTY(BlueprintReadOnly, Category = "Display")
	FIntPoint NonSupportedMonitorResolution = FIntPoint(0, 0);

	UPROPERTY(BlueprintReadOnly, Category = "Display")
	int32 NonSupportedMonitorAspectRatioIndex = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Save")
	FString SaveSlot = TEXT("SaveProfile");

	UPROPERTY(BlueprintReadOnly, Category = "Save")
	UCorvainSaveGame* SaveGame = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Save")
	USusResSaveGame* SusResSaveGame = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Save")
	USusResValidSaveGame* SusResValidSaveGame = nullptr;

	UPROPERTY(BlueprintAssignable)
	FCorvainNetworkErrorSignature OnNetworkError;

	UPROPERTY(BlueprintAssignable)
	FCorvainGameInstanceEventSignature OnLevelReset;

	UPROPERTY(BlueprintAssignable)
	FCorvainGameInstanceEventSignature OnFinishLevel;

	UPROPERTY(BlueprintAssignable)
	FCorvainGameInstanceEventSignature OnRestartGame;

	UPROPERTY(BlueprintAssignable)
	FCorvainCharacterSpawnedSignature OnCharacterSpawned;

	UPROPERTY(BlueprintAssignable)
	FCorvainGameInstanceEventSignature OnMonitorOrderRearranged;

	UPROPERTY(BlueprintAssignable)
	FCorvainGameInstanceEventSignature OnSocialInviteAccepted;

	UPROPERTY(BlueprintAssignable)
	FCorvainSaveErrorSignature OnSaveError;

	// A test set-up of one level.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Debug")
	FString SingleLevelName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Debug")
	EBiome SingleLevelBiome = EBiome::NoBiome;

	// The reason of a failed write: by the platform's error code, else a full volume when the
	// free space can be read and is below the write's size.
	static ESaveError ClassifySaveError(uint32 ErrorCode, int64 LastWriteBytes, TFunctionRef<bool(uint64& OutFreeBytes)> QueryFreeSpace);
	// The free space available to the user on the volume of the save directory.
	static bool QuerySaveDirectoryFreeSpace(uint64& OutFreeBytes);

protected:
	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	UShipLogData* ShipLogData = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	USuspendAndResume* SuspendAndResume = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	UBenchmarkManager* BenchmarkManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	UZRNSystemDialogManager* SystemDialogManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	UCollectibleManager* CollectibleManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	ULootManager* LootManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	UCorvainInfluxDatabase* InfluxDatabase = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	UCorvainPerformanceOverlay* PerformanceOverlay = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	UCorvainSocialManager* SocialManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	UTimelessTowerManager* TimelessTowerManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	UNativeActivitiesManager* NativeActivitiesManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	UActivitiesManager* ActivitiesManager = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Managers")
	UPlayerAssetManager* PlayerAssetManager = nullptr;

	UPROPERTY(Transient)
	UCinematicsManager* CinematicsManager = nullptr;

private:
	bool bManagersInitialized = false;
	UFUNCTION()
	void OnSaveGameChanged(ESavePriority SavePriority);

	UFUNCTION()
	void OnSusResSaveGameChanged(ESavePriority SavePriority);

	UFUNCTION()
	void OnSusResValidSaveGameChanged(ESavePriority SavePriority);

	UFUNCTION()
	void DoSaveGameImGui();

	// The class to create for a part or manager: the configured one when it is set and fits.
	template <typename T>
	static UClass* GetConfiguredClass(const TSubclassOf<T>& Configured)
	{
		UClass* Class = Configured.Get();
		return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr;
	}

	// Display and monitors.
	static FIntPoint GetDefaultDisplaySize();
	static void SetDefaultDisplaySize(FIntPoint Size);
	static int32 CountRowsUpToAspect(const TArray<FSupportedResolutionsTableRow>& Rows, float AspectRatio);
	TArray<FSupportedResolutionsTableRow> GetSupportedResolutionRows() const;
	void BindDisplayHandlers();
	void UnbindDisplayHandlers();
	void RestoreMonitorAndResolution();
	void ChooseRestoredScreenSettings(const FString& MonitorID);
	void HandleDisplayMetricsChanged(const FDisplayMetrics& NewMetrics);
	void HandleMonitorsRearranged();
	void MoveToPrimaryMonitor(const FString& PrimaryID);
	void BindWindowMoveHandlers();
	void HandleWindowMoved(const TSharedRef<SWindow>& Window);
	void HandlePostWindowMoved(const TSharedRef<SWindow>& Window);
	void HandleViewportResized(FViewport* Viewport, uint32 Unused);
	void HandleSystemResolutionChanged(uint32 Width, uint32 Height);
	void HandleBackBufferResized(void* BackBuffer);
	static FIntPoint DefaultDisplaySize;
	FDisplayMetrics DisplayMetrics;
	FDelegateHandle DisplayMetricsChangedHandle;
	FDelegateHandle MonitorsRearrangedHandle;
	FDelegateHandle ViewportResizedHandle;
	FDelegateHandle SystemResolutionChangedHandle;
	FDelegateHandle BackBufferResizedHandle;

	// Start-up steps.
	void SelectOnlinePlatform();
	void RegisterStringTables();
	void BindExtendedSaveGameInfo();
	void LoadSaveGames();
	void ApplyLoadedDisplaySettings();
	void CreateMissingSaveGames();
	void MigrateOlderSaveGame();
	void BindSaveGameListeners();
	void ApplySavedInputBindings();
	// Puts the player's own keyboard scheme into effect over the default keyboard mappings.
	void ApplyCustomKeyboardPreset(const FKeyMappingPresets& Preset);
	void CreateManagers();
	void CreateActivitiesAndAssetManagers();
	void StartAnalyticsSession();
	void SendBootEvents();
	void ApplySavedLanguage();
	void SyncFrameRateLimitOnBoot();
	void RegisterStreamingPauseHandlers();
	void UnregisterStreamingPauseHandlers();

	// Of the payloads on disk, the one the loaded marker validates.
	USusResSaveGame* ChooseLoadedPayload(USusResValidSaveGame* Marker, const TArray<USusResSaveGame*>& Payloads, const FString& ReadFault);

	// Save writer.
	void MarkSavePartDirty(uint8 PartBit, ESavePriority Priority);
	void FinishSaveWrite();
	void UpdateSaveWriter();
	bool IsSaveDelayOver() const;
	float GetWorldRealTime() const;
	void WriteSaveGamesAsync(TArray<uint8>&& MainBytes, TArray<uint8>&& SusResBytes, TArray<uint8>&& SusResValidBytes, uint8 PartMask);
	void OnSaveWriteComplete(bool bSucceeded, ESaveError Error, const FString& ErrorText);
	void ReportFailedSaveWrite(ESaveError Error, const FString& ErrorText);

	// Online.
	void OnLoginComplete(int32 LocalUserNum, bool bWasSuccessful, const FUniqueNetId& UserId, const FString& Error);
	void ReportAuthSuccess();
	void ReportAuthFailure();
	void UpdateConnection();

	// Save-writer state.
	TSet<FName> SavingBlockers;
	uint8 PendingSavePriority = 0;
	uint8 DirtySaveParts = 0;
	ESaveWriteState SaveWriteState = ESaveWriteState::Idle;
	float LastSaveWorldTime = -1.0f;
	FDateTime LastSaveTime;
	float SaveDelays[3] = {1.0f, 30.0f, 300.0f};
	int64 PendingSaveBytes = 0;
	// The parts and priority of the write in flight, put back when it fails.
	uint8 InFlightSaveParts = 0;
	uint8 InFlightSavePriority = 0;
	// The resume-point numbers of the payload and marker in flight (INDEX_NONE: not in it).
	int32 InFlightPayloadSequence = INDEX_NONE;
	int32 InFlightMarkerSequence = INDEX_NONE;
	bool bInFlightMarkerValid = false;
	uint8 ProtectedSaveParts = 0;
	int32 ConsecutiveSaveFailures = 0;
	TSharedPtr<class FCorvainSaveWriteTask> SaveWriteTask;

	EBootMenuState BootMenuState = EBootMenuState::None;

	int32 FixedDungeonSeed = 0;
	bool bFixedDungeonSeedEnabled = false;
	bool bFixedDungeonSeedSticky = false;
	FLevelGenParameters FixedLevelGenParameters;
	bool bFixedLevelGenParametersEnabled = false;
	bool bFixedLevelGenParametersSticky = false;

	TSet<FName> CycleFlags;

	bool bConnectionRequested = false;
	bool bConnecting = false;
	bool bConnectionErrorPending = false;

	FDelegateHandle LoginCompleteHandle;

	// Registered with the engine so that it draws nothing of its own while streaming blocks.
	FBeginStreamingPauseDelegate BeginStreamingPauseDelegate;
	FEndStreamingPauseDelegate EndStreamingPauseDelegate;
};
