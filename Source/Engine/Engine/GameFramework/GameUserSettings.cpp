/*
 * Holds the user's video settings and logs calls to them as text. Most setters and all the Apply
 * functions go through Record, which appends an entry to RecordedCalls; some setters also store
 * the value in a field first. LoadSettings and SaveSettings move the display fields between the
 * object and the settings ini. Screen resolution and window mode have a second, confirmed copy:
 * ConfirmVideoMode overwrites it with the current values and RevertVideoMode restores from it.
 */
#include "GameFramework/GameUserSettings.h"

#include "Engine/SystemCapabilities.h"
#include "Misc/ConfigCacheIni.h"

namespace
{
// Loading and saving share this section name; if they differed, saved values would not be found
// again.
const TCHAR* const GameUserSettingsSection = TEXT("/Script/Engine.GameUserSettings");
// At file scope, so the count is shared by every settings object in the process.
int32 GUIUpdateRequests = 0;
// One storage medium per machine, so one answer for every settings object.
bool GUseHDDOptimizations = false;

FString Num(int32 Value) { return FString::Printf(TEXT("%d"), Value); }
// %g drops trailing zeros and keeps six significant digits: 60.0f becomes "60" and 0.5f becomes
// "0.5".
FString Num(float Value) { return FString::Printf(TEXT("%g"), Value); }
// The separate bool overload is an exact match for bool arguments, which are therefore written as
// 1 or 0.
FString Num(bool bValue) { return bValue ? TEXT("1") : TEXT("0"); }
// Enum values are logged as their underlying number, so reordering an enum's members changes the
// recorded text.
template <typename EnumType>
FString Enum(EnumType Value) { return Num(static_cast<int32>(Value)); }
FString Resolution(int32 X, int32 Y) { return FString::Printf(TEXT("%dx%d"), X, Y); }
}

void UGameUserSettings::LoadSettings(bool bForceReload)
{
	// Before the config system exists the fields simply keep their current values.
	if (!GConfig)
	{
		return;
	}
	// A key missing from the ini leaves its variable untouched, so the value held before the load
	// acts as the default.
	GConfig->GetInt(GameUserSettingsSection, TEXT("DesktopResolutionSizeX"), DesktopResolutionSizeX, GGameUserSettingsIni);
	GConfig->GetInt(GameUserSettingsSection, TEXT("DesktopResolutionSizeY"), DesktopResolutionSizeY, GGameUserSettingsIni);
	GConfig->GetFloat(GameUserSettingsSection, TEXT("DisplayRefreshRate"), DisplayRefreshRate, GGameUserSettingsIni);
	GConfig->GetBool(GameUserSettingsSection, TEXT("bSupportsHDRDisplayOutput"), bSupportsHDRDisplayOutput, GGameUserSettingsIni);
	GConfig->GetBool(GameUserSettingsSection, TEXT("bSyncFrameRateLimitOnBoot"), bSyncFrameRateLimitOnBoot, GGameUserSettingsIni);
	GConfig->GetBool(GameUserSettingsSection, TEXT("bUseHDDOptimizations"), GUseHDDOptimizations, GGameUserSettingsIni);
}

bool UGameUserSettings::GetUseHDDOptimizations()
{
	// Reads the shared flag, so the answer is the same whichever object last loaded or set it.
	return GUseHDDOptimizations;
}

void UGameUserSettings::SetUseHDDOptimizations(bool bUse)
{
	// Takes effect for all settings objects at once and, unlike the setters below, leaves no entry
	// in RecordedCalls.
	GUseHDDOptimizations = bUse;
}

void UGameUserSettings::SaveSettings()
{
	// Counted and recorded before the config check, so a save without a config system still shows
	// up in both.
	++SaveCount;
	Record(TEXT("SaveSettings"));
	if (!GConfig)
	{
		return;
	}
	// These keys must stay the same as the ones LoadSettings reads.
	GConfig->SetInt(GameUserSettingsSection, TEXT("DesktopResolutionSizeX"), DesktopResolutionSizeX, GGameUserSettingsIni);
	GConfig->SetInt(GameUserSettingsSection, TEXT("DesktopResolutionSizeY"), DesktopResolutionSizeY, GGameUserSettingsIni);
	GConfig->SetFloat(GameUserSettingsSection, TEXT("DisplayRefreshRate"), DisplayRefreshRate, GGameUserSettingsIni);
	GConfig->SetBool(GameUserSettingsSection, TEXT("bSupportsHDRDisplayOutput"), bSupportsHDRDisplayOutput, GGameUserSettingsIni);
	GConfig->SetBool(GameUserSettingsSection, TEXT("bSyncFrameRateLimitOnBoot"), bSyncFrameRateLimitOnBoot, GGameUserSettingsIni);
	// Writes this one ini to disk now; false keeps its contents cached in memory for later reads.
	GConfig->Flush(false, GGameUserSettingsIni);
}

