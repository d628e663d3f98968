/*
 * Runs the level generation pieces directly in a world that holds nothing but what a test spawns.
 * The fixture builds that world and loads the wall block class for every test, then takes both
 * down again. Blocks are ticked by hand, so the settle time is the sum of the seconds passed in.
 * Tests of the level place samples and blocks first, then call generatePatternData, since it
 * collects them from the world, and read the pattern set, propagator or wave afterwards. The
 * corrector tests drive PidDistributionCorrector with hand-made pattern sets, and the map tests
 * only check text.
 */
#include "CoreMinimal.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/LevelGen/WaveGen/GridVolume.h"
#include "Game/LevelGen/WaveGen/Patterns/DistributionTracker.h"
#include "Game/LevelGen/WaveGen/Patterns/PatternSet.h"
#include "Game/LevelGen/WaveGen/Patterns/WaveGenWave.h"
#include "Game/LevelGen/WaveGen/WaveGenBlock.h"
#include "Game/LevelGen/WaveGen/WaveGenLevel.h"
#include "Game/LevelGen/WaveGen/WaveGenSample.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Private/MapFileLoader.h"

#include <gtest/gtest.h>

#include <stdlib.h>

// The tool's pieces one at a time, in a bare world with the test map's block classes.
namespace
{
	// GoogleTest builds a new fixture object for each test, so no world, block or id carries over
	// from one test to the next.
	class FWaveGenPieceTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// The content directory is global to the process, so the old one is kept here and put
			// back in TearDown.
			PreviousContentDir = FPaths::ProjectContentDir();
			// Set before LoadClass below, so that the /Game/ path is looked up in the source
			// tree's Content folder.
			FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), UTF8_TO_TCHAR(QUILLARK_SOURCE_DIR)));
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("WaveGenPieces"));
			BlockClass = LoadClass<AActor>(nullptr, TEXT("/Game/LevelGen/WaveGen/BP_Block_Wall.BP_Block_Wall_C"));
			// A fatal failure here skips the test body, but GoogleTest still runs TearDown. World
			// is created before this line so that TearDown has a world to destroy.
			ASSERT_NE(BlockClass, nullptr);
		}
		virtual void TearDown() override
		{
			World->DestroyWorld(false);
			// DestroyWorld only lets go of the actors; the collection then frees them before the
			// next test creates a world of the same name.
			CollectGarbage(RF_NoFlags);
			FPaths::SetProjectContentDir(PreviousContentDir);
		}

		template <typename T>
		T* Spawn(const FVector& Location = FVector(0.f, 0.f, 0.f))
		{
			return World->SpawnActor<T>(T::StaticClass(), FTransform(Location));
		}

		// BlockClass must carry a UWaveGenBlock component. The id is written after the spawn, so
		// it replaces whatever the class brought along; tests pass -1 for a block that has to pick
		// an id itself.
		UWaveGenBlock* SpawnBlock(const FVector& Location, int32 Id = 1)
		{
			AActor* Actor = World->SpawnActor<AActor>(BlockClass, FTransform(Location));
			UWaveGenBlock* Block = Actor->FindComponentByClass<UWaveGenBlock>();
			Block->Id = Id;
			return Block;
		}

		// Advances this one component and nothing else: the world is not ticked, so two blocks
		// settle independently of each other.
		static void Tick(UWaveGenBlock* Block, float Seconds)
		{
			Block->TickComponent(Seconds, LEVELTICK_All, nullptr);
		}

		FString PreviousContentDir;
		UWorld* World = nullptr;
		UClass* BlockClass = nullptr;
	};

	// Reads the flag from the material of the first corner marker. The result is 0 or 1 as the
	// volume set it, and -1 when the marker has no dynamic material, so that a missing material
	// cannot pass for a disabled volume.
	float VolumeEnabled(const AGridVolume& Volume)
	{
		const UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(Volume.GetVolumeCornerMarkers()[0]->GetMaterial(0));
		return Material != nullptr ? Material->K2_GetScalarParameterValue(TEXT("bIsVolumeEnabled")) : -1.f;
	}
}

