#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/WaveGen/GridVolume.h"

#include <memory>
#include <random>
#include <vector>

#include "WaveGenLevel.generated.h"

class AWaveGenSample;
class PidDistributionCorrector;
struct PalettedBlockGrid;
struct PatternSet;
struct WaveGenWave;
template <typename T>
struct Array3d;
template <typename T>
struct Range;

// How a propagation ended.
enum class PropagationOutcome : uint8
{
	Unchanged = 0,
	Changed = 1,
	Contradiction = 2,
	NotInitialized = 3,
};

/**
 * The wave-function-collapse tool a designer places: its own grid is the level to fill. Pattern
 * data comes from every enabled AWaveGenSample of the world; the solver fills the level with
 * patterns whose overlaps agree (no backtracking: a contradiction stops the run where it is), and
 * the level is shown by spawning blocks, or, in visualisation mode, one pattern with one
 * compatible neighbour in each of the six directions.
 */
UCLASS()
class QUILLARK_API AWaveGenLevel : public AGridVolume
{
	GENERATED_BODY()

public:
	AWaveGenLevel();
	virtual ~AWaveGenLevel() override;

	// Waves whose flags would pass this many bytes are refused.
	static constexpr int64 MaxWaveBytes = 256ll * 1024 * 1024;
	static const FIntVector NeighborOffsets[6];

	// A pattern holds PatternSize^3 cells, each compared with every other pattern's.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen", meta = (ClampMin = "1", ClampMax = "16"))
	int32 PatternSize = 3;

	// -1 draws a seed from the platform's random device.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	int32 RandomSeed = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	float EmptyPatternWeightMultiplier = 1.f;

	// Writes "PatternDistributions.csv" in the log folder.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	bool DistributionsDataLogging = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	int32 DistributionUpdateInterval = -1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	float ErrorDerivativeSmoothing = 0.5f;

	// X proportional, Y integral, Z derivative gain.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	FVector CorrectorPidParams = FVector(0.f, 0.f, 0.f);

	// -1 without pattern data.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "WaveGen")
	int32 PatternCount = 0;

	// -1 when VisualizeNthPattern names no pattern.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "WaveGen")
	float VisualizedPatternWeight = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	bool VisualizationMode = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	float VisualizerSpacing = 100.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	int32 VisualizeNthPattern = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	int32 VisualizeNthCompatiblePatterns = 0;

	// Reserved.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	float ProgressLoggingInterval = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "WaveGen")
	int32 StepCount = 1;

	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void A_ClearAll();
	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void A_GeneratePatternData();
	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void A_InitializeWave();
	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void B_GenerateAll();
	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void B_GenerateLevel();
	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void B_Step();
	UFUNCTION(BlueprintCallable, Category = "WaveGen")
	void C_Benchmark() {}

	// Pattern data (built from the samples).
	void generatePatternData();
	void addPatternsFrom(const PalettedBlockGrid& Grid, const FIntVector& Size);
	void addPattern(const Range<int32>& View, float Weight, AWaveGenSample* Sample);
	void addPatternDeferred(const Range<int32>& View, float Weight, AWaveGenSample* Sample);
	void addPatternFinalize();
	void augmentPatterns();
	void augmentPatternsWithMirrorings(int32 Axis);
	void augmentPatternsWithZRotations();
	void computePropagators();
	void updateStatistics();

	// The solver.
	void initializeWave();
	bool generateLevel();
	bool step();
	bool observe();
	// Up to StepCount steps; the number run.
	int32 runSteps();
	void clearAll();
	float computeWaveCellEntropy(const FIntVector& Cell) const;
	FIntVector findCellWithLowestNonzeroEntropy();
	void collapseCell(const FIntVector& Cell);
	PropagationOutcome propagate();
	PropagationOutcome propagateFromCell(const FIntVector& Cell);
	bool isCellWithinWave(const FIntVector& Cell) const;

	// The display.
	void setVisualizationMode(bool bOn);
	void spawnContent();
	void spawnLevel();
	void spawnVisualizers();
	void spawnVisualizer(const FTransform& Transform, int32 PatternIndex);
	virtual void destroySpawnedActors() override;

	virtual void OnConstruction(const FTransform& Transform) override;
	virtual void Destroyed() override;

	// For tests and the host: the built data, null while absent.
	const PatternSet* GetPatternSet() const { return patternSet.get(); }
	const std::vector<std::vector<std::vector<uint16>>>* GetPropagator() const { return propagator.get(); }
	const WaveGenWave* GetWave() const { return wave.get(); }
	const PidDistributionCorrector& GetDistributionCorrector() const { return *distributionCorrector; }
	// Wave cells with exactly one possible pattern, and whether every cell is so.
	int32 CountCollapsedCells() const;
	int32 GetVisualizerCount() const;
	// Since the last initializeWave: propagation sweeps over the wave, and random draws.
	int64 GetSweepCount() const { return SweepCount; }
	int64 GetDrawCount() const { return DrawCount; }

private:
	FIntVector GetWaveDimensions() const;
	// Clears pattern T at a wave cell, keeping the corrector's counts.
	void removePattern(int64 CellIndex, int32 PatternIndex);
	float draw();

	std::unique_ptr<PatternSet> patternSet;
	std::unique_ptr<std::vector<std::vector<std::vector<uint16>>>> propagator;
	std::unique_ptr<std::mt19937> randomGenerator;
	std::unique_ptr<WaveGenWave> wave;
	std::unique_ptr<Array3d<uint8>> cellsToPropagate;
	std::unique_ptr<Array3d<float>> entropyCache;
	std::unique_ptr<PidDistributionCorrector> distributionCorrector;
	TArray<TWeakObjectPtr<AGridVolume>> visualizers;
	FIntVector savedGridDimensions = FIntVector(-1, -1, -1);
	int64 SweepCount = 0;
	int64 DrawCount = 0;
};
