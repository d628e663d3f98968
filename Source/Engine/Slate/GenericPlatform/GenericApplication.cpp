#include "GenericPlatform/GenericApplication.h"

#include "Framework/Application/SlateApplication.h"

namespace
{
	FMonitorInfo MakeDefaultMonitor()
	{
		FMonitorInfo Monitor;
		Monitor.Name = TEXT("Generic PnP Monitor");
		Monitor.DeviceName = TEXT("\\\\.\\DISPLAY1");
		Monitor.ID = TEXT("MONITOR\\GEN0001");
		Monitor.NativeWidth = 1920;
		Monitor.NativeHeight = 1080;
		Monitor.DisplayRect = FPlatformRect(0, 0, 1920, 1080);
		Monitor.WorkArea = FPlatformRect(0, 0, 1920, 1040);
		Monitor.bIsPrimary = true;
		Monitor.DPI = 96;
		return Monitor;
	}

	FDisplayMetrics& PlatformMetrics()
	{
		static FDisplayMetrics Metrics = FDisplayMetrics::MakeFromMonitors({MakeDefaultMonitor()});
		return Metrics;
	}

	TMap<FString, TArray<FIntPoint>>& PlatformFullscreenResolutions()
	{
		static TMap<FString, TArray<FIntPoint>> Resolutions;
		return Resolutions;
	}
}

void FDisplayMetrics::RebuildDisplayMetrics(FDisplayMetrics& OutDisplayMetrics)
{
	OutDisplayMetrics = PlatformMetrics();
}

void FDisplayMetrics::SetPlatformDisplayMetrics(const FDisplayMetrics& Metrics)
{
	PlatformMetrics() = Metrics;
	FSlateApplication::Get().OnDisplayMetricsChanged().Broadcast(Metrics);
}

void FDisplayMetrics::ResetPlatformDisplayMetrics()
{
	PlatformMetrics() = MakeFromMonitors({MakeDefaultMonitor()});
	PlatformFullscreenResolutions().Empty();
}

void FDisplayMetrics::SetPlatformFullscreenResolutions(const FString& DeviceName, const TArray<FIntPoint>& Resolutions)
{
	PlatformFullscreenResolutions().Add(DeviceName, Resolutions);
}

TArray<FIntPoint> FDisplayMetrics::GetPlatformFullscreenResolutions(const FString& DeviceName)
{
	const TArray<FIntPoint>* Found = PlatformFullscreenResolutions().Find(DeviceName);
	return Found ? *Found : TArray<FIntPoint>();
}

FDisplayMetrics FDisplayMetrics::MakeFromMonitors(const TArray<FMonitorInfo>& Monitors)
{
	FDisplayMetrics Metrics;
	Metrics.MonitorInfo = Monitors;
	for (const FMonitorInfo& Monitor : Monitors)
	{
		Metrics.VirtualDisplayRect.Left = FMath::Min(Metrics.VirtualDisplayRect.Left, Monitor.DisplayRect.Left);
		Metrics.VirtualDisplayRect.Top = FMath::Min(Metrics.VirtualDisplayRect.Top, Monitor.DisplayRect.Top);
		Metrics.VirtualDisplayRect.Right = FMath::Max(Metrics.VirtualDisplayRect.Right, Monitor.DisplayRect.Right);
		Metrics.VirtualDisplayRect.Bottom = FMath::Max(Metrics.VirtualDisplayRect.Bottom, Monitor.DisplayRect.Bottom);
		if (Monitor.bIsPrimary)
		{
			Metrics.PrimaryDisplayWidth = Monitor.DisplayRect.Right - Monitor.DisplayRect.Left;
			Metrics.PrimaryDisplayHeight = Monitor.DisplayRect.Bottom - Monitor.DisplayRect.Top;
			Metrics.PrimaryDisplayWorkAreaRect = Monitor.WorkArea;
		}
	}
	return Metrics;
}
