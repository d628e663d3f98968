/*
 * Drives a match through named states. StartPlay moves EnteringMap to WaitingToStart, and from
 * there StartPlay and Tick ask ReadyToStartMatch whether to begin; Tick also asks ReadyToEndMatch.
 * After construction the state changes through SetMatchState, which stores it, runs the handler
 * for it and passes it to the game state. PostLogin and Logout keep the player counts that the
 * start check reads.
 */
#include "GameFramework/GameMode.h"

#include "Engine/World.h"
#include "GameFramework/GameSession.h"
#include "GameFramework/GameState.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"

namespace MatchState
{
	const FName EnteringMap(TEXT("EnteringMap"));
	const FName WaitingToStart(TEXT("WaitingToStart"));
	const FName InProgress(TEXT("InProgress"));
	const FName WaitingPostMatch(TEXT("WaitingPostMatch"));
	const FName LeavingMap(TEXT("LeavingMap"));
	const FName Aborted(TEXT("Aborted"));
}

AGameMode::AGameMode()
{
	InitGameModeMatchDefaults();
}

AGameMode::AGameMode(const FObjectInitializer& ObjectInitializer)
	: AGameModeBase(ObjectInitializer)
{
	InitGameModeMatchDefaults();
}

void AGameMode::InitGameModeMatchDefaults()
{
	bDelayedStart = false;
	// The bare name is the member; before :: the compiler looks only for scopes, so it finds the
	// namespace.
	MatchState = MatchState::EnteringMap;
	// Replaces the base constructor's AGameStateBase, because the casts in InitGameState and
	// SetMatchState pass the match state on only to an AGameState.
	GameStateClass = AGameState::StaticClass();
	PrimaryActorTick.bCanEverTick = true;
}

void AGameMode::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (MatchState == MatchState::WaitingToStart && ReadyToStartMatch())
	{
		StartMatch();
	}
	// A separate test, so a match started just above can also end in the same tick.
	if (MatchState == MatchState::InProgress && ReadyToEndMatch())
	{
		EndMatch();
	}
}

void AGameMode::InitGameState()
{
	Super::InitGameState();
	if (AGameState* FullGameState = Cast<AGameState>(GameState))
	{
		// The game state is spawned after the mode has its first state, so it is handed over here;
		// later changes arrive through SetMatchState.
		FullGameState->SetMatchState(MatchState);
	}
}

// The base version is not called: the state handlers send NotifyBeginPlay instead.
void AGameMode::StartPlay()
{
	if (MatchState == MatchState::EnteringMap)
	{
		SetMatchState(MatchState::WaitingToStart);
	}
	if (MatchState == MatchState::WaitingToStart && ReadyToStartMatch())
	{
		StartMatch();
	}
}

bool AGameMode::HasMatchStarted() const
{
	// Aborted counts as started, so StartMatch cannot revive an aborted match.
	return MatchState != MatchState::EnteringMap && MatchState != MatchState::WaitingToStart;
}

bool AGameMode::HasMatchEnded() const
{
	return MatchState == MatchState::WaitingPostMatch || MatchState == MatchState::LeavingMap;
}

bool AGameMode::IsMatchInProgress() const
{
	return MatchState == MatchState::InProgress;
}

void AGameMode::PostLogin(APlayerController* NewPlayer)
{
	// Counted before the base call, so the login steps there already see the new player in the
	// totals.
	if (NewPlayer != nullptr)
	{
		if (MustSpectate(NewPlayer))
		{
			++NumSpectators;
		}
		else
		{
			++NumPlayers;
		}
	}
	Super::PostLogin(NewPlayer);
}

void AGameMode::Logout(AController* Exiting)
{
	if (APlayerController* PC = Cast<APlayerController>(Exiting))
	{
		if (MustSpectate(PC))
		{
			NumSpectators = FMath::Max(0, NumSpectators - 1);
		}
		else
		{
			NumPlayers = FMath::Max(0, NumPlayers - 1);
		}
		// From here on the leaving player no longer counts among the active ones, as when its
		// state is kept aside for a reconnection.
		if (APlayerState* LeavingState = PC->PlayerState)
		{
			LeavingState->bIsInactive = true;
		}
	}
	Super::Logout(Exiting);
}

