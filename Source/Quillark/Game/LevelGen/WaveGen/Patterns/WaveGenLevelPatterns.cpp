// The pattern data: the samples' windows, their mirror images and turns, and the propagator.
#include "Game/LevelGen/WaveGen/WaveGenLevel.h"

#include "EngineUtils.h"
#include "Game/LevelGen/WaveGen/Patterns/DistributionTracker.h"
#include "Game/LevelGen/WaveGen/Patterns/PatternSet.h"
#include "Game/LevelGen/WaveGen/Patterns/WaveGenWave.h"
#include "Game/LevelGen/WaveGen/WaveGenBlock.h"
#include "Game/LevelGen/WaveGen/WaveGenLog.h"
#include "Game/LevelGen/WaveGen/WaveGenSample.h"

namespace WaveGenPatterns
{
	// Above this many patterns 16-bit indices no longer fit, and no propagator is built.
	constexpr int32 MaxPatterns = 65534;

	// At 90 and 270 degrees the block's own X axis lies along the grid's Y axis.
	bool IsQuarterTurnedSideways(EGridRotation Rotation)
	{
		return Rotation == EGridRotation::DEG_90 || Rotation == EGridRotation::DEG_270;
	}

	EGridMirroring Flipped(EGridMirroring Mirroring)
	{
		return Mirroring == EGridMirroring::NotMirrored ? EGridMirroring::Mirrored : EGridMirroring::NotMirrored;
	}
}

// The grid starts filled with 0, the palette's empty entry, so cells without a block read as
// empty. If two blocks share a cell, the later one in the list counts.
PalettedBlockGrid::PalettedBlockGrid(AWaveGenSample& Sample, Palette& InPalette)
	: PalettedBlockGrid(Sample.GridDimensions.X, Sample.GridDimensions.Y, Sample.GridDimensions.Z)
{
	weight = Sample.getPatternWeight();
	sample = &Sample;
	for (AActor* Actor : Sample.GetBlocksWithinVolume())
	{
		const UWaveGenBlock* Block = Actor->FindComponentByClass<UWaveGenBlock>();
		PaletteEntry Entry;
		Entry.id = Block->Id;
		Entry.gridMirroringX = Block->GridMirroringX;
		Entry.gridMirroringY = Block->GridMirroringY;
		Entry.gridRotationZ = Block->GridRotationZ;
		Entry.blockTemplate = Actor;
		// A variant seen for the first time keeps this actor as its template, from which
		// spawnBlock later makes copies.
		const int32 Index = InPalette.findOrAdd(Entry);
		const FIntVector Cell = Sample.GetContainingCell(Block->GetComponentLocation());
		at(Cell.X, Cell.Y, Cell.Z) = Index;
	}
}

void AWaveGenLevel::generatePatternData()
{
	clearAll();
	if (PatternSize < 1)
	{
		UE_LOG(LogWaveGen, Error, TEXT("WaveGen: %s: PatternSize %d is below 1; no pattern data is made"), *GetName(), PatternSize);
		return;
	}
	patternSet = std::make_unique<PatternSet>();
	// Pattern 0 is all empty and has no sample, so the augmentation passes skip it. Empty windows
	// from the samples merge into it and add their weight.
	patternSet->patterns.emplace_back(PatternSize, PatternSize, PatternSize);
	for (TActorIterator<AWaveGenSample> It(GetWorld()); It; ++It)
	{
		if (It->IsEnabled && !It->IsActorBeingDestroyed())
		{
			const PalettedBlockGrid Grid(**It, *patternSet->palette);
			addPatternsFrom(Grid, FIntVector(PatternSize, PatternSize, PatternSize));
		}
	}
	// Augmentation has to come before the propagators, which are sized and indexed by the final
	// pattern list.
	augmentPatterns();
	computePropagators();
	updateStatistics();
}

// Slides the window one cell at a time without wrapping round: a 4 x 4 x 2 sample with patterns of
// 2 gives 3 x 3 x 1 = 9 windows. A sample smaller than the pattern on any axis gives none.
void AWaveGenLevel::addPatternsFrom(const PalettedBlockGrid& Grid, const FIntVector& Size)
{
	for (int32 Z = 0; Z + Size.Z <= Grid.size[2]; ++Z)
	{
		for (int32 Y = 0; Y + Size.Y <= Grid.size[1]; ++Y)
		{
			for (int32 X = 0; X + Size.X <= Grid.size[0]; ++X)
			{
				addPattern(Grid.window(FIntVector(X, Y, Z), Size), Grid.weight, Grid.sample);
			}
		}
	}
}

void AWaveGenLevel::addPattern(const Range<int32>& View, float Weight, AWaveGenSample* Sample)
{
	addPatternDeferred(View, Weight, Sample);
	addPatternFinalize();
}

