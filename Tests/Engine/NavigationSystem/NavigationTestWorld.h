#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

class ABlockingVolume;
class ANavMeshBoundsVolume;
class ARecastNavMesh;
class UNavigationSystemV1;

/*
 * A game world with the project's collision profiles and a small level: a 40 m floor (top at
 * z = 0), a 4 m block in its middle (up to z = 200), a walled pocket in the +X/+Y corner that
 * nothing outside can reach, and one bounds volume round all of it. SetUp builds the mesh by
 * stepping one frame.
 */
class FNavigationWorldTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite();
	static void TearDownTestSuite();
	virtual void SetUp() override;
	virtual void TearDown() override;

	// A box of static geometry (a blocking volume sized by its scale).
	ABlockingVolume* SpawnBlock(const FVector& Center, const FVector& Extent, const FRotator& Rotation = FRotator::ZeroRotator);
	ANavMeshBoundsVolume* SpawnBounds(const FVector& Center, const FVector& Extent);
	void Step(int32 Frames = 1);
	// Steps until the tiles a change touched this frame are in place: their hand-over frame,
	// and as many frames more as the tiles waiting to start need.
	void StepUntilTilesBuilt();

	UNavigationSystemV1* NavSys() const;
	ARecastNavMesh* NavMesh() const;
	// Projects with the default extent; false when nothing is there.
	bool IsOnMesh(const FVector& Point) const;

	static const FVector PocketCenter;

	UWorld* World = nullptr;
	ANavMeshBoundsVolume* Bounds = nullptr;
};
