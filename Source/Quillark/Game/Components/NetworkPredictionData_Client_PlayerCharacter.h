#pragma once

#include "CoreMinimal.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"

// The player's client prediction data: its saved moves are FSavedMove_PlayerCharacter.
class QUILLARK_API FNetworkPredictionData_Client_PlayerCharacter : public FNetworkPredictionData_Client_Character
{
public:
	explicit FNetworkPredictionData_Client_PlayerCharacter(const UCharacterMovementComponent& ClientMovement);

	virtual FSavedMovePtr AllocateNewMove() override;
};
