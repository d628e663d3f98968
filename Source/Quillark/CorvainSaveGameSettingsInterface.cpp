// The save game's interface and accessibility settings: the game's language, subtitles and
// captions, the HUD, crosshair and colours, safe zones and paddings, the camera's shake and field of
// view, and the screen reader.
#include "CorvainSaveGame.h"

// Holds a flag despite the plural name, unlike the settings below that take a whole struct.
void UCorvainSaveGame::SetAltFireIndicatorSettings(bool NewValue)
{
	StoreSetting(AltFireIndicatorSettings, NewValue);
}

void UCorvainSaveGame::SetBackgroundOpacity(int32 NewValue)
{
	StoreSetting(BackgroundOpacity, NewValue);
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

// Switching the correction on or off leaves the chosen type and its strength in their own fields,
// so they need not be entered again.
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

// The type is a whole number and the strength a float, each set by its own call; changing the type
// does not reset the strength.
void UCorvainSaveGame::SetCurrentColorBlindness(int32 NewValue)
{
	StoreSetting(CurrentColorBlindness, NewValue);
}

void UCorvainSaveGame::SetCurrentColorBlindnessStrength(float NewValue)
{
	StoreSetting(CurrentColorBlindnessStrength, NewValue);
}

void UCorvainSaveGame::SetDamageNumbers(bool NewValue)
{
	StoreSetting(DamageNumbers, NewValue);
}

void UCorvainSaveGame::SetDynamicHUD(bool NewValue)
{
	StoreSetting(bDynamicHUD, NewValue);
}

void UCorvainSaveGame::SetFOVModifier(int32 NewValue)
{
	StoreSetting(FOVModifier, NewValue);
}

// Letter case alone is no change: "fr-FR" over "fr-fr" keeps the old spelling and does not mark
// the save as dirty. The voice language is a separate field and does not follow this one.
void UCorvainSaveGame::SetGameLanguage(const FString& NewValue)
{
	StoreSettingIgnoringCase(GameLanguage, NewValue);
}

void UCorvainSaveGame::SetHearingImpairedMode(bool bNewValue)
{
	StoreSetting(bHearingImpairedMode, bNewValue);
}

// The horizontal and vertical paddings are set separately, so a uniform safe zone needs both
// calls.
void UCorvainSaveGame::SetHorizontalSafeZonePadding(float NewValue)
{
	StoreSetting(HorizontalSafeZonePadding, NewValue);
}

void UCorvainSaveGame::SetMinimapDistance(float NewValue)
{
	StoreSetting(MinimapDistance, NewValue);
}

void UCorvainSaveGame::SetMouseSize(float NewValue)
{
	StoreSetting(MouseSize, NewValue);
}

void UCorvainSaveGame::SetPauseOnFocusLost(bool bNewValue)
{
	StoreSetting(PauseOnFocusLost, bNewValue);
}

// Shares its enum type with SetUltrawideHUDSettings but has its own field, so the compiler will
// not catch a call to the wrong one.
void UCorvainSaveGame::SetPerformanceHUDSettings(EUltrawideHUDSettings NewValue)
{
	StoreSetting(PerformanceHUDSettings, NewValue);
}

void UCorvainSaveGame::SetScreenReader(bool bNewValue)
{
	StoreSetting(bScreenReader, bNewValue);
}

// Takes the whole struct, not a single option. To change one member, start from the stored value
// and pass the edited copy, or the other members take whatever the new struct holds.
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

void UCorvainSaveGame::SetSubtitlesColour(int32 NewValue)
{
	StoreSetting(SubtitlesColour, NewValue);
}

// Subtitles, closed captions and speaker names each have their own flag; turning subtitles off
// does not clear the other two.
void UCorvainSaveGame::SetSubtitlesEnabled(bool bNewValue)
{
	StoreSetting(bSubtitlesEnabled, bNewValue);
}

// The mode is text and is compared without letter case, so a spelling that differs in case alone
// does not replace the stored one.
void UCorvainSaveGame::SetSubtitlesMode(const FString& NewValue)
{
	StoreSettingIgnoringCase(SubtitlesMode, NewValue);
}

void UCorvainSaveGame::SetSubtitlesSize(int32 NewValue)
{
	StoreSetting(SubtitlesSize, NewValue);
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

// Also replaces the set as a whole, so hiding one more element means passing the elements already
// hidden along with it.
void UCorvainSaveGame::SetUIHidableElements(const FSettingHideUIElements& NewValue)
{
	StoreSetting(UIHidableElements, NewValue);
}

// True turns the interface effects off, so an option worded as "effects on" must be negated.
void UCorvainSaveGame::SetUIVFXDisabled(bool NewValue)
{
	StoreSetting(bUIVFXDisabled, NewValue);
}

void UCorvainSaveGame::SetUltrawideHUDSettings(EUltrawideHUDSettings NewValue)
{
	StoreSetting(UltrawideHUDSettings, NewValue);
}

void UCorvainSaveGame::SetVerticalSafeZonePadding(float NewValue)
{
	StoreSetting(VerticalSafeZonePadding, NewValue);
}

// A whole number, so a fractional size such as 12.5 would arrive as 12.
void UCorvainSaveGame::SetWindowsPerformanceFontSize(int32 NewValue)
{
	StoreSetting(WindowsPerformanceFontSize, NewValue);
}
