// The player controller's menus: the actions that open them and the conditions under which the
// HUD may open one now.

#include "Game/Player/CorvainPlayerController.h"

#include "Components/InputComponent.h"
#include "CorvainGameInstance.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/Engine.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/Debug/BenchmarkManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/CorvainHUD.h"
#include "UI/HUDMenuType.h"
#include "UI/PeripheralType.h"
#include "ZRNScreenBlueprintLibrary.h"

namespace
{
	// A possessed player character that is dead, alone, keeps menus and tutorials shut.
	bool IsSoloPlayerDead(const ACorvainPlayerController& Controller)
	{
		const APlayerCharacter* Character = Cast<APlayerCharacter>(Controller.GetPawn());
		// No pawn, or a pawn of another kind, does not count as dead. In multiplayer the answer is
		// false even for a dead character, so menus stay available there.
		if (Character == nullptr || UCorvainMultiplayerStatics::IsMultiplayer(&Controller))
		{
			return false;
		}
		const UHealthComponent* Health = Character->GetHealthComponent();
		if (!ensureMsgf(Health != nullptr, TEXT("The player %s has no health component, which its constructor makes"), *Character->GetName()))
		{
			// Without a health component the character counts as dead, so menus stay shut after
			// the ensure has reported it.
			return true;
		}
		return !Health->IsAlive();
	}

	bool IsCinematicRunningOn(const ACorvainPlayerController& Controller)
	{
		// Either the engine's cinematic mode or the game's own cinematic manager is enough.
		return Controller.IsInEngineCinematicMode() || Controller.CinematicManagerComponent->IsCinematicInProgress();
	}
}

void ACorvainPlayerController::SetupInputComponent()
{
	Super::SetupInputComponent();
	if (InputComponent == nullptr)
	{
		return;
	}
	const auto Bind = [this](const TCHAR* Action, EInputEvent Event, void (ACorvainPlayerController::*Handler)()) {
		FInputActionBinding& Binding = InputComponent->BindAction(FName(Action), Event, this, Handler);
		// The input is not consumed, so other bindings of the same action still receive it.
		// Running while paused lets these actions work when the game stands still.
		Binding.bConsumeInput = false;
		Binding.bExecuteWhenPaused = true;
	};
	Bind(TEXT("PauseGame"), IE_Released, &ACorvainPlayerController::InputAction_PauseGame);
	Bind(TEXT("SystemMenu"), IE_Released, &ACorvainPlayerController::InputAction_SystemMenu);
	Bind(TEXT("PhotoMode"), IE_Released, &ACorvainPlayerController::InputAction_PhotoModeMenu);
	Bind(TEXT("PushToTalk"), IE_Pressed, &ACorvainPlayerController::InputAction_PushToTalkPressed);
	Bind(TEXT("PushToTalk"), IE_Released, &ACorvainPlayerController::InputAction_PushToTalkReleased);
	// Space is not consumed either, so pressing it still reaches the game's own bindings.
	InputComponent->BindKey(FInputChord(FKey(TEXT("SpaceBar"))), IE_Pressed, this, &ACorvainPlayerController::ToggleDevStats).bConsumeInput = false;
}

void ACorvainPlayerController::ToggleDevStats()
{
	UWorld* World = GetWorld();
	if (!UCorvainCheatManager::AreDebugKeysEnabled(this) || GEngine == nullptr)
	{
		return;
	}
	// Both commands are toggles: a second press hides the figures again.
	GEngine->Exec(World, TEXT("stat fps"), *GLog);
	GEngine->Exec(World, TEXT("stat unit"), *GLog);
}

void ACorvainPlayerController::InputAction_PauseGame()
{
	OpenMenuOfType(EHUDMenuType::PauseMenu);
}

void ACorvainPlayerController::InputAction_SystemMenu()
{
	OpenMenuOfType(EHUDMenuType::SystemMenu);
}

void ACorvainPlayerController::InputAction_PhotoModeMenu()
{
	if (!UCorvainMultiplayerStatics::HasMultiplayerConnection(this))
	{
		OpenMenuOfType(EHUDMenuType::PhotoModeMenu);
	}
}

