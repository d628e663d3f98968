/*
 * Derives the time step of a client's move from its time stamps.
 */
#include "GameFramework/NetworkPredictionData_Server_Character.h"

#include "GameFramework/CharacterMovementComponent.h"

FNetworkPredictionData_Server_Character::FNetworkPredictionData_Server_Character(const UCharacterMovementComponent& ServerMovement)
{
}

FNetworkPredictionData_Server_Character::~FNetworkPredictionData_Server_Character() = default;

float FNetworkPredictionData_Server_Character::GetServerMoveDeltaTime(float ClientTimeStamp, float ActorTimeDilation) const
{
	// With a last stamp of 2.0 and dilation 1, stamp 2.05 gives 0.05 and 2.5 gives 0.125; a
	// repeated stamp gives 0.
	return FMath::Min(MaxMoveDeltaTime * ActorTimeDilation, ClientTimeStamp - CurrentClientTimeStamp);
}
