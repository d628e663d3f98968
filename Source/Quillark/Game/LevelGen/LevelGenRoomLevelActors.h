#pragma once

#include "CoreMinimal.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"

// Calls Functor(Actor) for every live actor of the room's loaded levels, levels in the room's
// order and actors in each level's order.
template <typename FunctorType>
void ForEachLoadedRoomLevelActor(const ALevelGenRoomStreamingActor& Room, FunctorType&& Functor)
{
	for (const FLevelChunk& Chunk : Room.GetAllLevels())
	{
		const ULevel* Level = Chunk.FullLevel != nullptr ? Chunk.FullLevel->GetLoadedLevel() : nullptr;
		if (Level == nullptr)
		{
			continue;
		}
		for (AActor* Actor : Level->Actors)
		{
			if (IsValid(Actor))
			{
				Functor(*Actor);
			}
		}
	}
}
