#pragma once

#include "CoreMinimal.h"

#include <vector>

// Which patterns are still possible where: one byte per pattern and wave cell, a cell's flags
// contiguous (pattern t of cell (x, y, z) at ((z * Wy + y) * Wx + x) * n + t).
struct WaveGenWave
{
	FIntVector size = FIntVector(0, 0, 0);
	int32 n = 0;
	std::vector<uint8> flags;

	int64 cellCount() const { return (int64)size.X * size.Y * size.Z; }
	int64 cellIndex(const FIntVector& Cell) const { return ((int64)Cell.Z * size.Y + Cell.Y) * size.X + Cell.X; }
	uint8* cellFlags(int64 CellIndex) { return flags.data() + CellIndex * n; }
	const uint8* cellFlags(int64 CellIndex) const { return flags.data() + CellIndex * n; }
	int32 possibleCount(int64 CellIndex) const
	{
		int32 Count = 0;
		for (const uint8* Flag = cellFlags(CellIndex); Flag != cellFlags(CellIndex) + n; ++Flag)
		{
			Count += *Flag;
		}
		return Count;
	}
};
