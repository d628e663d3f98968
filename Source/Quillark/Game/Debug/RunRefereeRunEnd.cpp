// The run referee's end of a run: when it ends (every reachable room cleared, the player's death,
// a stall), what it says of what remains, the reports that close before its summary, and the
// host's exit once its clients have left.
#include "Game/Debug/RunReferee.h"

#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Debug/ArenaReferee.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

void ARunReferee::CheckRunEnd()
{
	if (bRunEnded || !bMapReported)
	{
		return;
	}
	const TSet<int32> Reachable = CollectReachableRooms();
	int32 Combat = 0;
	for (const int32 Index : Reachable)
	{
		const FRoomRecord& Room = Rooms[Index];
		// A reachable room not yet game-ready may still hold enemies: the run is not over.
		if (!Room.bKnown || (Room.bCombat && !Room.bCleared))
		{
			return;
		}
		Combat += Room.bCombat ? 1 : 0;
	}
	if (Combat > 0 && !IsWaitingForLastKills() && !TravelToNextBiome())
	{
		EndRun(TEXT("every reachable room cleared"));
	}
}

void ARunReferee::CheckStall()
{
	if (bRunEnded || !bMapReported)
	{
		return;
	}
	int64 Mark = Kills;
	for (const FRoomRecord& Room : Rooms)
	{
		Mark = Mark * 3 + (Room.bEntered ? 1 : 0) + (Room.bCleared ? 1 : 0);
	}
	const double Now = GetWorld()->GetTimeSeconds();
	if (Mark != ProgressMark)
	{
		ProgressMark = Mark;
		LastProgressTime = Now;
		return;
	}
	if (Now - LastProgressTime >= StallSeconds)
	{
		EndRun(*FString::Printf(TEXT("no progress for %.0f s (no kill, no room cleared or newly entered); %s"), StallSeconds, *DescribeWhatRemains()));
	}
}

FString ARunReferee::DescribeWhatRemains() const
{
	for (const int32 Index : CollectReachableRooms())
	{
		const FRoomRecord& Room = Rooms[Index];
		if (!Room.bKnown)
		{
			return FString::Printf(TEXT("%s never became ready"), *RoomLabel(Index));
		}
		if (!Room.bCombat || Room.bCleared)
		{
			continue;
		}
		TArray<FString> Living;
		for (const TWeakObjectPtr<AEnemyBase>& Enemy : Room.Spawned)
		{
			const FEnemyRecord* Record = Enemy.IsValid() ? Enemies.FindByPredicate([&Enemy](const FEnemyRecord& E) { return E.Enemy == Enemy; }) : nullptr;
			if (Record != nullptr && !Record->bKilled)
			{
				Living.Add(Record->Name);
			}
		}
		return FString::Printf(TEXT("%s is not cleared (living: %s)"), *RoomLabel(Index), Living.Num() > 0 ? *FString::Join(Living, TEXT(", ")) : TEXT("none seen"));
	}
	return TEXT("nothing reachable remains");
}

void ARunReferee::EndRun(const TCHAR* Reason)
{
	if (bRunEnded)
	{
		return;
	}
	bRunEnded = true;
	EndTime = GetWorld()->GetTimeSeconds();
	RecordPaths(true);
	UE_LOG(Run, Log, TEXT("run ended: %s"), Reason);
	NoteOnlineRunEnded();
	bRestartPending = StartNextRun();
	JudgeObjectivesAtRunEnd();
	LogCorrectionsOnce();
	WriteRunMapOnce();
	TakeHUDShot();
	// A process that ends with the run ends its log with the summary: the other reports close now,
	// the host's frame times follow as its frames end, and the summary comes as play ends. One that
	// plays on tells the summary now and lets the other reports go on until play ends.
	if (bExitWhenRunEnds)
	{
		SummaryAtRunEnd = MakeSummary();
		CloseOtherReports();
		StopWatchingMetaModifiers();
	}
	else
	{
		LogSummaryOnce();
	}
	if (bExitWhenRunEnds && !bRestartPending)
	{
		// A host that left at once would take the last of the run from its client, whose run
		// then never ends: it waits for the client to end its own and leave, a while at most. A
		// client's rooms may clear before the host's last pickups of those frames reach it (other
		// actors, other packets): it stays a moment to record them before it leaves.
		constexpr double ClientLeaveWait = 10.0;
		constexpr double ClientLastNewsWait = 1.0;
		ExitDeadline = GetWorld()->GetTimeSeconds() + (GetNetMode() == NM_Client ? ClientLastNewsWait : ClientLeaveWait);
		ExitOnceClientsLeft();
	}
}

void ARunReferee::CloseOtherReports()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<AArenaReferee> It(World); It; ++It)
	{
		It->CloseReport();
	}
	for (TActorIterator<APlayerCharacter> It(World); It; ++It)
	{
		(*It)->LogSummary();
	}
}

bool ARunReferee::IsSaveWriteHoldingExit() const
{
	// A resume point made as the last room cleared is still being written: its completion is
	// told on the game thread, and a process that left now would tell it after the summary.
	const UCorvainGameInstance* Instance = Cast<UCorvainGameInstance>(GetWorld()->GetGameInstance());
	return Instance != nullptr && Instance->GetSaveWriteState() == ESaveWriteState::Writing;
}

void ARunReferee::ExitOnceClientsLeft()
{
	if (ExitDeadline < 0.0 || IsOnlineHoldingExit() || IsSaveWriteHoldingExit())
	{
		return;
	}
	const UNetDriver* Driver = GetWorld()->GetNetDriver();
	const bool bClientsLeft = GetNetMode() != NM_Client && (Driver == nullptr || !Driver->IsServer() || !Driver->ClientConnections.ContainsByPredicate([](const UNetConnection* Connection) {
		return Connection != nullptr && !Connection->IsClosed();
	}));
	if (bClientsLeft || GetWorld()->GetTimeSeconds() >= ExitDeadline)
	{
		ExitDeadline = -1.0;
		CloseOnlineReports();
		RequestEngineExit(TEXT("run ended"));
	}
}

void ARunReferee::StopWatchingMetaModifiers()
{
	// What the players lose as the world is torn down after the run is no part of the run.
	for (const FPlayerRecord& Record : Players)
	{
		if (const APlayerCharacter* Player = Cast<APlayerCharacter>(Record.Pawn.Get()))
		{
			UMetaModifierOwnerComponent* Modifiers = Player->GetMetaModifierOwner();
			Modifiers->OnModifierAdded.RemoveDynamic(this, &ARunReferee::OnPlayerMetaModifierAdded);
			Modifiers->OnModifierRemoved.RemoveDynamic(this, &ARunReferee::OnPlayerMetaModifierRemoved);
		}
	}
}
