// The console commands that switch every player into first person at a tagged start and back.
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "GameFramework/Pawn.h"
#include "HAL/IConsoleManager.h"

// Static to this file, so no other file can log to it; its name is the prefix of the lines both
// commands write.
DEFINE_LOG_CATEGORY_STATIC(PlayerView, Log, All);

namespace
{
	// "Quillark.Player.FirstPerson <tag>": each player's first-person pawn, one line each.
	void EnterFirstPerson(const TArray<FString>& Args, UWorld* World)
	{
		if (World == nullptr || Args.Num() != 1)
		{
			UE_LOG(PlayerView, Warning, TEXT("Quillark.Player.FirstPerson <start tag>: one tag of a first-person start"));
			return;
		}
		// The helper fills this list with pawns and reports separately whether anyone switched:
		// the line for each pawn comes from the list, the message for nobody from the returned
		// flag.
		TArray<AFirstPersonPlayerCharacter*> Spawned;
		const bool bAny = UCorvainHelperLibrary::SpawnAllPlayersInFirstPerson(World, FName(*Args[0]), Spawned);
		for (const AFirstPersonPlayerCharacter* Pawn : Spawned)
		{
			UE_LOG(PlayerView, Log, TEXT("first person: %s at start %s"), *Pawn->GetName(), *Args[0]);
		}
		if (!bAny)
		{
			UE_LOG(PlayerView, Log, TEXT("first person: nobody switched (no start tagged %s, or no player with a first-person class)"), *Args[0]);
		}
	}

	// "Quillark.Player.ThirdPerson": every first-person player back to the pawn it had.
	void ReturnToThirdPerson(const TArray<FString>& /*Args*/, UWorld* World)
	{
		// Arguments are ignored here, so the world is the only thing to check.
		if (World == nullptr)
		{
			return;
		}
		TArray<APawn*> Returned;
		// The helper does the switching and hands back the pawns; an empty list prints nothing.
		UCorvainHelperLibrary::ReturnAllPlayersFromFirstPerson(World, Returned);
		for (const APawn* Pawn : Returned)
		{
			UE_LOG(PlayerView, Log, TEXT("third person: %s"), *Pawn->GetName());
		}
	}

	// These objects register their commands when they are constructed at load, and the delegate
	// hands the function the words typed after the name, with the world.
	FAutoConsoleCommandWithWorldAndArgs FirstPersonCommand(TEXT("Quillark.Player.FirstPerson"),
		TEXT("Every player with a first-person class into first person at the first-person start of that tag"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&EnterFirstPerson), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs ThirdPersonCommand(TEXT("Quillark.Player.ThirdPerson"), TEXT("Every first-person player back to its earlier pawn"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&ReturnToThirdPerson), ECVF_Default);
}
