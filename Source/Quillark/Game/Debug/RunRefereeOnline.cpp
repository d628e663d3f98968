// The run referee's online part: the services' report (signing in, the ghosts a death leaves and
// the ghosts of others met) and the daily challenge a run may play, each made only when asked.
#include "Game/Debug/RunReferee.h"

#include "Game/Debug/RunChallengeReport.h"
#include "Game/Debug/RunOnlineReport.h"
#include "Game/Spawning/RoomOverseer.h"

void ARunReferee::StartOnlineReports()
{
	ChallengeReport = URunChallengeReport::Start(this);
	OnlineReport = URunOnlineReport::Start(this, [](const FString& Line, bool bWarning)
	{
		if (bWarning)
		{
			UE_LOG(Run, Warning, TEXT("%s"), *Line);
			return;
		}
		UE_LOG(Run, Log, TEXT("%s"), *Line);
	}, [WeakThis = TWeakObjectPtr<ARunReferee>(this)](int32 Room)
	{
		const ARunReferee* Referee = WeakThis.Get();
		return Referee != nullptr ? Referee->RoomLabel(Room) : FString::Printf(TEXT("room %d"), Room);
	});
}

void ARunReferee::TickOnlineReports()
{
	// (The services' report ticks itself, also while an error screen pauses the game.)
	if (ChallengeReport != nullptr)
	{
		ChallengeReport->Tick();
	}
}

bool ARunReferee::IsRunPlayedHere() const
{
	return !IsWaitingToJoin() && (ChallengeReport == nullptr || !ChallengeReport->IsStartingChallenge());
}

void ARunReferee::NoteOnlineDeath(const FString& PlayerName, const AActor* Pawn)
{
	if (OnlineReport != nullptr && Pawn != nullptr)
	{
		OnlineReport->NoteDeath(PlayerName, ARoomOverseer::GetActorRoomIndex(Pawn, -1));
	}
}

void ARunReferee::NoteOnlineRunEnded()
{
	if (OnlineReport != nullptr)
	{
		OnlineReport->NoteRunEnded();
	}
	if (ChallengeReport != nullptr)
	{
		ChallengeReport->NoteRunEnded(GetReachableCombatRooms() > 0 && GetClearedCombatRooms() == GetReachableCombatRooms());
	}
}

bool ARunReferee::IsOnlineHoldingExit()
{
	// Both are asked every time, so each judges its own wait as it ends.
	const bool bUpload = OnlineReport != nullptr && OnlineReport->IsHoldingExit();
	const bool bSubmission = ChallengeReport != nullptr && ChallengeReport->IsHoldingExit();
	return bUpload || bSubmission;
}

void ARunReferee::CloseOnlineReports()
{
	if (OnlineReport != nullptr)
	{
		OnlineReport->CloseOnce();
	}
	if (ChallengeReport != nullptr)
	{
		ChallengeReport->CloseOnce();
	}
}
