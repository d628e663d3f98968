#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

/**
 * Runs a frame's asynchronous collision queries on the task pool's workers while the game thread
 * waits: the frame's end pays for the wait, not for the traces. Each worker makes its queries with
 * its own FCollisionSceneThreadQueries, so they answer as the game thread's would, bit for bit.
 * A few queries cost less than waking workers and stay on the calling thread.
 */
class FCollisionQueryBatch
{
public:
	// Calls Query(Index) once for every index in [0, Num), in no particular order and on any
	// thread, and returns when every call has returned. The scene must be ready for concurrent
	// queries (FCollisionScene::PrepareConcurrentQueries) and must not change until then.
	static void Run(int32 Num, TFunctionRef<void(int32)> Query);

	// Fewer queries than this run on the calling thread.
	static constexpr int32 MinThreaded = 8;
	// Workers woken: one for every this many queries.
	static constexpr int32 QueriesPerHelper = 4;
	// The calling thread takes the queries left after waiting this long for any to finish (every
	// worker busy with longer work): a frame is never held up by the pool.
	static constexpr int32 GiveUpMicroseconds = 1000;
};
