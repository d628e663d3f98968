// The solver: the wave, the lowest noisy entropy, the weighted collapse and the propagation.
#include "Game/LevelGen/WaveGen/WaveGenLevel.h"

#include "Game/LevelGen/WaveGen/Patterns/DistributionTracker.h"
#include "Game/LevelGen/WaveGen/Patterns/PatternSet.h"
#include "Game/LevelGen/WaveGen/Patterns/WaveGenWave.h"
#include "Game/LevelGen/WaveGen/WaveGenLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace WaveGenSolver
{
	// The noise on a cell's entropy: 8389 / 2^23, exact in single precision.
	constexpr float EntropyNoise = 8389.f / 8388608.f;
	// Marks a cached entropy that must be computed again, and a cell with no pattern left. Real
	// entropies are finite, so std::isinf tells them apart.
	constexpr float Stale = -std::numeric_limits<float>::infinity();

}

float AWaveGenLevel::draw()
{
	// The next output as a float in [0, 1] (it may round to 1 exactly).
	++DrawCount;
	return (float)(*randomGenerator)() / 4294967296.f;
}

// Opposite directions stand side by side, so Direction ^ 1 turns +X (0) into -X (1) and back.
// propagateFromCell relies on that pairing, and the order must match the direction index of the
// propagator's lists.
const FIntVector AWaveGenLevel::NeighborOffsets[6] = {
	FIntVector(1, 0, 0), FIntVector(-1, 0, 0), FIntVector(0, 1, 0), FIntVector(0, -1, 0), FIntVector(0, 0, 1), FIntVector(0, 0, -1)};

FIntVector AWaveGenLevel::GetWaveDimensions() const
{
	// One wave cell per position where a whole pattern fits: a grid of 10 with pattern size 3 has
	// 8 positions along that axis. A grid smaller than the pattern gives zero or less, which
	// initializeWave refuses.
	return GridDimensions - FIntVector(PatternSize - 1, PatternSize - 1, PatternSize - 1);
}

bool AWaveGenLevel::isCellWithinWave(const FIntVector& Cell) const
{
	return wave != nullptr && Cell.X >= 0 && Cell.Y >= 0 && Cell.Z >= 0 && Cell.X < wave->size.X && Cell.Y < wave->size.Y && Cell.Z < wave->size.Z;
}

void AWaveGenLevel::initializeWave()
{
	if (patternSet == nullptr || propagator == nullptr)
	{
		return;
	}
	const FIntVector W = GetWaveDimensions();
	const int32 N = (int32)patternSet->patterns.size();
	if (W.X < 1 || W.Y < 1 || W.Z < 1)
	{
		UE_LOG(LogWaveGen, Error, TEXT("WaveGen: %s: the level (%d, %d, %d) is smaller than the pattern size %d; no wave is made"), *GetName(),
			GridDimensions.X, GridDimensions.Y, GridDimensions.Z, PatternSize);
		return;
	}
	const int64 Bytes = (int64)W.X * W.Y * W.Z * N;
	if ((int64)W.X * W.Y > MaxWaveBytes || Bytes > MaxWaveBytes)
	{
		UE_LOG(LogWaveGen, Error, TEXT("WaveGen: %s: a wave of (%d, %d, %d) cells and %d patterns would pass %lld bytes; no wave is made"), *GetName(), W.X,
			W.Y, W.Z, N, (long long)MaxWaveBytes);
		return;
	}
	const uint32 Seed = RandomSeed == -1 ? (std::random_device()() & 0x7FFFu) : (uint32)RandomSeed;
	randomGenerator = std::make_unique<std::mt19937>(Seed);
	SweepCount = 0;
	DrawCount = 0;
	wave = std::make_unique<WaveGenWave>();
	wave->size = W;
	wave->n = N;
	wave->flags.assign((size_t)Bytes, 1);
	// Every cell starts pending, so the propagate() below also removes patterns that no neighbour
	// supports before anything has been collapsed.
	cellsToPropagate = std::make_unique<Array3d<uint8>>(W.X, W.Y, W.Z, (uint8)1);
	entropyCache = std::make_unique<Array3d<float>>(W.X, W.Y, W.Z, WaveGenSolver::Stale);

	distributionCorrector->loggingEnabled = DistributionsDataLogging;
	distributionCorrector->initialize(W, *patternSet);
	distributionCorrector->updateInterval = DistributionUpdateInterval;
	distributionCorrector->derivativeSmoothing = ErrorDerivativeSmoothing;
	distributionCorrector->pidGains = CorrectorPidParams;
	distributionCorrector->scaleTargetWeight(PatternSet::EmptyPatternIndex, EmptyPatternWeightMultiplier);
	// The outcome can be dropped: a contradiction leaves a cell without patterns, on which
	// findCellWithLowestNonzeroEntropy gives up, so the next observe() returns false.
	propagate();
	updateStatistics();
}

