// The save game's setting setters from ADSMouseSensitivity to InteractPress: each stores its value and latches it.
#include "CorvainSaveGame.h"

// The settings' setters (first part; the rest are in CorvainSaveGameSettingsMore.cpp).

void UCorvainSaveGame::StoreSettingIgnoringCase(FString& Field, const FString& NewValue)
{
	// Language codes, monitor identifiers and subtitle modes name the same thing in any letter case.
	if (!Field.Equals(NewValue, ESearchCase::IgnoreCase))
	{
		Field = NewValue;
		MarkAsDirty(ESavePriority::High);
	}
}

void UCorvainSaveGame::LatchSetting(bool& bFlag)
{
	if (!bFlag)
	{
		bFlag = true;
		MarkAsDirty(ESavePriority::High);
	}
}

void UCorvainSaveGame::SetADSMouseSensitivity(float NewValue)
{
	StoreSetting(ADSMouseSensitivity, NewValue);
}

void UCorvainSaveGame::SetAimAssistStrengthType(ESettingStrengthType NewValue)
{
	StoreSetting(AimAssistStrengthType, NewValue);
}

void UCorvainSaveGame::SetAimAxisHelper(float NewValue)
{
	StoreSetting(AimAxisHelper, NewValue);
}

void UCorvainSaveGame::SetAimInputXDir(float NewValue)
{
	StoreSetting(AimInputXDir, NewValue);
}

void UCorvainSaveGame::SetAimInputXSensitivity(float NewValue)
{
	StoreSetting(AimInputXSensitivity, NewValue);
}

void UCorvainSaveGame::SetAimInputYDir(float NewValue)
{
	StoreSetting(AimInputYDir, NewValue);
}

void UCorvainSaveGame::SetAimInputYSensitivity(float NewValue)
{
	StoreSetting(AimInputYSensitivity, NewValue);
}

void UCorvainSaveGame::SetAltFireInTrigger(bool bNewValue)
{
	StoreSetting(bAltFireInTrigger, bNewValue);
}

void UCorvainSaveGame::SetAltFireIndicatorSettings(bool NewValue)
{
	StoreSetting(AltFireIndicatorSettings, NewValue);
}

void UCorvainSaveGame::SetAudioLanguageCode(const FString& LanguageCode)
{
	StoreSettingIgnoringCase(AudioLanguageCode, LanguageCode);
}

void UCorvainSaveGame::SetAudioOutput(EAudioOutputValues NewValue)
{
	StoreSetting(AudioOutput, NewValue);
}

void UCorvainSaveGame::SetAudioOutputIndex(int32 NewValue)
{
	StoreSetting(AudioOutputIndex, NewValue);
}

void UCorvainSaveGame::SetAudioRegion(ESKURegion NewValue)
{
	StoreSetting(AudioRegion, NewValue);
}

void UCorvainSaveGame::SetAutoControllerPreset(bool bNewValue)
{
	StoreSetting(AutochangeControllerPreset, bNewValue);
}

void UCorvainSaveGame::SetBackgroundOpacity(int32 NewValue)
{
	StoreSetting(BackgroundOpacity, NewValue);
}

void UCorvainSaveGame::SetBassTuning(int32 NewValue)
{
	StoreSetting(BassTuning, NewValue);
}

void UCorvainSaveGame::SetBenchmarkCPU(float NewValue)
{
	StoreSetting(BenchmarkCPU, NewValue);
}

void UCorvainSaveGame::SetBenchmarkFPS(float NewValue)
{
	StoreSetting(BenchmarkFPS, NewValue);
}

void UCorvainSaveGame::SetBenchmarkGPU(float NewValue)
{
	StoreSetting(BenchmarkGPU, NewValue);
}

void UCorvainSaveGame::SetBenchmarkResults(bool bNewValue)
{
	StoreSetting(BenchmarkResults, bNewValue);
}

void UCorvainSaveGame::SetBloomDisabled(bool NewValue)
{
	StoreSetting(bBloomDisabled, NewValue);
}

void UCorvainSaveGame::SetCameraShakeModifier(float NewValue)
{
	StoreSetting(CameraShakeModifier, NewValue);
}

