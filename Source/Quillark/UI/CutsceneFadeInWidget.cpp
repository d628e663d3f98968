/*
 * Drives the overlay's fade and hands its opacity to Blueprint. NativeTick latches a sign of
 * skipping in bSkipInputSeen; DelayTick steps the fade with that latch and then clears it. Prompt
 * visibility comes from SkipController when it is valid, otherwise from whether a cinematic runs.
 */
#include "UI/CutsceneFadeInWidget.h"

#include "CorvainMultiplayerStatics.h"
#include "Game/Cinematics/CinematicSkipRequest.h"
#include "Game/Cinematics/CinematicsBlueprintLibrary.h"
#include "GameFramework/PlayerController.h"
#include "UI/SkipControllerWidget.h"

namespace
{
	// Buttons that read as an attempt to skip, besides the action's own keys.
	const FKey SkipLikeButtons[] = {
		FKey(TEXT("Gamepad_FaceButton_Bottom")), FKey(TEXT("Gamepad_FaceButton_Right")), FKey(TEXT("Gamepad_FaceButton_Left")), FKey(TEXT("Gamepad_FaceButton_Top")),
		FKey(TEXT("Gamepad_DPad_Up")), FKey(TEXT("Gamepad_DPad_Down")), FKey(TEXT("Gamepad_DPad_Left")), FKey(TEXT("Gamepad_DPad_Right")),
	};
}

bool UCutsceneFadeInWidget::IsSkipInputDown() const
{
	const APlayerController* Player = GetOwningPlayer();
	if (Player == nullptr)
	{
		return false;
	}
	if (FCinematicSkipRequest::IsAnySkipKeyDown(*Player))
	{
		return true;
	}
	for (const FKey& Key : SkipLikeButtons)
	{
		if (Player->IsInputKeyDown(Key))
		{
			return true;
		}
	}
	return false;
}

bool UCutsceneFadeInWidget::IsPromptVisible() const
{
	if (IsValid(SkipController))
	{
		const FCinematicSkipRequest* Request = SkipController->GetSkipRequest();
		// Any opacity above zero counts, so a prompt that is still fading is already visible here.
		return Request != nullptr && Request->GetSkipOpacity() > 0.f;
	}
	return UCinematicsBlueprintLibrary::IsCinematicRunning(GetOwningPlayer());
}

void UCutsceneFadeInWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	// Once set, the latch holds until DelayTick, so a short press between two delayed ticks is not
	// lost.
	if (!bSkipInputSeen)
	{
		bSkipInputSeen = IsValid(SkipController) ? IsPromptVisible() : IsSkipInputDown();
		if (bSkipInputSeen)
		{
			UpdateFade(InDeltaTime);
		}
	}
	Super::NativeTick(MyGeometry, InDeltaTime);
}

bool UCutsceneFadeInWidget::DelayTick(float DeltaTime)
{
	UpdateFade(DeltaTime);
	// Cleared only after the fade has used it; clearing it earlier would discard what NativeTick
	// saw.
	bSkipInputSeen = false;
	return Super::DelayTick(DeltaTime);
}

float UCutsceneFadeInWidget::GetOpacity() const
{
	return FCinematicSkipRequest::LimitedRatio(FadeTime, FadeDuration);
}

void UCutsceneFadeInWidget::UpdateFade(float DeltaTime)
{
	if (GetOwningPlayer() != nullptr)
	{
		const bool bPromptVisible = IsPromptVisible();
		bool bShow = bSkipInputSeen && bPromptVisible && (!MultiplayerOnly || UCorvainMultiplayerStatics::IsMultiplayer(this));
		// Overrides the prompt, the latch and the co-op condition alike.
		if (AlwaysVisible)
		{
			bShow = true;
		}
		else if (!bPromptVisible)
		{
			// Resetting to hidden before the step makes the overlay vanish at once instead of
			// fading out.
			FadeTime = 0.f;
			FadeState = 0;
		}
		FCinematicSkipRequest::StepFade(FadeState, FadeTime, FadeDuration, DeltaTime, bShow);
	}
	RecieveUpdatedFadeState(GetOpacity());
}
