// The console command that dumps the rooms.
#include "Engine/World.h"
#include "Game/Debug/BiomeBootWait.h"
#include "Game/Spawning/MasterOverseer.h"
#include "HAL/IConsoleManager.h"

DEFINE_LOG_CATEGORY_STATIC(Rooms, Log, All);

namespace
{
	void PrintRooms(UWorld& World)
	{
		const UMasterOverseer* Overseer = UMasterOverseer::Get(&World);
		const TArray<FString> Lines = Overseer != nullptr ? Overseer->DescribeRooms() : TArray<FString>();
		UE_LOG(Rooms, Log, TEXT("Rooms of biome %s: %d records"), *UMasterOverseer::GetBiomeName(UMasterOverseer::GetActiveBiome(&World)), Lines.Num());
		for (const FString& Line : Lines)
		{
			UE_LOG(Rooms, Log, TEXT("%s"), *Line);
		}
	}

	// "Quillark.Rooms.Dump": one line per room record of the active biome. Asked for while a
	// generated level still boots (the host's -ExecCmds run at start), the lines come once its
	// rooms have settled.
	void DumpRooms(const TArray<FString>& Args, UWorld* World)
	{
		if (World == nullptr || UMasterOverseer::Get(World) == nullptr)
		{
			UE_LOG(Rooms, Warning, TEXT("Quillark.Rooms.Dump: no master overseer in this world"));
			return;
		}
		BiomeBootWait::RunOnceBooted(*World, &PrintRooms);
	}

	FAutoConsoleCommandWithWorldAndArgs RoomsDumpCommand(TEXT("Quillark.Rooms.Dump"), TEXT("Prints the room records of the active biome"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&DumpRooms), ECVF_Default);
}
