#include "Engine/GameViewportClient.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"

void UGameViewportClient::Init(UWorld* InWorld, UGameInstance* InGameInstance)
{
	World = InWorld;
	GameInstance = InGameInstance;
}

bool UGameViewportClient::InputKey(const FInputKeyEventArgs& EventArgs)
{
	if (GameInstance == nullptr)
	{
		return false;
	}
	for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
	{
		if (Player != nullptr && Player->GetControllerId() == EventArgs.ControllerId)
		{
			APlayerController* Controller = Player->GetPlayerController(World);
			return Controller != nullptr && Controller->InputKey(EventArgs.Key, EventArgs.Event, EventArgs.AmountDepressed, EventArgs.Key.IsGamepadKey());
		}
	}
	return false;
}
