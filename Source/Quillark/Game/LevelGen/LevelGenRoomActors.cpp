/*
 * Walks a room's actors by a chunk index and an actor index. Settle runs on construction and after
 * each step, skipping chunks with no loaded level or no actors left.
 */
#include "Game/LevelGen/LevelGenRoomActors.h"

#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"

FLevelGenRoomActors::FIterator::FIterator(const TArray<FLevelChunk>& InChunks, int32 InChunk)
	: Chunks(InChunks)
	, Chunk(InChunk)
{
	Settle();
}

AActor* FLevelGenRoomActors::FIterator::operator*() const
{
	// May be null, since a level's actor array can hold empty slots.
	return (*ActorsOf(Chunk))[Actor];
}

FLevelGenRoomActors::FIterator& FLevelGenRoomActors::FIterator::operator++()
{
	++Actor;
	Settle();
	return *this;
}

const TArray<AActor*>* FLevelGenRoomActors::FIterator::ActorsOf(int32 ChunkIndex) const
{
	const ULevelStreamingDynamic* Level = Chunks[ChunkIndex].FullLevel;
	const ULevel* Loaded = Level != nullptr ? Level->GetLoadedLevel() : nullptr;
	return Loaded != nullptr ? &Loaded->Actors : nullptr;
}

void FLevelGenRoomActors::FIterator::Settle()
{
	while (Chunk < Chunks.Num())
	{
		const TArray<AActor*>* Actors = ActorsOf(Chunk);
		if (Actors != nullptr && Actor < Actors->Num())
		{
			return;
		}
		++Chunk;
		Actor = 0;
	}
	// Past the last chunk the actor index must be 0 to equal end().
	Actor = 0;
}
