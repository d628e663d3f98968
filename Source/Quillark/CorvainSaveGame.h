/*
 * Declares the object that holds the user's settings, progress and records, together with the
 * operations that change, save and apply them. A change normally passes through a setter, which
 * stores the value and calls MarkAsDirty; that asks the base class for a save and tells the
 * listeners. Stored settings reach the engine separately, through the apply operations. Fields
 * marked SaveGame belong to the stored data, while those without the mark start from their
 * initialisers in each session. During a co-op session GameState and InventoryData may hold the
 * host's state, with the player's own kept in the Initial copies.
 */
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
#include "InventoryWeaponTraitData.h"
#include "PersistentThingStatistics.h"
#include "CorvainSaveGame.generated.h"

class ACorvainPlayerController;
// Named ahead of its definition because the delegate signatures below already use it as a
// parameter type.
class UCorvainSaveGame;
class FViewport;
class UGameUserSettings;
// A forward declaration is enough, since the header only takes this type by reference.
struct FMonitorInfo;

// Serves both OnSaveGameModified and OnSaveGameReset. Despite the name it is not tied to loading;
// a finished load is announced through OnSaveGameModified.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSaveGameLoadedDelegate, UCorvainSaveGame*, SaveGame);
// Carries the name of the flag but not whether it was set or cleared, so a listener has to ask the
// save game for the present state.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSaveGameFlagChangedSignature, UCorvainSaveGame*, SaveGame, FName, Flag);
// Carries both totals, so a listener can tell whether a threshold was crossed: with a goal of 10,
// a change from 8 to 12 passes it although 10 itself never appears.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FThingStatsChangedSignature, const FUpdateThingStatsParams&, ThingParams, int32, BeforeValue, int32, AfterValue);
// Carries no data; a listener has to read what it needs from the object that raised the event.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSaveGameNotifySignature);

