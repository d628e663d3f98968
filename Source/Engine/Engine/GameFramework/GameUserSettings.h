#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameUserSettings.generated.h"

// The user's machine settings, loaded from and saved to the "GameUserSettings" configuration
// (section "/Script/Engine.GameUserSettings"). This engine runs
// headless: the display values are what the configuration says, not what a monitor reports.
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
	int32 SaveCount = 0;
};