bool AGameMode::PlayerCanRestart_Implementation(APlayerController* Player)
{
	// Someone who joins before the start gets no pawn at login; HandleMatchHasStarted gives it
	// later.
	return IsMatchInProgress() && Super::PlayerCanRestart_Implementation(Player);
}

void AGameMode::RestartGame()
{
	if (GameSession != nullptr && !GameSession->CanRestartGame())
	{
		return;
	}
	if (MatchState == MatchState::LeavingMap)
	{
		return;
	}
	Super::RestartGame();
}

bool AGameMode::ReadyToStartMatch_Implementation()
{
	if (bDelayedStart)
	{
		return false;
	}
	// One player and no bots give 1 + 0 > 0, so the match may start; spectators alone do not start
	// it.
	return MatchState == MatchState::WaitingToStart && NumPlayers + NumBots > 0;
}

void AGameMode::StartMatch()
{
	if (HasMatchStarted())
	{
		return;
	}
	SetMatchState(MatchState::InProgress);
}

void AGameMode::EndMatch()
{
	if (!IsMatchInProgress())
	{
		return;
	}
	SetMatchState(MatchState::WaitingPostMatch);
}

void AGameMode::StartToLeaveMap()
{
	SetMatchState(MatchState::LeavingMap);
}

void AGameMode::AbortMatch()
{
	SetMatchState(MatchState::Aborted);
}

void AGameMode::SetMatchState(FName NewState)
{
	// Setting the current state again does nothing, so its handler does not run twice.
	if (MatchState == NewState)
	{
		return;
	}
	// Stored before the handlers run: HandleMatchHasStarted asks PlayerCanRestart, which needs
	// InProgress here already. The game state still holds the old value until they are done.
	MatchState = NewState;
	OnMatchStateSet();
	if (AGameState* FullGameState = Cast<AGameState>(GameState))
	{
		FullGameState->SetMatchState(NewState);
	}
}

void AGameMode::OnMatchStateSet()
{
	FGameModeEvents::OnGameModeMatchStateSetEvent().Broadcast(MatchState);
	if (MatchState == MatchState::WaitingToStart)
	{
		HandleMatchIsWaitingToStart();
	}
	else if (MatchState == MatchState::InProgress)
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
	else if (MatchState == MatchState::Aborted)
	{
		HandleMatchAborted();
	}
}

void AGameMode::HandleMatchIsWaitingToStart()
{
	if (GameSession != nullptr)
	{
		GameSession->HandleMatchIsWaitingToStart();
	}
	// Begin play now unless the match starts at once, which begins play itself.
	if (!ReadyToStartMatch())
	{
		if (AWorldSettings* Settings = GetWorldSettings())
		{
			Settings->NotifyBeginPlay();
		}
	}
}

void AGameMode::HandleMatchHasStarted()
{
	if (GameSession != nullptr)
	{
		GameSession->HandleMatchHasStarted();
	}
	UWorld* World = GetWorld();
	if (World != nullptr)
	{
		// Pawns are handed out before the begin-play and match-started notices below. A controller
		// that already has a pawn keeps it.
		for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
		{
			APlayerController* PC = It->Get();
			if (PC != nullptr && PC->GetPawn() == nullptr && PlayerCanRestart(PC))
			{
				RestartPlayer(PC);
			}
		}
	}
	if (AWorldSettings* Settings = GetWorldSettings())
	{
		Settings->NotifyBeginPlay();
		Settings->NotifyMatchStarted();
	}
}

void AGameMode::HandleMatchHasEnded()
{
	if (GameSession != nullptr)
	{
		GameSession->HandleMatchHasEnded();
	}
}