void UGameUserSettings::Record(const TCHAR* Name, const FString& Arguments)
{
	// One entry per call, in call order and without merging repeats: SetShadowQuality with 3 adds
	// "SetShadowQuality(3)", and a second identical call adds it again.
	RecordedCalls.Add(FString::Printf(TEXT("%s(%s)"), Name, *Arguments));
}

// A preset leaves a single entry; it does not call the individual quality setters that follow.
void UGameUserSettings::SetQualityPreset(EQualityPreset Preset) { Record(TEXT("SetQualityPreset"), Enum(Preset)); }
// The value is neither clamped nor stored in a field, as in the quality setters below: -1 is
// recorded as -1.
void UGameUserSettings::SetAntiAliasingQuality(int32 Value) { Record(TEXT("SetAntiAliasingQuality"), Num(Value)); }
void UGameUserSettings::SetShadowQuality(int32 Value) { Record(TEXT("SetShadowQuality"), Num(Value)); }
void UGameUserSettings::SetVisualEffectQuality(int32 Value) { Record(TEXT("SetVisualEffectQuality"), Num(Value)); }
void UGameUserSettings::SetTextureQuality(int32 Value) { Record(TEXT("SetTextureQuality"), Num(Value)); }
void UGameUserSettings::SetLODQuality(int32 Value) { Record(TEXT("SetLODQuality"), Num(Value)); }
void UGameUserSettings::SetVolumetricFogQuality(int32 Value) { Record(TEXT("SetVolumetricFogQuality"), Num(Value)); }
void UGameUserSettings::SetLightingQuality(int32 Value) { Record(TEXT("SetLightingQuality"), Num(Value)); }
void UGameUserSettings::SetAmbientOcclusionQuality(int32 Value) { Record(TEXT("SetAmbientOcclusionQuality"), Num(Value)); }
void UGameUserSettings::SetCorvainEffectsQuality(int32 Value) { Record(TEXT("SetCorvainEffectsQuality"), Num(Value)); }

void UGameUserSettings::SetFrameRateLimit(float NewLimit)
{
	// The limit goes to a field as well as the log, so it can be read back without parsing
	// RecordedCalls.
	FrameRateLimit = NewLimit;
	Record(TEXT("SetFrameRateLimit"), Num(NewLimit));
}

void UGameUserSettings::SetVSyncEnabled(bool bEnable)
{
	bUseVSync = bEnable;
	Record(TEXT("SetVSyncEnabled"), Num(bEnable));
}

void UGameUserSettings::SetRaytracedReflectionsEnabled(bool bEnable) { Record(TEXT("SetRaytracedReflectionsEnabled"), Num(bEnable)); }
void UGameUserSettings::SetRaytracedShadowsEnabled(bool bEnable) { Record(TEXT("SetRaytracedShadowsEnabled"), Num(bEnable)); }
void UGameUserSettings::SetRaytracedAudioEnabled(bool bEnable) { Record(TEXT("SetRaytracedAudioEnabled"), Num(bEnable)); }
void UGameUserSettings::SetScreenSpaceReflectionEnabled(bool bEnable) { Record(TEXT("SetScreenSpaceReflectionEnabled"), Num(bEnable)); }
void UGameUserSettings::SetScreenOptimisation(EScreenOptimisation Value) { Record(TEXT("SetScreenOptimisation"), Enum(Value)); }
void UGameUserSettings::SetDynamicResolutionEnabled(bool bEnable) { Record(TEXT("SetDynamicResolutionEnabled"), Num(bEnable)); }

void UGameUserSettings::SetDynamicResMinScreenPercentage(float Percentage, bool bApply)
{
	// Several arguments are joined by commas without spaces: 50 with bApply true is recorded as
	// "50,1".
	Record(TEXT("SetDynamicResMinScreenPercentage"), Num(Percentage) + TEXT(",") + Num(bApply));
}

void UGameUserSettings::SetDynamicResTargetFramerate(float FrameRate) { Record(TEXT("SetDynamicResTargetFramerate"), Num(FrameRate)); }
void UGameUserSettings::SetVariableRateShadingMode(EVRSMode Mode) { Record(TEXT("SetVariableRateShadingMode"), Enum(Mode)); }
void UGameUserSettings::SetColorContrast(float Value) { Record(TEXT("SetColorContrast"), Num(Value)); }
void UGameUserSettings::SetUIContrast(float Value) { Record(TEXT("SetUIContrast"), Num(Value)); }

