/*
 * Replaces the listed content events on the test screen's class with counters, which tests read
 * through Count.
 */
#include "PhotoModeTestTypes.h"

void UTestPhotoModeMenu::CountEvents()
{
	const TCHAR* const Counted[] = {TEXT("InputLeft"), TEXT("InputRight"), TEXT("InputUp"), TEXT("InputDown"), TEXT("InputTabLeft"), TEXT("InputTabRight"),
		TEXT("ActionToggleUI"), TEXT("ActionToggleAdjustments"), TEXT("ActionToggleGrid"), TEXT("ActionResetCurrentTabSettings"), TEXT("StartScreenshot"),
		TEXT("ScreenshotFinishedBP")};
	for (const TCHAR* Event : Counted)
	{
		const FString Name(Event);
		// The name is captured by value because the override outlives this loop; Self picks the
		// instance whose map is counted.
		StaticClass()->SetScriptOverride(Event, [Name](UObject* Self, void*) { ++static_cast<UTestPhotoModeMenu*>(Self)->Events.FindOrAdd(Name); });
	}
}
