#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelChunk.h"

class AActor;
class ULevel;

/**
 * The actors of a room's loaded levels, walked chunk by chunk in the room's order (range-for).
 * A view: it holds the room's chunks by reference and is used at once, never kept.
 */
struct QUILLARK_API FLevelGenRoomActors
{
	explicit FLevelGenRoomActors(const TArray<FLevelChunk>& InChunks)
		: Chunks(InChunks)
	{
	}

	struct QUILLARK_API FIterator
	{
		FIterator(const TArray<FLevelChunk>& InChunks, int32 InChunk);
		AActor* operator*() const;
		FIterator& operator++();
		bool operator!=(const FIterator& Other) const { return Chunk != Other.Chunk || Actor != Other.Actor; }

	private:
		// The chunk's loaded level's actors; null while the chunk has no loaded level.
		const TArray<AActor*>* ActorsOf(int32 ChunkIndex) const;
		// Moves to the next actor there is, from the current place on.
		void Settle();

		const TArray<FLevelChunk>& Chunks;
		int32 Chunk = 0;
		int32 Actor = 0;
	};

	FIterator begin() const { return FIterator(Chunks, 0); }
	FIterator end() const { return FIterator(Chunks, Chunks.Num()); }

private:
	const TArray<FLevelChunk>& Chunks;
};