void UGameUserSettings::SetResolutionScaleNormalized(float NewScaleNormalized, bool bApply)
{
	// The field holds a percentage while the record keeps the normalized input: 0.75 stores 75 but
	// logs "0.75". Nothing limits the input to the range 0 to 1.
	ResolutionQuality = NewScaleNormalized * 100.0f;
	Record(TEXT("SetResolutionScaleNormalized"), Num(NewScaleNormalized) + TEXT(",") + Num(bApply));
}

void UGameUserSettings::SetDLSSMode(EDLSSMode Mode) { Record(TEXT("SetDLSSMode"), Enum(Mode)); }
void UGameUserSettings::SetDLSSSharpness(float Sharpness) { Record(TEXT("SetDLSSSharpness"), Num(Sharpness)); }
void UGameUserSettings::SetXeSSMode(EXeSSMode Mode) { Record(TEXT("SetXeSSMode"), Enum(Mode)); }
void UGameUserSettings::SetFSRMode(EFSRMode Mode) { Record(TEXT("SetFSRMode"), Enum(Mode)); }
void UGameUserSettings::SetNISMode(ENISMode Mode) { Record(TEXT("SetNISMode"), Enum(Mode)); }
void UGameUserSettings::SetUltrawideVideoSettings(EUltrawideVideoSettings Value) { Record(TEXT("SetUltrawideVideoSettings"), Enum(Value)); }
void UGameUserSettings::SetUltrawideCinematicVideoSettings(EUltrawideVideoSettings Value) { Record(TEXT("SetUltrawideCinematicVideoSettings"), Enum(Value)); }
void UGameUserSettings::SetUltrawideHUDSettings(EUltrawideHUDSettings Value) { Record(TEXT("SetUltrawideHUDSettings"), Enum(Value)); }
void UGameUserSettings::SetPerformanceHUDSettings(EUltrawideHUDSettings Value) { Record(TEXT("SetPerformanceHUDSettings"), Enum(Value)); }
void UGameUserSettings::SetFilmGrainSettings(float Value) { Record(TEXT("SetFilmGrainSettings"), Num(Value)); }
void UGameUserSettings::SetAltFireIndicatorSettings(bool bValue) { Record(TEXT("SetAltFireIndicatorSettings"), Num(bValue)); }
void UGameUserSettings::SetEmissiveIntensity(float Value) { Record(TEXT("SetEmissiveIntensity"), Num(Value)); }
void UGameUserSettings::SetDepthOfFieldQuality(int32 Value) { Record(TEXT("SetDepthOfFieldQuality"), Num(Value)); }
void UGameUserSettings::SetRayTracingShadowQuality(int32 Value) { Record(TEXT("SetRayTracingShadowQuality"), Num(Value)); }
void UGameUserSettings::SetRayTracingReflectionQuality(int32 Value) { Record(TEXT("SetRayTracingReflectionQuality"), Num(Value)); }

// The Apply functions change no fields; their entries show where in the sequence of setters an
// apply was requested.
void UGameUserSettings::ApplyNonResolutionSettings() { Record(TEXT("ApplyNonResolutionSettings")); }
void UGameUserSettings::ApplyContrastSetting() { Record(TEXT("ApplyContrastSetting")); }
void UGameUserSettings::ApplyUIContrastSetting() { Record(TEXT("ApplyUIContrastSetting")); }
void UGameUserSettings::ApplyDlssSharpnessSetting() { Record(TEXT("ApplyDlssSharpnessSetting")); }
void UGameUserSettings::ApplyDepthOfField() { Record(TEXT("ApplyDepthOfField")); }
void UGameUserSettings::ApplyDynResMinScaling() { Record(TEXT("ApplyDynResMinScaling")); }
void UGameUserSettings::ApplyFilmGrainSetting() { Record(TEXT("ApplyFilmGrainSetting")); }
void UGameUserSettings::ApplyMaxFramerateSetting() { Record(TEXT("ApplyMaxFramerateSetting")); }
void UGameUserSettings::ApplyResolutionScale() { Record(TEXT("ApplyResolutionScale")); }

void UGameUserSettings::RequestUIUpdate()
{
	// Only counted, not recorded, so UI refreshes do not appear among the entries in
	// RecordedCalls.
	++GUIUpdateRequests;
}

int32 UGameUserSettings::GetUIUpdateRequestCount()
{
	return GUIUpdateRequests;
}

void UGameUserSettings::SetScreenResolution(FIntPoint InResolution)
{
	// Changes the current resolution only. The confirmed copy stays as it was, so RevertVideoMode
	// can still undo this until ConfirmVideoMode runs.
	ScreenResolution = InResolution;
	Record(TEXT("SetScreenResolution"), Resolution(InResolution.X, InResolution.Y));
}