TEST_F(FWaveGenPieceTest, CellsAreFoundByFlooringAndCentresComposeWithTheVolume)
{
	// The volume stands away from the world origin, so a lookup that forgot to subtract its
	// location would fail the cases below.
	AGridVolume* Volume = Spawn<AGridVolume>(FVector(1000.f, 0.f, 0.f));
	struct FCase
	{
		FVector Local;
		FIntVector Cell;
	};
	// Positions are relative to the volume, with cells of 100 and five cells along X. 499 / 100
	// floors to 4, the last cell, while 500 / 100 gives 5, one past it. Truncating instead of
	// flooring would turn -50 / 100 into cell 0.
	const FCase Cases[] = {
		{FVector(50.f, 10.f, 10.f), FIntVector(0, 0, 0)},
		{FVector(-50.f, 10.f, 10.f), AGridVolume::InvalidCell}, // before the origin: outside, not cell 0
		{FVector(-150.f, 10.f, 10.f), AGridVolume::InvalidCell},
		{FVector(499.f, 250.f, 100.f), FIntVector(4, 2, 1)},
		{FVector(500.f, 10.f, 10.f), AGridVolume::InvalidCell}, // the far face
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Volume->GetContainingCell(Case.Local + FVector(1000.f, 0.f, 0.f)), Case.Cell) << Case.Local.X;
	}
	// The centre is half a cell in from the volume's corner: 1000 + 0.5 * 100 = 1050 along X, and
	// 50 on the other two axes.
	EXPECT_EQ(Volume->GetCellCenterTrnAbs(FIntVector(0, 0, 0)).GetLocation(), FVector(1050.f, 50.f, 50.f));
	// Only Y has no size, and the point below has Y = 0, which would make the division 0 / 0. One
	// such axis is enough to put the point outside.
	Volume->GridCellSize = FVector(100.f, 0.f, 100.f);
	EXPECT_EQ(Volume->GetContainingCell(FVector(1050.f, 0.f, 50.f)), AGridVolume::InvalidCell) << "a cell size of 0 holds nothing";

	Volume->GridCellSize = FVector(100.f, 200.f, 300.f);
	// The cell size was written straight to the field, so the markers are brought up to date by
	// hand before they are read.
	Volume->UpdateCornerMarkerTrns();
	ASSERT_EQ(Volume->GetVolumeCornerMarkers().Num(), 8);
	// Marker 4 sits at the far corner: five cells of 100, 200 and 300 give 500, 1000 and 1500.
	EXPECT_EQ(Volume->GetVolumeCornerMarkers()[4]->GetRelativeTransform().GetLocation(), FVector(500.f, 1000.f, 1500.f));
	// Cells of 100, 200 and 300 would scale a marker by 1, 2 and 3. This marker is turned, so its
	// own X axis lies along the volume's Z, and X and Z change places.
	EXPECT_TRUE(Volume->GetVolumeCornerMarkers()[1]->GetRelativeTransform().GetScale3D().Equals(FVector(3.f, 2.f, 1.f), 1e-5f)) << "scale permuted with the turn";
}

TEST_F(FWaveGenPieceTest, ADisabledSampleShowsItAndDestroyingAVolumeTakesOnlyTheBlocksItSpawned)
{
	// Spawning is deferred so that IsEnabled is already false when FinishSpawning runs the actor's
	// set-up; set after a normal spawn, it would come too late for that.
	AWaveGenSample* Sample = World->SpawnActorDeferred<AWaveGenSample>(AWaveGenSample::StaticClass(), FTransform::Identity);
	Sample->IsEnabled = false;
	Sample->FinishSpawning(FTransform::Identity);
	EXPECT_EQ(VolumeEnabled(*Sample), 0.f);

	AGridVolume* Volume = Spawn<AGridVolume>();
	// Lies in cell (1, 0, 0) but was placed by the test, so the volume must not count it as one of
	// its own spawned actors.
	UWaveGenBlock* Inside = SpawnBlock(FVector(150.f, 50.f, 50.f));
	Palette Variants;
	PaletteEntry Entry;
	Entry.id = 1;
	Entry.blockTemplate = Inside->GetOwner();
	// findOrAdd gives the index under which the entry is stored; spawnBlock takes that index, not
	// the block's id.
	const int32 Index = Variants.findOrAdd(Entry);
	Volume->spawnBlock(FIntVector(2, 2, 2), Variants, Index);
	Volume->spawnBlock(FIntVector(5, 0, 0), Variants, Index); // outside the grid: skipped
	Volume->spawnBlock(FIntVector(1, 1, 1), Variants, 0); // the empty block: skipped
	// Three calls, one actor: the cell past the grid and the empty block add nothing to the count.
	ASSERT_EQ(Volume->GetSpawnedActorCount(), 1);
	EXPECT_EQ(Volume->GetBlocksWithinVolume().Num(), 2) << "the placed block and the spawned one";
	Volume->Destroy();
	int32 Blocks = 0;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		// Destroyed actors are left out explicitly, because an actor may still exist as an object
		// until garbage is collected.
		Blocks += It->FindComponentByClass<UWaveGenBlock>() != nullptr && !It->IsActorBeingDestroyed() ? 1 : 0;
	}
	EXPECT_EQ(Blocks, 1) << "the block that only lay inside stays";
}

