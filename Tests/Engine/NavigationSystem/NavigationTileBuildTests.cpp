#include "NavigationTestWorld.h"

#include "AI/Navigation/NavigationTypes.h"
#include "Async/Async.h"
#include "Async/TaskGraphInterfaces.h"
#include "Engine/BlockingVolume.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationSystem.h"
#include "Engine/LevelStreamingDynamic.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <atomic>
#include <cstdlib>
#include <future>
#include <filesystem>

namespace
{
// Either side of the floor's west half, level with the block in the middle.
const FVector NorthWest(-1500.f, 1000.f, 0.f);
const FVector SouthWest(-1500.f, -1000.f, 0.f);

float PathLength(UNavigationSystemV1& NavSys, ARecastNavMesh& NavMesh, const FVector& From, const FVector& To)
{
	FPathFindingQuery Query(nullptr, NavMesh, From, To);
	const FPathFindingResult Result = NavSys.FindPathSync(Query);
	return Result.IsSuccessful() && !Result.IsPartial() ? Result.Path->GetLength() : -1.f;
}

NavNodeRef PolyAt(ARecastNavMesh& NavMesh, const FVector& Point)
{
	FNavLocation Location;
	return NavMesh.ProjectPoint(Point, Location, INVALID_NAVEXTENT) ? Location.NodeRef : INVALID_NAVNODEREF;
}

// The mesh's tile and polygon counts and the path lengths between every two probes.
TArray<float> MeshAnswers(UNavigationSystemV1& NavSys, ARecastNavMesh& NavMesh, TArrayView<const FVector> Probes)
{
	TArray<float> Out = {float(NavMesh.GetNavMeshTilesCount()), float(NavMesh.GetNavMeshPolysCount())};
	for (const FVector& From : Probes)
	{
		for (const FVector& To : Probes)
		{
			Out.Add(PathLength(NavSys, NavMesh, From, To));
		}
	}
	return Out;
}
}

// A wall put across the west half: every query of the frames the tile takes to build answers
// the straight way; from the hand-over frame on, the way round the wall.
TEST_F(FNavigationWorldTest, QueriesAnswerFromTheOldTilesUntilTheNewOnesAreHandedOver)
{
	const float Straight = PathLength(*NavSys(), *NavMesh(), NorthWest, SouthWest);
	ASSERT_NEAR(Straight, 2000.f, 50.f);
	SpawnBlock(FVector(-1000.f, 0.f, 150.f), FVector(1000.f, 20.f, 150.f));
	NavSys()->OnNavigationBoundsUpdated(Bounds);
	for (int32 Frame = 0; Frame <= NavMesh()->TileBuildFrames; ++Frame)
	{
		EXPECT_FLOAT_EQ(PathLength(*NavSys(), *NavMesh(), NorthWest, SouthWest), Straight) << "frame " << Frame;
		Step();
		EXPECT_EQ(NavSys()->IsNavigationBuildInProgress(), Frame < NavMesh()->TileBuildFrames) << "frame " << Frame;
	}
	const float Round = PathLength(*NavSys(), *NavMesh(), NorthWest, SouthWest);
	EXPECT_GT(Round, Straight + 500.f);
	// A second change while a build runs: each build lands on its own frame, in order.
	NavSys()->OnNavigationBoundsUpdated(Bounds);
	Step();
	NavSys()->OnNavigationBoundsUpdated(Bounds);
	StepUntilTilesBuilt();
	EXPECT_FALSE(NavSys()->IsNavigationBuildInProgress());
	EXPECT_FLOAT_EQ(PathLength(*NavSys(), *NavMesh(), NorthWest, SouthWest), Round);
}

