// The run referee's part in a co-op client that finds its host's session (-RunFindSession): the
// world it starts in only waits to join, so it plays no run of its own (no lines, summary, map or
// pictures of it); the host's world it joins plays the run, numbered as the process's first.
#include "Game/Debug/RunReferee.h"

#include "CoreGlobals.h"
#include "Engine/World.h"
#include "Game/Debug/RunSessionFinder.h"

void ARunReferee::StartSessionFinder()
{
	// A client world is the joined one (or one given its host's address): it plays the run.
	if (Options.FindSessionSeconds <= 0 || bOptionsRefused || GetNetMode() == NM_Client)
	{
		return;
	}
	if (GetNetMode() != NM_Standalone)
	{
		UE_LOG(Run, Error, TEXT("-RunFindSession refused: this game hosts a session of its own (?listen); only a game that joins finds one; the run does not start"));
		bOptionsRefused = true;
		RequestEngineExitWithStatus(TEXT("a run option was refused"), 2);
		return;
	}
	SessionFinder = URunSessionFinder::Start(this, static_cast<float>(Options.FindSessionSeconds), [](const FString& Line) { UE_LOG(Run, Log, TEXT("%s"), *Line); });
}

void ARunReferee::EndSessionFinder(EEndPlayReason::Type EndPlayReason)
{
	if (SessionFinder != nullptr)
	{
		SessionFinder->NoteWorldEnded(EndPlayReason == EEndPlayReason::LevelTransition);
	}
}