TEST_F(FWaveGenPieceTest, BlocksTakeTheSmallestFreeIdAndSnapOnlyAfterStandingStill)
{
	// An id of -1 asks for a new one on the first tick. Id 0 is taken by the third block, so First
	// gets 1, and Second, ticked after it, finds 1 taken and gets 2. Swapping the two ticks would
	// swap the ids.
	UWaveGenBlock* First = SpawnBlock(FVector(10.f, 10.f, 10.f), -1);
	UWaveGenBlock* Second = SpawnBlock(FVector(500.f, 500.f, 500.f), -1);
	SpawnBlock(FVector(900.f, 900.f, 900.f), 0);
	Tick(First, 0.1f);
	Tick(Second, 0.1f);
	EXPECT_EQ(First->Id, 1);
	EXPECT_EQ(Second->Id, 2);

	// The volume is spawned only now, so the ticks above could not have attached either block to
	// it.
	AGridVolume* Volume = Spawn<AGridVolume>();
	First->GridRotationZ = EGridRotation::DEG_270;
	First->GridMirroringX = EGridMirroring::Mirrored;
	First->SetRelativeScale3D(FVector(3.f, 3.f, 3.f));
	// The first of three ticks of 0.1 s after the changes. The block has no volume after two of
	// them (0.2 s) and has one after the third (0.3 s).
	Tick(First, 0.1f);
	EXPECT_EQ(First->GetRelativeTransform().GetScale3D(), FVector(1.f, 1.f, 1.f)) << "scale is reset every tick";
	Tick(First, 0.1f);
	EXPECT_EQ(First->GetEnclosingGridVolume(), nullptr) << "0.2 s still: not settled";
	Tick(First, 0.1f);
	ASSERT_EQ(First->GetEnclosingGridVolume(), Volume);
	EXPECT_EQ(First->GetCurrentCell(), FIntVector(0, 0, 0));
	const FTransform Snapped = First->GetComponentTransform();
	// The block stood at (10, 10, 10), inside cell (0, 0, 0), and is pulled to the centre of that
	// cell.
	EXPECT_TRUE(Snapped.GetLocation().Equals(FVector(50.f, 50.f, 50.f), 1e-3f));
	EXPECT_TRUE(Snapped.GetRotation().Equals(FQuat(FVector(0.f, 0.f, 1.f), FMath::DegreesToRadians(270.f)), 1e-4f));
	// Mirroring along X shows as a negative X scale. It is applied on snapping, on top of the
	// scale of 1 that the ticks restore.
	EXPECT_NEAR(Snapped.GetScale3D().X, -1.f, 1e-4f);

	// Moving restarts the settle time; a cell past the upper bound loses the volume.
	First->GetOwner()->SetActorLocation(FVector(150.f, 50.f, 50.f));
	// One tick of 0.25 s follows the move. The block still reports its old cell, although it
	// already stands in (1, 0, 0).
	Tick(First, 0.25f);
	EXPECT_EQ(First->GetCurrentCell(), FIntVector(0, 0, 0));
	// Cells run from 0 to 4, so 5 is one past the end. The block itself stands at X = 150, which
	// is cell 1, and 0.5 s of standing still brings it back there.
	First->setGridVolumeAndCell(Volume, FIntVector(5, 0, 0));
	Tick(First, 0.25f);
	Tick(First, 0.25f);
	EXPECT_EQ(First->GetEnclosingGridVolume(), Volume) << "re-locked to the cell it stands in";
	EXPECT_EQ(First->GetCurrentCell(), FIntVector(1, 0, 0));
	First->setGridVolumeAndCell(Volume, FIntVector(1, 5, 0));
	// A single short tick is enough to drop the volume but too short to settle again, so the loss
	// can be seen here.
	Tick(First, 0.1f);
	EXPECT_EQ(First->GetEnclosingGridVolume(), nullptr);
	EXPECT_EQ(First->GetCurrentCell(), AGridVolume::InvalidCell);
}