void UCorvainSaveGame::SetClosedCaptionsEnabled(bool bNewValue)
{
	StoreSetting(bClosedCaptionsEnabled, bNewValue);
}

void UCorvainSaveGame::SetCollectibleColourTone(int32 NewValue)
{
	StoreSetting(CollectibleColourTone, NewValue);
}

void UCorvainSaveGame::SetContrast(float NewValue)
{
	StoreSetting(Contrast, NewValue);
}

void UCorvainSaveGame::SetControllerRotated(bool bNewValue)
{
	StoreSetting(bControllerRotated, bNewValue);
}

void UCorvainSaveGame::SetControllerSchemaIndex(int32 NewValue)
{
	StoreSetting(ControllerSchemaIndex, NewValue);
}

void UCorvainSaveGame::SetControllerVendor(EControllerVendor NewValue)
{
	StoreSetting(ControllerVendor, NewValue);
}

void UCorvainSaveGame::SetCorrectColorDefficiency(bool NewValue)
{
	StoreSetting(bCorrectColorDefficiency, NewValue);
}

void UCorvainSaveGame::SetCrosshairLineThickness(int32 NewValue)
{
	StoreSetting(CrosshairLineThickness, NewValue);
}

void UCorvainSaveGame::SetCrosshairScale(int32 NewValue)
{
	StoreSetting(CrosshairScale, NewValue);
}

void UCorvainSaveGame::SetCurrentAspectRatioIndex(int32 NewValue)
{
	StoreSetting(CurrentAspectRatioIndex, NewValue);
}

void UCorvainSaveGame::SetCurrentColorBlindness(int32 NewValue)
{
	StoreSetting(CurrentColorBlindness, NewValue);
}

void UCorvainSaveGame::SetCurrentColorBlindnessStrength(float NewValue)
{
	StoreSetting(CurrentColorBlindnessStrength, NewValue);
}

void UCorvainSaveGame::SetCurrentMonitorID(const FString& NewValue)
{
	StoreSettingIgnoringCase(CurrentMonitorID, NewValue);
}

void UCorvainSaveGame::SetCurrentResolution(const FIntPoint& NewValue)
{
	StoreSetting(CurrentResolution, NewValue);
}

void UCorvainSaveGame::SetCurrentWindowMode(ECorvainWindowedMode NewValue)
{
	StoreSetting(CurrentWindowMode, NewValue);
}

void UCorvainSaveGame::SetDLSS(EDLSSMode NewValue)
{
	StoreSetting(DLSS, NewValue);
}

void UCorvainSaveGame::SetDLSSSharpness(float NewValue)
{
	StoreSetting(DLSSSharpness, NewValue);
}

void UCorvainSaveGame::SetDamageNumbers(bool NewValue)
{
	StoreSetting(DamageNumbers, NewValue);
}

void UCorvainSaveGame::SetDefaultQualityPreset(EQualityPreset Preset)
{
	StoreSetting(DefaultQualityPreset, Preset);
}

void UCorvainSaveGame::SetDefaultResolutionScale(float NewValue)
{
	StoreSetting(DefaultResolutionScale, NewValue);
}

void UCorvainSaveGame::SetDefaultScreenOptimisation(EScreenOptimisation NewValue)
{
	StoreSetting(DefaultScreenOptimisation, NewValue);
}

void UCorvainSaveGame::SetDepthOfField(int32 NewValue)
{
	StoreSetting(DepthOfField, NewValue);
}

void UCorvainSaveGame::SetDisallowAltFireModeIfCantFire(bool bNewValue)
{
	StoreSetting(bDisallowAltFireModeIfCantFire, bNewValue);
}

void UCorvainSaveGame::SetDisplayGamma(float NewValue)
{
	StoreSetting(DisplayGamma, NewValue);
}

void UCorvainSaveGame::SetDisplaySDR(float NewValue)
{
	StoreSetting(DisplaySDR, NewValue);
}

void UCorvainSaveGame::SetVibrelloDone()
{
	LatchSetting(bVibrelloDone);
}

void UCorvainSaveGame::SetDynResMinScaling(float NewValue)
{
	StoreSetting(DynResMinScaling, NewValue);
}

