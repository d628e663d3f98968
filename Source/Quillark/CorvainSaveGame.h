#pragma once

#include "CoreMinimal.h"
#include "ZRNSaveGame.h"
#include "CorvainSaveGameTypes.h"
#include "GameFramework/GameUserSettingsTypes.h"
#include "InventorySaveData.h"
#include "PersistentGameState.h"
#include "PersistentStatistics.h"
#include "Game/Social/SocialPlayerState.h"
#include "Game/Social/ActivitiesData.h"
#include "UpdateThingStatsParams.h"
#include "CorvainSaveGame.generated.h"

class UCorvainSaveGame;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSaveGameLoadedDelegate, UCorvainSaveGame*, SaveGame);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSaveGameFlagChangedSignature, UCorvainSaveGame*, SaveGame, FName, Flag);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FThingStatsChangedSignature, const FUpdateThingStatsParams&, ThingParams, int32, BeforeValue, int32, AfterValue);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSaveGameNotifySignature);

// Everything the user keeps between sessions: settings, first-run steps, progress and records.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UCorvainSaveGame : public UZRNSaveGame
{
	GENERATED_BODY()

public:
	UCorvainSaveGame();

	static UCorvainSaveGame* Get(const UObject* WorldContextObject);
	static void MarkDirty(const UObject* WorldContextObject);

	virtual bool Validate() override;
	virtual void MarkAsDirty(ESavePriority Priority) override;
	virtual void AppendDebugText(FString& Text) const override;
	virtual void Serialize(FArchive& Ar) override;

	UFUNCTION(BlueprintCallable, Category = "SaveGame")
	void OnLoaded();

	void SetHoldDirtyRequests(bool bHold);
	void SnapshotOwnState();
	void RestoreOwnState();

	bool IsStateBorrowed() const { return bStateBorrowed; }
	bool IsHoldingDirtyRequests() const { return bHoldDirtyRequests; }
	uint8 GetHeldPriority() const { return HeldPriority; }

	UPROPERTY(BlueprintAssignable)
	FSaveGameLoadedDelegate OnSaveGameModified;

	UPROPERTY(BlueprintAssignable)
	FSaveGameLoadedDelegate OnSaveGameReset;

	UPROPERTY(BlueprintAssignable)
	FSaveGameFlagChangedSignature OnFlagChanged;

	UPROPERTY(BlueprintAssignable)
	FThingStatsChangedSignature OnThingStatsChanged;

	UPROPERTY(BlueprintAssignable)
	FSaveGameNotifySignature ControllerChanged;

	UPROPERTY(BlueprintAssignable)
	FSaveGameNotifySignature ViewportResized;

	// Controls and gameplay.
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bStartOnline = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool DamageNumbers = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool ToggleAltFire = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bDisallowAltFireModeIfCantFire = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) float AimInputXDir = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float AimInputYDir = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float AimInputXSensitivity = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float AimInputYSensitivity = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float LookInputXSensitivity = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float LookInputYSensitivity = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float LeftDeadzoneLimit = 0.15f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float RightDeadzoneLimit = 0.15f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float LeftOuterDeadzoneLimit = 0.96f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float RightOuterDeadzoneLimit = 0.96f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float LookAxisHelper = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float AimAxisHelper = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) ESettingStrengthType AimAssistStrengthType = ESettingStrengthType::Medium;
	UPROPERTY(BlueprintReadOnly, SaveGame) ELockOnType LockOnType = ELockOnType::Hold;
	UPROPERTY(BlueprintReadOnly, SaveGame) EMinimapViewType MinimapViewType = EMinimapViewType::MVT_IsometricRotating;
	UPROPERTY(BlueprintReadOnly, SaveGame) float MinimapDistance = 0.5f;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 FOVModifier = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) float CameraShakeModifier = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bRumbleEnabled = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bSticksSwapped = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bControllerRotated = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bTriggersSwapped = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bInteractPress = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) ESprintInputType SprintInputType = ESprintInputType::PressToSprint;
	UPROPERTY(BlueprintReadOnly, SaveGame) EInteractType RiskyInteract = EInteractType::HoldToInteract;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bTutorialsEnabled = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bAltFireInTrigger = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bGamepadAltFireInTrigger = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool AltFireIndicatorSettings = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool IsCheckpointActive = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool PauseOnFocusLost = true;

	// Display calibration and first-run steps; a "Done" flag never goes back to false.
	UPROPERTY(BlueprintReadOnly, SaveGame) float DisplayGamma = -1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float DisplaySDR = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bInitialDisplayGammaDone = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bInitialGameToPlayerConsentDone = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bTestAgreementDone = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bInitialSettingsDone = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bGameResumeHelpDone = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bGraphicSettingsDone = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bPrecompilationDone = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bGameDataDone = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bVibrelloDone = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bKlnDone = false;

	// Audio.
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumeMaster = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumePartyChat = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumeEffects = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumeMusic = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumeVO = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumeController = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumeHaptics = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool MonoMix = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 BassTuning = 3;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 TrebleTuning = 3;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 DynamicRange = 1;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 PlaybackVolume = 1;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 EnvironmentVolume = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool MidnightMode = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 FocusDialogue = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 FocusPartyChat = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 FocusSFX = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 AudioOutputIndex = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) EAudioOutputValues AudioOutput = EAudioOutputValues::TvSpeakers;
	UPROPERTY(BlueprintReadOnly, SaveGame) FString AudioLanguageCode = TEXT("en-US");
	UPROPERTY(BlueprintReadOnly, SaveGame) ESKURegion AudioRegion = ESKURegion::All;

	// Filled by content.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FAudioSettingsEventNames AudioSettingEventNames;

	// Subtitles and accessibility.
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bSubtitlesEnabled = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bClosedCaptionsEnabled = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) FString SubtitlesMode = TEXT("EnglishUS");
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bHearingImpairedMode = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 SubtitlesSize = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 SubtitlesColour = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 SpeakerColour = 1;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool SpeakerNameEnabled = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 BackgroundOpacity = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bScreenReader = false;
	// Numbered as EColourBlindMode; other values act as Off.
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 CurrentColorBlindness = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bCorrectColorDefficiency = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) float CurrentColorBlindnessStrength = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 CollectibleColourTone = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 UIColorPreset = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) FSettingHideUIElements UIHidableElements;
	UPROPERTY(BlueprintReadOnly, SaveGame) FSettingShowWindowsPerformance ShowWindowsPerformance;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 WindowsPerformanceFontSize = 1;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bDynamicHUD = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bUIVFXDisabled = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 CrosshairLineThickness = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 CrosshairScale = 0;

	// Input devices and bindings.
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 ControllerSchemaIndex = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 KeyboardSchemaIndex = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 KeyboardBaseIndex = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FZRNInputAction> InputActions;
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FZRNInputAxis> InputAxes;
	UPROPERTY(BlueprintReadOnly, SaveGame) FKeyMappingPresets CustomKeyboardPreset;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool AutochangeControllerPreset = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool ShowControllerWarning = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bIsControllerUsed = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bIsTavonixControllerUsed = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) EControllerVendor ControllerVendor = EControllerVendor::Sandor;
	UPROPERTY(BlueprintReadOnly) EMouseCursorStyle CursorStyleKBM = EMouseCursorStyle::Meta;
	UPROPERTY(BlueprintReadOnly, SaveGame) float MouseInputXDir = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float MouseInputYDir = -1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float MouseSensitivity = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float ADSMouseSensitivity = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float MouseSize = 1.0f;
	UPROPERTY(BlueprintReadOnly) bool bIsMouseMovementHandlerEnabled = true;

	// Progress and records.
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FPlayerDeathLocation> PlayerDeathLocations;
	UPROPERTY(BlueprintReadOnly, SaveGame) FInventorySaveData InventoryData;
	UPROPERTY(BlueprintReadOnly, SaveGame) FPersistentGameState GameState;
	UPROPERTY(BlueprintReadOnly) FInventorySaveData InitialInventoryData;
	UPROPERTY(BlueprintReadOnly) FPersistentGameState InitialGameState;
	UPROPERTY(BlueprintReadOnly, SaveGame) FPersistentStatistics Stats;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, EditConst, SaveGame) FSocialPlayerState SocialPlayerState;
	UPROPERTY(BlueprintReadOnly, SaveGame) FActivitiesData ActivitiesData;
	UPROPERTY(BlueprintReadOnly, SaveGame) FTimelessTowerData TimeslessTowerData;
	UPROPERTY(BlueprintReadOnly, SaveGame) FMultiplayerPersistentData MultiplayerData;
	UPROPERTY(BlueprintReadOnly, SaveGame) float StartMachineCounterNEW = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float StartMachinePreviousCounterNEW = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 StartMachineIndex = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) ESuitType PlayerSuitType = ESuitType::Default;
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FCachedWeaponData> WeaponTraitsProgress;
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FName> SeenActivities;
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FName> SeenTrophies;
	UPROPERTY(BlueprintReadOnly, SaveGame) TMap<FName, bool> AchievementsCompletion;
	UPROPERTY(BlueprintReadOnly, SaveGame) TMap<FName, bool> HiddenAchievementsCompletion;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 PoppiesCollected = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) FKLNLinkData KLNLinkData;
	UPROPERTY(BlueprintReadOnly, SaveGame) FString CachedServerConfig;
	UPROPERTY(BlueprintReadOnly, SaveGame) EGameDataCategory GameDataCategory = EGameDataCategory::FullData;
	UPROPERTY(BlueprintReadOnly, SaveGame) FString GameLanguage;
	UPROPERTY(BlueprintReadOnly) bool HasPerformedSystemValidation = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool BenchmarkResults = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) float BenchmarkGPU = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float BenchmarkCPU = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float BenchmarkFPS = 0.0f;

	// Graphics; 0 is the custom quality preset.
	UPROPERTY(BlueprintReadOnly, SaveGame) EQualityPreset QualityPreset = static_cast<EQualityPreset>(4);
	UPROPERTY(BlueprintReadOnly, SaveGame) EQualityPreset DefaultQualityPreset = static_cast<EQualityPreset>(4);
	UPROPERTY(BlueprintReadOnly, SaveGame) bool RecommendQualityPreset = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) EScreenOptimisation DefaultScreenOptimisation = static_cast<EScreenOptimisation>(0);
	UPROPERTY(BlueprintReadOnly, SaveGame) float DefaultResolutionScale = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) FGraphicsPreset CustomPreset;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bVSyncEnabled = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bRaytracedReflectionsEnabled = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bRaytracedAudioEnabled = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bRaytracedShadowsEnabled = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 RayTracedShadowQuality = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 RayTracedReflectionQuality = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bScreenSpaceReflectionEnabled = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) float FramesPerSecLimit = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) EDLSSMode DLSS = static_cast<EDLSSMode>(3);
	UPROPERTY(BlueprintReadOnly, SaveGame) float DLSSSharpness = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) EXeSSMode XeSS = static_cast<EXeSSMode>(3);
	UPROPERTY(BlueprintReadOnly, SaveGame) EFSRMode FSR = static_cast<EFSRMode>(3);
	UPROPERTY(BlueprintReadOnly, SaveGame) ENISMode NIS = static_cast<ENISMode>(3);
	UPROPERTY(BlueprintReadOnly, SaveGame) float Contrast = 0.5f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float UIContrast = 0.5f;
	UPROPERTY(BlueprintReadOnly, SaveGame) EVRSMode VrsMode = static_cast<EVRSMode>(1);
	UPROPERTY(BlueprintReadOnly, SaveGame) EScreenOptimisation ScreenOptimisation = static_cast<EScreenOptimisation>(0);
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bFirstRayTracingScreenOptimisationNudge = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) EUltrawideVideoSettings UltrawideVideoSettings = static_cast<EUltrawideVideoSettings>(0);
	UPROPERTY(BlueprintReadOnly, SaveGame) EUltrawideVideoSettings UltrawideCinematicVideoSettings = static_cast<EUltrawideVideoSettings>(2);
	UPROPERTY(BlueprintReadOnly, SaveGame) EUltrawideHUDSettings UltrawideHUDSettings = static_cast<EUltrawideHUDSettings>(2);
	UPROPERTY(BlueprintReadOnly, SaveGame) EUltrawideHUDSettings PerformanceHUDSettings = static_cast<EUltrawideHUDSettings>(2);
	UPROPERTY(BlueprintReadOnly, SaveGame) float FilmGrainSettings = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float EmissiveIntensity = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bBloomDisabled = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bMotionBlurDisabled = false;
	// -1 until the boot values are cached.
	UPROPERTY(BlueprintReadOnly) int32 BloomOnBootCached = -1;
	UPROPERTY(BlueprintReadOnly) int32 MotionBlurOnBootCached = -1;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool EnableHDROnStart = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bHDREnabled = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) float ResolutionQualityNormalized = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 DepthOfField = 1;
	UPROPERTY(BlueprintReadOnly, SaveGame) float DynResMinScaling = 1.0f;

	// Display mode and layout.
	UPROPERTY(BlueprintReadOnly, SaveGame) FString CurrentMonitorID = TEXT("NONE");
	UPROPERTY(BlueprintReadOnly, SaveGame) ECorvainWindowedMode CurrentWindowMode = ECorvainWindowedMode::Fullscreen;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 CurrentAspectRatioIndex = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) FIntPoint CurrentResolution = FIntPoint(0, 0);
	UPROPERTY(BlueprintReadOnly, SaveGame) float HorizontalSafeZonePadding = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VerticalSafeZonePadding = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float UIAspectRatioPadding = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float RenderAspectRatioPadding = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float PerformanceAspectRatioPadding = 0.0f;

	// First visits of menus; true again after every start.
	UPROPERTY(BlueprintReadOnly) bool bFirstSuitUIEnter = true;
	UPROPERTY(BlueprintReadOnly) bool bFirstShipUIEnter = true;
	UPROPERTY(BlueprintReadOnly) bool bFirstChallengeScreenUIEnter = true;

	// Run-time state, never stored.
	bool bHoldDirtyRequests = false;
	uint8 HeldPriority = 0;
	bool bStateBorrowed = false;
	bool bTrackInputType = true;
	bool bLastInputGamepad = false;
	FString PreviousMonitorID = TEXT("NONE");
	FIntPoint PendingResolution = FIntPoint(0, 0);
	int32 PendingWindowMode = 0;
	int32 PendingWindowPosition[2] = {0, 0};
	bool bOffsetWindowForTitleBar = false;
	FIntPoint FullscreenMonitorOrigin = FIntPoint::NoneValue;

protected:
	virtual void ResetGameData_Implementation() override;

private:
	void SerializeLocalCorpseList(FArchive& Ar);
	void SwapBorrowedState();
};
