/*
 * Creates user widgets and switches a player controller between UI-only, game-and-UI and game-only
 * input. Each mode function fills an input mode struct and hands it to the controller, doing
 * nothing when the controller is null.
 */
#include "Blueprint/WidgetBlueprintLibrary.h"

#include "Blueprint/UserWidget.h"
#include "Components/Widget.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"

UUserWidget* UWidgetBlueprintLibrary::Create(UObject* WorldContextObject, TSubclassOf<UUserWidget> WidgetType, APlayerController* OwningPlayer)
{
	// A given player decides the owner, and the context object is then not looked at.
	if (OwningPlayer != nullptr)
	{
		return CreateWidget<UUserWidget>(OwningPlayer, WidgetType);
	}
	// With no player, the widget goes to the context's world, whose first local player owns it; an
	// unresolved context is logged and gives null.
	UWorld* World = GEngine != nullptr ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull) : nullptr;
	return World != nullptr ? CreateWidget<UUserWidget>(World, WidgetType) : nullptr;
}

void UWidgetBlueprintLibrary::SetInputMode_UIOnlyEx(APlayerController* PlayerController, UWidget* InWidgetToFocus, EMouseLockMode InMouseLockMode)
{
	if (PlayerController == nullptr)
	{
		return;
	}
	FInputModeUIOnly Mode;
	if (InWidgetToFocus != nullptr)
	{
		// The mode wants the Slate widget behind the UWidget, which TakeWidget builds if needed.
		Mode.SetWidgetToFocus(InWidgetToFocus->TakeWidget());
	}
	PlayerController->SetInputMode(Mode);
}

void UWidgetBlueprintLibrary::SetInputMode_GameAndUIEx(APlayerController* PlayerController, UWidget* InWidgetToFocus, EMouseLockMode InMouseLockMode, bool bHideCursorDuringCapture)
{
	if (PlayerController == nullptr)
	{
		return;
	}
	FInputModeGameAndUI Mode;
	Mode.SetLockMouseToViewportBehavior(InMouseLockMode).SetHideCursorDuringCapture(bHideCursorDuringCapture);
	if (InWidgetToFocus != nullptr)
	{
		Mode.SetWidgetToFocus(InWidgetToFocus->TakeWidget());
	}
	PlayerController->SetInputMode(Mode);
}

void UWidgetBlueprintLibrary::SetInputMode_GameOnly(APlayerController* PlayerController)
{
	if (PlayerController != nullptr)
	{
		PlayerController->SetInputMode(FInputModeGameOnly());
	}
}

void UWidgetBlueprintLibrary::SetFocusToGameViewport()
{
	// Takes no controller: it affects all Slate users, and Slate must be initialised.
	FSlateApplication::Get().ClearAllUserFocus(EFocusCause::SetDirectly);
}