void UGameUserSettings::SetFullscreenMode(EWindowMode::Type InFullscreenMode)
{
	// Current mode only, with the same confirm or revert rule as the resolution.
	FullscreenMode = InFullscreenMode;
	Record(TEXT("SetFullscreenMode"), Enum(InFullscreenMode));
}

void UGameUserSettings::ApplyResolutionSettings(bool bCheckForCommandLineOverrides)
{
	Record(TEXT("ApplyResolutionSettings"), Num(bCheckForCommandLineOverrides));
}

void UGameUserSettings::RequestResolutionChange(int32 InResolutionX, int32 InResolutionY, EWindowMode::Type InWindowMode, bool bInDoOverrides)
{
	// Only the request is logged; ScreenResolution and FullscreenMode stay unchanged. 1280 by 720
	// with mode value 2 and no overrides gives "1280x720,2,0" as the arguments.
	Record(TEXT("RequestResolutionChange"), Resolution(InResolutionX, InResolutionY) + TEXT(",") + Enum(InWindowMode) + TEXT(",") + Num(bInDoOverrides));
}

void UGameUserSettings::RequestResolutionChangeWithAspectRatio(int32 InResolutionX, int32 InResolutionY, EWindowMode::Type InWindowMode, bool bInDoOverrides)
{
	// Same argument format as RequestResolutionChange, so only the name tells the two apart; the
	// size is logged exactly as passed.
	Record(TEXT("RequestResolutionChangeWithAspectRatio"),
		Resolution(InResolutionX, InResolutionY) + TEXT(",") + Enum(InWindowMode) + TEXT(",") + Num(bInDoOverrides));
}

void UGameUserSettings::ApplyPreferredFullscreenMode(EWindowMode::Type InWindowMode)
{
	// The window now is in that mode, and a confirmation keeps it.
	FullscreenMode = InWindowMode;
	Record(TEXT("ApplyPreferredFullscreenMode"), Enum(InWindowMode));
}

void UGameUserSettings::SetMonitorID(const FString& MonitorID)
{
	// The monitor is not part of the confirmed video mode, so a revert leaves it alone.
	MonitorIdentifier = MonitorID;
	Record(TEXT("SetMonitorID"), MonitorID);
}

void UGameUserSettings::SetWindowPosition(int32 InWindowPosX, int32 InWindowPosY)
{
	// Coordinates are kept as given, negative ones included, and a revert does not restore them.
	WindowPosX = InWindowPosX;
	WindowPosY = InWindowPosY;
	Record(TEXT("SetWindowPosition"), FString::Printf(TEXT("%d,%d"), InWindowPosX, InWindowPosY));
}

void UGameUserSettings::ConfirmVideoMode()
{
	// From here on a revert returns to these values, so confirming straight after a change makes
	// that change permanent for RevertVideoMode.
	LastConfirmedScreenResolution = ScreenResolution;
	LastConfirmedFullscreenMode = FullscreenMode;
	Record(TEXT("ConfirmVideoMode"));
}

void UGameUserSettings::RevertVideoMode()
{
	// With 1920x1080 confirmed and 2560x1440 set since, this brings back 1920x1080. Before any
	// confirmation it restores whatever the confirmed fields were initialized with. Only the
	// fields change; no apply call is made from here.
	ScreenResolution = LastConfirmedScreenResolution;
	FullscreenMode = LastConfirmedFullscreenMode;
	Record(TEXT("RevertVideoMode"));
}

void UGameUserSettings::EnableHDRDisplayOutput(bool bEnable, int32 DisplayNits)
{
	// HDR turns on only if the display supports it, but the record shows the request: asking for
	// true at 1000 nits on an unsupported display logs "1,1000" while the field stays false. The
	// nits value is kept only in the record.
	bHDROutputEnabled = bEnable && bSupportsHDRDisplayOutput;
	Record(TEXT("EnableHDRDisplayOutput"), Num(bEnable) + TEXT(",") + Num(DisplayNits));
}

EQualityPreset UGameUserSettings::GetClosestMatchingQualityPresetFromSystemCapabilities() const
{
	// The thresholds rise, so each test needs only an upper bound, and a value exactly on one
	// belongs to the higher preset: 2047 MB gives Low, 2048 Medium, 4096 High and 8192 Epic. A
	// reported size of 0 ends up as Low. Video memory alone decides, and the result is returned
	// without being applied.
	const int32 VideoMemoryInMB = FSystemCapabilities::GetVideoMemoryInMB();
	if (VideoMemoryInMB < 2048)
	{
		return EQualityPreset::Low;
	}
	if (VideoMemoryInMB < 4096)
	{
		return EQualityPreset::Medium;
	}
	return VideoMemoryInMB < 8192 ? EQualityPreset::High : EQualityPreset::Epic;
}
