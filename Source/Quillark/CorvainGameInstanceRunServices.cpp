// The game instance's run services: restarting the game and describing the save.
#include "CorvainGameInstance.h"

#include "CorvainGameMode.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/ProgressManager.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "ZRNScreenBlueprintLibrary.h"

// The run services of the game instance: restarting a run and the save writer's state for the
// menus.

void UCorvainGameInstance::ClearCycleFlags()
{
	CycleFlags.Empty();
}

// Ends the old run before starting the new one: statistics and screens on a manual restart, then
// suspend data, cycle flags and the remote player. Returns true only if a game mode was there to
// restart.
bool UCorvainGameInstance::RestartGame(bool ManualRestart, EBiome ForceBiome, UBiomeConfig* ForceBiomeConfig)
{
	if (ManualRestart)
	{
		if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
		{
			// The statistics are posted while the run is still on; EndGameplay follows.
			GameState->PostLevelEndStats(TEXT("restart"));
			GameState->GetProgressManager()->EndGameplay();
		}
		UZRNScreenBlueprintLibrary::PopAllScreens(this, true);
	}
	// A suspended run belongs to the run being given up, so its data is cleared before the new one
	// starts.
	if (IsValid(SusResValidSaveGame) && SusResValidSaveGame->bSuspendAndResumeDataValid)
	{
		SuspendAndResume->ClearSuspendData();
	}
	ClearCycleFlags();
	if (UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		if (ACorvainPlayerController* Remote = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetRemotePlayerController(this, 0)))
		{
			Remote->ClientHandleRestartGame();
		}
	}

	bool bRestarted = false;
	UWorld* World = GetWorld();
	// Only the server has a game mode. On a client this is null and the result is false, though
	// the steps above have already been taken.
	if (ACorvainGameMode* GameMode = World ? World->GetAuthGameMode<ACorvainGameMode>() : nullptr)
	{
		// Forced choices are handed over before RestartGame, so that they are in place when the
		// restart begins.
		if (ForceBiome != EBiome::NoBiome)
		{
			GameMode->ForceRestartBiome(ForceBiome);
		}
		if (ForceBiomeConfig)
		{
			GameMode->ForceRestartBiomeConfig(ForceBiomeConfig);
		}
		GameMode->RestartGame();
		bRestarted = true;
	}
	if (IsValid(SaveGame))
	{
		SaveGame->bFirstSuitUIEnter = true;
		SaveGame->bFirstShipUIEnter = true;
		SaveGame->bFirstChallengeScreenUIEnter = true;
	}
	return bRestarted;
}

void UCorvainGameInstance::GetSaveInfo(FDateTime& SaveTimeStamp, ESavePriority& CurrentSaveRequest, bool& bBusy, bool& bEnabled,
	int32& LatestSaveSizeKiloBytes, int32& LatestSaveSizeMaxKiloBytes) const
{
	SaveTimeStamp = LastSaveTime;
	CurrentSaveRequest = static_cast<ESavePriority>(PendingSavePriority);
	bBusy = SaveWriteState == ESaveWriteState::Writing;
	// Saving counts as enabled only with a slot name and no block in force.
	bEnabled = !SaveSlot.IsEmpty() && !IsSavingBlocked();
	int64 Bytes = 0;
	for (const UZRNSaveGame* Part : {static_cast<const UZRNSaveGame*>(SaveGame), static_cast<const UZRNSaveGame*>(SusResSaveGame),
			 static_cast<const UZRNSaveGame*>(SusResValidSaveGame)})
	{
		// A part that does not exist counts as zero bytes.
		Bytes += Part ? Part->GetLatestSerializedSize() : 0;
	}
	// Rounds up to whole kilobytes: 0 bytes give 0, 1 byte gives 1, 1024 give 1 and 1025 give 2.
	LatestSaveSizeKiloBytes = static_cast<int32>((Bytes + 1023) / 1024);
	LatestSaveSizeMaxKiloBytes = 0;
}
