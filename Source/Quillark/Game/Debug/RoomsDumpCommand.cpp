#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Spawning/MasterOverseer.h"
#include "HAL/IConsoleManager.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(Rooms, Log, All);

namespace
{
	constexpr float BootPollSeconds = 0.1f;

	// The biome runs and none of its rooms is between two streaming steps.
	bool HasBiomeBooted(UWorld& World)
	{
		const UBiomeManager* BiomeManager = UBiomeManager::Get(&World);
		const ALevelGenBaseActor* LevelGen = UCorvainGameplayStatics::GetCurrentLevelGenActor(&World);
		if (BiomeManager == nullptr || BiomeManager->GetCurrentBiomeState() != EBiomeState::Running || !IsValid(LevelGen) || LevelGen->RoomActors.Num() == 0)
		{
			return false;
		}
		for (const ALevelGenRoomStreamingActor* Room : LevelGen->RoomActors)
		{
			if (IsValid(Room) && Room->IsBusy())
			{
				return false;
			}
		}
		return true;
	}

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
		if (!UCorvainGameplayStatics::IsGeneratedMap(World) || HasBiomeBooted(*World))
		{
			PrintRooms(*World);
			return;
		}
		TWeakObjectPtr<UWorld> WeakWorld(World);
		TSharedRef<FTimerHandle> Handle = MakeShared<FTimerHandle>();
		World->GetTimerManager().SetTimer(*Handle, [WeakWorld, Handle]()
		{
			UWorld* Live = WeakWorld.Get();
			if (Live != nullptr && HasBiomeBooted(*Live))
			{
				PrintRooms(*Live);
				// Last: the clear may free this callback.
				Live->GetTimerManager().ClearTimer(*Handle);
			}
		}, BootPollSeconds, true);
	}

	FAutoConsoleCommandWithWorldAndArgs RoomsDumpCommand(TEXT("Quillark.Rooms.Dump"), TEXT("Prints the room records of the active biome"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&DumpRooms), ECVF_Default);
}
