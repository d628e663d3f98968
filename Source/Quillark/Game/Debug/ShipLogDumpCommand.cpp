// "Quillark.ShipLog.Dump": a cheat that prints each entry of the ship log once, with the tier the
// save game's counter reached and the progress towards the next, as the menus show them:
// "ShipLog: LOG_ShipArrival (Ship) tier 1 of 2, progress 0.60" (tier 0 before the first).
#include "CorvainGameInstance.h"
#include "Engine/World.h"
#include "Game/Progression/ShipLogData.h"
#include "Game/Progression/ShipLogEntry.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"

DEFINE_LOG_CATEGORY_STATIC(ShipLog, Log, All);

namespace
{
	void PrintShipLog(UWorld& World)
	{
		const APlayerController* Controller = World.GetFirstPlayerController();
		if (Controller == nullptr || Controller->CheatManager == nullptr)
		{
			UE_LOG(ShipLog, Warning, TEXT("Quillark.ShipLog.Dump: cheats are off (EnableCheats first)"));
			return;
		}
		UCorvainGameInstance* Instance = UCorvainGameInstance::Get(&World);
		UShipLogData* Log = Instance != nullptr ? Instance->GetShipLogData() : nullptr;
		if (Log == nullptr)
		{
			UE_LOG(ShipLog, Warning, TEXT("Quillark.ShipLog.Dump: no ship log in this game"));
			return;
		}
		Log->LoadLogEntries();
		TSet<const UShipLogEntry*> Printed;
		for (const TPair<FName, UShipLogEntry*>& Pair : Log->Entries)
		{
			const UShipLogEntry* Entry = Pair.Value;
			if (Entry == nullptr || Printed.Contains(Entry))
			{
				continue;
			}
			Printed.Add(Entry);
			UE_LOG(ShipLog, Log, TEXT("%s (%s) tier %d of %d, progress %.2f"), *Entry->Id.ToString(), *Entry->Group.ToString(), Entry->GetCurrentTierIndex() + 1,
				Entry->GetTierCount(), Entry->GetCurrentTierProgress());
		}
		UE_LOG(ShipLog, Log, TEXT("%d entries"), Printed.Num());
	}

	// The log needs no level: it is printed at once, wherever the command is given.
	void DumpShipLog(const TArray<FString>& Args, UWorld* World)
	{
		if (World != nullptr)
		{
			PrintShipLog(*World);
		}
	}

	FAutoConsoleCommandWithWorldAndArgs ShipLogDumpCommand(TEXT("Quillark.ShipLog.Dump"), TEXT("Prints each ship-log entry with its tier and progress (cheat)"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&DumpShipLog), ECVF_Cheat);
}