TEST_F(FWaveGenPieceTest, SamplesBecomePatternsWithTheirWeights)
{
	// The level stands 5000 away along X, so its own grid does not overlap the samples.
	AWaveGenLevel* Level = Spawn<AWaveGenLevel>(FVector(5000.f, 0.f, 0.f));
	Level->PatternSize = 2;
	struct FCase
	{
		const char* Name;
		FIntVector Dimensions;
		bool bNormalize;
		bool bRotate;
		// How many equal samples are placed for the case; FirstWeight is then the weight of
		// pattern 0 summed over all of them.
		int32 Samples;
		int32 Patterns;
		float FirstWeight;
	};
	const FCase Cases[] = {
		// An empty 2x2x2 sample: its one window merges into the empty pattern.
		{"all empty", FIntVector(2, 2, 2), false, false, 1, 1, 1.f},
		// Two samples holding the same window: one pattern, the weights summed.
		{"two samples", FIntVector(2, 2, 2), false, false, 2, 1, 2.f},
		// 4x4x2, weight 1 normalised by size: each of its nine windows weighs 1/32.
		{"normalised", FIntVector(4, 4, 2), true, false, 1, 1, 9.f / 32.f},
	};
	for (const FCase& Case : Cases)
	{
		TArray<AWaveGenSample*> Samples;
		for (int32 Index = 0; Index < Case.Samples; ++Index)
		{
			// Samples are 1000 apart, while the widest is 4 * 100 = 400, so none reaches into the
			// next.
			AWaveGenSample* Sample = Spawn<AWaveGenSample>(FVector(1000.f * Index, 2000.f, 0.f));
			Sample->GridDimensions = Case.Dimensions;
			Sample->WeightNormalizeBySize = Case.bNormalize;
			Sample->AugmentWithZRotations = Case.bRotate;
			Samples.Add(Sample);
		}
		Level->generatePatternData();
		EXPECT_EQ(Level->PatternCount, Case.Patterns) << Case.Name;
		// For the normalised case a 2x2x2 window fits 3 * 3 * 1 = 9 times into 4x4x2, and each
		// counts 1 / (4 * 4 * 2), which gives 9 / 32.
		EXPECT_FLOAT_EQ(Level->GetPatternSet()->patterns[0].weight, Case.FirstWeight) << Case.Name;
		for (AWaveGenSample* Sample : Samples)
		{
			// The level takes whatever samples it finds in the world, so one left behind would add
			// its weight to the next case.
			Sample->Destroy();
		}
	}

	// One window of a block turned four ways: four patterns of a quarter each, the turned
	// variants appended to the palette after those read from the sample.
	AWaveGenSample* Sample = Spawn<AWaveGenSample>(FVector(0.f, 2000.f, 0.f));
	Sample->GridDimensions = FIntVector(2, 2, 2);
	// The block fills cell (0, 0, 0) of the sample. Off centre in a 2x2x2 window, it lands in a
	// different corner with each quarter turn, so the four turned windows differ.
	SpawnBlock(FVector(50.f, 2050.f, 50.f))->GridRotationZ = EGridRotation::DEG_0;
	Level->VisualizeNthPattern = 1;
	Level->generatePatternData();
	// The empty pattern at index 0 plus the four turned ones, which is why the loop below starts
	// at 1.
	ASSERT_EQ(Level->PatternCount, 5);
	for (int32 Pattern = 1; Pattern < 5; ++Pattern)
	{
		EXPECT_FLOAT_EQ(Level->GetPatternSet()->patterns[Pattern].weight, 0.25f);
	}
	// The empty entry plus one entry for each of the block's four rotations.
	EXPECT_EQ(Level->GetPatternSet()->palette->entries.size(), 5u);
	EXPECT_FLOAT_EQ(Level->VisualizedPatternWeight, 0.25f);
	Level->VisualizeNthPattern = -1;
	// Writing the index alone changes nothing that is shown; the statistics have to be refreshed,
	// and -1 then stands for no pattern chosen.
	Level->updateStatistics();
	EXPECT_EQ(Level->VisualizedPatternWeight, -1.f);
	// With pattern size 1 a pattern neighbours only itself.
	Level->PatternSize = 1;
	// The propagator depends on the pattern size, so the pattern data is built again after the
	// change.
	Level->generatePatternData();
	for (int32 Pattern = 0; Pattern < Level->PatternCount; ++Pattern)
	{
		EXPECT_EQ((*Level->GetPropagator())[0][Pattern], std::vector<uint16>({(uint16)Pattern}));
	}
}

