#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/WaveGen/Patterns/Array3d.h"
#include "Game/LevelGen/WaveGen/Patterns/PaletteEntry.h"

#include <memory>

class AWaveGenSample;

// A grid of palette indices: a sample's cells, or one pattern.
struct PalettedBlockGrid : Array3d<int32>
{
	float weight = 0.f;
	AWaveGenSample* sample = nullptr;

	PalettedBlockGrid() = default;
	PalettedBlockGrid(int32 X, int32 Y, int32 Z) : Array3d<int32>(X, Y, Z, 0) {}
	PalettedBlockGrid(const Range<int32>& View, float InWeight, AWaveGenSample* InSample) : Array3d<int32>(View), weight(InWeight), sample(InSample) {}
	// Reads a sample's blocks into a grid of its size, adding their variants to the palette.
	PalettedBlockGrid(AWaveGenSample& Sample, Palette& InPalette);
};

// The palette and the distinct patterns, pattern 0 the empty one.
struct PatternSet
{
	static constexpr int32 EmptyPatternIndex = 0;

	std::shared_ptr<Palette> palette = std::make_shared<Palette>();
	std::vector<PalettedBlockGrid> patterns;
};

// For each of the six directions and each pattern, the patterns that may lie one wave cell away
// in that direction: q is in [d][p] exactly when p is in [d ^ 1][q].
using Propagator = std::vector<std::vector<std::vector<uint16>>>;
