/*
 * Construction gives the owning player game-and-UI input with the mouse locked to the viewport and
 * no cursor; without an owning player it changes nothing.
 */
#include "UI/MediaUserWidget.h"

#include "GameFramework/PlayerController.h"

void UMediaUserWidget::NativeConstruct()
{
	Super::NativeConstruct();
	APlayerController* Player = GetOwningPlayer();
	if (Player == nullptr)
	{
		return;
	}
	FInputModeGameAndUI Mode;
	Mode.SetLockMouseToViewportBehavior(EMouseLockMode::LockAlways);
	Mode.SetHideCursorDuringCapture(true);
	Player->SetInputMode(Mode);
	Player->bShowMouseCursor = false;
	Player->CurrentMouseCursor = EMouseCursor::None;
}
