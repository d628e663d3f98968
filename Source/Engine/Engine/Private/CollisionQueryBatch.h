#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

/**
 * Runs a frame's asynchronous collision queries on the calling thread and the task pool's workers
 * beside it: the frame's end pays for the longest share, not for every trace. Each thread makes
 * its queries with its own FCollisionSceneThreadQueries, so they answer as the game thread's would,
 * bit for bit. A few queries cost less than waking workers and stay on the calling thread, and so
 * do all of them when the process has no core beside the caller's (pinned to one): workers there
 * only take turns with the caller, and each switch costs more than a query.
 */
class ENGINE_API FCollisionQueryBatch
{
public:
	// Calls Query(Index) once for every index in [0, Num), in no particular order and on any
	// thread, and returns when every call has returned. The scene must be ready for concurrent
	// queries (FCollisionScene::PrepareConcurrentQueries) and must not change until then.
	static void Run(int32 Num, TFunctionRef<void(int32)> Query);

	// Workers woken for NumQueries queries when the pool has NumWorkers and the process may run on
	// NumCores cores (the caller's among them); 0: the caller runs them all.
	static int32 HelpersFor(int32 NumQueries, int32 NumWorkers, int32 NumCores);

	// Fewer queries than this run on the calling thread.
	static constexpr int32 MinThreaded = 8;
	// Workers woken: one for every this many queries.
	static constexpr int32 QueriesPerHelper = 4;
	// The calling thread takes the queries left after waiting this long for any to finish (every
	// worker busy with longer work): a frame is never held up by the pool.
	static constexpr int32 GiveUpMicroseconds = 1000;
};
