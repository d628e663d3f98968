/*
 * Gives the engine's client prediction the player's own saved move type: the engine calls
 * AllocateNewMove when it needs a new move to record.
 */
#include "Game/Components/NetworkPredictionData_Client_PlayerCharacter.h"

#include "Game/Components/SavedMove_PlayerCharacter.h"

FNetworkPredictionData_Client_PlayerCharacter::FNetworkPredictionData_Client_PlayerCharacter(const UCharacterMovementComponent& ClientMovement)
	: FNetworkPredictionData_Client_Character(ClientMovement)
{
}

FSavedMovePtr FNetworkPredictionData_Client_PlayerCharacter::AllocateNewMove()
{
	return FSavedMovePtr(new FSavedMove_PlayerCharacter());
}
