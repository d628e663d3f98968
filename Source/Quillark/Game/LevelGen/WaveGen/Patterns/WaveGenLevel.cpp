// The wave generator's level: pattern data, the wave and its steps, and the content spawned.
#include "Game/LevelGen/WaveGen/WaveGenLevel.h"

#include "Engine/World.h"
#include "Game/LevelGen/WaveGen/Patterns/DistributionTracker.h"
#include "Game/LevelGen/WaveGen/Patterns/PatternSet.h"
#include "Game/LevelGen/WaveGen/Patterns/WaveGenWave.h"
#include "Game/LevelGen/WaveGen/WaveGenLog.h"

// Runs the tool operations that lead from pattern data through the wave to spawned blocks. Most of
// them choose a display mode, do their work and then respawn the content, either the level itself
// or one pattern with its compatible neighbours. The pattern display borrows GridDimensions for
// the size of a single pattern and keeps the real size aside, so the mode has to be switched off
// before wave work reads the grid.
DEFINE_LOG_CATEGORY(LogWaveGen);

AWaveGenLevel::AWaveGenLevel()
	: distributionCorrector(std::make_unique<PidDistributionCorrector>())
{
}

// Defaulted here, where the pattern, wave and tracker headers are included, because a unique_ptr
// can only delete a complete type.
AWaveGenLevel::~AWaveGenLevel() = default;

void AWaveGenLevel::A_ClearAll()
{
	setVisualizationMode(false);
	clearAll();
}

void AWaveGenLevel::A_GeneratePatternData()
{
	setVisualizationMode(true);
	generatePatternData();
	spawnContent();
}

void AWaveGenLevel::A_InitializeWave()
{
	setVisualizationMode(false);
	initializeWave();
	spawnContent();
}

void AWaveGenLevel::B_GenerateAll()
{
	generatePatternData();
	B_GenerateLevel();
}

void AWaveGenLevel::B_GenerateLevel()
{
	// Pattern generation can end without a propagator, for a PatternSize below 1 or too many
	// patterns. Returning here leaves the display mode as it was.
	if (patternSet == nullptr || propagator == nullptr)
	{
		return;
	}
	setVisualizationMode(false);
	generateLevel();
	spawnContent();
}

void AWaveGenLevel::B_Step()
{
	setVisualizationMode(false);
	runSteps();
	spawnContent();
}

void AWaveGenLevel::setVisualizationMode(bool bOn)
{
	VisualizationMode = bOn;
	if (bOn)
	{
		setCornerMarkerMaterial(CornerMatHighlight, true);
		// InvalidCell means that no size is saved. A 20 x 20 x 5 grid with patterns of 2 becomes 2
		// x 2 x 2 and the old size is kept; without this test a second call would save 2 x 2 x 2
		// over it.
		if (savedGridDimensions == InvalidCell)
		{
			savedGridDimensions = GridDimensions;
			GridDimensions = FIntVector(PatternSize, PatternSize, PatternSize);
			UpdateCornerMarkerTrns();
		}
		return;
	}
	setCornerMarkerMaterial(CornerMatLevel, true);
	if (savedGridDimensions != InvalidCell)
	{
		GridDimensions = savedGridDimensions;
		savedGridDimensions = InvalidCell;
		UpdateCornerMarkerTrns();
	}
}

void AWaveGenLevel::spawnContent()
{
	destroySpawnedActors();
	if (VisualizationMode)
	{
		spawnVisualizers();
	}
	else
	{
		spawnLevel();
	}
}

// Covers the grid with tiles one pattern wide. With 5 grid cells, patterns of 2 and 4 wave cells
// on an axis, tiles start at 0, 2 and 4. The last uses wave cell 3 with an overshoot of 1, so it
// takes only the pattern's cell 1 and puts it in grid cell 4.
void AWaveGenLevel::spawnLevel()
{
	const int32 P = PatternSize;
	if (wave == nullptr || GridDimensions.X < P || GridDimensions.Y < P || GridDimensions.Z < P)
	{
		return;
	}
	const FIntVector W = wave->size;
	const Palette& Variants = *patternSet->palette;
	for (int32 GZ = 0; GZ < GridDimensions.Z; GZ += P)
	{
		for (int32 GY = 0; GY < GridDimensions.Y; GY += P)
		{
			for (int32 GX = 0; GX < GridDimensions.X; GX += P)
			{
				// Tiles past the last wave cell show the part of its pattern still inside.
				const FIntVector Tile(GX, GY, GZ);
				const FIntVector Cell(FMath::Min(GX, W.X - 1), FMath::Min(GY, W.Y - 1), FMath::Min(GZ, W.Z - 1));
				const FIntVector Overshoot = Tile - Cell;
				const int64 CellIndex = wave->cellIndex(Cell);
				// Cells with several patterns left, or none, stay empty, so an unfinished wave can
				// be shown too.
				if (wave->possibleCount(CellIndex) != 1)
				{
					continue;
				}
				const uint8* Flags = wave->cellFlags(CellIndex);
				// Exactly one flag is set at this point, so its position is the pattern's index.
				const PalettedBlockGrid& Pattern = patternSet->patterns[std::find(Flags, Flags + wave->n, (uint8)1) - Flags];
				for (int32 Z = Overshoot.Z; Z < P; ++Z)
				{
					for (int32 Y = Overshoot.Y; Y < P; ++Y)
					{
						for (int32 X = Overshoot.X; X < P; ++X)
						{
							spawnBlock(Tile + FIntVector(X, Y, Z) - Overshoot, Variants, Pattern.at(X, Y, Z));
						}
					}
				}
			}
		}
	}
}

