#pragma once

#include "CoreMinimal.h"

// How many collision queries (traces, sweeps, overlaps) the worlds have run since the program
// started: what a benchmark counts of a frame's engine traces.
ENGINE_API uint64 GetWorldCollisionQueryCount();
