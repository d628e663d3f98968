#pragma once

#include "Game/Spawning/MasterOverseer.h"

// Tests that hand a world a map without booting a biome give the master overseer the room
// records a running biome would have made: a fresh (hidden, not ready) record for the room, in
// place of the one the world's single-room start may have made.
namespace RoomRecordsTestAccess
{
	inline FRoomPersistenceData& AddRoomRecord(UMasterOverseer& Overseer, int32 RoomIndex)
	{
		FBiomeData& Biome = Overseer.GetBiomeData(UMasterOverseer::GetActiveBiome(&Overseer));
		if (FRoomPersistenceData* Existing = Biome.FindRoom(RoomIndex))
		{
			*Existing = FRoomPersistenceData(RoomIndex);
			return *Existing;
		}
		return Biome.RoomPersistenceDatas.Emplace_GetRef(RoomIndex);
	}
}
