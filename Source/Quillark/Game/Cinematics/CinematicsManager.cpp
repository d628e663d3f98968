/*
 * Keeps a random stream per key: the same seed continues its draws, a different seed restarts it.
 */
#include "Game/Cinematics/CinematicsManager.h"

// The reference points into the map, so use it at once; adding another key may move the streams.
FRandomStream& UCinematicsManager::GetStream(FName Key, int32 Seed)
{
	FRandomStream* Stream = Streams.Find(Key);
	if (Stream == nullptr)
	{
		return Streams.Add(Key, FRandomStream(Seed));
	}
	if (Stream->GetInitialSeed() != Seed)
	{
		Stream->Initialize(Seed);
	}
	return *Stream;
}