// The nearest polygon to a place is kept between questions: asked again it answers the same;
// once a tile there is handed over, the place is found on the new tile (here on top of a new
// block), never on the old tile's polygon.
TEST_F(FNavigationWorldTest, APlaceAskedBeforeAHandOverIsFoundOnTheNewTile)
{
	const FVector AboveNewBlock(-1000.f, -1000.f, 190.f);
	FNavLocation Before;
	ASSERT_TRUE(NavSys()->ProjectPointToNavigation(AboveNewBlock, Before, INVALID_NAVEXTENT));
	EXPECT_NEAR(Before.Location.Z, 0.f, 15.f);
	FNavLocation Again;
	ASSERT_TRUE(NavSys()->ProjectPointToNavigation(AboveNewBlock, Again, INVALID_NAVEXTENT));
	EXPECT_EQ(Again.Location, Before.Location);
	EXPECT_EQ(Again.NodeRef, Before.NodeRef);

	SpawnBlock(FVector(-1000.f, -1000.f, 100.f), FVector(200.f, 200.f, 100.f));
	NavSys()->OnNavigationBoundsUpdated(Bounds);
	StepUntilTilesBuilt();
	FNavLocation After;
	ASSERT_TRUE(NavSys()->ProjectPointToNavigation(AboveNewBlock, After, INVALID_NAVEXTENT));
	EXPECT_NEAR(After.Location.Z, 200.f, 15.f);
	EXPECT_NE(After.NodeRef, Before.NodeRef);
}

// Handed over once built: with every worker of the pool held up, the tile's build cannot run, and
// the frames past its due frame go on answering from the old tile without making it themselves;
// once the pool is free the new tile goes in on a later frame.
TEST_F(FNavigationWorldTest, TilesHandedOverOnceBuiltNeverHoldAFrameAndKeepTheOldAnswersUntilIn)
{
	IConsoleVariable* HandOver = IConsoleManager::Get().FindConsoleVariable(TEXT("n.NavTileHandOverOnDueFrame"));
	ASSERT_NE(HandOver, nullptr);
	HandOver->Set(TEXT("0"));
	const float Straight = PathLength(*NavSys(), *NavMesh(), NorthWest, SouthWest);
	std::promise<void> Release;
	std::shared_future<void> Released = Release.get_future().share();
	std::atomic<int32> Holding{0};
	TArray<TFuture<void>> Holders;
	const int32 Workers = FTaskGraphInterface::Get().GetNumWorkerThreads();
	for (int32 Index = 0; Index < Workers; ++Index)
	{
		Holders.Add(Async(EAsyncExecution::TaskGraph, [Released, &Holding]() {
			++Holding;
			Released.wait();
		}));
	}
	for (int32 Spin = 0; Spin < 5000 && Holding.load() < Workers; ++Spin)
	{
		FPlatformProcess::Sleep(0.001f);
	}
	ASSERT_EQ(Holding.load(), Workers);

	SpawnBlock(FVector(-1000.f, 0.f, 150.f), FVector(1000.f, 20.f, 150.f));
	NavSys()->OnNavigationBoundsUpdated(Bounds);
	for (int32 Frame = 0; Frame <= 3 * NavMesh()->TileBuildFrames; ++Frame)
	{
		Step();
		EXPECT_FLOAT_EQ(PathLength(*NavSys(), *NavMesh(), NorthWest, SouthWest), Straight) << "frame " << Frame;
	}
	EXPECT_TRUE(NavSys()->IsNavigationBuildInProgress());

	Release.set_value();
	for (TFuture<void>& Holder : Holders)
	{
		Holder.Wait();
	}
	for (int32 Frame = 0; Frame < 5000 && NavSys()->IsNavigationBuildInProgress(); ++Frame)
	{
		FPlatformProcess::Sleep(0.001f);
		Step();
	}
	HandOver->Set(TEXT("1"));
	EXPECT_FALSE(NavSys()->IsNavigationBuildInProgress());
	EXPECT_GT(PathLength(*NavSys(), *NavMesh(), NorthWest, SouthWest), Straight + 500.f);
}

