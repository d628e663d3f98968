/*
 * Follows the online side of a run and passes its lines to Sink. Tick drives it: WatchSignIn moves
 * State once from SigningIn to Online or Offline, AnswerErrorScreen acts while offline, and
 * WatchGhosts keeps a record per ghost seen that outlives the actor. NoteDeath, NoteRunEnded and
 * IsHoldingExit work in that order, so that the upload is judged against a count taken at the
 * death. CloseOnce settles what is still open and reports the ghosts. Two process-wide flags carry
 * the sign-in's outcome across worlds.
 */
#include "Game/Debug/RunOnlineReport.h"

#include "CorvainGameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "EngineUtils.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Social/SocialGhostMode.h"
#include "NimbrelSettings.h"
#include "UI/NetworkErrorTutorialWidget.h"
#include "ZRNScreenManager.h"

namespace RunOnlineReportImpl
{
	// The process signs in once, and says once that it plays offline: a run that travels on (a
	// challenge's) carries the first world's outcome into the next.
	bool bSignInTried = false;
	bool bOfflineTold = false;

	// What became of a ghost, by the mode it was last seen in.
	const TCHAR* DescribeOutcome(ESocialGhostMode Mode)
	{
		switch (Mode)
		{
		case ESocialGhostMode::Unset:
		case ESocialGhostMode::Replicating: return TEXT("never shown");
		case ESocialGhostMode::WaitingForAnalyze: return TEXT("left unanalysed");
		case ESocialGhostMode::Chasing: return TEXT("its chase unfinished");
		case ESocialGhostMode::WaitingForAvengeChoice: return TEXT("followed to its body, left unavenged");
		case ESocialGhostMode::WaitingForZombieKilled: return TEXT("its zombie left alive");
		case ESocialGhostMode::ZombieKilled: return TEXT("its zombie killed");
		case ESocialGhostMode::WaitingForAvengeEnemyKilled: return TEXT("its avenging fight unfinished");
		case ESocialGhostMode::WaitingForLoot: return TEXT("avenged, its body left unlooted");
		case ESocialGhostMode::Disappeared: return TEXT("disappeared");
		case ESocialGhostMode::Complete: return TEXT("avenged or looted");
		default: return TEXT("in an unknown state");
		}
	}
}

FString URunOnlineReport::GetConfiguredServices()
{
	return Nimbrel::FNimbrelSettings::GetServiceBaseUrl();
}

// Sink and RoomLabel are called later without a test, so both must hold a function.
URunOnlineReport* URunOnlineReport::Start(UObject* Outer, FLineSink Sink, FRoomLabel RoomLabel)
{
	if (Outer == nullptr || Outer->GetWorld() == nullptr || GetConfiguredServices().IsEmpty())
	{
		return nullptr;
	}
	URunOnlineReport* Report = NewObject<URunOnlineReport>(Outer);
	Report->Sink = MoveTemp(Sink);
	Report->RoomLabel = MoveTemp(RoomLabel);
	Report->SignInDeadline = Report->Now() + SignInWaitSeconds;
	return Report;
}

double URunOnlineReport::Now() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : 0.0;
}

UCorvainSocialManager* URunOnlineReport::GetSocialManager() const
{
	const UWorld* World = GetWorld();
	const UCorvainGameInstance* Instance = World != nullptr ? Cast<UCorvainGameInstance>(World->GetGameInstance()) : nullptr;
	return Instance != nullptr ? Instance->GetSocialManager() : nullptr;
}

bool URunOnlineReport::IsTickable() const
{
	// Only while its referee plays: a report of a world being torn down waits to be collected.
	const AActor* Referee = Cast<AActor>(GetOuter());
	return Referee != nullptr && IsValid(Referee) && !Referee->IsActorBeingDestroyed() && GetWorld() != nullptr;
}

void URunOnlineReport::Tick(float DeltaTime)
{
	WatchSignIn();
	if (State == EState::Offline)
	{
		AnswerErrorScreen();
	}
	WatchGhosts();
}

