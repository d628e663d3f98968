/*
 * Tells a tool whether the local player is ready and what input is currently allowed. BeginPlay
 * registers the command, and Action copies five answers from the player character into the reply.
 */
#include "Game/Automation/GetGameState.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "CorvainGameplayStatics.h"
#include "Game/Player/PlayerCharacter.h"

const TCHAR* const UGetGameState::CommandName = TEXT("GetGameState");

void UGetGameState::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

bool UGetGameState::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	// Without a valid player the call fails and the flags are left out, so a missing flag is
	// different from a false one.
	if (!IsValid(Player))
	{
		return false;
	}
	QPAJsonHelper::SetBool(Reply, TEXT("MapLoaded"), Player->IsGameplayReady());
	QPAJsonHelper::SetBool(Reply, TEXT("CinematicMode"), Player->IsInCinematicMode());
	QPAJsonHelper::SetBool(Reply, TEXT("AimingAllowed"), Player->IsAimInputAllowed());
	QPAJsonHelper::SetBool(Reply, TEXT("MovementAllowed"), Player->IsMovementInputAllowed());
	QPAJsonHelper::SetBool(Reply, TEXT("AbilitiesAllowed"), Player->IsAbleToAct());
	return true;
}