void AWaveGenLevel::addPatternDeferred(const Range<int32>& View, float Weight, AWaveGenSample* Sample)
{
	patternSet->patterns.emplace_back(View, Weight, Sample);
}

// Keeps the patterns distinct by comparing the last one with those before it. On a match the
// earlier pattern keeps its index and its sample, and with the sample the flags that steer
// augmentation.
void AWaveGenLevel::addPatternFinalize()
{
	std::vector<PalettedBlockGrid>& Patterns = patternSet->patterns;
	const PalettedBlockGrid& Last = Patterns.back();
	for (size_t Index = 0; Index + 1 < Patterns.size(); ++Index)
	{
		if (Patterns[Index].elements == Last.elements)
		{
			// The weight is added before pop_back, because Last refers to the element being
			// removed.
			Patterns[Index].weight += Last.weight;
			Patterns.pop_back();
			return;
		}
	}
}

// Each pass works on the results of the one before, so a single window can grow into at most 2 x 2
// x 4 = 16 patterns.
void AWaveGenLevel::augmentPatterns()
{
	augmentPatternsWithMirrorings(0);
	augmentPatternsWithMirrorings(1);
	augmentPatternsWithZRotations();
}

void AWaveGenLevel::augmentPatternsWithMirrorings(int32 Axis)
{
	Palette& Variants = *patternSet->palette;
	// Counted before the loop, so images added in this pass are not mirrored back again.
	const size_t Visited = patternSet->patterns.size();
	for (size_t Index = 0; Index < Visited; ++Index)
	{
		PalettedBlockGrid& Pattern = patternSet->patterns[Index];
		const AWaveGenSample* Sample = Pattern.sample;
		if (Sample == nullptr || !(Axis == 0 ? Sample->AugmentWithXMirrorings : Sample->AugmentWithYMirrorings))
		{
			continue;
		}
		// The pattern and its image share the weight: 4 becomes 2 and 2. If the image equals the
		// pattern, addPatternFinalize merges them back to 4.
		Pattern.weight *= 0.5f;
		Range<int32> Mirror = Pattern;
		// With begin and end exchanged, the range is walked backwards along this axis.
		std::swap(Mirror.begin[Axis], Mirror.end[Axis]);
		// The pattern may move when the list grows: take what the new one needs first.
		const float Weight = Pattern.weight;
		AWaveGenSample* Source = Pattern.sample;
		const PalettedBlockGrid MirroredCopy(Mirror, Weight, Source);
		patternSet->patterns.push_back(MirroredCopy);
		for (int32& Cell : patternSet->patterns.back().elements)
		{
			// Moving the cells is not enough, as each block has to be mirrored itself. The entry
			// is a copy because findOrAdd may grow the palette and move its entries.
			PaletteEntry Entry = Variants.entries[Cell];
			const EGridMirroring Mirroring = Axis == 0 ? Entry.gridMirroringX : Entry.gridMirroringY;
			if (Mirroring == EGridMirroring::BlockIsSymmetric)
			{
				continue;
			}
			// A block turned a quarter mirrors along its other local axis.
			const bool bSideways = WaveGenPatterns::IsQuarterTurnedSideways(Entry.gridRotationZ);
			// Mirroring along grid X after a quarter turn equals mirroring the block along its own
			// Y before it. A block at DEG_90 thus toggles gridMirroringY and keeps its rotation.
			EGridMirroring& Flag = (Axis == 0) != bSideways ? Entry.gridMirroringX : Entry.gridMirroringY;
			Flag = WaveGenPatterns::Flipped(Flag);
			Cell = Variants.findOrAdd(Entry);
		}
		addPatternFinalize();
	}
}

void AWaveGenLevel::augmentPatternsWithZRotations()
{
	Palette& Variants = *patternSet->palette;
	const int32 P = PatternSize;
	const size_t Visited = patternSet->patterns.size();
	for (size_t Index = 0; Index < Visited; ++Index)
	{
		const AWaveGenSample* Sample = patternSet->patterns[Index].sample;
		if (Sample == nullptr || !Sample->AugmentWithZRotations)
		{
			continue;
		}
		patternSet->patterns[Index].weight /= 4.f;
		for (int32 Turn = 1; Turn <= 3; ++Turn)
		{
			// Fetched again for each turn, since the push_back below may have moved the patterns
			// in memory.
			const PalettedBlockGrid& Pattern = patternSet->patterns[Index];
			Range<int32> View = Pattern;
			View.begin[0] = 0, View.end[0] = P - 1, View.begin[1] = 0, View.end[1] = P - 1;
			// Quarter turns exchange X and Y; a half turn only reverses them. Z keeps its order
			// throughout.
			if (Turn != 2)
			{
				View.axisOrder[0] = 1;
				View.axisOrder[1] = 0;
			}
			// 90 degrees walks Y backwards first, 180 both axes backwards, 270 X backwards.
			if (Turn == 1 || Turn == 2)
			{
				std::swap(View.begin[1], View.end[1]);
			}
			if (Turn == 2 || Turn == 3)
			{
				std::swap(View.begin[0], View.end[0]);
			}
			const PalettedBlockGrid Turned(View, Pattern.weight, Pattern.sample);
			patternSet->patterns.push_back(Turned);
			for (int32& Cell : patternSet->patterns.back().elements)
			{
				PaletteEntry Entry = Variants.entries[Cell];
				if (Entry.gridRotationZ == EGridRotation::BlockIsSymmetric)
				{
					continue;
				}
				// The sum wraps round after a full circle: value 3 with Turn 2 gives 5 % 4 = 1.
				Entry.gridRotationZ = (EGridRotation)(((uint8)Entry.gridRotationZ + Turn) % 4);
				Cell = Variants.findOrAdd(Entry);
			}
			addPatternFinalize();
		}
	}
}

