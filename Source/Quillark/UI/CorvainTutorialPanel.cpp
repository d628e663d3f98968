/*
 * Decides when the tutorial in the content slot shows, from a request counter and a cinematic flag
 * that the tick refreshes. Requests raise the Blueprint events only outside a cinematic; the tick
 * raises the matching one when a cinematic starts or stops.
 */
#include "UI/CorvainTutorialPanel.h"

#include "Components/ContentWidget.h"
#include "Game/Cinematics/CinematicsBlueprintLibrary.h"
#include "GameFramework/PlayerController.h"
#include "UI/CorvainTutorialWidget.h"

UCorvainTutorialWidget* UCorvainTutorialPanel::GetTutorialWidget() const
{
	return Content != nullptr ? Cast<UCorvainTutorialWidget>(Content->GetContent()) : nullptr;
}

void UCorvainTutorialPanel::ShowTutorial()
{
	// The count starts at 1, so a hide then a show runs 1, 0, 1 and raises each event once, while
	// a further show gives 2 and raises nothing.
	++ShowCount;
	if (ShowCount == 1 && !bCinematicRunning)
	{
		ReceiveShowTutorial();
	}
}

void UCorvainTutorialPanel::HideTutorial()
{
	--ShowCount;
	if (ShowCount == 0 && !bCinematicRunning)
	{
		ReceiveHideTutorial();
	}
}

void UCorvainTutorialPanel::NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry)
{
	Super::NativeEnterScreen(Entry, bFreshEntry);
	if (UCorvainTutorialWidget* Tutorial = bFreshEntry ? GetTutorialWidget() : nullptr)
	{
		Tutorial->OnStartTutorial();
	}
}

void UCorvainTutorialPanel::NativeTickScreen(float DeltaTime, bool bTopmost)
{
	Super::NativeTickScreen(DeltaTime, bTopmost);
	const bool bRunning = UCinematicsBlueprintLibrary::IsCinematicRunning(GetOwningPlayer());
	if (bRunning == bCinematicRunning)
	{
		return;
	}
	bCinematicRunning = bRunning;
	if (ShowCount <= 0)
	{
		return;
	}
	if (bRunning)
	{
		ReceiveHideTutorial();
	}
	else
	{
		ReceiveShowTutorial();
	}
}

void UCorvainTutorialPanel::EndTutorial()
{
	UCorvainTutorialWidget* Tutorial = GetTutorialWidget();
	if (Tutorial != nullptr && GetOwningPlayer() != nullptr)
	{
		Tutorial->OnEndTutorial();
		OnTutorialComplete.Broadcast(this);
		OnTutorialComplete.Clear();
	}
	// The screen is popped even when no tutorial or owning player was found.
	PopScreenUntilName(NAME_None, 0);
}
