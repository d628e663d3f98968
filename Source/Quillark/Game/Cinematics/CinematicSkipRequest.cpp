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
	if (bKeysReleased)
	{
		bHeld = bAuto || IsAnySkipKeyDown(PlayerController);
	}
	else
	{
		bKeysReleased = !IsAnySkipKeyDown(PlayerController);
	}
	const bool bAnyKey = bAuto || PlayerController.IsInputKeyDown(AnyKey);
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
	switch (PromptState)
	{
	case 0:
		if (bWanted)
		{
			PromptState = 1;
			PromptTimer = 0.f;
		}
		break;
	case 1:
		PromptTimer += DeltaTime;
		if (PromptTimer >= PromptShowTime)
		{
			PromptState = 2;
		}
		break;
	case 2:
		if (!bWanted)
		{
			PromptState = 3;
			PromptTimer = PromptFadeTime;
		}
		break;
	case 3:
		PromptTimer -= DeltaTime;
		if (PromptTimer <= 0.f)
		{
			PromptState = 0;
			bSkipTriggered = false;
		}
		break;
	default:
		break;
	}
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

float FCinematicSkipRequest::GetSkipOpacity() const
{
	return PromptFadeTime > 0.f ? FMath::Clamp(PromptTimer / PromptFadeTime, 0.f, 1.f) : (PromptState != 0 ? 1.f : 0.f);
}

float FCinematicSkipRequest::GetSkipPercentage() const
{
	return bSkipTriggered ? 1.f : (SkipDuration > 0.f ? FMath::Clamp(HoldProgress / SkipDuration, 0.f, 1.f) : 0.f);
}
