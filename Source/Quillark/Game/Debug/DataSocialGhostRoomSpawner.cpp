/*
 * Runs the shared data-driven spawn pass on this spawner, with its own entries and weights.
 */
#include "Game/Debug/DataSocialGhostRoomSpawner.h"

#include "Game/Debug/DataRoomOverseer.h"

void ADataSocialGhostRoomSpawner::HandleSpawning_Implementation(ERoomActivationEventType ActivationEventType)
{
	ADataRoomOverseer::SpawnFromData(*this, CategoryEntries, CategoryWeights, ActivationEventType);
}
