#pragma once

#include "CoreMinimal.h"
#include "Delegates/IDelegateInstance.h"
#include "UObject/Object.h"
#include "CorvainPerformanceOverlay.generated.h"

class FCorvainPerformanceOverlayTracker;
struct FColor;
struct FCorvainPerformanceOverlayFrame;

/**
 * An ImGui window across the top of the screen with the last 600 frames' frame, game-thread,
 * render-thread and GPU times and dropped frames: minimum, maximum, average and a bar of the share
 * of frames within, near and over the 60 Hz budget. Owned by the game instance; off unless the
 * setting ([/Script/Quillark.CorvainPerformanceOverlay] bEnabled) or the host option -PerfOverlay
 * switches it on before Initialize, which then also turns the ImGui host's frames on.
 */
UCLASS()
class QUILLARK_API UCorvainPerformanceOverlay : public UObject
{
	GENERATED_BODY()

public:
	static UCorvainPerformanceOverlay* Get(const UObject* WorldContextObject);

	// The setting, then the host option; read by the game instance before Initialize.
	void ReadSettings();
	void Initialize();
	void Shutdown();
	virtual void BeginDestroy() override;

	bool IsInitialized() const { return bInitialized; }
	TSharedPtr<FCorvainPerformanceOverlayTracker> GetPerformanceTracker() const { return PerformanceTracker; }

	bool bEnabled = false;

protected:
	UFUNCTION()
	void DrawOverlay();

	void DrawBucketBar(const TArray<float>& Counts, const TArray<FColor>& Colours);

private:
	void DrawMetricRow(const TCHAR* Label, float (*Value)(const FCorvainPerformanceOverlayFrame&), const float (&Thresholds)[3], bool bShowTotal);

	TSharedPtr<FCorvainPerformanceOverlayTracker> PerformanceTracker;
	FDelegateHandle DrawHandle;
	bool bInitialized = false;
	int32 DrawnFrames = 0;
	// A row's bucket counts, kept so that a frame's drawing allocates nothing.
	TArray<float> BucketCounts;
};
