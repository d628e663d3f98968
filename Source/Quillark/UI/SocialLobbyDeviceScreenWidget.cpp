/*
 * Drives a lobby device through hosting, inviting or joining and shows either the options or the
 * progress of that work. bInProgress records which of the two modes is on show, and the Host and
 * Join methods set it before starting the device. Social and party manager events then move the
 * screen on: a lost connection closes it, a finished matchmaking starts a timed wait for the
 * session. DelayTick watches that wait and pops the screen once the session is up or the device
 * has stopped working.
 */
#include "UI/SocialLobbyDeviceScreenWidget.h"

#include "CorvainMultiplayerStatics.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "Game/Social/SocialPartyManager.h"
#include "Input/Events.h"
#include "UI/MenuInputTypeReporting.h"
#include "ZRNScreenManager.h"

USocialLobbyDeviceScreenWidget::USocialLobbyDeviceScreenWidget()
{
	ScreenName = TEXT("LobbyDeviceScreen");
}

UCorvainSocialManager* USocialLobbyDeviceScreenWidget::GetSocial() const
{
	return UCorvainSocialManager::Get(this);
}

void USocialLobbyDeviceScreenWidget::NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry)
{
	Super::NativeEnterScreen(Entry, bFreshEntry);
	if (!bFreshEntry)
	{
		// Entered again without a device: the device let go of it.
		if (LobbyDevice == nullptr)
		{
			bWaitingForSession = false;
			PopSelf();
		}
		return;
	}
	if (UCorvainSocialManager* Social = GetSocial())
	{
		Social->OnMultiplayerStateChanged.AddUniqueDynamic(this, &USocialLobbyDeviceScreenWidget::MultiplayerStateChanged);
		Social->OnMultiplayerMatchmakingDone.AddUniqueDynamic(this, &USocialLobbyDeviceScreenWidget::MultiplayerMatchmakingDone);
		if (Social->PartyManager != nullptr)
		{
			Social->PartyManager->OnMultiplayerInviteDialogClosed.AddUniqueDynamic(this, &USocialLobbyDeviceScreenWidget::MultiplayerInviteDialogClosed);
		}
	}
	// Applies the current state right away, since the event reports only later changes: an offline
	// player leaves the screen at once, and matchmaking already running shows as progress.
	MultiplayerStateChanged();
}

void USocialLobbyDeviceScreenWidget::NativeDestroyScreen()
{
	// Mirrors the bindings made on fresh entry, so a destroyed screen gets no more of these
	// events.
	if (UCorvainSocialManager* Social = GetSocial())
	{
		Social->OnMultiplayerStateChanged.RemoveDynamic(this, &USocialLobbyDeviceScreenWidget::MultiplayerStateChanged);
		Social->OnMultiplayerMatchmakingDone.RemoveDynamic(this, &USocialLobbyDeviceScreenWidget::MultiplayerMatchmakingDone);
		if (Social->PartyManager != nullptr)
		{
			Social->PartyManager->OnMultiplayerInviteDialogClosed.RemoveDynamic(this, &USocialLobbyDeviceScreenWidget::MultiplayerInviteDialogClosed);
		}
	}
	Super::NativeDestroyScreen();
}

void USocialLobbyDeviceScreenWidget::SwitchToInProgress()
{
	// The check makes repeated calls harmless: SwitchMode runs only on a real change of mode.
	if (!bInProgress)
	{
		bInProgress = true;
		SwitchMode(ESocialLobbyDeviceWidgetMode::InProgress);
	}
}

void USocialLobbyDeviceScreenWidget::SwitchToOptions()
{
	if (bInProgress)
	{
		bInProgress = false;
		SwitchMode(ESocialLobbyDeviceWidgetMode::Options);
	}
}

void USocialLobbyDeviceScreenWidget::HostPrivateGame()
{
	if (IsValid(LobbyDevice))
	{
		// The mode changes before the device starts, so a failure reported during the start finds
		// bInProgress set and Close returns to the options instead of leaving the screen.
		SwitchToInProgress();
		LobbyDevice->StartInvite();
	}
}

void USocialLobbyDeviceScreenWidget::HostPublicGame()
{
	if (IsValid(LobbyDevice))
	{
		SwitchToInProgress();
		LobbyDevice->StartHosting();
	}
}

void USocialLobbyDeviceScreenWidget::JoinPublicGame()
{
	if (IsValid(LobbyDevice))
	{
		SwitchToInProgress();
		LobbyDevice->StartJoining();
	}
}

