// A co-op client plays on the host's run state; its own state is kept aside until the session's
// world is cleaned up, and every save written meanwhile stores the client's own state.
#include "CorvainSaveGame.h"

#include "CorvainGameInstance.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"

namespace
{
	TAutoConsoleVariable<int32> CVarClientSaveAllowed(TEXT("Corvain.SaveGame.ClientSaveAllowed"), 1,
		TEXT("Should clients be able to save the game during mp?"), ECVF_Default);
}

void UCorvainSaveGame::ApplyHostSaveState(ACorvainPlayerController* Controller, const FPersistentGameState& HostGameState, const TArray<FInventoryGameplayAbility>& HostGameplayAbilities)
{
	(void)Controller;
	if (CVarClientSaveAllowed.GetValueOnGameThread() != 0)
	{
		SnapshotOwnState();
	}
	else if (UCorvainGameInstance* GameInstance = Cast<UCorvainGameInstance>(GetOuter()))
	{
		// Saving stops for the session; the same snapshot is taken once.
		GameInstance->SetTransientSave(true);
	}
	else
	{
		SnapshotOwnState();
	}
	GameState = HostGameState;
	InventoryData.GameplayAbilities = HostGameplayAbilities;
	OnSaveGameModified.Broadcast(this);
	if (!HostStateCleanupHandle.IsValid())
	{
		HostStateCleanupHandle = FWorldDelegates::OnWorldCleanup.AddUObject(this, &UCorvainSaveGame::HandleHostStateWorldCleanup);
	}
}

void UCorvainSaveGame::HandleHostStateWorldCleanup(UWorld* World)
{
	(void)World;
	FWorldDelegates::OnWorldCleanup.Remove(HostStateCleanupHandle);
	HostStateCleanupHandle.Reset();
	if (UCorvainGameInstance* GameInstance = Cast<UCorvainGameInstance>(GetOuter()))
	{
		GameInstance->SetTransientSave(false);
	}
	else
	{
		RestoreOwnState();
	}
}
