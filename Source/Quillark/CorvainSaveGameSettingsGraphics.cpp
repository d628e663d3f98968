// The save game's graphics settings: the monitor, window and resolution, the quality presets and
// upscalers, ray tracing and post effects, the display's range and gamma, and the benchmark's results.
#include "CorvainSaveGame.h"

// The CPU, FPS and GPU figures and the results flag are four separate fields. Storing a figure
// does not raise the flag, so a finished benchmark needs a call for each.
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

// The sense is inverted: true means no bloom. A menu option worded as "bloom on" has to negate its
// value first.
void UCorvainSaveGame::SetBloomDisabled(bool NewValue)
{
	StoreSetting(bBloomDisabled, NewValue);
}

void UCorvainSaveGame::SetContrast(float NewValue)
{
	StoreSetting(Contrast, NewValue);
}

// RequestScreenSettingsChange works this index out again from the monitor, mode and resolution
// whenever it goes ahead, replacing what was set here.
void UCorvainSaveGame::SetCurrentAspectRatioIndex(int32 NewValue)
{
	StoreSetting(CurrentAspectRatioIndex, NewValue);
}

// Changes the stored ID without moving the window or updating PreviousMonitorID. Letter case is
// ignored here, but RequestScreenSettingsChange compares and looks up IDs case-sensitively, so a
// stored spelling that differs in case counts there as another monitor.
void UCorvainSaveGame::SetCurrentMonitorID(const FString& NewValue)
{
	StoreSettingIgnoringCase(CurrentMonitorID, NewValue);
}

// Does not reach the engine. If 1920x1080 is stored here first, a later
// RequestScreenSettingsChange for 1920x1080 sees no change of resolution, so use that method to
// change the actual screen.
void UCorvainSaveGame::SetCurrentResolution(const FIntPoint& NewValue)
{
	StoreSetting(CurrentResolution, NewValue);
}

// Like the resolution, this is the value RequestScreenSettingsChange compares against, so setting
// it beforehand hides the change of mode from that request.
void UCorvainSaveGame::SetCurrentWindowMode(ECorvainWindowedMode NewValue)
{
	StoreSetting(CurrentWindowMode, NewValue);
}

// Selecting this upscaler does not switch off FSR, NIS or XeSS, which have fields of their own. A
// caller that wants one at a time must set the others too.
void UCorvainSaveGame::SetDLSS(EDLSSMode NewValue)
{
	StoreSetting(DLSS, NewValue);
}

void UCorvainSaveGame::SetDLSSSharpness(float NewValue)
{
	StoreSetting(DLSSSharpness, NewValue);
}

// Separate from SetQualityPreset: the default and the current preset are stored side by side, and
// changing one leaves the other alone.
void UCorvainSaveGame::SetDefaultQualityPreset(EQualityPreset Preset)
{
	StoreSetting(DefaultQualityPreset, Preset);
}

// The default scale is likewise its own value and does not alter ResolutionQualityNormalized.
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

void UCorvainSaveGame::SetDisplayGamma(float NewValue)
{
	StoreSetting(DisplayGamma, NewValue);
}

void UCorvainSaveGame::SetDisplaySDR(float NewValue)
{
	StoreSetting(DisplaySDR, NewValue);
}

void UCorvainSaveGame::SetDynResMinScaling(float NewValue)
{
	StoreSetting(DynResMinScaling, NewValue);
}

void UCorvainSaveGame::SetDynamicRange(int32 NewValue)
{
	StoreSetting(DynamicRange, NewValue);
}

void UCorvainSaveGame::SetEmissiveIntensity(float NewValue)
{
	StoreSetting(EmissiveIntensity, NewValue);
}

void UCorvainSaveGame::SetFSR(EFSRMode NewValue)
{
	StoreSetting(FSR, NewValue);
}

void UCorvainSaveGame::SetFilmGrainSettings(float NewValue)
{
	StoreSetting(FilmGrainSettings, NewValue);
}

void UCorvainSaveGame::SetFramesPerSecLimit(float NewValue)
{
	StoreSetting(FramesPerSecLimit, NewValue);
}

void UCorvainSaveGame::SetHDREnabled(bool bNewValue)
{
	StoreSetting(bHDREnabled, bNewValue);
}

// Inverted like the bloom flag: true means no motion blur.
void UCorvainSaveGame::SetMotionBlurDisabled(bool NewValue)
{
	StoreSetting(bMotionBlurDisabled, NewValue);
}

void UCorvainSaveGame::SetNIS(ENISMode NewValue)
{
	StoreSetting(NIS, NewValue);
}

void UCorvainSaveGame::SetPerformanceAspectRatioPadding(float NewValue)
{
	StoreSetting(PerformanceAspectRatioPadding, NewValue);
}

// Hands on the preset alone. The individual quality settings, such as shadows and reflections, are
// not adjusted to match it here.
void UCorvainSaveGame::SetQualityPreset(EQualityPreset Preset)
{
	StoreSetting(QualityPreset, Preset);
}

// The quality level and the flag that enables ray-traced reflections are independent, so a level
// can be kept while the effect is off.
void UCorvainSaveGame::SetRayTracedReflectionQuality(int32 NewValue)
{
	StoreSetting(RayTracedReflectionQuality, NewValue);
}

void UCorvainSaveGame::SetRayTracedShadowQuality(int32 NewValue)
{
	StoreSetting(RayTracedShadowQuality, NewValue);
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

void UCorvainSaveGame::SetScreenOptimisation(EScreenOptimisation NewValue)
{
	StoreSetting(ScreenOptimisation, NewValue);
}

void UCorvainSaveGame::SetScreenSpaceReflectionEnabled(bool NewValue)
{
	StoreSetting(bScreenSpaceReflectionEnabled, NewValue);
}

// Cinematics have a value of their own beside SetUltrawideVideoSettings, though both use the same
// enum type, so mixing up the two calls would still compile.
void UCorvainSaveGame::SetUltrawideCinematicVideoSettings(EUltrawideVideoSettings NewValue)
{
	StoreSetting(UltrawideCinematicVideoSettings, NewValue);
}

void UCorvainSaveGame::SetUltrawideVideoSettings(EUltrawideVideoSettings NewValue)
{
	StoreSetting(UltrawideVideoSettings, NewValue);
}

void UCorvainSaveGame::SetVSyncEnabled(bool NewValue)
{
	StoreSetting(bVSyncEnabled, NewValue);
}

void UCorvainSaveGame::SetVrsMode(EVRSMode NewValue)
{
	StoreSetting(VrsMode, NewValue);
}

void UCorvainSaveGame::SetXeSS(EXeSSMode NewValue)
{
	StoreSetting(XeSS, NewValue);
}
