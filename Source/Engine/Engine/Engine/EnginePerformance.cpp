#include "ChartCreation.h"
#include "Engine/Engine.h"
#include "HAL/PlatformTime.h"
#include "Private/FrameTimes.h"
#include "RHI/DynamicRHI.h"
#include "RenderCore.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnginePerformance, Log, All);

float GAverageFPS = 0.f;
float GAverageMS = 0.f;

namespace
{
// The averages cover whole windows of this length once the first has passed.
constexpr double AverageWindowLength = 1.0;
// A second of fixed steps sums to a hair under or over 1.0: the line waits for the frame past it.
constexpr double StatUnitPeriod = 1.0 + 1e-6;
}

void UEngine::AddPerformanceDataConsumer(TSharedPtr<IPerformanceDataConsumer> Consumer)
{
	if (!Consumer || PerformanceConsumers.Contains(Consumer))
	{
		return;
	}
	PerformanceConsumers.Add(Consumer);
	Consumer->StartCharting();
}

void UEngine::RemovePerformanceDataConsumer(TSharedPtr<IPerformanceDataConsumer> Consumer)
{
	const int32 Index = Consumer ? PerformanceConsumers.IndexOfByKey(Consumer) : INDEX_NONE;
	if (Index == INDEX_NONE)
	{
		return;
	}
	// During the frame's calls the slot is emptied, not removed, so the walk keeps its place.
	if (bDispatchingPerformanceData)
	{
		PerformanceConsumers[Index].Reset();
		bPerformanceConsumerRemoved = true;
	}
	else
	{
		PerformanceConsumers.RemoveAt(Index);
	}
	Consumer->StopCharting();
}

void UEngine::TickPerformanceMonitoring(float DeltaSeconds)
{
	AdvanceUnmeasuredFrameTimes();

	AverageWindowSeconds += DeltaSeconds;
	++AverageWindowFrames;
	const bool bWindowDone = AverageWindowSeconds >= AverageWindowLength;
	if ((bWindowDone || GAverageMS == 0.f) && AverageWindowSeconds > 0.0)
	{
		GAverageMS = static_cast<float>(AverageWindowSeconds * 1000.0 / AverageWindowFrames);
		GAverageFPS = static_cast<float>(AverageWindowFrames / AverageWindowSeconds);
	}
	if (bWindowDone)
	{
		AverageWindowSeconds = 0.0;
		AverageWindowFrames = 0;
	}

	FFrameData Frame;
	Frame.TrueDeltaSeconds = DeltaSeconds;
	Frame.GameThreadTimeSeconds = FPlatformTime::ToSeconds(GGameThreadTime);
	Frame.RenderThreadTimeSeconds = FPlatformTime::ToSeconds(GRenderThreadTime);
	Frame.RHIThreadTimeSeconds = FPlatformTime::ToSeconds(GRHIThreadTime);
	Frame.GPUTimeSeconds = FPlatformTime::ToSeconds(GDynamicRHI->RHIGetGPUFrameCycles(0));

	bDispatchingPerformanceData = true;
	const int32 Count = PerformanceConsumers.Num();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Held for the call: a consumer that removes itself lives until it returns.
		const TSharedPtr<IPerformanceDataConsumer> Consumer = PerformanceConsumers[Index];
		if (Consumer)
		{
			Consumer->ProcessFrame(Frame);
		}
	}
	bDispatchingPerformanceData = false;
	if (bPerformanceConsumerRemoved)
	{
		PerformanceConsumers.RemoveAll([](const TSharedPtr<IPerformanceDataConsumer>& Consumer) { return !Consumer; });
		bPerformanceConsumerRemoved = false;
	}

	if (!IsStatShown(FName(TEXT("unit"))))
	{
		StatUnitSeconds = 0.0;
		return;
	}
	StatUnitSeconds += DeltaSeconds;
	if (StatUnitSeconds >= StatUnitPeriod)
	{
		StatUnitSeconds -= 1.0;
		UE_LOG(LogEnginePerformance, Log, TEXT("Stat unit: Frame %.2f ms, Game %.2f ms, Draw %.2f ms, GPU %.2f ms, RHIT %.2f ms"), Frame.TrueDeltaSeconds * 1000.0, Frame.GameThreadTimeSeconds * 1000.0,
			Frame.RenderThreadTimeSeconds * 1000.0, Frame.GPUTimeSeconds * 1000.0, Frame.RHIThreadTimeSeconds * 1000.0);
	}
}