// The single way in for each menu type. It passes a row of conditions, each of which ends the call
// silently, then lets the HUD open the menu and broadcasts OnMenuOpened only if the HUD reports
// success.
void ACorvainPlayerController::OpenMenuOfType(EHUDMenuType Type)
{
	ACorvainHUD* HUD = IsLocalController() ? GetHUD<ACorvainHUD>() : nullptr;
	// The disconnect screen skips the CanOpenMenu test, but a fading screen stops it like the
	// others.
	if (HUD == nullptr || UZRNScreenBlueprintLibrary::IsScreenFading() || (Type != EHUDMenuType::PeripheralDisconnect && !HUD->CanOpenMenu()))
	{
		return;
	}
	const APlayerCharacter* Character = Cast<APlayerCharacter>(GetPawn());
	const bool bLiveCharacter = IsValid(Character) && Character->IsLocallyControlled();
	const UPlayerFellOutOfWorldComponent* Fall = bLiveCharacter ? Character->FindComponentByClass<UPlayerFellOutOfWorldComponent>() : nullptr;
	// A fall out of the world in progress shuts out each type, but is looked for only on a locally
	// controlled character. The pause menu alone needs a player character to be possessed.
	if ((Fall != nullptr && !Fall->IsIdle()) || (Type == EHUDMenuType::PauseMenu && Character == nullptr) || IsSoloPlayerDead(*this))
	{
		return;
	}
	// One context in PauseMenuDisabled shuts all menu types, not just the pause menu. The loaded
	// level is required for the pause menu only.
	if (PauseMenuDisabled.Num() > 0 || IsCinematicRunningOn(*this) || (Type == EHUDMenuType::PauseMenu && !bIsLevelLoaded))
	{
		return;
	}
	// Cleared only after the conditions above. A refused call leaves the pending disconnect
	// standing, so that Tick can try it again.
	bPeripheralDisconnectPending = false;
	bWasVideoPlaying = false;
	bool bOpened = false;
	switch (Type)
	{
	case EHUDMenuType::PauseMenu:
		bOpened = HUD->OpenPauseMenu();
		break;
	case EHUDMenuType::SystemMenu:
		bOpened = HUD->OpenSystemMenu();
		break;
	case EHUDMenuType::PhotoModeMenu:
		bOpened = HUD->OpenPhotoModeMenu();
		break;
	case EHUDMenuType::PeripheralDisconnect:
		bOpened = HUD->OpenPeripheralDisconnect(PendingPeripheralType);
		break;
	}
	if (bOpened)
	{
		OnMenuOpened.Broadcast();
	}
}

void ACorvainPlayerController::SetPeripheralDisconnectPending(EPeripheralType Type)
{
	bPeripheralDisconnectPending = true;
	PendingPeripheralType = Type;
}

void ACorvainPlayerController::OnPeripheralConnectionChanged(bool bIsConnection, EPeripheralType Type)
{
	// A remote player's controller on the host has no devices of this machine to lose.
	if (!IsLocalController())
	{
		return;
	}
	if (bIsConnection)
	{
		// Withdraws a screen that is still waiting. One that is already open is not touched here.
		bPeripheralDisconnectPending = false;
		return;
	}
	// Set before the menu is opened, because OpenMenuOfType hands this field to the HUD.
	PendingPeripheralType = Type;
	if (!IsCinematicRunningOn(*this) && !bWasVideoPlaying)
	{
		OpenMenuOfType(EHUDMenuType::PeripheralDisconnect);
		return;
	}
	// During a cinematic or a video the loss is only noted. OpenPendingPeripheralDisconnectScreen
	// shows it later.
	SetPeripheralDisconnectPending(Type);
}

// Called from every Tick. It waits while a cinematic runs, then asks for the screen each frame
// until OpenMenuOfType gets past its conditions and clears the flag.
void ACorvainPlayerController::OpenPendingPeripheralDisconnectScreen()
{
	if (bPeripheralDisconnectPending && !IsCinematicRunningOn(*this))
	{
		OpenMenuOfType(EHUDMenuType::PeripheralDisconnect);
		// The device's screen stands in for the focus-lost one.
		bFocusLostPending = false;
	}
}

// Asks for nearly the same conditions as a menu, without opening one. OnPlayerLostFocus also uses
// it to decide whether its own screen may appear.
bool ACorvainPlayerController::CanShowTutorial()
{
	const ACorvainHUD* HUD = IsLocalController() ? GetHUD<ACorvainHUD>() : nullptr;
	if (HUD == nullptr || !HUD->CanOpenMenu() || IsSoloPlayerDead(*this) || PauseMenuDisabled.Num() > 0 || IsCinematicRunningOn(*this))
	{
		return false;
	}
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	// A missing benchmark manager does not stand in the way, but a missing game instance does.
	return GameInstance != nullptr && (GameInstance->GetBenchmarkManager() == nullptr || !GameInstance->GetBenchmarkManager()->bIsInBenchmarkScene);
}