void UCorvainSaveGame::SetDynamicHUD(bool NewValue)
{
	StoreSetting(bDynamicHUD, NewValue);
}

void UCorvainSaveGame::SetDynamicRange(int32 NewValue)
{
	StoreSetting(DynamicRange, NewValue);
}

void UCorvainSaveGame::SetEmissiveIntensity(float NewValue)
{
	StoreSetting(EmissiveIntensity, NewValue);
}

void UCorvainSaveGame::SetEnvironmentVolume(int32 NewValue)
{
	StoreSetting(EnvironmentVolume, NewValue);
}

void UCorvainSaveGame::SetFOVModifier(int32 NewValue)
{
	StoreSetting(FOVModifier, NewValue);
}

void UCorvainSaveGame::SetFSR(EFSRMode NewValue)
{
	StoreSetting(FSR, NewValue);
}

void UCorvainSaveGame::SetFilmGrainSettings(float NewValue)
{
	StoreSetting(FilmGrainSettings, NewValue);
}

void UCorvainSaveGame::SetFirstChallengeScreenUIEnter(bool NewValue)
{
	StoreSetting(bFirstChallengeScreenUIEnter, NewValue);
}

void UCorvainSaveGame::SetFirstRayTracingScreenOptimisationNudge(bool NewValue)
{
	StoreSetting(bFirstRayTracingScreenOptimisationNudge, NewValue);
}

void UCorvainSaveGame::SetFirstShipUIEnter(bool NewValue)
{
	StoreSetting(bFirstShipUIEnter, NewValue);
}

void UCorvainSaveGame::SetFirstSuitUIEnter(bool NewValue)
{
	StoreSetting(bFirstSuitUIEnter, NewValue);
}

void UCorvainSaveGame::SetFocusDialogue(int32 NewValue)
{
	StoreSetting(FocusDialogue, NewValue);
}

void UCorvainSaveGame::SetFocusPartyChat(int32 NewValue)
{
	StoreSetting(FocusPartyChat, NewValue);
}

void UCorvainSaveGame::SetFocusSFX(int32 NewValue)
{
	StoreSetting(FocusSFX, NewValue);
}

void UCorvainSaveGame::SetFramesPerSecLimit(float NewValue)
{
	StoreSetting(FramesPerSecLimit, NewValue);
}

void UCorvainSaveGame::SetGameDataCategory(EGameDataCategory NewValue)
{
	StoreSetting(GameDataCategory, NewValue);
}

void UCorvainSaveGame::SetGameDataDone()
{
	LatchSetting(bGameDataDone);
}

void UCorvainSaveGame::SetGameLanguage(const FString& NewValue)
{
	StoreSettingIgnoringCase(GameLanguage, NewValue);
}

void UCorvainSaveGame::SetGameResumeHelpDone()
{
	LatchSetting(bGameResumeHelpDone);
}

void UCorvainSaveGame::SetGamepadAltFireInTrigger(bool NewValue)
{
	StoreSetting(bGamepadAltFireInTrigger, NewValue);
}

void UCorvainSaveGame::SetGraphicSettingsDone()
{
	LatchSetting(bGraphicSettingsDone);
}

void UCorvainSaveGame::SetHDREnabled(bool bNewValue)
{
	StoreSetting(bHDREnabled, bNewValue);
}

void UCorvainSaveGame::SetHearingImpairedMode(bool bNewValue)
{
	StoreSetting(bHearingImpairedMode, bNewValue);
}

void UCorvainSaveGame::SetHorizontalSafeZonePadding(float NewValue)
{
	StoreSetting(HorizontalSafeZonePadding, NewValue);
}

void UCorvainSaveGame::SetInitialDisplayGammaDone()
{
	LatchSetting(bInitialDisplayGammaDone);
}

void UCorvainSaveGame::SetInitialGameToPlayerConsentDone()
{
	LatchSetting(bInitialGameToPlayerConsentDone);
}

void UCorvainSaveGame::SetInitialSettingsDone()
{
	LatchSetting(bInitialSettingsDone);
}

void UCorvainSaveGame::SetInteractPress(bool bNewValue)
{
	StoreSetting(bInteractPress, bNewValue);
}
