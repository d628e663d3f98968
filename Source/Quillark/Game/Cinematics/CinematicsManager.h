#pragma once

#include "CoreMinimal.h"
#include "Math/RandomStream.h"
#include "UObject/Object.h"
#include "CinematicsManager.generated.h"

class UObject;

/**
 * The game instance's keeper of what cinematics share across levels: one random stream per
 * Blueprint class that draws cinematic random numbers, seeded from the player's replicated seed,
 * so both co-op peers draw alike as long as each class draws in the same order.
 */
UCLASS()
class QUILLARK_API UCinematicsManager : public UObject
{
	GENERATED_BODY()

public:
	// The stream of the key, (re)started at Seed when it is new or was seeded otherwise.
	FRandomStream& GetStream(FName Key, int32 Seed);
	const FRandomStream* FindStream(FName Key) const { return Streams.Find(Key); }

private:
	TMap<FName, FRandomStream> Streams;
};
