/*
 * Keeps a player's replicated record listed in the game state for as long as the record lives.
 * Each copy adds itself during initialisation and removes itself when destroyed, but only the
 * authority assigns the id and derives the bot flag, which then replicate. The actor's owner links
 * the record to its controller, and a client sets that link through ClientInitialize.
 */
#include "GameFramework/PlayerState.h"

#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "Net/UnrealNetwork.h"

APlayerState::APlayerState()
{
	bIsSpectator = false;
	bOnlySpectator = false;
	bIsABot = false;
	bIsInactive = false;
	bFromPreviousLevel = false;
	bReplicates = true;
	bAlwaysRelevant = true;
	NetUpdateFrequency = 1.f;
}

void APlayerState::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	UWorld* World = GetWorld();
	AGameStateBase* GameState = World != nullptr ? World->GetGameState() : nullptr;
	if (GameState != nullptr)
	{
		GameState->AddPlayerState(this);
	}
	if (GetLocalRole() < ROLE_Authority)
	{
		return;
	}
	// The owner must be set before initialisation reaches this point; without an owning controller
	// the flag keeps its present value.
	if (AController* Controller = GetOwningController())
	{
		bIsABot = !Controller->IsPlayerController();
	}
	if (GameState != nullptr)
	{
		SetPlayerId(GameState->NextPlayerId());
	}
}

void APlayerState::ClientInitialize(AController* C)
{
	SetOwner(C);
}

void APlayerState::Destroyed()
{
	UWorld* World = GetWorld();
	if (AGameStateBase* GameState = World != nullptr ? World->GetGameState() : nullptr)
	{
		GameState->RemovePlayerState(this);
	}
	Super::Destroyed();
}

void APlayerState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(APlayerState, Score);
	DOREPLIFETIME(APlayerState, PlayerId);
	DOREPLIFETIME(APlayerState, bIsSpectator);
	DOREPLIFETIME(APlayerState, bOnlySpectator);
	DOREPLIFETIME(APlayerState, bIsABot);
	DOREPLIFETIME(APlayerState, bIsInactive);
	DOREPLIFETIME(APlayerState, bFromPreviousLevel);
	DOREPLIFETIME(APlayerState, PlayerNamePrivate);
	DOREPLIFETIME(APlayerState, UniqueId);
}

AController* APlayerState::GetOwningController() const
{
	return Cast<AController>(GetOwner());
}

APlayerController* APlayerState::GetPlayerController() const
{
	// Null when the owner is a controller of another kind, such as a bot's.
	return Cast<APlayerController>(GetOwner());
}
