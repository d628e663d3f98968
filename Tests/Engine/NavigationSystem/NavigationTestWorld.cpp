/*
 * Builds a fresh game world with a navigation mesh for each test and gives the tests helpers to
 * add geometry, advance frames and query the mesh. Paths, config and collision profiles are set up
 * once for the suite, while the level is spawned per test, with its solids placed before the
 * bounds volume.
 */
#include "NavigationTestWorld.h"

#include "Engine/BlockingVolume.h"
#include "Engine/CollisionProfile.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationSystem.h"
#include "UObject/UObjectGlobals.h"

const FVector FNavigationWorldTest::PocketCenter(1500.f, 1500.f, 0.f);

void FNavigationWorldTest::SetUpTestSuite()
{
	FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
}

void FNavigationWorldTest::TearDownTestSuite()
{
	FPaths::ResetDirectories();
}

void FNavigationWorldTest::SetUp()
{
	World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("NavigationTestMap"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	// Extents are half sizes: a centre at z = -10 with an extent of 10 puts the floor's top at z =
	// 0.
	SpawnBlock(FVector(0.f, 0.f, -10.f), FVector(2000.f, 2000.f, 10.f));
	SpawnBlock(FVector(0.f, 0.f, 100.f), FVector(200.f, 200.f, 100.f));
	// The pocket: four walls 3 m high round a 5 m square.
	const float Half = 300.f;
	// Each wall runs 20 past Half, which is the walls' half thickness, so the corners overlap and
	// leave no gap. The outer faces end at 1500 + 320 = 1820, inside the floor's edge at 2000.
	SpawnBlock(PocketCenter + FVector(Half, 0.f, 150.f), FVector(20.f, Half + 20.f, 150.f));
	SpawnBlock(PocketCenter + FVector(-Half, 0.f, 150.f), FVector(20.f, Half + 20.f, 150.f));
	SpawnBlock(PocketCenter + FVector(0.f, Half, 150.f), FVector(Half + 20.f, 20.f, 150.f));
	SpawnBlock(PocketCenter + FVector(0.f, -Half, 150.f), FVector(Half + 20.f, 20.f, 150.f));
	Bounds = SpawnBounds(FVector(0.f, 0.f, 0.f), FVector(2100.f, 2100.f, 500.f));
	Step();
}

void FNavigationWorldTest::TearDown()
{
	World->DestroyWorld(false);
	// Cleared before the collection, so the fixture's World does not point at an object that may
	// be freed there.
	World = nullptr;
	CollectGarbage(RF_NoFlags);
}

ABlockingVolume* FNavigationWorldTest::SpawnBlock(const FVector& Center, const FVector& Extent, const FRotator& Rotation)
{
	// The brush is a 2 m cube: its scale is the extent in metres.
	const FTransform Transform(Rotation, Center, Extent / 100.f);
	return World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), Transform);
}

ANavMeshBoundsVolume* FNavigationWorldTest::SpawnBounds(const FVector& Center, const FVector& Extent)
{
	const FTransform Transform(FRotator::ZeroRotator, Center, Extent / 100.f);
	return World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), Transform);
}

void FNavigationWorldTest::StepUntilTilesBuilt()
{
	// These steps reach the hand-over of tiles that start on the first one; the loop serves those
	// still waiting. At its cap it returns without failing, so a test must check the outcome
	// itself.
	Step(NavMesh()->TileBuildFrames + 1);
	// One start a frame at most, so far fewer frames than this for any of these worlds.
	for (int32 Frame = 0; Frame < 1000 && NavMesh()->IsBuildInProgress(); ++Frame)
	{
		Step();
	}
}

void FNavigationWorldTest::Step(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, 1.f / 60.f);
	}
}

UNavigationSystemV1* FNavigationWorldTest::NavSys() const
{
	return UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
}

ARecastNavMesh* FNavigationWorldTest::NavMesh() const
{
	return Cast<ARecastNavMesh>(NavSys()->GetMainNavData());
}

bool FNavigationWorldTest::IsOnMesh(const FVector& Point) const
{
	FNavLocation Location;
	return NavSys()->ProjectPointToNavigation(Point, Location);
}
