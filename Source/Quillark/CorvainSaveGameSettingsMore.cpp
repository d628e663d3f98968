// The save game's setting setters from IsCheckpointActive to XeSS: each stores its value and latches it.
#include "CorvainSaveGame.h"

// The settings' setters (second part).

void UCorvainSaveGame::SetIsCheckpointActive(bool bNewValue)
{
	// The member goes in along with the new value, so whatever settings have in common belongs in
	// StoreSetting and not in a single setter.
	StoreSetting(IsCheckpointActive, bNewValue);
}

void UCorvainSaveGame::SetIsControllerUsed(bool NewValue)
{
	StoreSetting(bIsControllerUsed, NewValue);
}

// Kept apart from bIsControllerUsed: neither setter touches the other flag, so a caller that means
// both must set both.
void UCorvainSaveGame::SetIsTavonixControllerUsed(bool NewValue)
{
	StoreSetting(bIsTavonixControllerUsed, NewValue);
}

// Base and schema are two separate indices. Changing one leaves the other as it was, so a caller
// switching both makes two calls.
void UCorvainSaveGame::SetKeyboardBaseIndex(int32 NewValue)
{
	StoreSetting(KeyboardBaseIndex, NewValue);
}

void UCorvainSaveGame::SetKeyboardSchemaIndex(int32 NewValue)
{
	StoreSetting(KeyboardSchemaIndex, NewValue);
}

// The inner limit is passed on without being compared with LeftOuterDeadzoneLimit. Keeping the
// pair in order is up to the caller.
void UCorvainSaveGame::SetLeftDeadzoneLimit(float NewValue)
{
	StoreSetting(LeftDeadzoneLimit, NewValue);
}

void UCorvainSaveGame::SetLeftOuterDeadzoneLimit(float NewValue)
{
	StoreSetting(LeftOuterDeadzoneLimit, NewValue);
}

// Takes one of three modes (Hold 0, Toggle 1, Hybrid 2), so code reading LockOnType must not treat
// it as a yes or no.
void UCorvainSaveGame::SetLockOnType(ELockOnType NewValue)
{
	StoreSetting(LockOnType, NewValue);
}

void UCorvainSaveGame::SetLookAxisHelper(float NewValue)
{
	StoreSetting(LookAxisHelper, NewValue);
}

// X and Y are held separately, and both are separate from MouseSensitivity, so one slider meant
// for all of them needs three calls.
void UCorvainSaveGame::SetLookInputXSensitivity(float NewValue)
{
	StoreSetting(LookInputXSensitivity, NewValue);
}

void UCorvainSaveGame::SetLookInputYSensitivity(float NewValue)
{
	StoreSetting(LookInputYSensitivity, NewValue);
}

void UCorvainSaveGame::SetMidnightMode(bool NewValue)
{
	StoreSetting(MidnightMode, NewValue);
}

void UCorvainSaveGame::SetMinimapDistance(float NewValue)
{
	StoreSetting(MinimapDistance, NewValue);
}

void UCorvainSaveGame::SetMonoMix(bool NewValue)
{
	StoreSetting(MonoMix, NewValue);
}

// The flag has the negative sense: true turns motion blur off. A menu entry worded as "motion blur
// on" has to invert its value before calling.
void UCorvainSaveGame::SetMotionBlurDisabled(bool NewValue)
{
	StoreSetting(bMotionBlurDisabled, NewValue);
}

// A direction per axis is held as a float, unlike the swap settings for sticks and triggers, which
// are flags.
void UCorvainSaveGame::SetMouseInputXDir(float NewValue)
{
	StoreSetting(MouseInputXDir, NewValue);
}

void UCorvainSaveGame::SetMouseInputYDir(float NewValue)
{
	StoreSetting(MouseInputYDir, NewValue);
}

void UCorvainSaveGame::SetMouseSensitivity(float NewValue)
{
	StoreSetting(MouseSensitivity, NewValue);
}

void UCorvainSaveGame::SetMouseSize(float NewValue)
{
	StoreSetting(MouseSize, NewValue);
}

void UCorvainSaveGame::SetNIS(ENISMode NewValue)
{
	StoreSetting(NIS, NewValue);
}

void UCorvainSaveGame::SetPauseOnFocusLost(bool bNewValue)
{
	StoreSetting(PauseOnFocusLost, bNewValue);
}

void UCorvainSaveGame::SetPerformanceAspectRatioPadding(float NewValue)
{
	StoreSetting(PerformanceAspectRatioPadding, NewValue);
}

// Shares its enum type with UltrawideHUDSettings but fills another member, so the compiler will
// not notice if the two setters are mixed up.
void UCorvainSaveGame::SetPerformanceHUDSettings(EUltrawideHUDSettings NewValue)
{
	StoreSetting(PerformanceHUDSettings, NewValue);
}