TEST_F(FWaveGenPieceTest, VisualisationShrinksTheLevelToOnePatternAndGivesItsSizeBack)
{
	AWaveGenLevel* Level = Spawn<AWaveGenLevel>(FVector(5000.f, 0.f, 0.f));
	Level->GridDimensions = FIntVector(7, 7, 7);
	// Generating pattern data through this call also turns visualisation on, which saves the size
	// of 7 and puts the pattern size of 3 in its place.
	Level->A_GeneratePatternData();
	EXPECT_EQ(Level->GridDimensions, FIntVector(3, 3, 3)) << "visualisation shows one pattern";
	EXPECT_EQ(Level->PatternCount, 1);
	// Visualisation is already on. Saving the size again here would store 3x3x3 over 7x7x7, and
	// the clear below would restore the wrong one.
	Level->setVisualizationMode(true);
	Level->A_ClearAll();
	EXPECT_EQ(Level->GridDimensions, FIntVector(7, 7, 7)) << "a second switch on keeps the saved size";
	EXPECT_EQ(Level->PatternCount, -1);
	EXPECT_EQ(VolumeEnabled(*Level), 1.f);
}

TEST_F(FWaveGenPieceTest, TheSolverStopsOnAContradictionAndStartsOverOnANewWave)
{
	AWaveGenLevel* Level = Spawn<AWaveGenLevel>(FVector(5000.f, 0.f, 0.f));
	Level->PatternSize = 2;
	Level->GridDimensions = FIntVector(2, 2, 2);
	// No sample: only the empty pattern, which neighbours itself; one wave cell.
	Level->generatePatternData();
	Level->generateLevel();
	// An axis has level size - pattern size + 1 wave cells: 2 - 2 + 1 = 1 on each. With a single
	// pattern to choose from, that cell counts as collapsed at once.
	EXPECT_EQ(Level->GetWave()->cellCount(), 1);
	EXPECT_EQ(Level->CountCollapsedCells(), 1);
	EXPECT_FALSE(Level->step()) << "nothing left to collapse";

	// Along X this gives 1 - 2 + 1 = 0 wave cells, so there is no wave to build.
	Level->GridDimensions = FIntVector(1, 2, 2);
	Level->initializeWave();
	EXPECT_NE(Level->GetWave(), nullptr) << "a level smaller than a pattern keeps the old wave and makes none";
	// The seed cannot change the outcome, as there is just one pattern to draw.
	Level->RandomSeed = -1;
	Level->GridDimensions = FIntVector(3, 3, 3);
	Level->generateLevel();
	// 3 - 2 + 1 = 2 wave cells per axis, so 2 * 2 * 2 = 8 in all.
	EXPECT_EQ(Level->CountCollapsedCells(), 8);
}

