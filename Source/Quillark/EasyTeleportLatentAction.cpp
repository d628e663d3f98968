/*
 * Works as a small state machine polled through UpdateOperation: IsDone both tests the conditions
 * and advances the work. bTeleported and FramesToWait carry progress from one update to the next,
 * and the weak pointers let the player or focus vanish in between.
 */
#include "EasyTeleportLatentAction.h"

#include "CorvainGameState.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Controller.h"

FEasyTeleportLatentAction::FEasyTeleportLatentAction(APlayerCharacter* InPlayer, const FVector& InLocation, const FRotator& InRotation, ULevelGenStreamingFocus* InFocus, const FLatentActionInfo& LatentInfo)
	: PlayerCharacter(InPlayer)
	, Location(InLocation)
	, Rotation(InRotation)
	, StreamingFocus(InFocus)
	, ExecutionFunction(LatentInfo.ExecutionFunction)
	, OutputLink(LatentInfo.Linkage)
	, CallbackTarget(LatentInfo.CallbackTarget)
{
}

void FEasyTeleportLatentAction::UpdateOperation(FLatentResponse& Response)
{
	Response.FinishAndTriggerIf(IsDone(), ExecutionFunction, OutputLink, CallbackTarget);
}

void FEasyTeleportLatentAction::Teleport()
{
	APlayerCharacter* Player = PlayerCharacter.Get();
	// The flag is set only once a player is found, and it makes the repeated calls from IsDone
	// harmless.
	if (bTeleported || Player == nullptr)
	{
		return;
	}
	bTeleported = true;
	Player->TeleportTo(Location, Rotation, false, false);
	if (AController* Controller = Player->GetController(); IsValid(Controller))
	{
		// TeleportTo turns the character, while the view follows the controller's own rotation.
		Controller->SetControlRotation(Rotation);
	}
}

bool FEasyTeleportLatentAction::IsDone()
{
	APlayerCharacter* Player = PlayerCharacter.Get();
	const ACorvainGameState* GameState = Player ? ACorvainGameState::Get(Player) : nullptr;
	// A lost player also ends here, as it leaves GameState null; Teleport then does nothing.
	if (GameState == nullptr || !GameState->IsGeneratedMap())
	{
		Teleport();
		return true;
	}
	ULevelGenStreamingFocus* Focus = StreamingFocus.Get();
	// Checked again on every update, even after the teleport, so the countdown pauses if a room is
	// no longer shown.
	if (Focus == nullptr || !Focus->IsAddedToStreamer() || !Focus->AreAllRoomsShown())
	{
		return false;
	}
	Teleport();
	// Starting from 3, the teleporting update and the next two use up the count, and the fourth is
	// the first to ask for the floor.
	if (FramesToWait > 0)
	{
		--FramesToWait;
		return false;
	}
	if (!Player->IsFloorReady())
	{
		Player->FreezePlayer(true);
		return false;
	}
	Player->FreezePlayer(false);
	Focus->RemoveFromStreamer();
	return true;
}
