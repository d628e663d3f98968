/*
 * Filters key events on their way to the base viewport client. InputKey first sends copies of
 * keyboard keys to the other local players, then checks for the boot menu button, and last passes
 * the original event on, whose result is the one returned.
 */
#include "CorvainViewportClient.h"

#include "CorvainGameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "ZRNGameBlueprintLibrary.h"
#include "UI/CorvainScreenManager.h"
#include "ZRNScreenManager.h"
#include "ZRNScreenWidget.h"

namespace
{
	// Compared as an FName below, so letter case does not matter.
	const FKey TopFaceButton(TEXT("Gamepad_FaceButton_Top"));
	const TCHAR* const BootScreenName = TEXT("Boot");
}

UCorvainViewportClient::UCorvainViewportClient()
{
	ScreenManager = CreateDefaultSubobject<UCorvainScreenManager>(TEXT("ScreenManager"));
}

bool UCorvainViewportClient::InputKey(const FInputKeyEventArgs& EventArgs)
{
	// World is tested here because CopyKeyToOtherLocalPlayers uses it unchecked.
	if (!EventArgs.Key.IsGamepadKey() && !EventArgs.Key.IsMouseButton() && World != nullptr)
	{
		CopyKeyToOtherLocalPlayers(EventArgs);
	}
	// Only the press counts, so a repeat or release asks for nothing.
	if (EventArgs.Key == TopFaceButton && EventArgs.Event == IE_Pressed)
	{
		RequestBootMenu();
	}
	return Super::InputKey(EventArgs);
}

void UCorvainViewportClient::CopyKeyToOtherLocalPlayers(const FInputKeyEventArgs& EventArgs)
{
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		const APlayerController* Controller = It->Get();
		const ULocalPlayer* Player = IsValid(Controller) && Controller->IsLocalController() ? Controller->GetLocalPlayer() : nullptr;
		// The sender is left out, or it would get the key twice: with players 0 and 1 and an event
		// from 0, only 1 gets a copy. Copies go to Super, since this class's InputKey would copy
		// them again.
		if (Player != nullptr && Player->GetControllerId() != EventArgs.ControllerId)
		{
			// The copies' answers are not the event's: only the player it came from decides that.
			Super::InputKey(FInputKeyEventArgs(EventArgs.Viewport, Player->GetControllerId(), EventArgs.Key, EventArgs.Event, 1.f, false));
		}
	}
}

void UCorvainViewportClient::RequestBootMenu() const
{
	const UZRNScreenManager* Screens = GetScreenManager();
	const UZRNScreenWidget* Top = Screens != nullptr ? Screens->GetTopmostScreen().Get() : nullptr;
	// With a screen manager the boot screen must be on top, and no screen at all refuses too.
	// Without a manager this test is passed over.
	if (Screens != nullptr && (Top == nullptr || Top->GetScreenName() != FName(BootScreenName)))
	{
		return;
	}
	UCorvainGameInstance* Game = Cast<UCorvainGameInstance>(GameInstance);
	// Asking only from None keeps a later press from throwing a menu state already under way back
	// to Pending.
	if (UZRNGameBlueprintLibrary::IsDeveloperMode() && Game != nullptr && Game->GetBootMenuState() == EBootMenuState::None)
	{
		Game->SetBootMenuState(EBootMenuState::Pending);
	}
}
