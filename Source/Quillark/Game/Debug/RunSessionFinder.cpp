#include "Game/Debug/RunSessionFinder.h"

#include "CoreGlobals.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Game/Debug/RunOnlineReport.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "Game/Social/SocialSessionManager.h"
#include "Game/Social/SocialSessionResults.h"
#include "Game/Social/SocialTask.h"
#include "UObject/Class.h"

URunSessionFinder* URunSessionFinder::Start(UObject* Outer, float WaitSeconds, FLineSink Sink)
{
	if (Outer == nullptr || Outer->GetWorld() == nullptr)
	{
		return nullptr;
	}
	URunSessionFinder* Finder = NewObject<URunSessionFinder>(Outer);
	Finder->Sink = MoveTemp(Sink);
	Finder->WaitSeconds = WaitSeconds;
	Finder->Deadline = Finder->Now() + WaitSeconds;
	Finder->Sink(FString::Printf(TEXT("looking for a session to join (at most %.0f s)"), WaitSeconds));
	return Finder;
}

double URunSessionFinder::Now() const
{
	// The frames' time, also while paused: a refused join's error screen pauses the game, and
	// the wait must still end.
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetRealTimeSeconds() : 0.0;
}

UCorvainSocialManager* URunSessionFinder::GetSocialManager() const
{
	return UCorvainSocialManager::Get(this);
}

bool URunSessionFinder::IsTickable() const
{
	// Only while its referee plays: a finder of a world being torn down waits to be collected.
	const AActor* Referee = Cast<AActor>(GetOuter());
	return !IsFinished() && IsValid(Referee) && !Referee->IsActorBeingDestroyed() && GetWorld() != nullptr;
}

void URunSessionFinder::Tick(float DeltaTime)
{
	if (Now() >= Deadline)
	{
		Fail(FString::Printf(TEXT("no session joined in %.0f s: %s"), WaitSeconds, *DescribeProgress()));
		return;
	}
	UCorvainSocialManager* Social = GetSocialManager();
	if (Social == nullptr)
	{
		return;
	}
	// Online: its own party and session made, the state an accepted invitation is taken in.
	if (State == EState::WaitingForOnline && Social->GetMultiplayerState() == ESocialMultiplayerState::Online)
	{
		State = EState::Searching;
	}
	if (State == EState::Searching && !bSearching && Now() >= NextSearchAt)
	{
		Search(*Social);
	}
}

void URunSessionFinder::Search(UCorvainSocialManager& Social)
{
	if (Social.SessionManager == nullptr)
	{
		return;
	}
	++Searches;
	bSearching = true;
	const TWeakObjectPtr<URunSessionFinder> Weak(this);
	FSocialFuture<FSocialFindSessionsResult> Future = Social.SessionManager->FindSessions();
	Future.OnSuccess([Weak](const FSocialFindSessionsResult& Result) {
		if (URunSessionFinder* Live = Weak.Get())
		{
			Live->OnSearched(Result);
		}
	});
	Future.OnComplete([Weak] {
		if (URunSessionFinder* Live = Weak.Get())
		{
			Live->bSearching = false;
			Live->NextSearchAt = Live->Now() + SearchIntervalSeconds;
		}
	});
	// A search the queue did not take ends at once: the next one is tried after the interval.
	if (!Future.IsValid())
	{
		bSearching = false;
		NextSearchAt = Now() + SearchIntervalSeconds;
	}
}

void URunSessionFinder::OnSearched(const FSocialFindSessionsResult& Result)
{
	UCorvainSocialManager* Social = GetSocialManager();
	// Only a session with the host's address can be travelled to.
	const FSocialSessionResult* Found = Result.Sessions.FindByPredicate([](const FSocialSessionResult& Session) { return !Session.ConnectString.IsEmpty(); });
	if (State != EState::Searching || Found == nullptr || Social == nullptr || Social->SessionManager == nullptr)
	{
		return;
	}
	State = EState::Joining;
	Joining = FString::Printf(TEXT("session %s of %s"), *USocialSessionManager::CutPeerText(Found->SessionId), *USocialSessionManager::CutPeerText(Found->Username));
	Sink(FString::Printf(TEXT("found %s at %s, joining"), *Joining, *USocialSessionManager::CutPeerText(Found->ConnectString)));
	// As an accepted invitation: the machine leaves its own session, joins this one and travels.
	Social->SessionManager->OnInviteAccepted(true, 0, nullptr, Found->SearchResult);
}

void URunSessionFinder::NoteWorldEnded(bool bTravel)
{
	if (IsFinished())
	{
		return;
	}
	if (bTravel && State == EState::Joining)
	{
		State = EState::Left;
		return;
	}
	Fail(FString::Printf(TEXT("play ended after %.0f s with no session joined: %s"), Now(), *DescribeProgress()));
}

void URunSessionFinder::Fail(const FString& Why)
{
	State = EState::Failed;
	Sink(FString::Printf(TEXT("run ended: %s"), *Why));
	RequestEngineExitWithStatus(TEXT("no co-op session joined"), NotJoinedExitStatus);
}

FString URunSessionFinder::DescribeProgress() const
{
	const UCorvainSocialManager* Social = GetSocialManager();
	const FString MachineState = Social != nullptr ? StaticEnum<ESocialMultiplayerState>()->GetNameStringByValue(static_cast<int64>(Social->GetMultiplayerState())) : FString(TEXT("none"));
	FString Progress;
	switch (State)
	{
	case EState::WaitingForOnline:
		Progress = FString::Printf(TEXT("not online (multiplayer state %s)"), *MachineState);
		break;
	case EState::Searching:
		Progress = FString::Printf(TEXT("none found (%d %s)"), Searches, Searches == 1 ? TEXT("search") : TEXT("searches"));
		break;
	default:
		Progress = FString::Printf(TEXT("%s found, multiplayer state %s"), *Joining, *MachineState);
		break;
	}
	// What holds a join back, when something does: the road needs the online services, and the
	// game's own rules take a session only once multiplayer is unlocked and the run plays.
	TArray<FString> Held{Progress};
	if (URunOnlineReport::GetConfiguredServices().IsEmpty())
	{
		Held.Add(TEXT("no online services configured ([Nimbrel] ServiceBaseUrl)"));
	}
	if (Social != nullptr && !Social->HasUnlockedMultiplayer())
	{
		Held.Add(TEXT("multiplayer not unlocked"));
	}
	const UProgressManager* Progression = UProgressManager::Get(this);
	if (Progression != nullptr && !Progression->IsGameplayActive())
	{
		Held.Add(TEXT("the run's gameplay not started"));
	}
	return FString::Join(Held, TEXT("; "));
}
