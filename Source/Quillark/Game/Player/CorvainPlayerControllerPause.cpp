// The player controller's pause while the application is inactive, the window's focus and the
// contexts that forbid menus.

#include "Game/Player/CorvainPlayerController.h"

#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"
#include "UI/CorvainHUD.h"
#include "UI/FocusLostWidget.h"
#include "ZRNScreenManager.h"

namespace
{
	// Pauses the game while the application is inactive and handles the loss of window focus.
	// Application notices flip flags, and UpdateApplicationPauseState, which Tick also calls for a
	// local controller, compares them with the actual pause. bApplicationPaused marks a pause made
	// here, so that only such a pause is lifted here and other code cannot lift it early. Focus
	// loss is separate: it shows a screen at once or leaves bFocusLostPending for Tick to try
	// again.
	const TCHAR* const PauseAllEvent = TEXT("Game_Pause__PAUSE_ALL");
	const TCHAR* const ResumeAllEvent = TEXT("Game_Pause__RESUME_ALL");

	// Sets Flag to bValue; true when it changed.
	bool ChangeFlag(bool& Flag, bool bValue)
	{
		const bool bChanged = Flag != bValue;
		Flag = bValue;
		return bChanged;
	}
}

void ACorvainPlayerController::HandleApplicationWillDeactivate()
{
	// A repeated notice changes nothing and causes no update. Deactivation and background have a
	// flag each, so the end of one does not cancel the other.
	if (ChangeFlag(bDeactivated, true))
	{
		UpdateApplicationPauseState();
	}
}

void ACorvainPlayerController::HandleApplicationHasReactivated()
{
	if (ChangeFlag(bDeactivated, false))
	{
		UpdateApplicationPauseState();
	}
}

void ACorvainPlayerController::HandleApplicationWillEnterBackground()
{
	if (ChangeFlag(bInBackground, true))
	{
		UpdateApplicationPauseState();
	}
}

void ACorvainPlayerController::HandleApplicationHasEnteredForeground()
{
	if (ChangeFlag(bInBackground, false))
	{
		UpdateApplicationPauseState();
	}
}

bool ACorvainPlayerController::SetPause(bool bPause, FCanUnpause CanUnpauseDelegate)
{
	// While the application's pause stands, a menu or other code cannot end it. Only
	// UpdateApplicationPauseState can, by raising bUnpausingForApplication around its own call.
	if (!bPause && bApplicationPaused && !bUnpausingForApplication)
	{
		return false;
	}
	return Super::SetPause(bPause, CanUnpauseDelegate);
}

// Example without a connection: going inactive pauses, sets bApplicationPaused and posts the pause
// event. The next frames find the game paused and still inactive, and return. Once active again,
// the game is unpaused and the resume event is posted.
void ACorvainPlayerController::UpdateApplicationPauseState()
{
	const bool bInactive = ShouldBePausedByApplicationState();
	// An active application without a pause of its own has nothing to do: the frame's case.
	if (!bInactive && !bApplicationPaused)
	{
		return;
	}
	const bool bConnected = UCorvainMultiplayerStatics::HasMultiplayerConnection(this);
	FAkAudioDevice* Audio = FAkAudioDevice::Get();
	if (IsPaused())
	{
		// A pause made by someone else is left alone. The application's own pause also ends when a
		// multiplayer connection appears, even if the window is still inactive.
		if (!bApplicationPaused || (bInactive && !bConnected))
		{
			return;
		}
		bUnpausingForApplication = true;
		const bool bUnpaused = SetPause(false);
		bUnpausingForApplication = false;
		if (!bUnpaused)
		{
			// bApplicationPaused stays set, so the next update tries again and no resume event is
			// posted too early.
			return;
		}
		bApplicationPaused = false;
		if (Audio != nullptr)
		{
			Audio->PostEvent(ResumeAllEvent, this);
		}
		return;
	}
	if (!bInactive)
	{
		return;
	}
	// The flag and the sound event follow only a pause that was granted, so each resume event
	// answers an earlier pause event.
	if (!bApplicationPaused && !bConnected && SetPause(true))
	{
		bApplicationPaused = true;
		if (Audio != nullptr)
		{
			Audio->PostEvent(PauseAllEvent, this);
		}
	}
	// An inactive window steers nothing, paused or (with a connection) not.
	if (APawn* Possessed = GetPawn())
	{
		Possessed->ConsumeMovementInputVector();
	}
}

void ACorvainPlayerController::OnPlayerLostFocus()
{
	bUserIsFocused = false;
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// With the setting off, the loss is only recorded in bUserIsFocused: no screen and no sound
	// event.
	if (SaveGame != nullptr && !SaveGame->PauseOnFocusLost)
	{
		bFocusLostPending = false;
		return;
	}
	const ACorvainHUD* HUD = GetHUD<ACorvainHUD>();
	if (HUD == nullptr)
	{
		return;
	}
	if (!UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
		const bool bScreenOnTop = Screens != nullptr && Screens->GetTopmostScreen().Get() != nullptr;
		if (CanShowTutorial() && HUD->bSystemMenuEnabled && !bScreenOnTop)
		{
			if (Screens != nullptr && !Screens->HasScreenByClass(FocusLost))
			{
				// Cleared before the push, so that Tick does not bring the screen up again.
				bFocusLostPending = false;
				Screens->PushScreenByClass(FocusLost);
			}
		}
		else if (IsInEngineCinematicMode() || CinematicManagerComponent->IsCinematicInProgress() || !HUD->bSystemMenuEnabled
			|| bScreenOnTop)
		{
			// Tick calls this method again while the flag is set, so the screen can follow when
			// the cinematic or the covering screen is gone.
			bFocusLostPending = true;
		}
	}
	if (FocusLostEvent != nullptr)
	{
		pAkComponent->PostAkEvent(FocusLostEvent);
	}
}

void ACorvainPlayerController::OnPlayerGainFocus()
{
	bUserIsFocused = true;
	bFocusLostPending = false;
	if (FocusGainEvent != nullptr)
	{
		pAkComponent->PostAkEvent(FocusGainEvent);
	}
}

void ACorvainPlayerController::OnExternalUIOverlayOpened(bool bIsOpen)
{
	if (!bIsOpen)
	{
		OnPlayerGainFocus();
		return;
	}
	if (PlayerInput != nullptr)
	{
		// Key releases may go to the overlay instead of the game, which would leave keys held
		// down. Flushing lets them all go.
		PlayerInput->FlushPressedKeys();
	}
	OnPlayerLostFocus();
}

// Contexts are independent: if A and B both disable menus, enabling A still leaves them shut until
// B is enabled too. An unnamed context is ignored, as nobody could tell whose it was.
void ACorvainPlayerController::SetPauseMenuEnabled(FName Context, bool bEnabled)
{
	if (Context.IsNone())
	{
		return;
	}
	if (bEnabled)
	{
		PauseMenuDisabled.Remove(Context);
	}
	else
	{
		PauseMenuDisabled.Add(Context);
	}
}

void ACorvainPlayerController::SetIsSystemMenuEnabled(bool bSystemMenuEnabled)
{
	if (ACorvainHUD* HUD = GetHUD<ACorvainHUD>())
	{
		// The setting lives on the HUD, so a call made before there is a HUD has no effect.
		HUD->bSystemMenuEnabled = bSystemMenuEnabled;
	}
}