// Everything the user keeps between sessions: settings, first-run steps, progress and records.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UCorvainSaveGame : public UZRNSaveGame
{
	GENERATED_BODY()

public:
	// Hooks HandleViewportResized to the engine's resize event, which is how ViewportResized comes
	// to be raised without anyone polling the size.
	UCorvainSaveGame();

	// Null when the context leads to no game instance of this game, or when that instance holds no
	// save game yet, so callers have to check the result.
	static UCorvainSaveGame* Get(const UObject* WorldContextObject);
	// Asks for a save at High priority for callers that hold only a world context; does nothing
	// when Get finds no save game. Use the member MarkAsDirty to choose another priority.
	static void MarkDirty(const UObject* WorldContextObject);

	// Repairs loaded data in place: adds flags that older progress implies, drops records without
	// a name and duplicate flags, then clamps the settings. Running it again on its own result
	// adds no further flags. The order of the gameplay flags may change when duplicates are
	// removed.
	virtual bool Validate() override;
	// Puts settings read from disk back into their enumerations and ranges (non-finite numbers and
	// unknown enumerators take the class default); the number of settings repaired.
	int32 ClampLoadedSettings();
	// Every call also raises OnSaveGameModified, held or not. Code that changes many values at
	// once can bundle the saves with SetHoldDirtyRequests, but the listeners still hear each
	// change.
	virtual void MarkAsDirty(ESavePriority Priority) override;
	// Appends to Text and leaves what is already there, so several sources can share one string.
	virtual void AppendDebugText(FString& Text) const override;
	// The replay block comes after everything the base class writes, and saving and loading have
	// to keep that order. A save that ends before the block loads with no replays added.
	virtual void Serialize(FArchive& Ar) override;

	// Serialize does not raise any event itself, so this has to be called once the loaded values
	// are in place, or listeners keep showing the old ones.
	UFUNCTION(BlueprintCallable, Category = "SaveGame")
	void OnLoaded();

	// Not counted: after two calls with true, a single call with false ends the hold. Each hold
	// needs its release, since until then requests only raise HeldPriority and no save is
	// scheduled.
	void SetHoldDirtyRequests(bool bHold);
	// Call it before the host's state is written into GameState and InventoryData, as it copies
	// whatever is there at that moment. Until RestoreOwnState runs, further calls change nothing.
	void SnapshotOwnState();
	// Copies the player's own state back and ends the borrowing. Without an earlier snapshot it
	// does nothing, so it may be called on a path where no state was borrowed.
	void RestoreOwnState();
	// A co-op client takes the host's run state and abilities for the session: its own are kept
	// aside (saves meanwhile store them, or with "Corvain.SaveGame.ClientSaveAllowed" 0 nothing is
	// saved) and come back at the next world cleanup.
	void ApplyHostSaveState(ACorvainPlayerController* Controller, const FPersistentGameState& HostGameState, const TArray<FInventoryGameplayAbility>& HostGameplayAbilities);

	// While true, GameState and InventoryData are not the player's own; those are in
	// InitialGameState and InitialInventoryData.
	bool IsStateBorrowed() const { return bStateBorrowed; }
	bool IsHoldingDirtyRequests() const { return bHoldDirtyRequests; }
	// Zero when nothing has been requested during the present hold, and zero again after the
	// release.
	uint8 GetHeldPriority() const { return HeldPriority; }

	// Settings. A setter stores a value that differs from the stored one and marks the save dirty
	// (priority 3); an equal value changes nothing. The engine sees a setting only through an apply
	// operation. The "Done" latches only ever go from false to true.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetADSMouseSensitivity(float NewValue);
	// For an enumeration StoreSetting compares and stores only; unknown enumerators are dealt with
	// by ClampLoadedSettings after a load.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAimAssistStrengthType(ESettingStrengthType NewValue);
	// A float that is infinite or not a number is refused by StoreSetting without any report, and
	// the earlier value stays. A caller that needs to know has to read the field back.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAimAxisHelper(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAimInputXDir(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAimInputXSensitivity(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAimInputYDir(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAimInputYSensitivity(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAltFireInTrigger(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAltFireIndicatorSettings(bool NewValue);
	// Strings are compared without regard to letter case by Unreal's FString equality, so "en-us"
	// counts as equal to a stored "en-US".
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAudioLanguageCode(const FString& LanguageCode);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAudioOutput(EAudioOutputValues NewValue);
	// An index stored next to the AudioOutput enumeration, not a different way of writing it: the
	// two are separate fields and can disagree.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAudioOutputIndex(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAudioRegion(ESKURegion NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetAutoControllerPreset(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetBackgroundOpacity(int32 NewValue);
	// StoreSetting has no range check for whole numbers, so pass a value the menus know; the
	// ranges are restored by ClampLoadedSettings when a save is read.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetBassTuning(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetBenchmarkCPU(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetBenchmarkFPS(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetBenchmarkGPU(float NewValue);
	// A flag only; the measured figures are kept in BenchmarkGPU, BenchmarkCPU and BenchmarkFPS.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetBenchmarkResults(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetBloomDisabled(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetCameraShakeModifier(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetClosedCaptionsEnabled(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetCollectibleColourTone(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetContrast(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetControllerRotated(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetControllerSchemaIndex(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetControllerVendor(EControllerVendor NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetCorrectColorDefficiency(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetCrosshairLineThickness(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetCrosshairScale(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetCurrentAspectRatioIndex(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetCurrentColorBlindness(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetCurrentColorBlindnessStrength(float NewValue);
	// Storing a monitor, a resolution or a window mode does not move or resize the window.
	// RequestScreenSettingsChange is the operation that stores them and applies them together.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetCurrentMonitorID(const FString& NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetCurrentResolution(const FIntPoint& NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetCurrentWindowMode(ECorvainWindowedMode NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDLSS(EDLSSMode NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDLSSSharpness(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDamageNumbers(bool NewValue);
	// Concerns DefaultQualityPreset, a separate field from the QualityPreset in use, so that what
	// is recommended and what the user picked can differ.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDefaultQualityPreset(EQualityPreset Preset);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDefaultResolutionScale(float NewValue);
	// The stored value decides the answers of IsResolutionScalingRecommendedAsDefault and
	// IsScreenOptimisationRecommendedAsDefault.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDefaultScreenOptimisation(EScreenOptimisation NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDepthOfField(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDisallowAltFireModeIfCantFire(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDisplayGamma(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDisplaySDR(float NewValue);
	// Takes no argument because a latch has only one direction; the same holds for the other
	// setters ending in Done.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetVibrelloDone();
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDynResMinScaling(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDynamicHUD(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetDynamicRange(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetEmissiveIntensity(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetEnvironmentVolume(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetFOVModifier(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetFSR(EFSRMode NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetFilmGrainSettings(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetFirstChallengeScreenUIEnter(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetFirstRayTracingScreenOptimisationNudge(bool NewValue);
	// The flag behind this is not part of the stored data, so what is set here lasts for the
	// session only.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetFirstShipUIEnter(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetFirstSuitUIEnter(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetFocusDialogue(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetFocusPartyChat(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetFocusSFX(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetFramesPerSecLimit(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetGameDataCategory(EGameDataCategory NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetGameDataDone();
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetGameLanguage(const FString& NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetGameResumeHelpDone();
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetGamepadAltFireInTrigger(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetGraphicSettingsDone();
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetHDREnabled(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetHearingImpairedMode(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetHorizontalSafeZonePadding(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetInitialDisplayGammaDone();
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetInitialGameToPlayerConsentDone();
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetInitialSettingsDone();
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetInteractPress(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetIsCheckpointActive(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetIsControllerUsed(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetIsTavonixControllerUsed(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetKeyboardBaseIndex(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetKeyboardSchemaIndex(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetLeftDeadzoneLimit(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetLeftOuterDeadzoneLimit(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetLockOnType(ELockOnType NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetLookAxisHelper(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetLookInputXSensitivity(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetLookInputYSensitivity(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetMidnightMode(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetMinimapDistance(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetMonoMix(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetMotionBlurDisabled(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetMouseInputXDir(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetMouseInputYDir(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetMouseSensitivity(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetMouseSize(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetNIS(ENISMode NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetPauseOnFocusLost(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetPerformanceAspectRatioPadding(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetPerformanceHUDSettings(EUltrawideHUDSettings NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetPlaybackVolume(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetPoppiesCollected(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetPrecompilationDone();
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetKlnDone();
	// Choosing a preset has no visible effect until ApplyGraphics passes the stored values to the
	// engine.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetQualityPreset(EQualityPreset Preset);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetRayTracedReflectionQuality(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetRayTracedShadowQuality(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetRaytracedAudioEnabled(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetRaytracedReflectionsEnabled(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetRaytracedShadowsEnabled(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetRenderAspectRatioPadding(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetResolutionQualityNormalized(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetRightDeadzoneLimit(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetRightOuterDeadzoneLimit(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetRiskyInteract(EInteractType NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetRumbleEnabled(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetScreenOptimisation(EScreenOptimisation NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetScreenReader(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetScreenSpaceReflectionEnabled(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetShowControllerWarning(bool bNewValue);
	// The argument stands for the whole structure. To change one member, start from a copy of the
	// stored value, or the other members fall back to whatever the argument holds.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetShowWindowsPerformance(const FSettingShowWindowsPerformance& NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetSpeakerColour(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetSpeakerNameEnabled(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetSprintInputType(ESprintInputType NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetStartOnline(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetSticksSwapped(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetSubtitlesColour(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetSubtitlesEnabled(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetSubtitlesMode(const FString& NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetSubtitlesSize(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetTestAgreementDone();
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetToggleAltFire(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetTrebleTuning(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetTriggersSwapped(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetTutorialsEnabled(bool bNewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetUIAspectRatioPadding(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetUIColorPreset(int32 NewValue);
	// The contrast of the interface is a setting apart from SetContrast, and each has its own
	// apply operation: ApplyUIContrast and ApplyColorContrast.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetUIContrast(float NewValue);
	// Replaces the structure as a whole, as SetShowWindowsPerformance does; copy the stored value
	// first and change the copy.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetUIHidableElements(const FSettingHideUIElements& NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetUIVFXDisabled(bool NewValue);
	// Cinematics have their own ultrawide setting, which starts at a different value from the one
	// for play.
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetUltrawideCinematicVideoSettings(EUltrawideVideoSettings NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetUltrawideHUDSettings(EUltrawideHUDSettings NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetUltrawideVideoSettings(EUltrawideVideoSettings NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetVSyncEnabled(bool NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetVerticalSafeZonePadding(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetVolumeController(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetVolumeEffects(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetVolumeHaptics(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetVolumeMaster(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetVolumeMusic(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetVolumePartyChat(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetVolumeVO(float NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetVrsMode(EVRSMode NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetWindowsPerformanceFontSize(int32 NewValue);
	UFUNCTION(BlueprintCallable, Category = "Settings") void SetXeSS(EXeSSMode NewValue);

	// Input devices: the last key pressed decides between gamepad and keyboard-mouse; the game
	// instance's tick runs UpdateInputDevice once per frame.
	UFUNCTION(BlueprintCallable, Category = "Input", meta = (WorldContext = "WorldContextObject")) void SetInputType(UObject* WorldContextObject, FKey InputKey);
	// The WorldContext mark lets a Blueprint node fill in the first argument by itself where the
	// graph has a world; C++ callers have to pass it.
	UFUNCTION(BlueprintCallable, Category = "Input", meta = (WorldContext = "WorldContextObject")) void SetGamepadType(UObject* WorldContextObject, EControllerVendor NewControllerVendor);
	UFUNCTION(BlueprintCallable, Category = "Input", meta = (WorldContext = "WorldContextObject")) void TransmitInputType(UObject* WorldContextObject);
	// Left out of Blueprint on purpose of its schedule: an extra call from content would run it
	// more than once in a frame.
	void UpdateInputDevice(UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Input") void ChangeKBMCursorStyle(EMouseCursorStyle NewMouseCursorStyle);
	UFUNCTION(BlueprintCallable, Category = "Input") void ResetFirstTimeEnterUIs();
	// Has no C++ body; the work is done by the Blueprint subclass, and without an implementation
	// there the call does nothing. The same holds for UpdateHudControllerSettings.
	UFUNCTION(BlueprintImplementableEvent, Category = "Input") void UpdateControllerRebindings();
	UFUNCTION(BlueprintImplementableEvent, Category = "Input") void UpdateHudControllerSettings();

	// Input bindings; names compare without regard to letter case.
	UFUNCTION(BlueprintCallable, Category = "Input") void AddInputAction(const FZRNInputAction& InputAction);
	UFUNCTION(BlueprintCallable, Category = "Input") void AddInputAxis(const FZRNInputAxis& InputAxis);
	UFUNCTION(BlueprintCallable, Category = "Input") void RemoveInputAction(const FString& InputActionName);
	UFUNCTION(BlueprintCallable, Category = "Input") void RemoveInputAxis(const FString& InputAxisName);
	UFUNCTION(BlueprintCallable, Category = "Input") void RebuildMissingInputKeyOnLoad();
	// The bare UFUNCTION makes the method known to reflection, which a dynamic delegate needs for
	// binding to it, without offering it to Blueprint graphs.
	UFUNCTION() void OnInputBindingsUpdated(UObject* WorldContextObject);

	// Persistent flags (the names in GameState.GameplayFlags).
	UFUNCTION(BlueprintPure, Category = "Flags") bool GetFlag(FName Flag) const;
	UFUNCTION(BlueprintPure, Category = "Flags") bool GetFlagNonTransient(FName Flag) const;
	UFUNCTION(BlueprintCallable, Category = "Flags") bool SetFlag(FName Flag);
	UFUNCTION(BlueprintCallable, Category = "Flags") bool ClearFlag(FName Flag);
	UFUNCTION(BlueprintCallable, Category = "Flags") void ClearAllFlags();
	// Adds each of TutorialFlags that is missing; the other flags keep their order.
	UFUNCTION(BlueprintCallable, Category = "Flags") void SetAllTutorialFlag();
	// The gameplay flags of the tutorial, in the order they are added.
	static const TArray<FName> TutorialFlags;
	// SetFlag and ClearFlag on the context's save game; false without one.
	static bool SetFlagInContext(const UObject* WorldContextObject, FName Flag);
	static bool ClearFlagInContext(const UObject* WorldContextObject, FName Flag);

	// Progress.
	UFUNCTION(BlueprintCallable, Category = "Progress") void AddFutureMetaModifier(FName MetaModifierName);
	UFUNCTION(BlueprintCallable, Category = "Progress") void PopFutureMetaModifiers(TArray<FName>& OutMetaModifiers);
	UFUNCTION(BlueprintCallable, Category = "Progress") void CacheWeaponTraitsProgress(FName WeaponName, const FInventoryWeaponTraitData& NewData, int32 KillCount);
	// Returns a copy of the whole array on each call. For a single thing GetThingStatsCount gives
	// the total without that copy.
	UFUNCTION(BlueprintPure, Category = "Progress") TArray<FPersistentThingStatistics> GetThingStatsArray() const { return Stats.ThingStats; }

	// Thing statistics: -1 for the empty name or a name never counted.
	int32 GetThingStatsCount(const FName& ThingName) const;
	// Adds Count to the thing's record (the key and type from Params.Thing when it is valid) under
	// the statistics' writing rules, marks the save game changed with Priority and tells the
	// listeners when the total changed. Nothing for a zero Count or the empty key.
	void UpdateThingStats(const UObject* WorldContextObject, const FUpdateThingStatsParams& Params, int32 Count, ESavePriority Priority, int32* OutOldValue = nullptr, int32* OutNewValue = nullptr);
	// Adds Count to the named statistic of Thing's record (found or made under the same rules, its
	// total unchanged) and marks the save game changed with Priority. Nothing for a zero Count,
	// the empty key or the empty statistic name.
	void UpdateThingStats(const UObject* Thing, FName StatName, int32 Count, ESavePriority Priority = ESavePriority::Low);
	// The named statistic of the thing's record; -1 without the record or the statistic.
	int32 GetThingStatCount(FName ThingName, FName StatName) const;
	// Tutorial records: refreshes the time of a shown tutorial, else adds it as new (priority 3).
	void UpdateTutorialState(FName TutorialName);
	// Reads the mark that ClearTutorialNewFlag takes away and that UpdateTutorialState gives to a
	// record when it is first added.
	bool IsTutorialNew(FName TutorialName) const;
	// Clears the new mark of an existing record (priority 3); nothing without one.
	void ClearTutorialNewFlag(FName TutorialName);
	const FTutorialState* FindTutorialState(FName TutorialName) const;

	// Queries with fixed or derived answers.
	UFUNCTION(BlueprintCallable, Category = "Settings") void GetDefaultAimDirections(bool& bInvertX, bool& bInvertY) const;
	// Matches the initial value of AudioLanguageCode; change both together, or a new save and the
	// menu's default would differ.
	UFUNCTION(BlueprintCallable, Category = "Settings") FString GetDefaultAudioLanguageCode() const { return TEXT("en-US"); }
	// Matches the initial value of SubtitlesMode. Subtitles use a different form of name from
	// audio, "EnglishUS" against "en-US", so the two cannot be compared directly.
	UFUNCTION(BlueprintCallable, Category = "Settings") FString GetDefaultSubtitleLanguage() const { return TEXT("EnglishUS"); }
	// Matches the initial value of bSubtitlesEnabled.
	UFUNCTION(BlueprintCallable, Category = "Settings") bool GetDefaultSubtitlesEnabled() const { return true; }
	UFUNCTION(BlueprintPure, Category = "Settings") bool IsRumbleEnabled() const { return bRumbleEnabled; }
	UFUNCTION(BlueprintCallable, Category = "Settings") bool IsMotionBlurAllowed() const;
	// True for one optimisation only, while the next query is true for whatever is not None. With
	// ResolutionScaling both answer true; with another optimisation only the second does.
	UFUNCTION(BlueprintPure, Category = "Settings") bool IsResolutionScalingRecommendedAsDefault() const { return DefaultScreenOptimisation == EScreenOptimisation::ResolutionScaling; }
	UFUNCTION(BlueprintPure, Category = "Settings") bool IsScreenOptimisationRecommendedAsDefault() const { return DefaultScreenOptimisation != EScreenOptimisation::None; }
	UFUNCTION(BlueprintPure, Category = "Settings", meta = (WorldContext = "WorldContextObject")) float GetScreenResolutionScaling(UObject* WorldContextObject) const;
	// Where a discovery widget goes across the screen: pushed inwards the nearer it is to an edge,
	// and shifted by the side bar of a HUD narrower than the render view.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	float GetCollectibleDiscoveryHorizontalPosition(float PosX, float SizeX, float SizeY, float RenderAspectRatio, float UIAspectRatio,
		float DefaultWidthMidPoint, float WidgetSizeX) const;

	// The display settings: stored, applied to the engine and, when the monitor changes, the window
	// moved there; the user then accepts or rejects the change.
	UFUNCTION(BlueprintCallable, Category = "Display", meta = (WorldContext = "WorldContextObject"))
	void RequestScreenSettingsChange(UObject* WorldContextObject, const FString& NewMonitorID, FIntPoint NewResolution, ECorvainWindowedMode NewWindowMode, bool bForceApply);
	// The second half of RequestScreenSettingsChange: the change is already stored and applied
	// when this is called, so a rejection has to undo it rather than merely leave it out.
	UFUNCTION(BlueprintCallable, Category = "Display", meta = (WorldContext = "WorldContextObject"))
	void ConfirmScreenSettings(bool UserConfirmed, UObject* WorldContextObject);
	void RequestResolution(FIntPoint Resolution, ECorvainWindowedMode Mode);
	void MoveToMonitor(UObject* WorldContextObject, const FString& MonitorID, bool bForce);

	// Apply operations: they push the stored settings into the engine (game user settings, console
	// variables, the HUD's material parameters and the Slate renderer).
	UFUNCTION(BlueprintCallable, Category = "Settings") void CacheBootValues();
	// Takes a context, unlike most of the single apply operations, so it cannot be called from
	// code that has no object belonging to a world.
	UFUNCTION(BlueprintCallable, Category = "Settings", meta = (WorldContext = "WorldContextObject")) void ApplySettings(UObject* WorldContextObject);
	// These two change the engine's user settings; bSave is the caller's choice and is separate
	// from marking this save game dirty.
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyGraphics(bool bSave);
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyGraphicsCustom(bool bSave);
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyBloomQuality();
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyMotionBlurQuality();
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyColourBlindFilter();
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyColorContrast();
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyUIContrast();
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyDLSSSharpness();
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyDepthOfField();
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyDynResMinScaling();
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyFilmGrain();
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyMaxFPS();
	UFUNCTION(BlueprintCallable, Category = "Settings") void ApplyResolutionScaling();
	// This and ApplyUIVFXEffects need the world context, since the HUD they concern belongs to a
	// world and not to this object.
	UFUNCTION(BlueprintCallable, Category = "Settings", meta = (WorldContext = "WorldContextObject")) void ApplyCrosshairThickness(UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Settings", meta = (WorldContext = "WorldContextObject")) void ApplyUIVFXEffects(UObject* WorldContextObject);

	// Raised by the apply operations; content implements them.
	UFUNCTION(BlueprintImplementableEvent, Category = "Settings") void ApplyUIColour();
	UFUNCTION(BlueprintImplementableEvent, Category = "Settings") void ApplyCollectibleColour();
	UFUNCTION(BlueprintImplementableEvent, Category = "Settings") void CacheBootUIColours();

	// Whether every audio setting was already posted to the sound engine; the player controller
	// clears it at start so that its audio update posts them all again.
	bool AreAudioSettingsApplied() const { return bAudioSettingsApplied; }
	// Pass false to have the next audio update post every setting again, even those that have not
	// changed.
	void SetAudioSettingsApplied(bool bApplied) { bAudioSettingsApplied = bApplied; }
	// The audio settings as the player controller last handed them to the sound side; not saved.
	FAppliedAudioSettings& GetAppliedAudioSettings() { return AppliedAudioSettings; }

	// Raised by each MarkAsDirty and by OnLoaded. A listener must not mark the save dirty
	// unconditionally, as that raises the event again from inside itself; a setter given an equal
	// value is harmless because it stops before the call.
	UPROPERTY(BlueprintAssignable)
	FSaveGameLoadedDelegate OnSaveGameModified;

	// Comes after OnSaveGameModified in a reset, because MarkAsDirty runs first. The fields are
	// already cleared when either event arrives.
	UPROPERTY(BlueprintAssignable)
	FSaveGameLoadedDelegate OnSaveGameReset;

	// Validate adds its flags directly to the array, without this event, so listeners should read
	// the flags afresh after a load.
	UPROPERTY(BlueprintAssignable)
	FSaveGameFlagChangedSignature OnFlagChanged;

	// Concerns the total of a thing. Counting a named statistic leaves the total unchanged and so
	// is no reason for this event.
	UPROPERTY(BlueprintAssignable)
	FThingStatsChangedSignature OnThingStatsChanged;

	UPROPERTY(BlueprintAssignable)
	FSaveGameNotifySignature ControllerChanged;

	// Passed on from the engine's resize event for any viewport; neither the viewport nor its new
	// size is handed over.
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
	// The inner limits start at 0.15 and the outer ones at 0.96, which leaves a span of 0.81 of
	// the stick's travel between them.
	UPROPERTY(BlueprintReadOnly, SaveGame) float LeftDeadzoneLimit = 0.15f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float RightDeadzoneLimit = 0.15f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float LeftOuterDeadzoneLimit = 0.96f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float RightOuterDeadzoneLimit = 0.96f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float LookAxisHelper = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float AimAxisHelper = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) ESettingStrengthType AimAssistStrengthType = ESettingStrengthType::Medium;
	UPROPERTY(BlueprintReadOnly, SaveGame) ELockOnType LockOnType = ELockOnType::Hold;
	// There is no setter for this field here, and Blueprint can only read it. C++ code that writes
	// it directly has to call MarkAsDirty itself.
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
	// Stored apart from bGamepadAltFireInTrigger below, so the two can hold different values.
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bAltFireInTrigger = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bGamepadAltFireInTrigger = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool AltFireIndicatorSettings = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool IsCheckpointActive = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool PauseOnFocusLost = true;

	// Display calibration and first-run steps; a "Done" flag never goes back to false.
	UPROPERTY(BlueprintReadOnly, SaveGame) float DisplayGamma = -1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float DisplaySDR = 0.0f;
	// These latches all start false and are not touched by ResetGameData, so clearing the progress
	// does not bring the first-run steps back.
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
	// The volumes start at 100, not at 1.0 as scales such as CameraShakeModifier do, so code that
	// wants a factor has to divide by 100 first.
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumePartyChat = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumeEffects = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumeMusic = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumeVO = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumeController = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VolumeHaptics = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool MonoMix = false;
	// Both tunings start at 3, so a 0 found here is a stored choice and not an unset value.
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
	// Starts at the television speakers, independently of AudioOutputIndex above, which starts at
	// 0.
	UPROPERTY(BlueprintReadOnly, SaveGame) EAudioOutputValues AudioOutput = EAudioOutputValues::TvSpeakers;
	UPROPERTY(BlueprintReadOnly, SaveGame) FString AudioLanguageCode = TEXT("en-US");
	UPROPERTY(BlueprintReadOnly, SaveGame) ESKURegion AudioRegion = ESKURegion::All;

	// Filled by content.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FAudioSettingsEventNames AudioSettingEventNames;

	// Subtitles and accessibility.
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bSubtitlesEnabled = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bClosedCaptionsEnabled = false;
	// Text and not an enumerator, so a misspelt name is not caught when compiling.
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
	// Goes with CurrentColorBlindness and the strength below. It starts true, yet with the mode at
	// 0, which is Off, there is nothing to correct.
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bCorrectColorDefficiency = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) float CurrentColorBlindnessStrength = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 CollectibleColourTone = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 UIColorPreset = 0;
	// Changed as a whole through SetUIHidableElements, never member by member from Blueprint,
	// which has read access only.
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
	// Emptied by ResetGameData together with the axes and the custom keyboard preset below,
	// although the other control settings outlive a reset.
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FZRNInputAction> InputActions;
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FZRNInputAxis> InputAxes;
	UPROPERTY(BlueprintReadOnly, SaveGame) FKeyMappingPresets CustomKeyboardPreset;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool AutochangeControllerPreset = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool ShowControllerWarning = true;
	// The stored answer starts as true, while the run-time bLastInputGamepad starts as false; do
	// not take one for the other before any input has arrived.
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bIsControllerUsed = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bIsTavonixControllerUsed = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) EControllerVendor ControllerVendor = EControllerVendor::Sandor;
	// Not marked SaveGame: the style is chosen anew in each session and starts from Meta.
	UPROPERTY(BlueprintReadOnly) EMouseCursorStyle CursorStyleKBM = EMouseCursorStyle::Meta;
	UPROPERTY(BlueprintReadOnly, SaveGame) float MouseInputXDir = 1.0f;
	// The only one of the four direction fields that starts at -1.0. Restoring them all to 1.0
	// would flip the mouse's vertical direction from its default.
	UPROPERTY(BlueprintReadOnly, SaveGame) float MouseInputYDir = -1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float MouseSensitivity = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float ADSMouseSensitivity = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float MouseSize = 1.0f;
	UPROPERTY(BlueprintReadOnly) bool bIsMouseMovementHandlerEnabled = true;

	// Progress and records.
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FPlayerDeathLocation> PlayerDeathLocations;
	// The live inventory, which is the host's share of it during a borrowed session. Do not take
	// it for the player's own without asking IsStateBorrowed.
	UPROPERTY(BlueprintReadOnly, SaveGame) FInventorySaveData InventoryData;
	// Holds the gameplay flags, among them the marker that stops the one-time step in Validate. A
	// state without that marker goes through the step at the next Validate.
	UPROPERTY(BlueprintReadOnly, SaveGame) FPersistentGameState GameState;
	// The player's own inventory and run state while others are borrowed. They are not stored
	// under their own names: Serialize swaps them into the live fields around the base call. After
	// RestoreOwnState they keep their old contents, so they mean something only while
	// bStateBorrowed is true.
	UPROPERTY(BlueprintReadOnly) FInventorySaveData InitialInventoryData;
	UPROPERTY(BlueprintReadOnly) FPersistentGameState InitialGameState;
	// Thing records without a name, and statistics without a name inside them, are dropped by
	// Validate, so an index into ThingStats does not survive that call.
	UPROPERTY(BlueprintReadOnly, SaveGame) FPersistentStatistics Stats;
	// Its LocalCorpseList is also written separately, as raw replay bytes after the base data, by
	// SerializeLocalCorpseList.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, EditConst, SaveGame) FSocialPlayerState SocialPlayerState;
	UPROPERTY(BlueprintReadOnly, SaveGame) FActivitiesData ActivitiesData;
	UPROPERTY(BlueprintReadOnly, SaveGame) FTimelessTowerData TimeslessTowerData;
	// Not part of ResetGameData, so it is still there after the user clears the progress.
	UPROPERTY(BlueprintReadOnly, SaveGame) FMultiplayerPersistentData MultiplayerData;
	// Goes back to 0 in ResetGameData, as does StartMachineIndex.
	UPROPERTY(BlueprintReadOnly, SaveGame) float StartMachineCounterNEW = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float StartMachinePreviousCounterNEW = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 StartMachineIndex = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) ESuitType PlayerSuitType = ESuitType::Default;
	// This and the seen and achievement lists that follow are left alone by ResetGameData, unlike
	// the inventory and the run state.
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FCachedWeaponData> WeaponTraitsProgress;
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FName> SeenActivities;
	UPROPERTY(BlueprintReadOnly, SaveGame) TArray<FName> SeenTrophies;
	// A name that is absent is not the same as a name stored with false; look an entry up with
	// Find rather than with the index operator, which requires it to exist.
	UPROPERTY(BlueprintReadOnly, SaveGame) TMap<FName, bool> AchievementsCompletion;
	UPROPERTY(BlueprintReadOnly, SaveGame) TMap<FName, bool> HiddenAchievementsCompletion;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 PoppiesCollected = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) FKLNLinkData KLNLinkData;
	UPROPERTY(BlueprintReadOnly, SaveGame) FString CachedServerConfig;
	UPROPERTY(BlueprintReadOnly, SaveGame) EGameDataCategory GameDataCategory = EGameDataCategory::FullData;
	UPROPERTY(BlueprintReadOnly, SaveGame) FString GameLanguage;
	// Without the SaveGame mark it begins as false in each session, so the validation counts as
	// not yet done after a restart.
	UPROPERTY(BlueprintReadOnly) bool HasPerformedSystemValidation = false;
	// Tells apart a benchmark that measured 0 from figures that were never set, since the three
	// numbers below start at 0 as well.
	UPROPERTY(BlueprintReadOnly, SaveGame) bool BenchmarkResults = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) float BenchmarkGPU = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float BenchmarkCPU = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float BenchmarkFPS = 0.0f;

	// Graphics; 0 is the custom quality preset.
	UPROPERTY(BlueprintReadOnly, SaveGame) EQualityPreset QualityPreset = static_cast<EQualityPreset>(4);
	// Starts at the same number as QualityPreset, so a new save uses what it recommends. Both are
	// given by number and would shift if EQualityPreset were renumbered.
	UPROPERTY(BlueprintReadOnly, SaveGame) EQualityPreset DefaultQualityPreset = static_cast<EQualityPreset>(4);
	UPROPERTY(BlueprintReadOnly, SaveGame) bool RecommendQualityPreset = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) EScreenOptimisation DefaultScreenOptimisation = static_cast<EScreenOptimisation>(0);
	// Starts at 100.0 whereas ResolutionQualityNormalized starts at 1.0; the two use different
	// scales and must not be assigned to each other without conversion.
	UPROPERTY(BlueprintReadOnly, SaveGame) float DefaultResolutionScale = 100.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) FGraphicsPreset CustomPreset;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bVSyncEnabled = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bRaytracedReflectionsEnabled = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bRaytracedAudioEnabled = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bRaytracedShadowsEnabled = false;
	// A whole number kept apart from the switch above, so turning the shadows off does not lose
	// the chosen quality.
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 RayTracedShadowQuality = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 RayTracedReflectionQuality = 0;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bScreenSpaceReflectionEnabled = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) float FramesPerSecLimit = 0.0f;
	// Each of the four upscalers keeps its own mode, starting at the enumerator numbered 3.
	// Inserting an enumerator before that one would silently change the default.
	UPROPERTY(BlueprintReadOnly, SaveGame) EDLSSMode DLSS = static_cast<EDLSSMode>(3);
	UPROPERTY(BlueprintReadOnly, SaveGame) float DLSSSharpness = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) EXeSSMode XeSS = static_cast<EXeSSMode>(3);
	UPROPERTY(BlueprintReadOnly, SaveGame) EFSRMode FSR = static_cast<EFSRMode>(3);
	UPROPERTY(BlueprintReadOnly, SaveGame) ENISMode NIS = static_cast<ENISMode>(3);
	UPROPERTY(BlueprintReadOnly, SaveGame) float Contrast = 0.5f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float UIContrast = 0.5f;
	UPROPERTY(BlueprintReadOnly, SaveGame) EVRSMode VrsMode = static_cast<EVRSMode>(1);
	UPROPERTY(BlueprintReadOnly, SaveGame) EScreenOptimisation ScreenOptimisation = static_cast<EScreenOptimisation>(0);
	// Saved, unlike the first-visit flags of the menus, so once stored as false it stays false
	// after a restart.
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bFirstRayTracingScreenOptimisationNudge = true;
	UPROPERTY(BlueprintReadOnly, SaveGame) EUltrawideVideoSettings UltrawideVideoSettings = static_cast<EUltrawideVideoSettings>(0);
	// Starts at 2 whereas UltrawideVideoSettings starts at 0, although both use the same
	// enumeration.
	UPROPERTY(BlueprintReadOnly, SaveGame) EUltrawideVideoSettings UltrawideCinematicVideoSettings = static_cast<EUltrawideVideoSettings>(2);
	UPROPERTY(BlueprintReadOnly, SaveGame) EUltrawideHUDSettings UltrawideHUDSettings = static_cast<EUltrawideHUDSettings>(2);
	UPROPERTY(BlueprintReadOnly, SaveGame) EUltrawideHUDSettings PerformanceHUDSettings = static_cast<EUltrawideHUDSettings>(2);
	UPROPERTY(BlueprintReadOnly, SaveGame) float FilmGrainSettings = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float EmissiveIntensity = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bBloomDisabled = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bMotionBlurDisabled = false;
	// -1 until the boot values are cached.
	UPROPERTY(BlueprintReadOnly) int32 BloomOnBootCached = -1;
	// -1 cannot be mistaken for a quality level of 0, so "not cached yet" and "off at boot" stay
	// distinct.
	UPROPERTY(BlueprintReadOnly) int32 MotionBlurOnBootCached = -1;
	UPROPERTY(BlueprintReadOnly, SaveGame) bool EnableHDROnStart = true;
	// Separate from EnableHDROnStart above: in a new save that one is true while this one is
	// false.
	UPROPERTY(BlueprintReadOnly, SaveGame) bool bHDREnabled = false;
	UPROPERTY(BlueprintReadOnly, SaveGame) float ResolutionQualityNormalized = 1.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 DepthOfField = 1;
	UPROPERTY(BlueprintReadOnly, SaveGame) float DynResMinScaling = 1.0f;

	// Display mode and layout.
	UPROPERTY(BlueprintReadOnly, SaveGame) FString CurrentMonitorID = TEXT("NONE");
	UPROPERTY(BlueprintReadOnly, SaveGame) ECorvainWindowedMode CurrentWindowMode = ECorvainWindowedMode::Fullscreen;
	UPROPERTY(BlueprintReadOnly, SaveGame) int32 CurrentAspectRatioIndex = 0;
	// A new save holds 0 by 0, which is not a usable size; code that reads this before a
	// resolution has been stored has to expect it.
	UPROPERTY(BlueprintReadOnly, SaveGame) FIntPoint CurrentResolution = FIntPoint(0, 0);
	UPROPERTY(BlueprintReadOnly, SaveGame) float HorizontalSafeZonePadding = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float VerticalSafeZonePadding = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float UIAspectRatioPadding = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float RenderAspectRatioPadding = 0.0f;
	UPROPERTY(BlueprintReadOnly, SaveGame) float PerformanceAspectRatioPadding = 0.0f;

	// First visits of menus; true again after every start.
	UPROPERTY(BlueprintReadOnly) bool bFirstSuitUIEnter = true;
	// Not marked SaveGame, which is what brings the flag back to true. ResetGameData does not
	// touch it within a session.
	UPROPERTY(BlueprintReadOnly) bool bFirstShipUIEnter = true;
	UPROPERTY(BlueprintReadOnly) bool bFirstChallengeScreenUIEnter = true;

	// Run-time state, never stored.
	void HandleHostStateWorldCleanup(UWorld* World);
	// Identifies the world cleanup binding, so that exactly this one can be removed again.
	FDelegateHandle HostStateCleanupHandle;
	// Changed through SetHoldDirtyRequests; writing it directly would skip the release of the
	// request that is being held.
	bool bHoldDirtyRequests = false;
	// An ESavePriority kept as a number so that FMath::Max can compare it. It only grows during a
	// hold, and 0 means that nothing waits.
	uint8 HeldPriority = 0;
	// Decides which copy is the player's own. Set and cleared together with the copying, because a
	// wrong value would make Serialize store the borrowed state.
	bool bStateBorrowed = false;
	bool bTrackInputType = true;
	bool bLastInputGamepad = false;
	// Uses the same "NONE" as CurrentMonitorID and LastAppliedMonitorID, so in a new save the
	// three compare as equal.
	FString PreviousMonitorID = TEXT("NONE");
	FIntPoint PendingResolution = FIntPoint(0, 0);
	// A plain number and not an ECorvainWindowedMode, so it has to be cast before it is compared
	// with CurrentWindowMode.
	int32 PendingWindowMode = 0;
	// Where the window was moved by the last request; "none" until then.
	FIntPoint PendingWindowPosition = FIntPoint::NoneValue;
	// The monitor the game last applied, kept equal to CurrentMonitorID.
	FString LastAppliedMonitorID = TEXT("NONE");
	bool bAudioSettingsApplied = false;
	// A record of what was handed over, not of what the user chose: comparing it with the stored
	// settings shows what has changed since.
	FAppliedAudioSettings AppliedAudioSettings;
	bool bOffsetWindowForTitleBar = false;
	// NoneValue is (-1, -1) in Unreal. Zero would not do as a marker, because (0, 0) is the usual
	// origin of the primary monitor.
	FIntPoint FullscreenMonitorOrigin = FIntPoint::NoneValue;

protected:
	// The native body of a Blueprint event: call ResetGameData instead, so that an override made
	// in content is not passed over.
	virtual void ResetGameData_Implementation() override;

private:
	// Common path of the setters. T needs only assignment and equality, and both arguments must
	// have the same type, or the template argument cannot be deduced. Storing 0.5 over 0.5 does
	// nothing; storing 0.6 over 0.5 writes the field and marks the save dirty once.
	template <typename T>
	void StoreSetting(T& Field, const T& NewValue)
	{
		// Settled when compiling, so the finite check is not even built for strings, enumerations
		// and structures, which it could not take. Without it a NaN would count as changed each
		// time, since it does not equal itself.
		if constexpr (std::is_floating_point_v<T>)
		{
			// The load refuses a non-finite setting; a setter keeps it out in the first place.
			if (!FMath::IsFinite(NewValue))
			{
				return;
			}
		}
		// Written as a negated equality so that a type without an operator for inequality can be
		// stored too.
		if (!(Field == NewValue))
		{
			// Stored before the save is marked, because MarkAsDirty calls the listeners at once
			// and they read the field.
			Field = NewValue;
			MarkAsDirty(ESavePriority::High);
		}
	}
	void StoreSettingIgnoringCase(FString& Field, const FString& NewValue);
	// This and the next two are const: they fill the engine's settings object from the stored
	// fields and cannot change the save game while doing so.
	void ApplyQualityLevels(UGameUserSettings& Settings) const;
	void ApplyUpscalers(UGameUserSettings& Settings) const;
	void ApplyScreenPresentation(UGameUserSettings& Settings) const;
	// Const as well, so it only picks a style; putting it into CursorStyleKBM is left to the
	// caller.
	EMouseCursorStyle ChooseCursorStyle(const UObject* WorldContextObject) const;
	void TellEngineScreenSettings(UObject* WorldContextObject, bool bMoveMonitor, bool bResolutionChanged);
	void MoveWindowToMonitor(UGameUserSettings& Settings, const FMonitorInfo& Monitor);
	// Its parameters have to match the engine's resize event, which is why both are there although
	// neither is used.
	void HandleViewportResized(FViewport* Viewport, uint32 Unused);
	void LatchSetting(bool& bFlag);

	// Called as the last step of Serialize, after the swap back. It marks the archive as failed
	// when a count or length does not fit the data; replays read before that point stay in the
	// list.
	void SerializeLocalCorpseList(FArchive& Ar);
	// Its own inverse: a second call restores the first arrangement. Calls therefore have to come
	// in pairs, as an odd one would leave the player's state live and the borrowed one in the
	// Initial copies.
	void SwapBorrowedState();
};