void AWaveGenLevel::clearAll()
{
	destroySpawnedActors();
	patternSet.reset();
	propagator.reset();
	randomGenerator.reset();
	wave.reset();
	cellsToPropagate.reset();
	entropyCache.reset();
	// The arrow calls the corrector's own reset; the object stays, since other methods use it
	// without a null check.
	distributionCorrector->reset();
	updateStatistics();
}

// Shannon entropy of the possible patterns' weights scaled to sum to 1: weights 1 and 3 become
// 0.25 and 0.75 and give about 0.56. It reads the pattern set's own weights, whereas collapseCell
// picks by the corrector's.
float AWaveGenLevel::computeWaveCellEntropy(const FIntVector& Cell) const
{
	const int32 N = wave->n;
	if (N < 1)
	{
		return WaveGenSolver::Stale;
	}
	const uint8* Flags = wave->cellFlags(wave->cellIndex(Cell));
	float Sum = 0.f;
	int32 Possible = 0;
	for (int32 Pattern = 0; Pattern < N; ++Pattern)
	{
		if (Flags[Pattern] != 0)
		{
			Sum += patternSet->patterns[Pattern].weight;
			++Possible;
		}
	}
	if (Possible == 0)
	{
		return WaveGenSolver::Stale;
	}
	if (Possible == 1)
	{
		return 0.f;
	}
	const float Scale = 1.f / Sum;
	float Entropy = 0.f;
	for (int32 Pattern = 0; Pattern < N; ++Pattern)
	{
		if (Flags[Pattern] == 0)
		{
			continue;
		}
		const float Probability = Scale * patternSet->patterns[Pattern].weight;
		if (Probability >= 0.000001f)
		{
			// The logarithm in double precision, rounded once: the same on every C library.
			Entropy += -Probability * (float)std::log((double)Probability);
		}
	}
	return Entropy;
}

// Only stale cells draw noise and are recomputed; the rest keep their cached value, noise
// included. The scan order decides which draw each cell gets, so changing it changes the level a
// seed produces.
FIntVector AWaveGenLevel::findCellWithLowestNonzeroEntropy()
{
	FIntVector Best = InvalidCell;
	float BestValue = std::numeric_limits<float>::infinity();
	const FIntVector W = wave->size;
	for (int32 Z = 0; Z < W.Z; ++Z)
	{
		for (int32 Y = 0; Y < W.Y; ++Y)
		{
			for (int32 X = 0; X < W.X; ++X)
			{
				float& Cached = entropyCache->at(X, Y, Z);
				float Value = Cached;
				if (std::isinf(Value))
				{
					const float Noise = draw();
					// The factor lies between 1 and about 1.001, enough to break ties between
					// equal entropies at random. It leaves 0 and infinity as they are.
					Value = computeWaveCellEntropy(FIntVector(X, Y, Z)) * (1.f + WaveGenSolver::EntropyNoise * Noise);
					if (std::isinf(Value))
					{
						return InvalidCell;
					}
					Cached = Value;
				}
				if (Value > 0.f && Value < BestValue)
				{
					Best = FIntVector(X, Y, Z);
					BestValue = Value;
				}
			}
		}
	}
	return std::isinf(BestValue) ? InvalidCell : Best;
}

// The pattern must still be possible, or the corrector's count would drop twice for it; both
// callers test the flag first. Marking the cell pending and its entropy stale is left to them.
void AWaveGenLevel::removePattern(int64 CellIndex, int32 PatternIndex)
{
	wave->cellFlags(CellIndex)[PatternIndex] = 0;
	if (PatternIndex < (int32)distributionCorrector->possibleCounts.size())
	{
		--distributionCorrector->possibleCounts[PatternIndex];
	}
}

void AWaveGenLevel::collapseCell(const FIntVector& Cell)
{
	const std::vector<float>& Weights = distributionCorrector->getWeights();
	const int64 CellIndex = wave->cellIndex(Cell);
	const uint8* Flags = wave->cellFlags(CellIndex);
	std::vector<int32> Possible;
	std::vector<float> RunningSums;
	float Sum = 0.f;
	for (int32 Pattern = 0; Pattern < wave->n; ++Pattern)
	{
		if (Flags[Pattern] != 0)
		{
			// Weights exist only after the corrector's first update; none counts as zero.
			Sum += Pattern < (int32)Weights.size() ? Weights[Pattern] : 0.f;
			Possible.push_back(Pattern);
			RunningSums.push_back(Sum);
		}
	}
	if (Possible.empty())
	{
		return;
	}
	// Weights 1, 3 and 2 give running sums 1, 4 and 6; a draw of 0.5 makes the target 3, and the
	// first sum not below it is 4, the second pattern. If all sums are zero, the first possible
	// pattern is taken.
	const float Target = draw() * RunningSums.back();
	const size_t Position = std::min<size_t>(std::lower_bound(RunningSums.begin(), RunningSums.end(), Target) - RunningSums.begin(), Possible.size() - 1);
	const int32 Chosen = Possible[Position];
	for (int32 Pattern : Possible)
	{
		if (Pattern != Chosen)
		{
			removePattern(CellIndex, Pattern);
		}
	}
	cellsToPropagate->at(Cell.X, Cell.Y, Cell.Z) = 1;
	entropyCache->at(Cell.X, Cell.Y, Cell.Z) = WaveGenSolver::Stale;
}