// A room far from the floor streams in with its own bounds: its tile becomes walkable on the
// hand-over frame, and the floor's tile is not rebuilt (its polygons keep their references).
TEST_F(FNavigationWorldTest, AStreamedInRoomIsWalkableWithinItsBuildFramesAndTouchesNoOtherTile)
{
	const FVector Room(15000.f, 0.f, 0.f);
	const int32 TilesBefore = NavMesh()->GetNavMeshTilesCount();
	const NavNodeRef FloorPoly = PolyAt(*NavMesh(), NorthWest);
	ASSERT_NE(FloorPoly, INVALID_NAVNODEREF);

	SpawnBlock(Room + FVector(0.f, 0.f, -10.f), FVector(800.f, 800.f, 10.f));
	SpawnBounds(Room, FVector(900.f, 900.f, 500.f));
	for (int32 Frame = 0; Frame <= NavMesh()->TileBuildFrames; ++Frame)
	{
		EXPECT_EQ(PolyAt(*NavMesh(), Room), INVALID_NAVNODEREF) << "frame " << Frame;
		Step();
	}
	EXPECT_NE(PolyAt(*NavMesh(), Room), INVALID_NAVNODEREF);
	EXPECT_EQ(NavMesh()->GetNavMeshTilesCount(), TilesBefore + 1);
	EXPECT_EQ(PolyAt(*NavMesh(), NorthWest), FloorPoly);
	// No way between the two.
	EXPECT_LT(PathLength(*NavSys(), *NavMesh(), NorthWest, Room), 0.f);
}

// Tiles rebuilt change by change end as a whole build of the same world on the same tiles does.
TEST_F(FNavigationWorldTest, RebuildingTheTouchedTilesGivesTheWholeBuildsMesh)
{
	NavMesh()->TileSizeUU = 1000.f;
	NavSys()->Build();
	SpawnBlock(FVector(-1000.f, 0.f, 150.f), FVector(1000.f, 20.f, 150.f));
	SpawnBounds(FVector(3000.f, 0.f, 0.f), FVector(1200.f, 2100.f, 500.f));
	SpawnBlock(FVector(3500.f, 0.f, -10.f), FVector(600.f, 2000.f, 10.f));
	NavSys()->OnNavigationBoundsUpdated(Bounds);
	StepUntilTilesBuilt();
	const FVector Probes[] = {NorthWest, SouthWest, FVector(3500.f, 1500.f, 0.f), FVector(1900.f, 0.f, 0.f), FVector(-1000.f, 60.f, 0.f)};
	const TArray<float> Incremental = MeshAnswers(*NavSys(), *NavMesh(), Probes);
	NavSys()->Build();
	EXPECT_EQ(MeshAnswers(*NavSys(), *NavMesh(), Probes), Incremental);
}

// A change over many tiles: one build starts a frame and each tile goes in TileBuildFrames after
// its own start, so from the first hand-over on one tile a frame. A second change while most
// tiles wait adds none of those again, but rebuilds the ones started before it, from the new
// wall: the mesh ends as a whole build of the world has it.
TEST_F(FNavigationWorldTest, ManyTilesChangedAtOnceGoInOneAFrameAndEndAsAWholeBuild)
{
	NavMesh()->TileSizeUU = 1000.f;
	NavMesh()->MaxTileBuildsStartedPerFrame = 1;
	NavSys()->Build();
	const int32 BuildFrames = NavMesh()->TileBuildFrames;
	// Bounds inside the first: the change, over every tile they reach.
	SpawnBlock(FVector(-500.f, 0.f, 150.f), FVector(800.f, 20.f, 150.f));
	ANavMeshBoundsVolume* Inner = SpawnBounds(FVector::ZeroVector, FVector(1400.f, 1400.f, 500.f));
	Step();
	const int32 Touched = NavMesh()->GetNumRemaningBuildTasks();
	ASSERT_GT(Touched, 8);
	Step();
	// Across the first tiles to start, two of them started already.
	SpawnBlock(FVector(0.f, 900.f, 150.f), FVector(1300.f, 20.f, 150.f));
	NavSys()->OnNavigationBoundsUpdated(Inner);
	// The second change's frame starts a third tile, so three come round again.
	const int32 Builds = Touched + 3;
	for (int32 Frame = 0; Frame < BuildFrames + Builds; ++Frame)
	{
		Step();
		const int32 HandedOver = FMath::Max(0, Frame + 3 - BuildFrames);
		EXPECT_EQ(NavMesh()->GetNumRemaningBuildTasks(), FMath::Max(0, Builds - HandedOver)) << "frame " << Frame;
	}
	const FVector North(-800.f, 1300.f, 0.f);
	const FVector Middle(-800.f, 500.f, 0.f);
	const FVector South(-800.f, -500.f, 0.f);
	EXPECT_GT(PathLength(*NavSys(), *NavMesh(), North, Middle), 1000.f) << "round the second wall";
	EXPECT_GT(PathLength(*NavSys(), *NavMesh(), Middle, South), 1200.f) << "round the first wall";
	const FVector Probes[] = {North, Middle, South, FVector(1200.f, 1200.f, 0.f), FVector(1000.f, -1000.f, 0.f)};
	const TArray<float> Incremental = MeshAnswers(*NavSys(), *NavMesh(), Probes);
	NavSys()->Build();
	EXPECT_EQ(MeshAnswers(*NavSys(), *NavMesh(), Probes), Incremental);
}

