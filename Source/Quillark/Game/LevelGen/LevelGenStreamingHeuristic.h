#pragma once

#include "CoreMinimal.h"
#include "LevelGenStreamingHeuristic.generated.h"

// Which rooms a level keeps loaded: all of them, each player's room and the rooms up to two
// doors away, or the rooms the players' streaming boxes overlap.
UENUM(BlueprintType)
enum class EStreamingHeuristic : uint8
{
	Everything = 0,
	TwoDeepConnections = 1,
	Distance = 2,
};

// How far rooms that are loaded but not shown keep their simplified levels.
UENUM(BlueprintType)
enum class EStreamingLODBehavior : uint8
{
	None = 0,
	MinimumHLODs = 1,
	DistanceHLODs = 2,
};

// The shape of a player's streaming box: centred on the player, a smaller box drifting ahead of
// the view, or a box stretched along the view.
UENUM(BlueprintType)
enum class EStreamingPlayerRadiusMethod : uint8
{
	Centred = 0,
	BiasedBox = 1,
	FrustumMapped = 2,
};
