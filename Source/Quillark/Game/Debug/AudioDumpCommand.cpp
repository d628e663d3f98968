// The console command that dumps the audio state.
#include "Engine/World.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Debug/BiomeBootWait.h"
#include "HAL/IConsoleManager.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogQuillarkAudio, Log, All);

namespace
{
	void PrintAudio(UWorld& World)
	{
		if (const AAudioManager* Manager = AAudioManager::Get(&World))
		{
			UE_LOG(LogQuillarkAudio, Log, TEXT("%s"), *Manager->DescribeState());
		}
		else
		{
			UE_LOG(LogQuillarkAudio, Warning, TEXT("Quillark.Audio.Dump: no audio manager in this world"));
		}
	}

	// "Quillark.Audio.Dump": the audio manager's state in one line. Asked for at start (the host's
	// -ExecCmds), the line comes once the level has booted and the manager has ticked.
	void DumpAudio(const TArray<FString>& Args, UWorld* World)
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
					PrintAudio(*Live);
				}
			}), 0.25f, false);
		});
	}

	FAutoConsoleCommandWithWorldAndArgs AudioDumpCommand(TEXT("Quillark.Audio.Dump"), TEXT("Prints the audio manager's state"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&DumpAudio), ECVF_Default);
}