// A wall that comes with a streamed level: the way round it from the frames after the level
// shows, the straight way again once it hides.
TEST_F(FNavigationWorldTest, AStreamedLevelsGeometryJoinsTheMeshAsItShowsAndLeavesAsItHides)
{
	char Template[] = "/tmp/quillark_navlevel_XXXXXX";
	ASSERT_NE(mkdtemp(Template), nullptr);
	const FString ContentDir = FString(UTF8_TO_TCHAR(Template)) + TEXT("/");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("[Box Wall]\nLocation=(X=-1000,Y=0,Z=150)\nExtent=(X=1000,Y=20,Z=150)\n"), *(ContentDir + TEXT("Rooms/Wall.ini"))));
	const FString PreviousContentDir = FPaths::ProjectContentDir();
	FPaths::SetProjectContentDir(ContentDir);

	const float Straight = PathLength(*NavSys(), *NavMesh(), NorthWest, SouthWest);
	ASSERT_NEAR(Straight, 2000.f, 50.f);
	ULevelStreamingDynamic* Level = NewObject<ULevelStreamingDynamic>(World);
	Level->SetWorldAssetByPackageName(FName(TEXT("/Game/Rooms/Wall_LevelInstance_1")));
	Level->PackageNameToLoad = FName(TEXT("/Game/Rooms/Wall"));
	Level->SetShouldBeLoaded(true);
	Level->SetShouldBeVisible(true);
	World->AddStreamingLevel(Level);
	World->FlushLevelStreaming();
	ASSERT_TRUE(Level->HasLoadedLevel());
	Step();
	StepUntilTilesBuilt();
	EXPECT_GT(PathLength(*NavSys(), *NavMesh(), NorthWest, SouthWest), Straight + 500.f) << "round the level's wall";
	Level->SetShouldBeVisible(false);
	World->FlushLevelStreaming();
	Step();
	StepUntilTilesBuilt();
	EXPECT_NEAR(PathLength(*NavSys(), *NavMesh(), NorthWest, SouthWest), Straight, 1.f) << "the wall left with its level";

	FPaths::SetProjectContentDir(PreviousContentDir);
	std::filesystem::remove_all(Template);
}


// A room's floor taken away: its tile, which no geometry reaches any more, stays until the
// hand-over frame and then leaves the mesh like a built one would.
TEST_F(FNavigationWorldTest, ATileLeftWithoutGeometryLeavesTheMeshOnItsHandOverFrame)
{
	const FVector Room(15000.f, 0.f, 0.f);
	ABlockingVolume* Floor = SpawnBlock(Room + FVector(0.f, 0.f, -10.f), FVector(800.f, 800.f, 10.f));
	ANavMeshBoundsVolume* RoomBounds = SpawnBounds(Room, FVector(900.f, 900.f, 500.f));
	StepUntilTilesBuilt();
	ASSERT_NE(PolyAt(*NavMesh(), Room), INVALID_NAVNODEREF);
	const int32 Tiles = NavMesh()->GetNavMeshTilesCount();

	Floor->Destroy();
	NavSys()->OnNavigationBoundsUpdated(RoomBounds);
	for (int32 Frame = 0; Frame <= NavMesh()->TileBuildFrames; ++Frame)
	{
		EXPECT_NE(PolyAt(*NavMesh(), Room), INVALID_NAVNODEREF) << "frame " << Frame;
		Step();
	}
	EXPECT_EQ(PolyAt(*NavMesh(), Room), INVALID_NAVNODEREF);
	EXPECT_EQ(NavMesh()->GetNavMeshTilesCount(), Tiles - 1);
}
