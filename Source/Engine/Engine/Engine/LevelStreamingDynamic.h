#pragma once

#include "CoreMinimal.h"
#include "Engine/LevelStreaming.h"
#include "LevelStreamingDynamic.generated.h"

// A level instance code creates at run time: a copy of a map in a package of its own.
UCLASS()
class ENGINE_API ULevelStreamingDynamic : public ULevelStreaming
{
	GENERATED_BODY()

public:
	/**
	 * Streams in a new instance of the map LevelName ("/Game/Rooms/Hall") at the placement,
	 * loaded and shown from the next update, in a package named after the map with
	 * "_LevelInstance_<N>" (or OptionalLevelNameOverride). Null with bOutSuccess false when the
	 * world or the map's package cannot be had.
	 */
	static ULevelStreamingDynamic* LoadLevelInstance(UObject* WorldContextObject, const FString& LevelName, const FVector& Location, const FRotator& Rotation,
		bool& bOutSuccess, const FString& OptionalLevelNameOverride = FString());
};
