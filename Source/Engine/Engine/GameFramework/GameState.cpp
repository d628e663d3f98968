/*
 * Carries the match state from the server to the clients and turns each change into a handler
 * call. SetMatchState runs OnRep_MatchState directly on the authority, while clients reach it
 * through replication, so both pass through the same dispatch and the handlers branch on the local
 * role. A repeating timer counts match time on every peer.
 */
#include "GameFramework/GameState.h"

#include "Engine/World.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/WorldSettings.h"
#include "Net/UnrealNetwork.h"
#include "TimerManager.h"

AGameState::AGameState()
{
	MatchState = MatchState::EnteringMap;
	PreviousMatchState = MatchState::EnteringMap;
}

AGameState::AGameState(const FObjectInitializer& ObjectInitializer)
	: AGameStateBase(ObjectInitializer)
{
	MatchState = MatchState::EnteringMap;
	PreviousMatchState = MatchState::EnteringMap;
}

void AGameState::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (UWorld* World = GetWorld())
	{
		const AWorldSettings* Settings = GetWorldSettings();
		// Timers run on dilated time, so a period equal to the dilation lasts one real second: at
		// 0.5 the timer fires every 0.5 game seconds. The rate is read once, so later dilation
		// changes do not adjust it.
		const float Rate = Settings != nullptr ? Settings->GetEffectiveTimeDilation() : 1.f;
		World->GetTimerManager().SetTimer(TimerHandle_DefaultTimer, this, &AGameState::DefaultTimer, Rate, true);
	}
}

void AGameState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AGameState, MatchState);
	// Sent only when the actor first replicates; from then on each client advances its own copy in
	// DefaultTimer.
	DOREPLIFETIME_CONDITION(AGameState, ElapsedTime, COND_InitialOnly);
}

void AGameState::HandleBeginPlay()
{
	// Match states drive begin play here.
}

bool AGameState::HasMatchStarted() const
{
	// Stays true after the match is over, since WaitingPostMatch and LeavingMap are neither of
	// these two states.
	return MatchState != MatchState::EnteringMap && MatchState != MatchState::WaitingToStart;
}

bool AGameState::HasMatchEnded() const
{
	return MatchState == MatchState::WaitingPostMatch || MatchState == MatchState::LeavingMap;
}

bool AGameState::IsMatchInProgress() const
{
	return MatchState == MatchState::InProgress;
}

void AGameState::SetMatchState(FName NewState)
{
	if (GetLocalRole() == ROLE_Authority)
	{
		MatchState = NewState;
		OnRep_MatchState();
	}
}

void AGameState::OnRep_MatchState()
{
	// A client that joins mid-match goes from EnteringMap straight to InProgress. The second test
	// makes it run the waiting handler first, then the started handler below.
	if (MatchState == MatchState::WaitingToStart || PreviousMatchState == MatchState::EnteringMap)
	{
		HandleMatchIsWaitingToStart();
	}
	if (MatchState == MatchState::InProgress)
	{
		HandleMatchHasStarted();
	}
	else if (MatchState == MatchState::WaitingPostMatch)
	{
		HandleMatchHasEnded();
	}
	else if (MatchState == MatchState::LeavingMap)
	{
		HandleLeavingMap();
	}
	// Updated last, because the first test above needs the state being left.
	PreviousMatchState = MatchState;
}

void AGameState::HandleMatchIsWaitingToStart()
{
	if (GetLocalRole() != ROLE_Authority)
	{
		// The server's game mode begins play itself.
		if (AWorldSettings* Settings = GetWorldSettings())
		{
			Settings->NotifyBeginPlay();
		}
	}
}

void AGameState::HandleMatchHasStarted()
{
	if (GetLocalRole() != ROLE_Authority)
	{
		if (AWorldSettings* Settings = GetWorldSettings())
		{
			Settings->NotifyBeginPlay();
			Settings->NotifyMatchStarted();
		}
	}
	else
	{
		// Replicated by the base class, whose OnRep_ReplicatedHasBegunPlay begins play on clients.
		bReplicatedHasBegunPlay = true;
	}
}

void AGameState::DefaultTimer()
{
	if (IsMatchInProgress())
	{
		++ElapsedTime;
	}
}