void URunOnlineReport::WatchSignIn()
{
	if (State != EState::SigningIn)
	{
		return;
	}
	UCorvainSocialManager* Social = GetSocialManager();
	UCorvainGameInstance* Instance = Social != nullptr ? Cast<UCorvainGameInstance>(GetWorld()->GetGameInstance()) : nullptr;
	if (Instance == nullptr)
	{
		GoOffline(TEXT("the game has no social manager"));
		return;
	}
	if (Social->IsConnectedToServers())
	{
		State = EState::Online;
		Sink(TEXT("signed in to the online services"), false);
		return;
	}
	// A run that travelled here (a challenge's) finds the sign-in already under way.
	const bool bUnderWay = Instance->IsConnectionRequested() || Instance->IsConnectionInProgress() || Social->IsConnecting();
	// The request goes out once per process and is judged from the next tick on. In a later world
	// that is neither connected nor connecting, the flag sends the report straight to offline
	// instead of asking again.
	if (!RunOnlineReportImpl::bSignInTried && !bUnderWay)
	{
		RunOnlineReportImpl::bSignInTried = true;
		Instance->RequestInitialConnection();
		return;
	}
	if (!bUnderWay)
	{
		GoOffline(TEXT("the sign-in failed"));
	}
	else if (Now() >= SignInDeadline)
	{
		// The formatted text is a temporary that lives until GoOffline returns, so GoOffline may
		// read the pointer but must not store it.
		GoOffline(*FString::Printf(TEXT("no sign-in within %.0f s"), SignInWaitSeconds));
	}
}

void URunOnlineReport::GoOffline(const TCHAR* Why)
{
	// State belongs to this report and the flag below to the process: a later world's report stays
	// silent but still answers the error screen.
	State = EState::Offline;
	if (RunOnlineReportImpl::bOfflineTold)
	{
		return;
	}
	RunOnlineReportImpl::bOfflineTold = true;
	Sink(FString::Printf(TEXT("the online services at %s cannot be reached (%s): the run plays offline"), *GetConfiguredServices(), Why), true);
}

void URunOnlineReport::AnswerErrorScreen()
{
	// The screen pauses the game until a player closes it; the run's player closes it as one would.
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this);
	UNetworkErrorTutorialWidget* Screen = Screens != nullptr ? Cast<UNetworkErrorTutorialWidget>(Screens->GetScreenByClass(UNetworkErrorTutorialWidget::StaticClass())) : nullptr;
	if (Screen != nullptr && Screen->FailureType == ESocialNetworkError::UnableToConnectToKln)
	{
		Screen->InputAction_CloseMenu();
	}
}

void URunOnlineReport::WatchGhosts()
{
	const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	const int32 PlayerRoom = Activation != nullptr ? Activation->GetLocalPlayerRoom() : -1;
	for (FGhostRecord& Record : Ghosts)
	{
		// A ghost that is gone keeps the last values read here, which is what the final report
		// tells.
		if (const ASocialGhost* Ghost = Record.Ghost.Get())
		{
			Record.LastMode = static_cast<uint8>(Ghost->GetMode());
			Record.Player = !Ghost->Username.IsEmpty() ? Ghost->Username : Ghost->AccountId;
			// Once true it stays true. The test for 0 or more keeps an unknown player room, -1,
			// from matching a ghost whose room is -1 too.
			Record.bReached |= PlayerRoom >= 0 && PlayerRoom == Record.Room;
		}
	}
	for (TActorIterator<ASocialGhost> It(GetWorld()); It; ++It)
	{
		ASocialGhost* Ghost = *It;
		if (!Ghosts.ContainsByPredicate([Ghost](const FGhostRecord& Record) { return Record.Ghost == Ghost; }))
		{
			FGhostRecord& Record = Ghosts.AddDefaulted_GetRef();
			Record.Ghost = Ghost;
			Record.Room = Ghost->RoomIndex;
			Record.RoomName = RoomLabel(Ghost->RoomIndex);
			Record.LastMode = static_cast<uint8>(Ghost->GetMode());
			Record.Player = !Ghost->Username.IsEmpty() ? Ghost->Username : Ghost->AccountId;
		}
	}
}

