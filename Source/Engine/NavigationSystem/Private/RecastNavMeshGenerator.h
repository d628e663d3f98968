#pragma once

#include "CoreMinimal.h"

class dtNavMesh;
struct FNavigationGeometry;

// What a build needs of the navigation mesh's settings (engine units).
struct FRecastBuildConfig
{
	float TileSizeUU = 1000.f;
	float CellSize = 19.f;
	float CellHeight = 10.f;
	float AgentRadius = 34.f;
	float AgentHeight = 144.f;
	float AgentMaxSlope = 44.f;
	float AgentMaxStepHeight = 35.f;
	float MinRegionArea = 0.f;
	float MergeRegionSize = 400.f;
	float MaxSimplificationError = 1.3f;
	// The area id and flags every polygon gets.
	uint8 DefaultAreaID = 0;
	uint16 DefaultAreaFlags = 1;
};

struct FRecastBuildResult
{
	// Owned by whoever takes it (dtFreeNavMesh); null when nothing was built.
	dtNavMesh* NavMesh = nullptr;
	int32 NumTiles = 0;
	int32 NumPolys = 0;
};

/**
 * Builds a tiled Detour mesh from geometry in Recast space, inside the bounds (engine boxes).
 * Tiles form a square grid over the bounds' union; a tile outside every bounds box or without
 * geometry is skipped, and walkable ground outside every box is cut away. A tile indexes its
 * vertices in 16 bits: a tile that would need more is left out with an error.
 */
class FRecastNavMeshGenerator
{
public:
	static FRecastBuildResult Build(const FRecastBuildConfig& Config, const FNavigationGeometry& Geometry, const TArray<FBox>& Bounds);
};