// A whole number, while the Volume settings further down are floats. A value meant for one of
// those would lose its fraction here: 0.5 would arrive as 0.
void UCorvainSaveGame::SetPlaybackVolume(int32 NewValue)
{
	StoreSetting(PlaybackVolume, NewValue);
}

// Takes the new total and not an increment: with 4 stored and one more collected, the caller
// passes 5.
void UCorvainSaveGame::SetPoppiesCollected(int32 NewValue)
{
	StoreSetting(PoppiesCollected, NewValue);
}

// Takes no value, as only the member is handed to LatchSetting. A caller can report that the step
// is done but cannot use this method to take it back.
void UCorvainSaveGame::SetPrecompilationDone()
{
	LatchSetting(bPrecompilationDone);
}

void UCorvainSaveGame::SetKlnDone()
{
	LatchSetting(bKlnDone);
}

// Only the preset choice itself is passed on. The single quality settings, such as the ray tracing
// ones below, are not derived from it here.
void UCorvainSaveGame::SetQualityPreset(EQualityPreset Preset)
{
	StoreSetting(QualityPreset, Preset);
}

// Quality and the on/off switch are separate settings: changing this number does not touch
// bRaytracedReflectionsEnabled, so the chosen quality outlasts switching the effect off and on.
void UCorvainSaveGame::SetRayTracedReflectionQuality(int32 NewValue)
{
	StoreSetting(RayTracedReflectionQuality, NewValue);
}

void UCorvainSaveGame::SetRayTracedShadowQuality(int32 NewValue)
{
	StoreSetting(RayTracedShadowQuality, NewValue);
}

void UCorvainSaveGame::SetRaytracedAudioEnabled(bool NewValue)
{
	StoreSetting(bRaytracedAudioEnabled, NewValue);
}

void UCorvainSaveGame::SetRaytracedReflectionsEnabled(bool NewValue)
{
	StoreSetting(bRaytracedReflectionsEnabled, NewValue);
}

void UCorvainSaveGame::SetRaytracedShadowsEnabled(bool NewValue)
{
	StoreSetting(bRaytracedShadowsEnabled, NewValue);
}

void UCorvainSaveGame::SetRenderAspectRatioPadding(float NewValue)
{
	StoreSetting(RenderAspectRatioPadding, NewValue);
}

void UCorvainSaveGame::SetResolutionQualityNormalized(float NewValue)
{
	StoreSetting(ResolutionQualityNormalized, NewValue);
}

void UCorvainSaveGame::SetRightDeadzoneLimit(float NewValue)
{
	StoreSetting(RightDeadzoneLimit, NewValue);
}

void UCorvainSaveGame::SetRightOuterDeadzoneLimit(float NewValue)
{
	StoreSetting(RightOuterDeadzoneLimit, NewValue);
}

// Uses the general interaction enum, where 0 is hold, 1 is press and 2 is instant.
void UCorvainSaveGame::SetRiskyInteract(EInteractType NewValue)
{
	StoreSetting(RiskyInteract, NewValue);
}

void UCorvainSaveGame::SetRumbleEnabled(bool bNewValue)
{
	StoreSetting(bRumbleEnabled, bNewValue);
}

void UCorvainSaveGame::SetScreenOptimisation(EScreenOptimisation NewValue)
{
	StoreSetting(ScreenOptimisation, NewValue);
}

void UCorvainSaveGame::SetScreenReader(bool bNewValue)
{
	StoreSetting(bScreenReader, bNewValue);
}

void UCorvainSaveGame::SetScreenSpaceReflectionEnabled(bool NewValue)
{
	StoreSetting(bScreenSpaceReflectionEnabled, NewValue);
}

void UCorvainSaveGame::SetShowControllerWarning(bool bNewValue)
{
	StoreSetting(ShowControllerWarning, bNewValue);
}

// The struct is handed over whole, all seven flags at once. To change one of them, start from a
// copy of the current value, or the other six fall back to whatever the new struct holds.
void UCorvainSaveGame::SetShowWindowsPerformance(const FSettingShowWindowsPerformance& NewValue)
{
	StoreSetting(ShowWindowsPerformance, NewValue);
}

void UCorvainSaveGame::SetSpeakerColour(int32 NewValue)
{
	StoreSetting(SpeakerColour, NewValue);
}

void UCorvainSaveGame::SetSpeakerNameEnabled(bool NewValue)
{
	StoreSetting(SpeakerNameEnabled, NewValue);
}

void UCorvainSaveGame::SetSprintInputType(ESprintInputType NewValue)
{
	StoreSetting(SprintInputType, NewValue);
}

void UCorvainSaveGame::SetStartOnline(bool NewValue)
{
	StoreSetting(bStartOnline, NewValue);
}

void UCorvainSaveGame::SetSticksSwapped(bool bNewValue)
{
	StoreSetting(bSticksSwapped, bNewValue);
}

void UCorvainSaveGame::SetSubtitlesColour(int32 NewValue)
{
	StoreSetting(SubtitlesColour, NewValue);
}