// Drops from each neighbour the patterns that nothing still possible in this cell supports. On
// Contradiction the remaining directions are left undone.
PropagationOutcome AWaveGenLevel::propagateFromCell(const FIntVector& Cell)
{
	const std::vector<std::vector<std::vector<uint16>>>& Lists = *propagator;
	const int32 N = wave->n;
	const uint8* Here = wave->cellFlags(wave->cellIndex(Cell));
	PropagationOutcome Outcome = PropagationOutcome::Unchanged;
	for (int32 Direction = 0; Direction < 6; ++Direction)
	{
		const FIntVector Neighbour = Cell + NeighborOffsets[Direction];
		if (!isCellWithinWave(Neighbour))
		{
			continue;
		}
		if (N < 1)
		{
			return PropagationOutcome::Contradiction;
		}
		const int64 NeighbourIndex = wave->cellIndex(Neighbour);
		uint8* There = wave->cellFlags(NeighbourIndex);
		bool bAnySupported = false;
		for (int32 Pattern = 0; Pattern < N; ++Pattern)
		{
			if (There[Pattern] == 0)
			{
				continue;
			}
			bool bSupported = false;
			// This list looks back from the neighbour: for Direction 0 (+X), list 1 (-X) holds the
			// patterns that may stand here when the neighbour holds Pattern. One that is still
			// possible is enough.
			for (uint16 Support : Lists[Direction ^ 1][Pattern])
			{
				if (Here[Support] != 0)
				{
					bSupported = true;
					break;
				}
			}
			if (bSupported)
			{
				bAnySupported = true;
				continue;
			}
			removePattern(NeighbourIndex, Pattern);
			cellsToPropagate->at(Neighbour.X, Neighbour.Y, Neighbour.Z) = 1;
			entropyCache->at(Neighbour.X, Neighbour.Y, Neighbour.Z) = WaveGenSolver::Stale;
			Outcome = PropagationOutcome::Changed;
		}
		if (!bAnySupported)
		{
			return PropagationOutcome::Contradiction;
		}
	}
	return Outcome;
}

PropagationOutcome AWaveGenLevel::propagate()
{
	if (wave == nullptr || propagator == nullptr)
	{
		return PropagationOutcome::NotInitialized;
	}
	const FIntVector W = wave->size;
	bool bSweepAgain = true;
	// A neighbour marked later in scan order is handled in the same sweep, one marked earlier
	// waits for the next. The loop ends after a sweep without removals, when no cell is pending.
	while (bSweepAgain)
	{
		bSweepAgain = false;
		++SweepCount;
		for (int32 Z = 0; Z < W.Z; ++Z)
		{
			for (int32 Y = 0; Y < W.Y; ++Y)
			{
				for (int32 X = 0; X < W.X; ++X)
				{
					uint8& Pending = cellsToPropagate->at(X, Y, Z);
					if (Pending == 0)
					{
						continue;
					}
					Pending = 0;
					const PropagationOutcome Outcome = propagateFromCell(FIntVector(X, Y, Z));
					if (Outcome == PropagationOutcome::Contradiction)
					{
						return Outcome;
					}
					bSweepAgain |= Outcome == PropagationOutcome::Changed;
				}
			}
		}
	}
	return PropagationOutcome::Unchanged;
}

bool AWaveGenLevel::observe()
{
	if (wave == nullptr)
	{
		return false;
	}
	const FIntVector Cell = findCellWithLowestNonzeroEntropy();
	if (Cell == InvalidCell)
	{
		return false;
	}
	collapseCell(Cell);
	return true;
}

bool AWaveGenLevel::step()
{
	// Must come before observe(), whose collapse picks by the corrector's weights.
	distributionCorrector->update();
	return observe() && propagate() == PropagationOutcome::Unchanged;
}

bool AWaveGenLevel::generateLevel()
{
	initializeWave();
	// Each pass collapses a cell with at least two possible patterns, so the loop ends, either
	// with no cell to pick or at a contradiction.
	while (true)
	{
		distributionCorrector->update();
		if (!observe() || propagate() != PropagationOutcome::Unchanged)
		{
			break;
		}
	}
	return true;
}

int32 AWaveGenLevel::runSteps()
{
	int32 Steps = 0;
	while (Steps < StepCount)
	{
		distributionCorrector->update();
		if (!observe())
		{
			break;
		}
		const PropagationOutcome Outcome = propagate();
		// A step that ends in a contradiction still counts; one that finds no cell to collapse
		// does not.
		++Steps;
		if (Outcome != PropagationOutcome::Unchanged)
		{
			break;
		}
	}
	return Steps;
}

int32 AWaveGenLevel::CountCollapsedCells() const
{
	if (wave == nullptr)
	{
		return 0;
	}
	int32 Count = 0;
	for (int64 Cell = 0; Cell < wave->cellCount(); ++Cell)
	{
		Count += wave->possibleCount(Cell) == 1 ? 1 : 0;
	}
	return Count;
}