TEST_F(FWaveGenPieceTest, TheCorrectorCorrectsOnItsIntervalAndWritesFourLinesAStep)
{
	PatternSet Patterns;
	Patterns.patterns.emplace_back(1, 1, 1);
	Patterns.patterns.emplace_back(1, 1, 1);
	// Weights of 1 and 3 are shares of 0.25 and 0.75 once divided by their sum.
	Patterns.patterns[0].weight = 1.f;
	Patterns.patterns[1].weight = 3.f;
	PidDistributionCorrector Corrector;
	Corrector.update(); // before initialize: nothing to read, nothing happens
	EXPECT_TRUE(Corrector.getWeights().empty());
	Corrector.initialize(FIntVector(16, 1, 1), Patterns);
	Corrector.updateInterval = 3;
	// With the other two gains at 0, the correction depends on the first term alone, not on a sum
	// or a change over earlier updates.
	Corrector.pidGains = FVector(1.f, 0.f, 0.f);
	// At the first update nothing has been removed: expected and current are both uniform.
	EXPECT_EQ(Corrector.error(), std::vector<float>({0.f, 0.f}));
	TArray<int32> CorrectedAt;
	std::vector<float> Last;
	for (int32 Update = 1; Update <= 8; ++Update)
	{
		// A pattern lost somewhere each step, so every correction sees a new error.
		Corrector.possibleCounts[0] = 16 - Update;
		Corrector.update();
		// A change in the weights is the sign that a correction ran. Last starts out empty, so the
		// first update is recorded too.
		if (Corrector.getWeights() != Last)
		{
			CorrectedAt.Add(Update);
			Last = Corrector.getWeights();
		}
	}
	// With an interval of 3 the first update corrects, then every third after it; the next would
	// be 10, past the loop's 8.
	EXPECT_EQ(CorrectedAt, TArray<int32>({1, 4, 7}));

	// A single pattern: progress 0/0, the weight is NaN and clamps to 0.
	PatternSet One;
	One.patterns.emplace_back(1, 1, 1);
	One.patterns[0].weight = 1.f;
	Corrector.initialize(FIntVector(1, 1, 1), One);
	Corrector.update();
	// NaN never equals anything, itself included, so this comparison also fails if the weight is
	// left unclamped.
	EXPECT_EQ(Corrector.getWeights(), std::vector<float>({0.f}));
}

// A map a designer edits by hand: a value the tool cannot use is refused with its line.
TEST_F(FWaveGenPieceTest, AMapWithAValueTheToolCannotUseIsRefusedNamingItsLine)
{
	struct FCase
	{
		const TCHAR* Line;
		const TCHAR* Reason;
	};
	const FCase Cases[] = {
		{TEXT("WaveGenBlock.GridRotationZ=DEG_45"), TEXT("line 3: the value of WaveGenBlock.GridRotationZ does not parse: DEG_45")},
		{TEXT("WaveGenBlock.GridMirroringX=7"), TEXT("line 3: the value of WaveGenBlock.GridMirroringX does not parse: 7")},
	};
	for (const FCase& Case : Cases)
	{
		FString Reason;
		// The section header and the class take the first two lines, so the line under test is the
		// third, as the expected messages say.
		const FString Text = FString::Printf(TEXT("[Actor Block]\nClass=/Game/LevelGen/WaveGen/BP_Block_Wall.BP_Block_Wall_C\n%s\n"), Case.Line);
		EXPECT_FALSE(FMapFileLoader::CheckMapText(Text, Reason));
		EXPECT_EQ(Reason, Case.Reason);
	}
	// Each case has one value outside its range, below or above it, and the message has to quote
	// that very number.
	const FCase LevelCases[] = {
		{TEXT("GridDimensions=(X=-1,Y=3,Z=3)"), TEXT("line 3: the value of GridDimensions is out of range: -1 is outside 0..256")},
		{TEXT("GridDimensions=(X=3,Y=3000,Z=3)"), TEXT("line 3: the value of GridDimensions is out of range: 3000 is outside 0..256")},
		{TEXT("PatternSize=0"), TEXT("line 3: the value of PatternSize is out of range: 0 is outside 1..16")},
	};
	for (const FCase& Case : LevelCases)
	{
		FString Reason;
		EXPECT_FALSE(FMapFileLoader::CheckMapText(FString::Printf(TEXT("[Actor Level]\nClass=/Script/Quillark.WaveGenLevel\n%s\n"), Case.Line), Reason));
		EXPECT_EQ(Reason, Case.Reason);
	}
}