void UCorvainSaveGame::SetSubtitlesEnabled(bool bNewValue)
{
	StoreSetting(bSubtitlesEnabled, bNewValue);
}

// The one setter here that takes free text, and the one that goes through the variant ignoring
// case. Switching it to StoreSetting would change how texts that differ only in letter case are
// handled.
void UCorvainSaveGame::SetSubtitlesMode(const FString& NewValue)
{
	StoreSettingIgnoringCase(SubtitlesMode, NewValue);
}

void UCorvainSaveGame::SetSubtitlesSize(int32 NewValue)
{
	StoreSetting(SubtitlesSize, NewValue);
}

void UCorvainSaveGame::SetTestAgreementDone()
{
	LatchSetting(bTestAgreementDone);
}

void UCorvainSaveGame::SetToggleAltFire(bool NewValue)
{
	StoreSetting(ToggleAltFire, NewValue);
}

void UCorvainSaveGame::SetTrebleTuning(int32 NewValue)
{
	StoreSetting(TrebleTuning, NewValue);
}

void UCorvainSaveGame::SetTriggersSwapped(bool bNewValue)
{
	StoreSetting(bTriggersSwapped, bNewValue);
}

void UCorvainSaveGame::SetTutorialsEnabled(bool bNewValue)
{
	StoreSetting(bTutorialsEnabled, bNewValue);
}

void UCorvainSaveGame::SetUIAspectRatioPadding(float NewValue)
{
	StoreSetting(UIAspectRatioPadding, NewValue);
}

void UCorvainSaveGame::SetUIColorPreset(int32 NewValue)
{
	StoreSetting(UIColorPreset, NewValue);
}

void UCorvainSaveGame::SetUIContrast(float NewValue)
{
	StoreSetting(UIContrast, NewValue);
}

// Also replaced as a whole. A freshly made struct is not neutral: its bHideSessionTime starts as
// true, so passing one hides the session time.
void UCorvainSaveGame::SetUIHidableElements(const FSettingHideUIElements& NewValue)
{
	StoreSetting(UIHidableElements, NewValue);
}

// Negative sense again: true switches these effects off.
void UCorvainSaveGame::SetUIVFXDisabled(bool NewValue)
{
	StoreSetting(bUIVFXDisabled, NewValue);
}

// Cinematics have their own setting of the same enum type as UltrawideVideoSettings. Setting one
// does not carry over to the other.
void UCorvainSaveGame::SetUltrawideCinematicVideoSettings(EUltrawideVideoSettings NewValue)
{
	StoreSetting(UltrawideCinematicVideoSettings, NewValue);
}

void UCorvainSaveGame::SetUltrawideHUDSettings(EUltrawideHUDSettings NewValue)
{
	StoreSetting(UltrawideHUDSettings, NewValue);
}

void UCorvainSaveGame::SetUltrawideVideoSettings(EUltrawideVideoSettings NewValue)
{
	StoreSetting(UltrawideVideoSettings, NewValue);
}

void UCorvainSaveGame::SetVSyncEnabled(bool NewValue)
{
	StoreSetting(bVSyncEnabled, NewValue);
}

void UCorvainSaveGame::SetVerticalSafeZonePadding(float NewValue)
{
	StoreSetting(VerticalSafeZonePadding, NewValue);
}

void UCorvainSaveGame::SetVolumeController(float NewValue)
{
	StoreSetting(VolumeController, NewValue);
}

void UCorvainSaveGame::SetVolumeEffects(float NewValue)
{
	StoreSetting(VolumeEffects, NewValue);
}

void UCorvainSaveGame::SetVolumeHaptics(float NewValue)
{
	StoreSetting(VolumeHaptics, NewValue);
}

// No sound call is made here and the other volumes are not rescaled, so the master and the single
// volumes stay independent stored numbers.
void UCorvainSaveGame::SetVolumeMaster(float NewValue)
{
	StoreSetting(VolumeMaster, NewValue);
}

void UCorvainSaveGame::SetVolumeMusic(float NewValue)
{
	StoreSetting(VolumeMusic, NewValue);
}

void UCorvainSaveGame::SetVolumePartyChat(float NewValue)
{
	StoreSetting(VolumePartyChat, NewValue);
}

void UCorvainSaveGame::SetVolumeVO(float NewValue)
{
	StoreSetting(VolumeVO, NewValue);
}

void UCorvainSaveGame::SetVrsMode(EVRSMode NewValue)
{
	StoreSetting(VrsMode, NewValue);
}

void UCorvainSaveGame::SetWindowsPerformanceFontSize(int32 NewValue)
{
	StoreSetting(WindowsPerformanceFontSize, NewValue);
}

// Leaves NIS as it is. A caller that wants only one of the two active has to set both.
void UCorvainSaveGame::SetXeSS(EXeSSMode NewValue)
{
	StoreSetting(XeSS, NewValue);
}
