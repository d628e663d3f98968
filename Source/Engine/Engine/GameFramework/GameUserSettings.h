#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameFramework/GameUserSettingsTypes.h"
#include "GameUserSettings.generated.h"

namespace EWindowMode
{
	// The engine's window modes, numbered as the game's own window-mode enumeration.
	enum Type : uint8
	{
		Fullscreen = 0,
		WindowedFullscreen = 1,
		Windowed = 2,
	};
}

/**
 * The user's machine settings, loaded from and saved to the "GameUserSettings" configuration
 * (section "/Script/Engine.GameUserSettings"), with the engine build's graphics, upscaler,
 * ultra-wide and monitor settings.
 *
 * This engine runs headless: nothing reaches a renderer or a window. Every setter and apply call
 * stores its value and is appended, as "Name(arguments)", to the call record, so that tests read
 * back what the game asked for and in which order (GetRecordedCalls, ResetRecording). Numbers are
 * recorded with "%g" (floats) or "%d", booleans as 0/1, resolutions as "WxH". The display values
 * (desktop resolution, refresh rate, HDR support) are what the configuration or a test says.
 */
UCLASS(Config = GameUserSettings, BlueprintType)
class ENGINE_API UGameUserSettings : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Settings")
	FIntPoint GetDesktopResolution() const { return FIntPoint(DesktopResolutionSizeX, DesktopResolutionSizeY); }

	UFUNCTION(BlueprintCallable, Category = "Settings")
	float GetDisplayRefreshRate() const { return DisplayRefreshRate; }

	UFUNCTION(BlueprintCallable, Category = "Settings")
	bool SupportsHDRDisplayOutput() const { return bSupportsHDRDisplayOutput; }

	// Whether level streaming favours a spinning disk: visibility changes are flushed at once
	// instead of spread over frames, and a teleport streams a larger box round its destination.
	// Off unless the user settings' "bUseHDDOptimizations" says so (read by LoadSettings).
	static bool GetUseHDDOptimizations();
	static void SetUseHDDOptimizations(bool bUse);

	// Whether the frame-rate limit is to follow the display's v-sync cap on the next boot.
	bool ShouldSyncFrameRateLimitOnBoot() const { return bSyncFrameRateLimitOnBoot; }
	void DisableSyncFrameRateLimitOnBoot() { bSyncFrameRateLimitOnBoot = false; }
	// The frame-rate limit the display's refresh rate allows.
	float GetVsyncCappedFrameRateLimit() const { return DisplayRefreshRate; }

	UFUNCTION(BlueprintCallable, Category = "Settings")
	void LoadSettings(bool bForceReload = false);

	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SaveSettings();

	int32 GetSaveCount() const { return SaveCount; }

	// Quality levels and graphics features.
	void SetQualityPreset(EQualityPreset Preset);
	void SetAntiAliasingQuality(int32 Value);
	void SetShadowQuality(int32 Value);
	void SetVisualEffectQuality(int32 Value);
	void SetTextureQuality(int32 Value);
	void SetLODQuality(int32 Value);
	void SetVolumetricFogQuality(int32 Value);
	void SetLightingQuality(int32 Value);
	void SetAmbientOcclusionQuality(int32 Value);
	void SetCorvainEffectsQuality(int32 Value);
	void SetFrameRateLimit(float NewLimit);
	float GetFrameRateLimit() const { return FrameRateLimit; }
	void SetVSyncEnabled(bool bEnable);
	bool IsVSyncEnabled() const { return bUseVSync; }
	void SetRaytracedReflectionsEnabled(bool bEnable);
	void SetRaytracedShadowsEnabled(bool bEnable);
	void SetRaytracedAudioEnabled(bool bEnable);
	void SetScreenSpaceReflectionEnabled(bool bEnable);
	void SetScreenOptimisation(EScreenOptimisation Value);
	void SetDynamicResolutionEnabled(bool bEnable);
	void SetDynamicResMinScreenPercentage(float Percentage, bool bApply);
	void SetDynamicResTargetFramerate(float FrameRate);
	void SetVariableRateShadingMode(EVRSMode Mode);
	void SetColorContrast(float Value);
	void SetUIContrast(float Value);
	void SetResolutionScaleNormalized(float NewScaleNormalized, bool bApply);
	// The last resolution scale set, in percent.
	float GetResolutionQuality() const { return ResolutionQuality; }
	void SetDLSSMode(EDLSSMode Mode);
	void SetDLSSSharpness(float Sharpness);
	void SetXeSSMode(EXeSSMode Mode);
	void SetFSRMode(EFSRMode Mode);
	void SetNISMode(ENISMode Mode);
	void SetUltrawideVideoSettings(EUltrawideVideoSettings Value);
	void SetUltrawideCinematicVideoSettings(EUltrawideVideoSettings Value);
	void SetUltrawideHUDSettings(EUltrawideHUDSettings Value);
	void SetPerformanceHUDSettings(EUltrawideHUDSettings Value);
	void SetFilmGrainSettings(float Value);
	void SetAltFireIndicatorSettings(bool bValue);
	void SetEmissiveIntensity(float Value);
	void SetDepthOfFieldQuality(int32 Value);
	void SetRayTracingShadowQuality(int32 Value);
	void SetRayTracingReflectionQuality(int32 Value);

	// Applying parts of the settings to the (absent) renderer.
	void ApplyNonResolutionSettings();
	void ApplyContrastSetting();
	void ApplyUIContrastSetting();
	void ApplyDlssSharpnessSetting();
	void ApplyDepthOfField();
	void ApplyDynResMinScaling();
	void ApplyFilmGrainSetting();
	void ApplyMaxFramerateSetting();
	void ApplyResolutionScale();
	static void RequestUIUpdate();

	// Resolution, window mode and monitor.
	void SetScreenResolution(FIntPoint Resolution);
	FIntPoint GetScreenResolution() const { return ScreenResolution; }
	void SetFullscreenMode(EWindowMode::Type InFullscreenMode);
	EWindowMode::Type GetFullscreenMode() const { return FullscreenMode; }
	void ApplyResolutionSettings(bool bCheckForCommandLineOverrides);
	void RequestResolutionChange(int32 InResolutionX, int32 InResolutionY, EWindowMode::Type InWindowMode, bool bInDoOverrides);
	void RequestResolutionChangeWithAspectRatio(int32 InResolutionX, int32 InResolutionY, EWindowMode::Type InWindowMode, bool bInDoOverrides);
	void ApplyPreferredFullscreenMode(EWindowMode::Type InWindowMode);
	void SetMonitorID(const FString& MonitorID);
	const FString& GetMonitorID() const { return MonitorIdentifier; }
	void SetWindowPosition(int32 WindowPosX, int32 WindowPosY);
	FIntPoint GetWindowPosition() const { return FIntPoint(WindowPosX, WindowPosY); }
	// The video mode in use becomes the one a revert returns to.
	void ConfirmVideoMode();
	void RevertVideoMode();
	FIntPoint GetLastConfirmedScreenResolution() const { return LastConfirmedScreenResolution; }
	EWindowMode::Type GetLastConfirmedFullscreenMode() const { return LastConfirmedFullscreenMode; }
	// The native aspect ratio of the monitor in use, and its inverse.
	float NativeAspectRatio = 1.7777778f;
	float NativeAspectRatioInverse = 0.5625f;

	// HDR output.
	void EnableHDRDisplayOutput(bool bEnable, int32 DisplayNits = 1000);
	bool IsHDREnabled() const { return bHDROutputEnabled; }

	// Preset detection: the preset that suits the gathered system capabilities (by video memory:
	// under 2 GiB Low, under 4 GiB Medium, under 8 GiB High, else Epic); the engine build caches it.
	EQualityPreset GetClosestMatchingQualityPresetFromSystemCapabilities() const;
	EQualityPreset OptimalQualityPresetCached = EQualityPreset::Epic;
	EScreenOptimisation RecommendedScreenOptimisation = EScreenOptimisation::None;
	float RecommendedResolutionScale = 100.0f;

	// Every call in order, as "Name(arguments)".
	const TArray<FString>& GetRecordedCalls() const { return RecordedCalls; }
	void ResetRecording() { RecordedCalls.Reset(); }
	static int32 GetUIUpdateRequestCount();

	UPROPERTY(Config)
	int32 DesktopResolutionSizeX = 1920;

	UPROPERTY(Config)
	int32 DesktopResolutionSizeY = 1080;

	UPROPERTY(Config)
	float DisplayRefreshRate = 60.0f;

	UPROPERTY(Config)
	bool bSupportsHDRDisplayOutput = false;

	UPROPERTY(Config)
	bool bSyncFrameRateLimitOnBoot = false;

private:
	void Record(const TCHAR* Name, const FString& Arguments = FString());

	int32 SaveCount = 0;
	TArray<FString> RecordedCalls;
	float FrameRateLimit = 0.0f;
	bool bUseVSync = false;
	float ResolutionQuality = 100.0f;
	bool bHDROutputEnabled = false;
	FIntPoint ScreenResolution = FIntPoint(1920, 1080);
	EWindowMode::Type FullscreenMode = EWindowMode::Fullscreen;
	FIntPoint LastConfirmedScreenResolution = FIntPoint(1920, 1080);
	EWindowMode::Type LastConfirmedFullscreenMode = EWindowMode::Fullscreen;
	FString MonitorIdentifier;
	int32 WindowPosX = -1;
	int32 WindowPosY = -1;
};
