/*
 * Holds the list of player states and tells clients when play has begun. On the server
 * HandleBeginPlay sets a replicated flag and notifies the world settings; on a client the flag's
 * arrival triggers the same two notifications. Player states join the list through AddPlayerState,
 * whether found in the world at initialization or added later.
 */
#include "GameFramework/GameStateBase.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"
#include "Net/UnrealNetwork.h"

AGameStateBase::AGameStateBase()
{
	bReplicates = true;
	// Replicates to every connection regardless of distance or view.
	bAlwaysRelevant = true;
}

AGameStateBase::AGameStateBase(const FObjectInitializer& ObjectInitializer)
	: AInfo(ObjectInitializer)
{
	bReplicates = true;
	bAlwaysRelevant = true;
}

void AGameStateBase::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	World->SetGameState(this);
	// Player states that arrived first.
	for (APlayerState* PlayerState : TActorRange<APlayerState>(World))
	{
		// AddPlayerState ignores duplicates, so a state already listed is not entered twice.
		AddPlayerState(PlayerState);
	}
}

void AGameStateBase::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AGameStateBase, bReplicatedHasBegunPlay);
	DOREPLIFETIME(AGameStateBase, ReplicatedWorldTimeSeconds);
}

void AGameStateBase::AddPlayerState(APlayerState* PlayerState)
{
	// A player state on its way out must not be listed again, or the array would keep an entry for
	// a dying actor.
	if (PlayerState != nullptr && !PlayerState->IsActorBeingDestroyed())
	{
		PlayerArray.AddUnique(PlayerState);
	}
}

void AGameStateBase::RemovePlayerState(APlayerState* PlayerState)
{
	PlayerArray.Remove(PlayerState);
}

void AGameStateBase::HandleBeginPlay()
{
	bReplicatedHasBegunPlay = true;
	if (AWorldSettings* Settings = GetWorldSettings())
	{
		// Called directly because the authority does not receive its own replicated flag; begin
		// play comes before match start, the order clients follow too.
		Settings->NotifyBeginPlay();
		Settings->NotifyMatchStarted();
	}
}

bool AGameStateBase::HasBegunPlay() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && World->HasBegunPlay();
}

bool AGameStateBase::HasMatchStarted() const
{
	return HasBegunPlay();
}

double AGameStateBase::GetServerWorldTimeSeconds() const
{
	const UWorld* World = GetWorld();
	// The delta starts at 0.0, which makes this the local world time until the delta is changed.
	return World != nullptr ? World->GetTimeSeconds() + ServerWorldTimeSecondsDelta : 0.0;
}

const AGameModeBase* AGameStateBase::GetDefaultGameMode() const
{
	// The class default object, not the running game mode, so only default property values can be
	// read from it. Null while no class is set.
	return GameModeClass.Get() != nullptr ? GameModeClass->GetDefaultObject<AGameModeBase>() : nullptr;
}

void AGameStateBase::OnRep_ReplicatedHasBegunPlay()
{
	if (bReplicatedHasBegunPlay && GetLocalRole() != ROLE_Authority)
	{
		if (AWorldSettings* Settings = GetWorldSettings())
		{
			Settings->NotifyBeginPlay();
			Settings->NotifyMatchStarted();
		}
	}
}
