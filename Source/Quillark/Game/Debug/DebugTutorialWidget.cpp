/*
 * Counts a started tutorial down in its tick and ends it at zero; a negative TimeLeft means none
 * is running, so later ticks do not end it again.
 */
#include "Game/Debug/DebugTutorialWidget.h"

void UDebugTutorialWidget::InstallContentLogic()
{
	StaticClass()->SetScriptOverride(TEXT("OnStartTutorial"), [](UObject* Self, void*) {
		UDebugTutorialWidget* Tutorial = static_cast<UDebugTutorialWidget*>(Self);
		Tutorial->TimeLeft = Tutorial->ShowSeconds;
	});
}

void UDebugTutorialWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (TimeLeft < 0.f)
	{
		return;
	}
	TimeLeft -= InDeltaTime;
	if (TimeLeft <= 0.f)
	{
		TimeLeft = -1.f;
		EndTutorial();
	}
}
