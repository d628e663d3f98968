#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

struct FPlatformRect
{
	int32 Left = 0;
	int32 Top = 0;
	int32 Right = 0;
	int32 Bottom = 0;

	FPlatformRect() = default;
	FPlatformRect(int32 InLeft, int32 InTop, int32 InRight, int32 InBottom)
		: Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom)
	{
	}
};

// One monitor as the platform reports it.
struct FMonitorInfo
{
	// Shown to the user.
	FString Name;
	// What the fullscreen-resolution query of a display device takes.
	FString DeviceName;
	// The monitor's stable identifier.
	FString ID;
	int32 NativeWidth = 0;
	int32 NativeHeight = 0;
	FPlatformRect DisplayRect;
	FPlatformRect WorkArea;
	bool bIsPrimary = false;
	int32 DPI = 0;
};

/**
 * The platform's monitors. This engine runs headless: the platform's metrics are what a test set
 * with SetPlatformDisplayMetrics, by default one primary 1920x1080 monitor. Setting them raises the
 * platform application's display-metrics-changed event (FSlateApplication::OnDisplayMetricsChanged).
 */
struct SLATE_API FDisplayMetrics
{
	int32 PrimaryDisplayWidth = 0;
	int32 PrimaryDisplayHeight = 0;
	TArray<FMonitorInfo> MonitorInfo;
	FPlatformRect PrimaryDisplayWorkAreaRect;
	FPlatformRect VirtualDisplayRect;
	FVector2D TitleSafePaddingSize = FVector2D(0.0f, 0.0f);
	FVector2D ActionSafePaddingSize = FVector2D(0.0f, 0.0f);

	// The platform's current metrics.
	static void RebuildDisplayMetrics(FDisplayMetrics& OutDisplayMetrics);

	static void SetPlatformDisplayMetrics(const FDisplayMetrics& Metrics);
	static void ResetPlatformDisplayMetrics();
	// The fullscreen resolutions a display device offers (ascending), empty unless set.
	static void SetPlatformFullscreenResolutions(const FString& DeviceName, const TArray<FIntPoint>& Resolutions);
	static TArray<FIntPoint> GetPlatformFullscreenResolutions(const FString& DeviceName);
	// One monitor per entry, with primary width and height taken from the primary one.
	static FDisplayMetrics MakeFromMonitors(const TArray<FMonitorInfo>& Monitors);
};

DECLARE_MULTICAST_DELEGATE_OneParam(FOnDisplayMetricsChanged, const FDisplayMetrics&);