void USocialLobbyDeviceScreenWidget::Close()
{
	bWaitingForSession = false;
	// Closing takes two steps. While work is in progress the first call only aborts it and returns
	// to the options; a call from the options ends the interaction and leaves the screen.
	if (bInProgress)
	{
		if (IsValid(LobbyDevice))
		{
			LobbyDevice->Abort();
		}
		SwitchToOptions();
		return;
	}
	if (IsValid(LobbyDevice))
	{
		LobbyDevice->Abort();
		LobbyDevice->EndInteraction();
	}
	PopOrRelease();
}

void USocialLobbyDeviceScreenWidget::PopOrRelease()
{
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	// Pops only when this screen is on top and no other screen is pending.
	if (Screens != nullptr && Screens->GetTopmostScreen().Screen == this && !Screens->HasScreenPending())
	{
		Screens->PopScreen(this);
		return;
	}
	// Clearing the device marks the screen as finished while it is covered. When it is entered
	// again, NativeEnterScreen sees the null device and pops it.
	LobbyDevice = nullptr;
}

void USocialLobbyDeviceScreenWidget::PopSelf()
{
	if (UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this))
	{
		Screens->PopScreen(this);
	}
}

void USocialLobbyDeviceScreenWidget::MultiplayerStateChanged()
{
	const UCorvainSocialManager* Social = GetSocial();
	// A missing social manager counts as offline, so the screen closes then too.
	const ESocialMultiplayerState State = Social != nullptr ? Social->GetMultiplayerState() : ESocialMultiplayerState::Offline;
	if (State == ESocialMultiplayerState::Offline)
	{
		// Back to the choices, then the screen goes.
		if (bInProgress)
		{
			// This call only gets back to the options; the one below does the leaving.
			Close();
		}
		Close();
	}
	else if (State == ESocialMultiplayerState::Matchmaking && !bInProgress)
	{
		SwitchToInProgress();
	}
	UpdateMultiplayerState(State);
}

void USocialLobbyDeviceScreenWidget::MultiplayerMatchmakingDone(bool bSuccess)
{
	UpdateMatchmaking(bSuccess);
	// Every result restarts the full wait, but DelayTick counts it down only after a success.
	SessionWaitTime = SessionWait;
	bWaitingForSession = bSuccess;
}

void USocialLobbyDeviceScreenWidget::MultiplayerInviteDialogClosed(int32 ErrorCode, bool bSuccess)
{
	if (bSuccess)
	{
		if (IsValid(LobbyDevice))
		{
			LobbyDevice->InviteSent();
		}
	}
	else if (bInProgress)
	{
		// A failed or cancelled invitation aborts the work and brings back the options. When the
		// options are already showing, nothing happens.
		Close();
	}
}

bool USocialLobbyDeviceScreenWidget::DelayTick(float DeltaTime)
{
	// A device that is gone skips this check, so a released screen is not popped from here.
	if (IsValid(LobbyDevice) && !LobbyDevice->IsWorking())
	{
		bWaitingForSession = false;
		PopSelf();
		return false;
	}
	if (bWaitingForSession)
	{
		const UCorvainSocialManager* Social = GetSocial();
		if (UCorvainMultiplayerStatics::IsMultiplayer(this))
		{
			bWaitingForSession = false;
			PopSelf();
			return false;
		}
		// A connection under way is no time lost waiting.
		const bool bConnecting = Social == nullptr || Social->IsConnectedToClient() || Social->IsClientConnecting() || Social->IsConnectedToHost() || Social->IsConnectingToHost();
		// With 0.5 seconds left and ticks of 0.2, the time falls to 0.3, 0.1 and then below 0,
		// where the timeout fires. Time spent connecting is not deducted.
		if (!bConnecting)
		{
			SessionWaitTime -= DeltaTime;
			if (SessionWaitTime <= 0.0f)
			{
				TimeoutWaitingSession();
				// Ends the wait, so the timeout is reported once per wait.
				bWaitingForSession = false;
			}
		}
	}
	return Super::DelayTick(DeltaTime);
}

FReply USocialLobbyDeviceScreenWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	// Reported before the base handles the key, so keys the base consumes are counted as well.
	FMenuInputTypeReporting::ReportKey(this, InKeyEvent.GetKey());
	return Super::NativeOnKeyDown(InGeometry, InKeyEvent);
}

FReply USocialLobbyDeviceScreenWidget::NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	FMenuInputTypeReporting::ReportMouseMove(this, InMouseEvent);
	// The move is only observed; Unhandled lets it travel on to other widgets.
	return FReply::Unhandled();
}

FReply USocialLobbyDeviceScreenWidget::NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	FMenuInputTypeReporting::ReportKey(this, InMouseEvent.GetEffectingButton());
	// The preview runs before the click reaches the widget under the pointer, and Unhandled lets
	// it get there.
	return FReply::Unhandled();
}
