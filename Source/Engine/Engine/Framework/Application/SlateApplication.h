#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "GenericPlatform/GenericApplication.h"

class SWindow;

// The colour-vision-deficiency types of the Slate renderer's post-process.
enum class EColorVisionDeficiency : uint8
{
	NormalVision = 0,
	Deuteranope = 1,
	Protanope = 2,
	Tritanope = 3,
};

/**
 * The Slate renderer. Headless: nothing is drawn; the colour-vision-deficiency setting is kept
 * (and counted) so that tests read back what the game asked for.
 */
class ENGINE_API FSlateRenderer
{
public:
	void SetColorVisionDeficiencyType(EColorVisionDeficiency Type, int32 Severity, bool bCorrectDeficiency, bool bShowCorrectionWithDeficiency);

	EColorVisionDeficiency GetColorVisionDeficiencyType() const { return DeficiencyType; }
	int32 GetColorVisionDeficiencySeverity() const { return DeficiencySeverity; }
	bool IsCorrectingDeficiency() const { return bCorrectDeficiency; }
	bool IsShowingCorrectionWithDeficiency() const { return bShowCorrectionWithDeficiency; }
	int32 GetColorVisionDeficiencyChangeCount() const { return ChangeCount; }
	void ResetRecording();

	// Raised after a window's back buffer was resized (the renderer rebuilt it); headless only a
	// test raises it.
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnPostResizeWindowBackBuffer, void*);
	FOnPostResizeWindowBackBuffer& OnPostResizeWindowBackBuffer() { return PostResizeWindowBackBuffer; }

private:
	EColorVisionDeficiency DeficiencyType = EColorVisionDeficiency::NormalVision;
	int32 DeficiencySeverity = 0;
	bool bCorrectDeficiency = false;
	bool bShowCorrectionWithDeficiency = false;
	int32 ChangeCount = 0;
	FOnPostResizeWindowBackBuffer PostResizeWindowBackBuffer;
};

// The process-wide Slate application; it owns the renderer.
class ENGINE_API FSlateApplication
{
public:
	static FSlateApplication& Get();
	static bool IsInitialized() { return true; }

	FSlateRenderer* GetRenderer() { return &Renderer; }

	// The platform application's events: new display metrics, and monitors rearranged.
	FOnDisplayMetricsChanged& OnDisplayMetricsChanged() { return DisplayMetricsChanged; }
	FSimpleMulticastDelegate& OnMonitorsRearranged() { return MonitorsRearranged; }

	// The game's window; none in a headless run unless a test makes one.
	TSharedPtr<SWindow> GetActiveTopLevelWindow() const { return TopLevelWindow; }
	void SetActiveTopLevelWindow(TSharedPtr<SWindow> Window) { TopLevelWindow = Window; }

private:
	FSlateRenderer Renderer;
	TSharedPtr<SWindow> TopLevelWindow;
	FOnDisplayMetricsChanged DisplayMetricsChanged;
	FSimpleMulticastDelegate MonitorsRearranged;
};
