// Console commands of the activities: count a thing as play would, list the activities and
// their tasks, stand in for the platform's launch request, and dump what the conditions read.
#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Social/ActivitiesManager.h"
#include "HAL/IConsoleManager.h"
#include "Quillark.h"
#include "UpdateThingStatsParams.h"

namespace
{
	// The game instance and its manager may both be missing. The reason is logged here, so callers
	// only test the result and need no message of their own.
	UActivitiesManager* GetActivities(UWorld* World)
	{
		const UCorvainGameInstance* Instance = UCorvainGameInstance::Get(World);
		UActivitiesManager* Manager = Instance != nullptr ? Instance->GetActivitiesManager() : nullptr;
		if (Manager == nullptr)
		{
			UE_LOG(LogQuillark, Display, TEXT("Activities: no activities manager"));
		}
		return Manager;
	}

	// "Quillark.Social.Debug.AddThingStat <name> <count>": adds to the thing's counter.
	void AddThingStatCommand(const TArray<FString>& Args, UWorld* World)
	{
		int32 Count = 0;
		// The argument count is tested first, so neither element is read from a shorter array.
		// Text that is not a number, such as "abc", prints the usage instead of adding 0, while a
		// negative count such as -3 parses and is passed on.
		if (Args.Num() != 2 || Args[0].IsEmpty() || !LexTryParseString(Count, *Args[1]))
		{
			UE_LOG(LogQuillark, Display, TEXT("Activities: usage: Quillark.Social.Debug.AddThingStat <name> <count>"));
			return;
		}
		UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
		if (SaveGame == nullptr)
		{
			UE_LOG(LogQuillark, Display, TEXT("Activities: no save game"));
			return;
		}
		FUpdateThingStatsParams Params;
		// An FName compares without regard to case, so "Door" and "door" name the same counter.
		Params.ThingName = FName(*Args[0]);
		SaveGame->UpdateThingStats(World, Params, Count, ESavePriority::Medium);
		// Prints the total read back after the update, not the amount given: a counter at 4 that
		// is given 3 shows 7.
		UE_LOG(LogQuillark, Display, TEXT("Activities: stat %s %d"), *Args[0], SaveGame->GetThingStatsCount(Params.ThingName));
	}

	// "Quillark.Social.Activities": one line per activity and per task.
	void ListCommand(const TArray<FString>& Args, UWorld* World)
	{
		if (const UActivitiesManager* Manager = GetActivities(World))
		{
			for (const FString& Line : Manager->DescribeActivities())
			{
				UE_LOG(LogQuillark, Display, TEXT("Activities: %s"), *Line);
			}
		}
	}

	// "Quillark.Social.ActivityIntent <Id>": the platform asks to go to that activity.
	void IntentCommand(const TArray<FString>& Args, UWorld* World)
	{
		UActivitiesManager* Manager = GetActivities(World);
		// A missing manager has already been logged by GetActivities. Any argument count other
		// than one ends the command without a line.
		if (Manager == nullptr || Args.Num() != 1)
		{
			return;
		}
		// Called in its own statement before the log line, so that the cached count printed is the
		// one after the intent was handled.
		const bool bStarted = Manager->ActivityIntentRecieved(Args[0]);
		UE_LOG(LogQuillark, Display, TEXT("Activities: intent %s %s (%d cached)"), *Args[0], bStarted ? TEXT("started") : TEXT("not started"), Manager->GetCachedIntents().Num());
	}

	// Prints nothing itself beyond GetActivities' message; the manager writes the dump.
	void DumpCommand(const TArray<FString>& Args, UWorld* World)
	{
		if (const UActivitiesManager* Manager = GetActivities(World))
		{
			Manager->DumpFlagsAndThingStats();
		}
	}

	// Constructing these namespace-scope objects registers the commands and destroying them
	// unregisters them, so they must live as long as the module. The delegate passes on the world
	// the command was run in.
	FAutoConsoleCommandWithWorldAndArgs AddThingStatConsoleCommand(TEXT("Quillark.Social.Debug.AddThingStat"),
		TEXT("Adds to a thing's counter in the save game: Quillark.Social.Debug.AddThingStat <name> <count>"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&AddThingStatCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs ActivitiesConsoleCommand(TEXT("Quillark.Social.Activities"),
		TEXT("Prints each activity with its status and each of its tasks"), FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&ListCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs IntentConsoleCommand(TEXT("Quillark.Social.ActivityIntent"),
		TEXT("Stands in for the platform's request to go to an activity: Quillark.Social.ActivityIntent <Id>"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&IntentCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs DumpConsoleCommand(TEXT("DumpActivityFlagsAndThingStats"),
		TEXT("Prints the flags and thing statistics the activities' conditions read"), FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&DumpCommand), ECVF_Default);
}
