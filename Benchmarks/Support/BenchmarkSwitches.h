#pragma once

#include "CoreMinimal.h"

// Switches a benchmark run takes from its environment, so the same binary runs natively and
// under callgrind.
namespace BenchmarkSwitches
{
	// QUILLARK_BENCH_FROZEN_CLOCKS=1: budgets that the game keeps by the wall clock stay open.
	// Callgrind runs the code about fifty times slower, so such a budget would run out and cut
	// short the very work whose instructions are being counted.
	bool AreClocksFrozen();
}
