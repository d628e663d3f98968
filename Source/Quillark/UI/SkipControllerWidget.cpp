/*
 * Runs a skip request for as long as the widget is constructed, and on each delayed tick passes
 * its state to the Blueprint before announcing a completed skip.
 */
#include "UI/SkipControllerWidget.h"

#include "Game/Cinematics/CinematicSkipRequest.h"

namespace
{
	constexpr float PromptFadeDuration = 0.25f;
}

USkipControllerWidget::USkipControllerWidget()
{
	SetDelayTickInterval(1.f / 30.f);
}

// Defined here because TUniquePtr needs the complete FCinematicSkipRequest to delete it, and the
// header only forward-declares that type.
USkipControllerWidget::~USkipControllerWidget() = default;

void USkipControllerWidget::NativeConstruct()
{
	Super::NativeConstruct();
	SkipRequest = MakeUnique<FCinematicSkipRequest>(GetOwningPlayer(), SkipDuration, PromptFadeDuration);
}

void USkipControllerWidget::NativeDestruct()
{
	SkipRequest.Reset();
	Super::NativeDestruct();
}

bool USkipControllerWidget::DelayTick(float DeltaTime)
{
	if (SkipRequest.IsValid())
	{
		// Update comes first, so the values passed on below belong to this tick.
		const bool bTriggered = SkipRequest->Update(DeltaTime, bSkipEnabled, bSkippable);
		ReceiveUpdateSkipState(SkipRequest->bSkipHeld, SkipRequest->bSkipTriggered, SkipRequest->GetSkipPercentage(), SkipRequest->GetSkipOpacity());
		if (bTriggered)
		{
			OnSkip.Broadcast(this);
		}
	}
	return Super::DelayTick(DeltaTime);
}
