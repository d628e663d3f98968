// The auto-pilot's way out of a biome: told where the biome's exit stands, it walks there room by
// room along the map's connections, as it does towards an enemy, and uses the exit with the
// interact input once within its reach.

#include "Game/Player/PlayerCharacter.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"

namespace PlayerAutoPilotExit
{
	// Within the exit's trigger (150), with the navigation agent's own offset to spare.
	constexpr float UseReachSquared = 120.f * 120.f;
	constexpr float InteractHoldSeconds = 1.1f;
}

void APlayerCharacter::SetAIExitGoal(const FVector& Location)
{
	AIExitLocation = Location;
	bAIExitGoal = true;
}

void APlayerCharacter::ClearAIExitGoal()
{
	bAIExitGoal = false;
}

bool APlayerCharacter::SeekAIExit(const ULevelGenMapIngame& Map, int32 Room)
{
	if (!bAIExitGoal)
	{
		return false;
	}
	const int32 ExitRoom = Map.GetPositionRoomIndex(AIExitLocation, Room);
	if (ExitRoom < 0)
	{
		return false;
	}
	if (ExitRoom != Room)
	{
		return HeadToward(Map, Room, ExitRoom);
	}
	AITargetLocation = AIExitLocation;
	AIIdleTimer = 0.f;
	if (FVector::DistSquared2D(GetNavAgentLocation(), AIExitLocation) < PlayerAutoPilotExit::UseReachSquared && AIInteractTimer <= 0.f)
	{
		OnInteractPressed();
		AIInteractTimer = PlayerAutoPilotExit::InteractHoldSeconds;
	}
	return true;
}