void URunOnlineReport::NoteDeath(const FString& PlayerName, int32 Room)
{
	// A filled DeadPlayer marks that a death was noted, so the first death counts and later ones
	// are ignored; the name must not be empty.
	if (!DeadPlayer.IsEmpty())
	{
		return;
	}
	const UCorvainSocialManager* Social = GetSocialManager();
	const USocialGhostManager* GhostManager = Social != nullptr ? Social->GetGhostManager() : nullptr;
	DeadPlayer = PlayerName;
	DeathRoom = Room;
	// The baseline for JudgeUpload: with 2 uploads here, a count of 3 later means the death went
	// up. It has to be taken before that upload can finish.
	UploadsBeforeDeath = GhostManager != nullptr ? GhostManager->GetCorpsesUploaded() : 0;
}

void URunOnlineReport::NoteRunEnded()
{
	// A negative deadline means the run has not ended. A repeated call keeps the first one: an end
	// at 100 s holds the exit until 115 s at most.
	if (UploadDeadline < 0.0)
	{
		UploadDeadline = Now() + UploadWaitSeconds;
	}
}

// More than a query: after a death, the first call that finds nothing left to wait for, or the
// time spent, also judges the upload and writes its line. Until NoteRunEnded was called it returns
// false and judges nothing.
bool URunOnlineReport::IsHoldingExit()
{
	if (bUploadJudged || DeadPlayer.IsEmpty() || UploadDeadline < 0.0)
	{
		return false;
	}
	const UCorvainSocialManager* Social = GetSocialManager();
	const USocialGhostManager* GhostManager = Social != nullptr ? Social->GetGhostManager() : nullptr;
	const bool bBusy = State == EState::Online && GhostManager != nullptr && (GhostManager->IsCapturePending() || GhostManager->GetCorpseUploadsInFlight() > 0);
	if (bBusy && Now() < UploadDeadline)
	{
		return true;
	}
	JudgeUpload();
	return false;
}

void URunOnlineReport::JudgeUpload()
{
	bUploadJudged = true;
	const UCorvainSocialManager* Social = GetSocialManager();
	const USocialGhostManager* GhostManager = Social != nullptr ? Social->GetGhostManager() : nullptr;
	if (State == EState::Online && GhostManager != nullptr && GhostManager->GetCorpsesUploaded() > UploadsBeforeDeath)
	{
		Sink(FString::Printf(TEXT("%s's death in %s uploaded as a ghost"), *DeadPlayer, *RoomLabel(DeathRoom)), false);
		return;
	}
	// The order matters: being offline explains the lack of a ghost first, then work still
	// running, and what is left is a death without a usable replay.
	const TCHAR* Why = State != EState::Online ? TEXT("offline")
		: GhostManager != nullptr && (GhostManager->IsCapturePending() || GhostManager->GetCorpseUploadsInFlight() > 0) ? TEXT("the upload did not end in time")
		: TEXT("no replay fit for a ghost");
	Sink(FString::Printf(TEXT("%s's death left no ghost (%s)"), *DeadPlayer, Why), false);
}

void URunOnlineReport::CloseOnce()
{
	if (bClosed)
	{
		return;
	}
	bClosed = true;
	if (!bUploadJudged && !DeadPlayer.IsEmpty())
	{
		JudgeUpload();
	}
	ReportGhosts();
}

void URunOnlineReport::ReportGhosts()
{
	// One last look before telling, so the outcomes are those of this moment; it walks the world's
	// actors, so the world must still exist.
	WatchGhosts();
	for (const FGhostRecord& Record : Ghosts)
	{
		Sink(FString::Printf(TEXT("ghost of %s in %s, %s, %s"), *Record.Player, *Record.RoomName, Record.bReached ? TEXT("reached") : TEXT("not reached"),
			RunOnlineReportImpl::DescribeOutcome(static_cast<ESocialGhostMode>(Record.LastMode))), false);
	}
}