TEST_F(FWaveGenPieceTest, WithLoggingOnEachUpdateWritesFourLinesOfValuesEachFollowedByAComma)
{
	const FString SavedDir = FPaths::ProjectSavedDir();
	// mkdtemp writes the generated name over the X characters, so this has to be a writable array
	// and not a pointer to a literal.
	char Template[] = "/tmp/WaveGenLogXXXXXX";
	ASSERT_NE(mkdtemp(Template), nullptr);
	// The saved directory is global as well. It is moved before the corrector opens its log, so
	// that the file lands in the temporary folder.
	FPaths::SetProjectSavedDir(FString(UTF8_TO_TCHAR(Template)) + TEXT("/"));
	IFileManager::Get().MakeDirectory(*FPaths::ProjectLogDir(), true);
	PatternSet Patterns;
	Patterns.patterns.emplace_back(1, 1, 1);
	Patterns.patterns.emplace_back(1, 1, 1);
	Patterns.patterns[0].weight = 1.f;
	Patterns.patterns[1].weight = 3.f;
	PidDistributionCorrector Corrector;
	// Set before initialize, which opens or closes the log according to this flag.
	Corrector.loggingEnabled = true;
	Corrector.initialize(FIntVector(2, 1, 1), Patterns);
	for (int32 Update = 0; Update < 3; ++Update)
	{
		Corrector.update();
	}
	Corrector.loggingEnabled = false;
	Corrector.initialize(FIntVector(2, 1, 1), Patterns); // closes the file; writes nothing more
	// An update with logging off must add nothing; the count of 12 below would show it if it did.
	Corrector.update();
	TArray<FString> Lines;
	FFileHelper::LoadFileToStringArray(Lines, *DistributionTracker::GetCsvFilename());
	// The directory is restored and the folder removed before the first ASSERT on the lines, as a
	// failing ASSERT leaves the test at once.
	FPaths::SetProjectSavedDir(SavedDir);
	IFileManager::Get().DeleteDirectory(UTF8_TO_TCHAR(Template), false, true);
	// Three logged updates of four lines each. Fatal, because single lines are indexed below.
	ASSERT_EQ(Lines.Num(), 12);
	// The first line of a step holds the expected shares, 1 / 4 and 3 / 4; the third holds the
	// current ones, still even because no pattern has been removed.
	EXPECT_EQ(Lines[0], TEXT("0.25, 0.75, "));
	EXPECT_EQ(Lines[2], TEXT("0.5, 0.5, "));
	for (const FString& Line : Lines)
	{
		EXPECT_TRUE(Line.EndsWith(TEXT(", "))) << TCHAR_TO_UTF8(*Line);
	}
}

// B_BlockSync stamps a block's class over every block of its identity; A_BlockRevert puts a
// peer's class back over it. A replacement keeps its place and its volume's bookkeeping.
TEST_F(FWaveGenPieceTest, SyncAndRevertReplaceBlocksOfOneIdentity)
{
	UClass* PillarClass = LoadClass<AActor>(nullptr, TEXT("/Game/LevelGen/WaveGen/BP_Block_Pillar.BP_Block_Pillar_C"));
	ASSERT_NE(PillarClass, nullptr);
	AActor* Changed = World->SpawnActor<AActor>(PillarClass, FTransform(FVector(50.f, 50.f, 50.f)));
	Changed->FindComponentByClass<UWaveGenBlock>()->Id = 1;
	// Peer shares id 1 with the pillar and differs in class, so the sync has to replace it; Other
	// differs in id.
	UWaveGenBlock* Peer = SpawnBlock(FVector(250.f, 50.f, 50.f), 1);
	UWaveGenBlock* Other = SpawnBlock(FVector(450.f, 50.f, 50.f), 2);
	Changed->FindComponentByClass<UWaveGenBlock>()->B_BlockSync();
	// Peer is marked as destroyed but not yet collected, so its pointer can still be asked.
	EXPECT_TRUE(Peer->GetOwner()->IsActorBeingDestroyed());
	EXPECT_FALSE(Other->GetOwner()->IsActorBeingDestroyed()) << "another identity is left alone";
	TArray<AActor*> Pillars;
	for (TActorIterator<AActor> It(World, PillarClass); It; ++It)
	{
		Pillars.Add(*It);
	}
	// The pillar spawned above and the one that replaced Peer. The second entry is taken as the
	// replacement, which the location check confirms.
	ASSERT_EQ(Pillars.Num(), 2);
	EXPECT_TRUE(Pillars[1]->GetActorLocation().Equals(FVector(250.f, 50.f, 50.f), 1e-3f));

	UWaveGenBlock* Stamped = Pillars[1]->FindComponentByClass<UWaveGenBlock>();
	Stamped->Id = 2; // now a peer of Other, which is a wall
	Stamped->A_BlockRevert();
	EXPECT_TRUE(Pillars[1]->IsActorBeingDestroyed());
	int32 Walls = 0;
	for (TActorIterator<AActor> It(World, BlockClass); It; ++It)
	{
		// Peer was a wall at this very place too. A count of 1 means that the destroyed one is
		// passed over and the revert spawned exactly one new wall.
		Walls += It->GetActorLocation().Equals(FVector(250.f, 50.f, 50.f), 1e-3f) ? 1 : 0;
	}
	EXPECT_EQ(Walls, 1);
}
