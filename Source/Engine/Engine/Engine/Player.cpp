/*
 * Keeps the link between player and controller two-way: SwitchController clears the old
 * controller's back pointer before it sets the new one, and null just detaches.
 */
#include "Engine/Player.h"

#include "GameFramework/PlayerController.h"

UPlayer::UPlayer() = default;

APlayerController* UPlayer::GetPlayerController(const UWorld* InWorld) const
{
	if (InWorld == nullptr || (PlayerController != nullptr && PlayerController->GetWorld() == InWorld))
	{
		return PlayerController;
	}
	return nullptr;
}

void UPlayer::SwitchController(APlayerController* PC)
{
	if (PlayerController != nullptr)
	{
		PlayerController->Player = nullptr;
	}
	if (PC != nullptr)
	{
		PC->Player = this;
	}
	PlayerController = PC;
}
