/*
 * Turns polled Skip keys into a single skip signal and the values for its prompt. Update advances
 * the hold only while a cinematic runs, is skippable and hasn't been triggered; otherwise it
 * resets the hold, and either way it then steps the prompt. A completed hold sets bSkipTriggered,
 * and the end of the prompt's fade-out clears it, so a new hold can't start before the prompt is
 * gone.
 */
#include "Game/Cinematics/CinematicSkipRequest.h"

#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "ZRNInputBlueprintLibrary.h"
#include "ZRNTweakable.h"

namespace
{
	const FName SkipActionName(TEXT("Skip"));
	const FKey AnyKey(TEXT("AnyKey"));
	// Letting go drains the hold this much faster than holding fills it.
	constexpr float ReleaseDrainRate = 1.5f;
	// The prompt counts as shown this long after it began fading in.
	constexpr float PromptShowTime = 1.f;
	TZRNTweakable<bool> AutoSkipCutscenes(TEXT("corvain__cutscene__auto_skip_cutscenes"), false, true, -1000.0f, 1000.0f);
}

FCinematicSkipRequest::FCinematicSkipRequest(APlayerController* InController, float InSkipDuration, float InPromptFadeTime)
	: Controller(InController)
	, SkipDuration(InSkipDuration)
	, PromptFadeTime(InPromptFadeTime)
{
}

bool FCinematicSkipRequest::Update(float DeltaTime, bool bRunning, bool bSkippable)
{
	const APlayerController* PlayerController = Controller.Get();
	if (PlayerController == nullptr)
	{
		return false;
	}
	bool bPromptWanted = false;
	bool bFired = false;
	if (!bRunning)
	{
		bSkipHeld = false;
		bAnyKeyLatched = false;
		HoldProgress = 0.f;
	}
	else if (bSkippable && !bSkipTriggered)
	{
		bFired = UpdateHold(DeltaTime, *PlayerController, bPromptWanted);
	}
	else
	{
		bKeysReleased = false;
		bSkipHeld = false;
		bAnyKeyLatched = false;
		HoldProgress = 0.f;
	}
	UpdatePrompt(DeltaTime, bPromptWanted);
	return bFired;
}

bool FCinematicSkipRequest::UpdateHold(float DeltaTime, const APlayerController& PlayerController, bool& bOutPromptWanted)
{
	const bool bAuto = AutoSkipCutscenes.Get();
	bool bHeld = bAuto;
	// While bKeysReleased is false, a key that is still down doesn't count: one update must first
	// see every Skip key up. Auto-skip bypasses this.
	if (bKeysReleased)
	{
		bHeld = bAuto || IsAnySkipKeyDown(PlayerController);
	}
	else
	{
		bKeysReleased = !IsAnySkipKeyDown(PlayerController);
	}
	const bool bAnyKey = bAuto || PlayerController.IsInputKeyDown(AnyKey);
	// The first update samples whether a key is already down. Such a key doesn't raise the prompt
	// by itself until it has been let go, whereas a fresh press does.
	if (!bAnyKeyLatched)
	{
		bAnyKeyLatched = true;
		bAnyKeyAtStart = bAnyKey;
	}
	bSkipHeld = bHeld;
	if (bAnyKey)
	{
		bOutPromptWanted = bHeld || !bAnyKeyAtStart;
	}
	else
	{
		bAnyKeyAtStart = false;
		bOutPromptWanted = bHeld;
	}
	const float Before = HoldProgress;
	// Holding adds seconds and letting go removes 1.5 per second, so 0.6 s of hold drains in 0.4
	// s.
	HoldProgress = FMath::Max(HoldProgress + DeltaTime * (bHeld ? 1.f : -ReleaseDrainRate), 0.f);
	if (Before < 1.f && HoldProgress >= 1.f)
	{
		bSkipTriggered = true;
		HoldProgress = 1.f;
		return true;
	}
	return false;
}

void FCinematicSkipRequest::UpdatePrompt(float DeltaTime, bool bWanted)
{
	if (StepFade(PromptState, PromptTimer, PromptFadeTime, DeltaTime, bWanted))
	{
		bSkipTriggered = false;
	}
}

bool FCinematicSkipRequest::StepFade(int32& State, float& Time, float FadeDuration, float DeltaTime, bool bShow)
{
	switch (State)
	{
	case 0:
		if (bShow)
		{
			State = 1;
			Time = 0.f;
		}
		break;
	// Ignores bShow until PromptShowTime has passed, so a brief tap still shows the prompt for
	// about a second.
	case 1:
		Time += DeltaTime;
		if (Time >= PromptShowTime)
		{
			State = 2;
		}
		break;
	case 2:
		if (!bShow)
		{
			State = 3;
			// Counting down from the fade time makes the opacity ratio fall from 1 to 0.
			Time = FadeDuration;
		}
		break;
	case 3:
		Time -= DeltaTime;
		if (Time <= 0.f)
		{
			State = 0;
			return true;
		}
		break;
	default:
		break;
	}
	return false;
}

bool FCinematicSkipRequest::IsAnySkipKeyDown(const APlayerController& PlayerController)
{
	if (PlayerController.PlayerInput != nullptr)
	{
		for (const FInputActionKeyMapping& Mapping : PlayerController.PlayerInput->ActionMappings)
		{
			if (Mapping.ActionName == SkipActionName && PlayerController.IsInputKeyDown(Mapping.Key))
			{
				return true;
			}
		}
	}
	// Keys the player rebound to the action.
	for (const FZRNInputAction& Action : UZRNInputBlueprintLibrary::GetBoundActions())
	{
		if (Action.ActionName == SkipActionName.ToString() && PlayerController.IsInputKeyDown(Action.Key))
		{
			return true;
		}
	}
	return false;
}

// A ratio held to 0..1: a negative or undefined one (0 / 0) gives 0, a positive one over 0 gives 1.
float FCinematicSkipRequest::LimitedRatio(float Numerator, float Denominator)
{
	if (Denominator == 0.f)
	{
		return Numerator > 0.f ? 1.f : 0.f;
	}
	const float Ratio = Numerator / Denominator;
	return Ratio > 0.f ? FMath::Min(Ratio, 1.f) : 0.f;
}

float FCinematicSkipRequest::GetSkipOpacity() const
{
	// With a 0.25 s fade, a timer of 0.1 gives 0.4. Once shown, the timer stays at 1 s or more,
	// which clamps to 1.
	return LimitedRatio(PromptTimer, PromptFadeTime);
}

float FCinematicSkipRequest::GetSkipPercentage() const
{
	// The next update after the trigger zeroes HoldProgress, so the flag is what keeps the bar
	// full during the fade-out.
	return bSkipTriggered ? 1.f : LimitedRatio(HoldProgress, SkipDuration);
}