void AWaveGenLevel::computePropagators()
{
	const int32 N = (int32)patternSet->patterns.size();
	// Past the limit the propagator stays unbuilt, and B_GenerateLevel and the visualizers return
	// early when it is null.
	if (N > WaveGenPatterns::MaxPatterns)
	{
		UE_LOG(LogWaveGen, Error, TEXT("WaveGen: %s: %d patterns are more than %d; no propagator is built"), *GetName(), N, WaveGenPatterns::MaxPatterns);
		return;
	}
	const int32 P = PatternSize;
	propagator = std::make_unique<std::vector<std::vector<std::vector<uint16>>>>(6, std::vector<std::vector<uint16>>(N));
	std::vector<std::vector<uint16>>* Lists = propagator->data();
	for (int32 Direction = 0; Direction < 6; ++Direction)
	{
		const FIntVector Offset = NeighborOffsets[Direction];
		// Finds where two patterns overlap when the second lies one cell away. For P = 3 and an
		// offset of +1 on X, the first gives its cells 1 to 2 and the second, from FromB, its
		// cells 0 to 1. The patterns are compatible when these windows hold the same palette
		// indices.
		const FIntVector From(FMath::Clamp(Offset.X, 0, P - 1), FMath::Clamp(Offset.Y, 0, P - 1), FMath::Clamp(Offset.Z, 0, P - 1));
		const FIntVector To(FMath::Clamp(P - 1 + Offset.X, 0, P - 1), FMath::Clamp(P - 1 + Offset.Y, 0, P - 1), FMath::Clamp(P - 1 + Offset.Z, 0, P - 1));
		const FIntVector FromB(FMath::Clamp(-Offset.X, 0, P - 1), FMath::Clamp(-Offset.Y, 0, P - 1), FMath::Clamp(-Offset.Z, 0, P - 1));
		const FIntVector Extent = To - From + FIntVector(1, 1, 1);
		// Each pattern's cells in both windows, compared as flat runs.
		std::vector<std::vector<int32>> WindowA(N);
		std::vector<std::vector<int32>> WindowB(N);
		for (int32 Index = 0; Index < N; ++Index)
		{
			const PalettedBlockGrid& Pattern = patternSet->patterns[Index];
			WindowA[Index] = Array3d<int32>(Pattern.window(From, Extent)).elements;
			WindowB[Index] = Array3d<int32>(Pattern.window(FromB, Extent)).elements;
		}
		for (int32 PIndex = 0; PIndex < N; ++PIndex)
		{
			// Starting at PIndex tests half of the pairs in each direction. A match also says that
			// P lies on the opposite side of Q, so it is entered there too, and the pass for the
			// opposite direction supplies the other half.
			for (int32 QIndex = PIndex; QIndex < N; ++QIndex)
			{
				if (WindowA[PIndex] == WindowB[QIndex])
				{
					Lists[Direction][PIndex].push_back((uint16)QIndex);
					// A pattern that fits beside itself is found again in the opposite direction's
					// own pass; entering it here as well would list it twice.
					if (QIndex != PIndex)
					{
						Lists[Direction ^ 1][QIndex].push_back((uint16)PIndex);
					}
				}
			}
		}
	}
}

void AWaveGenLevel::updateStatistics()
{
	if (patternSet == nullptr)
	{
		// Here -1 stands for no pattern data; the weight is also -1 when VisualizeNthPattern is
		// out of range.
		PatternCount = -1;
		VisualizedPatternWeight = -1.f;
		return;
	}
	PatternCount = (int32)patternSet->patterns.size();
	VisualizedPatternWeight = VisualizeNthPattern >= 0 && VisualizeNthPattern < PatternCount ? patternSet->patterns[VisualizeNthPattern].weight : -1.f;
}