void AWaveGenLevel::spawnVisualizers()
{
	if (patternSet == nullptr || propagator == nullptr || VisualizeNthPattern < 0 || VisualizeNthPattern >= (int32)patternSet->patterns.size())
	{
		return;
	}
	spawnPattern(FIntVector(0, 0, 0), *patternSet->palette, patternSet->patterns[VisualizeNthPattern]);
	const USceneComponent* Root = GetRootComponent();
	const FTransform RootTransform = Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
	// One pattern's width plus the gap: 2 cells of 100 units with a spacing of 50 put the
	// neighbours 250 apart.
	const FVector Step(PatternSize * GridCellSize.X + VisualizerSpacing, PatternSize * GridCellSize.Y + VisualizerSpacing, PatternSize * GridCellSize.Z + VisualizerSpacing);
	for (int32 Direction = 0; Direction < 6; ++Direction)
	{
		const std::vector<uint16>& Compatible = (*propagator)[Direction][VisualizeNthPattern];
		// The lists differ in length, so a direction with too few compatible patterns shows
		// nothing while the others still do.
		if (VisualizeNthCompatiblePatterns < 0 || VisualizeNthCompatiblePatterns >= (int32)Compatible.size())
		{
			continue;
		}
		const FIntVector Offset = NeighborOffsets[Direction];
		const FVector Location(Step.X * Offset.X, Step.Y * Offset.Y, Step.Z * Offset.Z);
		spawnVisualizer(FTransform(Location) * RootTransform, Compatible[VisualizeNthCompatiblePatterns]);
	}
}

void AWaveGenLevel::spawnVisualizer(const FTransform& Transform, int32 PatternIndex)
{
	AGridVolume* Visualizer = GetWorld()->SpawnActorDeferred<AGridVolume>(AGridVolume::StaticClass(), Transform);
	if (Visualizer == nullptr)
	{
		return;
	}
	visualizers.Add(Visualizer);
	// Set before FinishSpawning, whose construction step places the corner markers from these
	// values.
	Visualizer->GridCellSize = GridCellSize;
	Visualizer->GridDimensions = FIntVector(PatternSize, PatternSize, PatternSize);
	Visualizer->setCornerMarkerMaterial(CornerMatVisualizer, true);
	Visualizer->FinishSpawning(Transform);
	Visualizer->spawnPattern(FIntVector(0, 0, 0), *patternSet->palette, patternSet->patterns[PatternIndex]);
}

void AWaveGenLevel::destroySpawnedActors()
{
	// Each visualizer removes its own blocks when it is destroyed; the base call below covers the
	// blocks this level spawned itself.
	TArray<TWeakObjectPtr<AGridVolume>> Shown = MoveTemp(visualizers);
	visualizers.Reset();
	for (const TWeakObjectPtr<AGridVolume>& Visualizer : Shown)
	{
		if (AGridVolume* Live = Visualizer.Get())
		{
			Live->Destroy(false, true);
		}
	}
	AGridVolume::destroySpawnedActors();
}

int32 AWaveGenLevel::GetVisualizerCount() const
{
	int32 Count = 0;
	for (const TWeakObjectPtr<AGridVolume>& Visualizer : visualizers)
	{
		Count += Visualizer.IsValid() ? 1 : 0;
	}
	return Count;
}

void AWaveGenLevel::OnConstruction(const FTransform& Transform)
{
	// Applies the current mode again, which renews the marker material and leaves a size already
	// saved or restored alone. It moves the markers only when the size changes, hence the explicit
	// update below.
	setVisualizationMode(VisualizationMode);
	SetActorScale3D(FVector(1.f, 1.f, 1.f));
	UpdateCornerMarkerTrns();
}

void AWaveGenLevel::Destroyed()
{
	destroySpawnedActors();
	Super::Destroyed();
}
