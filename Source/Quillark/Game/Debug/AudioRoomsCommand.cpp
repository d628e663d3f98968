// The console command that lists the acoustic rooms.
#include "Engine/World.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Debug/BiomeBootWait.h"
#include "HAL/IConsoleManager.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogQuillarkAudioRooms, Log, All);

namespace
{
	void PrintRooms(UWorld& World)
	{
		const AAudioManager* Manager = AAudioManager::Get(&World);
		if (Manager == nullptr)
		{
			UE_LOG(LogQuillarkAudioRooms, Warning, TEXT("Quillark.Audio.Rooms: no audio manager in this world"));
			return;
		}
		TArray<FString> Lines;
		Manager->DescribeRooms(Lines);
		for (const FString& Line : Lines)
		{
			UE_LOG(LogQuillarkAudioRooms, Log, TEXT("%s"), *Line);
		}
	}

	// "Quillark.Audio.Rooms": one line per room of the acoustic layout. Asked for at start (the
	// host's -ExecCmds), the lines come once the level has booted and its rooms are set up.
	void ListRooms(const TArray<FString>& Args, UWorld* World)
	{
		if (World == nullptr)
		{
			return;
		}
		BiomeBootWait::RunOnceBooted(*World, [](UWorld& Booted)
		{
			FTimerHandle Handle;
			const TWeakObjectPtr<UWorld> WeakWorld(&Booted);
			Booted.GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateLambda([WeakWorld]
			{
				if (UWorld* Live = WeakWorld.Get())
				{
					PrintRooms(*Live);
				}
			}), 0.25f, false);
		});
	}

	FAutoConsoleCommandWithWorldAndArgs AudioRoomsCommand(TEXT("Quillark.Audio.Rooms"), TEXT("Lists the acoustic rooms: volume, ambience and portals"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&ListRooms), ECVF_Default);
}
